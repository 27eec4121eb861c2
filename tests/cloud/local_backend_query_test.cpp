/*
 * Runs the query builder against a local backend and checks that filters, ordering, paging, counts
 * and embedded tables give the rows a hosted PostgREST-style service would. A shared fixture signs
 * up two accounts, fills one with parties, bills and bill lines, and leaves the other with a
 * single party that must stay out of sight. Tests chain filters onto a query from db(), run it,
 * and compare names or whole rows with lists worked out by hand from that data, so a change to the
 * fixture rows shifts expected results throughout. Larger tests walk a table of cases, each
 * holding a function that alters the query before it runs. Later tests read the same query as maps
 * and as a table and require both to agree.
 */
#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

using namespace torvane;
using cloud::CloudError;
using cloud::Nulls;
using cloud::Order;
using cloud::Query;

namespace {

// Pulls one column out of the rows in the order they came, so a single list comparison checks both
// which rows matched and how they were sorted. A null value becomes an empty string and still
// takes its place in the list.
QStringList names(const RowList &rows, const QString &key = QStringLiteral("name"))
{
    QStringList out;
    for (const Row &r : rows)
        out << r.value(key).toString();
    return out;
}

// These names carry characters with a meaning elsewhere: an apostrophe ends a SQL string, commas
// and parentheses separate conditions in an or expression, and the accented letters need case
// folding beyond ASCII. Filters have to treat them all as plain data.
const QString kBeta = QStringLiteral("Beta's Store");
const QString kComma = QStringLiteral("Comma, (Paren) Co");
const QString kEkta = QStringLiteral("Ēkta Vyāpār");

// GoogleTest builds a new fixture object for each test, so SetUp runs again and rows inserted by
// one test are not counted on by another. Tests refer to the stored rows through the ids kept
// here, not through assumed id values.
class LocalBackendQuery : public ::testing::Test
{
protected:
    // Order matters: rows belong to whichever account signed up last, so the other account's party
    // has to be inserted before the owner signs up. Everything after the second sign-up belongs to
    // the owner, and the tests read as that owner.
    void SetUp() override
    {
        cloud.signUp("other@example.com");
        // This party shares its name with one of the owner's and has the highest rating, 9. If
        // rows leaked between accounts, the rating order, the name filters and the count of 7
        // would all change.
        otherPartyId = db().from("parties")
                           .insert(Row {{"name", "Alpha Traders"}, {"rating", 9}})
                           .select("id")
                           .single()
                           .value("id");
        cloud.signUp("owner@example.com");
        // Each row leaves out different columns on purpose. Gamma has no city or rating and so
        // stands for nulls, while its balance and active flag come from column defaults. Beta and
        // Comma share rating 3 to show how ties fall, and one balance is given as text to check
        // that it is stored as a number. The delta_under and deltaXunder names differ only where a
        // LIKE underscore would match any character.
        const RowList parties
            = db().from("parties")
                  .insert(RowList {
                      {{"name", "Alpha Traders"}, {"city", "Pune"}, {"rating", 5},
                          {"balance", 100.5}, {"tags", QVariantList {"a"}}},
                      {{"name", kBeta}, {"city", "Mumbai"}, {"rating", 3}, {"balance", -20},
                          {"is_active", false}},
                      {{"name", "Gamma 100% Pure"}},
                      {{"name", "delta_under"}, {"city", "Pune"}, {"rating", 4},
                          {"balance", "55.25"}},
                      {{"name", kComma}, {"city", "Delhi"}, {"rating", 3}, {"balance", 10}},
                      {{"name", kEkta}, {"city", "Pune"}, {"rating", 2}, {"balance", 7.5}},
                      {{"name", "deltaXunder"}, {"city", "Agra"}, {"rating", 1},
                          {"is_active", false}},
                  })
                  .select("id")
                  .execute();
        // Relies on insert returning its rows in the order they were given, so index 0 is Alpha
        // Traders and index 1 is Beta's Store.
        alphaId = parties[0].value("id");
        betaId = parties[1].value("id");
        // Alpha gets two bills, of which only B-1 is paid, and Beta gets one. The amount of 100 on
        // B-1 sits exactly on the bound that the inner embedding test uses with gte.
        const RowList bills = db().from("bills")
                                  .insert(RowList {{{"party_id", alphaId}, {"bill_no", "B-1"},
                                                       {"amount", 100}, {"status", "paid"}},
                                      {{"party_id", alphaId}, {"bill_no", "B-2"}, {"amount", 50}},
                                      {{"party_id", betaId}, {"bill_no", "B-3"}, {"amount", 25}}})
                                  .select("id")
                                  .execute();
        // Both lines hang on B-1, so B-2 and B-3 serve as bills without lines. The ink line leaves
        // out its quantity and takes the column default, which reads back as 1.0.
        db().from("bill_lines")
            .insert(RowList {{{"bill_id", bills[0].value("id")}, {"item", "pen"}, {"qty", 2}},
                {{"bill_id", bills[0].value("id")}, {"item", "ink"}}})
            .execute();
    }

