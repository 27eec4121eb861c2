/*
 * Checks that the totals the store keeps beside its tables agree with the rows they sum, through
 * edits, a rollback, reopening and writes from other connections. The fixture fills books for two
 * owners and leaves the second signed in. everyChange() applies one step at a time and calls an
 * expect function, which gets the same figures from the kept cells and from the rows.
 * filledOnOpening() drops a kept table and reopens the store; emptied() shows that an answer
 * really came from the table, and as it leaves no cells behind, tests call it last.
 */
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_account_type_days.h"
#include "cloud/local/local_kept_table.h"
#include "cloud/local/local_line_bands.h"
#include "cloud/local/local_row_counts.h"
#include "cloud/local/local_voucher_days.h"
#include "core/money.h"
#include "core/row_values.h"
#include "services/ledger/ledger_statement.h"
#include "support/aggregate_books.h"
#include "support/test_cloud.h"

#include <QJsonDocument>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace torvane {
namespace {

using test::AggregateBooks;

// Expense accounts of each kind of score (marketing, utilities, neither), lines in every band of
// amount, a credit to an expense, a name-only line, a line of nothing and a voucher with no date.
constexpr const char *kOwnerBooks = R"({
    "accounts": [
        {"name": "Cash", "type": "Cash"},
        {"name": "Sales", "type": "Income"},
        {"name": "Rent", "type": "Expense", "group": "Indirect Expenses"},
        {"name": "Ads", "type": "Expense", "group": "Marketing Expenses"},
        {"name": "Power", "type": "Expense", "group": "Utilities Expenses"}],
    "vouchers": [
        {"no": "V-1", "type": "PAYMENT", "date": "2024-04-10T09:00:00.000", "lines": [
            {"account": "Rent", "debit": 5000}, {"account": "Cash", "credit": 5000}]},
        {"no": "V-2", "type": "PAYMENT", "date": "2024-04-30T23:59:59.000", "lines": [
            {"account": "Ads", "debit": 20000}, {"account": "Cash", "credit": 20000}]},
        {"no": "V-3", "type": "JOURNAL", "date": "2024-05-01T00:00:00.000", "lines": [
            {"account": "Power", "debit": 60000}, {"account": "Cash", "credit": 60000}]},
        {"no": "V-4", "type": "Journal", "date": "2024-06-15T10:00:00.000", "lines": [
            {"account": "Cash", "debit": 100}, {"account": "Rent", "credit": 100}]},
        {"no": "V-5", "type": "payment", "date": null, "lines": [
            {"account": " RENT ", "debit": 300, "unlinked": true},
            {"account": "Cash", "credit": 300}]},
        {"no": "V-6", "type": "RECEIPT", "date": "2025-03-31T18:00:00.000", "lines": [
            {"account": "Power", "debit": 2000000}, {"account": "Sales", "credit": 2000000}]},
        {"no": "V-7", "type": "SALE", "date": "2024-07-01T00:00:00.000", "lines": [
            {"account": "Rent"}, {"account": "Ads", "debit": 0.01},
            {"account": "Cash", "credit": 0.01}]}]
})";

// Shares account names, a voucher number and a date with the owner's books but has its own amount,
// so a total that mixed the two owners would be off by 999.
constexpr const char *kOtherBooks = R"({
    "accounts": [{"name": "Rent", "type": "Expense", "group": "Indirect Expenses"},
        {"name": "Cash", "type": "Cash"}],
    "vouchers": [{"no": "V-1", "type": "PAYMENT", "date": "2024-04-10T09:00:00.000", "lines": [
        {"account": "Rent", "debit": 999}, {"account": "Cash", "credit": 999}]}]
})";

