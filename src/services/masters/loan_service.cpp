#include "loan_service.h"

#include "cloud/supabase_service.h"
#include "core/console.h"
#include "master_rows.h"
#include "services/ledger/account_service.h"

#include <QDateTime>
#include <QSet>

#include <exception>
#include <stdexcept>
#include <utility>

namespace torvane {

namespace {

// column, input key; absent keys are written as null.
const std::pair<const char *, const char *> loanColumns[] = {
    {"voucher_no", "voucherNo"},
    {"loan_amount", "loanAmount"},
    {"emi", "emi"},
    {"lender_name", "lenderName"},
    {"loan_type", "loanType"},
    {"loan_start_date", "loanStartDate"},
    {"loan_end_date", "loanEndDate"},
    {"interest_rate", "interestRate"},
    {"status", "status"},
    {"description", "purpose"},
    {"security_type", "securityType"},
    {"tenure", "tenure"},
    {"tenure_type", "tenureType"},
    {"custom_tenure", "customTenure"},
    {"borrower_name", "borrowerName"},
    {"borrower_phone", "phone"},
    {"borrower_email", "email"},
    {"borrower_address", "address"},
    {"lender_phone", "lenderPhone"},
    {"lender_email", "lenderEmail"},
    {"lender_address", "lenderAddress"},
    {"deposit_account_type", "depositAccountType"},
    {"selected_deposit_account", "selectedDepositAccount"},
    {"final_payable_amount", "finalPayableAmount"},
    {"use_existing_account", "useExistingAccount"},
    {"selected_existing_account", "selectedExistingAccount"},
};

const QString voucherPrefix = QStringLiteral("LV-");

QString signedInOwner()
{
    if (!SupabaseService::isAuthenticated())
        return {};
    return AccountService::getCurrentUserId().value_or(QString());
}

RowList readLoans(const QString &owner)
{
    return MasterRows::read(owner, "loans", "created_at", cloud::Order::Desc);
}

} // namespace

Row LoanService::loanRow(const Row &loan)
{
    Row row;
    for (const auto &[column, key] : loanColumns)
        row.insert(column, loan.value(key));
    return row;
}

RowList LoanService::getLoans()
{
    const QString owner = signedInOwner();
    if (owner.isEmpty())
        return {};
    try {
        return readLoans(owner);
    } catch (const std::exception &) {
        return {};
    }
}

void LoanService::insertLoan(const Row &loan)
{
    const QString owner = signedInOwner();
    if (owner.isEmpty())
        throw std::runtime_error("User not authenticated");
    Row row = loanRow(loan);
    row.insert("user_id", owner);
    db().from("loans").insert(row).execute();
}

void LoanService::deleteLoan(const QVariant &loanId)
{
    try {
        const QString owner = signedInOwner();
        if (owner.isEmpty())
            throw std::runtime_error("User not authenticated");
        db().from("loans").remove().eq("user_id", owner).eq("id", loanId).execute();
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error deleting loan: ") + QString::fromUtf8(error.what()));
        throw;
    }
}

QString LoanService::nextVoucherNumber(const RowList &loans)
{
    QSet<qint64> taken;
    for (const Row &loan : loans) {
        const QString number = loan.value("voucher_no").toString();
        if (!number.startsWith(voucherPrefix))
            continue;
        bool ok = false;
        const qint64 n = number.mid(voucherPrefix.size()).toLongLong(&ok);
        if (ok && n > 0)
            taken.insert(n);
    }
    qint64 n = 1;
    while (taken.contains(n))
        ++n;
    return voucherPrefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString LoanService::proposeVoucherNumber()
{
    const QString owner = signedInOwner();
    if (owner.isEmpty())
        return voucherPrefix + QStringLiteral("01");
    try {
        return nextVoucherNumber(readLoans(owner));
    } catch (const std::exception &) {
        return voucherPrefix + QString::number(QDateTime::currentMSecsSinceEpoch()).mid(8);
    }
}

} // namespace torvane
