/*
 * Checks the road from a DocumentRequest to the file the user prints, previews, shares or exports.
 * The helpers build requests by hand or by saving real vouchers in a test cloud, and others read
 * amounts and lines back out of the PDF text so that printed sums can be compared in paise. A sale
 * invoice is drawn by a native engine or laid out by the service itself, and the tests hold both
 * to the same content. The opener and the engine's library folder are settings shared by the whole
 * process, so a test that changes one puts it back when it ends.
 */
#include "services/documents/unified_sharing_service.h"

#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "core/native_library.h"
#include "services/documents/document_error.h"
#include "services/documents/pdf_engine_ffi.h"
#include "services/signin/organization_map_builder.h"
#include "services/trade/purchase_service.h"
#include "services/trade/sales_service.h"
#include "support/pdf_pages.h"
#include "support/qt_print.h"
#include "support/test_cloud.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace torvane {
namespace {

using test::PdfPages;
using Target = UnifiedSharingService::Target;

// The organization map sign-in builds, with the particulars the documents print.
Row docsOrganization()
{
    const Row metadata {{"kbz_id", "KBZ-9"}, {"company_name", "Asha Traders"},
        {"address", "12 Mill Road, Surat"}, {"phone", "9876543210"},
        {"gst_number", "24AAPFU0939F1ZV"}, {"email", "accounts@asha.in"}, {"city", "Surat"},
        {"pincode", "395003"}, {"state", "Gujarat"}};
    // The purchase list prints this owner's name together with the phone above, as "Meera Shah
    // (9876543210)".
    const RowList owners {{{"user_id", "u1"}, {"owner_id", "O1"}, {"owner_name", "Meera Shah"}}};
    return OrganizationMapBuilder::build(metadata, "u1", QString("meera@asha.in"), owners);
}

// The same organization under this system's keys only, as other screens hand it.
Row docsOrganizationByOwnKeys()
{
    return {{"organizationName", "Asha Traders"}, {"address", "12 Mill Road, Surat"},
        {"telNo", "9876543210"}, {"gstinNumber", "24AAPFU0939F1ZV"},
        {"redodivuEmail", "accounts@asha.in"}, {"state", "Gujarat"},
        {"owners", QVariantList {Row {{"ownerId", "O1"}, {"owner_name", "Meera Shah"}}}}};
}

// A saved sale row by its columns, with its bill sundries as the sales screen keeps them.
Row docsSale()
{
    // The total is the two lines of 1000 plus 90, 90 and 60. Freight is given as printed text
    // instead of a map, so that both stored forms of a sundry are read.
    return {{"voucher_number", "S 12"}, {"voucher_date", "2025-04-05"}, {"account", "Kiran Stores"},
        {"billing_address1", "4 Ring Road, Vadodara"}, {"billing_gst_no", "24BBBBB1111B1Z5"},
        {"place_of_supply", "Gujarat"}, {"total_amount", 2240.0},
        {"bill_sundry_items",
            QVariantList {Row {{"label", "CGST"}, {"amount", 90.0}},
                Row {{"label", "SGST"}, {"amount", 90.0}},
                QString("{label: Freight, amount: 60.0}")}}};
}

// The quantity changes just what is printed for the first line, as the amounts stay at 1000 each.
// Yarn has neither unit nor HSN code, which makes the invoice fall back to PCS.
RowList docsSaleItems(double quantity = 2)
{
    return {{{"product_name", "Cotton Bale"}, {"hsn_code", "5201"}, {"qty", quantity},
                {"unit", "BALE"}, {"price", 500.0}, {"amount", 1000.0}},
        {{"product_name", "Yarn"}, {"qty", 1}, {"price", 1000.0}, {"amount", 1000.0}}};
}

DocumentRequest docsSaleRequest(const Row &company = docsOrganization())
{
    DocumentRequest request {.shareType = ShareType::salesVoucher};
    request.voucherData = docsSale();
    request.items = docsSaleItems();
    request.companyInfo = company;
    return request;
}

DocumentRequest docsLedgerRequest(int rows)
{
    RowList entries;
    // The day runs from 01 to 28 and starts again, so row 28 is dated the 1st once more and no
    // date is impossible however many rows are asked for.
    for (int i = 0; i < rows; ++i)
        entries.append({{"date", QString("2024-04-%1").arg(i % 28 + 1, 2, 10, QChar('0'))},
            {"voucherType", "Receipt"}, {"voucherNo", QString("RV_%1").arg(i + 1)},
            {"particulars", QString("Row %1").arg(i + 1)}, {"debit", 150000}, {"credit", 0},
            {"balance", 1234567.5}});
    DocumentRequest request {.shareType = ShareType::ledger};
    request.accountName = QString("Cash-in-hand");
    request.entries = entries;
    // The credit total is deliberately no number and is expected as Rs. 0.00, while the closing
    // balance has a third decimal to force rounding.
    request.summary
        = Row {{"totalDebits", 150000}, {"totalCredits", "abc"}, {"closingBalance", 99999.999}};
    return request;
}

// Puts the invoice engine out of reach for the life of the object.
struct DocsHiddenEngine
{
    // A new, empty folder holds no library to load. As a member it exists before the constructor's
    // body passes on its path.
    QTemporaryDir empty;
    DocsHiddenEngine() { PdfEngineFFI::setLibraryFolder(empty.path()); }
    // The setting outlives this object, so it is cleared here, before the folder itself is
    // removed.
    ~DocsHiddenEngine() { PdfEngineFFI::setLibraryFolder({}); }
};

// What stands on the line after `label`, blanks collapsed.
QString docsAfter(const QString &text, const QString &label)
{
    // Takes what follows the first occurrence of the label, up to the end of that line. A label
    // that is not printed gives empty text.
    return text.section(label, 1).section('\n', 0, 0).simplified();
}

// The subtotal, tax and total of a purchase voucher as printed.
QStringList docsPurchaseTotals(const QString &text)
{
    // The search respects case, so "TOTAL:" does not stop at the earlier "Subtotal:".
    return {docsAfter(text, "Subtotal:"), docsAfter(text, "Tax:"), docsAfter(text, "TOTAL:")};
}

// Empty text means that nothing was thrown, so comparing the result with a message also fails when
// an expected error does not come.
QString docsErrorOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// Each document type names its own missing data, and printing and exporting have to refuse with
// the same message.
TEST(UnifiedSharingService, RefusesADocumentWhoseInputsAreMissing)
{
    struct Case
    {
        DocumentRequest request;
        const char *error;
    };
    // Entries and summary are given, even though empty, and the account name is what is missing.
    DocumentRequest ledger {
        .shareType = ShareType::ledger, .entries = RowList {}, .summary = Row {}};
    DocumentRequest sale = docsSaleRequest();
    // A reset list counts as missing. An empty list does not: the purchase list test below prints
    // a report without any rows.
    sale.items.reset();
    DocumentRequest purchase {
        .shareType = ShareType::purchaseVoucher, .items = RowList {}, .companyInfo = Row {}};
    const Case cases[] = {
        {ledger, "Exception: Missing required ledger data"},
        {sale, "Exception: Missing required sales data"},
        {purchase, "Exception: Missing required purchase data"},
        {{.shareType = ShareType::purchaseList, .items = RowList {}},
            "Exception: Missing required purchase list data"},
        {{.shareType = ShareType::salesList, .items = RowList {}},
            "Exception: Missing required sales list data"},
        {{.shareType = ShareType::rentalVoucher}, "Exception: Missing required rental data"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(docsErrorOf([&] { UnifiedSharingService::print(c.request); }), c.error);
        EXPECT_EQ(docsErrorOf([&] { UnifiedSharingService::exportToDevice(c.request); }), c.error);
    }
}

TEST(UnifiedSharingService, NamesEachFileAfterItsDocument)
{
    DocumentRequest ledger {.shareType = ShareType::ledger, .accountName = QString("A/B: C")};
    DocumentRequest sale = docsSaleRequest();
    DocumentRequest rental {
        .shareType = ShareType::rentalVoucher, .voucherData = Row {{"voucher_no", "RV 3"}}};
    DocumentRequest list {.shareType = ShareType::purchaseList, .voucherData = Row {}};
    DocumentRequest sales {.shareType = ShareType::salesList, .voucherData = Row {}};
    DocumentRequest purchase {.shareType = ShareType::purchaseVoucher,
        .voucherData = Row {{"voucher_number", "PV/24-25 001"}}};
    struct Case
    {
        Target target;
        // The cases refer to the requests declared above instead of copying them, so those must
        // outlive this table.
        const DocumentRequest &request;
        const char *name;
    };
    // Slash, colon and blank each become one underscore, so "A/B: C" turns into A_B__C, while the
    // hyphen in 24-25 stays. The stamp 77 appears in export names alone, the other names being the
    // same on every run. A purchase list without a voucher number ends in unknown.
    const Case cases[] = {
        {Target::print, ledger, "ledger_A_B__C.pdf"},
        {Target::preview, ledger, "preview_ledger_A_B__C.pdf"},
        {Target::exportFile, ledger, "A_B__C_77.pdf"},
        {Target::share, sale, "sales_voucher_S_12.pdf"},
        {Target::preview, sale, "preview_sales_S_12.pdf"},
        {Target::exportFile, sale, "sales_S_12_77.pdf"},
        {Target::print, rental, "rental_voucher_RV_3.pdf"},
        {Target::preview, rental, "preview_rental_RV_3.pdf"},
        {Target::exportFile, rental, "rental_RV_3_77.pdf"},
        {Target::print, purchase, "purchase_voucher_PV_24-25_001.pdf"},
        {Target::print, list, "purchase_voucher_unknown.pdf"},
        {Target::print, sales, "sales_list.pdf"},
        {Target::preview, sales, "preview_sales_list.pdf"},
        {Target::exportFile, sales, "sales_list_77.pdf"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UnifiedSharingService::fileName(c.target, c.request, 77), c.name);
}

TEST(UnifiedSharingService, PrintsThroughTheOpenerAndFailsWhenNothingOpened)
{
    QStringList opened;
    bool opens = true;
    // Replaces the system's way of opening files, so the test sees each path and decides through
    // opens whether opening succeeds.
    UnifiedSharingService::setOpener([&](const QUrl &url) {
        opened.append(url.toLocalFile());
        return opens;
    });
    // The opener holds references to local variables, so it must be taken out before they go, also
    // when a check ends the test early.
    const auto restore = qScopeGuard([] { UnifiedSharingService::setOpener({}); });
    DocumentRequest ledger = docsLedgerRequest(2);
    ledger.accountName = QString("A/B: C");

    UnifiedSharingService::print(ledger);
    // Printing again uses the same path in the temporary folder, so the second file replaces the
    // first instead of adding another.
    UnifiedSharingService::print(ledger);
    const QString expected = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                 .filePath("ledger_A_B__C.pdf");
    EXPECT_EQ(opened, QStringList({expected, expected}));
    EXPECT_TRUE(PdfPages::ofFile(expected).isPdf());

    UnifiedSharingService::preview(ledger);
    EXPECT_EQ(QFileInfo(opened.last()).fileName(), "preview_ledger_A_B__C.pdf");

    opens = false;
    EXPECT_EQ(docsErrorOf([&] { UnifiedSharingService::print(ledger); }),
        "Exception: No application could open ledger_A_B__C.pdf");
    // Sharing still gives back the path while the opener reports failure; printing raised an error
    // in the same state.
    EXPECT_EQ(
        QFileInfo(UnifiedSharingService::shareToApps(ledger)).fileName(), "ledger_A_B__C.pdf");
}

TEST(UnifiedSharingService, ExportsIntoANewExportsFolderUnderDocuments)
{
    // Without the engine the exported file comes from the service's own layout.
    const DocsHiddenEngine engine;
    const QString folder = UnifiedSharingService::exportFolder();
    // The folder must not be there yet, or the test could not show that exporting creates it.
    ASSERT_FALSE(QFileInfo::exists(folder));
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QString path = UnifiedSharingService::exportToDevice(docsSaleRequest());
    const QFileInfo file(path);
    EXPECT_EQ(file.absolutePath(),
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath("Zamko_Exports"));
    ASSERT_TRUE(file.fileName().startsWith("sales_S_12_")) << path.toStdString();
    // What remains between the fixed prefix and the extension is the time of export in
    // milliseconds. Text that is no number would read as 0 and fail the lower bound taken before
    // the export.
    const qint64 stamp = file.completeBaseName().mid(QString("sales_S_12_").size()).toLongLong();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, QDateTime::currentMSecsSinceEpoch());
    EXPECT_TRUE(PdfPages::ofFile(path).text().contains("TAX INVOICE"));
}

TEST(UnifiedSharingService, LedgerPagesRepeatTheirHeadingsAndEndWithTheClosingBalance)
{
    const PdfPages pdf(UnifiedSharingService::generatePdf(docsLedgerRequest(100)));
    // A hundred rows fill three pages, which gives a first, a middle and a last page to compare.
    ASSERT_EQ(pdf.count(), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdf.text(page);
        // Headings and summary stand on every page. Amounts are grouped the Indian way, so 150000
        // prints as 1,50,000.00, and the unreadable credit total prints as zero.
        for (const char *shown : {"ZAMKO REDODIVU", "ACCOUNT LEDGER", "CASH-IN-HAND", "DEBITS",
                 "Rs. 1,50,000.00", "CREDITS", "Rs. 0.00", "DATE", "PARTICULARS", "BALANCE (Rs.)",
                 "Generated by Zamko Software"})
            EXPECT_TRUE(text.contains(shown)) << "page " << page << ": " << shown;
        EXPECT_TRUE(text.contains(QString("Page %1 of 3").arg(page))) << page;
        // The closing balance belongs after the last row and may not appear on earlier pages.
        EXPECT_EQ(text.contains("CLOSING BALANCE:"), page == 3) << page;
    }
    const QString all = pdf.text();
    EXPECT_TRUE(all.contains("01-04-2024"));
    EXPECT_TRUE(all.contains("12,34,567.50"));
    EXPECT_TRUE(all.contains("Rs. 1,00,000.00")); // the closing balance, rounded to paise
    // Each row has one voucher number, so exactly 100 means that no row was lost or printed twice
    // at a page break.
    EXPECT_EQ(all.count("RV_"), 100);
}

TEST(UnifiedSharingService, LedgerShowsDatesAsGivenWhenTheyAreNotIso)
{
    DocumentRequest request = docsLedgerRequest(0);
    // A date in another form is printed untouched, an empty one becomes N/A, and an ISO time is
    // cut down to its day.
    request.entries = RowList {{{"date", "01/04/2024"}, {"particulars", "Slashed"}},
        {{"date", ""}, {"particulars", "Empty"}},
        {{"date", "2024-04-01T10:30:00"}, {"particulars", "Timed"}}};
    // With no summary at all, the closing balance line is still printed and shows Rs. 0.00.
    request.summary = Row {};
    const QString text = PdfPages(UnifiedSharingService::generatePdf(request)).text();
    EXPECT_TRUE(text.contains("01/04/2024"));
    EXPECT_TRUE(text.contains("N/A"));
    EXPECT_TRUE(text.contains("01-04-2024"));
    EXPECT_TRUE(text.contains("CLOSING BALANCE:"));
    EXPECT_TRUE(text.contains("Rs. 0.00"));
}

TEST(UnifiedSharingService, TaxInvoiceReadsTheOrganizationAndTheSaleUnderTheirOwnKeys)
{
    const DocsHiddenEngine engine;
    // Both key styles must lead to the same printed particulars, so one list of expected texts
    // serves for both.
    for (const Row &company : {docsOrganization(), docsOrganizationByOwnKeys()}) {
        const PdfPages pdf(UnifiedSharingService::generatePdf(docsSaleRequest(company)));
        const QString text = pdf.text();
        // The date 05-May-2025 is not in the request: it is worked out from the voucher date of 5
        // April. The unit PCS is likewise filled in, for the line that has none.
        for (const char *shown : {"ASHA TRADERS", "TAX INVOICE", "#S 12", "GSTIN: 24AAPFU0939F1ZV",
                 "9876543210", "12 Mill Road, Surat", "Kiran Stores", "4 Ring Road, Vadodara",
                 "GSTIN: 24BBBBB1111B1Z5", "05-Apr-2025", "05-May-2025", "Gujarat", "Cotton Bale",
                 "5201", "BALE", "PCS", "₹500.00", "Subtotal", "₹2,000.00", "CGST", "SGST",
                 "Freight", "₹90.00", "₹60.00", "GRAND TOTAL", "₹2,240.00",
                 "Two Thousand Two Hundred Forty Rupees Only", "For Asha Traders"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
        // This is the placeholder for a company name that was not found, so its absence shows that
        // the name was read under either key.
        EXPECT_FALSE(text.contains("COMPANY NAME"));
        // Taxes are listed under their own names and not lumped into one row.
        EXPECT_FALSE(text.contains("Tax Amount"));
    }
}

// An amount as the tax invoice prints it ("₹1,084.50", "₹-0.40"), in paise.
qint64 docsPaise(QString text)
{
    // The rupee sign and the grouping commas go first, so "₹1,084.50" is parsed as 1084.50 and
    // gives 108450 paise. Text that cannot be parsed gives -1.
    text.remove(QString::fromUtf8("₹")).remove(',');
    const std::optional<Money> amount = Money::parse(text);
    return amount ? amount->paise() : -1;
}

// The amount on the totals line `label` of a tax invoice ("Subtotal", "CGST", "GRAND TOTAL");
// a tax's rate may stand after its name ("CGST 9 %").
std::optional<qint64> docsTotalLine(const QString &text, const QString &label)
{
    // The label is escaped because it is taken literally. After it may stand a rate such as "9 %",
    // then an amount with exactly two decimals, where a minus is allowed for round-offs.
    const QRegularExpression line(QRegularExpression::escape(label)
        + QString::fromUtf8(R"((?:\s+[\d.]+\s+%)?\s+(₹-?[\d,]+\.\d\d))"));
    const QRegularExpressionMatch match = line.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return docsPaise(match.captured(1));
}

// The item rows of a tax invoice, in the order printed.
struct DocsInvoiceLine
{
    int position;
    QString hsn;
    QString quantity;
    // In paise, so the lines can be added up as whole numbers without rounding errors.
    qint64 amount;
};

QList<DocsInvoiceLine> docsInvoiceLines(const QString &text)
{
    // Matches a whole printed line: position, a product called "Item" with a number, something in
    // the HSN column, quantity, PCS, price and amount. The multiline option lets the anchors hold
    // for each line of the page. Products with other names or units are not found, so this works
    // with sales built by the helpers below.
    static const QRegularExpression row(
        QString::fromUtf8(
            R"(^\s*(\d+)\s+Item \d+\s+(\S+)\s+([\d.]+)\s+PCS\s+₹[\d,]+\.\d\d\s+(₹[\d,]+\.\d\d)\s*$)"),
        QRegularExpression::MultilineOption);
    QList<DocsInvoiceLine> lines;
    for (const QRegularExpressionMatch &m : row.globalMatch(text))
        lines.append(
            {m.captured(1).toInt(), m.captured(2), m.captured(3), docsPaise(m.captured(4))});
    return lines;
}

// The first line with text under the line that holds `label`, blanks collapsed.
QString docsLineUnder(const QString &text, const QString &label)
{
    // The text under a label may share its line with neighbouring columns, so the caller checks
    // how the line ends rather than the whole of it.
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].contains(label))
            continue;
        for (qsizetype j = i + 1; j < lines.size(); ++j)
            if (!lines[j].trimmed().isEmpty())
                return lines[j].simplified();
    }
    return {};
}

// A sale read from the database holds its lines as a generic list, while a request takes typed
// rows.
RowList docsRowsOf(const QVariant &list)
{
    RowList rows;
    for (const QVariant &row : list.toList())
        rows.append(row.toMap());
    return rows;
}

// Saves, in the books of the signed-in user, a sale to Kiran Stores (an account in `state`
// with `gstin`) of `lines` products with HSN codes, each `quantity` at 120.50, with freight,
// GST at 18% on both (IGST outside Gujarat, else CGST and SGST) and a round-off to whole
// rupees; gives back the stored sale as the sales list reads it.
Row docsSavedSale(const QString &state, const QString &gstin, double quantity, int lines)
{
    db().from("accounts")
        .insert(Row {{"account_name", "Kiran Stores"}, {"address_line1", "4 Ring Road"},
            {"city", "Vadodara"}, {"zip_code", "390001"}, {"state", state}, {"gstin", gstin}})
        .execute();
    for (const char *name : {"Sales", "IGST", "CGST", "SGST", "Freight", "Round Off"})
        db().from("accounts").insert(Row {{"account_name", name}}).execute();
    RowList items;
    Money itemsTotal;
    for (int i = 1; i <= lines; ++i) {
        const QString name = QString("Item %1").arg(i, 2, 10, QChar('0'));
        // The id is needed for the sale line below. The HSN codes count up from 5201, so the
        // printed code of each line later proves that the order was kept.
        const QVariant id = db().from("products")
                                .insert(Row {{"product_name", name}, {"hsn_code", 5200 + i}})
                                .select("id")
                                .single()
                                .value("id");
        // Each line is rounded to paise before it is added, so the sum equals what the invoice's
        // printed lines add up to: 3 times 120.50 is 361.50 and 2.5 times is 301.25.
        const Money amount = Money::fromDouble(120.5 * quantity);
        items.append({{"product_id", id}, {"product_name", name}, {"qty", quantity},
            {"unit", "PCS"}, {"price", 120.5}, {"amount", amount.toDouble()}});
        itemsTotal += amount;
    }
    RowList sundries;
    Money total = itemsTotal;
    // Adds a sundry and carries it into the running total. The round-off reads that total, so it
    // has to be the last one added.
    const auto add = [&](const char *label, Money amount) {
        sundries.append({{"label", label}, {"amount", amount.toDouble()},
            {"isPositive", !amount.isNegative()}});
        total += amount;
    };
    add("Freight", Money::fromPaise(5000));
    // Freight is taxed along with the goods. Three lines of 361.50 plus 50 make 1134.50, and 18%
    // IGST on that is 204.21.
    const double taxable = (itemsTotal + Money::fromPaise(5000)).toDouble();
    if (state != "Gujarat") {
        add("IGST", Money::fromDouble(taxable * 0.18));
    } else {
        add("CGST", Money::fromDouble(taxable * 0.09));
        add("SGST", Money::fromDouble(taxable * 0.09));
    }
    // Brings the total to whole rupees: in the same example 1338.71 becomes 1339, so the round-off
    // is 0.29. It is negative when the total is rounded down.
    add("Round Off", Money::fromDouble(std::round(total.toDouble())) - total);
    const Row saved = SalesService::saveSale("Kiran Stores", sundries, docsOrganization(), {}, {},
        "GST 18%", items, "Main", "", {{"partyState", state}},
        QDateTime(QDate(2025, 4, 5), QTime(10, 0)), "S 12");
    // A fatal check is not possible in a function that returns a value, so the failure is just
    // recorded here.
    EXPECT_TRUE(saved.value("success").toBool()) << saved.value("error").toString().toStdString();
    const RowList sales = SalesService::loadExistingSales();
    // Anything but exactly one stored sale gives an empty row, which the caller treats as a reason
    // to stop.
    return sales.size() == 1 ? sales.first() : Row();
}

TEST(UnifiedSharingService, EverySaleRoadPrintsTheWholeTaxInvoiceAddingUpToTheStoredTotal)
{
    struct Case
    {
        bool engine;
        const char *state;
        const char *gstin;
        double quantity;
        int lines;
    };
    // Mixes the engine within and out of reach, tax inside and outside the home state, whole and
    // fractional quantities, and short and long tables. The last case has enough lines for a table
    // of many pages.
    const Case cases[] = {
        {true, "Gujarat", "24BBBBB1111B1Z5", 3, 3},
        {true, "Gujarat", "24BBBBB1111B1Z5", 2.5, 45},
        {true, "Maharashtra", "27BBBBB1111B1Z5", 3, 45},
        {true, "Maharashtra", "27BBBBB1111B1Z5", 2.5, 3},
        {false, "Gujarat", "24BBBBB1111B1Z5", 3, 45},
        {false, "Gujarat", "24BBBBB1111B1Z5", 2.5, 3},
        {false, "Maharashtra", "27BBBBB1111B1Z5", 3, 3},
        {false, "Maharashtra", "27BBBBB1111B1Z5", 2.5, 45},
        {true, "Gujarat", "24BBBBB1111B1Z5", 3, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.engine ? "engine, " : "no engine, ") << c.state
                                        << ", " << c.quantity << " x " << c.lines);
        // A new cloud for each case keeps the books empty, which docsSavedSale needs in order to
        // find its one sale.
        test::TestCloud cloud;
        cloud.signUp("meera@asha.in");
        const Row sale = docsSavedSale(c.state, c.gstin, c.quantity, c.lines);
        ASSERT_FALSE(sale.isEmpty());
        // Hides the engine for this round only. Leaving the loop body brings it back before the
        // next case.
        std::optional<DocsHiddenEngine> hidden;
        if (!c.engine)
            hidden.emplace();
        DocumentRequest request {.shareType = ShareType::salesVoucher};
        request.voucherData = sale;
        request.items = docsRowsOf(sale.value("sale_items"));
        request.companyInfo = docsOrganization();
        const PdfPages pdf(UnifiedSharingService::generatePdf(request));
        const QString text = pdf.text();

        for (const QString &shown : {QString("TAX INVOICE"), QString("GSTIN: 24AAPFU0939F1ZV"),
                 QString("Kiran Stores"), QString("GSTIN: ") + c.gstin,
                 QString("4 Ring Road, Vadodara, 390001"), QString("Rupees")})
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
        EXPECT_TRUE(docsLineUnder(text, "Place of Supply").endsWith(c.state));
        const bool interState = QString(c.state) != "Gujarat";
        // The taxes exclude each other: a buyer in Gujarat is charged CGST and SGST, and any other
        // state IGST alone.
        EXPECT_EQ(docsTotalLine(text, "IGST").has_value(), interState);
        EXPECT_EQ(docsTotalLine(text, "CGST").has_value(), !interState);
        EXPECT_EQ(docsTotalLine(text, "SGST").has_value(), !interState);

        const QList<DocsInvoiceLine> lines = docsInvoiceLines(text);
        // The loop below reads the lines by index, so a missing line has to end the test here.
        ASSERT_EQ(lines.size(), c.lines);
        qint64 subtotal = 0;
        for (int i = 0; i < c.lines; ++i) {
            EXPECT_EQ(lines[i].position, i + 1);
            EXPECT_EQ(lines[i].hsn, QString::number(5201 + i));
            // A whole quantity is printed without decimals, although it was saved as a double.
            EXPECT_EQ(lines[i].quantity, c.quantity == 3 ? "3" : "2.5");
            subtotal += lines[i].amount;
        }
        EXPECT_EQ(docsTotalLine(text, "Subtotal"), subtotal);
        qint64 total = subtotal;
        // A row that is not printed counts as zero, so one sum fits both kinds of tax.
        for (const char *sundry : {"CGST", "SGST", "IGST", "Freight", "Round Off"})
            total += docsTotalLine(text, sundry).value_or(0);
        EXPECT_EQ(docsTotalLine(text, "GRAND TOTAL"), total);
        // Comparing in paise ties the printed total to the stored one exactly, without a
        // tolerance.
        EXPECT_EQ(total, Money::fromDouble(sale.value("total_amount").toDouble()).paise());

        // The table runs on over as many pages as it needs, each opening with its header; the
        // totals come once, after it.
        EXPECT_EQ(text.count("GRAND TOTAL"), 1);
        int tablePages = 0;
        for (int page = 1; page <= pdf.count(); ++page) {
            const QString shown = pdf.text(page);
            EXPECT_TRUE(shown.contains(QString("Page %1 of %2").arg(page).arg(pdf.count())));
            // A page may hold nothing but totals, and such a page needs no table header.
            if (docsInvoiceLines(shown).isEmpty())
                continue;
            ++tablePages;
            EXPECT_TRUE(shown.contains("Item Description") && shown.contains("HSN/SAC"))
                << "page " << page;
        }
        // Three lines must stay on one page, while 45 and 200 must run over.
        EXPECT_EQ(tablePages > 1, c.lines > 3);
        EXPECT_GT(text.indexOf("GRAND TOTAL"),
            text.indexOf(QString("Item %1").arg(c.lines, 2, 10, QChar('0'))));
    }
}