    test::TestCloud cloud {test::TestCloud::fixtureSchema()};
    QVariant alphaId;
    QVariant betaId;
    // Id of a party the signed-in owner cannot see, used to point a note at a parent that exists
    // but must read as null.
    QVariant otherPartyId;
};

} // namespace

// Expected lists follow from the fixture rows. A null compares as unknown, so Gamma, without city
// or rating, drops out of neq, of not eq, and of the negated group, where its rating test is
// unknown. An empty in list matches no row instead of dropping the filter. Both ends of range
// count from zero and are included: range(2, 4) gives the third to fifth rows. Inside an or
// string, an asterisk stands for the percent wildcard.
TEST_F(LocalBackendQuery, FiltersOrdersAndPagesAsTheHostedBackendDoes)
{
    struct Case
    {
        const char *what;
        // Changes the query in place; whatever the chained calls return is dropped, so the builder
        // has to keep its state in the object passed in.
        std::function<void(Query &)> apply;
        // Names in the exact order wanted. Where ratings tie, as Beta and Comma do at 3, both
        // directions expect the earlier inserted row first.
        QStringList expected;
        bool ordered = false; // the case orders itself; otherwise rows come by id
    } cases[] = {
        {"no direction: descending, nulls last", [](Query &q) { q.order("rating"); },
            {"Alpha Traders", "delta_under", kBeta, kComma, kEkta, "deltaXunder",
                "Gamma 100% Pure"},
            true},
        {"ascending, nulls last", [](Query &q) { q.order("rating", Order::Asc); },
            {"deltaXunder", kEkta, kBeta, kComma, "delta_under", "Alpha Traders",
                "Gamma 100% Pure"},
            true},
        {"ascending, nulls first", [](Query &q) { q.order("rating", Order::Asc, Nulls::First); },
            {"Gamma 100% Pure", "deltaXunder", kEkta, kBeta, kComma, "delta_under",
                "Alpha Traders"},
            true},
        {"two keys", [](Query &q) { q.order("city", Order::Asc).order("rating", Order::Desc); },
            {"deltaXunder", kComma, kBeta, "Alpha Traders", "delta_under", kEkta,
                "Gamma 100% Pure"},
            true},
        {"eq with a quote", [](Query &q) { q.eq("name", kBeta); }, {kBeta}},
        {"eq with comma and parentheses", [](Query &q) { q.eq("name", kComma); }, {kComma}},
        {"eq with % is data", [](Query &q) { q.eq("name", "Gamma 100% Pure"); },
            {"Gamma 100% Pure"}},
        {"eq with _ is data", [](Query &q) { q.eq("name", "delta_under"); }, {"delta_under"}},
        {"eq non-ASCII", [](Query &q) { q.eq("name", kEkta); }, {kEkta}},
        {"neq leaves out empty values", [](Query &q) { q.neq("city", "Pune"); },
            {kBeta, kComma, "deltaXunder"}},
        {"gt", [](Query &q) { q.gt("rating", 3); }, {"Alpha Traders", "delta_under"}},
        {"gte", [](Query &q) { q.gte("rating", 3); },
            {"Alpha Traders", kBeta, "delta_under", kComma}},
        {"lt on money", [](Query &q) { q.lt("balance", 0); }, {kBeta}},
        {"lte with a text number", [](Query &q) { q.lte("balance", "7.50"); },
            {kBeta, "Gamma 100% Pure", kEkta, "deltaXunder"}},
        {"like escaped _", [](Query &q) { q.like("name", "delta\\_%"); }, {"delta_under"}},
        {"like _ wildcard", [](Query &q) { q.like("name", "delta_%"); },
            {"delta_under", "deltaXunder"}},
        {"like escaped %", [](Query &q) { q.like("name", "%100\\%%"); }, {"Gamma 100% Pure"}},
        {"like is case-sensitive", [](Query &q) { q.like("name", "alpha%"); }, {}},
        {"ilike", [](Query &q) { q.ilike("name", "ALPHA%"); }, {"Alpha Traders"}},
        {"ilike non-ASCII", [](Query &q) { q.ilike("name", "%ēKTA%"); }, {kEkta}},
        {"in with awkward values",
            [](Query &q) {
                // The value nobody matches no row and must simply add nothing, while the quote,
                // comma and parentheses in the other two must not split the list.
                q.in("name", {kBeta, kComma, "nobody"});
            },
            {kBeta, kComma}},
        {"in with no values", [](Query &q) { q.in("rating", {}); }, {}},
        {"is null", [](Query &q) { q.is("city"); }, {"Gamma 100% Pure"}},
        {"is false", [](Query &q) { q.is("is_active", false); }, {kBeta, "deltaXunder"}},
        {"not is null", [](Query &q) { q.not_("city", "is", {}); },
            {"Alpha Traders", kBeta, "delta_under", kComma, kEkta, "deltaXunder"}},
        {"not eq leaves out empty values", [](Query &q) { q.not_("rating", "eq", 3); },
            {"Alpha Traders", "delta_under", kEkta, "deltaXunder"}},
        {"filters combine", [](Query &q) { q.eq("city", "Pune").gt("balance", 50); },
            {"Alpha Traders", "delta_under"}},
        {"or", [](Query &q) { q.or_("city.eq.Delhi,rating.gte.5"); }, {"Alpha Traders", kComma}},
        {"or with quoted value and nested and",
            [](Query &q) { q.or_("name.eq.\"Comma, (Paren) Co\",and(city.eq.Pune,rating.lt.3)"); },
            {kComma, kEkta}},
        {"or with is and in",
            [](Query &q) { q.or_("city.is.null,name.in.(\"Beta's Store\",deltaXunder)"); },
            {kBeta, "Gamma 100% Pure", "deltaXunder"}},
        {"or with negated group",
            [](Query &q) { q.or_("name.ilike.*ēKTA*,not.and(is_active.eq.true,rating.gte.2)"); },
            {kBeta, kEkta, "deltaXunder"}},
        {"or beside a filter",
            [](Query &q) { q.eq("city", "Pune").or_("rating.eq.2,rating.eq.5"); },
            {"Alpha Traders", kEkta}},
        {"limit", [](Query &q) { q.order("id", Order::Asc).limit(3); },
            {"Alpha Traders", kBeta, "Gamma 100% Pure"}, true},
        {"range", [](Query &q) { q.order("id", Order::Asc).range(2, 4); },
            {"Gamma 100% Pure", "delta_under", kComma}, true},
        {"offset", [](Query &q) { q.order("id", Order::Asc).offset(5); }, {kEkta, "deltaXunder"},
            true},
    };
    for (const Case &c : cases) {
        // Names the case in failure output, since every case fails on the same line below.
        SCOPED_TRACE(c.what);
        Query query = db().from("parties").select("name");
        c.apply(query);
        // Without an explicit order the row order is not promised, so cases that don't test
        // sorting get id order to keep the list comparison stable. Adding it to the ordering cases
        // would put a second key behind theirs and hide how ties fall by themselves.
        if (!c.ordered)
            query.order("id", Order::Asc);
        EXPECT_EQ(names(query.execute()), c.expected);
    }
}

