/*
 * Checks the list of stock movements at two levels. The static filter, sort and row functions run
 * on four movements built in memory, with no store or screen. The screen tests insert rows, open
 * the screen, wait for loading to end, and then follow one search through the table, the visible
 * movements and the flow view. A short list is held whole, while a long one is read page by page,
 * so there the tests must wait again after each step that asks the store.
 */
#include "ui/stock/stock_transactions.h"

#include "support/stock_screen_books.h"
#include "ui/stock/stock_movement_kind.h"
#include "ui/stock/transaction_flow_view.h"
#include "ui/tables/centralized_data_table.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using T = StockTransactionType;

// The product name serves as its id too, and the date is the given number of days after 1 April at
// nine. Pass std::nullopt for a movement without a reference.
StockTransactionModel listedMovement(const QString &product, T type, double quantity, double amount,
    std::optional<QString> reference, int day)
{
    StockTransactionModel m;
    m.productId = m.productName = product;
    m.transactionType = type;
    m.quantity = quantity;
    m.amount = amount;
    m.referenceNumber = std::move(reference);
    m.transactionDate = QDateTime(QDate(2026, 4, 1).addDays(day), QTime(9, 0));
    return m;
}

// Keeps order and duplicates, so one comparison checks both which movements were found and how
// they are sorted.
QStringList productsOf(const QList<StockTransactionModel> &movements)
{
    QStringList out;
    for (const auto &m : movements)
        out << m.productName;
    return out;
}

// Tests refer to these by position and by amount, so the amounts must stay distinct and the order
// fixed. Both rentals are stored as rental_return and differ only in the sign of their quantity:
// -2 goes out, 2 comes back. By date the order is nut, Drill, Bolt, Drill.
const QList<StockTransactionModel> kListed {
    listedMovement("Bolt", T::sale, -5, 50, "INV-0012", 3),
    listedMovement("nut", T::purchase, 10, 80, std::nullopt, 1),
    listedMovement("Drill", T::rental_return, -2, 40, "RNTL-01", 2),
    listedMovement("Drill", T::rental_return, 2, -40, "RETURN-RNTL-01", 4),
};

TEST(StockTransactions, SearchTheProductOrTheReferenceInAnyCase)
{
    struct Case
    {
        const char *search;
        QStringList found;
    };
    // Results come in ascending date order. "-" finds the three movements with a hyphen in their
    // reference but not nut, so the search reads the stored reference and not the "-" that a row
    // shows for a missing one.
    const Case cases[] = {{"inv", {"Bolt"}}, {"NUT", {"nut"}}, {"-", {"Drill", "Bolt", "Drill"}},
        {"rntl", {"Drill", "Drill"}}, {"zz", {}}};
    for (const Case &c : cases)
        EXPECT_EQ(productsOf(StockTransactions::filteredAndSorted(
                      kListed, c.search, std::nullopt, "transactionDate", true)),
            c.found)
            << c.search;
    // A missing reference is shown as a dash.
    EXPECT_EQ(StockTransactions::tableRow(kListed.at(1)).value("referenceNumber"), "-");
}

TEST(StockTransactions, NameAndFilterRentalsByTheirDirection)
{
    EXPECT_EQ(StockTransactions::tableRow(kListed.at(2)).value("transactionType"), "Rent");
    EXPECT_EQ(StockTransactions::tableRow(kListed.at(3)).value("transactionType"), "Return Rental");
    // No stored movement has the type rent, yet the filter finds one: the type is worked out from
    // the direction before it is compared. Only the quantity of -2 counts as going out.
    const auto out = StockTransactions::filteredAndSorted(kListed, {}, T::rent, "amount", true);
    ASSERT_EQ(out.size(), 1);
    EXPECT_DOUBLE_EQ(out.first().quantity, -2);
}

TEST(StockTransactions, SortEveryColumnByWhatItShows)
{
    struct Case
    {
        const char *key;
        bool ascending;
        QList<double> amounts;
    };
    // Amounts identify the movements. The two Drills tie on product name and are expected in list
    // order, 40 before -40.
    const Case cases[] = {
        {"transactionDate", true, {80, 40, 50, -40}},
        {"amount", false, {80, 50, 40, -40}},
        // By label: Purchase, Rent, Return Rental, Sale.
        {"transactionType", true, {80, 40, -40, 50}},
        // No reference first, then INV-0012, RETURN-RNTL-01, RNTL-01.
        {"referenceNumber", true, {80, 50, -40, 40}},
        {"productName", true, {50, 40, -40, 80}},
    };
    // Empty braces stand for no search text and no type filter, so all four movements reach the
    // sort.
    for (const Case &c : cases) {
        QList<double> amounts;
        for (const auto &m :
            StockTransactions::filteredAndSorted(kListed, {}, {}, c.key, c.ascending))
            amounts << m.amount;
        EXPECT_EQ(amounts, c.amounts) << c.key;
    }
}

class StockTransactionsScreen : public test::StockScreenBooks
{
};