// Qt gives an empty object for JSON that does not parse, so a slip in the books above shows up as
// missing rows in the fixed counts, not as an error here.
QJsonObject keptBooks(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// Turns the whole answer into one text, so that a single comparison covers each row and field and
// a failure prints both sides.
QString keptAnswer(const char *procedure, const QVariantMap &params)
{
    return AggregateBooks::shaped(db().rpcRows(procedure, params), {});
}

// The expense totals' amount ranges the kept bands answer, each beside a range of the same lines
// that only reading them answers.
struct Range
{
    // An invalid QVariant leaves that end of the range open.
    QVariant low, high, linesLow, linesHigh;
};
// The second pair is wider by 0.001, or reaches 1e13 where the first is open. The amounts in these
// books are whole hundredths, so no line falls into the gap and both ranges take the same lines.
// The 2000000 debit of V-6 and the 100 credit of V-4 lie outside 0 to 1000000, so they tell the
// bounded ranges from the open ones.
const Range kRanges[] = {
    {0.0, 1'000'000.0, -0.001, 1'000'000.001},
    {{}, {}, -1e13, 1e13},
    {0.0, {}, -0.001, 1e13},
    {{}, 1'000'000.0, -1e13, 1'000'000.001},
};

void expectExpensesAsTheLines()
{
    const QVariantMap filters[] = {{}, {{"p_voucher_type", "PAYMENT"}},
        {{"p_group", "Marketing Expenses"}}, {{"p_account", "Rent"}}};
    // The inner loop copies each filter, so the bounds inserted for one range do not carry over to
    // the next. Four ranges by four filters give sixteen comparisons.
    for (const Range &range : kRanges)
        for (QVariantMap params : filters) {
            QVariantMap lines = params;
            params.insert({{"p_min", range.low}, {"p_max", range.high}});
            lines.insert({{"p_min", range.linesLow}, {"p_max", range.linesHigh}});
            EXPECT_EQ(keptAnswer("expense_totals", params), keptAnswer("expense_totals", lines))
                << QJsonDocument::fromVariant(params).toJson().toStdString();
        }
}

void expectKindsAsTheVouchers()
{
    // The dates sit on the edges of days: V-2 is one second before midnight on 2024-04-30 and V-3
    // is exactly at midnight on 2024-05-01, so a range that cut a day short or ran into the next
    // would show.
    const QVariantMap asked[] = {{}, {{"p_kind", "Payment"}}, {{"p_kind", "Journal"}},
        {{"p_from", "2024-04-10"}, {"p_to", "2024-04-30"}}, {{"p_to", "2024-05-01"}},
        {{"p_from", "2024-05-01"}}};
    for (QVariantMap params : asked) {
        params.insert("p_parts", QStringList {});
        QVariantMap vouchers = params;
        // No voucher in the books comes near a floor of -1e13, so the filter drops nothing and the
        // two answers have to be equal.
        vouchers.insert("p_min", -1e13);
        EXPECT_EQ(
            keptAnswer("voucher_flow_totals", params), keptAnswer("voucher_flow_totals", vouchers))
            << QJsonDocument::fromVariant(params).toJson().toStdString();
    }
}

// The owner's rows of each table the books touch, counted as a whole table (the kept count)
// and again through a filter that every row passes (the rows themselves).
QString countsOfTheOwner()
{
    // Needs a signed-in user, and counts the rows of that user only; a test changes owner by
    // signing in before the call.
    const QString owner = *SupabaseService::getCurrentUserId();
    QStringList kept, walked;
    for (const char *table : {"accounts", "transactions", "transaction_entries"}) {
        kept << QString::number(db().from(table).select("*").eq("user_id", owner).count());
        walked << QString::number(
            db().from(table).select("*").eq("user_id", owner).gte("id", 0).count());
    }
    // The comparison runs on each call, so callers that only want the returned text, such as "5 7
    // 15" for accounts, vouchers and lines, check the kept counts as well.
    EXPECT_EQ(kept.join(u' '), walked.join(u' '));
    return kept.join(u' ');
}

void expectCountsAsTheRows()
{
    countsOfTheOwner();
}

qint64 cashId()
{
    return db()
        .from("accounts")
        .select("id")
        .eq("account_name", "Cash")
        .single()
        .value("id")
        .toLongLong();
}

// The Cash account's breakdown by month and type as the store answers it.
QString keptBreakdown()
{
    // The groups are joined in the order the store returns them, without sorting, so the order is
    // tested along with the figures. A group reads "kind label debit credit lines", and the
    // undated month has an empty label, which leaves two spaces after "month".
    QStringList seen;
    const qint64 cash = cashId();
    for (const Row &group : db().rpcRows("account_statement_breakdown", {{"p_account_id", cash}}))
        seen.append(QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(group.value("kind").toString(), group.value("label").toString(),
                            RowValues::money(group.value("debit")).toString(),
                            RowValues::money(group.value("credit")).toString(),
                            group.value("lines").toString()));
    return seen.join(u'|');
}

// The same from the Cash lines carrying its id, in statement order (date, the undated first as
// this store sorts them, type rank, then as written), each group where its first line comes.
QString breakdownOfTheLines()
{
    const qint64 cash = cashId();
    // The filter is on the account id, so a line that only names Cash would not be part of the
    // breakdown. Each line brings its voucher along as a nested map, which the lambda below
    // unpacks.
    RowList lines = db().from("transaction_entries")
                        .select("id, created_at, debit_amount, credit_amount, "
                                "transactions(transaction_date, voucher_type)")
                        .eq("account_id", cash)
                        .execute();
    const auto voucher = [](const Row &line) { return line.value("transactions").toMap(); };
    const auto place = [&](const Row &line) {
        const QVariant date = voucher(line).value("transaction_date");
        // Tuples compare field by field, and false sorts before true, so a null date comes first.
        // The id at the end settles lines that agree in everything else, which makes the order the
        // same on each run.
        return std::tuple(!date.isNull(), date.toString(),
            LedgerStatement::voucherTypeRank(voucher(line).value("voucher_type").toString()),
            line.value("created_at").toString(), line.value("id").toLongLong());
    };
    std::stable_sort(lines.begin(), lines.end(),
        [&](const Row &a, const Row &b) { return place(a) < place(b); });
    struct Group
    {
        Money debit, credit;
        int lines = 0;
    };
    // std::map would hand the groups back sorted by label, so the order of first appearance is
    // kept apart. Index 0 is the month and index 1 the voucher type.
    QStringList order[2];
    std::map<QString, Group> groups[2];
    for (const Row &line : lines) {
        // The first seven characters of "2024-04-10T09:00:00.000" give "2024-04"; a null date
        // gives an empty label and so a group of its own. The type is taken as spelled, which
        // keeps "JOURNAL" and "Journal" apart.
        const QString labels[2] = {voucher(line).value("transaction_date").toString().left(7),
            voucher(line).value("voucher_type").toString()};
        for (int kind = 0; kind < 2; ++kind) {
            // Must run before the lookup below, since operator[] creates the group and the label
            // would then never be added to the order.
            if (!groups[kind].count(labels[kind]))
                order[kind].append(labels[kind]);
            Group &group = groups[kind][labels[kind]];
            group.debit += RowValues::money(line.value("debit_amount"));
            group.credit += RowValues::money(line.value("credit_amount"));
            ++group.lines;
        }
    }
    QStringList seen;
    for (int kind = 0; kind < 2; ++kind)
        for (const QString &label : order[kind]) {
            const Group &group = groups[kind].at(label);
            seen.append(QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(kind == 0 ? "month" : "type", label, group.debit.toString(),
                                group.credit.toString())
                            .arg(group.lines));
        }
    return seen.join(u'|');
}

void expectBreakdownAsTheLines()
{
    EXPECT_EQ(keptBreakdown(), breakdownOfTheLines());
}

// What the deletion overview reads for tables the store keeps counted (vouchers, their lines,
// sales) and tables counted from their rows (accounts, products), one named twice, one unknown;
// each owned table's count as a whole table agrees with it and with a walk of its rows.
QString overview()
{
    const QString owner = *SupabaseService::getCurrentUserId();
    const QVariantList tables {"accounts", "transactions", "products", "sales",
        "transaction_entries", "accounts", "no_such_table"};
    QStringList seen;
    // A table asked for twice comes back twice and an unknown one comes back with 0, as the
    // expected texts in the tests show.
    for (const Row &row : db().rpcRows("owner_row_counts", {{"p_tables", tables}})) {
        const QString table = row.value("table_name").toString();
        seen << table + u' ' + row.value("rows").toString();
        // The unknown name has no table to query, so only the row from the procedure is checked
        // for it.
        if (table == "no_such_table")
            continue;
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(db().from(table).select("*").eq("user_id", owner).count(),
            row.value("rows").toLongLong());
        EXPECT_EQ(db().from(table).select("*").eq("user_id", owner).gte("id", 0).count(),
            row.value("rows").toLongLong());
    }
    return seen.join(u'|');
}

// The store's own count triggers on `table`, from a connection of its own.
int countTriggersOn(const QString &path, const char *table)
{
    // SQLiteCpp opens read-only unless told otherwise, so looking at the triggers cannot change
    // the books.
    SQLite::Database raw(path.toStdString());
    SQLite::Statement find(raw,
        std::string("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? "
                    "AND name LIKE '")
            + cloud::LocalRowCounts::table + "%'");
    find.bind(1, table);
    // A count(*) without GROUP BY gives one row even when nothing matches, so a table without
    // triggers reads as 0.
    find.executeStep();
    return find.getColumn(0).getInt();
}

// The count triggers of `table` as the build before wrote them, a change of owner in two
// statements.
QString olderCountTriggers(const QString &table)
{
    // Builds one statement that adds `step` to the cell of the row's owner: the first row inserts
    // the cell, later ones run into it and add to it. A row without an owner is skipped, so it is
    // counted for nobody.
    const auto move = [&](const char *row, const char *step) {
        return QStringLiteral("INSERT INTO torvane_row_counts_1 (user_id, tbl, rows) SELECT "
                              "%1.\"user_id\", '%2', %3 WHERE %1.\"user_id\" IS NOT NULL ON "
                              "CONFLICT DO UPDATE SET rows = rows + excluded.rows;")
            .arg(QString::fromLatin1(row), table, QString::fromLatin1(step));
    };
    // All five places are filled by one arg() call, so text put in for one is not searched for the
    // markers of another.
    const QString trigger = QStringLiteral("CREATE TRIGGER torvane_row_counts_1_%1_%2 %3 ON "
                                           "\"%1\"%4 BEGIN %5 END;");
    // A change of owner takes 1 from the old owner and gives 1 to the new. IS NOT, unlike <>, also
    // holds when one side is NULL, so gaining or losing an owner fires the trigger too.
    return trigger.arg(table, "added", "AFTER INSERT", "", move("NEW", "1"))
        + trigger.arg(table, "removed", "AFTER DELETE", "", move("OLD", "-1"))
        + trigger.arg(table, "moved", "AFTER UPDATE OF \"user_id\"",
            " WHEN OLD.\"user_id\" IS NOT NEW.\"user_id\"", move("OLD", "-1") + move("NEW", "1"));
}

// SQLite raises this number whenever the schema changes, so an equal value before and after an
// opening means that no trigger or table was dropped or created in between.
qint64 schemaVersion(const QString &path)
{
    SQLite::Database raw(path.toStdString());
    SQLite::Statement version(raw, "PRAGMA schema_version");
    version.executeStep();
    return version.getColumn(0).getInt64();
}

class KeptTotals : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: each fill() writes for the user who signed up last, and the tests
        // start as the owner because that sign-up comes second.
        otherId = cloud.signUp("other@example.in");
        AggregateBooks::fill(cloud.client(), keptBooks(kOtherBooks));
        ownerId = cloud.signUp("owner@example.in");
        names = AggregateBooks::fill(cloud.client(), keptBooks(kOwnerBooks));
    }

    // Every kind of change to the lines and their vouchers, one after another.
    void everyChange(const std::function<void()> &expect)
    {
        // `names` maps ids to names, so key() searches it backwards by value.
        const qint64 power = names.key("Power");
        struct Step
        {
            const char *change;
            std::function<void()> apply;
        };
        // The steps build on one another, so their order is part of the test: V-2, for example,
        // has already moved from Ads to Power when its total changes. The first step does nothing,
        // which checks the totals as the fixture filled them.
        const Step steps[] = {
            {"nothing yet", [] {}},
            {"an amount changes to another band",
                [] {
                    db().from("transaction_entries")
                        .update({{"debit_amount", 15000}})
                        .eq("transaction_id", AggregateBooks::voucherId("V-1"))
                        .eq("account", "Rent")
                        .execute();
                }},
            {"a line moves to another account",
                [power] {
                    // Name and id change together, so the line leaves the cells of Ads and joins
                    // those of Power under either way of matching.
                    db().from("transaction_entries")
                        .update({{"account", "Power"}, {"account_id", power}})
                        .eq("transaction_id", AggregateBooks::voucherId("V-2"))
                        .eq("account", "Ads")
                        .execute();
                }},
            {"a line loses its account id",
                [] {
                    // Without an id only the name ties the line to its account, and " power"
                    // differs from "Power" in case and a leading space.
                    db().from("transaction_entries")
                        .update({{"account", " power"}, {"account_id", QVariant()}})
                        .eq("transaction_id", AggregateBooks::voucherId("V-3"))
                        .eq("account", "Power")
                        .execute();
                }},
            {"a voucher moves to another month",
                [] {
                    // Only the voucher is written here. Its lines stay untouched, yet their
                    // amounts have to move from 2024-04 to 2024-06 in totals that go by month.
                    db().from("transactions")
                        .update({{"transaction_date", "2024-06-10T08:00:00.000"}})
                        .eq("voucher_no", "V-1")
                        .execute();
                }},
            {"a voucher's type changes",
                [] {
                    db().from("transactions")
                        .update({{"voucher_type", "PAYMENT"}})
                        .eq("voucher_no", "V-3")
                        .execute();
                }},
            {"a voucher becomes a kind the flow keeps apart",
                [] {
                    db().from("transactions")
                        .update({{"voucher_type", "Rental"}})
                        .eq("voucher_no", "V-6")
                        .execute();
                }},
            {"a voucher loses its date",
                [] {
                    db().from("transactions")
                        .update({{"transaction_date", QVariant()}})
                        .eq("voucher_no", "V-4")
                        .execute();
                }},
            {"a voucher's total changes",
                [] {
                    // The voucher's own total changes while its lines do not, so totals taken from
                    // vouchers must move and those taken from lines must stay.
                    db().from("transactions")
                        .update({{"total_debit", 123.45}})
                        .eq("voucher_no", "V-2")
                        .execute();
                }},
            {"one line is deleted",
                [] {
                    // The name has to match as stored, with its spaces and capitals. The Cash line
                    // of V-5 remains, so the voucher itself lives on with one line.
                    db().from("transaction_entries")
                        .remove()
                        .eq("transaction_id", AggregateBooks::voucherId("V-5"))
                        .eq("account", " RENT ")
                        .execute();
                }},
            {"a voucher is deleted with its lines",
                [] { db().from("transactions").remove().eq("voucher_no", "V-6").execute(); }},
            {"a unit fails half-way",
                [] {
                    // The exception leaves atomically() after the deletion, which must then be
                    // undone in the kept totals as well as in the rows. Were V-3 really gone, the
                    // row count test would find 5 vouchers instead of 6.
                    try {
                        db().atomically([] {
                            db().from("transactions").remove().eq("voucher_no", "V-3").execute();
                            throw std::runtime_error("stop");
                        });
                    } catch (const std::runtime_error &) { }
                }},
        };
        for (const Step &step : steps) {
            SCOPED_TRACE(step.change);
            step.apply();
            expect();
        }
        // A store opened again keeps its totals.
        cloud.restart();
        cloud.signIn("owner@example.in");
        SCOPED_TRACE("opened again");
        expect();
    }

    // Books kept before the table was: it goes, and the next opening fills it from the books.
    void filledOnOpening(const char *table, const std::function<void()> &expect)
    {
        {
            SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
            cloud::LocalKeptTable::drop(raw, table);
        }
        cloud.restart();
        cloud.signIn("owner@example.in");
        SCOPED_TRACE("filled on opening");
        expect();
    }

    // The figures read from the kept table: emptied behind the store's back, they are empty.
    void emptied(const char *table, const char *procedure, const QVariantMap &params)
    {
        // Taken before the deletion, since it is the answer the emptied table must no longer give.
        // If the procedure read the books themselves, the two would be equal and the check would
        // fail.
        const QString full = keptAnswer(procedure, params);
        {
            SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
            raw.exec(std::string("DELETE FROM ") + table);
        }
        EXPECT_NE(keptAnswer(procedure, params), full);
    }

    // Writes `sql` through a connection of its own, as another program would.
    void writeApart(const QString &sql)
    {
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec(sql.toStdString());
    }

    // A fresh one for each test, as GoogleTest builds the fixture anew, so changes made in one
    // test do not reach the next.
    test::TestCloud cloud;
    QString otherId;
    QString ownerId;
    QHash<qint64, QString> names;
};

