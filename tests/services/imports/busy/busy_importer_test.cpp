#include "cloud/supabase_service.h"
#include "services/imports/busy/busy_import_run.h"
#include "services/imports/busy/busy_importer.h"
#include "services/imports/busy/import_processor.h"
#include "services/imports/import_key_store.h"
#include "support/ledger_books.h"

#include <QFile>
#include <QTemporaryDir>

using namespace torvane;

namespace {

const char kBusyHandMadeExport[] = R"(<Data FinYear="2024-25">
<AccountGroup><Name>Debtors North</Name><ParentGroupName>Sundry Debtors</ParentGroupName></AccountGroup>
<AccountGroup><Name>Own Group</Name><PrimaryGroup>True</PrimaryGroup></AccountGroup>
<Account><Name>R K &amp; Sons</Name><ParentGroup>Debtors North</ParentGroup></Account>
<Account><Name>Cash</Name><ParentGroup>Cash-in-hand</ParentGroup></Account>
<Account><Name>Rent</Name><ParentGroup>Indirect Expenses</ParentGroup></Account>
<Item><Name>Rice</Name><SalePrice>50</SalePrice><Unit>Kg</Unit></Item>
<Unit><Name>Kg</Name></Unit><MaterialCenter><Name>Main Store</Name></MaterialCenter>
<BillSundries><BillSundry><Name>Freight</Name></BillSundry></BillSundries>
<Sales><Sale><VchNo>S-1</VchNo><Date>15-04-2024</Date><MasterName1>R K &amp; Sons</MasterName1>
<ItemEntries><ItemDetail><ItemName>Rice</ItemName><Qty>2</Qty><Price>50</Price><Amount>100</Amount></ItemDetail></ItemEntries>
<BillSundries><BSDetail><BSName>Freight</BSName><Amt>10</Amt></BSDetail></BillSundries>
<TransportName>Fast Movers</TransportName></Sale></Sales>
<Rcpts><Receipt><VchNo>R-5</VchNo><Date>20-04-2024</Date>
<AccDetail><AccountName>Cash</AccountName><AmountType>1</AmountType><AmtMainCur>110</AmtMainCur></AccDetail>
<AccDetail><AccountName>R K &amp; Sons</AccountName><AmountType>2</AmountType><AmtMainCur>110</AmtMainCur></AccDetail>
</Receipt></Rcpts>
<Pymts><Payment><VchNo>R-5</VchNo><Date>20-04-2024</Date>
<AccDetail><AccountName>Rent</AccountName><AmountType>1</AmountType><AmtMainCur>40</AmtMainCur></AccDetail>
<AccDetail><AccountName>Cash</AccountName><AmountType>2</AmountType><AmtMainCur>40</AmtMainCur></AccDetail>
</Payment></Pymts>
</Data>)";

const QStringList kBusyWrittenTables {"group_accounts", "accounts", "products", "categories",
    "sales", "sale_items", "sale_bill_sundry", "transports", "transactions", "transaction_entries",
    "stock_transactions", "import_keys", "units", "material_centers"};

} // namespace

