/*
 * Checks which products the stock summary reports as running low, what it totals, and how long the
 * dashboard may be given a stored copy. Products are entered through the product service and read
 * back through the summary. The time is passed in from a fixed moment, so the age of the stored
 * copy is exact.
 */
#include "services/stock/stock_summary.h"

#include "core/number_text.h"

#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "support/ledger_books.h"

namespace torvane {
namespace {

class StockSummaryTest : public test::LedgerBooks
{
protected:
    static void stockProduct(const QString &name, const QString &opening, const QString &minimum)
    {
        ProductDraft draft;
        draft.productName = name;
        draft.openingStock = opening;
        // Every unit costs 10, so the total value is ten times the total quantity.
        draft.openingStockValue = QString::number(opening.toDouble() * 10);
        draft.minimumStock = minimum;
        ProductService::insertProduct(draft, {}, "");
    }

    QDateTime stockNow = QDateTime(QDate(2026, 4, 2), QTime(12, 0));
};

// An empty minimum falls back to a level of 10, and stock equal to its level raises no alert, so
// Ten is absent. Negative stock raises none either. The totals cover all five products, alerted or
// not: 9 + 10 + 0 + 20 + 30 = 69 units, worth 690.
TEST_F(StockSummaryTest, AlertsProductsAtOrAboveZeroAndBelowTheirLevel)
{
    stockProduct("Nine", "9", "");
    stockProduct("Ten", "10", "");
    stockProduct("Empty", "0", "");
    stockProduct("Twenty", "20", "25");
    stockProduct("Thirty", "30", "25");

    const StockSummary summary = StockSummary::load();
    QStringList names;
    for (const StockSummary::Alert &alert : summary.alerts)
        names.append(QString("%1 %2<%3")
                         .arg(alert.productName)
                         .arg(alert.currentStock)
                         .arg(alert.reorderLevel));
    EXPECT_EQ(names, QStringList({"Nine 9<10", "Empty 0<10", "Twenty 20<25"}));
    EXPECT_EQ(summary.totalProducts, 5);
    EXPECT_EQ(summary.quantities.text(&NumberText::shortForm), "69.0");
    EXPECT_EQ(summary.totalValue, Money::fromDouble(690));

    struct Case
    {
        double stock;
        double level;
        bool alert;
    };
    for (const Case &c :
        {Case {-1, 10, false}, Case {0, 10, true}, Case {9.99, 10, true}, Case {10, 10, false}}) {
        SCOPED_TRACE(c.stock);
        EXPECT_EQ(StockSummary::isAlert(c.stock, c.level), c.alert);
    }
}

TEST_F(StockSummaryTest, CachedSummaryIsServedForTenMinutesToTheSameOrganizationOnly)
{
    stockProduct("Nine", "9", "");
    ASSERT_EQ(StockSummary::forDashboard("org-1", stockNow).alerts.size(), 1);
    // Added after the first call stored its summary, so the count tells the two apart: 1 alert
    // means the stored copy, 2 a fresh reading.
    stockProduct("Eight", "8", "");

    struct Case
    {
        const char *organization;
        int secondsLater;
        qsizetype alerts;
    };
    const Case cases[] = {
        {"org-1", 599, 1}, // 9:59 old
        {"org-1", -3600, 1}, // stored in the future
        {"org-2", 0, 2}, // another organization never sees it
        {"org-1", 600, 2}, // stale at 10:00
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.secondsLater);
        EXPECT_EQ(StockSummary::forDashboard(c.organization, stockNow.addSecs(c.secondsLater))
                      .alerts.size(),
            c.alerts);
    }

    // The organization is the same but the user is not, so the stored copy must not be served.
    signInAsOther();
    EXPECT_TRUE(StockSummary::forDashboard("org-1", stockNow).alerts.isEmpty());
}

} // namespace
} // namespace torvane