// Here or_ takes structured conditions of column, operator and value instead of a ready-made
// string, so the values need quoting before they can sit in an or expression. The test name holds
// a dot, comma, parentheses, double quotes and a backslash, each of which could end or split a
// value if left bare.
TEST_F(LocalBackendQuery, OrConditionsTakeTheirValuesAsData)
{
    const QString tricky = QStringLiteral("Dot. Co, (\"Q\") \\ ltd");
    db().from("parties").insert(RowList {{{"name", tricky}}, {{"name", "Dot"}}}).execute();
    struct Case
    {
        QList<Query::Condition> conditions;
        QStringList expected;
    };
    // Conditions in one case are alternatives: name equal to Dot or rating above 4 gives Dot and
    // Alpha, whose rating is 5. In the like case Dot itself lacks the full stop and comes in only
    // through its null city, along with Gamma. In the last case the text after the comma must stay
    // part of the name; read as a second condition, rating above 0 would bring in six of the
    // fixture's parties.
    const Case cases[] = {
        {{{"name", "eq", tricky}}, {tricky}},
        {{{"name", "eq", "Dot"}, {"rating", "gt", 4}}, {"Alpha Traders", "Dot"}},
        {{{"name", "like", "Dot.%"}, {"city", "is", QVariant()}},
            {"Gamma 100% Pure", tricky, "Dot"}},
        {{{"name", "in", QVariantList {kComma, tricky}}}, {kComma, tricky}},
        {{{"name", "eq", "Dot,rating.gt.0"}}, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(names(db().from("parties")
                            .select("name")
                            .or_(c.conditions)
                            .order("id", Order::Asc)
                            .execute()),
            c.expected);
    }
    // An operator that isn't known has to be refused with an error, not dropped, since dropping it
    // would return every party.
    EXPECT_THROW(db().from("parties").or_({{"name", "eqq", "x"}}).execute(), CloudError);
}

// The three cities give no row, one row and three rows. single throws for anything but one row,
// while maybeSingle turns no rows into nullopt and still throws for several.
TEST_F(LocalBackendQuery, SingleAndMaybeSingleInsistOnTheirRowCount)
{
    struct Case
    {
        const char *city;
        qsizetype rows;
    } cases[] = {{"Nowhere", 0}, {"Delhi", 1}, {"Pune", 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.city);
        // Builds a new query on every call, because each check below runs one to its end.
        auto query = [&] { return db().from("parties").select("name").eq("city", c.city); };
        if (c.rows == 1) {
            EXPECT_EQ(query().single().value("name"), kComma);
            EXPECT_EQ(query().maybeSingle()->value("name"), kComma);
            continue;
        }
        try {
            query().single();
            // Reached only when single returns normally. It records a failure without stopping, so
            // the remaining cities are still checked.
            ADD_FAILURE() << "single gave a row";
        } catch (const CloudError &e) {
            EXPECT_EQ(e.code(), "PGRST116");
            EXPECT_EQ(e.message(), "JSON object requested, multiple (or no) rows returned");
            // The row count in the details is the real number of matches: 0 for Nowhere and 3 for
            // Pune.
            EXPECT_EQ(e.details(), QString("The result contains %1 rows").arg(c.rows));
        }
        if (c.rows == 0) {
            EXPECT_EQ(query().maybeSingle(), std::nullopt);
        } else {
            EXPECT_THROW(query().maybeSingle(), CloudError);
        }
    }
}

// count has to ignore paging: three parties are in Pune, and limit(1) must not cut that to 1. The
// or case adds Alpha and delta_under, rated 5 and 4, to Gamma with its null city, giving 3.
TEST_F(LocalBackendQuery, CountsEveryMatchingRowWhateverTheLimit)
{
    EXPECT_EQ(db().from("parties").count(), 7);
    EXPECT_EQ(db().from("parties").eq("city", "Pune").limit(1).count(), 3);
    EXPECT_EQ(db().from("parties").or_("rating.gt.3,city.is.null").count(), 3);
}

TEST_F(LocalBackendQuery, ValuesComeBackWithTheirJsonTypes)
{
    const Row alpha = db().from("parties").select("*").eq("id", alphaId).single();
    // QVariant equality converts between number types, so an integer read back as a double would
    // still compare equal. The type is therefore checked apart from the value.
    EXPECT_EQ(alpha.value("rating").typeId(), QMetaType::LongLong);
    EXPECT_EQ(alpha.value("rating").toLongLong(), 5);
    EXPECT_EQ(alpha.value("balance").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(alpha.value("balance").toDouble(), 100.5);
    EXPECT_EQ(alpha.value("is_active"), QVariant(true));
    EXPECT_EQ(alpha.value("tags").toList(), QVariantList {"a"});
    // A null column must still be present as a key, so callers can tell an empty column from one
    // that was not selected.
    EXPECT_TRUE(alpha.contains("gstin"));
    EXPECT_TRUE(alpha.value("gstin").isNull());
    // The insert never set user_id; the backend fills it with the signed-in account.
    EXPECT_EQ(alpha.value("user_id"), SupabaseService::getCurrentUserId().value());
    // The pattern is anchored at both ends: exactly three digits of milliseconds and no zone
    // suffix.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}$")
                    .match(alpha.value("created_at").toString())
                    .hasMatch())
        << alpha.value("created_at").toString().toStdString();
    // An alias replaces the column name in the result. Comparing the whole row also proves that
    // neither the old name nor the id used in the filter comes along.
    const Row renamed
        = db().from("parties").select("title:name, rating").eq("id", alphaId).single();
    EXPECT_EQ(renamed, (Row {{"title", "Alpha Traders"}, {"rating", 5LL}}));
}

TEST_F(LocalBackendQuery, EmbedsChildListsAndParentObjects)
{
    // Embeds nest two levels deep. A table that refers to the row, such as bills to a party, gives
    // a list, while a table the row refers to gives a single object.
    const Row alpha = db().from("parties")
                          .select("name, bills(bill_no, bill_lines(item, qty))")
                          .eq("id", alphaId)
                          .single();
    const QVariantList bills = alpha.value("bills").toList();
    ASSERT_EQ(bills.size(), 2);
    EXPECT_EQ(bills[0].toMap().value("bill_no"), "B-1");
    const QVariantList lines = bills[0].toMap().value("bill_lines").toList();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toMap(), (Row {{"item", "pen"}, {"qty", 2.0}}));
    EXPECT_EQ(lines[1].toMap(), (Row {{"item", "ink"}, {"qty", 1.0}}));
    EXPECT_EQ(bills[1].toMap().value("bill_lines").toList(), QVariantList {});

    const Row gamma
        = db().from("parties").select("*, bills(*)").eq("name", "Gamma 100% Pure").single();
    EXPECT_EQ(gamma.value("bills").toList(), QVariantList {});

    const RowList withParent = db().from("bills")
                                   .select("bill_no, party:parties(name)")
                                   .order("bill_no", Order::Asc)
                                   .execute();
    ASSERT_EQ(withParent.size(), 3);
    // Bills are sorted by number, so index 2 is B-3, the one bill of Beta.
    EXPECT_EQ(withParent[2].value("party").toMap(), (Row {{"name", kBeta}}));
    EXPECT_EQ(withParent[0].value("party").toMap().value("name"), "Alpha Traders");
}

