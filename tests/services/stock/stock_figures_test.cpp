/*
 * Checks that stock quantities and values come out the same whichever way they are read. One test
 * takes a set of books through a chain of steps, from opening stock to deletion, and after each
 * step compares the figures of readAll with those of fromMovements and looks for account balances
 * that do not match. Another compares valuations fetched in one call with valuations fetched day
 * by day. The last needs no books and tests the costing arithmetic alone. The chained steps hand
 * ids on to one another, so their order matters.
 */
#include "services/stock/stock_figures.h"

#include "cloud/client/supabase_service.h"
#include "services/ledger/account_ledger_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "services/trade/purchase_service.h"
#include "services/trade/rental_service.h"
#include "services/trade/sales_service.h"
#include "support/ledger_books.h"

#include <QDateTime>

#include <functional>

namespace torvane {
namespace {

// Turns figures into text so that two readings can be compared and a mismatch prints readably.
// Zero figures are left out and the lines sorted, so neither the order nor a product that one
// reading lists at zero and the other omits makes a difference.
QStringList figureLines(const QList<StockFigure> &figures)
{
    QStringList out;
    for (const StockFigure &f : figures) {
        if (f.isZero())
            continue;
        out.append(QStringLiteral("%1: %2 on hand, %3 in (%4 units, %5), opening %6")
                       .arg(f.productName)
                       .arg(f.quantity)
                       .arg(f.inMovements)
                       .arg(f.inQuantity)
                       .arg(f.inValue.toString(), f.openingValue.toString()));
    }
    out.sort();
    return out;
}

// The value is the worth of the whole opening quantity, not a price per unit: 10 Widgets with a
// value of 80 cost 8 each.
ProductDraft productWithOpening(const QString &name, const QString &opening, const QString &value)
{
    ProductDraft d;
    d.productName = name;
    d.openingStock = opening;
    d.openingStockValue = value;
    return d;
}

Row billLine(const QString &name, double qty, double price)
{
    return {{"product_name", name}, {"qty", qty}, {"price", price}, {"amount", qty * price}};
}

class StockFiguresTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        for (const char *name : {"Acme Traders", "Supplier", "Sales", "Purchase", "Stock",
                 "StockMaintain", "CGST Output", "Tenant", "Rental Income", "Cash"})
            account(QString::fromLatin1(name));
    }

    // Without editing this saves a new sale; with the id of a saved one it saves over that sale.
    // The tax line is a fixed 4.5, whatever the items add up to.
    Row sale(const RowList &items, const std::optional<QString> &editing = std::nullopt)
    {
        return SalesService::saveSale("Acme Traders", {{{"label", "CGST Output"}, {"amount", 4.5}}},
            {}, {}, {}, "GST", items, "Main", "", {}, QDateTime(QDate(2026, 4, 2), QTime(10, 0)),
            "S-1", editing);
    }

    Row purchase(const QString &number, const RowList &items)
    {
        return PurchaseService::savePurchase({}, {}, "GST", items, "Main", "", "Supplier", "",
            QDateTime(QDate(2026, 4, 1), QTime(9, 0)), number);
    }

    Row rental(const QString &number)
    {
        ProductModel widget;
        widget.productName = "Widget";
        return RentalService::createRentalTransaction(
            {{"voucher_no", number}, {"voucher_date", "2026-05-01"}, {"account_name", "Tenant"},
                {"rent_amount", 300.0}, {"product_name", "Widget"}, {"product_quantity", 2.0},
                {"status", "Active"}},
            QStringLiteral("Tenant"), widget, 2);
    }

    static QString idOf(const Row &result, const char *key)
    {
        return result.value(QString::fromLatin1(key)).toString();
    }
};

