#include "ui/budgets/account_budget_details_dialog.h"

#include "services/state/account_state.h"
#include "services/state/app_state.h"
#include "support/sheet_window.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Books of account "12": its budget and its movements.
void detailsBooks(double budget, const RowList &movements)
{
    AccountState::Books books;
    books.budgets.insert("12", Money::fromDouble(budget));
    books.movements.insert("12", movements);
    AppState::account()->adoptBooks("org-3", books);
}

Row movementOf(const char *type, double amount, const char *date, const char *voucher = "")
{
    Row movement {{"type", type}, {"amount", amount}, {"voucherNumber", voucher}};
    if (*date)
        movement.insert("date", QString::fromLatin1(date));
    return movement;
}

QString detailsText(QWidget *dialog, const char *name)
{
    const QLabel *label = dialog->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

QStringList detailsTexts(QWidget *dialog, const char *name)
{
    QStringList out;
    for (const QLabel *label : dialog->findChildren<QLabel *>(name))
        out << label->text();
    return out;
}

TEST(AccountBudgetDetailsDialog, AnAccountTheStateDoesNotKnowShowsZeros)
{
    test::SheetWindow w;
    detailsBooks(500, {});
    auto *d = AccountBudgetDetailsDialog::show(w.page, Row {}, "99", "Nobody");
    for (const char *name : {"budgetDetailsBudget", "budgetDetailsSpent", "budgetDetailsRemaining",
             "budgetDetailsDebits", "budgetDetailsCredits", "budgetDetailsNet"})
        EXPECT_EQ(detailsText(d, name), "₹0.00") << name;
    EXPECT_EQ(detailsText(d, "budgetDetailsUtilization"), "0.0%");
    EXPECT_EQ(detailsText(d, "budgetDetailsCount"), "0 transactions");
    EXPECT_EQ(detailsText(d, "budgetDetailsEmpty"), "🧾\nNo transactions found");
    for (const char *key : {"budgetDetail_phone_number", "budgetDetail_email", "budgetDetail_gstin",
             "budgetDetail_address_line1"})
        EXPECT_EQ(detailsText(d, key), "N/A") << key;
}

TEST(AccountBudgetDetailsDialog, ListsMovementsNewestFirstWithTotalsInPaise)
{
    test::SheetWindow w;
    detailsBooks(2000,
        {
            movementOf("payment", 1000.10, "2024-04-01T09:00:00", "P-1"),
            movementOf("journal", 50.10, ""),
            movementOf("contra", 300.10, "2024-04-03"),
            movementOf("receipt", 200.20, "2024-04-05T10:30:00", "R-1"),
        });
    auto *d = AccountBudgetDetailsDialog::show(
        w.page, Row {{"city", "Surat"}, {"group_account", "Indirect Expenses"}}, "12", "Rent");
    EXPECT_EQ(detailsTexts(d, "budgetMovementLabel"),
        (QStringList {"Receipt/Return Transaction", "Transaction", "Payment Transaction",
            "Journal Transaction"}));
    EXPECT_EQ(detailsTexts(d, "budgetMovementDate"),
        (QStringList {"05/04/2024", "03/04/2024", "01/04/2024", "N/A"}));
    EXPECT_EQ(detailsTexts(d, "budgetMovementBadge"),
        (QStringList {"CREDIT", "DEBIT", "DEBIT", "DEBIT"}));
    EXPECT_EQ(detailsTexts(d, "budgetMovementVoucher"),
        (QStringList {"Voucher: R-1", "Voucher: N/A", "Voucher: P-1", "Voucher: N/A"}));
    EXPECT_TRUE(d->findChildren<QLabel *>("budgetMovementAmount")[1]->styleSheet().contains(
        AccountBudgetDetailsDialog::typeLook("contra").colour));
    EXPECT_EQ(AccountBudgetDetailsDialog::typeLook("contra").colour, "#757575");
    // The contra is a debit of the totals but no part of what the budget counts as spent.
    EXPECT_EQ(detailsText(d, "budgetDetailsSpent"), "₹850.00");
    EXPECT_EQ(detailsText(d, "budgetDetailsDebits"), "₹1350.30");
    EXPECT_EQ(detailsText(d, "budgetDetailsCredits"), "₹200.20");
    EXPECT_EQ(detailsText(d, "budgetDetailsNet"), "₹1150.10");
    EXPECT_TRUE(d->findChild<QLabel *>("budgetDetailsNet")->styleSheet().contains("#D32F2F"));
    EXPECT_EQ(detailsText(d, "budgetDetailsCount"), "4 transactions");
    EXPECT_EQ(detailsText(d, "budgetDetail_city"), "Surat");
}

TEST(AccountBudgetDetailsDialog, FollowsTheStateAndShowsReceiptsAboveTheRestInGreen)
{
    test::SheetWindow w;
    detailsBooks(100, {movementOf("payment", 150, "2024-04-01")});
    auto *d = AccountBudgetDetailsDialog::show(w.page, Row {}, "12", "Rent");
    EXPECT_EQ(detailsText(d, "budgetDetailsRemaining"), "₹-50.00");
    EXPECT_EQ(detailsText(d, "budgetDetailsUtilization"), "150.0%");
    EXPECT_TRUE(
        d->findChild<QLabel *>("budgetDetailsUtilization")->styleSheet().contains("#D32F2F"));
    detailsBooks(100, {movementOf("payment", 150, "2024-04-01"), movementOf("receipt", 450, "")});
    EXPECT_EQ(detailsText(d, "budgetDetailsCount"), "2 transactions");
    EXPECT_EQ(detailsText(d, "budgetDetailsNet"), "₹-300.00");
    EXPECT_TRUE(d->findChild<QLabel *>("budgetDetailsNet")->styleSheet().contains("#2E7D32"));
    EXPECT_EQ(detailsText(d, "budgetDetailsSpent"), "₹-300.00");
}

} // namespace
} // namespace torvane
