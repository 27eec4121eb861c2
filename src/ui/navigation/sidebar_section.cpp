/*
 * Maps each sidebar section to its stored name and its shown title, and gives the two fixed orders
 * of the sections. One table feeds the names, the titles and the declaration order, so these
 * cannot drift apart; the default order is written out by hand and has to be extended along with
 * the table.
 */
#include "ui/navigation/sidebar_section.h"

namespace torvane {

namespace {

struct SectionInfo
{
    SidebarSection section;
    const char *name;
    const char *title;
};

// Rows must stand in the order of the enum, because info uses the section's value as the index:
// settings has the value 9 and must be the tenth row.
constexpr SectionInfo kSections[] = {
    {SidebarSection::company, "company", "Organization"},
    {SidebarSection::configuration, "configuration", "Configuration"},
    {SidebarSection::transaction, "transaction", "Transaction"},
    {SidebarSection::balanceSheet, "balanceSheet", "Balance Sheet"},
    {SidebarSection::features, "features", "Advanced"},
    {SidebarSection::analytics, "analytics", "Analytics"},
    {SidebarSection::gstTaxes, "gstTaxes", "GST & Taxes"},
    {SidebarSection::banking, "banking", "Banking Management"},
    {SidebarSection::admin, "admin", "Stock Management"},
    {SidebarSection::settings, "settings", "Settings"},
    {SidebarSection::hidden, "hidden", "Hidden"},
};

const SectionInfo &info(SidebarSection section)
{
    return kSections[static_cast<int>(section)];
}

} // namespace

const QList<SidebarSection> &SidebarSections::declarationOrder()
{
    static const QList<SidebarSection> order = [] {
        QList<SidebarSection> list;
        for (const auto &entry : kSections)
            list.append(entry.section);
        return list;
    }();
    return order;
}

const QList<SidebarSection> &SidebarSections::defaultOrder()
{
    static const QList<SidebarSection> order = {
        SidebarSection::company,
        SidebarSection::configuration,
        SidebarSection::transaction,
        SidebarSection::balanceSheet,
        SidebarSection::features,
        SidebarSection::analytics,
        SidebarSection::gstTaxes,
        SidebarSection::banking,
        SidebarSection::admin,
        SidebarSection::hidden,
        SidebarSection::settings,
    };
    return order;
}

QString SidebarSections::name(SidebarSection section)
{
    return QString::fromLatin1(info(section).name);
}

QString SidebarSections::textForm(SidebarSection section)
{
    return QStringLiteral("SidebarSection.") + name(section);
}

QString SidebarSections::title(SidebarSection section)
{
    return QString::fromUtf8(info(section).title);
}

SidebarSection SidebarSections::fromName(const QString &text)
{
    for (const auto &entry : kSections) {
        const QString form = textForm(entry.section);
        // The prefix up to the last dot is cut off, so SidebarSection.admin is compared as admin.
        // The text passed in has to be the bare name; the full form matches no entry and ends in
        // company.
        if (form.mid(form.lastIndexOf(QLatin1Char('.')) + 1) == text)
            return entry.section;
    }
    return SidebarSection::company;
}

} // namespace torvane
