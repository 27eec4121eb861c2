/*
 * Holds the sidebar's saved state and turns it into a nested variant map and back. A section's
 * open state sits in one of two maps, and flagOf decides which, so isExpanded and setExpanded both
 * ask it first. The constructor fills both maps with their keys; applyRecord later walks those
 * keys rather than the record's, so unknown keys among the saved states are ignored. The static
 * helpers at the end find organization and owner ids and pick a row's hue without touching the
 * state.
 */
#include "ui/navigation/sidebar_layout.h"

#include <QMetaType>

#include <stdexcept>

namespace torvane {

namespace {

// Sections whose open state lives in a flag of its own rather than in expandedStates.
QString flagOf(SidebarSection section)
{
    switch (section) {
    case SidebarSection::features:
        return QStringLiteral("showFeaturesSubOptions");
    case SidebarSection::analytics:
        return QStringLiteral("showAnalyticsSubOptions");
    case SidebarSection::gstTaxes:
        return QStringLiteral("showGstTaxesSubOptions");
    case SidebarSection::banking:
        return QStringLiteral("showBankingSubOptions");
    case SidebarSection::admin:
        return QStringLiteral("showAdminSubOptions");
    case SidebarSection::hidden:
        return QStringLiteral("showHiddenSubOptions");
    // An empty name tells the callers that the section uses expandedStates.
    default:
        return {};
    }
}

bool readBool(const QVariantMap &map, const QString &key, bool fallback)
{
    const auto it = map.constFind(key);
    // Missing, invalid and null values take the fallback, while a value of another type throws:
    // the text "true" is not converted.
    if (it == map.constEnd() || !it->isValid() || it->isNull())
        return fallback;
    if (it->typeId() != QMetaType::Bool)
        throw std::runtime_error(("type mismatch for " + key).toStdString());
    return it->toBool();
}

QString readId(const QVariant &value)
{
    // An absent or null id becomes empty text, which the owner lookups take as a cue to try their
    // next source. A number such as 42 throws.
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() != QMetaType::QString)
        throw std::runtime_error("organization or owner id is not a text");
    return value.toString();
}

} // namespace

SidebarLayout::SidebarLayout()
    : order(SidebarSections::defaultOrder())
{
    for (auto section : SidebarSections::declarationOrder())
        expandedStates.insert(section, false);
    for (const auto &name : flagNames())
        flags.insert(name, false);
}

const QStringList &SidebarLayout::flagNames()
{
    static const QStringList names = {
        "showAccountsSubOptions",
        "showGroupAccountSubOptions",
        "showProductSubOptions",
        "showCategorySubOptions",
        "showPurchaseSubOptions",
        "showSystemDataSubOptions",
        "showBillSundrySubOptions",
        "showSalesSubOptions",
        "showPaymentSubOptions",
        "showReceiptSubOptions",
        "showJournalSubOptions",
        "showContraSubOptions",
        "showFeaturesSubOptions",
        "showAnalyticsSubOptions",
        "showGstTaxesSubOptions",
        "showBankingSubOptions",
        "showAdminSubOptions",
        "showHiddenSubOptions",
        "showRentalsSubOptions",
        "showSettingsSubOptions",
    };
    return names;
}

bool SidebarLayout::isExpanded(SidebarSection section) const
{
    const QString flag = flagOf(section);
    return flag.isEmpty() ? expandedStates.value(section) : flags.value(flag);
}

void SidebarLayout::setExpanded(SidebarSection section, bool open)
{
    const QString flag = flagOf(section);
    if (flag.isEmpty())
        expandedStates[section] = open;
    else
        flags[flag] = open;
}

bool SidebarLayout::isAnySectionExpanded() const
{
    for (bool open : expandedStates)
        if (open)
            return true;
    for (auto it = flags.cbegin(); it != flags.cend(); ++it) {
        // These two have no section of their own and never hide the clock card.
        if (it.key() == "showCategorySubOptions" || it.key() == "showPurchaseSubOptions")
            continue;
        if (it.value())
            return true;
    }
    return false;
}

void SidebarLayout::reorder(int oldIndex, int newIndex)
{
    if (oldIndex < 0 || oldIndex >= order.size())
        return;
    // Taking the section out moves the later ones down by one, so a later target drops by one too.
    // With [A, B, C, D], reorder(0, 2) inserts at 1 and gives [B, A, C, D]; reorder(0, 4) inserts
    // at 3, the end.
    if (newIndex > oldIndex)
        --newIndex;
    const auto section = order.takeAt(oldIndex);
    order.insert(qBound(0, newIndex, int(order.size())), section);
}