TEST_F(StockFiguresTest, RunningFiguresAndStoredBalancesAgreeWithTheBooksAfterEveryStep)
{
    QString saleId, purchaseId;
    qint64 boltId = 0;
    struct Step
    {
        const char *name;
        std::function<bool()> run; // whether the step did what it says
    };
    // The loop below runs these in order, not the list itself. The lambdas capture by reference,
    // so a later step reads the ids that an earlier one stored.
    const Step steps[] = {
        {"products with opening stock",
            [&] {
                ProductService::insertProduct(productWithOpening("Widget", "10", "80"), {}, "");
                boltId
                    = ProductService::insertProduct(productWithOpening("Bolt", "50", "15"), {}, "")
                          .value("id")
                          .toLongLong();
                return true;
            }},
        {"a purchase",
            [&] {
                const Row r
                    = purchase("7", {billLine("Widget", 20, 9.5), billLine("Bolt", 100, 0.35)});
                purchaseId = idOf(r, "purchase_id");
                return r.value("success").toBool();
            }},
        {"a sale with tax",
            [&] {
                const Row r = sale({billLine("Widget", 3, 20), billLine("Bolt", 12.5, 1)});
                saleId = idOf(r, "sale_id");
                return r.value("success").toBool();
            }},
        {"the sale edited",
            [&] { return sale({billLine("Widget", 4, 20)}, saleId).value("success").toBool(); }},
        {"a sale that fails at its voucher",
            [&] {
                // The step passes when the save fails. A movement left behind by the failed sale
                // of 1 Widget would still show at the end of the test, where exactly 12 are
                // expected.
                refuse("transaction_entries", "INSERT");
                const bool saved = sale({billLine("Widget", 1, 20)}).value("success").toBool();
                // Lifted before returning, or the steps that follow could not write their
                // vouchers.
                allowAll();
                return !saved;
            }},
        {"a purchase that fails at its voucher",
            [&] {
                refuse("transactions", "INSERT");
                const bool saved
                    = purchase("8", {billLine("Bolt", 10, 0.4)}).value("success").toBool();
                allowAll();
                return !saved;
            }},
        {"a rental out and deleted",
            [&] {
                // The 2 Widgets go out and come back within one step, so the checks after it see
                // only the state once both are done.
                return rental("R-1").value("success").toBool()
                    && RentalService::deleteRental("R-1").value("success").toBool();
            }},
        {"an adjustment",
            [&] {
                // A negative quantity takes stock away, here 2.25 Bolts. No result is examined, so
                // the comparisons after the step are what judge it.
                CentralizedStockService::addStockAdjustmentTransaction(
                    "Bolt", "Bolt", "count", -2.25, 0.35);
                return true;
            }},
        {"the opening stock edited",
            [&] { return ProductService::setOpeningStock("Widget", 12, 7); }},
        {"a rename",
            [&] {
                // The product is found by its id and given a new name. Asking for the balance by
                // that name shows that its movements followed.
                ProductService::updateProduct(boltId, productWithOpening("Bolt M8", "50", "15"));
                return CentralizedStockService::getCurrentStockBalance("Bolt M8") > 0;
            }},
        {"the sale deleted", [&] { return SalesService::deleteSale(saleId); }},
        {"the purchase deleted",
            [&] { return PurchaseService::deletePurchase(purchaseId).value("success").toBool(); }},
        {"a product deleted with its movements",
            [&] { return ProductService::deleteProductById(boltId).value("success").toBool(); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // A failed step ends the test, since later ones build on it, while a mismatch in the
        // figures below is recorded and the run goes on.
        ASSERT_TRUE(step.run());
        EXPECT_EQ(figureLines(StockFigures::readAll(userId)),
            figureLines(StockFigures::fromMovements(userId)));
        EXPECT_EQ(balanceMismatches(), QStringList());
    }
    // Left: the 12 Widgets of the edited opening stock at 7; the rental came back.
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Widget"), 12);
    // 12 units at 7 make 84, which leaves no room for any value of the deleted Bolt.
    EXPECT_DOUBLE_EQ(stockValue(), 84);

    // Recalculating every balance from its entries changes none.
    QStringList names;
    QMap<QString, double> before;
    for (const Row &account : rows("accounts")) {
        const QString name = account.value("account_name").toString();
        names.append(name);
        before.insert(name, account.value("balance").toDouble());
    }
    AccountLedgerService::recalculateAccountBalances(names);
    for (const QString &name : names)
        EXPECT_DOUBLE_EQ(storedBalance(name), before.value(name)) << name.toStdString();
}

// Valuations read from an earlier day are those read from the start of the books: each stands as
// the stock did at its own day, with the movements on the days either side of it in the right one.
TEST_F(StockFiguresTest, ValuationsAtMonthEndsFromAnEarlierDayAreThoseAsTheStockStoodEachDay)
{
    ProductService::insertProduct(productWithOpening("Widget", "10", "80"), {}, "");
    int number = 0;
    // Each day buys a different number of units, 1 to 9, so a purchase put on the wrong side of a
    // day changes the total. 10 units are bought by 30 April, 21 by 31 May and 36 by 20 June; the
    // 9 of 1 July stay out.
    for (const QDate day : {QDate(2026, 3, 30), QDate(2026, 3, 31), QDate(2026, 4, 1),
             QDate(2026, 4, 30), QDate(2026, 5, 1), QDate(2026, 5, 31), QDate(2026, 6, 1),
             QDate(2026, 6, 15), QDate(2026, 7, 1)}) {
        ++number;
        // The hour is late so that a day cut off before its end would miss its own purchase.
        const Row saved
            = PurchaseService::savePurchase({}, {}, "GST", {billLine("Widget", number, 9)}, "Main",
                "", "Supplier", "", QDateTime(day, QTime(23, 30)), QString::number(number));
        ASSERT_TRUE(saved.value("success").toBool()) << number;
    }
    using Valuation = CentralizedStockService::Valuation;
    const auto lines = [](const QList<Valuation> &valuations) {
        QStringList out;
        for (const Valuation &v : valuations)
            out.append(QStringLiteral("%1 units worth %2, opening %3")
                           .arg(v.quantity)
                           .arg(v.value.toString(), v.openingValue.toString()));
        return out;
    };
    struct Case
    {
        QDate since;
        QList<QDate> days; // the day each valuation of the answer stands at
    };
    const QDate from(2026, 5, 1), to(2026, 6, 20);
    // When since is earlier than from, the answer opens with the day before since. Then come the
    // day before from, the month ends inside the range, and to itself. So 31 March gives 30 March,
    // 30 April, 31 May and 20 June, and 31 March itself, a month end before the range, is not
    // listed.
    const Case cases[] = {
        {{}, {{2026, 4, 30}, {2026, 5, 31}, {2026, 6, 20}}},
        {{2026, 4, 1}, {{2026, 3, 31}, {2026, 4, 30}, {2026, 5, 31}, {2026, 6, 20}}},
        {{2026, 3, 31}, {{2026, 3, 30}, {2026, 4, 30}, {2026, 5, 31}, {2026, 6, 20}}},
        {from, {{2026, 4, 30}, {2026, 5, 31}, {2026, 6, 20}}},
    };
    const QString user = *SupabaseService::getCurrentUserId();
    for (const Case &c : cases) {
        QList<Valuation> expected;
        for (const QDate &day : c.days)
            expected.append(CentralizedStockService::valuationAt(user, day));
        EXPECT_EQ(lines(CentralizedStockService::valuationsAtMonthEnds(user, from, to, c.since)),
            lines(expected))
            << c.since.toString(Qt::ISODate).toStdString();
    }
}

TEST(StockFigure, ValuesUnitsAtAverageCostToThePaisa)
{
    struct Case
    {
        double inQuantity, inValue, units;
        double average, value;
    };
    const Case cases[] = {
        {3, 10, 1, 10.0 / 3, 3.33},
        {3, 10, 2, 10.0 / 3, 6.67},
        {3, 10, -2, 10.0 / 3, -6.67},
        {0.5, 0.01, 0.25, 0.02, 0.01},
        {0, 0, 5, 0, 0},
        {-1, 10, 5, 0, 0},
    };
    for (const Case &c : cases) {
        StockFigure f;
        f.inQuantity = StockFigures::units(c.inQuantity);
        f.inValue = Money::fromDouble(c.inValue);
        EXPECT_DOUBLE_EQ(f.averageCost(), c.average) << c.inQuantity << " " << c.units;
        EXPECT_EQ(f.valueOf(StockFigures::units(c.units)), Money::fromDouble(c.value))
            << c.inQuantity << " " << c.units;
    }
}

} // namespace
} // namespace torvane