TEST_F(KeptTotals, ExpenseBandsFollowEveryChangeOfTheLinesAndTheirVouchers)
{
    everyChange(expectExpensesAsTheLines);
    filledOnOpening(cloud::LocalLineBands::table, expectExpensesAsTheLines);
    // Uses the bounds of the first entry in kRanges, a range the bands answer; one of the widened
    // ranges would still find the lines.
    emptied(cloud::LocalLineBands::table, "expense_totals", {{"p_min", 0}, {"p_max", 1e6}});
}

TEST_F(KeptTotals, VoucherDaysFollowEveryChangeOfTheVouchers)
{
    everyChange(expectKindsAsTheVouchers);
    filledOnOpening(cloud::LocalVoucherDays::table, expectKindsAsTheVouchers);
    // Asked without p_min, the form that is answered from the kept days.
    emptied(cloud::LocalVoucherDays::table, "voucher_flow_totals", {{"p_parts", QStringList {}}});
}

TEST_F(KeptTotals, RowCountsFollowEveryChangeOfTheRows)
{
    EXPECT_EQ(countsOfTheOwner(), "5 7 15");
    everyChange(expectCountsAsTheRows);
    // From 7 vouchers and 15 lines, V-6 takes one voucher and two lines and V-5 loses one line,
    // which leaves 6 and 12. The unit that failed takes nothing.
    EXPECT_EQ(countsOfTheOwner(), "5 6 12");
    db().from("accounts").insert({{"account_name", "Bank"}}).execute();
    EXPECT_EQ(countsOfTheOwner(), "6 6 12");
    filledOnOpening(cloud::LocalRowCounts::table, expectCountsAsTheRows);
    // The other owner's rows are counted apart.
    cloud.signIn("other@example.in");
    EXPECT_EQ(countsOfTheOwner(), "2 1 2");
    cloud.signIn("owner@example.in");
    const QString owner = *SupabaseService::getCurrentUserId();
    // Read before the cells are deleted. Vouchers are the table to ask about here, since accounts
    // are counted from their rows and would give the same number afterwards.
    const qint64 full = db().from("transactions").select("*").eq("user_id", owner).count();
    {
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec(std::string("DELETE FROM ") + cloud::LocalRowCounts::table);
    }
    EXPECT_NE(db().from("transactions").select("*").eq("user_id", owner).count(), full);
}

