/*
 * Builds the sheet for choosing a bank account, narrowed by a search text and a type tag. Both
 * inputs lead to filterAccounts(), which rebuilds m_shown from the full m_accounts and calls
 * redraw(). redraw() makes one row per entry of m_shown in the same order, so a clicked row index
 * leads straight back to its account.
 */
#include "ui/pickers/banking_selection_bottom_sheet.h"

#include "core/number_text.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"

#include <QLineEdit>

namespace torvane {

namespace {

// One filter chip: the text shown and the word looked for in the account type. The type is
// lower-cased before the comparison, so a key must be lower case.
struct TypeTag
{
    const char *text;
    const char *key; // null: every type
};

const TypeTag kTypeTags[]
    = {{"All", nullptr}, {"Savings", "savings"}, {"Current", "current"}, {"Fixed", "fixed"}};

// Accounts without an id are never the same one.
bool sameAccount(const AccountModel &a, const AccountModel &b)
{
    return a.id && b.id && *a.id == *b.id;
}

} // namespace

BottomSheet *BankingSelectionBottomSheet::show(QWidget *context,
    const QList<AccountModel> &accounts, std::function<void(const AccountModel &)> onSelected,
    const std::optional<AccountModel> &selected, const QString &label)
{
    if (accounts.isEmpty()) {
        MessageComponent::warning(context, QStringLiteral("No bank accounts available"), 4000);
        return nullptr;
    }
    return BottomSheet::open(
        context, new BankingSelectionBottomSheet(accounts, std::move(onSelected), selected, label));
}

BankingSelectionBottomSheet::BankingSelectionBottomSheet(const QList<AccountModel> &accounts,
    std::function<void(const AccountModel &)> onSelected,
    const std::optional<AccountModel> &selected, const QString &label, QWidget *parent)
    : PickerFrame(label, parent)
    , m_accounts(accounts)
    , m_shown(accounts)
    , m_onSelected(std::move(onSelected))
    , m_selected(selected)
{
    setObjectName("bankingSelectionBottomSheet");
    searchField()->setPlaceholderText(QStringLiteral("Search bank accounts..."));
    setEmptyText(QStringLiteral("No bank accounts found"));
    // The index refers to the list as last filtered, so it is looked up in m_shown and not in
    // m_accounts.
    connect(this, &PickerFrame::rowClicked, this, [this](int index) {
        if (index < 0 || index >= m_shown.size())
            return;
        chooseAndFinish(m_onSelected, m_shown[index]);
    });
    redraw();
}

QString BankingSelectionBottomSheet::balanceText(double balance)
{
    return QStringLiteral("Balance: ") + NumberText::twoDecimals(balance);
}

QStringList BankingSelectionBottomSheet::shownNames() const
{
    QStringList out;
    for (const AccountModel &a : m_shown)
        out << a.accountName;
    return out;
}

// The text argument is left unused because filterAccounts() reads the search field itself. That
// lets a chip click, which brings no text, use the same path and keep the current search.
void BankingSelectionBottomSheet::searchChanged(const QString &)
{
    filterAccounts();
}

void BankingSelectionBottomSheet::filterAccounts()
{
    const QString needle = searchField()->text().toLower();
    m_shown.clear();
    for (const AccountModel &a : m_accounts) {
        // A missing bank name or account number counts as empty text, so it matches no search but
        // does not exclude the account.
        const bool found = needle.isEmpty() || a.accountName.toLower().contains(needle)
            || a.bankName.value_or(QString()).toLower().contains(needle)
            || a.accountNumber.value_or(QString()).toLower().contains(needle);
        // With the "Savings" tag, a type of "Savings Account" passes because its lower-case form
        // contains "savings". An account without a type is shown only under "All".
        const bool typed = !m_typeFilter
            || (a.bankAccountType && a.bankAccountType->toLower().contains(*m_typeFilter));
        if (found && typed)
            m_shown << a;
    }
    redraw();
}

void BankingSelectionBottomSheet::redraw()
{
    QList<PickerRow> rows;
    for (const AccountModel &a : m_shown) {
        PickerRow row;
        row.title = a.accountName;
        row.icon = QStringLiteral("🏦");
        row.iconTone = QStringLiteral("link");
        // An account without an id is never marked as selected, even if it is the one passed in.
        row.selected = m_selected && sameAccount(*m_selected, a);
        row.lines << qMakePair(
            a.bankName.value_or(QString()) + " • " + a.accountNumber.value_or(QString()),
            QStringLiteral("muted"));
        // Unlike the colour alone, the text keeps the minus sign too; a zero balance counts as
        // positive.
        row.lines << qMakePair(balanceText(a.balance),
            a.balance < 0 ? QStringLiteral("negative") : QStringLiteral("positive"));
        row.tags << qMakePair(a.accountType, QStringLiteral("link"));
        rows << row;
    }
    setRows(rows);
    QStringList texts;
    QString chosen;
    for (const TypeTag &tag : kTypeTags) {
        texts << tag.text;
        // "All" is marked when no filter is set, otherwise the tag whose key equals the filter.
        // m_typeFilter only takes its values from this table, so one tag always matches.
        if ((!tag.key && !m_typeFilter) || (tag.key && m_typeFilter == tag.key))
            chosen = tag.text;
    }
    // The chips are set again on every redraw so that the marked one follows m_typeFilter. The
    // handler stores the new key first and then filters, which leads back here.
    setChips(QStringLiteral("Filter by Type:"), texts, chosen, [this](const QString &text) {
        for (const TypeTag &tag : kTypeTags)
            if (text == tag.text)
                m_typeFilter = tag.key ? std::optional<QString>(tag.key) : std::nullopt;
        filterAccounts();
    });
}

} // namespace torvane
