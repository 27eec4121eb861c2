/*
 * Builds the sheet that lets the user choose one text, usually an account, from a list handed in
 * by the caller. The constructor draws the rows at once and, where group data is given, loads
 * group names in the background; applyGroups() then merges them and redraws with chips. Typing and
 * chip clicks both go through filterItems(), which rebuilds m_shown from m_items, and redraw()
 * turns m_shown into rows. Row positions are therefore indexes into m_shown, which is what
 * choose() relies on when a click or a key picks one.
 */
#include "ui/pickers/account_selection_bottom_sheet.h"

#include "cloud/client/supabase_service.h"
#include "core/number_text.h"
#include "services/ledger/account_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace torvane {

namespace {

// Compared as substrings with a lower-cased group name, so each word here must stay lower case.
// "Bank Accounts" becomes "bank accounts" and matches "bank".
const QStringList kSalesExclusions {QStringLiteral("bank"), QStringLiteral("cash"),
    QStringLiteral("transport"), QStringLiteral("broker"), QStringLiteral("employee"),
    QStringLiteral("contractor"), QStringLiteral("expense")};

// Default loader for the group chips. Repeated names are left in, because applyGroups() puts them
// through a set.
QStringList cloudGroupNames()
{
    QStringList names;
    for (const Row &row : AccountService::loadGroupAccounts()) {
        const QString name = row.value("group_name").toString();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

} // namespace

BottomSheet *AccountSelectionBottomSheet::show(QWidget *context, const QStringList &items,
    std::function<void(const QString &)> onSelected, const QString &label, Options options)
{
    if (items.isEmpty()) {
        MessageComponent::warning(
            context, QStringLiteral("No ") + PickerFrame::subject(label) + " available", 4000);
        return nullptr;
    }
    auto *sheet
        = new AccountSelectionBottomSheet(items, std::move(onSelected), label, std::move(options));
    BottomSheet *opened = BottomSheet::open(context, sheet);
    // open() can return null, and the search field is only touched when the sheet did open.
    if (opened)
        sheet->searchField()->setFocus();
    return opened;
}

AccountSelectionBottomSheet::AccountSelectionBottomSheet(const QStringList &items,
    std::function<void(const QString &)> onSelected, const QString &label, Options options,
    QWidget *parent)
    : PickerFrame(label, parent)
    , m_items(items)
    , m_onSelected(std::move(onSelected))
    , m_options(std::move(options))
{
    setObjectName("accountSelectionBottomSheet");
    showCount(int(items.size()));
    QToolButton *add = addHeaderButton("pickerAdd", "+", "Add New Account", true);
    add->setEnabled(m_options.company.has_value());
    connect(add, &QToolButton::clicked, this, [this] {
        // What the next steps need is copied into locals before finishSheet(), so nothing after
        // that call reads this sheet's members.
        const Row company = m_options.company.value_or(Row());
        QWidget *context = parentWidget();
        auto open = m_options.openAccountMaster;
        finishSheet();
        if (open) {
            open(context, company);
        } else if (Navigator *nav = Navigator::of(context)) {
            DestinationArgs args;
            args.organization = company;
            nav->push(
                DestinationRegistry::build("WindowAccountManagement", "Account Management", args));
        }
    });
    QToolButton *refresh
        = addHeaderButton("pickerRefresh", "⟳", QStringLiteral("Refresh ") + label, false);
    connect(refresh, &QToolButton::clicked, this, [this] {
        QWidget *context = parentWidget();
        // Read before the sheet is finished, like the context above. The explicit this-> is needed
        // because the constructor's parameter of the same name hides the method.
        const bool accounts = this->label().toLower().contains("account");
        finishSheet();
        if (accounts)
            MessageComponent::show(
                context, QStringLiteral("Refreshing accounts..."), MessageType::Info, 1000);
    });
    connect(this, &PickerFrame::rowClicked, this, [this](int index) { choose(index); });

    // The rows appear without waiting for the group names. m_loadingGroups is still true here, so
    // this first redraw() leaves the chips out.
    m_shown = m_options.isSalesScreen ? salesFiltered(m_items, m_options.accountGroups) : m_items;
    redraw();

    if (m_options.accountGroups
        && (m_options.loadGroupNames || SupabaseService::isAuthenticated())) {
        setChipsLoading(true);
        auto load = m_options.loadGroupNames ? m_options.loadGroupNames : cloudGroupNames;
        // A failed load counts as an empty list, so the chips can still be built from the groups
        // in accountGroups.
        runAsync(this, load,
            [this](const AsyncResult<QStringList> &result) { applyGroups(result.valueOr({})); });
    } else {
        // Without a load applyGroups() is not called, so m_availableGroups stays empty and no
        // group chips appear.
        m_loadingGroups = false;
    }
}

// An item with no known group is kept: its group is the empty string, which contains none of the
// words. With groups {"Till": "Cash-in-Hand", "Ravi": "Sundry Debtors"}, "Till" is dropped for
// "cash" and "Ravi" stays. The order of the items is preserved.
QStringList AccountSelectionBottomSheet::salesFiltered(
    const QStringList &items, const std::optional<QHash<QString, QString>> &groups)
{
    QStringList out;
    for (const QString &item : items) {
        const QString group = groups ? groups->value(item).toLower() : QString();
        const bool excluded = std::any_of(kSalesExclusions.begin(), kSalesExclusions.end(),
            [&](const QString &word) { return group.contains(word); });
        if (!excluded)
            out << item;
    }
    return out;
}

// The sign is dropped: -250 reads "Balance: ₹250.00". redraw() shows the difference through the
// tone of the line instead.
QString AccountSelectionBottomSheet::balanceText(double balance)
{
    return QStringLiteral("Balance: ₹") + NumberText::twoDecimals(qAbs(balance));
}

// Joins the loaded names with the groups of the caller's accounts; the set removes exact
// duplicates, but names differing only in case both remain. Sorting is needed because a set has no
// fixed order. The loading flag must be cleared before redraw(), which skips the chips while it is
// set.
void AccountSelectionBottomSheet::applyGroups(const QStringList &names)
{
    QSet<QString> all(names.begin(), names.end());
    if (m_options.accountGroups)
        for (const QString &g : m_options.accountGroups->values())
            if (!g.isEmpty())
                all.insert(g);
    m_availableGroups = QStringList(all.begin(), all.end());
    std::sort(m_availableGroups.begin(), m_availableGroups.end());
    m_loadingGroups = false;
    setChipsLoading(false);
    redraw();
}

void AccountSelectionBottomSheet::searchChanged(const QString &text)
{
    filterItems(text);
}

// Starts again from the full list each time, so shortening the text brings items back. An item
// must pass both the text and the chosen group. The group test is a case-insensitive substring
// match, so choosing "Bank" also keeps accounts in "Bank OD", while an item without a group entry
// drops out.
void AccountSelectionBottomSheet::filterItems(const QString &text)
{
    const QStringList base
        = m_options.isSalesScreen ? salesFiltered(m_items, m_options.accountGroups) : m_items;
    m_shown.clear();
    const QString needle = text.toLower();
    for (const QString &item : base) {
        if (!needle.isEmpty() && !item.toLower().contains(needle))
            continue;
        if (m_chosenGroup) {
            if (!m_options.accountGroups || !m_options.accountGroups->contains(item))
                continue;
            if (!m_options.accountGroups->value(item).toLower().contains(m_chosenGroup->toLower()))
                continue;
        }
        m_shown << item;
    }
    // The old focus was a position in the previous list and could now point at a different item.
    setFocusedRow(-1);
    redraw();
}

void AccountSelectionBottomSheet::redraw()
{
    QList<PickerRow> rows;
    for (const QString &item : m_shown) {
        PickerRow row;
        row.title = item;
        row.selected = m_options.selectedValue && *m_options.selectedValue == item;
        if (m_options.accountGroups && m_options.accountGroups->contains(item))
            row.lines << qMakePair(m_options.accountGroups->value(item), QStringLiteral("muted"));
        if (m_options.accountBalances && m_options.accountBalances->contains(item)) {
            const double balance = m_options.accountBalances->value(item);
            row.lines << qMakePair(balanceText(balance),
                balance < 0 ? QStringLiteral("negative") : QStringLiteral("positive"));
        }
        // Disabling the row is the visible half of the rule; choose() refuses connected items as
        // well.
        if (m_options.connectedAccounts.contains(item)) {
            row.badge = QStringLiteral("CONNECTED");
            row.enabled = false;
        }
        rows << row;
    }
    setRows(rows);
    if (!m_loadingGroups && !m_availableGroups.isEmpty()) {
        QStringList chips {QStringLiteral("All")};
        // Only the first kMaxGroupChips names in sorted order get a chip: with eight groups the
        // user sees "All" and six names.
        chips += m_availableGroups.mid(0, kMaxGroupChips);
        setChips(QStringLiteral("Filter by Group:"), chips, m_chosenGroup.value_or("All"),
            [this](const QString &chip) {
                m_chosenGroup = chip == "All" ? std::nullopt : std::optional<QString>(chip);
                filterItems(searchField()->text());
            });
    }
}

// Shared end point of clicks and keys. An index outside m_shown or a connected item is ignored,
// and the sheet stays open.
void AccountSelectionBottomSheet::choose(int index)
{
    if (index < 0 || index >= m_shown.size()
        || m_options.connectedAccounts.contains(m_shown[index]))
        return;
    chooseAndFinish(m_onSelected, m_shown[index]);
}

bool AccountSelectionBottomSheet::handleKey(QKeyEvent *event)
{
    return handleListKeys(event, [this](int index) { choose(index); });
}

} // namespace torvane
