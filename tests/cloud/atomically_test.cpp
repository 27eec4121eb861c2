/*
 * Runs groups of writes inside atomically() and checks that they stand or fall together. The
 * fixture signs up an owner and stores one party, Alpha, which is part of the unfiltered party
 * counts below. The tests write through the query builder that db() returns, then judge the
 * outcome by counting rows through that builder or by reading the SQLite file over a second
 * connection. The later tests turn to a single failed statement inside a unit, to reads of many
 * rows, and to units watched from another thread.
 */
#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using namespace torvane;
using cloud::CloudError;
using cloud::Order;

namespace {

class Atomically : public ::testing::Test
{
protected:
    // The sign-up comes first so that the insert runs with a session. The returned id is kept
    // because later bills and updates refer to Alpha by it.
    void SetUp() override
    {
        cloud.signUp("owner@example.com");
        partyId = db().from("parties")
                      .insert(Row {{"name", "Alpha"}, {"balance", 100}})
                      .select("id")
                      .single()
                      .value("id");
    }

    // Every stored row of every table, and the identity counters.
    QStringList snapshot() const
    {
        // A separate read-only connection sees only what has been committed to the file, so a
        // write still held in an open transaction would not show up here.
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READONLY);
        QStringList out;
        // sqlite_sequence is SQLite's own table of AUTOINCREMENT counters. With it in the list, a
        // rollback that restored the rows but left ids used up would still count as a difference.
        for (const char *table : {"parties", "bills", "bill_lines", "notes", "sqlite_sequence"}) {
            // Sorting by the first column gives two snapshots of equal data the same order, so
            // they can be compared as plain lists.
            SQLite::Statement all(raw, std::string("SELECT * FROM ") + table + " ORDER BY 1");
            while (all.executeStep()) {
                QStringList cells;
                for (int i = 0; i < all.getColumnCount(); ++i)
                    cells << QString::fromStdString(all.getColumn(i).getString());
                out << QString(table) + u':' + cells.join(u'|');
            }
        }
        return out;
    }

    test::TestCloud cloud {test::TestCloud::fixtureSchema()};
    QVariant partyId;
};

} // namespace