TEST_F(StockTransactionsScreen, CountsEveryMovementAndDrawsTheFilteredOnesAsAFlow)
{
    addMovement("Bolt", "PURCHASE", 10, 5, "2026-04-01T10:00:00.000");
    addMovement("Bolt", "SALE", -4, 9, "2026-04-02T10:00:00.000");
    addMovement("Nut", "PURCHASE", 3, 2, "2026-04-03T10:00:00.000");
    auto *screen = open(new StockTransactions({}));
    settle([screen] { return !screen->isLoading(); });
    auto *refresh = screen->findChild<QPushButton *>("transactionRefresh");
    EXPECT_TRUE(refresh->text().endsWith("Refresh (3)"));
    // Oldest first: the header arrow and the rows agree.
    EXPECT_EQ(screen->table()->text(0, 4), "10.00");
    EXPECT_EQ(screen->table()->text(1, 2), "Sale");
    // The list is already sorted by date, so a click on that header reverses it: Nut of 3 April
    // moves to the top, and the order box must follow.
    screen->table()->clickHeader(1);
    EXPECT_EQ(screen->table()->text(0, 3), "Nut");
    EXPECT_EQ(screen->findChild<QComboBox *>("transactionOrder")->currentText(), "Newest First");

    // Read without a wait, so a short list must be filtered as the keys arrive. The refresh button
    // goes on counting all three movements, whatever the filter hides.
    QTest::keyClicks(screen->findChild<QLineEdit *>("transactionSearch"), "bolt");
    EXPECT_EQ(screen->visibleMovements().size(), 2);
    EXPECT_TRUE(refresh->text().endsWith("Refresh (3)"));
    screen->findChild<QPushButton *>("transactionViewSwitch")->click();
    EXPECT_TRUE(screen->isFlowView());
    EXPECT_EQ(screen->flowView()->flowLayout().nodes().size(), 2);
    // The keys are added to the text already in the field, so the search becomes "boltzz" and
    // nothing matches.
    QTest::keyClicks(screen->findChild<QLineEdit *>("transactionSearch"), "zz");
    EXPECT_TRUE(screen->findChild<QWidget *>("noFlow")->isVisible());
}

// More movements than a page: the table shows the first page and reads on as Down passes its
// last row; the store searches every movement, and the flow draws all it keeps.
TEST_F(StockTransactionsScreen, ALongListShowsItsFirstPageAndTheStoreSearchesAndDrawsEveryMovement)
{
    // Movement i is dated i minutes after nine and numbered with three digits, so date order and
    // reference order agree: row 0 is INV-000 and row 129 is INV-129. Even numbers are Bolt, which
    // gives 65 of the 130.
    RowList movements;
    for (int i = 0; i < 130; ++i)
        movements.append({{"product_name", i % 2 ? "Nut" : "Bolt"}, {"transaction_type", "SALE"},
            {"total_units_quantity", -1.0 - i}, {"rate", 2.0}, {"total_units_value", 2.0 + 2 * i},
            {"transaction_date",
                QDateTime(QDate(2026, 4, 1), QTime(9, 0))
                    .addSecs(60 * i)
                    .toString("yyyy-MM-ddTHH:mm:ss.zzz")},
            {"transaction_id", QString("INV-%1").arg(i, 3, 10, QChar('0'))}});
    // One insert takes all the rows, before the screen is opened and does its first load.
    db().from("stock_transactions").insert(movements).execute();
    auto *screen = open(new StockTransactions({}));
    settle([screen] { return !screen->isLoading(); });
    ASSERT_TRUE(screen->isPaged());
    CentralizedDataTable *table = screen->table();
    // The button counts what the store holds, 130, while the table has only the first 100.
    ASSERT_EQ(table->rowCount(), 100);
    EXPECT_TRUE(
        screen->findChild<QPushButton *>("transactionRefresh")->text().endsWith("Refresh (130)"));
    EXPECT_EQ(table->text(0, 7), "INV-000"); // oldest first

    table->view()->setFocus();
    QTest::keyClick(table->view(), Qt::Key_Up); // from no row to the last one read
    QTest::keyClick(table->view(), Qt::Key_Down);
    // The remaining 30 rows arrive later, so the row count is awaited before the focus is read.
    // The focus must have gone from row 99 to row 100, the first of the new rows.
    settle([table] { return table->rowCount() == 130; });
    EXPECT_EQ(table->focusedPosition(), 100);
    EXPECT_EQ(table->text(129, 7), "INV-129");

    QTest::keyClicks(screen->findChild<QLineEdit *>("transactionSearch"), "bolt");
    // More than the 50 Bolts of the first page are expected, which shows that the search covers
    // the rows beyond it too.
    settle([screen] { return screen->visibleMovements().size() == 65; });
    screen->findChild<QPushButton *>("transactionViewSwitch")->click();
    settle([screen] { return screen->flowView()->flowLayout().nodes().size() == 65; });
    EXPECT_TRUE(
        screen->findChild<QPushButton *>("transactionRefresh")->text().endsWith("Refresh (130)"));
}

} // namespace
} // namespace torvane
