/*
 * Checks how an asset form becomes an asset row, a voucher and account balances, and how later
 * actions change that row. The first test calls recordOf alone, outside the fixture; the others
 * run on AssetServiceBooks, which seeds two ledger accounts and reads back what the service
 * stored. Tests about posting go through registerAsset, while tests about depreciation, remaining
 * life, disposal, revaluation and transfer insert rows with storedAsset, so no voucher is
 * involved. Refusals are compared as text through failureOf, where an empty string means that the
 * call went through.
 */
#include "services/masters/asset_service.h"

#include "cloud/client/supabase_service.h"
#include "support/failure_of.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

#include <functional>

namespace torvane {
namespace {

using test::failureOf;

// Every field is filled so that the form passes as it stands, and a test changes just the one
// thing it is about. The depreciation method is left at the form's own default, which the first
// test shows to be handled as SLM.
AssetForm assetForm(const QString &name, const QString &type = "Complete Purchase",
    const QString &supplier = "Kisan Traders", const QString &value = "50000")
{
    AssetForm f;
    f.valuationType = type;
    f.assetCode = "AST-PLA-12345";
    f.assetName = name;
    f.category = "Plant & Machinery";
    f.purchaseDate = QDateTime(QDate(2025, 4, 1), QTime(10, 0));
    f.purchaseValue = value;
    f.supplier = supplier;
    f.invoiceNumber = "INV-7";
    f.usefulLife = "5";
    f.location = "Main Office";
    f.materialCenter = "Main Warehouse";
    return f;
}

TEST(AssetService, TheFormsFiguresAreCheckedAndKeptByMethod)
{
    struct Case
    {
        const char *label;
        std::function<void(AssetForm &)> change;
        QString message;
        // Read just for cases with an empty message, so refused cases can leave life and rate at
        // zero.
        qint64 life = 0;
        double rate = 0;
    };
    // An empty message marks a form that must be accepted. For SLM the rate is derived from the
    // life: 8 years gives 100 / 8 = 12.5. The helper's life of 5 stays in force wherever a case
    // does not replace it.
    const Case cases[] = {
        {"zero value", [](AssetForm &f) { f.purchaseValue = "0"; },
            "Please enter a valid purchase value"},
        {"negative value", [](AssetForm &f) { f.purchaseValue = "-1"; },
            "Please enter a valid purchase value"},
        {"no number", [](AssetForm &f) { f.purchaseValue = "abc"; },
            "Please enter a valid purchase value"},
        {"blank name", [](AssetForm &f) { f.assetName = "   "; }, "Please enter the asset name"},
        {"SLM part years", [](AssetForm &f) { f.usefulLife = "2.5"; },
            "Please enter a valid useful life for SLM method"},
        {"SLM 8 years", [](AssetForm &f) { f.usefulLife = "8"; }, {}, 8, 12.5},
        {"WDV 100",
            [](AssetForm &f) {
                f.depreciationMethod = "WDV";
                // 100 is the highest rate accepted; the next case, at 100.5, falls just outside.
                // The life of 5 comes from the helper and is kept beside the rate.
                f.depreciationRate = "100";
            },
            {}, 5, 100},
        {"WDV 100.5",
            [](AssetForm &f) {
                f.depreciationMethod = "WDV";
                f.depreciationRate = "100.5";
            },
            "Please enter a valid depreciation rate (0-100%) for WDV method"},
        {"WDV no life",
            [](AssetForm &f) {
                f.depreciationMethod = "WDV";
                f.depreciationRate = "10";
                // WDV takes its yearly charge from the rate, yet the form is still refused without
                // a useful life.
                f.usefulLife = "";
            },
            "Please enter a valid useful life for WDV method"},
        {"UNITS",
            [](AssetForm &f) {
                // For UNITS the life field holds units, not years: 1200 in total. The rate is the
                // yearly share of them, 300 / 1200 = 25%. The "5" that the helper put in
                // usefulLife plays no part in the result.
                f.depreciationMethod = "UNITS";
                f.totalUnits = "1200";
                f.unitsPerYear = "300";
            },
            {}, 1200, 25},
        {"UNITS no total",
            [](AssetForm &f) {
                f.depreciationMethod = "UNITS";
                // The yearly figure alone is not enough, because the rate is a share of the total.
                f.unitsPerYear = "300";
            },
            "Please enter valid total expected units for UNITS method"},
    };
    for (const Case &c : cases) {
        AssetForm f = assetForm("Lathe");
        c.change(f);
        // Declared outside the lambda so that the result outlives the call. When recordOf throws,
        // nothing is assigned, which is why refused cases skip the figure checks below.
        AssetModel record;
        EXPECT_EQ(failureOf([&] { record = AssetService::recordOf(f); }), c.message) << c.label;
        if (!c.message.isEmpty())
            continue;
        EXPECT_EQ(record.usefulLife, c.life) << c.label;
        EXPECT_DOUBLE_EQ(record.depreciationRate, c.rate) << c.label;
        // A new record starts with its current value equal to the purchase value, whatever the
        // method.
        EXPECT_DOUBLE_EQ(record.currentValue, 50000.0) << c.label;
    }
}

class AssetServiceBooks : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        // The base must set up the books first, because account() writes into them. Kisan Traders
        // is the supplier in the default form, and Adjustment Account takes the credit side when
        // no supplier or loan account does.
        LedgerBooks::SetUp();
        account("Kisan Traders", 0.0, "Sundry Creditors");
        account("Adjustment Account", 0.0, "Capital Account");
    }