// A sale whose whole invoice the engine's call carries: a firm known by its name alone, a
// customer without particulars, whole quantities, no tax and no charges.
DocumentRequest docsPlainSaleRequest(int lines, double quantity = 2)
{
    RowList items;
    double total = 0;
    // Each line comes to 10.5 times the quantity, and the stored total is their sum, because the
    // engine's call refuses lines and a total that disagree.
    for (int i = 1; i <= lines; ++i) {
        items.append({{"product_name", QString("Item %1").arg(i, 2, 10, QChar('0'))},
            {"qty", quantity}, {"price", 10.5}, {"amount", 10.5 * quantity}});
        total += 10.5 * quantity;
    }
    DocumentRequest request {.shareType = ShareType::salesVoucher};
    request.voucherData = Row {{"voucher_number", "S 7"}, {"voucher_date", "2025-04-05"},
        {"account", "Walk-in Customer"}, {"total_amount", total}};
    request.items = items;
    request.companyInfo = Row {{"organizationName", "Asha Traders"}};
    return request;
}

TEST(UnifiedSharingService, TheInvoiceEngineDrawsTheSameInvoiceForWhatItsCallCarries)
{
    const QString written = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                .filePath("cpp_invoice.pdf");
    const QByteArray engine = UnifiedSharingService::generatePdf(docsPlainSaleRequest(45));
    // The engine leaves its result in this file. Equal bytes show that the returned document
    // really came from the engine and not from the service's own layout, which would look the same
    // as text.
    EXPECT_EQ(PdfPages::ofFile(written).bytes(), engine);
    const PdfPages drawn(engine);
    const QString text = drawn.text();
    EXPECT_TRUE(text.contains("TAX INVOICE"));
    EXPECT_EQ(docsInvoiceLines(text).size(), 45);
    // Forty-five lines of 2 times 10.50 make 945.00 rupees, which is 94500 paise.
    EXPECT_EQ(docsTotalLine(text, "GRAND TOTAL"), 94500);
    EXPECT_TRUE(text.contains(QString("Page %1 of %1").arg(drawn.count())));
    {
        // The block limits how long the engine is hidden, so it is within reach again for the
        // checks after it.
        const DocsHiddenEngine hidden;
        EXPECT_EQ(
            PdfPages(UnifiedSharingService::generatePdf(docsPlainSaleRequest(45))).text(), text);
    }

    // GSTINs, tax and charges are more than the call carries: the engine is not asked.
    QFile::remove(written);
    EXPECT_TRUE(PdfPages(UnifiedSharingService::generatePdf(docsSaleRequest()))
                    .text()
                    .contains("GSTIN: 24BBBBB1111B1Z5"));
    EXPECT_FALSE(QFileInfo::exists(written));
    // Nor does the engine print a total that its lines do not add up to.
    EXPECT_EQ(docsErrorOf([&] {
        PdfEngineFFI::createInvoicePdf(
            "Asha Traders", "Kiran", "2025-04-05", "S1", {"Yarn"}, {100}, 118, {1}, written);
    }),
        "The invoice's lines do not add up to its total");
}