// A master table is counted from its rows, so it keeps no triggers and no cells: its counts
// follow every write, while emptying the kept cells behind the store's back shows which tables
// read them.
TEST_F(KeptTotals, MasterTablesAreCountedFromTheirRows)
{
    EXPECT_EQ(overview(),
        "accounts 5|transactions 7|products 0|sales 0|transaction_entries 15|accounts 5|"
        "no_such_table 0");
    EXPECT_EQ(countTriggersOn(cloud.databasePath(), "accounts"), 0);
    // One trigger each for a row added, a row removed and a change of owner.
    EXPECT_EQ(countTriggersOn(cloud.databasePath(), "sales"), 3);
    db().from("accounts").insert({{"account_name", "Bank"}}).execute();
    db().from("products")
        .insert(RowList {{{"product_name", "Soap"}}, {{"product_name", "Oil"}}})
        .execute();
    db().from("products").remove().eq("product_name", "Oil").execute();
    db().from("sales").insert({{"voucher_number", "S-1"}}).execute();
    // Two products go in and one is removed again, which leaves 1. The other owner's overview
    // below must show none of these writes.
    EXPECT_EQ(overview(),
        "accounts 6|transactions 7|products 1|sales 1|transaction_entries 15|accounts 6|"
        "no_such_table 0");
    cloud.signIn("other@example.in");
    EXPECT_EQ(overview(),
        "accounts 2|transactions 1|products 0|sales 0|transaction_entries 2|accounts 2|"
        "no_such_table 0");
    // Removes the cells of both owners but leaves the triggers and the rows in place.
    writeApart(QStringLiteral("DELETE FROM torvane_row_counts_1"));
    cloud.signIn("owner@example.in");
    // Asks the procedure directly, because overview() also compares with a walk of the rows, and
    // that no longer agrees once the cells are gone.
    const auto rows = db().rpcRows("owner_row_counts",
        {{"p_tables", QVariantList {"accounts", "products", "sales", "transactions"}}});
    QStringList seen;
    for (const Row &row : rows)
        seen << row.value("rows").toString();
    // Accounts and products still give 6 and 1 from their rows. Sales and vouchers give 0 although
    // 1 and 7 rows exist, so these two are read from the cells.
    EXPECT_EQ(seen.join(u' '), "6 1 0 0");
}