    RowList vouchersOf(qint64 assetId) const
    {
        // Vouchers are found by their asset_id link, so a voucher posted without that link would
        // count as missing here.
        return db().from("transactions").select("*").eq("asset_id", assetId).execute();
    }
    // Renders each voucher line as "account debit/credit", for example "Lathe 50000/0". Sorting by
    // entry_order makes the list comparable as a whole, with the debit line expected before the
    // credit line.
    QStringList linesOf(const QVariant &voucherId) const
    {
        QStringList lines;
        for (const Row &e : db().from("transaction_entries")
                                .select("*")
                                .eq("transaction_id", voucherId)
                                .order("entry_order", cloud::Order::Asc)
                                .execute())
            lines << QString("%1 %2/%3")
                         .arg(e.value("account").toString(), e.value("debit_amount").toString(),
                             e.value("credit_amount").toString());
        return lines;
    }
    QString groupOf(const QString &name) const
    {
        const auto row
            = db().from("accounts").select("group_account").eq("account_name", name).maybeSingle();
        // "(none)" tells an account that does not exist from one whose group is empty.
        return row ? row->value("group_account").toString() : QString("(none)");
    }
    // An asset row written straight, for the actions that do not post.
    qint64 storedAsset(const QString &name, const QString &method, double value, double salvage,
        qint64 life, double rate = 0, const QString &status = "ACTIVE")
    {
        // The current value starts equal to the purchase value, and the purchase date is fixed at
        // 1 April 2025, which the year counts in later tests rely on. The code takes the first
        // three letters of the name, so "Truck" becomes "AST-TRU". No ledger account or voucher is
        // made.
        return db()
            .from("assets")
            .insert(Row {{"asset_name", name}, {"asset_code", "AST-" + name.left(3).toUpper()},
                {"purchase_date", "2025-04-01T10:00:00.000"}, {"purchase_value", value},
                {"current_value", value}, {"salvage_value", salvage}, {"useful_life", life},
                {"depreciation_method", method}, {"depreciation_rate", rate},
                {"location", "Main Office"}, {"material_center", "Main Warehouse"},
                {"status", status}, {"created_at", "2025-04-01T10:00:00.000"}})
            .select("id")
            .single()
            .value("id")
            .toLongLong();
    }
    AssetModel asset(qint64 id) const
    {
        // Reads the row again on each call, so an expectation sees what was stored and not a copy
        // from before the action.
        return AssetModel::fromMap(db().from("assets").select("*").eq("id", id).single());
    }
};