TEST_F(Atomically, AFailureAtAnyWriteLeavesTheDatabaseAsItWas)
{
    const QStringList before = snapshot();
    // Five writes of three kinds; the k-th is made to fail with a duplicate bill number.
    for (int k = 1; k <= 5; ++k) {
        // Names the failing position k in the output, since the same expectations run five times.
        SCOPED_TRACE(k);
        try {
            db().atomically([&] {
                for (int i = 1; i <= 5; ++i) {
                    // At k = 1 no bill exists yet, so the clash is a second party called Alpha.
                    // For k = 2 to 5 the first write has already stored B-1 and the k-th repeats
                    // it. With k = 4 the unit stores B-1 and B-2, sets the balance to 103, then
                    // fails; the fifth write is not reached.
                    if (i == k && k == 1)
                        db().from("parties").insert(Row {{"name", "Alpha"}}).execute();
                    else if (i == k)
                        db().from("bills")
                            .insert(Row {{"party_id", partyId}, {"bill_no", "B-1"}})
                            .execute();
                    else if (i % 3 == 0)
                        db().from("parties")
                            .update(Row {{"balance", 100 + i}})
                            .eq("id", partyId)
                            .execute();
                    else
                        db().from("bills")
                            .insert(
                                Row {{"party_id", partyId}, {"bill_no", QString("B-%1").arg(i)}})
                            .select("id")
                            .single();
                }
            });
            ADD_FAILURE() << "the unit did not fail";
        } catch (const CloudError &e) {
            EXPECT_EQ(e.code(), "23505"); // the original error reaches the caller
        }
        // Checked after each round against the state before the first, so a leftover of one round
        // could not hide in the next one's starting point.
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(Atomically, AnInnerUnitJoinsTheOuterOne)
{
    // The inner unit has ended normally by the time the outer one throws. If it had committed by
    // itself, the party Inner would survive and the count would be 2 instead of 1.
    EXPECT_THROW(db().atomically([] {
        db().atomically([] { db().from("parties").insert(Row {{"name", "Inner"}}).execute(); });
        db().from("parties").insert(Row {{"name", "Outer"}}).execute();
        throw std::runtime_error("posting failed");
    }),
        std::runtime_error);
    EXPECT_EQ(db().from("parties").count(), 1);

    // The same two names go in again without an error because the failed unit left neither behind.
    // With Alpha that makes three parties.
    db().atomically([] {
        db().atomically([] { db().from("parties").insert(Row {{"name", "Inner"}}).execute(); });
        db().from("parties").insert(Row {{"name", "Outer"}}).execute();
    });
    EXPECT_EQ(db().from("parties").count(), 3);
}

TEST_F(Atomically, AWriteThatFailsAfterTouchingManyPagesTakesBackOnlyItself)
{
    // The number is padded to four digits, so i = 7 gives "Party number 0007 of the books" and
    // text order equals number order.
    const auto named = [](int i, const char *suffix) {
        return Row {{"name",
            QString("Party number %1 of the books%2").arg(i, 4, 10, QChar('0')).arg(suffix)}};
    };
    RowList kept;
    for (int i = 0; i < 4000; ++i)
        kept.push_back(named(i, ""));
    db().atomically([&] { db().from("parties").insert(kept).execute(); });

    // Each new name falls between two kept ones, so the failed write touches every page of the
    // names' index: far more than fits in 128 KiB.
    RowList between;
    for (int i = 0; i < 4000; ++i)
        between.push_back(named(i, " (copy)"));
    // This repeats the first kept name and stands last, behind 4000 names that are new, so the
    // statement has much to undo when it fails.
    between.push_back(named(0, ""));
    db().atomically([&] {
        db().from("parties").insert(Row {{"name", "Before"}}).execute();
        // The error is caught inside the callback, so the unit goes on and commits. Only the
        // failed insert may be undone: Before, written ahead of it, and After, written behind it,
        // must both stay.
        try {
            db().from("parties").insert(between).execute();
            ADD_FAILURE() << "the repeated name was taken";
        } catch (const CloudError &e) {
            EXPECT_EQ(e.code(), "23505");
        }
        db().from("parties").insert(Row {{"name", "After"}}).execute();
    });

    // Alpha, the 4000 kept names, Before and After make 4003.
    EXPECT_EQ(db().from("parties").count(), 4003);
    EXPECT_EQ(db().from("parties").ilike("name", "%(copy)").count(), 0);
    EXPECT_EQ(db().from("parties").in("name", {"Before", "After"}).count(), 2);
}

TEST_F(Atomically, AReadWithoutALimitReturnsEveryRow)
{
    RowList rows;
    // The rating equals the row's index, so the position of a row in a sorted answer can be
    // checked by its value.
    for (int i = 0; i < 2500; ++i)
        rows.push_back({{"name", QString("P%1").arg(i, 4, 10, QChar('0'))}, {"rating", i}});
    db().atomically([&] { db().from("parties").insert(rows).execute(); });

    // Alpha was stored without a rating and does not pass the gte filter, hence 2500 rows and not
    // 2501.
    const RowList all = db().from("parties")
                            .select("rating")
                            .gte("rating", 0)
                            .order("rating", Order::Asc)
                            .execute();
    // The size must be asserted before the loop below indexes the list.
    ASSERT_EQ(all.size(), 2500);
    for (int i = 0; i < 2500; ++i)
        ASSERT_EQ(all[i].value("rating").toInt(), i);
    EXPECT_EQ(db().from("parties")
                  .select("rating")
                  .gte("rating", 0)
                  .order("rating", Order::Asc)
                  .limit(3)
                  .execute()
                  .size(),
        3);
    // Both ends of range() are included: 50 to 99 is 50 rows.
    const RowList page = db().from("parties")
                             .select("rating")
                             .gte("rating", 0)
                             .order("rating", Order::Asc)
                             .range(50, 99)
                             .execute();
    ASSERT_EQ(page.size(), 50);
    EXPECT_EQ(page.first().value("rating").toInt(), 50);
    EXPECT_EQ(page.last().value("rating").toInt(), 99);
}

TEST_F(Atomically, ThreadsSeeOnlyCommittedUnits)
{
    constexpr int kWriters = 4, kUnits = 10, kRowsPerUnit = 5;
    std::atomic<int> writersDone {0};
    std::atomic<bool> torn {false};
    std::vector<QThread *> threads;
    // The loop variable w is captured by value because it changes and goes out of scope while the
    // threads live; the counter is shared by reference.
    for (int w = 0; w < kWriters; ++w)
        threads.push_back(QThread::create([w, &writersDone] {
            for (int u = 0; u < kUnits; ++u)
                db().atomically([&] {
                    for (int r = 0; r < kRowsPerUnit; ++r)
                        db().from("bills")
                            .insert(Row {{"bill_no", QString("W%1-%2-%3").arg(w).arg(u).arg(r)}})
                            .execute();
                });
            // Counted only after the writer's last unit has returned, so the reader keeps looking
            // for as long as units are still being committed.
            ++writersDone;
        }));
    // Each unit adds five bills, so any committed state holds a multiple of five. A count such as
    // 13 would mean that the reader saw a unit half done.
    threads.push_back(QThread::create([&] {
        while (writersDone < kWriters)
            if (db().from("bills").count() % kRowsPerUnit != 0)
                torn = true;
    }));
    for (QThread *t : threads)
        t->start();
    // A thread made by QThread::create belongs to the caller. It must have finished before it is
    // deleted, and before the atomics it refers to go out of scope.
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }
    EXPECT_FALSE(torn);
    // Four writers with ten units of five rows leave 200 bills, so no unit was lost to a clash
    // between threads.
    EXPECT_EQ(db().from("bills").count(), kWriters * kUnits * kRowsPerUnit);
}