// Rows another program inserts, deletes or gives to another owner (or to none) are counted as
// the store's own writes are, in kept tables and master tables alike.
TEST_F(KeptTotals, CountsFollowRowsWrittenByAnotherConnection)
{
    db().from("sales")
        .insert(RowList {{{"voucher_number", "S-1"}}, {{"voucher_number", "S-2"}},
            {{"voucher_number", "S-3"}}, {{"voucher_number", "S-4"}}})
        .execute();
    // Of the owner's sales, S-1 is deleted, S-2 goes to the other owner and S-3 to nobody, while
    // S-5 is added: S-44 and S-5 remain, so 2. The other owner has O-1 and S-2, also 2. Renaming
    // S-4 changes no owner and must not move a count.
    writeApart(QStringLiteral(
        "INSERT INTO sales (user_id, voucher_number) VALUES ('%1', 'S-5'), ('%2', 'O-1');"
        "INSERT INTO products (user_id, product_name) VALUES ('%1', 'Soap'), ('%1', 'Oil');"
        "INSERT INTO accounts (user_id, account_name) VALUES ('%2', 'Bank');"
        "DELETE FROM sales WHERE voucher_number = 'S-1';"
        "UPDATE sales SET user_id = '%2' WHERE voucher_number = 'S-2';"
        "UPDATE sales SET user_id = NULL WHERE voucher_number = 'S-3';"
        "UPDATE sales SET voucher_number = 'S-44' WHERE voucher_number = 'S-4';"
        "UPDATE products SET user_id = '%2' WHERE product_name = 'Oil';")
                   .arg(ownerId, otherId));
    EXPECT_EQ(overview(),
        "accounts 5|transactions 7|products 1|sales 2|transaction_entries 15|accounts 5|"
        "no_such_table 0");
    cloud.signIn("other@example.in");
    EXPECT_EQ(overview(),
        "accounts 3|transactions 1|products 1|sales 2|transaction_entries 2|accounts 3|"
        "no_such_table 0");
}

