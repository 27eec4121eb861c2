#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QDate>
#include <QString>

#include <optional>

namespace torvane {

// The loan form as the user filled it in; texts as typed.
struct LoanDraft
{
    QString voucherNo;
    QDate startDate;
    QString loanType = QStringLiteral("Personal");
    QString securityType = QStringLiteral("Unsecured");
    QString amountText;
    QString rateText;
    QString tenureType = QStringLiteral("Months");
    QString tenureValue = QStringLiteral("12");
    QString customTenure;
    QString purpose;
    bool useExistingAccount = false;
    std::optional<QString> existingLender;
    QString lenderName;
    QString lenderPhone;
    QString lenderEmail;
    QString lenderAddress;
    QString depositAccountType = QStringLiteral("Cash");
    std::optional<QString> depositAccount; // none: "Cash"
    std::optional<QString> depositAccountId;
};

// Loans the signed-in owner's organization has taken. A saved loan is one `loans` row and one
// "LOAN" voucher under the loan's number that debits the receiving account and credits the
// lender; the two are written and deleted together.
class LoanService
{
public:
    struct Totals
    {
        int loans = 0;
        Money amount;
        Money emi;
    };

    // The accounts the form offers, Z to A, each with `account_id`, `account_name` and its
    // ledger `balance` (the stored one when the ledger has none); bank accounts also carry
    // `bank_name` and `account_number`. Empty lists when signed out or on any error.
    struct AccountChoices
    {
        RowList unsecuredLenders;
        RowList securedLenders;
        RowList cash;
        RowList bank;
    };
    static AccountChoices getAccountChoices();

    // Newest first (by insert time); empty when signed out or on any error.
    static RowList getLoans();
    // The count of the owner's loans and the sums of their amounts and instalments, summed by
    // the store; zeros when signed out or on any error.
    static Totals getLoanTotals();

    // In one unit: the lender's account (in "Secured Loans" or "Unsecured Loans") when no
    // account has the lender's name, the `loans` row and its voucher with the balance moves.
    // Refused, with the text the form shows, when signed out, without a lender, without an
    // amount above 0, when the receiving account does not exist or is the lender, or when the
    // voucher number is taken. Returns the stored row.
    static Row saveLoan(const LoanDraft &draft);
    // Inserts one `loans` row from the camelCase loan record and returns it. Throws
    // "User not authenticated" when signed out; cloud errors reach the caller.
    static Row insertLoan(const Row &loan);
    // Deletes the owner's loan with this id and its voucher in one unit, taking the voucher's
    // balance moves back; another owner's id or an unknown one deletes nothing. Prints
    // "Error deleting loan: <error>" and raises again on any failure.
    static void deleteLoan(const QVariant &loanId);

    // The first free "LV-nn" among the listed loans' voucher numbers (LV-01, LV-02, LV-10, LV-100).
    static QString nextVoucherNumber(const RowList &loans);
    // The number for the loan screen: "LV-01" when signed out; "LV-" and the last five digits
    // of the epoch milliseconds when the loans cannot be read.
    static QString proposeVoucherNumber();

    // The loan record the screen saves: camelCase keys, amounts and instalment worked out.
    static Row loanRecord(const LoanDraft &draft);
    // The row insertLoan writes, without owner.
    static Row loanRow(const Row &loan);
    // The chosen existing lender, or the typed name trimmed.
    static QString lenderOf(const LoanDraft &draft);
    // "Unsecured Loans" for unsecured loans, else "Secured Loans".
    static QString lenderGroup(const QString &securityType);

private:
    static void ensureLenderAccount(
        const QString &lender, const QString &group, const RowList &accounts);
};

} // namespace torvane
