/*
 * Checks the procedures behind the trade lists, which give pages, totals and filter choices,
 * against cases kept in a shared fixture. Each test fills the books through the client, then walks
 * its own section of the fixture and compares what the procedure returns with what the case lists.
 * The suite runs once for each of two backends, so both have to give the same answers. The last
 * test uses a fresh account without those books and looks only at error codes.
 */
#include "cloud/client/cloud_client.h"
#include "cloud/client/cloud_error.h"
#include "core/money.h"
#include "core/number_text.h"
#include "core/unit_quantities.h"
#include "support/either_backend.h"
#include "support/trade_list_books.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using cloud::CloudClient;
using test::TradeListBooks;

class LocalTradeList : public test::EitherBackend
{
protected:
    // The voucher numbers of the ids a page names, in its order.
    QStringList numbersOf(const QString &kind, const RowList &page)
    {
        QVariantList ids;
        for (const Row &row : page)
            ids.append(row.value("id"));
        // The kind doubles as the name of the table that holds its vouchers. Ids are keyed by
        // their text, so the lookup does not depend on the number type an id arrives in.
        QHash<QString, QString> numberOf;
        for (const Row &row : client().from(kind).select("id, voucher_number").execute())
            numberOf.insert(row.value("id").toString(), row.value("voucher_number").toString());
        QStringList out;
        // An id the table does not have shows as "?" and fails the comparison, where leaving it
        // out could hide a surplus row.
        for (const QVariant &id : ids)
            out << numberOf.value(id.toString(), "?");
        return out;
    }

    static QString trace(const QJsonObject &c)
    {
        return QString::fromUtf8(QJsonDocument(c).toJson(QJsonDocument::Compact));
    }
};

TEST_P(LocalTradeList, PagesTheOwnersVouchersAsTheListsSearchSortAndFilterThem)
{
    TradeListBooks::fillBoth(client());
    for (const QJsonValue &value : TradeListBooks::fixture().value("pages").toArray()) {
        const QJsonObject c = value.toObject();
        SCOPED_TRACE(trace(c).toStdString());
        const QString kind = c["kind"].toString();
        // Offset 0 and limit 100 stand in where a case gives none.
        const RowList page = client().rpcRows("trade_list_page",
            {{"p_kind", kind}, {"p_query", c["query"].toObject().toVariantMap()},
                {"p_offset", c["offset"].toInt(0)}, {"p_limit", c["limit"].toInt(100)}});
        QStringList expected;
        for (const QJsonValue &number : c["numbers"].toArray())
            expected << number.toString();
        EXPECT_EQ(numbersOf(kind, page), expected);
    }
}

TEST_P(LocalTradeList, TotalsAddTheListsFiguresAndNameEachUnitAsTheFirstShownSpellsIt)
{
    TradeListBooks::fillBoth(client());
    for (const QJsonValue &value : TradeListBooks::fixture().value("totals").toArray()) {
        const QJsonObject c = value.toObject();
        SCOPED_TRACE(trace(c).toStdString());
        const RowList rows = client().rpcRows("trade_list_totals",
            {{"p_kind", c["kind"].toString()}, {"p_query", c["query"].toObject().toVariantMap()}});
        ASSERT_EQ(rows.size(), 1);
        const Row &totals = rows.first();
        EXPECT_EQ(totals.value("vouchers").toLongLong(), c["vouchers"].toInteger());
        // Both sides pass through Money, so the sums are compared as money and not as raw doubles.
        EXPECT_EQ(Money::fromDouble(totals.value("items").toDouble()),
            Money::fromDouble(c["items"].toDouble()));
        EXPECT_EQ(Money::fromDouble(totals.value("sundries").toDouble()),
            Money::fromDouble(c["sundries"].toDouble()));
        // A case lists its units as pairs of name and quantity. They are compared as displayed
        // text, so the spelling of a unit's name counts as well as its amount.
        UnitQuantities expected;
        for (const QJsonValue &unit : c["units"].toArray())
            expected.add(unit[0].toString(), unit[1].toDouble());
        const auto shown = [](const UnitQuantities &q) { return q.text(&NumberText::shortForm); };
        EXPECT_EQ(shown(UnitQuantities::fromList(totals.value("units"))), shown(expected));
    }
}

TEST_P(LocalTradeList, ChoicesAreTheColumnsTextsInTheListsOrder)
{
    TradeListBooks::fillBoth(client());
    for (const QJsonValue &value : TradeListBooks::fixture().value("choices").toArray()) {
        const QJsonObject c = value.toObject();
        SCOPED_TRACE(trace(c).toStdString());
        // The choices are gathered as they arrive and not sorted, because their order is part of
        // what is tested.
        QStringList found;
        for (const Row &row : client().rpcRows("trade_list_choices",
                 {{"p_kind", c["kind"].toString()}, {"p_column", c["column"].toString()}}))
            found << row.value("choice").toString();
        QStringList expected;
        for (const QJsonValue &choice : c["choices"].toArray())
            expected << choice.toString();
        EXPECT_EQ(found, expected);
    }
}

TEST_P(LocalTradeList, RefusesSignedOutCallersAndWhatIsNoKindOrColumn)
{
    // Gives the error code of a refused call, or "none" when the call goes through.
    const auto code = [&](const QString &procedure, const QVariantMap &params) {
        try {
            client().rpcRows(procedure, params);
        } catch (const cloud::CloudError &e) {
            return e.code();
        }
        return QStringLiteral("none");
    };
    client().signUp("owner@example.in", "secret-123");
    // The kind alone is enough for a page; the query, offset and limit may be left out.
    EXPECT_EQ(code("trade_list_page", {{"p_kind", "sales"}}), "none");
    EXPECT_EQ(code("trade_list_page", {{"p_kind", "rentals"}}), "22023");
    EXPECT_EQ(
        code("trade_list_choices", {{"p_kind", "purchases"}, {"p_column", "notes"}}), "22023");
    // A date that cannot be read has a code of its own, 22007, apart from the 22023 for an unknown
    // kind or column.
    EXPECT_EQ(code("trade_list_totals",
                  {{"p_kind", "purchases"}, {"p_query", QVariantMap {{"from", "yesterday"}}}}),
        "22007");
    client().signOut();
    // The same call succeeded above, so only the missing session can cause this refusal.
    EXPECT_EQ(code("trade_list_page", {{"p_kind", "sales"}}), "42501");
}

INSTANTIATE_TEST_SUITE_P(Backends, LocalTradeList, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? "rest" : "embedded"; });

} // namespace
} // namespace torvane