TEST_F(LocalBackendQuery, ChildListsKeepTheStoredOrderUnderEachParent)
{
    // The new bills alternate between the two parents and their numbers are out of sequence, so
    // neither sorting by number nor reading the children as one run per parent would give the
    // expected lists.
    db().from("bills")
        .insert(RowList {{{"party_id", betaId}, {"bill_no", "B-9"}},
            {{"party_id", alphaId}, {"bill_no", "B-0"}}, {{"party_id", betaId}, {"bill_no", "B-4"}},
            {{"party_id", alphaId}, {"bill_no", "B-8"}}})
        .execute();
    const RowList parties
        = db().from("parties").select("name, bills(bill_no)").order("name", Order::Asc).execute();
    QMap<QString, QStringList> billsOf;
    for (const Row &party : parties)
        for (const QVariant &bill : party.value("bills").toList())
            billsOf[party.value("name").toString()] << bill.toMap().value("bill_no").toString();
    EXPECT_EQ(billsOf.value("Alpha Traders"), (QStringList {"B-1", "B-2", "B-0", "B-8"}));
    EXPECT_EQ(billsOf.value(kBeta), (QStringList {"B-3", "B-9", "B-4"}));
    // An entry is created only when a bill is appended, so a size of 2 shows that the five other
    // parties received no bills.
    EXPECT_EQ(billsOf.size(), 2);

    // A child list whose rows carry their own parent object, and one narrowed by a filter.
    const Row beta = db().from("parties")
                         .select("name, bills(bill_no, party:parties(name))")
                         .eq("id", betaId)
                         .single();
    for (const QVariant &bill : beta.value("bills").toList())
        EXPECT_EQ(bill.toMap().value("party").toMap(), (Row {{"name", kBeta}}));
    const Row paid = db().from("parties")
                         .select("name, bills(bill_no)")
                         .eq("bills.status", "paid")
                         .eq("id", alphaId)
                         .single();
    EXPECT_EQ(paid.value("bills").toList(), (QVariantList {Row {{"bill_no", "B-1"}}}));
}