// Books an older build kept counted every owned table, with two statements for a change of
// owner. Their next opening drops the masters' triggers and cells and rewrites the kept tables'
// owner trigger, once: the opening after finds the books as it left them.
TEST_F(KeptTotals, OlderBooksLoseTheCountsOfTheirMasterTablesOnce)
{
    // The present triggers on sales have to go first, because the older ones carry the same names
    // and could not be created beside them.
    writeApart(olderCountTriggers("accounts")
        + QStringLiteral("DROP TRIGGER torvane_row_counts_1_sales_added;"
                         "DROP TRIGGER torvane_row_counts_1_sales_removed;"
                         "DROP TRIGGER torvane_row_counts_1_sales_moved;")
        + olderCountTriggers("sales")
        + QStringLiteral("INSERT INTO torvane_row_counts_1 VALUES ('%1', 'accounts', 99);"
                         "UPDATE torvane_layout_stamp SET layout = 'an older build';")
              .arg(ownerId));
    EXPECT_EQ(countTriggersOn(cloud.databasePath(), "accounts"), 3);
    cloud.restart();
    cloud.signIn("owner@example.in");
    EXPECT_EQ(countTriggersOn(cloud.databasePath(), "accounts"), 0);
    EXPECT_EQ(countTriggersOn(cloud.databasePath(), "sales"), 3);
    EXPECT_EQ(overview(),
        "accounts 5|transactions 7|products 0|sales 0|transaction_entries 15|accounts 5|"
        "no_such_table 0");
    // Tries the rewritten triggers in use: two sales are added and S-1 then changes owner through
    // another connection, which has to leave the owner with 1.
    db().from("sales")
        .insert(RowList {{{"voucher_number", "S-1"}}, {{"voucher_number", "S-2"}}})
        .execute();
    writeApart(QStringLiteral("UPDATE sales SET user_id = '%1' WHERE voucher_number = 'S-1'")
                   .arg(otherId));
    EXPECT_EQ(overview(),
        "accounts 5|transactions 7|products 0|sales 1|transaction_entries 15|accounts 5|"
        "no_such_table 0");
    // Opened in full once more, as by yet another build: it finds every trigger as it would
    // write it, and changes nothing.
    const qint64 version = schemaVersion(cloud.databasePath());
    writeApart(QStringLiteral("UPDATE torvane_layout_stamp SET layout = 'an older build'"));
    cloud.restart();
    cloud.signIn("owner@example.in");
    EXPECT_EQ(schemaVersion(cloud.databasePath()), version);
    EXPECT_EQ(overview(),
        "accounts 5|transactions 7|products 0|sales 1|transaction_entries 15|accounts 5|"
        "no_such_table 0");
}

