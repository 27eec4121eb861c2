/*
 * Drives whole export files through the reader and importer into test books, then compares tables
 * and balances with figures worked out by hand. Masters are imported before vouchers where a test
 * is about vouchers, so a refused write hits the record meant. Writes are refused by table, event
 * and row condition to show that a failed record or unit leaves nothing behind and that a rerun
 * adds just what is absent. The last test kills a child process in the middle of a unit and
 * finishes its import from the parent.
 */
#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "services/imports/busy/busy_import_run.h"
#include "services/imports/busy/busy_importer.h"
#include "services/imports/busy/import_processor.h"
#include "services/imports/import_key_store.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/stock_figures.h"
#include "support/forwarding_backend.h"
#include "support/ledger_books.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>

using namespace torvane;

namespace {

// The amounts are chosen to cancel out. The sale is 2 x 50 plus 10 freight = 110, and the receipt
// of 110 settles the party in full. Cash takes in 110 and pays 40 rent, leaving 70. AmountType 1
// is the debit side and 2 the credit side. The receipt and the payment share the number R-5, so
// the voucher kind must be part of what tells them apart.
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

// Cash, a party and an item, then sales S1… of 100 and receipts R1… of 10, 20, 30… from the
// party into cash.
QByteArray busyTradeExport(int sales, int receipts)
{
    QByteArray out = "<Data FinYear=\"2024-25\">\n"
                     "<Account><Name>Cash</Name><ParentGroup>Cash-in-hand</ParentGroup></Account>\n"
                     "<Account><Name>Asha Traders</Name><ParentGroup>Sundry Debtors</ParentGroup>"
                     "</Account>\n<Item><Name>Rice</Name><SalePrice>50</SalePrice></Item>\n";
    for (int i = 1; i <= sales; ++i)
        out += "<Sale><VchNo>S" + QByteArray::number(i)
            + "</VchNo><Date>15-04-2024</Date><MasterName1>Asha Traders</MasterName1><ItemEntries>"
              "<ItemDetail><ItemName>Rice</ItemName><Qty>2</Qty><Price>50</Price><Amount>100"
              "</Amount></ItemDetail></ItemEntries></Sale>\n";
    for (int i = 1; i <= receipts; ++i) {
        // Each receipt has its own amount, so a balance shows which one is absent and a refusal
        // can pick one by its amount: R5 is the receipt of 50. Eight receipts sum to 360 and six
        // to 210.
        const QByteArray amount = QByteArray::number(10 * i);
        out += "<Receipt><VchNo>R" + QByteArray::number(i)
            + "</VchNo><Date>20-04-2024</Date><AccDetail><AccountName>Cash</AccountName>"
              "<AmountType>1</AmountType><AmtMainCur>"
            + amount
            + "</AmtMainCur></AccDetail><AccDetail><AccountName>Asha Traders</AccountName>"
              "<AmountType>2</AmountType><AmtMainCur>"
            + amount + "</AmtMainCur></AccDetail></Receipt>\n";
    }
    return out + "</Data>\n";
}

// Goes through a real file so that the tests use the same reader as an import does. Truncating
// lets one path serve for several exports.
BusyExport busyFileExport(const QString &path, const QByteArray &text)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    file.close();
    return ImportProcessor::readFiles({path});
}

// Copies the voucher lists and leaves the masters empty. The accounts and items they name should
// already be in the books, which is why callers import busyMastersOf first.
BusyExport busyVouchersOf(const BusyExport &records)
{
    BusyExport vouchers;
    vouchers.sales = records.sales;
    vouchers.purchases = records.purchases;
    vouchers.vouchers = records.vouchers;
    return vouchers;
}

// The other half of busyVouchersOf. The records are taken by value, so clearing the lists does not
// touch the caller's export.
BusyExport busyMastersOf(BusyExport records)
{
    records.sales.clear();
    records.purchases.clear();
    records.vouchers.clear();
    return records;
}

