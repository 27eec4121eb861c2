/*
 * Checks the day book screen, both its cards and its charts, for a clock fixed on 5 January 2026.
 * Tests that need data write bills, accounts or vouchers to the test cloud first, then open the
 * screen, which loads its figures once it is pushed. Sales and purchase cards read the bills,
 * while profit, cost and expense figures come from ledger vouchers, so a test has to seed the
 * source its card draws on. Card texts are looked up by label and child object name.
 */
#include "ui/reports/book_report_screen.h"

#include "cloud/client/supabase_service.h"
#include "services/ledger/transaction_service.h"
#include "support/insert_id.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/app_chart.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/reports/day_book_chart_view.h"
#include "ui/reports/day_book_widgets_view.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The day the sheet window's clock stands on.
const QString kBookDay = QStringLiteral("2026-01-05T09:30:00.000");

// Gives each test a signed-up account and a window, along with lookups that turn a card's label
// into the text or trend it shows.
class BookReportScreenTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("asha@example.in"); }

    BookReportScreen *openDayBook()
    {
        auto *screen = new BookReportScreen;
        // The spy is attached before the push so that an early signal is not missed. wait()
        // notices only new signals, so the count is checked first; otherwise a load that had
        // already finished would run into the 3000 ms timeout.
        QSignalSpy loaded(screen, &BookReportScreen::loaded);
        w.navigator->push(screen);
        w.clock.advance(100);
        EXPECT_TRUE(loaded.count() > 0 || loaded.wait(3000));
        return screen;
    }
    // The card of the view with this label.
    static QWidget *dayBookCard(
        QWidget *view, const QString &label, const char *name = "dayBookCard")
    {
        // Cards of one kind share an object name, so the cardLabel property picks the right one.
        // Null means that no card carries the label.
        for (QWidget *card : view->findChildren<QWidget *>(QLatin1String(name)))
            if (card->property("cardLabel").toString() == label)
                return card;
        return nullptr;
    }
    static QString cardText(QWidget *view, const QString &label, const char *child = "cardValue")
    {
        QWidget *card = dayBookCard(view, label);
        if (!card)
            card = dayBookCard(view, label, "dayBookSummaryCard");
        QLabel *text = card ? card->findChild<QLabel *>(QLatin1String(child)) : nullptr;
        return text ? text->text() : QStringLiteral("<none>");
    }
    // Looks among ordinary cards only and expects the card and its icon to exist, as nothing here
    // checks for null.
    static QString trendOf(QWidget *view, const QString &label)
    {
        return dayBookCard(view, label)
            ->findChild<QLabel *>("cardIcon")
            ->property("trend")
            .toString();
    }

    // Declared before the window, so it is built first and destroyed last, and the window is torn
    // down while the cloud still exists.
    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(BookReportScreenTest, AnEmptyDayShowsZerosAndNoComparisons)
{
    auto *s = openDayBook();
    QWidget *v = s->widgetsView();
    const struct
    {
        const char *label, *value;
    } cases[] = {{"Today Purchase", "₹0"}, {"Today Sales", "₹0"}, {"Today Expense", "₹0"},
        {"COGS", "₹0"}, {"Gross Profit", "₹0"}, {"Profit Margin", "0.0%"}, {"Revenue", "₹0"},
        {"Net Profit", "₹0"}, {"Net Margin", "0.0%"}, {"Total Costs", "₹0"},
        {"Break Even", "Achieved"}};
    // Zero counts as the good side: break even reads Achieved and the trends below point up.
    // Margins stay at 0.0% although there is no revenue to divide by.
    for (const auto &c : cases)
        EXPECT_EQ(cardText(v, c.label), c.value) << c.label;
    EXPECT_EQ(cardText(v, "Today Sales", "cardLine"), "🧾 0 Bills  •  Avg ₹0");
    EXPECT_EQ(cardText(v, "Today Expense", "cardLine"), "🧾 0 Accounts  •  Avg ₹0");
    // Without sales yesterday there is nothing to compare with, so the badge is left out instead
    // of showing a percentage.
    EXPECT_EQ(cardText(v, "Today Sales", "cardBadge"), "<none>");
    EXPECT_EQ(cardText(v, "Today Sales", "cardQty"), "0\nTotal Qty");
    EXPECT_EQ(trendOf(v, "Gross Profit"), "up");
    EXPECT_EQ(trendOf(v, "Net Profit"), "up");
    EXPECT_TRUE(s->findChild<QLabel *>("dayBookFiguresDay")->text().endsWith("5/1/2026"));

    // An empty day must leave both charts empty, and the cash flow chart must not fall back on
    // sample data.
    s->setWidgetView(false);
    EXPECT_TRUE(s->chartView()->cashFlowChart()->isEmpty());
    EXPECT_TRUE(s->chartView()->distributionChart()->isEmpty());
    EXPECT_FALSE(s->chartView()->cashFlowChart()->isSample());
    EXPECT_TRUE(s->chartView()->findChild<QLabel *>("recentEmpty"));
}