// Bills now belong to the first, second, sixth and seventh party, with childless parties between
// them. The cases then leave out parents at the start, middle or end, so children must be matched
// by parent id and not by position.
TEST_F(LocalBackendQuery, ChildListsHoldOnlyTheirOwnParentsChildrenHoweverTheParentsSpread)
{
    const auto idOf = [](const QString &name) {
        return db().from("parties").select("id").eq("name", name).single().value("id");
    };
    // Beta's second bill is stored after B-3 but apart from it in time, and the lookups by name
    // depend on each name being unique among the owner's parties.
    db().from("bills")
        .insert(RowList {{{"party_id", betaId}, {"bill_no", "B-5"}},
            {{"party_id", idOf(kEkta)}, {"bill_no", "B-6"}},
            {{"party_id", idOf("deltaXunder")}, {"bill_no", "B-7"}}})
        .execute();
    struct Case
    {
        const char *what;
        std::function<void(Query &)> narrow;
        QMap<QString, QStringList> bills; // of each party read that has any
    };
    const QMap<QString, QStringList> all = {{"Alpha Traders", {"B-1", "B-2"}},
        {kBeta, {"B-3", "B-5"}}, {kEkta, {"B-6"}}, {"deltaXunder", {"B-7"}}};
    const Case cases[] = {
        {"every party", [](Query &) {}, all},
        {"one in the middle left out", [&](Query &q) { q.neq("id", betaId); },
            {{"Alpha Traders", {"B-1", "B-2"}}, {kEkta, {"B-6"}}, {"deltaXunder", {"B-7"}}}},
        {"the first and the last only",
            [](Query &q) {
                q.in("name", {"Alpha Traders", "deltaXunder"});
            },
            {{"Alpha Traders", {"B-1", "B-2"}}, {"deltaXunder", {"B-7"}}}},
        {"the last two only",
            [](Query &q) {
                q.in("name", {kEkta, "deltaXunder"});
            },
            {{kEkta, {"B-6"}}, {"deltaXunder", {"B-7"}}}},
    };
    for (const Case &c : cases) {
        Query query = db().from("parties").select("name, bills(bill_no)");
        c.narrow(query);
        QMap<QString, QStringList> billsOf;
        for (const Row &party : query.execute())
            for (const QVariant &bill : party.value("bills").toList())
                billsOf[party.value("name").toString()] << bill.toMap().value("bill_no").toString();
        // Comparing whole maps also catches bills attached to a party that should have none, and
        // bills of a party the case left out.
        EXPECT_EQ(billsOf, c.bills) << c.what;
    }
}

