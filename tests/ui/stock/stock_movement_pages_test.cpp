/*
 * Holds the paged reading of stock movements to the list that the transaction screen makes in
 * memory. Both tests fill a test cloud, load all movements once, and run each query twice: through
 * StockMovementPages and through StockTransactions::filteredAndSorted. The results are compared as
 * lists of labels, so a difference in order fails as well as a missing movement. The first test
 * takes its queries from a shared fixture, the second from rows rewritten to be awkward to read.
 */
#include "services/stock/stock_movement_pages.h"

#include "services/stock/centralized_stock_service.h"
#include "support/stock_movement_books.h"
#include "support/test_cloud.h"
#include "ui/stock/stock_transactions.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::StockMovementBooks;

// The label given to a movement comes back in its notes, which makes it a short name for comparing
// lists. A movement without notes adds an empty string, so the lists keep their length.
QStringList labelsOf(const QList<StockTransactionModel> &movements)
{
    QStringList out;
    for (const StockTransactionModel &m : movements)
        out << m.notes.value_or(QString());
    return out;
}

// The store's pages of a long movement list are what the stock transaction screen shows of the
// same movements held whole, for every query of the fixture.
TEST(StockMovementPages, GiveTheMovementsTheListShowsHeldWhole)
{
    test::TestCloud cloud;
    StockMovementBooks::fillBoth(cloud.client());
    const QList<StockTransactionModel> whole = CentralizedStockService::loadStockTransactions();
    ASSERT_EQ(whole.size(), 8);
    for (const QJsonValue &value : StockMovementBooks::fixture().value("pages").toArray()) {
        const QJsonObject c = value.toObject();
        const QJsonObject q = c["query"].toObject();
        // Fixture cases with an offset are passed over; those compared here start at the first
        // movement.
        if (c.contains("offset"))
            continue;
        SCOPED_TRACE(QJsonDocument(c).toJson(QJsonDocument::Compact).toStdString());
        std::optional<StockTransactionType> kind;
        if (q.contains("kind"))
            kind = StockTransactionModel::parseType(q["kind"].toString());
        // A query that names no sort or direction runs by transactionDate, ascending.
        const StockMovementList::Query query = StockTransactions::listQuery(q["search"].toString(),
            kind, q["sort"].toString("transactionDate"), q["ascending"].toBool(true));
        // The in-memory side takes its search, kind and sort from the finished query, not from the
        // fixture, so both sides work on the same values.
        const QStringList shown = labelsOf(StockTransactions::filteredAndSorted(
            whole, query.search, query.kind, query.sortKey, query.ascending));
        EXPECT_EQ(labelsOf(StockMovementPages::all(query)), shown);
        // `more` tells whether anything follows the two movements asked for: three matches give
        // true, exactly two give false.
        const StockMovementPages::Page first = StockMovementPages::page(query, 0, 2);
        EXPECT_EQ(labelsOf(first.movements), shown.mid(0, 2));
        EXPECT_EQ(first.more, shown.size() > 2);
    }
    EXPECT_EQ(StockMovementPages::count(), 8);
}

