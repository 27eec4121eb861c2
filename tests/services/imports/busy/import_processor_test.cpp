/*
 * Feeds small Busy exports to the reader and checks the rows it returns. Text is passed straight
 * in, except in the two tests that write temporary files to cover merging a batch, a file that
 * cannot be opened and the size limit. One result holds masters, invoices and cash vouchers side
 * by side. Next to them, leftOut lists what was read but not taken over, and errors lists trouble
 * with a file, so a loss is reported without stopping the rest.
 */
#include "services/imports/busy/import_processor.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace torvane;

namespace {

BusyExport busyRead(const char *text)
{
    return ImportProcessor::readText(QString::fromUtf8(text), "test.dat");
}

// An index past the end gives a visible marker instead of an out-of-range access. An absent key
// reads as an empty string, so an expected empty value does not prove that the key exists.
QString busyField(const RowList &rows, int index, const char *key)
{
    return index < rows.size() ? rows[index].value(QLatin1String(key)).toString() : "<missing>";
}

} // namespace

TEST(ImportProcessor, ReadsGroupsWithTheirParentsAndLeavesOutBuiltInGroups)
{
    const BusyExport out = busyRead(
        "<AccountGroup><Name>Own</Name><PrimaryGroup>True</PrimaryGroup>"
        "<ParentGroupName>X</ParentGroupName></AccountGroup>"
        "<AccountGroup><Name>Empty Parent</Name><ParentGroupName></ParentGroupName>"
        "<ParentGroup>Sundry Debtors</ParentGroup></AccountGroup>"
        "<AccountGroup><Name>Fallback</Name><ParentGroup>Sundry "
        "Debtors</ParentGroup></AccountGroup>"
        "<AccountGroup><Name>Income</Name></AccountGroup>"
        "<AccountGroup><Name>Lower</Name><PrimaryGroup>true</PrimaryGroup></AccountGroup>"
        "<Account><Name>R K &amp; Sons</Name><ParentGroup>Debtors North</ParentGroup></Account>"
        "<Account><Name>Plain</Name></Account>"
        "<Account><Name>Other</Name><ParentGroup>---Others---</ParentGroup></Account>"
        "<Account><Name>Asset</Name><ParentGroup>Current Assets</ParentGroup></Account>");
    // Own is marked True and becomes Self whatever its ParentGroupName says; Lower shows that the
    // mark is case-sensitive. A ParentGroupName that is present but empty still beats ParentGroup,
    // so Empty Parent falls to Primary and not to Sundry Debtors. Debtors North has no group
    // record and comes from the account that names it.
    struct Case
    {
        const char *group;
        const char *parent;
    } expected[] = {{"Own", "Self"}, {"Empty Parent", "Primary"}, {"Fallback", "Sundry Debtors"},
        {"Lower", "Primary"}, {"Debtors North", "Primary"}};
    // The count also shows that Income, Current Assets and ---Others--- added no group.
    ASSERT_EQ(out.groups.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(busyField(out.groups, int(i), "groupName"), expected[i].group);
        EXPECT_EQ(busyField(out.groups, int(i), "parentGroup"), expected[i].parent);
    }
    ASSERT_EQ(out.accounts.size(), 4);
    EXPECT_EQ(busyField(out.accounts, 0, "accountName"), "R K & Sons");
    EXPECT_EQ(busyField(out.accounts, 1, "groupAccount"), "General");
    // Though left out of the groups, the name stays on the account.
    EXPECT_EQ(busyField(out.accounts, 2, "groupAccount"), "---Others---");
}

