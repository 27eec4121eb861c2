/*
 * Calls the store's named procedures through CloudClient and compares their answers with known
 * books. The parameterised tests run once on the embedded backend and once over REST, so both must
 * give the same answers. One plain test checks the SQL function torvane_count_distinct on a bare
 * SQLite database. The later tests change the books in several ways, also over a second connection
 * to the file, and ask again after each change, so an answer kept from before the change would be
 * noticed.
 */
#include "cloud/client/cloud_client.h"
#include "cloud/client/cloud_error.h"
#include "cloud/local/local_aggregates.h"
#include "support/aggregate_books.h"
#include "support/either_backend.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using cloud::CloudClient;
using test::AggregateBooks;

// Adds nothing to the base class; it gives the parameterised tests their suite name. The bool
// parameter selects the backend that client() talks to.
class LocalAggregates : public test::EitherBackend
{
};

// torvane_count_distinct against count(DISTINCT) over the same rows, per group, in a column of
// no type (where 1 and 1.0 are one value, '1' another) and in an INTEGER one.
TEST(LocalAggregateFunctions, CountDistinctAsSqliteDoes)
{
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
    // SQLite keeps custom functions per connection, so this has to run on the same handle that the
    // queries below use.
    cloud::LocalAggregates::installFunctions(db.getHandle());
    db.exec("CREATE TABLE t (g, x, n INTEGER)");
    // Group a holds three values in x: 1 and 1.0 as one, the text '1', and 2.5; NULL is not
    // counted. In n the text '1' is converted to the integer 1, which leaves two. Group b keeps
    // the text k, the blob of the same byte and the capital K apart. In group c both zeros are one
    // value, while 1e19 and the largest 64-bit integer differ in n. Group d has only NULL and
    // counts 0.
    db.exec("INSERT INTO t VALUES ('a', 1, 1), ('a', 1.0, 1), ('a', '1', '1'), ('a', 2.5, 2.5), "
            "('a', 2.5, 2.5), ('a', NULL, NULL), ('b', 'k', 'k'), ('b', 'k', 'k'), "
            "('b', x'6b', x'6b'), ('b', 'K', 'K'), ('c', -0.0, 0), ('c', 0, -0.0), "
            "('c', 1e19, 1e19), ('c', 1e19, 9223372036854775807), ('d', NULL, NULL)");
    for (const char *column : {"x", "n"}) {
        const std::string by = std::string(" FROM t GROUP BY g ORDER BY g");
        // Runs one counting expression over the groups and writes the result as text, for column x
        // "a=3;b=3;c=2;d=0;", so that two expressions compare as strings.
        const auto counts = [&](const std::string &count) {
            SQLite::Statement st(db, "SELECT g, " + count + by);
            std::string out;
            while (st.executeStep())
                out += st.getColumn(0).getString() + '=' + st.getColumn(1).getString() + ';';
            return out;
        };
        const std::string x(column);
        EXPECT_EQ(counts("torvane_count_distinct(" + x + ")"), counts("count(DISTINCT " + x + ")"))
            << column;
    }
    // Without GROUP BY an aggregate gives one row even when no row matches. The function then has
    // to answer 0 without having been handed a single value.
    SQLite::Statement none(db, "SELECT torvane_count_distinct(x) FROM t WHERE 0");
    ASSERT_TRUE(none.executeStep());
    EXPECT_EQ(none.getColumn(0).getInt64(), 0);
    // Fixes the figure itself, so the test does not rest on the comparison alone.
    SQLite::Statement some(db, "SELECT torvane_count_distinct(x) FROM t WHERE g = 'a'");
    ASSERT_TRUE(some.executeStep());
    EXPECT_EQ(some.getColumn(0).getInt64(), 3);
}

TEST_P(LocalAggregates, GiveTheFiguresOfTheSignedInOwnersBooksOnly)
{
    const QJsonObject books = AggregateBooks::fixture().value("books").toObject();
    // The other owner's books are filled first and stay in the same store. A procedure that failed
    // to restrict itself to the session's user would mix them into the figures.
    client().signUp("other@example.in", "secret-123");
    AggregateBooks::fill(client(), books.value("other").toObject());
    client().signUp("owner@example.in", "secret-123");
    // Maps the ids that the store assigned to the account names, because the fixture knows
    // accounts only by name.
    const QHash<qint64, QString> names
        = AggregateBooks::fill(client(), books.value("owner").toObject());

    for (const QJsonValue &c : AggregateBooks::fixture().value("cases").toArray()) {
        const QString procedure = c["procedure"].toString();
        QVariantMap params = c["params"].toObject().toVariantMap();
        // An account id is written as the account's name, as the rows write it.
        if (params.contains("p_account_id"))
            params["p_account_id"] = names.key(params.value("p_account_id").toString());
        // Puts the procedure and its parameters into the failure text, as one loop runs all the
        // cases.
        SCOPED_TRACE(QString(
            procedure + u' ' + QJsonDocument(c["params"].toObject()).toJson(QJsonDocument::Compact))
                         .toStdString());
        // Both sides go through shaped() to become comparable. The actual rows get the id map as
        // well, since their ids are not known in advance.
        EXPECT_EQ(AggregateBooks::shaped(client().rpcRows(procedure, params), names),
            AggregateBooks::shaped(c["rows"].toArray()));
    }
}

