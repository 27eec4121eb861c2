#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

using namespace torvane;
using cloud::CloudError;
using cloud::Order;

namespace {

class LocalBackendWrite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uid = cloud.signUp("owner@example.com");
        partyId = db().from("parties")
                      .insert(Row {{"name", "Alpha"}, {"rating", 5}, {"balance", 10}})
                      .select()
                      .single()
                      .value("id");
    }

    test::TestCloud cloud {test::TestCloud::fixtureSchema()};
    QString uid;
    QVariant partyId;
};

void expectError(const std::function<void()> &call, const QString &code, const QString &message,
    const QString &details = {})
{
    try {
        call();
        ADD_FAILURE() << "no error; expected " << message.toStdString();
    } catch (const CloudError &e) {
        EXPECT_EQ(e.code(), code);
        EXPECT_EQ(e.message(), message);
        if (!details.isEmpty()) {
            EXPECT_EQ(e.details(), details);
        }
    }
}

} // namespace

TEST_F(LocalBackendWrite, InsertFillsKeysAndDefaultsAndReturnsTheRow)
{
    const Row row = db().from("bills")
                        .insert(Row {{"party_id", partyId}, {"bill_no", "B-1"}})
                        .select()
                        .single();
    EXPECT_EQ(row.value("id").toString().size(), 36);
    EXPECT_EQ(row.value("user_id"), uid);
    EXPECT_EQ(row.value("status"), "open");
    EXPECT_TRUE(row.value("amount").isNull());
    EXPECT_EQ(row.value("party_id").toLongLong(), partyId.toLongLong());

    const RowList two = db().from("parties")
                            .insert(RowList {{{"name", "B"}}, {{"name", "C"}}})
                            .select("id, name, balance")
                            .execute();
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[1].value("id").toLongLong(), two[0].value("id").toLongLong() + 1);
    EXPECT_EQ(two[0].value("balance"), QVariant(0.0));
    EXPECT_TRUE(
        db().from("parties").insert(Row {{"name", "D"}}).execute().isEmpty()); // no select: no rows
}

// The rows an insert answers are the rows a read finds afterwards, whatever spelling of a
// value was written and whether the key was handed out or given.
TEST_F(LocalBackendWrite, InsertAnswersTheRowsAsStored)
{
    const RowList written
        = db().from("parties")
              .insert(RowList {
                  {{"name", "Beta"}, {"rating", 4.0}, {"balance", "12.345"}},
                  {{"name", "Gamma"}, {"is_active", "false"}, {"tags", QVariantList {"a", 1}},
                      {"balance", 7}},
                  {{"id", 900}, {"name", "Delta"}, {"rating", "3"},
                      {"created_at", "2024-05-01 10:00:00"}, {"user_id", uid.toUpper()}},
              })
              .select()
              .execute();
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written.at(2).value("id").toLongLong(), 900);
    for (const Row &row : written) {
        const Row read = db().from("parties").select().eq("id", row.value("id")).single();
        EXPECT_EQ(row, read) << row.value("name").toString().toStdString();
    }
    const Row bill = db().from("bills")
                         .insert(Row {{"party_id", written.at(0).value("id")}, {"bill_no", "B-2"},
                             {"amount", 10}})
                         .select("*, parties(name)")
                         .single();
    EXPECT_EQ(bill, db().from("bills").select("*, parties(name)").eq("bill_no", "B-2").single());
    EXPECT_EQ(bill.value("parties").toMap().value("name"), "Beta");
}