// The tables whose row counts are compared before and after a run. Rows left behind in a table
// that is not listed here would go unnoticed, so a table the importer starts writing to belongs in
// this list.
const QStringList kBusyWrittenTables {"group_accounts", "accounts", "products", "categories",
    "sales", "sale_items", "sale_bill_sundry", "transports", "transactions", "transaction_entries",
    "stock_transactions", "import_keys", "units", "material_centers"};

} // namespace

// Books this program makes carry the default chart's "Sales", the account a sale is posted to.
class BusyBooks : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        account("Sales");
    }
};

class BusyImporterTest : public BusyBooks
{
protected:
    BusyExport exportOf(const QByteArray &text)
    {
        return busyFileExport(dir.filePath("books.dat"), text);
    }

    // Makes a new run for each call, so nothing remembered from an earlier import can hide a fault
    // in what the books hold.
    BusyImporter::Report importAll(const BusyExport &records)
    {
        BusyImportRun run(Row {{"organizationId", "org-1"}});
        // Answers for a group that names no parent of its own: "Own Group" goes under Capital
        // Account, and no answer is given for others.
        return BusyImporter::importExport(records, run, [](const QString &group) {
            return group == "Own Group" ? std::optional<QString>("Capital Account") : std::nullopt;
        });
    }

    // Counts rows for the signed-in user's books, so two calls can be compared as whole maps. It
    // sees rows added or lost but not a changed value, so balances have to be checked separately.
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

    // Besides the two groups in the file, Cash and Rent bring in Cash-in-hand and Indirect
    // Expenses. The size is asserted before the rows are indexed.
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
    // One for the sale, one for the receipt and one for the payment.
    EXPECT_EQ(count("transactions"), 3);
    EXPECT_DOUBLE_EQ(storedBalance("R K & Sons"), 0.0);
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 70.0);
    EXPECT_DOUBLE_EQ(storedBalance("Rent"), 40.0);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();

    // Taken after the first import, so the second one must leave these counts exactly as they are.
    const QMap<QString, int> before = counts();
    QStringList reasons;
    // A new run with no group chooser: what was imported must be recognised from the books, and
    // the chooser's answer is no longer needed.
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
    // Accounts and items go in first, so that a refusal on "accounts" below strikes the balance
    // update of a voucher and not the making of a master.
    importAll(busyMastersOf(records));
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
    // Each case refuses one of the writes that a record needs, early or late, and expects the same
    // result: one failure, no new rows, no moved balance. The import then succeeds on the second
    // try.
    for (const Case &c : cases) {
        BusyExport one;
        if (QString(c.kind) == "Sale")
            one.sales = records.sales;
        else
            one.vouchers = {records.vouchers.first()};
        const QMap<QString, int> before = counts();
        // Row counts cannot show a balance that was moved and not put back, so the two balances
        // are kept as well.
        const double cash = storedBalance("Cash");
        const double party = storedBalance("R K & Sons");
        // The run outlives the failure on purpose. Anything it noted while the refused record was
        // being written, such as a transport it had made, must be forgotten, or the second import
        // would rely on a row that was rolled back.
        BusyImportRun run(Row {});
        refuse(c.table, c.event);
        const BusyImporter::Report failed = BusyImporter::importExport(one, run);
        // Lifted before the checks, so that the second import meets no refusal.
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
        // Deleting vouchers by hand does not take back what they did to the balances, so these are
        // set to zero here.
        db().from("accounts").update({{"balance", 0.0}}).eq("user_id", userId).execute();
        // From the second case on the item is not in the books when the sale arrives, and a
        // product row left by a failed sale would show up in the counts.
        db().from("products").remove().eq("user_id", userId).execute();
    }
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();
}