TEST_F(AssetServiceBooks, APurchasePostsItsCostOnceByValuationType)
{
    // madeIn maps an account to the group it must be in, and balances maps an account to its
    // stored balance, where a credit is negative. An empty journal is what ADJUSTMENT vouchers are
    // expected to return.
    struct Case
    {
        const char *name;
        const char *type;
        const char *supplier;
        QString voucherType;
        QStringList lines;
        QMap<QString, QString> madeIn;
        QMap<QString, double> balances;
        QString journal;
    };
    // The valuation type picks the accounts. A purchase credits the supplier, a loan credits a
    // separate "Kisan Traders Loan", and a lease debits "Leased Forklift" while the plain
    // "Forklift" account is made but stays at 0. Rent goes to Adjustment Account even though a
    // supplier is given, and so does a purchase with a blank supplier.
    const Case cases[] = {
        {"Lathe", "Complete Purchase", "Kisan Traders", "JOURNAL",
            {"Lathe 50000/0", "Kisan Traders 0/50000"}, {{"Lathe", "Fixed Assets"}},
            {{"Lathe", 50000}, {"Kisan Traders", -50000}}, "Debit Lathe | Credit Kisan Traders"},
        {"Press", "Loan", "Kisan Traders", "JOURNAL",
            {"Press 50000/0", "Kisan Traders Loan 0/50000"},
            {{"Press", "Fixed Assets"}, {"Kisan Traders Loan", "Secured Loans"}},
            {{"Press", 50000}, {"Kisan Traders Loan", -50000}},
            "Debit Press | Credit Kisan Traders Loan"},
        {"Forklift", "Lease", "Kisan Traders", "JOURNAL",
            {"Leased Forklift 50000/0", "Forklift Lease Liability 0/50000"},
            {{"Forklift", "Fixed Assets"}, {"Leased Forklift", "Fixed Assets"},
                {"Forklift Lease Liability", "Loans (Liability)"}},
            {{"Forklift", 0}, {"Leased Forklift", 50000}, {"Forklift Lease Liability", -50000}},
            "Debit Leased Forklift | Credit Forklift Lease Liability"},
        {"Generator", "Rent", "Kisan Traders", "ADJUSTMENT",
            {"Generator 50000/0", "Adjustment Account 0/50000"}, {{"Generator", "Fixed Assets"}},
            {{"Generator", 50000}}, ""},
        {"Drill", "Complete Purchase", "", "ADJUSTMENT",
            {"Drill 50000/0", "Adjustment Account 0/50000"}, {{"Drill", "Fixed Assets"}},
            {{"Drill", 50000}}, ""},
    };
    // All cases post into the same books, so balances carry over from one case to the next. Names
    // differ per case to keep each asset's own account separate.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto registration
            = AssetService::registerAsset(assetForm(c.name, c.type, c.supplier));
        EXPECT_EQ(registration.journal, c.journal);
        const RowList vouchers = vouchersOf(*registration.asset.id);
        // Must be an ASSERT, since the lines below index vouchers[0]. Exactly one voucher also
        // shows that the cost was not posted twice.
        ASSERT_EQ(vouchers.size(), 1);
        EXPECT_EQ(vouchers[0].value("voucher_type").toString(), c.voucherType);
        EXPECT_EQ(linesOf(vouchers[0].value("id")), c.lines);
        for (auto it = c.madeIn.begin(); it != c.madeIn.end(); ++it)
            EXPECT_EQ(groupOf(it.key()), it.value()) << it.key().toStdString();
        for (auto it = c.balances.begin(); it != c.balances.end(); ++it)
            EXPECT_DOUBLE_EQ(storedBalance(it.key()), it.value()) << it.key().toStdString();
    }
    // Still -50000 after five registrations: Lathe alone credited the supplier directly, while
    // Press, Forklift and Generator named the same supplier but posted elsewhere.
    EXPECT_DOUBLE_EQ(storedBalance("Kisan Traders"), -50000.0);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("; ").toStdString();
}

TEST_F(AssetServiceBooks, ARefusedPostingOrAClashingNameLeavesNoAssetRow)
{
    // The form says " cash " and the account is "Cash", so the clash is found after trimming and
    // without regard to case. The message quotes the trimmed name.
    account("Cash", 500.0, "Cash-in-hand");
    EXPECT_EQ(failureOf([] { AssetService::registerAsset(assetForm(" cash ")); }),
        "An account named \"cash\" is in Cash-in-hand; give the asset another name");
    // Makes the failure come from writing the voucher lines rather than from checking the form.
    // The counts below then prove that no asset, account or voucher header stays behind.
    refuse("transaction_entries", "INSERT");
    EXPECT_FALSE(failureOf([] { AssetService::registerAsset(assetForm("Lathe")); }).isEmpty());
    allowAll();
    EXPECT_EQ(count("assets"), 0);
    // The two accounts from SetUp plus Cash. A fourth would be a Lathe account left over from the
    // failed registration.
    EXPECT_EQ(count("accounts"), 3);
    EXPECT_EQ(count("transactions"), 0);
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 500.0);
}