// Rows of as many keys but other names, one after another and within one insert, and texts
// that are not plain ASCII at their start, middle or end, each land in their own column whole.
TEST_F(LocalBackendWrite, EachKeyAndTextLandsInItsOwnColumn)
{
    const QString ekta = QString::fromUtf8("\u0112kta \u20b9 Traders");
    db().from("parties").insert(Row {{"name", "Beta"}, {"city", "Pune"}}).execute();
    db().from("parties").insert(Row {{"name", "Gamma"}, {"rating", 3}}).execute();
    db().from("parties")
        .insert(RowList {
            {{"name", ekta}, {"city", QString::fromUtf8("K\u014dchi")}},
            {{"name", "Delta"}, {"rating", 2}},
            {{"name", QString::fromUtf8("Zeta \u00e9")}, {"city", ""}},
        })
        .execute();
    expectError(
        [&] {
            db().from("parties").insert(Row {{"name", "Eta"}, {"town", "Goa"}}).execute();
        },
        "PGRST204", "Could not find the 'town' column of 'parties' in the schema cache");
    const RowList stored
        = db().from("parties").select("name, city, rating").order("id", Order::Asc).execute();
    const QStringList expected {"Alpha||5", "Beta|Pune|", "Gamma||3",
        ekta + QString::fromUtf8("|K\u014dchi|"), "Delta||2", QString::fromUtf8("Zeta \u00e9||")};
    QStringList seen;
    for (const Row &row : stored)
        seen << row.value("name").toString() + u'|' + row.value("city").toString() + u'|'
                + row.value("rating").toString();
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(db().from("parties").select("name").eq("city", "").single().value("name"),
        QString::fromUtf8("Zeta \u00e9"));
}

TEST_F(LocalBackendWrite, MoneyKeepsTwoDecimalsRoundedHalfAwayFromZero)
{
    struct Case
    {
        QVariant given;
        double stored;
    } cases[] = {{2.675, 2.68}, {-0.125, -0.13}, {"1500.5", 1500.5}, {7, 7.0}};
    for (const Case &c : cases) {
        db().from("parties").update(Row {{"balance", c.given}}).eq("id", partyId).execute();
        EXPECT_DOUBLE_EQ(db().from("parties")
                             .select("balance")
                             .eq("id", partyId)
                             .single()
                             .value("balance")
                             .toDouble(),
            c.stored)
            << c.given.toString().toStdString();
    }
}

TEST_F(LocalBackendWrite, UpdateAndDeleteReturnTheRowsTheyTouched)
{
    db().from("parties")
        .insert(
            RowList {{{"name", "Beta"}, {"city", "Pune"}}, {{"name", "Gamma"}, {"city", "Pune"}}})
        .execute();
    const RowList changed = db().from("parties")
                                .update(Row {{"city", "Agra"}})
                                .eq("city", "Pune")
                                .select("name, city")
                                .execute();
    EXPECT_EQ(changed,
        (RowList {{{"name", "Beta"}, {"city", "Agra"}}, {{"name", "Gamma"}, {"city", "Agra"}}}));
    EXPECT_EQ(db().from("parties")
                  .select("rating")
                  .eq("id", partyId)
                  .single()
                  .value("rating")
                  .toLongLong(),
        5);

    const RowList removed
        = db().from("parties").remove().eq("name", "Beta").select("name").execute();
    EXPECT_EQ(removed, (RowList {{{"name", "Beta"}}}));
    EXPECT_EQ(db().from("parties").count(), 2);
}

TEST_F(LocalBackendWrite, UpsertMergesOnItsConflictColumnsAndKeepsTheRest)
{
    const Row merged = db().from("parties")
                           .upsert(Row {{"name", "Alpha"}, {"city", "Nashik"}}, "user_id,name")
                           .select()
                           .single();
    EXPECT_EQ(merged.value("id"), partyId);
    EXPECT_EQ(merged.value("city"), "Nashik");
    EXPECT_EQ(merged.value("rating").toLongLong(), 5);
    EXPECT_DOUBLE_EQ(merged.value("balance").toDouble(), 10.0);

    db().from("parties")
        .upsert(RowList {{{"name", "Alpha"}, {"rating", 1}}, {{"name", "New"}, {"rating", 2}}},
            "user_id,name")
        .execute();
    EXPECT_EQ(db().from("parties").count(), 2);
    const RowList rows
        = db().from("parties").select("name, rating, city").order("name", Order::Asc).execute();
    EXPECT_EQ(rows,
        (RowList {{{"name", "Alpha"}, {"rating", 1LL}, {"city", "Nashik"}},
            {{"name", "New"}, {"rating", 2LL}, {"city", QVariant()}}}));

    db().from("parties")
        .upsert(Row {{"name", "Alpha"}, {"rating", 9}}, "user_id,name", true)
        .execute();
    EXPECT_EQ(db().from("parties")
                  .select("rating")
                  .eq("name", "Alpha")
                  .single()
                  .value("rating")
                  .toLongLong(),
        1);

    db().from("parties")
        .upsert(Row {{"id", partyId}, {"city", "Surat"}})
        .execute(); // the primary key
    EXPECT_EQ(
        db().from("parties").select("city").eq("id", partyId).single().value("city"), "Surat");
}

