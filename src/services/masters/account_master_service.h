#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// What the account form hands over for a save; texts as typed (they are trimmed here).
struct AccountForm
{
    QString group;
    QString accountName;
    QString balanceType = QStringLiteral("D");
    Money openingAmount;
    QString phoneNumber;
    QString email;
    QString accountNumber;
    QString ifscCode;
    QString branchName;
    QString branchAddress;
    QString addressLine1;
    QString city;
    QString state;
    QString zipCode;
    QString gstin;
    // Written only when set, so a form that does not show them leaves the stored values.
    std::optional<QString> bankName;
    std::optional<QString> bankAccountType;

    bool operator==(const AccountForm &) const = default;
};

// The ledger account master's writes for the signed-in user. Each save is one all-or-nothing
// unit with the account's opening-balance voucher, and every write or delete by key also filters
// on the owner. Failures raise with the text a screen shows.
class AccountMasterService
{
public:
    static inline const QString kAdjustmentAccount = QStringLiteral("Adjustment Account");

    // The account type a group files an account under ("Bank Accounts" gives "Bank"; "User"
    // for any group the table does not name).
    static QString accountTypeFromGroup(const QString &group);
    // Bank and cash accounts are special.
    static bool isSpecialGroup(const QString &group);
    // The trimmed text as a decimal number; 0 for an empty text or one that is no number.
    static Money parseOpeningAmount(const QString &text);
    // "OB_Office_Rent" for "Office Rent".
    static QString openingVoucherNo(const QString &accountName);
    // The stored balance an opening amount gives: debit positive, credit negative.
    static Money signedOpening(Money amount, const QString &balanceType);
    // The form a stored `accounts` row fills, so a screen that edits a few of its columns can
    // save the rest as they are.
    static AccountForm storedForm(const Row &account);

    // Inserts the account and, for an opening amount other than 0, its opening voucher against
    // "Adjustment Account". Returns the stored row. A name another account of the owner bears
    // is refused: "An account named "<name>" already exists".
    static Row createAccount(const AccountForm &form);
    // Rewrites the account named `originalName`: its opening voucher is posted afresh and its
    // stored balance moves by the change of the opening amount only. A rename of an account that
    // other vouchers, sales or purchases name is refused.
    static void updateAccount(const QString &originalName, const AccountForm &form);

    // Whether a voucher entry, a sale, a purchase, a cheque or a cheque book names the account;
    // raises when the check cannot be made. `exceptOpening` leaves the account's own opening
    // voucher out.
    static bool isAccountInUse(const QString &accountName, bool exceptOpening = false);
    // Deletes the account unless it is in use; a failed check refuses the delete.
    static void deleteAccount(const QString &accountName);
    static void setAccountEnabled(qint64 accountId, bool enabled);

private:
    static void postOpeningVoucher(const QString &accountName, const QString &balanceType,
        Money amount, const QString &userId);
    static void removeOpeningVoucher(const QString &accountName, const QString &userId);
};

} // namespace torvane