TEST(ImportProcessor, ReadsMastersWithTheirDefaults)
{
    const BusyExport out = busyRead(
        "<Unit><Name>Kg</Name></Unit>"
        "<Item><Name>Rice</Name><MainUnit>Kg</MainUnit><Unit>Nos</Unit><MRP>1,200</MRP>"
        "<SalePrice> 55.5 </SalePrice></Item>"
        "<Item><Name>Salt</Name><ParentGroup>Grocery</ParentGroup><HSNCode>2501</HSNCode></Item>"
        "<MaterialCenter><Name>Main Store</Name></MaterialCenter>"
        "<Sale><VchNo>S1</VchNo><Date>01-04-2024</Date><BillSundries><BSDetail><BSName>Freight"
        "</BSName><Amt>10</Amt></BSDetail></BillSundries></Sale>"
        "<BillSundries><BillSundry><Name>Round Off</Name></BillSundry></BillSundries>"
        "<Broker><Name>Ravi</Name><Address><MobileNo>98</MobileNo></Address></Broker>");
    EXPECT_EQ(busyField(out.units, 0, "name"), "Kg");
    EXPECT_EQ(busyField(out.units, 0, "printName"), "Kg");
    EXPECT_EQ(out.units.size(), 1) << "the item's plain Unit value is no unit record";
    ASSERT_EQ(out.products.size(), 2);
    // MainUnit wins when an item has both unit fields.
    EXPECT_EQ(busyField(out.products, 0, "unit"), "Kg");
    EXPECT_EQ(busyField(out.products, 0, "category"), "Auto Import");
    // The comma keeps 1,200 from being read as a number, so it ends as 0, while the spaces around
    // 55.5 do no harm.
    EXPECT_EQ(out.products[0].value("mrp").toDouble(), 0.0);
    EXPECT_EQ(out.products[0].value("price").toDouble(), 55.5);
    // Salt has no unit of its own, so Nos is the default here and not the Unit value of Rice.
    EXPECT_EQ(busyField(out.products, 1, "unit"), "Nos");
    EXPECT_EQ(busyField(out.products, 1, "category"), "Grocery");
    EXPECT_EQ(busyField(out.materialCenters, 0, "name"), "Main Store");
    // The sale's own sundry list comes first in the file and still hides no master.
    ASSERT_EQ(out.billSundries.size(), 1);
    EXPECT_EQ(busyField(out.billSundries, 0, "PrintName"), "Round Off");
    EXPECT_EQ(busyField(out.brokers, 0, "mobile"), "98");
}

TEST(ImportProcessor, ReadsASalesHeaderFromItsOwnLevelAndItsLinesFromTheirs)
{
    // The item line stands before the sale's own fields and has its own Date, so taking the first
    // Date in the text would give the sale 09-09-2009.
    const BusyExport out = busyRead(
        "<Sales><Sale><ItemEntries><ItemDetail><MasterName2>Rice</MasterName2><Qty>2</Qty>"
        "<Date>09-09-2009</Date><Description1>first\nsecond</Description1></ItemDetail>"
        "</ItemEntries><VchNo>S-1</VchNo><Date>15-04-2024</Date>"
        "<MasterName1>R K &amp; Sons</MasterName1><BrokerName></BrokerName><Broker>B</Broker>"
        "<Station>Pune</Station><BillingDetails><GSTNo>27AB</GSTNo></BillingDetails></Sale>"
        "<Sale><VchNo></VchNo></Sale></Sales>");
    ASSERT_EQ(out.sales.size(), 1);
    const Row sale = out.sales.first();
    EXPECT_EQ(sale.value("Date").toString(), "15-04-2024");
    EXPECT_EQ(sale.value("account").toString(), "R K & Sons");
    // BrokerName is present but empty and still wins over Broker, so B is not used.
    EXPECT_EQ(sale.value("broker").toString(), "");
    EXPECT_EQ(sale.value("transport").toString(), "N/A");
    EXPECT_EQ(sale.value("billingGSTNo").toString(), "27AB");
    const Row item = sale.value("ItemEntries").toList().first().toMap();
    EXPECT_EQ(item.value("ItemName").toString(), "Rice");
    EXPECT_EQ(item.value("Description1").toString(), "first\nsecond");
    // The flags gather over the whole list, so the order of the entries does not matter. The
    // station is reported under its sale's number, while the sale with a blank number can only
    // show up in a count.
    bool stationReported = false;
    bool droppedReported = false;
    for (const auto &left : out.leftOut) {
        stationReported
            |= left.kind == "Sale" && left.number == "S-1" && left.reason.contains("station");
        droppedReported |= left.kind == "Sale" && left.reason.startsWith("1 records without");
    }
    EXPECT_TRUE(stationReported);
    EXPECT_TRUE(droppedReported);
}

TEST(ImportProcessor, TotalsAPurchaseFromItsLinesOrItsCharges)
{
    const BusyExport out = busyRead(
        "<Purcs><Purchase><VchNo>P1</VchNo><tmpTotalAmt>999</tmpTotalAmt><ItemEntries>"
        "<Item><ItemName>A</ItemName><Amount>100</Amount></Item>"
        "<Item><ItemName>B</ItemName><Amt>50</Amt></Item></ItemEntries>"
        "<BillSundries><BSDetail><BSName>Freight</BSName><Amt>18</Amt></BSDetail></BillSundries>"
        "</Purchase></Purcs>"
        "<Purchase><tmpVchCode>P2</tmpVchCode><tmpTotalAmt>70</tmpTotalAmt><Freight>250</Freight>"
        "<Discount>0</Discount><ItemEntries><Item><ItemName>C</ItemName><Amount>1,000</Amount>"
        "</Item></ItemEntries></Purchase>");
    ASSERT_EQ(out.purchases.size(), 2);
    // 100 from Amount, 50 from Amt and 18 of freight make 168; the 999 stated in the file is not
    // used.
    EXPECT_EQ(out.purchases[0].value("totalAmount").toDouble(), 168.0);
    EXPECT_EQ(out.purchases[1].value("VchNo").toString(), "P2");
    // The line's 1,000 adds nothing because of its comma, which leaves the freight of 250 and
    // neither the stated 70 nor 1,250.
    EXPECT_EQ(out.purchases[1].value("totalAmount").toDouble(), 250.0);
    const QVariantList charges = out.purchases[1].value("billSundryItems").toList();
    // A Discount of 0 makes no charge.
    ASSERT_EQ(charges.size(), 1);
    EXPECT_EQ(charges.first().toMap().value("Name").toString(), "Freight");
}