// Rows the list reads in its own odd ways (letters SQLite does not fold, an embedded NUL, numbers
// where texts go, movements the reader cannot read) still page as the list held whole shows them.
TEST(StockMovementPages, GiveWhatTheListHeldWholeShowsOfOddlyWrittenMovements)
{
    test::TestCloud cloud;
    // Rate and date are the same for all movements made here, so a sort by rate must break its
    // ties as the in-memory list does.
    const auto movement = [](const char *label, const QString &product, const char *type,
                              double qty, const QJsonValue &value, const QString &reference) {
        return QJsonObject {{"label", label}, {"product", product}, {"type", type}, {"qty", qty},
            {"rate", 2}, {"value", value}, {"date", "2026-04-01T10:00:00.000"},
            {"reference", reference}};
    };
    // Another account gets a movement with the same product name first. The count of nine further
    // down leaves its "x1" out.
    cloud.client().signUp("other@example.in", "secret-123");
    StockMovementBooks::fill(
        cloud.client(), {movement("x1", QStringLiteral("\u212Aey"), "SALE", -1, 2, "INV-1")});
    cloud.client().signUp("owner@example.in", "secret-123");
    StockMovementBooks::fill(cloud.client(),
        {movement("kelvin", QStringLiteral("\u212Aey"), "PURCHASE", 5, 10, "R-1"),
            movement("dotted", QStringLiteral("\u0130nce"), "SALE", -1, QJsonValue(), "INV-7"),
            movement("numbers", "Bolt", "PURCHASE", 3, 4.5, "R-2"),
            movement("nul", "Nut", "PURCHASE", 4, 8, "R-3"),
            movement("real", "Pin", "PURCHASE", 2, 4, "R-4"),
            movement("words", "Washer", "SALE", -2, 4, "INV-8"),
            movement("baddate", "Drill", "PURCHASE", 1, 2, "R-5"),
            movement("dateless", "Clamp", "PURCHASE", 6, 12, "R-6"),
            movement("latin", QStringLiteral("\u00C5RHUS nut"), "rental", -3, 6, "RNT-1")});
    {
        // The rows are changed in the database file itself, each found by its label in
        // `narration`. The block closes this connection before the movements are loaded.
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("UPDATE stock_transactions SET transaction_id = 4711, transaction_type = NULL, "
                 "total_units_quantity = 3 WHERE narration = 'numbers'");
        // char(8490) is U+212A, the Kelvin sign, so the id is an A, a NUL and a letter that lowers
        // to an ASCII k.
        raw.exec("UPDATE stock_transactions SET transaction_id = 'A' || char(0) || char(8490) "
                 "WHERE narration = 'nul'");
        raw.exec("UPDATE stock_transactions SET product_name = 2.5 WHERE narration = 'real'");
        raw.exec("UPDATE stock_transactions SET total_units_quantity = 'many' "
                 "WHERE narration = 'words'");
        raw.exec("UPDATE stock_transactions SET transaction_date = 'not a date' "
                 "WHERE narration = 'baddate'");
        // With no transaction date, the row is left with a created_at two days before the date the
        // others were given.
        raw.exec("UPDATE stock_transactions SET transaction_date = NULL, "
                 "created_at = '2026-03-30T08:00:00' WHERE narration = 'dateless'");
    }
    // The reader loses the label of the two it cannot read; each is the only one of its kind.
    const auto labels = [](const QList<StockTransactionModel> &movements) {
        QStringList out = labelsOf(movements);
        for (QString &label : out)
            if (label.startsWith("Error loading"))
                label = "words";
            else if (label.startsWith("Error parsing"))
                label = "baddate";
        return out;
    };
    const QList<StockTransactionModel> whole = CentralizedStockService::loadStockTransactions();
    ASSERT_EQ(whole.size(), 9);
    struct Case
    {
        QString search;
        QString sort;
        bool ascending;
        std::optional<StockTransactionType> kind;
    };
    const QString none;
    // Unicode lowers U+212A to k and U+00C5 to U+00E5, while SQLite's built-in folding covers
    // ASCII letters alone. A search for "k" or for a small å therefore shows whether the store
    // folds letters as the list does. "error" and "loading" look for the text the reader puts in
    // place of a movement it cannot read.
    const Case cases[] = {{"k", "transactionDate", true, {}}, {"k", "transactionDate", false, {}},
        {QStringLiteral("\u212A"), "amount", false, {}},
        {QStringLiteral("\u0130"), "productName", true, {}}, {"i", "amount", false, {}},
        {"i", "rate", true, StockTransactionType::sale}, {"error", "quantity", true, {}},
        {"loading", "productName", false, {}}, {"47", "referenceNumber", true, {}},
        {"2.5", "amount", true, {}}, {QStringLiteral("\u00E5r"), "transactionType", true, {}},
        {"r-", "referenceNumber", false, {}}, {none, "amount", false, {}},
        {none, "quantity", true, {}}, {none, "productName", true, {}},
        {none, "referenceNumber", false, {}}, {none, "transactionType", false, {}},
        {none, "rate", true, StockTransactionType::rent}};
    for (const Case &c : cases) {
        SCOPED_TRACE((c.search + " by " + c.sort).toStdString());
        const StockMovementList::Query query
            = StockTransactions::listQuery(c.search, c.kind, c.sort, c.ascending);
        // No result is written out here: the list held whole is the measure, including the order
        // of movements that sort as equal.
        EXPECT_EQ(labels(StockMovementPages::all(query)),
            labels(StockTransactions::filteredAndSorted(
                whole, query.search, query.kind, query.sortKey, query.ascending)));
    }
}

} // namespace
} // namespace torvane