class BusyImporterTest : public test::LedgerBooks
{
protected:
    BusyExport exportOf(const char *text)
    {
        QFile file(dir.filePath("books.dat"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        file.close();
        return ImportProcessor::readFiles({file.fileName()});
    }

    BusyImporter::Report importAll(const BusyExport &records)
    {
        BusyImportRun run(Row {{"organizationId", "org-1"}});
        return BusyImporter::importExport(records, run, [](const QString &group) {
            return group == "Own Group" ? std::optional<QString>("Capital Account") : std::nullopt;
        });
    }

    QMap<QString, int> counts() const
    {
        QMap<QString, int> out;
        for (const QString &table : kBusyWrittenTables)
            out.insert(table, int(db().from(table).select("*").execute().size()));
        return out;
    }

    QTemporaryDir dir;
};

TEST_F(BusyImporterTest, ImportsAHandMadeExportIntoEmptyBooksAndNothingTheSecondTime)
{
    const BusyExport records = exportOf(kBusyHandMadeExport);
    const BusyImporter::Report first = importAll(records);
    EXPECT_EQ(first.counts["Group"].created, 2);
    EXPECT_EQ(first.counts["Account"].created, 3);
    EXPECT_EQ(first.counts["Bill sundry"].created, 1);
    EXPECT_EQ(first.counts["Unit"].created, 1);
    EXPECT_EQ(first.counts["Material centre"].created, 1);
    EXPECT_EQ(first.counts["Sale"].created, 1);
    EXPECT_EQ(first.counts["Voucher"].created, 2) << "receipt and payment R-5 both land";
    EXPECT_EQ(first.total().failed, 0);

    const RowList groups = rows("group_accounts");
    ASSERT_EQ(groups.size(), 2 + 2) << "the two groups and the two the accounts needed";
    EXPECT_EQ(groups[0].value("parent_group").toString(), "Sundry Debtors");
    EXPECT_EQ(groups[1].value("parent_group").toString(), "Capital Account");
    const RowList sales = rows("sales");
    ASSERT_EQ(sales.size(), 1);
    EXPECT_EQ(sales[0].value("account").toString(), "R K & Sons");
    EXPECT_EQ(sales[0].value("voucher_date").toString(), "2024-04-15");
    EXPECT_DOUBLE_EQ(sales[0].value("total_amount").toDouble(), 110.0);
    EXPECT_EQ(counts().value("transports"), 1);
    EXPECT_EQ(count("products"), 1);
    EXPECT_EQ(count("transactions"), 3);
    EXPECT_DOUBLE_EQ(storedBalance("R K & Sons"), 0.0);
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 70.0);
    EXPECT_DOUBLE_EQ(storedBalance("Rent"), 40.0);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();

    const QMap<QString, int> before = counts();
    QStringList reasons;
    BusyImportRun again(Row {});
    const BusyImporter::Report second = BusyImporter::importExport(records, again, {},
        [&](const QString &kind, const QString &label, const ImportOutcome &outcome) {
            if (kind == "Sale" || kind == "Voucher")
                reasons << label + ": " + outcome.reason;
        });
    EXPECT_EQ(second.total().created, 0);
    EXPECT_EQ(second.total().failed, 0);
    EXPECT_EQ(reasons,
        QStringList({"S-1: Already imported", "R-5: Already imported", "R-5: Already imported"}));
    EXPECT_EQ(counts(), before);
}

TEST_F(BusyImporterTest, AFailedWriteOfASaleOrReceiptLeavesNoTraceAndTheNextRecordImports)
{
    const BusyExport records = exportOf(kBusyHandMadeExport);
    BusyExport masters = records;
    masters.sales.clear();
    masters.vouchers.clear();
    importAll(masters);
    struct Case
    {
        const char *table;
        const char *event;
        const char *kind;
    } cases[] = {
        {"transports", "INSERT", "Sale"},
        {"sales", "INSERT", "Sale"},
        {"sale_items", "INSERT", "Sale"},
        {"sale_bill_sundry", "INSERT", "Sale"},
        {"stock_transactions", "INSERT", "Sale"},
        {"transactions", "INSERT", "Sale"},
        {"transaction_entries", "INSERT", "Sale"},
        {"accounts", "UPDATE", "Sale"},
        {"import_keys", "INSERT", "Sale"},
        {"transactions", "INSERT", "Voucher"},
        {"transaction_entries", "INSERT", "Voucher"},
        {"accounts", "UPDATE", "Voucher"},
        {"import_keys", "INSERT", "Voucher"},
    };
    for (const Case &c : cases) {
        BusyExport one;
        if (QString(c.kind) == "Sale")
            one.sales = records.sales;
        else
            one.vouchers = {records.vouchers.first()};
        const QMap<QString, int> before = counts();
        const double cash = storedBalance("Cash");
        const double party = storedBalance("R K & Sons");
        BusyImportRun run(Row {});
        refuse(c.table, c.event);
        const BusyImporter::Report failed = BusyImporter::importExport(one, run);
        allowAll();
        EXPECT_EQ(failed.counts[c.kind].failed, 1) << c.table << " " << c.event;
        EXPECT_EQ(counts(), before) << c.table << " " << c.event;
        EXPECT_DOUBLE_EQ(storedBalance("Cash"), cash) << c.table;
        EXPECT_DOUBLE_EQ(storedBalance("R K & Sons"), party) << c.table;
        // The same run carries on: what the failed unit made is not taken for made.
        const BusyImporter::Report next = BusyImporter::importExport(one, run);
        EXPECT_EQ(next.counts[c.kind].created, 1) << c.table << " " << c.event;
        // Undo the success so the next case starts from the same books.
        for (const char *table : {"sale_items", "sale_bill_sundry", "stock_transactions",
                 "transaction_entries", "transactions", "sales", "import_keys", "transports"})
            db().from(table).remove().eq("user_id", userId).execute();
        db().from("accounts").update({{"balance", 0.0}}).eq("user_id", userId).execute();
        db().from("products").remove().eq("user_id", userId).execute();
    }
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();
}

TEST_F(BusyImporterTest, KeysRecordedInAUnitThatFailsAreForgottenWithItsRows)
{
    BusyImportRun run(Row {});
    ImportKeyStore &keys = run.keys();
    const auto failing = [&run, &keys] {
        run.atomically([&run, &keys] {
            run.atomically([&keys] { keys.record("Sale", "S-1", "2024-04-15"); });
            EXPECT_TRUE(keys.contains("Sale", "S-1", "2024-04-15")); // seen inside the unit
            keys.record("Sale", "S-2", "2024-04-15");
            throw std::runtime_error("refused");
        });
    };
    EXPECT_THROW(failing(), std::runtime_error);
    EXPECT_FALSE(keys.contains("Sale", "S-1", "2024-04-15"));
    EXPECT_FALSE(keys.contains("Sale", "S-2", "2024-04-15"));
    EXPECT_EQ(db().from("import_keys").select("id").eq("user_id", userId).execute().size(), 0);
    run.atomically([&keys] { keys.record("Sale", "S-3", "2024-04-15"); });
    EXPECT_TRUE(keys.contains("Sale", "S-3", "2024-04-15"));
    EXPECT_TRUE(ImportKeyStore("busy").contains("Sale", "S-3", "2024-04-15"));
}

TEST_F(BusyImporterTest, SaysEachRecordFailedWhenNobodyIsSignedIn)
{
    const BusyExport records = exportOf(kBusyHandMadeExport);
    signOut();
    BusyImportRun run(Row {});
    const BusyImporter::Report report = BusyImporter::importExport(records, run);
    EXPECT_EQ(report.total().created, 0);
    EXPECT_EQ(report.counts["Sale"].failed, 1);
    EXPECT_EQ(report.counts["Voucher"].failed, 2);
    EXPECT_EQ(report.counts["Account"].failed, 3);
}