TEST_F(BookReportScreenTest, ExpensesWithoutSalesAreADeficit)
{
    const qint64 group = test::insertId(
        "group_accounts", Row {{"group_name", "Office"}, {"parent_group", "Expenses"}});
    Q_UNUSED(group);
    // Tea belongs to Office, which sits under Expenses, and through that chain the payment below
    // counts as an expense of the day.
    db().from("accounts")
        .insert(RowList {{{"account_name", "Tea"}, {"group_account", "Office"}},
            {{"account_name", "Cash"}, {"group_account", "Cash-in-hand"}}})
        .execute();
    TransactionService::createPayment({{{"account", "Tea"}, {"debitAmount", 1250}},
                                          {{"account", "Cash"}, {"creditAmount", 1250}}},
        "", QDateTime::fromString(kBookDay, Qt::ISODateWithMs), "P", 1250, 1250);
    auto *s = openDayBook();
    QWidget *v = s->widgetsView();
    EXPECT_EQ(cardText(v, "Today Expense"), "₹1,250");
    // With no income, the net is 0 - 1250. The margin still reads 0.0% because there is no revenue
    // to measure the loss against, so the deficit shows in the trend and in Break Even.
    EXPECT_EQ(cardText(v, "Net Profit"), "₹-1,250");
    EXPECT_EQ(trendOf(v, "Net Profit"), "down");
    EXPECT_EQ(cardText(v, "Net Margin"), "0.0%");
    EXPECT_EQ(cardText(v, "Total Costs"), "₹1,250");
    EXPECT_EQ(cardText(v, "Break Even"), "Deficit");
    EXPECT_EQ(cardText(v, "Today Expense", "cardLine"), "🧾 1 Accounts  •  Avg ₹1,250");
}

TEST_F(BookReportScreenTest, SalesShowInIndianGroupingAgainstYesterday)
{
    // The id is kept because the item row has to point back to its bill; the quantity comes from
    // the item and the amount from the bill.
    const qint64 sale = test::insertId(
        "sales", Row {{"voucher_date", kBookDay}, {"total_item_amount", 1234567.0}});
    db().from("sale_items")
        .insert(Row {{"sale_id", sale}, {"product_name", "Rice"}, {"qty", 10}})
        .execute();
    // Yesterday's bill is the base of the badge: (1234567 - 1000000) / 1000000 = 23.5% after
    // rounding.
    test::insertId("sales",
        Row {{"voucher_date", "2026-01-04T11:00:00.000"}, {"total_item_amount", 1000000.0}});
    test::insertId("purchases", Row {{"voucher_date", kBookDay}, {"total_item_amount", 5000.0}});
    auto *s = openDayBook();
    QWidget *v = s->widgetsView();
    // Indian grouping puts three digits in the last group and two in those before it. The price
    // per unit, 1234567 / 10 = 123456.70, is written without grouping and with two decimals.
    EXPECT_EQ(cardText(v, "Today Sales"), "₹12,34,567");
    EXPECT_EQ(cardText(v, "Today Sales", "cardLine"), "🧾 1 Bills  •  Avg ₹12,34,567");
    EXPECT_EQ(cardText(v, "Today Sales", "cardBadge"), "▲ +23.5%");
    EXPECT_EQ(cardText(v, "Today Sales", "cardQty"), "10\nTotal Qty");
    EXPECT_EQ(cardText(v, "Today Sales", "cardPerUnit"), "₹123456.70\nPer Unit");
    // Bills that never reached the ledger make no profit, and nothing is estimated.
    EXPECT_EQ(cardText(v, "Gross Profit"), "₹0");
    EXPECT_EQ(cardText(v, "COGS", "cardEstimate"), "<none>");
    EXPECT_EQ(cardText(v, "Revenue", "cardEstimate"), "<none>");
}

