/*
 * Lets the user pick one account group by name. The constructor draws the stored recent names and
 * then starts the load; applyGroups() turns the loaded rows into m_all, from which filterItems()
 * derives m_shown by search text, parent chip and transport limit. redraw() rebuilds the rows and
 * chips from that state. A tapped row, a recent chip and Enter all meet in choose(), which records
 * the name, closes the sheet and then runs the callback.
 */
#include "ui/pickers/group_selection_bottom_sheet.h"

#include "cloud/client/supabase_service.h"
#include "core/preferences_helper.h"
#include "services/ledger/account_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace torvane {

namespace {

// With isTransportFilter set, a group name must equal one of these exactly, including case and
// punctuation.
const QStringList kTransportGroups {QStringLiteral("Sundry Debtors"),
    QStringLiteral("Sundry Creditors"), QStringLiteral("Unsecured Loans"),
    QStringLiteral("Secured Loans"), QStringLiteral("Expenses (Indirect/Admn.)"),
    QStringLiteral("Expenses (Mfg/Development)"), QStringLiteral("Expenses (Indirect)")};

// Skips a key whose value is missing or empty, so an empty group_name still lets groupName supply
// the text.
QString firstText(const Row &row, const QStringList &keys, const QString &fallback)
{
    for (const QString &key : keys) {
        const QString value = row.value(key).toString();
        if (!value.isEmpty())
            return value;
    }
    return fallback;
}

} // namespace

BottomSheet *GroupSelectionBottomSheet::show(QWidget *context,
    std::function<void(const QString &)> onSelected, const QString &label, Options options)
{
    // The login check covers only the default loader; a caller that supplies loadGroups gets the
    // sheet without it.
    if (!options.loadGroups && !SupabaseService::isAuthenticated()) {
        MessageComponent::warning(context, QStringLiteral("Please login to access ") + label, 4000);
        return nullptr;
    }
    auto *sheet = new GroupSelectionBottomSheet(std::move(onSelected), label, std::move(options));
    BottomSheet *opened = BottomSheet::open(context, sheet);
    if (opened)
        sheet->setFocus();
    return opened;
}

GroupSelectionBottomSheet::GroupSelectionBottomSheet(
    std::function<void(const QString &)> onSelected, const QString &label, Options options,
    QWidget *parent)
    : PickerFrame(label, parent)
    , m_onSelected(std::move(onSelected))
    , m_options(std::move(options))
    , m_recentRow(new QWidget)
{
    setObjectName("groupSelectionBottomSheet");
    m_recentRow->setObjectName("groupRecent");
    new QHBoxLayout(m_recentRow);
    m_recentRow->layout()->setContentsMargins(0, 0, 0, 0);
    extrasLayout()->addWidget(m_recentRow);

    QToolButton *add = addHeaderButton("pickerAdd", "+", "Add New Group", false);
    connect(add, &QToolButton::clicked, this, [this] {
        // What is needed after closing is copied to locals first, so the code after finishSheet()
        // reads no member. A supplied openGroupMaster takes precedence over the navigator.
        QWidget *context = parentWidget();
        const Row organization = m_options.organization;
        auto open = m_options.openGroupMaster;
        finishSheet();
        if (open) {
            open(context, organization);
        } else if (Navigator *nav = Navigator::of(context)) {
            // The group master receives the organization map, not its id.
            DestinationArgs args;
            args.organization = organization;
            nav->push(DestinationRegistry::build(
                "WindowGroupAccountManagement", "Group Account Management", args));
        }
    });
    connect(this, &PickerFrame::rowClicked, this, [this](int index) {
        if (index >= 0 && index < m_shown.size())
            choose(m_shown[index].name);
    });

    m_recent = recentGroups();
    redraw();
    auto load = m_options.loadGroups ? m_options.loadGroups : [] {
        return SupabaseService::isAuthenticated() ? AccountService::loadGroupAccounts() : RowList();
    };
    runAsync(this, load,
        [this](const AsyncResult<RowList> &result) { applyGroups(result.valueOr({})); });
}

