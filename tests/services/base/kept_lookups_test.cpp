/*
 * Tests a store of lookup results that answers repeated questions without reading again while a
 * Scope is open. A kept value lasts until its table is written or a unit of work fails, which is
 * followed through a generation number per table. The tests count reads through value(), then use
 * keep, find and keepAfterWrite directly, and finish with a sale that depends on an account added
 * midway.
 */
#include "services/base/kept_lookups.h"

#include "cloud/client/supabase_service.h"
#include "cloud/client/table_writes.h"
#include "services/ledger/account_service.h"
#include "services/trade/trade_posting.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

const QString kAccounts = QStringLiteral("accounts");

// Looks `key` up under accounts and says how often the lookup had to read.
struct CountedLookup
{
    int reads = 0;
    // The reader returns its own running count, so the value tells which read it came from: 1 is
    // the kept first answer and 2 a fresh one.
    QVariant operator()(const QString &key)
    {
        return KeptLookups::value(kAccounts, key, [&] {
            ++reads;
            return QVariant(reads);
        });
    }
};

TEST(KeptLookups, ReadsEveryTimeWithoutAScope)
{
    CountedLookup lookup;
    lookup(QStringLiteral("Cash"));
    lookup(QStringLiteral("Cash"));
    EXPECT_EQ(lookup.reads, 2);
}

TEST(KeptLookups, ReadsAgainOnlyAfterItsTableChangesOrAUnitFails)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    struct Case
    {
        const char *label;
        std::function<void()> between;
        int reads;
    };
    const Case cases[] = {
        {"nothing written", [] {}, 1},
        {"another table written",
            [] {
                db().from("units").insert(Row {{"unit_name", "Box"}}).execute();
            },
            1},
        {"the table written",
            [] {
                AccountService::addAccount({{"accountName", "Rent"}});
            },
            2},
        {"a unit that failed",
            [] {
                // The unit writes nothing, yet its failure drops what was kept: values read inside
                // a unit that is rolled back may describe rows that no longer exist.
                try {
                    db().atomically([] { throw std::runtime_error("refused"); });
                } catch (const std::runtime_error &) { }
            },
            2},
        {"a procedure that may write anything",
            [] {
                // The call names units and passes no rows, but the lookup kept for accounts goes
                // too. A procedure that may write is taken to touch any table, unlike
                // account_totals below.
                db().rpcRows("restore_rows", {{"p_table", "units"}, {"p_rows", QVariantList()}});
            },
            2},
        {"a procedure that only reads", [] { db().rpcRows("account_totals"); }, 1},
    };
    for (const Case &c : cases) {
        // A new store for each case keeps answers from carrying over. It is declared before the
        // scope, so it outlives the scope that refers to it.
        KeptLookups kept;
        const KeptLookups::Scope scope(kept);
        CountedLookup lookup;
        const QVariant first = lookup(QStringLiteral("Cash"));
        c.between();
        const QVariant second = lookup(QStringLiteral("Cash"));
        EXPECT_EQ(lookup.reads, c.reads) << c.label;
        EXPECT_EQ(second, c.reads == 1 ? first : QVariant(2)) << c.label;
    }
}

TEST(KeptLookups, WhatWasKeptOfATableOutlivesTheOwnersWriteButNotAnothers)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    const QString units = QStringLiteral("units");
    // Follows the order keepAfterWrite needs: note the generation, write, then hand over the noted
    // number with the rows written. The number lets it tell its own write from somebody else's.
    // The value kept is the length of the name, so "Kg" gives 2.
    const auto ownWrite = [&](const QString &name) {
        const quint64 before = cloud::TableWrites::generation(units);
        db().from(units).insert(Row {{"unit_name", name}}).execute();
        KeptLookups::keepAfterWrite(units, before, {{name, name.size()}});
    };
    KeptLookups kept;
    const KeptLookups::Scope scope(kept);
    KeptLookups::keep(units, "Box", 3);
    ownWrite("Kg");
    EXPECT_EQ(KeptLookups::find(units, "Box"), QVariant(3));
    EXPECT_EQ(KeptLookups::find(units, "Kg"), QVariant(2));
    db().from(units).insert(Row {{"unit_name", "Pcs"}}).execute();
    EXPECT_FALSE(KeptLookups::find(units, "Box").has_value()) << "written by another";
    EXPECT_FALSE(KeptLookups::find(units, "Kg").has_value());
    // A write of the owner's after another's keeps only its own rows.
    const quint64 before = cloud::TableWrites::generation(units);
    db().from(units).insert(Row {{"unit_name", "Ltr"}}).execute();
    db().from(units).insert(Row {{"unit_name", "Dozen"}}).execute();
    KeptLookups::keepAfterWrite(units, before, {{"Ltr", 3}});
    EXPECT_FALSE(KeptLookups::find(units, "Ltr").has_value()) << "another wrote in between";
    ownWrite("Set");
    EXPECT_EQ(KeptLookups::find(units, "Set"), QVariant(3));
    // An owner's write after a foreign one starts afresh; it must not bring back rows dropped
    // earlier.
    EXPECT_FALSE(KeptLookups::find(units, "Kg").has_value());
}

TEST(KeptLookups, ASaleFindsThePartyAddedAfterAnEarlierSaleMissedIt)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    const auto sale = [](const char *number) {
        TradeDraft::Maps maps;
        maps.party = QStringLiteral("Walk-in Party");
        maps.voucherNumber = QString::fromLatin1(number);
        maps.voucherDate = QDateTime(QDate(2024, 4, 2), QTime(0, 0));
        maps.items = {Row {{"product_name", "Pen"}, {"qty", 1}, {"price", 10}, {"amount", 10}}};
        return TradePosting::save(TradeKind::Sale, maps).value("success").toBool();
    };
    db().from("accounts").insert(Row {{"account_name", "Sales"}}).execute();
    KeptLookups kept;
    const KeptLookups::Scope scope(kept);
    // This sale looks for the party and misses it. If the miss outlived the account added next, S2
    // would be refused as well.
    ASSERT_FALSE(sale("S1")) << "a party outside the books";
    ASSERT_TRUE(AccountService::addAccount({{"accountName", "Walk-in Party"}}));
    ASSERT_TRUE(sale("S2"));
    const auto party = db().from("accounts")
                           .select("id")
                           .eq("account_name", "Walk-in Party")
                           .single()
                           .value("id");
    const RowList sales = db().from("sales")
                              .select("voucher_number, account_id")
                              .order("id", cloud::Order::Asc)
                              .execute();
    // One row shows that the refused S1 left no sale behind, and the id compared below ties S2 to
    // the account just added.
    ASSERT_EQ(sales.size(), 1);
    EXPECT_EQ(sales[0].value("voucher_number"), "S2");
    EXPECT_EQ(sales[0].value("account_id"), party);
}

} // namespace
} // namespace torvane