TEST(UnifiedSharingService, ARefusingEngineIsFreedAndTheInvoiceLaidOutHere)
{
    // This folder holds an engine that fails every call it is given here and counts its calls and
    // the frees that follow.
    const QString folder = QCoreApplication::applicationDirPath() + "/failing_engine";
    PdfEngineFFI::setLibraryFolder(folder);
    const auto restore = qScopeGuard([] { PdfEngineFFI::setLibraryFolder({}); });
    // Opens the same library a second time to reach its counters. It is loaded once per process,
    // so they show the calls made through PdfEngineFFI.
    const NativeLibrary counters(
        "purchase_analytics_engine", {"failing_engine_calls", "failing_engine_frees"}, folder);
    ASSERT_TRUE(counters.isLoaded()) << counters.error().toStdString();
    const auto calls = counters.function<int (*)()>("failing_engine_calls");
    const auto frees = counters.function<int (*)()>("failing_engine_frees");
    // The counters run on for as long as the library is loaded, so the test compares differences
    // and not absolute values.
    const int callsBefore = calls();
    const int freesBefore = frees();

    // No lines and a total of 0 agree with each other, so the call gets past the sum check and
    // reaches the engine, whose own message becomes the error text.
    EXPECT_EQ(docsErrorOf([] {
        PdfEngineFFI::createInvoicePdf("Asha", "Kiran", "2025-04-05", "S1", {}, {}, 0, {}, "x.pdf");
    }),
        "disk full");
    EXPECT_EQ(calls() - callsBefore, 1);
    // Each refused call hands back memory that the caller has to release, once and not twice.
    EXPECT_EQ(frees() - freesBefore, 1);

    // Here the refusal does not reach the user: the service tries the engine, then lays the
    // invoice out itself.
    EXPECT_TRUE(PdfPages(UnifiedSharingService::generatePdf(docsPlainSaleRequest(2)))
                    .text()
                    .contains("TAX INVOICE"));
    EXPECT_EQ(calls() - callsBefore, 2);
    EXPECT_EQ(frees() - freesBefore, 2);

    // A fractional quantity never reaches the engine, whose quantities are whole numbers.
    const QString text
        = PdfPages(UnifiedSharingService::generatePdf(docsPlainSaleRequest(2, 2.5))).text();
    EXPECT_TRUE(text.contains("TAX INVOICE"));
    EXPECT_EQ(docsInvoiceLines(text).first().quantity, "2.5");
    EXPECT_EQ(calls() - callsBefore, 2);
}