TEST_F(LocalBackendWrite, RefusalsCarryTheHostedCodesAndTexts)
{
    db().from("bills").insert(Row {{"party_id", partyId}, {"bill_no", "B-1"}}).execute();
    db().from("ledgers").insert(Row {{"party_id", partyId}, {"title", "main"}}).execute();
    struct Case
    {
        const char *what;
        std::function<void()> call;
        QString code;
        QString message;
        QString details;
    } cases[] = {
        {"named unique",
            [] {
                db().from("parties").insert(Row {{"name", "Alpha"}}).execute();
            },
            "23505", "duplicate key value violates unique constraint \"parties_user_name_key\""},
        {"unnamed unique",
            [&] {
                db().from("bills")
                    .insert(Row {{"party_id", partyId}, {"bill_no", "B-1"}})
                    .execute();
            },
            "23505", "duplicate key value violates unique constraint \"bills_bill_no_key\"",
            "Key (bill_no)=(B-1) already exists."},
        {"primary key",
            [&] {
                db().from("parties").insert(Row {{"id", partyId}, {"name", "Other"}}).execute();
            },
            "23505", "duplicate key value violates unique constraint \"parties_pkey\""},
        {"unnamed foreign key",
            [] {
                db().from("bills").insert(Row {{"party_id", 999}, {"bill_no", "B-9"}}).execute();
            },
            "23503",
            "insert or update on table \"bills\" violates foreign key constraint "
            "\"bills_party_id_fkey\"",
            "Key (party_id)=(999) is not present in table \"parties\"."},
        {"named foreign key",
            [] {
                db().from("bill_lines")
                    .insert(
                        Row {{"bill_id", "7d0c6d3e-0000-4000-8000-000000000000"}, {"item", "x"}})
                    .execute();
            },
            "23503",
            "insert or update on table \"bill_lines\" violates foreign key constraint "
            "\"bill_lines_bill_fk\""},
        {"still referenced", [&] { db().from("parties").remove().eq("id", partyId).execute(); },
            "23503",
            "update or delete on table \"parties\" violates foreign key constraint "
            "\"ledgers_party_id_fkey\" on table \"ledgers\""},
        {"unknown column on insert",
            [] {
                db().from("parties").insert(Row {{"name", "X"}, {"colour", "red"}}).execute();
            },
            "PGRST204", "Could not find the 'colour' column of 'parties' in the schema cache"},
        {"unknown column on update",
            [&] {
                db().from("parties").update(Row {{"colour", "red"}}).eq("id", partyId).execute();
            },
            "PGRST204", "Could not find the 'colour' column of 'parties' in the schema cache"},
        {"unknown column in select", [] { db().from("parties").select("colour").execute(); },
            "42703", "column parties.colour does not exist"},
        {"unknown column in filter",
            [] { db().from("parties").select().eq("colour", 1).execute(); }, "42703",
            "column parties.colour does not exist"},
        {"unknown column in order", [] { db().from("parties").select().order("colour").execute(); },
            "42703", "column parties.colour does not exist"},
        {"unknown table", [] { db().from("nothing").select().execute(); }, "42P01",
            "relation \"public.nothing\" does not exist"},
        {"missing required value",
            [] {
                db().from("parties").insert(Row {{"city", "Pune"}}).execute();
            },
            "23502",
            "null value in column \"name\" of relation \"parties\" violates not-null constraint"},
        {"wrong type",
            [] {
                db().from("parties").insert(Row {{"name", "X"}, {"rating", "abc"}}).execute();
            },
            "22P02", "invalid input syntax for type integer: \"abc\""},
        {"not a uuid",
            [] {
                db().from("requests").insert(Row {{"receiver_user_id", "bob"}}).execute();
            },
            "22P02", "invalid input syntax for type uuid: \"bob\""},
        {"upsert without a matching key",
            [] {
                db().from("parties").upsert(Row {{"name", "X"}}, "city").execute();
            },
            "42P10",
            "there is no unique or exclusion constraint matching the ON CONFLICT specification"},
        {"delete without a filter", [] { db().from("parties").remove().execute(); }, "21000",
            "DELETE requires a WHERE clause"},
        {"update without a filter",
            [] {
                db().from("parties").update(Row {{"city", "X"}}).execute();
            },
            "21000", "UPDATE requires a WHERE clause"},
        {"global table",
            [] {
                db().from("rates").insert(Row {{"code", "GST5"}, {"rate", 5}}).execute();
            },
            "42501", "new row violates row-level security policy for table \"rates\""},
        {"unknown relationship", [] { db().from("parties").select("*, rates(*)").execute(); },
            "PGRST200",
            "Could not find a relationship between 'parties' and 'rates' in the schema cache"},
        {"unknown procedure",
            [] {
                db().rpc("get_x", {{"b", 1}, {"a", 2}});
            },
            "PGRST202", "Could not find the function public.get_x(a, b) in the schema cache"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        expectError(c.call, c.code, c.message, c.details);
    }
    EXPECT_EQ(db().from("parties").count(), 1);
    EXPECT_EQ(db().from("bills").count(), 1);
}

TEST_F(LocalBackendWrite, OneFailingRowUndoesTheWholeCall)
{
    expectError(
        [] {
            db().from("parties")
                .insert(RowList {{{"name", "B"}}, {{"name", "C"}}, {{"name", "B"}}})
                .execute();
        },
        "23505", "duplicate key value violates unique constraint \"parties_user_name_key\"");
    EXPECT_EQ(db().from("parties").count(), 1);
}

// Wherever the refused row falls among rows written together, the call fails with that row's
// own refusal and keeps nothing, and rows that all pass keep their order.
TEST_F(LocalBackendWrite, ManyRowsStandOrFallTogetherInTheirOrder)
{
    const auto names = [](int count, int refused) {
        RowList rows;
        for (int i = 0; i < count; ++i)
            rows.append(Row {{"name", i == refused ? QString("Alpha") : QString("P%1").arg(i)}});
        return rows;
    };
    // 250 rows go in as more than one statement.
    for (const auto &[rows, fault] :
        {std::pair {12, 0}, {12, 7}, {12, 8}, {12, 11}, {250, 99}, {250, 100}, {250, 249}}) {
        const int count = rows;
        const int refused = fault;
        SCOPED_TRACE(QString("%1 of %2").arg(refused).arg(count).toStdString());
        expectError([&] { db().from("parties").insert(names(count, refused)).execute(); }, "23505",
            "duplicate key value violates unique constraint \"parties_user_name_key\"",
            "Key (user_id, name)=(" + uid + ", Alpha) already exists.");
        EXPECT_EQ(db().from("parties").count(), 1);
    }
    db().from("parties").insert(names(250, -1)).execute();
    const RowList stored = db().from("parties").select("name").order("id", Order::Asc).execute();
    ASSERT_EQ(stored.size(), 251);
    for (int i = 0; i < 250; ++i)
        EXPECT_EQ(stored[i + 1].value("name"), QString("P%1").arg(i));
}

// Of two refused rows, the first one's refusal is told, whichever check refuses each.
TEST_F(LocalBackendWrite, ManyRowsAreRefusedForTheirFirstFault)
{
    const Row taken {{"name", "Alpha"}};
    const Row nameless {{"city", "Pune"}};
    expectError(
        [&] {
            db().from("parties").insert(RowList {{{"name", "B"}}, taken, nameless}).execute();
        },
        "23505", "duplicate key value violates unique constraint \"parties_user_name_key\"");
    expectError(
        [&] {
            db().from("parties").insert(RowList {{{"name", "B"}}, nameless, taken}).execute();
        },
        "23502",
        "null value in column \"name\" of relation \"parties\" violates not-null constraint");
    EXPECT_EQ(db().from("parties").count(), 1);
}

TEST_F(LocalBackendWrite, DeletingAParentCascadesOrClearsItsChildren)
{
    const QVariant billId = db().from("bills")
                                .insert(Row {{"party_id", partyId}, {"bill_no", "B-1"}})
                                .select("id")
                                .single()
                                .value("id");
    db().from("bill_lines")
        .insert(RowList {
            {{"bill_id", billId}, {"item", "pen"}}, {{"bill_id", billId}, {"item", "ink"}}})
        .execute();
    db().from("notes").insert(Row {{"party_id", partyId}, {"body", "call back"}}).execute();

    db().from("parties").remove().eq("id", partyId).execute();
    EXPECT_EQ(db().from("bills").count(), 0);
    EXPECT_EQ(db().from("bill_lines").count(), 0);
    const Row note = db().from("notes").select("party_id, body").single();
    EXPECT_TRUE(note.value("party_id").isNull());
    EXPECT_EQ(note.value("body"), "call back");
}

TEST_F(LocalBackendWrite, RemoteProceduresRunAsOneUnit)
{
    cloud.backend().registerProcedure("add_two", [](const QVariantMap &params) {
        db().from("parties").insert(Row {{"name", params.value("first")}}).execute();
        db().from("parties").insert(Row {{"name", params.value("second")}}).execute();
        return QVariant(db().from("parties").count());
    });
    EXPECT_EQ(db().rpc("add_two", {{"first", "B"}, {"second", "C"}}).toLongLong(), 3);
    EXPECT_THROW(db().rpc("add_two", {{"first", "D"}, {"second", "Alpha"}}), CloudError);
    EXPECT_EQ(db().from("parties").count(), 3);
    EXPECT_EQ(db().from("parties").eq("name", "D").count(), 0);
}

// A procedure that only reads runs in the caller's unit when there is one, so it sees what the
// unit wrote; a write it tries is refused and leaves nothing behind.
TEST_F(LocalBackendWrite, ReadingProceduresSeeTheCallersUnitAndWriteNothing)
{
    using Access = cloud::LocalBackend::Access;
    cloud.backend().registerProcedure(
        "count_parties", [](const QVariantMap &) { return QVariant(db().from("parties").count()); },
        Access::Reads);
    cloud.backend().registerProcedure(
        "sneak_in",
        [](const QVariantMap &) {
            db().from("parties").insert(Row {{"name", "Sneak"}}).execute();
            return QVariant();
        },
        Access::Reads);
    EXPECT_EQ(db().rpc("count_parties").toLongLong(), 1);
    db().atomically([] {
        db().from("parties").insert(Row {{"name", "B"}}).execute();
        EXPECT_EQ(db().rpc("count_parties").toLongLong(), 2);
    });
    expectError(
        [] { db().rpc("sneak_in"); }, "25006", "cannot execute a write in a read-only transaction");
    EXPECT_THROW(db().atomically([] { db().rpc("sneak_in"); }), CloudError);
    EXPECT_EQ(db().from("parties").eq("name", "Sneak").count(), 0);
    db().from("parties").insert(Row {{"name", "C"}}).execute();
    EXPECT_EQ(db().rpc("count_parties").toLongLong(), 3);
}

namespace {

qint64 countedRows(const QString &path, const char *table = "accounts")
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement stat(db, "SELECT max(CAST(stat AS INTEGER)) FROM sqlite_stat1 WHERE tbl = ?");
    stat.bind(1, table);
    return stat.executeStep() && !stat.getColumn(0).isNull() ? stat.getColumn(0).getInt64() : 0;
}

} // namespace

