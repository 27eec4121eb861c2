#include "services/masters/loan_service.h"

#include "cloud/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

RowList loansNumbered(const QStringList &numbers)
{
    RowList loans;
    for (const QString &number : numbers)
        loans.append(Row {{"voucher_no", number}});
    return loans;
}

TEST(LoanService, NextVoucherNumberTakesTheFirstGap)
{
    QStringList oneToNinetyNine;
    for (int n = 1; n <= 99; ++n)
        oneToNinetyNine.append(QString("LV-%1").arg(n, 2, 10, QLatin1Char('0')));
    struct Case
    {
        const char *label;
        QStringList numbers;
        QString expected;
    };
    const Case cases[] = {
        {"none", {}, "LV-01"},
        {"a gap", {"LV-01", "LV-02", "LV-04"}, "LV-03"},
        {"past two digits", oneToNinetyNine, "LV-100"},
        {"other prefixes ignored", {"JV-01", "lv-01", "LV-02"}, "LV-01"},
        {"nine then ten",
            {"LV-01", "LV-02", "LV-03", "LV-04", "LV-05", "LV-06", "LV-07", "LV-08", "LV-09"},
            "LV-10"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LoanService::nextVoucherNumber(loansNumbered(c.numbers)), c.expected) << c.label;
}

TEST(LoanService, StoresListsNewestFirstAndDeletesOnlyOwnLoans)
{
    test::TestCloud cloud;
    cloud.signUp("other@example.in");
    LoanService::insertLoan(Row {{"voucherNo", "LV-01"}, {"lenderName", "Other Bank"}});
    const QVariant otherLoan = LoanService::getLoans().at(0).value("id");

    cloud.signUp("asha@example.in");
    EXPECT_EQ(LoanService::proposeVoucherNumber(), "LV-01");
    LoanService::insertLoan(Row {{"voucherNo", "LV-01"}, {"loanAmount", 250000.0},
        {"purpose", "New lathe"}, {"phone", "N/A"}, {"email", "N/A"}, {"address", "N/A"},
        {"loan_id", "ignored"}, {"startDate", "ignored"}});
    LoanService::insertLoan(Row {{"voucherNo", "LV-02"}});
    db().from("loans")
        .update(Row {{"created_at", "2026-01-01T09:00:00.000"}})
        .eq("voucher_no", "LV-01")
        .execute();

    RowList loans = LoanService::getLoans();
    ASSERT_EQ(loans.size(), 2);
    EXPECT_EQ(loans.at(0).value("voucher_no").toString(), "LV-02");
    const Row &first = loans.at(1);
    EXPECT_EQ(first.value("description").toString(), "New lathe");
    EXPECT_EQ(first.value("borrower_phone").toString(), "N/A");
    EXPECT_EQ(first.value("borrower_email").toString(), "N/A");
    EXPECT_EQ(first.value("borrower_address").toString(), "N/A");
    EXPECT_DOUBLE_EQ(first.value("loan_amount").toDouble(), 250000.0);
    EXPECT_EQ(LoanService::proposeVoucherNumber(), "LV-03");

    LoanService::deleteLoan(otherLoan);
    LoanService::deleteLoan(first.value("id"));
    loans = LoanService::getLoans();
    ASSERT_EQ(loans.size(), 1);
    EXPECT_EQ(loans.at(0).value("voucher_no").toString(), "LV-02");
    cloud.signIn("other@example.in");
    EXPECT_EQ(LoanService::getLoans().size(), 1);
}

TEST(LoanService, SignedOutCallsWriteNothingAndSaySo)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    SupabaseService::signOut();
    EXPECT_TRUE(LoanService::getLoans().isEmpty());
    EXPECT_EQ(LoanService::proposeVoucherNumber(), "LV-01");
    EXPECT_THROW(LoanService::insertLoan(Row {{"voucherNo", "LV-01"}}), std::runtime_error);
    EXPECT_THROW(LoanService::deleteLoan(1), std::runtime_error);
    cloud.signIn("asha@example.in");
    EXPECT_TRUE(LoanService::getLoans().isEmpty());
}

} // namespace
} // namespace torvane