// A missing name or type gets a placeholder, but a missing parent becomes empty text, which
// applyGroups() reads as having no parent.
GroupSelectionBottomSheet::Entry GroupSelectionBottomSheet::entryFrom(const Row &row)
{
    return {firstText(row, {"group_name", "groupName"}, "Unknown Group"),
        firstText(row, {"account_type"}, "Other"),
        firstText(row, {"parent_group", "parent_group_name"}, "")};
}

bool GroupSelectionBottomSheet::isAllowedForTransport(const QString &group)
{
    return kTransportGroups.contains(group);
}

// Text that is not a JSON array gives an empty list, and entries that are not strings are skipped,
// so damaged preferences cause no error.
QStringList GroupSelectionBottomSheet::recentGroups()
{
    const auto stored = PreferencesHelper::getString(kRecentKey);
    QStringList out;
    if (!stored || stored->isEmpty())
        return out;
    const QJsonDocument doc = QJsonDocument::fromJson(stored->toUtf8());
    if (!doc.isArray())
        return out;
    for (const auto &value : doc.array())
        if (value.isString())
            out << value.toString();
    return out;
}

void GroupSelectionBottomSheet::recordRecentGroup(const QString &name)
{
    QStringList recent = recentGroups();
    // Removing before prepending moves a repeated name to the front: with A, B, C stored, choosing
    // B gives B, A, C. Cutting to kMaxRecent then drops the names at the end, the ones chosen
    // longest ago.
    recent.removeOne(name);
    recent.prepend(name);
    recent = recent.mid(0, kMaxRecent);
    PreferencesHelper::setString(kRecentKey,
        QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(recent)).toJson(QJsonDocument::Compact)));
}

QString GroupSelectionBottomSheet::typeIconName(const QString &type)
{
    static const QHash<QString, QString> icons {{"assets", "business"},
        {"liabilities", "credit-card"}, {"income", "trending-up"}, {"expenses", "trending-down"},
        {"equity", "bank"}};
    return icons.value(type.toLower(), QStringLiteral("folder"));
}

QStringList GroupSelectionBottomSheet::shownNames() const
{
    QStringList out;
    for (const Entry &e : m_shown)
        out << e.name;
    return out;
}

QStringList GroupSelectionBottomSheet::recentChipTexts() const
{
    QStringList out;
    // Depends on the object name that redraw() gives the chips; the two must stay equal.
    for (auto *chip : m_recentRow->findChildren<QPushButton *>("groupRecentChip"))
        out << chip->text();
    return out;
}

void GroupSelectionBottomSheet::chooseRecent(const QString &name)
{
    choose(name);
}

void GroupSelectionBottomSheet::applyGroups(const RowList &rows)
{
    m_all.clear();
    for (const Row &row : rows) {
        const Entry e = entryFrom(row);
        // With a parent filter only groups directly under that parent stay; without one, groups
        // that have no parent are left out.
        const bool keep = m_options.parentGroupFilter
            ? e.parentGroup == *m_options.parentGroupFilter
            : !e.parentGroup.isEmpty();
        if (keep)
            m_all << e;
    }
    // The set removes repeated parents but has no fixed order, so the list is sorted afterwards to
    // keep the chips in a steady order.
    QSet<QString> parents;
    for (const Entry &e : m_all)
        if (!e.parentGroup.isEmpty())
            parents.insert(e.parentGroup);
    m_chipValues = QStringList(parents.begin(), parents.end());
    std::sort(m_chipValues.begin(), m_chipValues.end());
    m_shown = m_all;
    m_loading = false;
    redraw();
}

void GroupSelectionBottomSheet::searchChanged(const QString &text)
{
    filterItems(text);
}