TEST_F(AssetServiceBooks, ANewPurchaseValuePostsTheVoucherAfreshAndMovesTheCurrentValue)
{
    const qint64 lathe = *AssetService::registerAsset(assetForm("Lathe")).asset.id;
    const qint64 generator = *AssetService::registerAsset(assetForm("Generator", "Rent")).asset.id;
    // Puts 10000 of lost value on the lathe, so the update has something to preserve.
    db().from("assets").update({{"current_value", 40000.0}}).eq("id", lathe).execute();

    // The edit asks for Rent, yet the voucher checked below still credits Kisan Traders: changing
    // the type on an existing asset does not move the credit side.
    AssetService::updateAsset(lathe, assetForm("Lathe", "Rent", "Kisan Traders", "60000"));
    AssetService::updateAsset(generator, assetForm("Generator", "Rent", "", "45000"));

    // The current value moves by the change in purchase value: 40000 + (60000 - 50000) = 50000.
    // Setting it to 60000 would wipe out the 10000 already lost.
    EXPECT_DOUBLE_EQ(asset(lathe).currentValue, 50000.0);
    EXPECT_TRUE(asset(lathe).updatedAt.has_value());
    EXPECT_EQ(linesOf(vouchersOf(lathe)[0].value("id")),
        QStringList({"Lathe 60000/0", "Kisan Traders 0/60000"}));
    EXPECT_DOUBLE_EQ(storedBalance("Lathe"), 60000.0);
    EXPECT_DOUBLE_EQ(storedBalance("Generator"), 45000.0);
    const Row generatorAccount
        = db().from("accounts").select("*").eq("account_name", "Generator").single();
    // This account carries the asset's value as its opening balance too, so lowering the value
    // from 50000 to 45000 has to change both columns.
    EXPECT_DOUBLE_EQ(generatorAccount.value("opening_balance").toDouble(), 45000.0);
    // One voucher per asset, as before the edits; the new figures replace the old posting instead
    // of adding to it.
    EXPECT_EQ(count("transactions"), 2);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("; ").toStdString();
}

TEST_F(AssetServiceBooks, DepreciationFollowsTheMethodOnceAYearAndStopsAtSalvage)
{
    const qint64 slm = storedAsset("Truck", "SLM", 100000, 10000, 5, 20);
    const qint64 wdv = storedAsset("Crane", "WDV", 80000, 0, 10, 25);
    // SLM spreads cost less salvage over the life: (100000 - 10000) / 5 = 18000. Asking for the
    // figure stores nothing, as the first saved entry still opens at 100000.
    EXPECT_EQ(AssetService::depreciationFor(asset(slm)).toString(), "18000.00");

    const AssetDepreciationModel entry = AssetService::saveDepreciation(slm, 2025);
    EXPECT_DOUBLE_EQ(entry.openingValue, 100000.0);
    EXPECT_DOUBLE_EQ(entry.closingValue, 82000.0);
    EXPECT_DOUBLE_EQ(asset(slm).currentValue, 82000.0);
    EXPECT_DOUBLE_EQ(asset(slm).accumulatedDepreciation, 18000.0);
    // A year can be recorded once per asset; a second entry would charge the same 18000 again.
    EXPECT_EQ(failureOf([&] { AssetService::saveDepreciation(slm, 2025); }),
        "Depreciation was not saved: 2025 already recorded");

    // WDV charges the rate on what is left, so the order of years matters: 25% of 80000 is 20000,
    // then 25% of 60000 is 15000, leaving 45000.
    EXPECT_DOUBLE_EQ(AssetService::saveDepreciation(wdv, 2025).depreciationAmount, 20000.0);
    EXPECT_DOUBLE_EQ(AssetService::saveDepreciation(wdv, 2026).depreciationAmount, 15000.0);
    const QList<AssetDepreciationModel> history = AssetService::getDepreciationHistory(wdv);
    // The history runs from the oldest year to the newest, so index 1 is 2026.
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[1].year, 2026);
    EXPECT_DOUBLE_EQ(history[1].closingValue, 45000.0);
    EXPECT_TRUE(history[1].depreciationDate.isValid());

    // Four more years of 18000 take 82000 down to 10000, which is the salvage value. That leaves
    // nothing for 2030.
    for (int year = 2026; year <= 2029; ++year)
        AssetService::saveDepreciation(slm, year);
    EXPECT_DOUBLE_EQ(asset(slm).currentValue, 10000.0);
    EXPECT_EQ(failureOf([&] { AssetService::saveDepreciation(slm, 2030); }),
        "Depreciation was not saved: nothing left to depreciate");
    // 25% of 12000 would be 3000, but just 2000 lies above the salvage value of 10000, so the
    // charge is cut to that.
    const qint64 nearSalvage = storedAsset("Pump", "WDV", 12000, 10000, 5, 25);
    EXPECT_EQ(AssetService::depreciationFor(asset(nearSalvage)).toString(), "2000.00");
}