TEST_F(BusyImporterTest, KeysRecordedInAUnitThatFailsAreForgottenWithItsRows)
{
    BusyImportRun run(Row {});
    ImportKeyStore &keys = run.keys();
    QStringList noted;
    const auto failing = [&] {
        // The inner unit ends well and the outer one then fails. Ending an inner unit must not
        // make its keys or notes final, since its rows go when the outer unit is rolled back.
        run.atomically([&] {
            run.atomically([&] {
                keys.record("Sale", "S-1", "2024-04-15");
                run.whenKept([&] { noted << "S-1"; });
            });
            EXPECT_TRUE(keys.contains("Sale", "S-1", "2024-04-15")); // seen inside the unit
            keys.record("Sale", "S-2", "2024-04-15");
            throw std::runtime_error("refused");
        });
    };
    EXPECT_THROW(failing(), std::runtime_error);
    EXPECT_FALSE(keys.contains("Sale", "S-1", "2024-04-15"));
    EXPECT_FALSE(keys.contains("Sale", "S-2", "2024-04-15"));
    // The table is read directly, because the run's own store could forget the keys while their
    // rows stayed behind.
    EXPECT_EQ(db().from("import_keys").select("id").eq("user_id", userId).execute().size(), 0);
    run.atomically([&] {
        // The note waits for the outermost unit: after the inner one ends the list is still empty,
        // and S-3 appears once the outer unit is kept.
        run.atomically([&] { run.whenKept([&] { noted << "S-3"; }); });
        keys.record("Sale", "S-3", "2024-04-15");
        EXPECT_TRUE(noted.isEmpty()) << "noted before its unit is kept";
    });
    EXPECT_TRUE(keys.contains("Sale", "S-3", "2024-04-15"));
    // A second store reads the key from the books, while the line above asks the run's own memory.
    // Both must agree after a unit is kept.
    EXPECT_TRUE(ImportKeyStore("busy").contains("Sale", "S-3", "2024-04-15"));
    EXPECT_EQ(noted, QStringList {"S-3"}) << "a unit that failed leaves no note";
}

