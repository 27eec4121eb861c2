/*
 * Checks that the other account a statement names beside each line stays right however the voucher
 * lines change. The expected answer is worked out afresh from the raw lines, and the statement
 * procedures are asked for theirs, both whole and paged. One test applies a chain of changes to
 * the same books and compares after each. The other blanks the sides stored on the vouchers,
 * reopens the database and expects them to be filled in again.
 */
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_kept_table.h"
#include "cloud/local/local_voucher_sides.h"
#include "support/aggregate_books.h"
#include "support/test_cloud.h"

#include <QMap>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace torvane {
namespace {

// Per account id, "voucher: other side" of each of its lines, sorted.
using Sides = QMap<qint64, QStringList>;

// What the statement's other side is by its rule, worked out from the lines themselves: the
// first line of the voucher (by entry order, then id) that names an account without the line's
// id, its name when it carries an id of its own.
Sides sidesOfTheLines()
{
    // The sorting carries the rule: the inner loop below stops at the first line that fits, which
    // is the right one only when lines come by entry order and then id.
    const RowList lines = db().from("transaction_entries")
                              .select("id, account, account_id, entry_order, transaction_id, "
                                      "transactions!inner(voucher_no)")
                              .order("transaction_id", cloud::Order::Asc)
                              .order("entry_order", cloud::Order::Asc)
                              .order("id", cloud::Order::Asc)
                              .execute();
    Sides sides;
    for (const Row &line : lines) {
        // A line without an account id belongs to no account's statement.
        if (line.value("account_id").isNull())
            continue;
        QString other;
        for (const Row &f : lines) {
            if (f.value("transaction_id") != line.value("transaction_id")
                || f.value("account").toString().isEmpty()
                || f.value("account_id") == line.value("account_id"))
                continue;
            // A line that has a name but no id still ends the search and leaves the side empty. In
            // V3 the line "cash" at order 2 does so for both Cash lines, and Rent at order 3 is
            // never reached.
            other = f.value("account_id").isNull() ? QString() : f.value("account").toString();
            break;
        }
        sides[line.value("account_id").toLongLong()]
            << line.value("transactions").toMap().value("voucher_no").toString() + ": " + other;
    }
    // Sorted because the statements return lines in an order of their own, and only the pairing is
    // compared here.
    for (QStringList &list : sides)
        list.sort();
    return sides;
}

// The same as the statement procedures answer it, whole and a page at a time.
Sides sidesOfTheStatements(bool paged = false)
{
    Sides sides;
    for (const Row &account : db().from("accounts").select("id").execute()) {
        const qint64 id = account.value("id").toLongLong();
        QStringList seen;
        QVariantMap params {{"p_account_id", id}};
        // A limit of 1000 is far above the number of lines in these books, so one page holds the
        // whole statement.
        if (paged)
            params.insert({{"p_offset", 0}, {"p_limit", 1000}});
        for (const Row &line :
            db().rpcRows(paged ? "account_statement_page" : "account_statement_lines", params))
            seen << line.value("voucher_no").toString() + ": "
                    + line.value("other_account").toString();
        seen.sort();
        // Accounts without lines are left out, as they have no entry in the map built from the
        // lines either.
        if (!seen.isEmpty())
            sides.insert(id, seen);
    }
    return sides;
}

class VoucherSides : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The other owner's books have to come first. The id map is keyed by name alone, so the
        // owner's Cash replaces the other one, and X1 must be written before that.
        cloud.signUp("other@example.in");
        account("Cash");
        voucher("X1", {{"Cash", 0}, {"~Sales", 1}});
        cloud.signUp("owner@example.in");
        for (const char *name : {"Cash", "Bank", "Sales", "Rent"})
            account(name);
        // Lines written one at a time, and in one batch as an import writes them.
        voucher("V1", {{"Cash", 0}, {"Sales", 1}}, true);
        // The lines go in against their entry order, so taking the first one inserted would name
        // the wrong side. For Cash the answer is Bank, at order 1.
        voucher("V2", {{"Sales", 2}, {"Bank", 1}, {"Cash", 0}}, true);
        voucher("V3", {{"Cash", 0}, {"Cash", 1}, {"~cash", 2}, {"Rent", 3}});
        // The middle line has neither name nor id and is passed over, which makes Rent the other
        // side of Cash.
        voucher("V4", {{"Cash", 0}, {"", 1}, {"Rent", 2}});
        voucher("V5", {{"Bank", 0}, {"Rent", 1}, {"Sales", 2}});
    }

    void account(const QString &name)
    {
        m_ids.insert(name,
            db().from("accounts")
                .insert(Row {{"account_name", name}, {"balance", 0.0}})
                .select("id")
                .single()
                .value("id")
                .toLongLong());
    }
    // A line names an account of that name by its id; "~name" names it without one, "-name"
    // carries its id without a name.
    Row line(qint64 voucher, const QString &account, int order) const
    {
        const bool byName = account.startsWith(u'~');
        const bool unnamed = account.startsWith(u'-');
        return {{"transaction_id", voucher},
            {"account",
                byName        ? account.mid(1)
                    : unnamed ? QString()
                              : account},
            {"account_id",
                byName || account.isEmpty() ? QVariant() : m_ids.value(account.mid(unnamed))},
            {"entry_order", order}, {"debit_amount", 1}, {"credit_amount", 0}};
    }
    // Writes the header first, since the lines need its id. The extra columns go into the header,
    // which lets a test hand in stored sides that do not belong to the voucher.
    qint64 voucher(const QString &number, const QList<std::pair<QString, int>> &lines,
        bool oneBatch = false, const Row &extra = {})
    {
        Row header {{"voucher_no", number}, {"transaction_date", "2024-04-05T10:00:00.000"}};
        header.insert(extra);
        const qint64 id = db().from("transactions")
                              .insert(header)
                              .select("id")
                              .single()
                              .value("id")
                              .toLongLong();
        RowList rows;
        for (const auto &[account, order] : lines)
            rows.append(line(id, account, order));
        if (oneBatch)
            db().from("transaction_entries").insert(rows).execute();
        else
            for (const Row &row : rows)
                db().from("transaction_entries").insert(row).execute();
        return id;
    }
    // Narrows an update or a removal to the lines of one voucher that carry one account name.
    static cloud::Query linesOf(cloud::Query query, const QString &number, const QString &account)
    {
        return std::move(
            query.eq("transaction_id", AggregateBooks::voucherId(number)).eq("account", account));
    }
    void expectAsTheLines() const
    {
        const Sides expected = sidesOfTheLines();
        EXPECT_EQ(sidesOfTheStatements(), expected);
        EXPECT_EQ(sidesOfTheStatements(true), expected);
    }

    test::TestCloud cloud;
    QHash<QString, qint64> m_ids;
};