void GroupSelectionBottomSheet::filterItems(const QString &text)
{
    m_filtered = true;
    m_shown.clear();
    const QString needle = text.toLower();
    // Starts from m_all, so loosening a condition brings groups back. An entry must pass all three
    // tests; an empty search text matches every name.
    for (const Entry &e : m_all) {
        if (!e.name.toLower().contains(needle))
            continue;
        if (m_chosenParent && e.parentGroup != *m_chosenParent)
            continue;
        if (m_options.isTransportFilter && !isAllowedForTransport(e.name))
            continue;
        m_shown << e;
    }
    // The old highlight index may now mean another group or lie past the end, so it is reset along
    // with the list.
    setFocusedRow(m_shown.isEmpty() ? -1 : 0);
    redraw();
}

void GroupSelectionBottomSheet::redraw()
{
    QList<PickerRow> rows;
    for (const Entry &e : m_shown) {
        PickerRow row;
        row.title = e.name;
        row.selected = m_options.selectedValue && *m_options.selectedValue == e.name;
        row.lines << qMakePair(
            QStringLiteral("Filter by ") + e.name + " accounts", QStringLiteral("muted"));
        rows << row;
    }
    setRows(rows);

    QLayout *recentLayout = m_recentRow->layout();
    // takeAt() hands over only the layout item. The widget in it belongs to its parent and needs
    // its own delete, or old chips would stay behind. The label and chips have a widget; the
    // stretch has none, and deleting null does nothing.
    while (QLayoutItem *item = recentLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_recentRow->setVisible(!m_recent.isEmpty());
    if (!m_recent.isEmpty()) {
        recentLayout->addWidget(new GlyphLabel(QStringLiteral("🕘 Recent")));
        for (const QString &name : m_recent) {
            auto *chip = new QPushButton(name);
            chip->setObjectName("groupRecentChip");
            chip->setFocusPolicy(Qt::NoFocus);
            connect(chip, &QPushButton::clicked, this, [this, name] { choose(name); });
            recentLayout->addWidget(chip);
        }
        static_cast<QHBoxLayout *>(recentLayout)->addStretch();
    }
    if (!m_loading) {
        QStringList chips {QStringLiteral("All")};
        chips += m_chipValues;
        setChips(QStringLiteral("Filter by Type:"), chips, m_chosenParent.value_or("All"),
            [this](const QString &chip) {
                // The text "All" stands for no parent limit: it becomes nullopt, and filterItems()
                // then skips the parent test. The current search text is applied again together
                // with the new chip.
                m_chosenParent = chip == "All" ? std::nullopt : std::optional<QString>(chip);
                filterItems(searchField()->text());
            });
    }
}

void GroupSelectionBottomSheet::choose(const QString &name)
{
    // Recent chips are not filtered by transport, so the limit is checked here too. A refused name
    // is not recorded or passed on, and the sheet stays open.
    if (m_options.isTransportFilter && !isAllowedForTransport(name)) {
        MessageComponent::warning(
            this, QStringLiteral("This group is not available for transport selection"), 2000);
        return;
    }
    recordRecentGroup(name);
    const auto onSelected = m_onSelected;
    finishSheet();
    if (onSelected)
        onSelected(name);
}

bool GroupSelectionBottomSheet::handleKey(QKeyEvent *event)
{
    const int count = m_shown.size();
    // The modulo and the indexing below need at least one row. Repeats from a held key are not
    // handled here, so one press moves the highlight one step.
    if (count == 0 || event->isAutoRepeat())
        return false;
    switch (event->key()) {
    case Qt::Key_Down:
        // Wraps from the last row to the first, and takes "none highlighted" (-1) to row 0.
        setFocusedRow((focusedRow() + 1) % count);
        return true;
    case Qt::Key_Up:
        // In C++ % keeps the sign, so count is added before the second %: with 3 rows, going up
        // from row 0 gives -1, then 2, the last row.
        setFocusedRow(((focusedRow() - 1) % count + count) % count);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With nothing highlighted, Enter takes the top group the search has left.
        choose(m_shown[focusedRow() >= 0 && focusedRow() < count ? focusedRow() : 0].name);
        return true;
    case Qt::Key_Escape:
        finishSheet();
        return true;
    default:
        return false;
    }
}

} // namespace torvane