TEST_F(BookReportScreenTest, QuantitiesStayInTheirUnitsAndMixedUnitsHaveNoPricePerUnit)
{
    const qint64 sale
        = test::insertId("sales", Row {{"voucher_date", kBookDay}, {"total_item_amount", 6950.0}});
    // The two items add up to the bill, 450 + 6500 = 6950, but are measured in metres and pieces.
    db().from("sale_items")
        .insert(RowList {{{"sale_id", sale}, {"product_name", "Cloth"}, {"qty", 2.5}, {"unit", "m"},
                             {"amount", 450}},
            {{"sale_id", sale}, {"product_name", "Button"}, {"qty", 10}, {"unit", "pcs"},
                {"amount", 6500}}})
        .execute();
    const qint64 purchase = test::insertId(
        "purchases", Row {{"voucher_date", kBookDay}, {"total_item_amount", 900.0}});
    db().from("purchase_items")
        .insert(Row {{"purchase_id", purchase}, {"product_name", "Cloth"}, {"qty", 4.5},
            {"unit", "m"}, {"amount", 900}})
        .execute();
    auto *s = openDayBook();
    QWidget *v = s->widgetsView();
    // Quantities are summed per unit, and a fraction gets two decimals while a whole number gets
    // none. Dividing 6950 by metres plus pieces would mean nothing, so a dash stands in for the
    // price. The purchase has a single unit and gives 900 / 4.5 = 200.
    EXPECT_EQ(cardText(v, "Today Sales", "cardQty"), "2.50 m, 10 pcs\nTotal Qty");
    EXPECT_EQ(cardText(v, "Today Sales", "cardPerUnit"), "—\nPer Unit");
    EXPECT_EQ(cardText(v, "Today Purchase", "cardQty"), "4.50 m\nTotal Qty");
    EXPECT_EQ(cardText(v, "Today Purchase", "cardPerUnit"), "₹200.00\nPer Unit");
}

TEST_F(BookReportScreenTest, GrossProfitIsTheProfitAndLossOfTheDay)
{
    // The groups place Sales under Income and Purchase under Expenses, which the ledger figures of
    // this test depend on.
    for (const auto &[group, parent] : {std::pair {"Sale", "Income"}, {"Purchase", "Expenses"}})
        test::insertId("group_accounts", Row {{"group_name", group}, {"parent_group", parent}});
    db().from("accounts")
        .insert(RowList {{{"account_name", "Sales"}, {"group_account", "Sale"}},
            {{"account_name", "Purchase"}, {"group_account", "Purchase"}},
            {{"account_name", "Cash"}, {"group_account", "Cash-in-hand"}}})
        .execute();
    const QDateTime day = QDateTime::fromString(kBookDay, Qt::ISODateWithMs);
    // Both entries are journals with no bill and no stock movement behind them, so the profit
    // comes from the ledger alone.
    TransactionService::createJournal({{{"account", "Cash"}, {"debitAmount", 3000}},
                                          {{"account", "Sales"}, {"creditAmount", 3000}}},
        "", day, "J", 3000, 3000);
    TransactionService::createJournal({{{"account", "Purchase"}, {"debitAmount", 5000}},
                                          {{"account", "Cash"}, {"creditAmount", 5000}}},
        "", day, "J", 5000, 5000);
    auto *s = openDayBook();
    QWidget *v = s->widgetsView();
    // 3000 of sales against goods of 5000 bought and none left in stock; a purchase is no expense.
    EXPECT_EQ(cardText(v, "COGS"), "₹5,000");
    // 3000 - 5000 = -2000, and -2000 / 3000 gives the margin of -66.7%. With no other income or
    // expense, the net equals the gross.
    EXPECT_EQ(cardText(v, "Gross Profit"), "₹-2,000");
    EXPECT_EQ(trendOf(v, "Gross Profit"), "down");
    EXPECT_EQ(cardText(v, "Profit Margin"), "-66.7%");
    EXPECT_EQ(cardText(v, "Today Expense"), "₹0");
    EXPECT_EQ(cardText(v, "Net Profit"), "₹-2,000");
}