// The four notes cover a visible parent, no parent, a parent owned by the other account and a
// second visible parent. A filter on an embedded parent empties the object but keeps the note, so
// paging counts every note: leaving out the first and skipping one gives third and fourth, the
// former with a null parent. Only !inner lets the parent filter remove notes.
TEST_F(LocalBackendQuery, ParentObjectsAreNullWhenMissingHiddenOrFilteredOutAndKeepPages)
{
    db().from("notes")
        .insert(RowList {{{"body", "first"}, {"party_id", alphaId}},
            {{"body", "second"}, {"party_id", QVariant()}},
            {{"body", "third"}, {"party_id", otherPartyId}},
            {{"body", "fourth"}, {"party_id", betaId}}})
        .execute();
    const auto partyOf = [](const Row &note) {
        const QVariant party = note.value("party");
        return party.isNull() ? QStringLiteral("-") : party.toMap().value("name").toString();
    };
    struct Case
    {
        const char *what;
        std::function<void(Query &)> narrow;
        QStringList bodies;
        QStringList parties; // "-" for a null parent
    };
    const Case cases[] = {
        {"every note", [](Query &) {}, {"first", "second", "third", "fourth"},
            {"Alpha Traders", "-", "-", kBeta}},
        {"a filter on the parent empties it but keeps the note",
            [](Query &q) { q.eq("party.name", kBeta); }, {"first", "second", "third", "fourth"},
            {"-", "-", "-", kBeta}},
        {"parent filter, own filter and a page together",
            [](Query &q) { q.eq("party.name", kBeta).neq("body", "first").limit(2).offset(1); },
            {"third", "fourth"}, {"-", kBeta}},
        {"only notes whose parent matches",
            [](Query &q) { q.select("body, party:parties!inner(name)").eq("party.name", kBeta); },
            {"fourth"}, {kBeta}},
    };
    for (const Case &c : cases) {
        Query query
            = db().from("notes").select("body, party:parties(name)").order("id", Order::Asc);
        // Runs after the base select because the last case calls select again, and that later
        // column list with !inner is the one that must take effect.
        c.narrow(query);
        const RowList rows = query.execute();
        QStringList parties;
        for (const Row &row : rows)
            parties << partyOf(row);
        EXPECT_EQ(names(rows, "body"), c.bodies) << c.what;
        EXPECT_EQ(parties, c.parties) << c.what;
    }

    // A parent object and a child list in one read.
    const Row bill = db().from("bills")
                         .select("bill_no, party:parties(name, city), bill_lines(item)")
                         .eq("bill_no", "B-1")
                         .single();
    EXPECT_EQ(bill.value("party").toMap(), (Row {{"name", "Alpha Traders"}, {"city", "Pune"}}));
    QStringList items;
    for (const QVariant &line : bill.value("bill_lines").toList())
        items << line.toMap().value("item").toString();
    EXPECT_EQ(items, (QStringList {"pen", "ink"}));
}