TEST(UnifiedSharingService, PurchaseVoucherTakesTheTaxOutOfTheTotal)
{
    struct Case
    {
        Row voucher;
        QStringList totals;
    };
    // The stored total includes the tax, so the subtotal is worked back: 1180 - 180 = 1000. An
    // empty voucher prints zeros in all three places.
    const Case cases[] = {
        {{{"party", "Mehta Mills"}, {"voucher_number", "PV_7"}, {"voucher_date", "2024-04-01"},
             {"total_amount", 1180}, {"tax_amount", 180}},
            {"Rs. 1,000.00", "Rs. 180.00", "Rs. 1,180.00"}},
        {{}, {"Rs. 0.00", "Rs. 0.00", "Rs. 0.00"}},
    };
    for (const Case &c : cases) {
        DocumentRequest request {.shareType = ShareType::purchaseVoucher};
        request.voucherData = c.voucher;
        // The two lines use different key names for product and quantity, and both must be read.
        // The first has no unit and is printed with PCS.
        request.items
            = RowList {{{"item", "Cotton"}, {"quantity", 2.5}, {"rate", 400}, {"amount", 1000}},
                {{"product_name", "Dye"}, {"qty", 3.0}, {"unit", "KG"}}};
        request.companyInfo = docsOrganization();
        const QString text = PdfPages(UnifiedSharingService::generatePdf(request)).text();
        EXPECT_EQ(docsPurchaseTotals(text), c.totals);
        for (const char *shown :
            {"Asha Traders", "Phone: 9876543210", "Surat, 395003", "PURCHASE VOUCHER", "2.5", "3.0",
                "PCS", "KG", "400.00", "Purchase Order Confirmation", "Page 1 of 1"})
            EXPECT_TRUE(text.contains(shown)) << shown;
    }
}

