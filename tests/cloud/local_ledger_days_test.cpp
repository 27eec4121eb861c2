/*
 * Checks the account totals the cloud procedures answer against totals worked out again, line by
 * line, from the stored rows. The test fills one owner's books, then applies a list of changes one
 * after another to the same store, so each step starts from what the earlier ones left. After
 * every step it compares the overall totals, the monthly totals and the totals of two single
 * months. Last it restarts the store, signs in again and compares the overall totals once more.
 */
#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "support/aggregate_books.h"
#include "support/test_cloud.h"

#include <QDate>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace torvane {
namespace {

using test::AggregateBooks;

struct Totals
{
    Money debit;
    Money credit;
    int entries = 0;
};

// The owner's line totals as account_totals ({} ) or account_monthly_totals ({}) answer them,
// worked out here from the stored rows themselves; with `within` ("yyyy-MM"), of that month's
// vouchers only, as account_totals answers for the month.
RowList expected(bool monthly, const QString &within = {})
{
    // (month, unlinked, id, name) orders as the procedures do.
    std::map<std::tuple<QString, bool, qint64, QString>, Totals> sums;
    for (const Row &line :
        db().from("transaction_entries")
            .select(
                "account, account_id, debit_amount, credit_amount, transactions(transaction_date)")
            .execute()) {
        // A line with an account id is grouped by that id and its name is dropped; a line without
        // one is grouped by its name as written.
        const QVariant id = line.value("account_id");
        const QString name = line.value("account").toString();
        const QString date
            = line.value("transactions").toMap().value("transaction_date").toString();
        // A line whose voucher has no date is left out of monthly answers and of a single month,
        // yet still counts in the overall totals.
        if ((id.isNull() && name.isEmpty()) || (monthly && date.isEmpty())
            || (!within.isEmpty() && !date.startsWith(within)))
            continue;
        // A date of "2024-06-10T08:00:00.000" gives the month "2024-06". A null id reads as 0
        // here, so the flag before it keeps unlinked lines apart from an id of 0; false sorts
        // first, which puts linked accounts ahead of unlinked ones within a month.
        Totals &t = sums[{monthly ? date.left(7) : QString(), id.isNull(), id.toLongLong(),
            id.isNull() ? name : QString()}];
        const Money debit = Money::fromDouble(line.value("debit_amount").toDouble());
        const Money credit = Money::fromDouble(line.value("credit_amount").toDouble());
        t.debit += debit;
        t.credit += credit;
        // The condition takes in both comparisons: a line adds one entry however many of its sides
        // are positive, and none when neither is.
        t.entries += debit > Money() || credit > Money() ? 1 : 0;
    }
    RowList rows;
    for (const auto &[key, t] : sums) {
        const auto &[month, unlinked, id, name] = key;
        // Exactly one of account_id and account is filled; the other stays null.
        Row row {{"account_id", unlinked ? QVariant() : QVariant(id)},
            {"account", unlinked ? QVariant(name) : QVariant()},
            {"debit_amount", t.debit.toDouble()}, {"credit_amount", t.credit.toDouble()},
            {"entries", t.entries}};
        if (monthly)
            row.insert("month", month);
        rows.append(row);
    }
    return rows;
}

TEST(LocalLedgerDays, FollowEveryChangeOfTheLinesAndTheirVouchers)
{
    test::TestCloud cloud;
    cloud.signUp("owner@example.in");
    const QHash<qint64, QString> names = AggregateBooks::fill(cloud.client(),
        AggregateBooks::fixture().value("books").toObject().value("owner").toObject());
    const qint64 bank = names.key("Bank");
    struct Step
    {
        const char *change;
        std::function<void()> apply;
    };
    // Order matters: J-1 has its amount changed first and its date later. Voucher ids are looked
    // up when a step runs.
    const Step steps[] = {
        {"nothing yet", [] {}},
        {"an amount changes",
            [] {
                db().from("transaction_entries")
                    .update({{"debit_amount", 999.99}})
                    .eq("transaction_id", AggregateBooks::voucherId("J-1"))
                    .eq("account", "Cash")
                    .execute();
            }},
        {"a line moves to another account",
            [bank] {
                // Name and id change together, since linked lines are totalled by id.
                db().from("transaction_entries")
                    .update({{"account", "Bank"}, {"account_id", bank}})
                    .eq("transaction_id", AggregateBooks::voucherId("J-2"))
                    .eq("account", "Rent")
                    .execute();
            }},
        {"a line loses its account id",
            [] {
                db().from("transaction_entries")
                    .update({{"account", "bank "}, {"account_id", QVariant()}})
                    .eq("transaction_id", AggregateBooks::voucherId("J-3"))
                    .eq("account", "Bank")
                    .execute();
            }},
        {"a voucher moves to another month",
            [] {
                // The lines themselves are untouched: their amounts leave one month for June 2024,
                // while the overall totals stay as they were.
                db().from("transactions")
                    .update({{"transaction_date", "2024-06-10T08:00:00.000"}})
                    .eq("voucher_no", "J-1")
                    .execute();
            }},
        {"a voucher loses its date",
            [] {
                db().from("transactions")
                    .update({{"transaction_date", QVariant()}})
                    .eq("voucher_no", "J-4")
                    .execute();
            }},
        {"one line is deleted",
            [] {
                db().from("transaction_entries")
                    .remove()
                    .eq("transaction_id", AggregateBooks::voucherId("J-6"))
                    .eq("account", "Cash")
                    .execute();
            }},
        {"a voucher is deleted with its lines",
            [] { db().from("transactions").remove().eq("voucher_no", "J-7").execute(); }},
        {"a unit fails half-way",
            [] {
                try {
                    // The throw comes after the delete, so the totals are tested against a change
                    // begun and then broken off.
                    db().atomically([] {
                        db().from("transactions").remove().eq("voucher_no", "J-5").execute();
                        throw std::runtime_error("stop");
                    });
                } catch (const std::runtime_error &) { }
            }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        // The expected rows are read afresh after each step, and both sides are shaped with the
        // same names before comparing.
        EXPECT_EQ(AggregateBooks::shaped(db().rpcRows("account_totals"), names),
            AggregateBooks::shaped(expected(false), names));
        EXPECT_EQ(AggregateBooks::shaped(db().rpcRows("account_monthly_totals"), names),
            AggregateBooks::shaped(expected(true), names));
        // A month is read through the day index, which follows every change as the cells do.
        for (const QDate first : {QDate(2024, 5, 1), QDate(2024, 6, 1)}) {
            // Both ends are days of the month: from 2024-05-01, adding a month and taking off a
            // day gives 2024-05-31.
            const QVariantMap month {{"p_from", first.toString(Qt::ISODate)},
                {"p_to", first.addMonths(1).addDays(-1).toString(Qt::ISODate)}};
            EXPECT_EQ(AggregateBooks::shaped(db().rpcRows("account_totals", month), names),
                AggregateBooks::shaped(expected(false, first.toString("yyyy-MM")), names))
                << first.toString(Qt::ISODate).toStdString();
        }
    }
    // A store opened again keeps its totals.
    cloud.restart();
    cloud.signIn("owner@example.in");
    EXPECT_EQ(AggregateBooks::shaped(db().rpcRows("account_totals"), names),
        AggregateBooks::shaped(expected(false), names));
}

} // namespace
} // namespace torvane