TEST(ImportProcessor, ReadsCashVouchersWithTheirKeptDebitsAsTotal)
{
    // AmountType 1 is the debit side and 2 the credit side; the 3 on the Odd line is neither, so
    // that line is not kept.
    const BusyExport out = busyRead(
        "<Rcpts><Receipt><VchNo>R-5</VchNo><Date>01-04-2024</Date>"
        "<AccDetail><tmpVchCode>12</tmpVchCode><AccountName>Cash</AccountName>"
        "<AmountType>1</AmountType><AmtMainCur>100</AmtMainCur></AccDetail>"
        "<AccDetail><AccountName>R K &amp;amp; Sons</AccountName><AmountType>2</AmountType>"
        "<AmtMainCur>100</AmtMainCur></AccDetail>"
        "<AccDetail><AccountName>Odd</AccountName><AmountType>3</AmountType>"
        "<AmtMainCur>50</AmtMainCur></AccDetail></Receipt></Rcpts>"
        "<Pymts><Payment><VchNo>V1</VchNo><AccDetail><AccountName>Rent</AccountName>"
        "<AmountType>1</AmountType><AmtMainCur>900</AmtMainCur></AccDetail>"
        "<AccDetail><AccountName>GST</AccountName><AmountType>1</AmountType>"
        "<AmtMainCur>1,00</AmtMainCur></AccDetail>"
        "<AccDetail><AccountName>Bank</AccountName><AmountType>2</AmountType>"
        "<AmtMainCur>900</AmtMainCur></AccDetail></Payment></Pymts>"
        "<Jrnls><Journal><VchNo>J-7</VchNo><tmpVchCode>88</tmpVchCode><AccEntries>"
        "<AccDetail><AccountName>A</AccountName><AmountType>1</AmountType>"
        "<AmtMainCur>1,250.50</AmtMainCur><ShortNar>first</ShortNar></AccDetail>"
        "<AccDetail><AccountName>B</AccountName><AmountType>2</AmountType>"
        "<AmtMainCur>1250.50</AmtMainCur></AccDetail></AccEntries></Journal></Jrnls>"
        "<Cntrs><Contra><VchNo>C-3</VchNo></Contra></Cntrs>");
    ASSERT_EQ(out.receipts.size(), 1);
    const Row receipt = out.receipts.first();
    // For a receipt the tmpVchCode beats the VchNo, even when it stands inside an account line.
    // The journal below does the reverse and keeps J-7 over 88.
    EXPECT_EQ(receipt.value("voucher_no").toString(), "12");
    // Odd's 50 is not added. Totals are compared as text, so the form 100.0 counts too.
    EXPECT_EQ(receipt.value("total_amount").toString(), "100.0");
    EXPECT_EQ(receipt.value("account").toString(), "R K &amp; Sons");
    EXPECT_EQ(receipt.value("debit_account").toString(), "Cash");
    // The two kept lines fit into account and debit_account, so there is no entries list.
    EXPECT_FALSE(receipt.contains("entries"));
    ASSERT_EQ(out.payments.size(), 1);
    // The GST line with 1,00 is dropped, which leaves Rent's 900 as the only debit.
    EXPECT_EQ(out.payments.first().value("total_amount").toString(), "900.0");
    EXPECT_FALSE(out.payments.first().contains("entries")) << "the comma amount is no line";
    ASSERT_EQ(out.journals.size(), 1);
    EXPECT_EQ(out.journals.first().value("voucher_no").toString(), "J-7");
    // A journal accepts the comma that cost the payment its line, and it keeps both decimals.
    EXPECT_EQ(out.journals.first().value("total_amount").toString(), "1250.50");
    EXPECT_EQ(out.journals.first().value("narration").toString(), "first");
    EXPECT_TRUE(out.contras.isEmpty()) << "a contra is numbered by its tmpVchCode";
}