TEST(UnifiedSharingService, PurchaseVoucherShowsTheInputGstItsSundriesCarry)
{
    struct Case
    {
        RowList sundries;
        QStringList totals;
    };
    // Tax is the sum of the GST sundries and every other charge goes into the subtotal: 1000 + 20
    // freight = 1020, plus 90 and 90 of tax, makes 1200.
    const Case cases[] = {
        {{{{"label", "CGST Input (9.0%)"}, {"amount", 90.0}},
             {{"label", "SGST Input (9.0%)"}, {"amount", 90.0}},
             {{"label", "Freight"}, {"amount", 20.0}}},
            {"Rs. 1,020.00", "Rs. 180.00", "Rs. 1,200.00"}},
        {{{{"label", "IGST Input (18.0%)"}, {"amount", 180.0}}},
            {"Rs. 1,000.00", "Rs. 180.00", "Rs. 1,180.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.totals.last().toStdString());
        // Each case needs empty books, because exactly one stored purchase is expected further
        // down.
        test::TestCloud cloud;
        cloud.signUp("meera@asha.in");
        db().from("products").insert(Row {{"product_name", "Cotton"}}).execute();
        for (const char *name : {"Purchase", "Mehta Mills"})
            db().from("accounts").insert(Row {{"account_name", name}}).execute();
        // The purchase goes through the real service, so the voucher is printed from the form in
        // which it is stored and read back. The number 7 returns as PUV_7.
        const Row saved = PurchaseService::savePurchase(c.sundries, docsOrganization(), "GST",
            {{{"product_name", "Cotton"}, {"qty", 2.5}, {"price", 400.0}, {"amount", 1000.0}}},
            "Main", "", "Mehta Mills", "WindowsApp", QDateTime(QDate(2025, 4, 5), QTime(9, 0)),
            "7");
        ASSERT_TRUE(saved.value("success").toBool())
            << saved.value("message").toString().toStdString();
        const RowList purchases = PurchaseService::loadExistingPurchase();
        ASSERT_EQ(purchases.size(), 1);
        DocumentRequest request {.shareType = ShareType::purchaseVoucher};
        request.voucherData = purchases.first();
        request.items = docsRowsOf(purchases.first().value("items"));
        request.companyInfo = docsOrganization();
        const QString text = PdfPages(UnifiedSharingService::generatePdf(request)).text();
        EXPECT_EQ(docsPurchaseTotals(text), c.totals);
        for (const char *shown : {"PUV_7", "Mehta Mills", "Cotton", "2.5", "1,000.00"})
            EXPECT_TRUE(text.contains(shown)) << shown;
    }
}

TEST(UnifiedSharingService, PurchaseListNamesTheOwnerAndPhoneItHasAndInventsNone)
{
    RowList purchases;
    // The purchases hold one, two or three items in turn, so the printed counts must come from
    // each row's own list.
    for (int i = 0; i < 60; ++i)
        purchases.append({{"voucher_number", QString("PV_%1").arg(i + 1)},
            {"voucher_date", "2024-05-02"}, {"party", "Mehta Mills"},
            {"items", QVariantList(i % 3 + 1, Row {})}, {"total_amount", 1180}});
    // This row uses the other key for its number and has no items. It comes last, so the last page
    // must show "0 items" for it.
    purchases.append({{"voucherNumber", "PV_X"}});
    const PdfPages pdf(UnifiedSharingService::generatePdf({.shareType = ShareType::purchaseList,
        .items = purchases,
        .companyInfo = docsOrganization()}));
    ASSERT_GE(pdf.count(), 2);
    const QString first = pdf.text(1);
    EXPECT_TRUE(first.contains("ASHA TRADERS"));
    EXPECT_TRUE(first.contains("Meera Shah (9876543210)"));
    EXPECT_TRUE(first.contains("PURCHASE LIST REPORT"));
    EXPECT_TRUE(first.contains("1 items"));
    EXPECT_TRUE(first.contains("3 items"));
    EXPECT_TRUE(first.contains("1,180.00"));
    const QString last = pdf.text(pdf.count());
    // The company heading stands on the first page alone, while the column headings are repeated
    // for the rows that run over.
    EXPECT_FALSE(last.contains("ASHA TRADERS"));
    EXPECT_TRUE(last.contains("VOUCHER"));
    EXPECT_TRUE(last.contains("0 items"));
    EXPECT_TRUE(last.contains(QString("Page %1 of %1").arg(pdf.count())));

    // With an empty company the report prints the placeholder name but leaves out the owner and
    // phone, instead of filling in made-up ones.
    const QString bare = PdfPages(
        UnifiedSharingService::generatePdf(
            {.shareType = ShareType::purchaseList, .items = RowList {}, .companyInfo = Row {}}))
                             .text();
    EXPECT_FALSE(bare.contains("000000000"));
    EXPECT_FALSE(bare.contains("Owner"));
    EXPECT_TRUE(bare.contains("COMPANY NAME"));
}

TEST(UnifiedSharingService, RentalRowsAddUpToTheFinalAmount)
{
    struct Case
    {
        QVariant deposit;
        const char *depositRow; // nullptr: no deposit row
        const char *finalAmount;
    };
    // The final amount is the total rent less the deposit: 12,000 - 2,000 = 10,000. A negative
    // deposit works the other way and gives 12,500. The row is printed with the sign it has in the
    // sum, so a deposit of 2000 shows a minus and one of -500 does not.
    const Case cases[] = {
        {2000, "-Rs. 2,000.00", "Rs. 10,000.00"},
        {QVariant(), nullptr, "Rs. 12,000.00"},
        {-500, "Rs. 500.00", "Rs. 12,500.00"},
    };
    for (const Case &c : cases) {
        Row rental {{"voucher_no", "RV_3"}, {"voucher_date", "2024-04-01"},
            {"rental_start_time", "2024-04-01T09:00:00"}, {"account_name", "Ravi Kumar"},
            {"product_name", "Generator"}, {"product_quantity", 1}, {"rent_amount", 6000},
            {"total_rental_amount", 12000}};
        // Without a deposit the key is left out altogether, so the voucher has to cope with its
        // absence and not just with a zero.
        if (c.deposit.isValid())
            rental.insert("credit_amount", c.deposit);
        const PdfPages pdf(
            UnifiedSharingService::generatePdf({.shareType = ShareType::rentalVoucher,
                .voucherData = rental,
                .companyInfo = docsOrganizationByOwnKeys()}));
        EXPECT_EQ(pdf.count(), 1);
        const QString text = pdf.text();
        EXPECT_EQ(text.contains("Security Deposit:"), c.depositRow != nullptr);
        // The expected text is null when no deposit row is due, so it must not be searched for
        // then.
        if (c.depositRow) {
            EXPECT_TRUE(text.contains(c.depositRow)) << c.depositRow;
        }
        EXPECT_EQ(docsAfter(text, "FINAL AMOUNT:"), c.finalAmount);
        for (const char *shown : {"ASHA TRADERS", "GSTIN:", "24AAPFU0939F1ZV", "Phone: 9876543210",
                 "RENTAL DETAILS", "TENANT INFORMATION", "Ravi Kumar", "01-04-2024", "Per Month",
                 "Active", "Generator", "Rs. 6,000.00", "Rs. 12,000.00", "Page 1 of 1"})
            EXPECT_TRUE(text.contains(shown)) << shown;
    }
}

} // namespace
} // namespace torvane