TEST_F(AssetServiceBooks, TheRunUsesEachAssetsMethodAndNamesWhatItSkips)
{
    storedAsset("Truck", "SLM", 100000, 10000, 5, 20);
    storedAsset("Crane", "WDV", 80000, 0, 10, 25);
    storedAsset("Meter", "UNITS", 30000, 0, 1200, 25);
    storedAsset("Shed", "SLM", 50000, 0, 0);
    storedAsset("Old Van", "SLM", 50000, 0, 5, 20, "DISPOSED");
    const qint64 done = storedAsset("Desk", "SLM", 10000, 0, 5, 20);
    // Recorded before the run, so that the run meets an asset whose year is already taken.
    AssetService::saveDepreciation(done, 2026);

    const AssetService::DepreciationRun run = AssetService::runDepreciation(2026);
    EXPECT_EQ(run.recorded, 2);
    // 18000 for Truck and 20000 for Crane.
    EXPECT_EQ(run.total.toString(), "38000.00");
    // Each skipped asset carries its reason. Old Van is disposed and is left out altogether,
    // neither recorded nor named. The order is compared too: here it is Z to A by name, not the
    // order of insertion.
    EXPECT_EQ(run.skipped,
        QStringList({"Shed (useful life is 0)",
            "Meter (units of production: the units used in 2026 are not recorded)",
            "Desk (2026 already recorded)"}));
    // Truck and Crane from the run, plus the Desk entry saved before it.
    EXPECT_EQ(count("asset_depreciation"), 3);
}

TEST_F(AssetServiceBooks, RemainingLifeIsCountedInTheAssetsOwnMeasure)
{
    // Bought in 2025; the meter expects 1,200 units at 300 (25%) a year.
    struct Case
    {
        const char *method;
        qint64 life;
        double rate;
        int year;
        const char *shown;
    };
    // SLM and WDV subtract the years since purchase: 5 - (2026 - 2025) = 4. The result is not held
    // at zero, so 2032 gives 5 - 7 = -2. UNITS subtracts the yearly share instead: 1000 at 12.5%
    // loses 125 a year and shows 875 after one.
    const Case cases[] = {
        {"SLM", 5, 20, 2026, "4 years"},
        {"WDV", 10, 25, 2025, "10 years"},
        {"SLM", 5, 20, 2032, "-2 years"},
        {"UNITS", 1200, 25, 2025, "1200 units"},
        {"UNITS", 1200, 25, 2027, "600 units"},
        {"UNITS", 1000, 12.5, 2026, "875 units"},
    };
    for (const Case &c : cases) {
        const AssetModel stored = asset(storedAsset("Meter", c.method, 30000, 0, c.life, c.rate));
        EXPECT_EQ(AssetService::remainingLifeText(stored, c.year), c.shown)
            << c.method << " " << c.year;
    }
}

