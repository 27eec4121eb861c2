#pragma once

#include "cash_voucher_traits.h"
#include "core/money.h"
#include "core/row.h"
#include "dc_option.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace torvane {

// One entry row of a voucher form as typed.
struct VoucherRowDraft
{
    std::optional<DCOption> side;
    QString account;
    QString accountId;
    QString debitText;
    QString creditText;
    QString narration;
};

// The accounts a voucher form offers, from the user's account rows.
struct VoucherAccounts
{
    QStringList names;
    QStringList cashBankNames; // of the groups "Bank Accounts" and "Cash-in-hand"
    QHash<QString, QString> groups;
    QHash<QString, QString> ids;
    QHash<QString, double> balances;
};

// A check a voucher form failed: its message, and whether it was the debit = credit check.
struct VoucherCheckFailure
{
    QString message;
    bool unbalanced = false;
};

// The rules of the receipt, payment, journal and contra forms: what an amount field keeps, the
// totals, the checks before a save, the proposed number, the lines handed to the posting
// service, and the rows a saved voucher fills the form with.
class VoucherFormRules
{
public:
    // The longest leading part of `text` made of digits, then at most one point and digits.
    static QString keepAmount(const QString &text);
    // The amount a field holds; 0 for an empty or unreadable text.
    static Money amountOf(const QString &text);
    static Money totalDebit(const QList<VoucherRowDraft> &rows);
    static Money totalCredit(const QList<VoucherRowDraft> &rows);

    // The accounts offered: trimmed names once each (a later row of a name gives its group, id
    // and balance), enabled ones and ones with an id only where the kind asks.
    static VoucherAccounts accountsOf(const CashVoucherTraits &traits, const RowList &rows);

    // The first check the form fails, in the kind's order, or nothing.
    static std::optional<VoucherCheckFailure> check(const CashVoucherTraits &traits,
        bool hasAccountNames, bool hasDate, const QList<VoucherRowDraft> &rows);

    // The number the form proposes after the saved vouchers (the newest of the kind).
    static QString proposedNumber(const CashVoucherTraits &traits, const RowList &saved);

    // The lines the posting service takes, in row order. `idOfName` gives an account's id where
    // the row does not carry one.
    static RowList postingLines(const CashVoucherTraits &traits, const QList<VoucherRowDraft> &rows,
        const QHash<QString, QString> &idOfName);
    // The debit rows' amounts summed per account id, in the order the accounts first appear;
    // rows whose account has no id are left out.
    static QList<std::pair<QString, Money>> debitsByAccount(
        const QList<VoucherRowDraft> &rows, const QHash<QString, QString> &idOfName);
    // Account name to id over account rows: the first row of a name wins.
    static QHash<QString, QString> idsByName(const RowList &accounts);

    // The rows of a voucher handed over for editing: its amounts as "1500.0", a row without an
    // amount on the side unset.
    static QList<VoucherRowDraft> handOverRows(const QVariant &entries);
    // The rows of a saved voucher picked in the list: amounts with two decimals, a row without
    // an amount on the side its `dcOption` names; an empty debit and credit row when it has none.
    static QList<VoucherRowDraft> savedRows(const QVariant &entries);
    // The shortest text that reads back as `amount`, with ".0" on a whole amount.
    static QString handOverAmount(double amount);
};

} // namespace torvane