// With !inner, a filter on the embedded table does two things: it drops rows left without a match
// and narrows the embedded list, so Alpha stays with B-1 alone and without B-2.
TEST_F(LocalBackendQuery, InnerEmbeddingKeepsOnlyRowsWhoseEmbeddedRowsMatch)
{
    const RowList paid = db().from("parties")
                             .select("name, bills!inner(bill_no, status)")
                             .eq("bills.status", "paid")
                             .execute();
    // Stops the test here if the list is wrong, since the next check reads the first row.
    ASSERT_EQ(names(paid), QStringList {"Alpha Traders"});
    EXPECT_EQ(paid[0].value("bills").toList(),
        (QVariantList {Row {{"bill_no", "B-1"}, {"status", "paid"}}}));

    // Without !inner the filter narrows the embedded list only.
    const RowList all = db().from("parties")
                            .select("name, bills(bill_no)")
                            .eq("bills.status", "paid")
                            .order("id", Order::Asc)
                            .execute();
    ASSERT_EQ(all.size(), 7);
    EXPECT_EQ(all[0].value("bills").toList().size(), 1);
    EXPECT_EQ(all[1].value("bills").toList(), QVariantList {});

    // The same rule from child to parent: both lines belong to B-1, whose amount of 100 meets gte
    // exactly. The count below must honour the inner filter too, and finds no line under a smaller
    // bill.
    const RowList linesOfBigBills = db().from("bill_lines")
                                        .select("item, bills!inner(bill_no)")
                                        .gte("bills.amount", 100)
                                        .order("item", Order::Asc)
                                        .execute();
    EXPECT_EQ(names(linesOfBigBills, "item"), (QStringList {"ink", "pen"}));
    EXPECT_EQ(db().from("bill_lines")
                  .select("item, bills!inner(bill_no)")
                  .lt("bills.amount", 100)
                  .count(),
        0);
}

