#pragma once

#include "core/models/account_model.h"
#include "core/money.h"
#include "core/row.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace torvane {

// What the bank account form hands over; texts as typed.
struct BankAccountDraft
{
    QString accountName;
    QString bankName;
    QString accountNumber;
    QString ifscCode;
    QString branchName;
    QString bankAccountType = QStringLiteral("SAVINGS");
    // Debit positive; an overdrawn account opens below 0.
    Money openingBalance;
    bool active = true;
};

// The summary cards of the bank account list.
struct BankAccountTotals
{
    int accounts = 0;
    int active = 0;
    Money balance;
};

// The signed-in owner's bank accounts: the ledger accounts of the group "Bank Accounts". Writes
// go through AccountMasterService, so an opening balance is a voucher against "Adjustment
// Account" and an account in use cannot be deleted; each raises with the text a screen shows.
class BankAccountService
{
public:
    static inline const QString kGroup = QStringLiteral("Bank Accounts");

    // The rows of exactly that group, in the given order; a row that cannot be read is left out
    // and said so on the console. A missing or unreadable `created_at` gives `loadTime`.
    static QList<AccountModel> fromRows(const RowList &rows, const QDateTime &loadTime);
    // The same reading of rows already chosen (a sub-group's accounts too).
    static QList<AccountModel> convertRows(const RowList &rows, const QDateTime &loadTime);
    // Every bank account of the owner, A to Z by name; empty when signed out or unreadable.
    static QList<AccountModel> getBankAccounts();
    static BankAccountTotals totals(const QList<AccountModel> &accounts);

    static Row create(const BankAccountDraft &draft);
    // Rewrites the bank columns, the name and the opening balance of the owner's account `id`;
    // its other columns stay as stored and its balance moves by the change of the opening only.
    static void update(qint64 id, const BankAccountDraft &draft);
    static void remove(qint64 id);
    static void setEnabled(qint64 id, bool enabled);

private:
    static Row stored(qint64 id);
};

} // namespace torvane