TEST(LocalBackendStatistics, AreTakenAgainAtOpenOnlyOnceTheBooksHaveGrown)
{
    test::TestCloud cloud;
    cloud.signUp("owner@example.com");
    int next = 0;
    const auto add = [&](int count) {
        RowList rows;
        for (int i = 0; i < count; ++i)
            rows.append({{"account_name", QStringLiteral("A%1").arg(next++)}});
        db().from("accounts").insert(rows).execute();
    };
    struct Case
    {
        int added;
        qint64 counted; // after the next open
    };
    const Case cases[] = {{1500, 1500}, {400, 1500}, {1300, 3200}, {10, 3200}};
    for (const Case &c : cases) {
        add(c.added);
        cloud.restart();
        EXPECT_EQ(countedRows(cloud.databasePath()), c.counted) << next;
    }
}

// Rows another program wrote are found at the next open, in a table SQLite numbers by its
// sequence (the greatest id it handed out tells) as in one keyed otherwise (its last row tells).
TEST(LocalBackendStatistics, AreTakenAgainAtOpenAfterAnotherProgramWrote)
{
    struct Case
    {
        const char *table;
        const char *insert; // the rows numbered n
    };
    const Case cases[] = {
        {"units", "INSERT INTO units (user_id, unit_name) SELECT 'u', 'U' || i FROM n"},
        {"transports",
            "INSERT INTO transports (transport_id, user_id, transport_name) SELECT 'T' || i, 'u', "
            "'T' || i FROM n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        test::TestCloud cloud;
        cloud.signUp("owner@example.com");
        const auto add = [&](int from, int to) {
            SQLite::Database books(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
            books.exec("WITH RECURSIVE n(i) AS (SELECT " + std::to_string(from)
                + " UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(to) + ") "
                + c.insert);
        };
        add(1, 1200);
        cloud.restart();
        EXPECT_EQ(countedRows(cloud.databasePath(), c.table), 1200);
        add(1201, 2000); // not twice the count: no reason to count again
        cloud.restart();
        EXPECT_EQ(countedRows(cloud.databasePath(), c.table), 1200);
        add(2001, 2500);
        cloud.restart();
        EXPECT_EQ(countedRows(cloud.databasePath(), c.table), 2500);
    }
}

// One import can write most of the books in one unit; the planner must not wait for the next
// open to learn that the owner column tells no row from another.
TEST(LocalBackendStatistics, AreTakenAgainWhenOneWriteAddsManyRows)
{
    test::TestCloud cloud;
    cloud.signUp("owner@example.com");
    const auto add = [](int from, int count) {
        RowList rows;
        for (int i = from; i < from + count; ++i)
            rows.append({{"account_name", QStringLiteral("B%1").arg(i)}});
        db().from("accounts").insert(rows).execute();
    };
    add(0, 1500);
    EXPECT_EQ(countedRows(cloud.databasePath()), 1500);
    add(1500, 400); // a small write after them is no reason to count again
    EXPECT_EQ(countedRows(cloud.databasePath()), 1500);
}

// A save on large books must not read them all again: between writes only a table that has
// more than doubled since its count is counted, however many rows were written elsewhere.
TEST(LocalBackendStatistics, AreTakenAgainBetweenWritesOnlyForTablesThatGrew)
{
    test::TestCloud cloud;
    cloud.signUp("owner@example.com");
    int next = 0;
    const auto add = [&](const char *table, const char *column, int count) {
        RowList rows;
        for (int i = 0; i < count; ++i)
            rows.append({{column, QStringLiteral("R%1").arg(next++)}});
        db().from(table).insert(rows).execute();
    };
    add("accounts", "account_name", 1500);
    EXPECT_EQ(countedRows(cloud.databasePath()), 1500);
    add("accounts", "account_name", 700);
    add("units", "unit_name", 1200);
    EXPECT_EQ(countedRows(cloud.databasePath(), "units"), 1200);
    EXPECT_EQ(countedRows(cloud.databasePath()), 1500);
    add("accounts", "account_name", 1100); // 3300 rows: more than twice the 1500 counted
    EXPECT_EQ(countedRows(cloud.databasePath()), 3300);
    EXPECT_EQ(countedRows(cloud.databasePath(), "units"), 1200);
}

// A unit that writes many batches of vouchers keeps more page copies for its calls than fit in
// memory; spilled to a file they must still let the whole unit save.
TEST(LocalBackendUnits, ALargeUnitOfManyBatchesSavesWhole)
{
    test::TestCloud cloud;
    cloud.signUp("owner@example.com");
    constexpr int kBatches = 8;
    constexpr int kVouchers = 1000;
    db().atomically([] {
        for (int b = 0; b < kBatches; ++b) {
            RowList headers;
            for (int i = 0; i < kVouchers; ++i)
                headers.append({{"voucher_no", QStringLiteral("BV_%1_%2").arg(b).arg(i)},
                    {"voucher_type", "BANKING"},
                    {"transaction_date",
                        QStringLiteral("2024-%1-10T10:00:00")
                            .arg(1 + i % 12, 2, 10, QLatin1Char('0'))},
                    {"total_debit", 100.0}, {"total_credit", 100.0}});
            const RowList ids = db().from("transactions").insert(headers).select("id").execute();
            RowList entries;
            for (const Row &id : ids)
                for (const char *account : {"Bank", "Cash"})
                    entries.append({{"transaction_id", id.value("id")}, {"account", account},
                        {"debit_amount", 100.0}, {"credit_amount", 0.0}});
            db().from("transaction_entries").insert(entries).execute();
        }
    });
    EXPECT_EQ(db().from("transactions").count(), kBatches * kVouchers);
    EXPECT_EQ(db().from("transaction_entries").count(), 2 * kBatches * kVouchers);
}

TEST(LocalBackendIdentity, NoAccountCanChooseTheIdsAnotherAccountsRowsWillNeed)
{
    test::TestCloud cloud; // the application's schema
    cloud.signUp("attacker@example.com");
    const QString refusal = "cannot insert a non-DEFAULT value into column \"id\"";
    for (const QVariant &id : {QVariant(qint64(9223372036854775807LL)), QVariant(2), QVariant()})
        expectError(
            [&] {
                db().from("transactions").insert(Row {{"id", id}, {"voucher_no", "X-1"}}).execute();
            },
            "428C9", refusal, "Column \"id\" is an identity column defined as GENERATED ALWAYS.");
    const qint64 own = db().from("transactions")
                           .insert(Row {{"voucher_no", "X-1"}})
                           .select("id")
                           .single()
                           .value("id")
                           .toLongLong();
    expectError(
        [&] {
            db().from("transactions").update(Row {{"id", own + 1}}).eq("id", own).execute();
        },
        "428C9", "column \"id\" can only be updated to DEFAULT");

    cloud.signUp("victim@example.com");
    const qint64 next = db().from("transactions")
                            .insert(Row {{"voucher_no", "V-1"}})
                            .select("id")
                            .single()
                            .value("id")
                            .toLongLong();
    EXPECT_EQ(next, own + 1);
    // Client-made uuid keys stay, in one spelling only.
    const QString request = "A1B2C3D4E5F60718293A4B5C6D7E8F90";
    db().from("organizations_metadata").insert(Row {{"kbz_id", "KBZ-1"}}).execute();
    db().from("connection_requests")
        .insert(Row {
            {"id", request}, {"from_organization_id", "KBZ-1"}, {"to_organization_id", "KBZ-2"}})
        .execute();
    EXPECT_EQ(db().from("connection_requests").select("id").single().value("id").toString(),
        "a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90");
}

TEST_F(LocalBackendWrite, ValuesAColumnCannotHoldAreRefusedAsTheHostedDatabaseDoes)
{
    struct Case
    {
        const char *table;
        Row row;
        const char *code;
        QString message;
    };
    const Case cases[] = {
        {"parties", {{"name", "Big"}, {"balance", 1e13}}, "22003", "numeric field overflow"},
        {"parties", {{"name", "Big"}, {"balance", -9999999999999.996}}, "22003",
            "numeric field overflow"},
        {"parties", {{"name", "Big"}, {"balance", 5e16}}, "22003", "numeric field overflow"},
        {"parties", {{"name", "Big"}, {"rating", "99999999999999999999"}}, "22003",
            "value \"99999999999999999999\" is out of range for type integer"},
        {"parties", {{"name", "Big"}, {"rating", qint64(3000000000LL)}}, "22003",
            "value \"3000000000\" is out of range for type integer"},
        {"parties", {{"name", QString("Nul") + QChar(0) + "Byte"}}, "54000",
            "null character not permitted"},
    };
    for (const Case &c : cases)
        expectError([&] { db().from(c.table).insert(c.row).execute(); }, c.code, c.message);
    db().from("parties").insert(Row {{"name", "Largest"}, {"balance", 9999999999999.99}}).execute();
    EXPECT_EQ(
        db().from("parties").select("balance").eq("name", "Largest").single().value("balance"),
        9999999999999.99);

    // Two spellings of one uuid are one key.
    const QString bill = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
    db().from("bills").insert(Row {{"id", bill}, {"bill_no", "B-9"}}).execute();
    expectError(
        [&] {
            db().from("bills")
                .insert(Row {{"id", "0a1b2c3d4e5f60718293a4b5c6d7e8f9"}, {"bill_no", "B-10"}})
                .execute();
        },
        "23505", "duplicate key value violates unique constraint \"bills_pkey\"");
    EXPECT_EQ(db().from("bills").select("id").eq("bill_no", "B-9").single().value("id"),
        "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
}