// executeTable keeps rows in columns instead of one map per row, and must still match execute in
// values, types and parent objects. The cases include a repeated output name, an empty result, and
// a page of notes whose parents are both null but still need a parent table.
TEST_F(LocalBackendQuery, ReadsAsATableGiveTheRowsOfAnOrdinaryRead)
{
    db().from("notes")
        .insert(RowList {{{"body", "first"}, {"party_id", alphaId}},
            {{"body", "second"}, {"party_id", QVariant()}},
            {{"body", "third"}, {"party_id", otherPartyId}}})
        .execute();
    struct Case
    {
        const char *table;
        const char *select;
        std::function<void(Query &)> narrow;
    };
    const Case cases[] = {
        {"parties", "*", [](Query &) {}},
        {"parties", "title:name, rating, name", [](Query &q) { q.eq("city", "Pune"); }},
        {"parties", "name, name:city", [](Query &) {}},
        {"parties", "name", [](Query &q) { q.eq("name", "nobody"); }},
        {"bills", "bill_no, amount, party:parties(name, city)", [](Query &) {}},
        {"bills", "bill_no, party:parties(name)", [](Query &q) { q.eq("party.name", kBeta); }},
        {"notes", "body, party:parties(*)", [](Query &q) { q.limit(2).offset(1); }},
        {"parties", "name, bills(bill_no, bill_lines(item))", [](Query &) {}},
        {"parties", "name, bills!inner(bill_no)", [](Query &q) { q.eq("bills.status", "paid"); }},
        {"bills", "bill_no, party:parties(name, bills(bill_no))", [](Query &) {}},
    };
    for (const Case &c : cases) {
        // Both reads need their own query with the same steps. Ordering by id makes the rows line
        // up by index, even though id is not among the selected columns.
        const auto query = [&] {
            Query q = db().from(c.table).select(c.select).order("id", Order::Asc);
            c.narrow(q);
            return q;
        };
        const RowList rows = query().execute();
        const RowTable table = query().executeTable();
        EXPECT_EQ(table.toRows(), rows) << c.select;
        ASSERT_EQ(table.size(), rows.size()) << c.select;
        // Types are compared cell by cell because the row comparison above would accept an integer
        // in place of a double. The size assertion keeps the index into rows within range.
        for (qsizetype r = 0; r < table.size(); ++r)
            for (const QString &column : table.columns())
                EXPECT_EQ(table[r].value(column).typeId(), rows[r].value(column).typeId())
                    << c.select << " " << column.toStdString();
        // Parent objects kept as a table read the same as their maps.
        const int party = table.column("party");
        const RowTable *parties = table.parents(party);
        // A parent with embeds of its own is read after the rows and kept as its map.
        const QByteArray select(c.select);
        if (select.contains("party:") && !select.contains("bills(") && !rows.isEmpty()) {
            EXPECT_NE(parties, nullptr) << c.select;
        }
        // The parent table is indexed by the row of the main table, so row r holds the parent of
        // row r. For a null parent the map is empty, and each parent cell must then compare equal
        // to an invalid QVariant.
        for (qsizetype r = 0; parties && r < table.size(); ++r) {
            const Row parent = rows[r].value("party").toMap();
            EXPECT_EQ(table.hasParent(r, party), !rows[r].value("party").isNull()) << c.select;
            for (const QString &column : parties->columns())
                EXPECT_EQ(parties->at(r, parties->column(column)), parent.value(column))
                    << c.select << " " << column.toStdString();
        }
    }
}

// Writes columns with many repeated texts and reads them back both ways, so any sharing of equal
// texts between rows must not hand one row the text of another. Cities of equal length catch a
// comparison by length alone. The last sequence pairs two names of 11 characters each that take 14
// and 11 bytes in UTF-8.
TEST_F(LocalBackendQuery, RepeatedTextsReadBackAsWrittenWhateverTheirTurns)
{
    // Cities of one length taking turns among a few and among more, in runs, empty and not ASCII.
    const QStringList sequences[] = {
        {"Pune", "Agra", "Pune", "Agra", "Pune"},
        {"Pune", "Agra", "Goa1", "Kota", "Ooty", "Pune", "Ooty", "Agra", "Goa2", "Goa1"},
        {"Pune", "Pune", "Pune", "Agra", "Agra", "Pune"},
        {"", "Pune", "", "", "Pune"},
        {kEkta, "Ekta Vyapar", kEkta, "Ekta Vyapar"},
    };
    for (const QStringList &cities : sequences) {
        // Rating 77 marks the rows of this test; no fixture row has it. Clearing them first keeps
        // the previous sequence out of the reads below, and on the first pass it matches nothing.
        db().from("parties").remove().eq("rating", 77).execute();
        RowList written;
        for (qsizetype i = 0; i < cities.size(); ++i)
            written.append({{"name", QStringLiteral("Turn %1").arg(i)}, {"city", cities.at(i)},
                {"rating", 77}});
        db().from("parties").insert(written).execute();
        // Id order is the order of writing, so the result can be compared directly with the
        // sequence.
        const auto query = [] {
            return db().from("parties").select("city").eq("rating", 77).order("id", Order::Asc);
        };
        EXPECT_EQ(names(query().execute(), "city"), cities);
        const RowTable table = query().executeTable();
        QStringList read;
        for (qsizetype r = 0; r < table.size(); ++r)
            read << table.at(r, table.column("city")).toString();
        EXPECT_EQ(read, cities);
    }
}