QVariantMap SidebarLayout::toRecord() const
{
    QVariantList names;
    for (auto section : order)
        names.append(SidebarSections::name(section));
    QVariantMap states;
    for (auto it = expandedStates.cbegin(); it != expandedStates.cend(); ++it)
        states.insert(SidebarSections::name(it.key()), it.value());
    // The flags share one map with the sections, so a flag name must not match a section name or
    // one would overwrite the other.
    for (auto it = flags.cbegin(); it != flags.cend(); ++it)
        states.insert(it.key(), it.value());
    states.insert("showSearchbar", showSearchbar);
    states.insert("isEditMode", isEditMode);
    return {{"order", names}, {"expandedStates", states}};
}

// A part missing from the record leaves its fields alone. The order is checked in full before it
// is assigned, but the states are written one at a time, so a throw there can leave new and old
// values side by side.
void SidebarLayout::applyRecord(const QVariantMap &record)
{
    if (record.contains("order")) {
        const QVariant value = record.value("order");
        if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
            throw std::runtime_error("order is not a list");
        QList<SidebarSection> loaded;
        for (const auto &entry : value.toList()) {
            if (entry.typeId() != QMetaType::QString)
                throw std::runtime_error("order entry is not a text");
            const auto section = SidebarSections::fromName(entry.toString());
            // An unknown name reads as company; a second company is dropped so no key repeats.
            if (!loaded.contains(section))
                loaded.append(section);
        }
        order = loaded;
    }
    if (record.contains("expandedStates")) {
        const QVariant value = record.value("expandedStates");
        if (value.typeId() != QMetaType::QVariantMap)
            throw std::runtime_error("expandedStates is not a map");
        const QVariantMap states = value.toMap();
        // A key missing from the saved map closes its section rather than keeping the current
        // state.
        for (auto it = expandedStates.begin(); it != expandedStates.end(); ++it)
            it.value() = readBool(states, SidebarSections::name(it.key()), false);
        for (auto it = flags.begin(); it != flags.end(); ++it)
            it.value() = readBool(states, it.key(), false);
        showSearchbar = readBool(states, "showSearchbar", true);
        isEditMode = readBool(states, "isEditMode", false);
    }
}

void SidebarLayout::resetAfterFailedLoad()
{
    // Takes the declaration order, whereas the constructor starts from the default order.
    order = SidebarSections::declarationOrder();
    for (auto &open : expandedStates)
        open = false;
    isEditMode = false;
}

QVariantMap SidebarLayout::extractIds(const Row &organization)
{
    QString organizationId;
    // The first key present wins even if its value is null: with a null organizationId and a
    // companyId of "c1" the id stays empty.
    for (const char *key : {"organizationId", "companyId", "kbzId"}) {
        if (organization.contains(key)) {
            organizationId = readId(organization.value(key));
            break;
        }
    }
    QString ownerId = readId(organization.value("ownerId"));
    // Only the first listed owner is consulted, and its owner_id is read only when it has no
    // ownerId key.
    if (ownerId.isEmpty()) {
        const QVariantList owners = organization.value("owners").toList();
        if (!owners.isEmpty()) {
            const QVariantMap first = owners.first().toMap();
            ownerId = first.contains("ownerId") ? readId(first.value("ownerId"))
                                                : readId(first.value("owner_id"));
        }
    }
    return {{"organizationId", organizationId}, {"ownerId", ownerId}};
}

QString SidebarLayout::dashboardOwnerId(const Row &organization, int ownerIndex)
{
    const QVariantList owners = organization.value("owners").toList();
    // An index outside the list, such as -1, or an owner without an id falls through to
    // extractIds.
    if (ownerIndex >= 0 && ownerIndex < owners.size()) {
        const QVariantMap owner = owners.at(ownerIndex).toMap();
        const QString id
            = readId(owner.contains("ownerId") ? owner.value("ownerId") : owner.value("owner_id"));
        if (!id.isEmpty())
            return id;
    }
    return extractIds(organization).value("ownerId").toString();
}

int SidebarLayout::optionHue(const QString &label)
{
    // Unsigned, so the sums wrap at 32 bits instead of overflowing. The characters are mixed in
    // one after another, so their order counts, and changing a step would give labels other hues.
    quint32 h = 0;
    for (QChar c : label) {
        h += c.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    // Keeps 30 bits. For "a", h is 98928 after the loop and 170824770 here, which gives hue 6. An
    // empty label arrives as 0, becomes 1 and takes hue 1.
    h &= 0x3FFFFFFF;
    if (h == 0)
        h = 1;
    return int(h % 12);
}

} // namespace torvane