TEST_P(LocalAggregates, RefuseSignedOutCallersAndDatesThatAreNoDates)
{
    // Returns the code of the CloudError, or "none" if the call went through, so that each check
    // below fits on one line.
    const auto code = [&](const QVariantMap &params) {
        try {
            client().rpcRows("account_totals", params);
        } catch (const cloud::CloudError &e) {
            return e.code();
        }
        return QStringLiteral("none");
    };
    client().signUp("owner@example.in", "secret-123");
    EXPECT_EQ(code({{"p_to", "2024-04-30"}}), "none");
    // 22007 is PostgreSQL's code for an invalid date format. A day-first date and one without
    // leading zeros are both refused: the text must be year, month and day in full width.
    EXPECT_EQ(code({{"p_to", "31-04-2024"}}), "22007");
    EXPECT_EQ(code({{"p_to", "2024-4-1"}}), "22007");
    // Text that merely begins with a valid date is refused as a whole and does not get as far as
    // being used in a query.
    EXPECT_EQ(code({{"p_from", "2024-04-01'; drop table accounts; --"}}), "22007");
    client().signOut();
    // 42501 is PostgreSQL's code for insufficient privilege. No date is passed, so the refusal
    // comes from the missing session.
    EXPECT_EQ(code({}), "42501");
}