TEST_F(VoucherSides, TheStatementNamesTheOtherSideAfterEveryChangeOfTheLines)
{
    EXPECT_EQ(sidesOfTheStatements().value(m_ids.value("Cash")),
        (QStringList {"V1: Sales", "V2: Bank", "V3: ", "V3: ", "V4: Rent"}));
    const qint64 bank = m_ids.value("Bank");
    // The steps build on one another, so each starts from the books the earlier ones left behind.
    // The first changes nothing and checks the books as SetUp wrote them.
    const struct
    {
        const char *change;
        std::function<void()> apply;
    } steps[] = {
        {"nothing yet", [] {}},
        {"a line added before the others",
            [&] {
                // Order -1 comes before the existing 0, so the other side of Cash in V1 turns from
                // Sales to Rent.
                db().from("transaction_entries")
                    .insert(line(AggregateBooks::voucherId("V1"), "Rent", -1))
                    .execute();
            }},
        {"the lines reordered",
            [] {
                // Moving Bank from order 1 to 9 puts Sales, at 2, first among the lines other than
                // Cash.
                linesOf(db().from("transaction_entries").update({{"entry_order", 9}}), "V2", "Bank")
                    .execute();
            }},
        {"a line given another account",
            [bank] {
                linesOf(db().from("transaction_entries")
                            .update({{"account", "Bank"}, {"account_id", bank}}),
                    "V5", "Rent")
                    .execute();
            }},
        {"a line's name emptied",
            [] {
                // After the step before, two lines of V5 are named Bank. Both lose their name but
                // keep their id, so the Sales line has no named line left beside it.
                linesOf(db().from("transaction_entries").update({{"account", ""}}), "V5", "Bank")
                    .execute();
            }},
        {"an account renamed on its lines",
            [bank] {
                // This goes by id, so the two lines emptied just before get a name again.
                db().from("transaction_entries")
                    .update({{"account", "Bank of Goa"}})
                    .eq("account_id", bank)
                    .execute();
            }},
        {"the first named line removed",
            [] { linesOf(db().from("transaction_entries").remove(), "V4", "Cash").execute(); }},
        {"a line moved to another voucher",
            [] {
                // Two vouchers change at once: V3 loses its Rent line and V1 gains it.
                linesOf(db().from("transaction_entries")
                            .update({{"transaction_id", AggregateBooks::voucherId("V1")}}),
                    "V3", "Rent")
                    .execute();
            }},
        {"a voucher deleted with its lines",
            [] { db().from("transactions").remove().eq("voucher_no", "V2").execute(); }},
        {"a unit failing half-way",
            [&] {
                try {
                    db().atomically([&] {
                        linesOf(db().from("transaction_entries").remove(), "V1", "Sales").execute();
                        voucher("V6", {{"Rent", 0}, {"Cash", 1}});
                        // The throw has to undo both the removal from V1 and the new V6. V6 has a
                        // Cash line, so it would show up in the closing list if it had stayed.
                        throw std::runtime_error("stop");
                    });
                } catch (const std::runtime_error &) { }
            }},
        {"a voucher copied with the sides of another",
            [&] {
                const Row copied = db().from("transactions")
                                       .select("first_line_id, first_account_id, first_side, "
                                               "second_line_id, second_side")
                                       .eq("voucher_no", "V1")
                                       .single();
                // Both new vouchers start out with the sides of V1, and their own lines must win.
                // V7 has to name Sales, and V8, with a single unnamed line, has to name nothing.
                voucher("V7", {{"Sales", 0}, {"Cash", 1}}, true, copied);
                voucher("V8", {{"-Cash", 0}}, false, copied);
            }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        expectAsTheLines();
    }
    // V2 was deleted and V4 lost its Cash line, so neither is left here.
    EXPECT_EQ(sidesOfTheStatements().value(m_ids.value("Cash")),
        (QStringList {"V1: Rent", "V3: ", "V3: ", "V7: Sales", "V8: "}));
    // Only the owner's own lines count: the other owner's statement is its own.
    cloud.signIn("other@example.in");
    expectAsTheLines();
}

// Books kept before the sides get them when opened; until then the statement reads what the
// voucher holds.
TEST_F(VoucherSides, BooksWithoutTheSidesGetThemWhenOpened)
{
    // Blanks the stored sides directly in the database file, past the service, and on request
    // first drops what keeps them up to date.
    const auto forget = [&](bool triggers) {
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        if (triggers)
            cloud::LocalKeptTable::drop(raw, cloud::LocalVoucherSides::keeper);
        raw.exec("UPDATE transactions SET first_line_id = NULL, first_account_id = NULL, "
                 "first_side = NULL, second_line_id = NULL, second_side = NULL");
    };
    const Sides full = sidesOfTheLines();
    forget(false);
    // The statements now differ from the lines, which shows that they read the stored sides and do
    // not work them out on each call.
    EXPECT_NE(sidesOfTheStatements(), full);
    forget(true);
    // Reopening is what fills the sides in again, and the owner signs in anew before reading.
    cloud.restart();
    cloud.signIn("owner@example.in");
    expectAsTheLines();
    EXPECT_EQ(sidesOfTheStatements(), full);
    // Kept again from there on.
    db().from("transaction_entries")
        .insert(line(AggregateBooks::voucherId("V5"), "Cash", -1))
        .execute();
    // This line was added after the reopening, so a match shows that the sides follow changes
    // again and were not just filled in once.
    expectAsTheLines();
}

} // namespace
} // namespace torvane