// The breakdown of the statement an account's analysis shows, read from the kept type days: an
// undated line in a month of its own, types of one name in two spellings apart.
TEST_F(KeptTotals, AccountTypeDaysFollowEveryChangeOfTheLinesAndTheirVouchers)
{
    // April holds V-1 and V-2, 5000 + 20000 = 25000 over two lines. The undated V-5 comes first,
    // so its type "payment" leads the types as well. V-6 has no Cash line, so March 2025 does not
    // appear.
    EXPECT_EQ(keptBreakdown(),
        "month  0.00 300.00 1|month 2024-04 0.00 25000.00 2|month 2024-05 0.00 60000.00 1|"
        "month 2024-06 100.00 0.00 1|month 2024-07 0.00 0.01 1|type payment 0.00 300.00 1|"
        "type PAYMENT 0.00 25000.00 2|type JOURNAL 0.00 60000.00 1|type Journal 100.00 0.00 1|"
        "type SALE 0.00 0.01 1");
    everyChange(expectBreakdownAsTheLines);
    filledOnOpening(cloud::LocalAccountTypeDays::table, expectBreakdownAsTheLines);
    const QVariant cash
        = db().from("accounts").select("id").eq("account_name", "Cash").single().value("id");
    emptied(cloud::LocalAccountTypeDays::table, "account_statement_breakdown",
        {{"p_account_id", cash}});
}

