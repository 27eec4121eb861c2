/*
 * Checks the sheet that weighs a required amount against an account's budget and returns whether
 * the user goes ahead. budgetBooks() puts the budget and spending of one account into the shared
 * AppState, and the sheet takes its figures from there, so the state must be filled before the
 * sheet is shown. One test goes through the figures case by case; the other checks the answer per
 * button and that an open sheet follows a later change of the state.
 */
#include "ui/vouchers/budget_checker_bottom_sheet.h"

#include "services/state/account_state.h"
#include "services/state/app_state.h"
#include "support/sheet_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Books of one account "7": its budget and what it has spent.
void budgetBooks(double budget, double spent)
{
    AccountState::Books books;
    // A budget of 0 stands for an account with no budget entry at all, not for an entry of zero.
    if (budget > 0)
        books.budgets.insert("7", Money::fromDouble(budget));
    books.spending.insert("7", {Money::fromDouble(spent), {}, {}, 1});
    AppState::account()->adoptBooks("org-1", books);
}

QString budgetText(QWidget *sheet, const char *name)
{
    return sheet->findChild<QLabel *>(name)->text();
}

TEST(BudgetCheckerBottomSheet, ShowsTheAccountsFiguresAndWhetherTheAmountFits)
{
    // Available is budget less spent: 1000 - 400 = 600, and a required 600 still fits. A negative
    // spending adds to it, 1000 + 250 = 1250. The bar counts tenths of a percent and stays within
    // 0 to 1000, so 40.0% is 400, -25.0% is 0 and 150.0% is 1000. Red starts above 100%, not at
    // it.
    const struct
    {
        double budget;
        double spentSoFar;
        double required;
        const char *title, *available, *total, *spent, *usage, *proceed;
        int bar;
        bool usageRed;
    } cases[] = {
        {1000, 400, 600, "Budget Available", "₹600.00", "₹1000.00", "₹400.00", "40.0%", "Proceed",
            400, false},
        {0, 0, 1, "Budget Warning", "₹0.00", "₹0.00", "₹0.00", "0.0%", "Proceed Anyway", 0, false},
        {1000, -250, 1250, "Budget Available", "₹1250.00", "₹1000.00", "₹-250.00", "-25.0%",
            "Proceed", 0, false},
        {100, 150, 10, "Budget Warning", "₹-50.00", "₹100.00", "₹150.00", "150.0%",
            "Proceed Anyway", 1000, true},
        {100, 100, 0.01, "Budget Warning", "₹0.00", "₹100.00", "₹100.00", "100.0%",
            "Proceed Anyway", 1000, false},
    };
    for (const auto &c : cases) {
        test::SheetWindow w;
        budgetBooks(c.budget, c.spentSoFar);
        BudgetCheckerBottomSheet::show(w.page, "7", "Office Rent", c.required);
        auto *sheet = w.sheetContent<BudgetCheckerBottomSheet>();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(budgetText(sheet, "budgetTitle"), c.title) << c.required;
        EXPECT_EQ(budgetText(sheet, "budgetAccountName"), "Office Rent");
        EXPECT_EQ(
            budgetText(sheet, "budgetRequired"), BudgetCheckerBottomSheet::amountText(c.required));
        EXPECT_EQ(budgetText(sheet, "budgetAvailable"), c.available);
        EXPECT_EQ(budgetText(sheet, "budgetTotal"), c.total);
        EXPECT_EQ(budgetText(sheet, "budgetSpent"), c.spent);
        auto *usage = sheet->findChild<QLabel *>("budgetUtilization");
        EXPECT_EQ(usage->text(), c.usage);
        EXPECT_EQ(usage->property("ink"), c.usageRed ? "negative" : "positive") << c.usage;
        EXPECT_EQ(sheet->findChild<QProgressBar *>("budgetBar")->property("tone"),
            usage->property("ink"));
        EXPECT_EQ(sheet->findChild<QProgressBar *>("budgetBar")->value(), c.bar);
        EXPECT_EQ(sheet->findChild<QPushButton *>("budgetProceed")->text(), c.proceed);
    }
}

TEST(BudgetCheckerBottomSheet, AnswersYesOnlyFromProceedAndFollowsTheState)
{
    const struct
    {
        const char *button; // empty: dismissed
        bool yes;
    } cases[] = {{"budgetProceed", true}, {"budgetCancel", false}, {"", false}};
    for (const auto &c : cases) {
        test::SheetWindow w;
        budgetBooks(100, 0);
        BottomSheet *sheet = BudgetCheckerBottomSheet::show(w.page, "7", "", 150);
        auto *content = w.sheetContent<BudgetCheckerBottomSheet>();
        EXPECT_EQ(budgetText(content, "budgetTitle"), "Budget Warning");
        // The amount needs 150: a budget of 100 is too little, 200 is enough, and the title
        // changes without showing the sheet again.
        budgetBooks(200, 0);
        EXPECT_EQ(budgetText(content, "budgetTitle"), "Budget Available");
        if (*c.button)
            content->findChild<QPushButton *>(c.button)->click();
        else
            sheet->finish(QVariant());
        // A dismissed sheet holds an invalid QVariant, whose toBool() is false, so it counts as
        // no.
        EXPECT_EQ(sheet->result().toBool(), c.yes) << c.button;
    }
}

} // namespace
} // namespace torvane