// Stored names in every form a normal form is taken of: plain ASCII (keyed on its bytes),
// entities and non-ASCII blanks (keyed through the normalizer), and one name per normal form.
TEST_P(LocalAggregates, FindAccountsWhoseStoredNameHasTheNormalFormAsked)
{
    client().signUp("owner@example.in", "secret-123");
    // The names that match differ in case, in blanks at the ends or in a row, in &amp; for an
    // ampersand, or in a no-break space. The last two must not match: an underscore is neither a
    // blank nor a wildcard, and a blank between words cannot be left out.
    const struct
    {
        const char *stored;
        const char *asked;
        bool found;
    } cases[] = {
        {"  Mehta\tBROS \r\n", "mehta bros", true},
        {"Shah   &amp;  Sons", "SHAH & SONS", true},
        {"Gupta\u00a0Stores", "gupta stores", true},
        {"D\u00e9sai Traders", "D\u00c9SAI  TRADERS", true},
        {"Rao_Traders", "rao traders", false},
        {"Iyer Bros", "iyerbros", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        client()
            .from("accounts")
            .insert(Row {{"account_name", QString::fromUtf8(c.stored)}})
            .execute();
        const RowList found = client().rpcRows(
            "accounts_named", {{"p_names", QVariantList {QString::fromUtf8(c.asked)}}});
        // The size is asserted because first() must not be called on an empty list.
        ASSERT_EQ(found.size(), c.found ? 1 : 0);
        if (c.found) {
            EXPECT_EQ(found.first().value("account_name").toString(), QString::fromUtf8(c.stored));
        }
        // Each case removes its account again, so the next one searches books that hold only its
        // own name.
        client()
            .from("accounts")
            .remove()
            .eq("account_name", QString::fromUtf8(c.stored))
            .execute();
    }
}

// The accounts found by their names' normal form follow every change of the books: an account
// added or renamed, a unit undone, another program's write.
TEST_P(LocalAggregates, FindAccountsByNameAfterEveryChangeOfTheBooks)
{
    // The id is kept for the raw insert further down, which has to name the owner itself.
    const QString owner = client().signUp("owner@example.in", "secret-123").user->id;
    // Asks by normal form but returns the names as stored, so a rename shows in the answer and not
    // only in the number of rows.
    const auto named = [&](const QString &name) {
        QStringList found;
        for (const Row &row :
            client().rpcRows("accounts_named", {{"p_names", QVariantList {name}}}))
            found << row.value("account_name").toString();
        return found;
    };
    client().from("accounts").insert(Row {{"account_name", "Alpha"}}).execute();
    EXPECT_EQ(named("alpha"), QStringList {"Alpha"});
    client()
        .from("accounts")
        .update(Row {{"account_name", "Beta"}})
        .eq("account_name", "Alpha")
        .execute();
    // After the rename the old name must find nothing and the new one must find the account;
    // checking only one of them would miss a stale entry.
    EXPECT_EQ(named("alpha"), QStringList {});
    EXPECT_EQ(named("BETA"), QStringList {"Beta"});
    // This update leaves the name alone. The account is still found by the same key, but the row
    // returned must carry the new balance.
    client().from("accounts").update(Row {{"balance", 5}}).eq("account_name", "Beta").execute();
    EXPECT_EQ(client()
                  .rpcRows("accounts_named", {{"p_names", QVariantList {"beta"}}})
                  .value(0)
                  .value("balance")
                  .toDouble(),
        5.0);
    // Inside the unit the lookups already see its own uncommitted insert and rename. After the
    // throw they have to go back: Gamma is gone and Beta has its name again.
    EXPECT_THROW(client().atomically([&] {
        client().from("accounts").insert(Row {{"account_name", "Gamma"}}).execute();
        EXPECT_EQ(named("gamma"), QStringList {"Gamma"});
        client()
            .from("accounts")
            .update(Row {{"account_name", "Delta"}})
            .eq("account_name", "Beta")
            .execute();
        EXPECT_EQ(named("delta"), QStringList {"Delta"});
        throw std::runtime_error("undone");
    }),
        std::exception);
    EXPECT_EQ(named("gamma"), QStringList {});
    EXPECT_EQ(named("beta"), QStringList {"Beta"});
    {
        // This insert goes past the client, so the client gets no notice of it through its own
        // calls. The next lookup must still find the new account.
        SQLite::Database other(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement add(
            other, "INSERT INTO accounts (user_id, account_name) VALUES (?, 'Epsilon')");
        add.bind(1, owner.toStdString());
        add.exec();
    }
    EXPECT_EQ(named("epsilon"), QStringList {"Epsilon"});
}

// As the hosted function (tests/sql/store_promises_test.sql): the names as stored while every
// one is, else by either form of the names; then the ids the names did not find, each once.
TEST_P(LocalAggregates, FindTheAccountsAVouchersLinesName)
{
    client().signUp("owner@example.in", "secret-123");
    // Remembers the id assigned to each name, both to ask by id and to check the ids returned.
    QHash<QString, qint64> ids;
    for (const char *name : {"Till", "Income", "Mehta  Bros"})
        ids.insert(name,
            client()
                .from("accounts")
                .insert(Row {{"account_name", name}})
                .select("id")
                .single()
                .value("id")
                .toLongLong());
    // In the first case the id repeats the account found by name, which must come back once. In
    // the second "mehta bros" is not a stored name, so the normal form finds "Mehta  Bros", and
    // Income joins by its id. An unknown name finds nothing and is no error, and with no names the
    // ids alone decide.
    const struct
    {
        QStringList names;
        QVariantList ids;
        QStringList found; // by name
    } cases[] = {
        {{"Till"}, {ids["Till"]}, {"Till"}},
        {{"Till", "mehta bros"}, {ids["Income"]}, {"Income", "Mehta  Bros", "Till"}},
        {{"Nobody"}, {}, {}},
        {{}, {ids["Income"], ids["Till"]}, {"Income", "Till"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.names.join(',').toStdString());
        const QVariantList names(c.names.begin(), c.names.end());
        QStringList found;
        for (const Row &row : client().rpcRows("accounts_for_lines",
                 {{"p_names", names}, {"p_given", names}, {"p_ids", c.ids}})) {
            // An account whose name was not added above would look up as id 0 and fail here.
            EXPECT_EQ(
                row.value("id").toLongLong(), ids.value(row.value("account_name").toString()));
            found << row.value("account_name").toString();
        }
        // The order of the rows is not checked, so the names are sorted to match the lists in the
        // table. A list rather than a set keeps duplicates visible.
        found.sort();
        EXPECT_EQ(found, c.found);
    }
}

// What a posting reads again and again, a voucher's accounts and its type's running numbers,
// is what the books hold after each posting, a refused one, any other write and another
// program's.
TEST_P(LocalAggregates, PostingsReadTheirAccountsAndNumbersAsStored)
{
    const QString owner = client().signUp("owner@example.in", "secret-123").user->id;
    const auto add = [&](const char *name, double balance) {
        return client()
            .from("accounts")
            .insert(Row {{"account_name", name}, {"balance", balance}})
            .select("id")
            .single()
            .value("id")
            .toLongLong();
    };
    const qint64 till = add("Till", 10);
    const qint64 sales = add("Sales", 0);
    // Reads both accounts through the procedure that looks up a voucher's accounts, not from the
    // table, since that is the answer which has to stay current.
    const auto balances = [&] {
        const QVariantList names {"Till", "Sales"};
        QMap<QString, double> found;
        for (const Row &row : client().rpcRows("accounts_for_lines",
                 {{"p_names", names}, {"p_given", names}, {"p_ids", QVariantList {}}}))
            found.insert(row.value("account_name").toString(), row.value("balance").toDouble());
        return found;
    };
    // Writes the answer as the greatest number, a blank, and the strays joined by commas: "1001
    // RV_X". With nothing posted it reads "none " with the blank at the end.
    const auto numbers = [&] {
        const Row answer = client().rpc("voucher_numbers", {{"p_voucher_type", "RECEIPT"}}).toMap();
        QStringList strays;
        for (const QVariant &number : answer.value("strays").toList())
            strays << number.toString();
        return (answer.value("greatest").isNull() ? QString("none")
                                                  : answer.value("greatest").toString())
            + " " + strays.join(',');
    };
    // Posts a receipt of two lines, debiting Till and crediting Sales with the same amount. The
    // moves carry the signed changes of the balances, plus for Till and minus for Sales. A null
    // sequence makes the voucher's number one of the strays.
    const auto post = [&](const QString &number, const QVariant &sequence, double amount) {
        const auto line = [&](const char *name, qint64 id, double debit, double credit) {
            return QVariant(Row {{"account", name}, {"account_id", id}, {"debit_amount", debit},
                {"credit_amount", credit}});
        };
        client().rpc("post_voucher",
            {{"p_voucher",
                 Row {{"voucher_no", number}, {"voucher_seq", sequence},
                     {"voucher_type", "RECEIPT"}, {"total_debit", amount},
                     {"total_credit", amount}}},
                {"p_entries",
                    QVariantList {line("Till", till, amount, 0), line("Sales", sales, 0, amount)}},
                {"p_moves",
                    QVariantList {Row {{"account_id", till}, {"amount", amount}},
                        Row {{"account_id", sales}, {"amount", -amount}}}}});
    };
    using Balances = QMap<QString, double>;
    EXPECT_EQ(balances(), (Balances {{"Till", 10}, {"Sales", 0}}));
    EXPECT_EQ(numbers(), "none ");
    // Till goes from 10 to 15 and Sales from 0 to -5.
    post("RV_1001", 1001, 5);
    EXPECT_EQ(balances(), (Balances {{"Till", 15}, {"Sales", -5}}));
    EXPECT_EQ(numbers(), "1001 ");
    // 1.25 is exact in binary, so the sums 16.25 and -6.25 can be compared without a tolerance.
    // Having no sequence, RV_X is listed as a stray and the greatest number stays 1001.
    post("RV_X", QVariant(), 1.25);
    EXPECT_EQ(balances(), (Balances {{"Till", 16.25}, {"Sales", -6.25}}));
    EXPECT_EQ(numbers(), "1001 RV_X");
    // A number already taken: nothing of it stays.
    EXPECT_THROW(post("RV_1001", 1002, 100), cloud::CloudError);
    // The refused voucher had a new sequence, 1002, and an amount of 100. Neither may show, so the
    // balances and the greatest number are those from before the attempt.
    EXPECT_EQ(balances(), (Balances {{"Till", 16.25}, {"Sales", -6.25}}));
    EXPECT_EQ(numbers(), "1001 RV_X");
    // A plain table update, not a posting, sets Till's balance to 100 outright; the next lookup
    // must show it.
    client().from("accounts").update(Row {{"balance", 100}}).eq("id", till).execute();
    EXPECT_EQ(balances(), (Balances {{"Till", 100}, {"Sales", -6.25}}));
    {
        // Writes over a second connection, past the client. One statement changes a balance and
        // the other adds a voucher with its owner set by hand, so both kinds of answer have to be
        // read anew.
        SQLite::Database other(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        other.exec("UPDATE accounts SET balance = 7 WHERE account_name = 'Sales'");
        SQLite::Statement voucher(other,
            "INSERT INTO transactions (user_id, voucher_no, voucher_seq, voucher_type, "
            "created_at) VALUES (?, 'RV_2000', 2000, 'RECEIPT', '2024-04-01T10:00:00')");
        voucher.bind(1, owner.toStdString());
        voucher.exec();
    }
    EXPECT_EQ(balances(), (Balances {{"Till", 100}, {"Sales", 7}}));
    // The voucher added from outside raises the greatest number from 1001 to 2000, while the stray
    // stays listed.
    EXPECT_EQ(numbers(), "2000 RV_X");
}

// Runs each TEST_P above twice and names the runs after the backend, so a failure shows which of
// the two gave the wrong answer.
INSTANTIATE_TEST_SUITE_P(Backends, LocalAggregates, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? "rest" : "embedded"; });

} // namespace
} // namespace torvane