TEST_F(AssetServiceBooks, DisposalRevaluationAndTransferChangeTheAssetsOwnRow)
{
    const qint64 lathe = storedAsset("Lathe", "SLM", 50000, 0, 5, 20);
    const qint64 press = storedAsset("Press", "SLM", 50000, 0, 5, 20);
    const qint64 crane = storedAsset("Crane", "SLM", 40000, 0, 5, 20);
    const qint64 hoist = storedAsset("Hoist", "SLM", 40000, 0, 5, 20);
    const QDateTime when(QDate(2026, 3, 1), QTime(9, 0));

    // One paisa below zero is the smallest refused amount. The same lathe is disposed of next, so
    // a refusal must leave it active.
    EXPECT_EQ(
        failureOf([&] { AssetService::disposeAsset(lathe, when, Money::fromPaise(-1), "Sale"); }),
        "The disposal value cannot be negative");
    AssetService::disposeAsset(lathe, when, Money::fromDouble(65000), "Sale");
    // A default Money is zero, which disposal accepts: scrapping for nothing is a loss of the
    // whole 50000.
    AssetService::disposeAsset(press, when, Money(), "Scrap");
    // The row indexes used from here on follow the order of insertion: lathe 0, press 1, crane 2,
    // hoist 3.
    const RowList disposed = rows("assets");
    // Gain or loss is the disposal value less the current value: 65000 - 50000 = 15000.
    EXPECT_DOUBLE_EQ(disposed[0].value("gain_loss").toDouble(), 15000.0);
    EXPECT_DOUBLE_EQ(disposed[1].value("gain_loss").toDouble(), -50000.0);
    EXPECT_EQ(asset(lathe).status, "DISPOSED");

    AssetService::revalueAsset(crane, when, Money::fromDouble(55000), "Market Value Increase");
    EXPECT_DOUBLE_EQ(asset(crane).currentValue, 55000.0);
    AssetService::revalueAsset(hoist, when, Money::fromDouble(30000), "Other reason");
    EXPECT_DOUBLE_EQ(rows("assets")[2].value("revaluation_gain").toDouble(), 15000.0);
    // A fall in value goes into the same column as a negative gain: 30000 - 40000 = -10000.
    EXPECT_DOUBLE_EQ(rows("assets")[3].value("revaluation_gain").toDouble(), -10000.0);
    EXPECT_EQ(rows("assets")[3].value("revaluation_reason").toString(), "Other reason");
    // Unlike disposal, revaluation refuses zero.
    EXPECT_EQ(failureOf([&] { AssetService::revalueAsset(crane, when, Money(), "Other"); }),
        "Value must be greater than 0");

    // The from fields are not set here; the check on fromLocation below shows that the service
    // takes them from the asset's row.
    AssetTransferModel move;
    move.assetId = crane;
    move.toLocation = "Warehouse A";
    move.toMaterialCenter = "Finished Goods Store";
    move.transferDate = when;
    move.reason = "Maintenance";
    move.transferredBy = "Ravi";
    move.receivedBy = "Asha";
    AssetService::transferAsset(move);
    EXPECT_EQ(asset(crane).location, "Warehouse A");
    EXPECT_EQ(asset(crane).materialCenter, "Finished Goods Store");
    EXPECT_EQ(asset(crane).status, "ACTIVE");
    const QList<AssetTransferModel> transfers = AssetService::getTransfers();
    ASSERT_EQ(transfers.size(), 1);
    EXPECT_EQ(transfers[0].fromLocation, "Main Office");
    EXPECT_EQ(transfers[0].toMaterialCenter, "Finished Goods Store");

    move.assetId = lathe;
    // A braced list is evaluated from left to right, so the messages line up with the expected
    // list. All four actions target the lathe, which was disposed of above.
    const QStringList refusals = {
        failureOf([&] { AssetService::saveDepreciation(lathe, 2026); }),
        failureOf([&] { AssetService::revalueAsset(lathe, when, Money::fromDouble(1), "Sale"); }),
        failureOf([&] { AssetService::disposeAsset(lathe, when, Money(), "Sale"); }),
        failureOf([&] { AssetService::transferAsset(move); }),
    };
    EXPECT_EQ(refusals,
        QStringList({"This asset is disposed, so it cannot be depreciated",
            "This asset is disposed, so it cannot be revalued",
            "This asset is disposed, so it cannot be disposed again",
            "This asset is disposed, so it cannot be transferred"}));
    // The refused calls must leave no rows behind; the one transfer is the crane's.
    EXPECT_EQ(count("asset_depreciation"), 0);
    EXPECT_EQ(count("asset_transfers"), 1);
}

} // namespace
} // namespace torvane