TEST(ImportProcessor, MergesABatchsVouchersByTypeNumberAndDate)
{
    QTemporaryDir dir;
    // The QFile is destroyed on return, which flushes and closes it before the reader opens the
    // path.
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    const QByteArray receipt = "<Receipt><VchNo>R-5</VchNo><Date>01-04-2024</Date><AccDetail>"
                               "<AccountName>Cash</AccountName><AmountType>1</AmountType>"
                               "<AmtMainCur>10</AmtMainCur></AccDetail></Receipt>";
    const QByteArray payment = "<Payment><VchNo>R-5</VchNo><Date>01-04-2024</Date><AccDetail>"
                               "<AccountName>Rent</AccountName><AmountType>1</AmountType>"
                               "<AmtMainCur>10</AmtMainCur></AccDetail></Payment>";
    const QString first = write("one.dat", receipt + payment);
    const QString second = write("two.dat", receipt);
    const BusyExport out = ImportProcessor::readFiles({first, second, dir.filePath("missing.dat")});
    // Receipt and payment share R-5 and the date but differ in type, so both stay. The receipt in
    // two.dat matches in all three and is dropped. The payment comes first here although the
    // receipt precedes it in the file.
    ASSERT_EQ(out.vouchers.size(), 2);
    EXPECT_EQ(out.vouchers[0].value("voucher_type").toString(), "PAYMENT");
    EXPECT_EQ(out.vouchers[1].value("voucher_type").toString(), "RECEIPT");
    // Merging affects the vouchers list; the receipts list still holds both copies.
    EXPECT_EQ(out.receipts.size(), 2);
    ASSERT_EQ(out.errors.size(), 1);
    EXPECT_TRUE(out.errors.first().startsWith("missing.dat: "));
    // The report names the later file, as the first copy is the one kept.
    bool duplicateReported = false;
    for (const auto &left : out.leftOut)
        duplicateReported |= left.file == "two.dat" && left.number == "R-5";
    EXPECT_TRUE(duplicateReported);
}

TEST(ImportProcessor, ReportsTheRecordTheEndOfAFileCutsOffAndKeepsWhatCameBefore)
{
    struct Case
    {
        const char *label;
        const char *text;
        qsizetype sales;
        const char *error;
    };
    // A cut record is named by its kind, and by its number if that was complete. In the second
    // case the text ends inside an Item, yet the report names the purchase around it. In the third
    // no number has been reached, so the message can only speak of the last Sale.
    const Case cases[] = {
        {"a sale without its closing tag",
            "<Sales><Sale><VchNo>S-1</VchNo><Date>01-04-2024</Date></Sale>"
            "<Sale><VchNo>S-2</VchNo><Date>02-04",
            1, "test.dat: Sale S-2 was cut off and not read"},
        {"cut inside a line of a purchase",
            "<Purcs><Purchase><VchNo>P1</VchNo><ItemEntries><Item><ItemName>Bolt", 0,
            "test.dat: Purchase P1 was cut off and not read"},
        {"cut before the number",
            "<Sales><Sale><VchNo>S-1</VchNo><Date>01-04-2024</Date></Sale><Sale><Da", 1,
            "test.dat: The last Sale of the file was cut off and not read"},
    };
    for (const Case &c : cases) {
        const BusyExport out = busyRead(c.text);
        EXPECT_EQ(out.sales.size(), c.sales) << c.label;
        // Comparing the whole list shows that one cut gives one message, not one for each open
        // tag.
        EXPECT_EQ(out.errors, QStringList {c.error}) << c.label;
    }
    // A properly closed text must raise no cut-off error.
    EXPECT_TRUE(busyRead("<Sales><Sale><VchNo>S-1</VchNo><Date>01-04-2024</Date></Sale></Sales>")
                    .errors.isEmpty());
}

TEST(ImportProcessor, RefusesAFileOverTheSizeLimitUnread)
{
    QTemporaryDir dir;
    const QByteArray sale = "<Sales><Sale><VchNo>S-1</VchNo><Date>01-04-2024</Date></Sale></Sales>";
    const qint64 limit = 1024 * 1024;
    const auto write = [&](const char *name, qint64 size) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        // The sale goes first and spaces fill the rest, so the size is exact and the content still
        // readable.
        file.write(sale + QByteArray(size - sale.size(), ' '));
        return file.fileName();
    };
    const BusyExport big = ImportProcessor::processBusyAutoFile(write("big.dat", limit + 1), limit);
    EXPECT_EQ(big.errors,
        QStringList({"big.dat: the file is larger than 1 MB and was not read; export the books in "
                     "parts of at most 1 MB"}));
    // Even the complete sale at the start of the refused file is not returned.
    EXPECT_TRUE(big.sales.isEmpty());
    // A file of exactly the limit is still read; one byte more is refused.
    const BusyExport atLimit
        = ImportProcessor::processBusyAutoFile(write("limit.dat", limit), limit);
    EXPECT_TRUE(atLimit.errors.isEmpty());
    EXPECT_EQ(atLimit.sales.size(), 1);
}