TEST_F(BookReportScreenTest, TheWeekChartsReceiptsAndPaymentsOfEachDay)
{
    // Posts one balanced voucher the given number of days before 5 January. A receipt debits Cash
    // and credits the customer; a payment debits Rent and credits Cash.
    const auto post = [](bool receipt, int daysBack, double amount) {
        const QDateTime date = QDateTime(QDate(2026, 1, 5), QTime(9, 0)).addDays(-daysBack);
        const RowList lines {{{"account", receipt ? "Cash" : "Rent"}, {"debitAmount", amount}},
            {{"account", receipt ? "Asha Traders" : "Cash"}, {"creditAmount", amount}}};
        if (receipt)
            TransactionService::createReceipt(lines, "", date, "R", amount, amount);
        else
            TransactionService::createPayment(lines, "", date, "P", amount, amount);
    };
    for (const char *name : {"Cash", "Rent", "Asha Traders"})
        db().from("accounts").insert(Row {{"account_name", name}}).execute();
    // The week runs from 30 December to 5 January. Two days back is inside it, while nine days
    // back is 27 December, which falls in the week before and serves as its comparison.
    post(true, 0, 1000);
    post(false, 0, 400);
    post(true, 2, 600);
    post(false, 9, 200);
    auto *s = openDayBook();
    QTest::mouseClick(s->findChild<QPushButton *>("dayBookChartButton"), Qt::LeftButton);
    DayBookChartView *c = s->chartView();
    EXPECT_FALSE(s->isWidgetView());
    const QList<QPointF> receipts = c->receiptSeries()->points();
    // Every day of the week has a point, with zero where nothing was posted. Today is at x = 6, so
    // the receipt of two days ago is at 6 - 2 = 4.
    ASSERT_EQ(receipts.size(), 7);
    EXPECT_EQ(receipts.last(), QPointF(6, 1000));
    EXPECT_EQ(receipts[4], QPointF(4, 600));
    EXPECT_EQ(c->paymentSeries()->points().last(), QPointF(6, 400));
    EXPECT_EQ(c->paymentSeries()->points().first(), QPointF(0, 0));
    // The cast gives null if the axis is missing or of another kind, and the assertion catches
    // that before the labels are read.
    auto *days
        = qobject_cast<QCategoryAxis *>(c->cashFlowChart()->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(days);
    EXPECT_EQ(days->categoriesLabels().first(), QDate(2025, 12, 30).toString("ddd"));
    EXPECT_FALSE(c->cashFlowChart()->isEmpty());
    // Receipts are 1000 + 600 = 1600. The payment of 27 December is left out of the 400 but is the
    // base of its badge: (400 - 200) / 200 = +100%. Receipts had none in the earlier week, so they
    // get no badge.
    EXPECT_EQ(cardText(c, "Total Receipts"), "₹1,600");
    EXPECT_EQ(cardText(c, "Total Payments"), "₹400");
    EXPECT_EQ(cardText(c, "Total Payments", "cardBadge"), "+100.0%");
    EXPECT_EQ(cardText(c, "Net Balance"), "₹1,200");
    EXPECT_EQ(cardText(c, "Total Receipts", "cardBadge"), "<none>");
    // The recent list is not limited to the week: all four vouchers appear, including the one from
    // nine days back. Today's two share the same time, and the payment, posted second, comes
    // before the receipt.
    const auto titles = c->findChildren<QLabel *>("recentTitle");
    ASSERT_EQ(titles.size(), 4);
    EXPECT_EQ(titles[0]->text(), "Rent");
    EXPECT_EQ(c->findChildren<QLabel *>("recentSubtitle")[1]->text(), "RV_1001 • Receipt");
}

TEST_F(BookReportScreenTest, TheRingSharesTheDaysSalesPurchasesAndExpenses)
{
    test::insertId("sales", Row {{"voucher_date", kBookDay}, {"total_item_amount", 300.0}});
    test::insertId("purchases", Row {{"voucher_date", kBookDay}, {"total_item_amount", 100.0}});
    auto *s = openDayBook();
    // Slices stand in the order sales, purchases, expenses. Labels are shares of the sum, 300 /
    // 400 = 75% and 100 / 400 = 25%, while the values stay as amounts. Expenses keep their slice
    // even at zero.
    const QList<QPieSlice *> slices = s->chartView()->distribution()->slices();
    ASSERT_EQ(slices.size(), 3);
    EXPECT_EQ(slices[0]->label(), "75%");
    EXPECT_DOUBLE_EQ(slices[0]->value(), 300);
    EXPECT_EQ(slices[1]->label(), "25%");
    EXPECT_EQ(slices[2]->label(), "0%");
    EXPECT_GT(s->chartView()->distribution()->holeSize(), 0);
}

TEST_F(BookReportScreenTest, AChosenRangeShowsButChangesNoFigure)
{
    test::insertId("sales", Row {{"voucher_date", kBookDay}, {"total_item_amount", 700.0}});
    auto *s = openDayBook();
    EXPECT_EQ(s->findChild<QLabel *>("dayBookRangeLabel")->text(), "Select Date Range");
    // The sheet is finished with a value directly, in place of picking days by hand. April 2025
    // does not contain the day of the bill, so sales would drop to zero if the range filtered the
    // figures.
    s->selectDateRange();
    auto *picker = w.sheetContent<DatePickerBottomSheet>();
    ASSERT_TRUE(picker);
    BottomSheet::of(picker)->finish(
        QVariant::fromValue(DateRange {QDate(2025, 4, 1), QDate(2025, 4, 30)}));
    EXPECT_EQ(s->findChild<QLabel *>("dayBookRangeLabel")->text(), "1/4/2025 - 30/4/2025");
    EXPECT_EQ(cardText(s->widgetsView(), "Today Sales"), "₹700");

    s->showFilterOptions();
    // A count of one also shows that the date picker's sheet has closed.
    ASSERT_EQ(w.openSheets(), 1);
    w.navigator->openSheets()
        .last()
        ->findChildren<QPushButton *>("dayBookFilterChoice")[1]
        ->click();
    // Choosing a filter closes its sheet and, like the range, leaves the sales at 700.
    EXPECT_EQ(w.openSheets(), 0);
    EXPECT_EQ(cardText(s->widgetsView(), "Today Sales"), "₹700");
}

} // namespace
} // namespace torvane