// The figures the expense screen shows for the whole books by default, read from the kept bands.
TEST_F(KeptTotals, ExpenseTotalsOfTheWholeBooksScoreEachBand)
{
    // Leaves out the credit of 100 in V-4 and the 2000000 of V-6, which lie outside the range; the
    // Rent line of nothing in V-7 makes no entry either. The name-only " RENT " line is listed
    // under Rent with an empty month, and types come back in lower case.
    const QString rows = keptAnswer("expense_totals", {{"p_min", 0}, {"p_max", 1e6}});
    EXPECT_EQ(rows.toStdString(),
        QStringLiteral(
            R"([{"account":"Rent","amount":300,"entries":1,"group_account":"Indirect Expenses",)"
            R"("month":"","score_total":100,"voucher_type":"payment"},)"
            R"({"account":"Ads","amount":20000,"entries":1,"group_account":"Marketing Expenses",)"
            R"("month":"2024-04","score_total":95,"voucher_type":"payment"},)"
            R"({"account":"Rent","amount":5000,"entries":1,"group_account":"Indirect Expenses",)"
            R"("month":"2024-04","score_total":100,"voucher_type":"payment"},)"
            R"({"account":"Power","amount":60000,"entries":1,"group_account":"Utilities )"
            R"(Expenses","month":"2024-05","score_total":65,"voucher_type":"journal"},)"
            R"({"account":"Ads","amount":0.01,"entries":1,"group_account":"Marketing Expenses",)"
            R"("month":"2024-07","score_total":100,"voucher_type":"sale"}])")
            .toStdString());
}

} // namespace
} // namespace torvane