TEST_F(BusyImporterTest, ARecordFailingInsideAUnitFailsAloneAndTheRerunAddsOnlyIt)
{
    // No sales and eight receipts, so cash should end at 10 + 20 + ... + 80 = 360.
    const BusyExport records = exportOf(busyTradeExport(0, 8));
    importAll(busyMastersOf(records));
    struct Case
    {
        const char *table;
        const char *event;
        // A condition on the row being written, where NEW is the row after the write and OLD the
        // one before. It narrows the refusal to R5: its receipt is the one that moves a balance up
        // by 50.
        const char *when;
    } cases[] = {
        // R5's voucher is written, then its balance move is refused: the record fails.
        {"accounts", "UPDATE", "NEW.balance - OLD.balance = 50"},
        // The unit's keys, written as it ends, are refused for R5: the unit fails.
        {"import_keys", "INSERT", "NEW.voucher_no = 'R5'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        refuse(c.table, c.event, c.when);
        QStringList told;
        // Gathers outcomes in the order they are reported: a bare label for a created record, and
        // the label with its reason otherwise.
        const auto tell = [&](const QString &, const QString &label, const ImportOutcome &outcome) {
            told << label + (outcome.isCreated() ? QString() : ": " + outcome.reason);
        };
        BusyImportRun run(Row {});
        const BusyImporter::Report first
            = BusyImporter::importExport(busyVouchersOf(records), run, {}, tell);
        allowAll();
        EXPECT_EQ(first.counts["Voucher"].created, 7);
        EXPECT_EQ(first.counts["Voucher"].failed, 1);
        // Eight records give eight outcomes, in file order. When the keys are refused at the end
        // of a unit, its other records must still be saved, and none may be reported twice.
        ASSERT_EQ(told.size(), 8);
        EXPECT_EQ(told.mid(0, 4), QStringList({"R1", "R2", "R3", "R4"}));
        EXPECT_TRUE(told[4].startsWith("R5: ") && told[4].contains("injected failure"))
            << told[4].toStdString();
        EXPECT_EQ(told.mid(5), QStringList({"R6", "R7", "R8"}));
        EXPECT_EQ(count("transactions"), 7);
        EXPECT_EQ(count("import_keys"), 7);
        // The full 360 without R5's 50, which leaves 310.
        EXPECT_DOUBLE_EQ(storedBalance("Cash"), 360.0 - 50.0);
        EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();

        // A new run has to learn from the import keys in the books which seven receipts are there,
        // so that it adds R5 and nothing else.
        BusyImportRun again(Row {});
        const BusyImporter::Report second
            = BusyImporter::importExport(busyVouchersOf(records), again);
        EXPECT_EQ(second.counts["Voucher"].created, 1);
        EXPECT_EQ(second.counts["Voucher"].present, 7);
        EXPECT_EQ(count("transactions"), 8);
        EXPECT_DOUBLE_EQ(storedBalance("Cash"), 360.0);
        // There are no sales in this export, so the receipts leave the party 360 in credit, shown
        // as a negative balance.
        EXPECT_DOUBLE_EQ(storedBalance("Asha Traders"), -360.0);
        EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();
        // The next case starts from the masters again.
        for (const char *table : {"transaction_entries", "transactions", "import_keys"})
            db().from(table).remove().eq("user_id", userId).execute();
        db().from("accounts").update({{"balance", 0.0}}).eq("user_id", userId).execute();
    }
}

// The number checks of one unit are kept for the records after them, until a sale is written.
TEST_F(BusyImporterTest, ASaleNumberedAsOneSavedEarlierInTheSameUnitIsInTheBooks)
{
    QByteArray text = busyTradeExport(2, 0);
    // The third sale repeats the number S2 a day later. Its import key differs by the date, so it
    // is stopped by the number check on the books, which has to see a sale written earlier in the
    // same unit.
    text.replace("</Data>",
        "<Sale><VchNo>S2</VchNo><Date>16-04-2024</Date><MasterName1>Asha Traders</MasterName1>"
        "<ItemEntries><ItemDetail><ItemName>Rice</ItemName><Qty>1</Qty><Price>50</Price>"
        "<Amount>50</Amount></ItemDetail></ItemEntries></Sale>\n</Data>");
    const BusyExport records = exportOf(text);
    importAll(busyMastersOf(records));
    QStringList told;
    BusyImportRun run(Row {});
    const BusyImporter::Report report = BusyImporter::importExport(busyVouchersOf(records), run, {},
        [&](const QString &, const QString &label, const ImportOutcome &outcome) {
            told << label + (outcome.isCreated() ? QString() : ": " + outcome.reason);
        });
    EXPECT_EQ(told, QStringList({"S1", "S2", "S2: A sale numbered S2 is already in the books"}));
    EXPECT_EQ(report.counts["Sale"].created, 2);
    EXPECT_EQ(report.counts["Sale"].present, 1);
    EXPECT_EQ(count("sales"), 2);
    EXPECT_EQ(count("transactions"), 2);
}

// A run keeps each product's stock figures from bill to bill; stock that came in meanwhile, or a
// bill of the unit taken back, must still cost the next sale as the books stand.
TEST_F(BusyImporterTest, SalesAreCostedFromTheStockTheBooksHoldAsTheRunGoesOn)
{
    const BusyExport records = exportOf(busyTradeExport(5, 0));
    importAll(busyMastersOf(records));
    // Takes sales from index "from" up to but not including "to", while mid() wants a length. So
    // sales(2, 5) gives S3, S4 and S5.
    const auto sales = [&](int from, int to) {
        BusyExport out;
        out.sales = records.sales.mid(from, to - from);
        return out;
    };
    // Ten units at 5 are worth 50, so S1 takes its 2 units out at 10.
    CentralizedStockService::addOpeningStockTransaction("Rice", 10, "Opening", 5);
    BusyImportRun run(Row {});
    BusyImporter::importExport(sales(0, 1), run);
    // 20 in for 130: S2 on is costed at 6.50 a unit.
    CentralizedStockService::addOpeningStockTransaction("Rice", 10, "Second lot", 8);
    BusyImporter::importExport(sales(1, 2), run);
    // S4 is refused after the run has worked with the item's stock. The units it would have sold
    // must be back before S5 is costed.
    refuse("transactions", "INSERT", "NEW.voucher_no = 'S4'");
    const BusyImporter::Report report = BusyImporter::importExport(sales(2, 5), run);
    allowAll();
    EXPECT_EQ(report.counts["Sale"].created, 2);
    EXPECT_EQ(report.counts["Sale"].failed, 1);

    // Costs in the order the entries were written: S1 at 2 x 5 = 10, then S2, S3 and S5 at 2 x
    // 6.50 = 13. The rate is the average over the units that came in, 130 / 20, and not over what
    // was left after S1, (40 + 80) / 18.
    QList<double> costs;
    for (const Row &line : db().from("stock_transactions_entries")
                               .select("total_units_value")
                               .eq("account", "Stock")
                               .order("id", cloud::Order::Asc)
                               .execute())
        costs << line.value("total_units_value").toDouble();
    EXPECT_EQ(costs, QList<double>({10.0, 13.0, 13.0, 13.0}));
    const auto figure = StockFigures::read(userId, QString("Rice"));
    ASSERT_TRUE(figure.has_value());
    // Four sales of 2 units went through, so 12 of the 20 units remain.
    EXPECT_DOUBLE_EQ(figure->onHand(), 20.0 - 8.0);
    // The stored figure must equal one added up again from the movements, or the failed sale has
    // left a trace in it.
    EXPECT_EQ(QList<StockFigure>({*figure}), StockFigures::fromMovements(userId, {"Rice"}));
}

TEST_F(BusyImporterTest, SaysEachRecordFailedWhenNobodyIsSignedIn)
{
    const BusyExport records = exportOf(kBusyHandMadeExport);
    // Signed out after the file is read, so the import alone is affected. It must count each
    // record as failed and carry on, not stop with an exception.
    signOut();
    BusyImportRun run(Row {});
    const BusyImporter::Report report = BusyImporter::importExport(records, run);
    EXPECT_EQ(report.total().created, 0);
    EXPECT_EQ(report.counts["Sale"].failed, 1);
    EXPECT_EQ(report.counts["Voucher"].failed, 2);
    EXPECT_EQ(report.counts["Account"].failed, 3);
}

namespace {

// The books of the import child below: they die as a power cut could take them, at once and
// inside a unit, as the write carrying the n-th import key is asked for (its voucher's rows are
// written by then).
class BusyBooksThatDie : public test::ForwardingBackend
{
public:
    // The base class is built before the members, so *books is read before the pointer is moved
    // into m_books. Swapping this for a use of m_books in the base call would read a member not
    // yet built.
    BusyBooksThatDie(std::shared_ptr<cloud::LocalBackend> books, int keysBeforeDeath)
        : ForwardingBackend(*books)
        , m_books(std::move(books))
        , m_keysLeft(keysBeforeDeath)
    { }
    cloud::QueryResult run(const cloud::QueryDraft &draft) override
    {
        // The count drops by the rows in the write, because one insert may carry the keys of a
        // whole unit. Starting from 7 with units of four, it goes to 3 and then to -1, hence the
        // test for zero or less. The kill comes before the write is passed on, so those keys never
        // reach the books.
        if (draft.action == cloud::QueryDraft::Action::Insert && draft.table == "import_keys"
            && (m_keysLeft -= int(draft.rows.size())) <= 0)
            ::kill(::getpid(), SIGKILL);
        return ForwardingBackend::run(draft);
    }

private:
    // Shares ownership of the backend that the base class forwards to, and so keeps it alive as
    // long as this object.
    std::shared_ptr<cloud::LocalBackend> m_books;
    // Import keys that may still be asked for before the process dies.
    int m_keysLeft;
};

} // namespace

// Run only by the test below, in a process of its own: imports the vouchers of the export
// TORVANE_BUSY_EXPORT into the books TORVANE_BUSY_BOOKS, TORVANE_BUSY_UNIT records to a unit,
// and dies writing the TORVANE_BUSY_DIE_AT-th import key.
TEST(DISABLED_BusyImportChild, ImportsUntilItDies)
{
    auto books = std::make_shared<cloud::LocalBackend>(
        qEnvironmentVariable("TORVANE_BUSY_BOOKS"), cloud::LocalBackend::Options {{}, true});
    SupabaseService::installClient(
        std::make_shared<cloud::CloudClient>(std::make_shared<BusyBooksThatDie>(
            books, qEnvironmentVariableIntValue("TORVANE_BUSY_DIE_AT"))));
    // Without a signed-in user each record would merely fail, and the child would end normally
    // instead of dying.
    ASSERT_TRUE(SupabaseService::signInWithEmail("owner@example.test", "secret-123").user);
    const BusyExport records
        = ImportProcessor::readFiles({qEnvironmentVariable("TORVANE_BUSY_EXPORT")});
    BusyImportRun run(Row {});
    BusyImporter::importExport(
        busyVouchersOf(records), run, {}, {}, qEnvironmentVariableIntValue("TORVANE_BUSY_UNIT"));
}

class BusyImportKilled : public BusyBooks
{
};

TEST_F(BusyImportKilled, KeepsTheUnitsBeforeTheKillAndARerunAddsTheRest)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("books.dat");
    const BusyExport records = busyFileExport(file, busyTradeExport(6, 6));
    {
        // The masters are imported here in the parent, and this run is gone before the child opens
        // the same books.
        BusyImportRun masters(Row {});
        BusyImporter::importExport(busyMastersOf(records), masters);
    }
    // Units of four: S1-S4, then S5, S6, R1 and R2, which dies writing its keys.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables make GoogleTest run just a share of the tests. Inherited by the child, they
    // could leave out its only test, and it would then exit without dying.
    environment.remove("GTEST_TOTAL_SHARDS");
    environment.remove("GTEST_SHARD_INDEX");
    environment.insert("TORVANE_BUSY_BOOKS", databasePath());
    environment.insert("TORVANE_BUSY_EXPORT", file);
    environment.insert("TORVANE_BUSY_UNIT", "4");
    environment.insert("TORVANE_BUSY_DIE_AT", "7");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same test program again. The filter picks the one disabled test, which runs only
    // because the other flag allows it.
    child.start(QCoreApplication::applicationFilePath(),
        {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_BusyImportChild.*"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const std::string output = child.readAll().toStdString();
    // A normal exit would mean that the kill did not happen, and the counts below would prove
    // nothing. SIGKILL ends the process without any clean-up, which Qt reports as a crash.
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child was to die\n" << output;

    // The first unit, S1 to S4, was kept. S5 and S6 had been written in the second unit but went
    // with it, as did R1 and R2.
    EXPECT_EQ(count("sales"), 4) << output;
    EXPECT_EQ(count("import_keys"), 4);
    EXPECT_TRUE(
        db().from("transactions").select("id").eq("voucher_type", "RECEIPT").execute().isEmpty());
    // The balance moves of R1 and R2 belonged to the lost unit, so cash must not show their 10 +
    // 20.
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 0.0);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();

    // The rerun is given the whole file. It has to skip the four sales whose keys were kept and
    // add two sales and six receipts, which makes 4 + 8 = 12 keys.
    BusyImportRun again(Row {});
    const BusyImporter::Report rerun = BusyImporter::importExport(busyVouchersOf(records), again);
    EXPECT_EQ(rerun.counts["Sale"].present, 4);
    EXPECT_EQ(rerun.counts["Sale"].created, 2);
    EXPECT_EQ(rerun.counts["Voucher"].created, 6);
    EXPECT_EQ(rerun.total().failed, 0);
    EXPECT_EQ(count("sales"), 6);
    EXPECT_EQ(count("import_keys"), 12);
    EXPECT_DOUBLE_EQ(storedBalance("Cash"), 210.0);
    // Six sales of 100 less the receipts of 210 leave the party owing 390.
    EXPECT_DOUBLE_EQ(storedBalance("Asha Traders"), 600.0 - 210.0);
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();
}
