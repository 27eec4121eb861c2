#include "services/documents/unified_sharing_service.h"

#include "core/native_library.h"
#include "services/documents/document_error.h"
#include "services/documents/pdf_engine_ffi.h"
#include "services/signin/organization_map_builder.h"
#include "support/pdf_pages.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    return {{"voucher_number", "S 12"}, {"voucher_date", "2025-04-05"}, {"account", "Kiran Stores"},
        {"billing_address1", "4 Ring Road, Vadodara"}, {"billing_gst_no", "24BBBBB1111B1Z5"},
        {"place_of_supply", "Gujarat"}, {"total_amount", 2240.0},
        {"bill_sundry_items",
            QVariantList {Row {{"label", "CGST"}, {"amount", 90.0}},
                Row {{"label", "SGST"}, {"amount", 90.0}},
                QString("{label: Freight, amount: 60.0}")}}};
}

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
    for (int i = 0; i < rows; ++i)
        entries.append({{"date", QString("2024-04-%1").arg(i % 28 + 1, 2, 10, QChar('0'))},
            {"voucherType", "Receipt"}, {"voucherNo", QString("RV_%1").arg(i + 1)},
            {"particulars", QString("Row %1").arg(i + 1)}, {"debit", 150000}, {"credit", 0},
            {"balance", 1234567.5}});
    DocumentRequest request {.shareType = ShareType::ledger};
    request.accountName = QString("Cash-in-hand");
    request.entries = entries;
    request.summary
        = Row {{"totalDebits", 150000}, {"totalCredits", "abc"}, {"closingBalance", 99999.999}};
    return request;
}

// Puts the invoice engine out of reach for the life of the object.
struct DocsHiddenEngine
{
    QTemporaryDir empty;
    DocsHiddenEngine() { PdfEngineFFI::setLibraryFolder(empty.path()); }
    ~DocsHiddenEngine() { PdfEngineFFI::setLibraryFolder({}); }
};

// What stands on the line after `label`, blanks collapsed.
QString docsAfter(const QString &text, const QString &label)
{
    return text.section(label, 1).section('\n', 0, 0).simplified();
}

QString docsErrorOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

TEST(UnifiedSharingService, RefusesADocumentWhoseInputsAreMissing)
{
    struct Case
    {
        DocumentRequest request;
        const char *error;
    };
    DocumentRequest ledger {
        .shareType = ShareType::ledger, .entries = RowList {}, .summary = Row {}};
    DocumentRequest sale = docsSaleRequest();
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
        const DocumentRequest &request;
        const char *name;
    };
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
    UnifiedSharingService::setOpener([&](const QUrl &url) {
        opened.append(url.toLocalFile());
        return opens;
    });
    const auto restore = qScopeGuard([] { UnifiedSharingService::setOpener({}); });
    DocumentRequest ledger = docsLedgerRequest(2);
    ledger.accountName = QString("A/B: C");

    UnifiedSharingService::print(ledger);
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
    EXPECT_EQ(
        QFileInfo(UnifiedSharingService::shareToApps(ledger)).fileName(), "ledger_A_B__C.pdf");
}

TEST(UnifiedSharingService, ExportsIntoANewExportsFolderUnderDocuments)
{
    const DocsHiddenEngine engine;
    const QString folder = UnifiedSharingService::exportFolder();
    ASSERT_FALSE(QFileInfo::exists(folder));
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QString path = UnifiedSharingService::exportToDevice(docsSaleRequest());
    const QFileInfo file(path);
    EXPECT_EQ(file.absolutePath(),
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath("Zamko_Exports"));
    ASSERT_TRUE(file.fileName().startsWith("sales_S_12_")) << path.toStdString();
    const qint64 stamp = file.completeBaseName().mid(QString("sales_S_12_").size()).toLongLong();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, QDateTime::currentMSecsSinceEpoch());
    EXPECT_TRUE(PdfPages::ofFile(path).text().contains("TAX INVOICE"));
}

TEST(UnifiedSharingService, LedgerPagesRepeatTheirHeadingsAndEndWithTheClosingBalance)
{
    const PdfPages pdf(UnifiedSharingService::generatePdf(docsLedgerRequest(100)));
    ASSERT_EQ(pdf.count(), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdf.text(page);
        for (const char *shown : {"ZAMKO REDODIVU", "ACCOUNT LEDGER", "CASH-IN-HAND", "DEBITS",
                 "Rs. 1,50,000.00", "CREDITS", "Rs. 0.00", "DATE", "PARTICULARS", "BALANCE (Rs.)",
                 "Generated by Zamko Software"})
            EXPECT_TRUE(text.contains(shown)) << "page " << page << ": " << shown;
        EXPECT_TRUE(text.contains(QString("Page %1 of 3").arg(page))) << page;
        EXPECT_EQ(text.contains("CLOSING BALANCE:"), page == 3) << page;
    }
    const QString all = pdf.text();
    EXPECT_TRUE(all.contains("01-04-2024"));
    EXPECT_TRUE(all.contains("12,34,567.50"));
    EXPECT_TRUE(all.contains("Rs. 1,00,000.00")); // the closing balance, rounded to paise
    EXPECT_EQ(all.count("RV_"), 100);
}

TEST(UnifiedSharingService, LedgerShowsDatesAsGivenWhenTheyAreNotIso)
{
    DocumentRequest request = docsLedgerRequest(0);
    request.entries = RowList {{{"date", "01/04/2024"}, {"particulars", "Slashed"}},
        {{"date", ""}, {"particulars", "Empty"}},
        {{"date", "2024-04-01T10:30:00"}, {"particulars", "Timed"}}};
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
    for (const Row &company : {docsOrganization(), docsOrganizationByOwnKeys()}) {
        const PdfPages pdf(UnifiedSharingService::generatePdf(docsSaleRequest(company)));
        const QString text = pdf.text();
        for (const char *shown : {"ASHA TRADERS", "TAX INVOICE", "#S 12", "GSTIN: 24AAPFU0939F1ZV",
                 "9876543210", "12 Mill Road, Surat", "Kiran Stores", "4 Ring Road, Vadodara",
                 "GSTIN: 24BBBBB1111B1Z5", "05-Apr-2025", "05-May-2025", "Gujarat", "Cotton Bale",
                 "5201", "BALE", "PCS", "₹500.00", "Subtotal", "₹2,000.00", "CGST", "SGST",
                 "Freight", "₹90.00", "₹60.00", "GRAND TOTAL", "₹2,240.00",
                 "Two Thousand Two Hundred Forty Rupees Only", "For Asha Traders"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
        EXPECT_FALSE(text.contains("COMPANY NAME"));
        EXPECT_FALSE(text.contains("Tax Amount"));
    }
}

TEST(UnifiedSharingService, SalesGoToTheInvoiceEngineWhenItTakesThem)
{
    const QString engineText
        = PdfPages(UnifiedSharingService::generatePdf(docsSaleRequest())).text();
    EXPECT_TRUE(engineText.contains("INVOICE"));
    EXPECT_TRUE(engineText.contains("Bill To: Kiran Stores"));
    EXPECT_TRUE(engineText.contains("Total: Rs. 2240.00"));
    EXPECT_FALSE(engineText.contains("TAX INVOICE"));

    const DocsHiddenEngine engine;
    EXPECT_TRUE(PdfPages(UnifiedSharingService::generatePdf(docsSaleRequest()))
                    .text()
                    .contains("TAX INVOICE"));
}

TEST(UnifiedSharingService, ARefusingEngineIsFreedAndTheInvoiceLaidOutHere)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/failing_engine";
    PdfEngineFFI::setLibraryFolder(folder);
    const auto restore = qScopeGuard([] { PdfEngineFFI::setLibraryFolder({}); });
    const NativeLibrary counters(
        "purchase_analytics_engine", {"failing_engine_calls", "failing_engine_frees"}, folder);
    ASSERT_TRUE(counters.isLoaded()) << counters.error().toStdString();
    const auto calls = counters.function<int (*)()>("failing_engine_calls");
    const auto frees = counters.function<int (*)()>("failing_engine_frees");
    const int callsBefore = calls();
    const int freesBefore = frees();

    EXPECT_EQ(docsErrorOf([] {
        PdfEngineFFI::createInvoicePdf("Asha", "Kiran", "2025-04-05", "S1", {}, {}, 0, {}, "x.pdf");
    }),
        "disk full");
    EXPECT_EQ(calls() - callsBefore, 1);
    EXPECT_EQ(frees() - freesBefore, 1);

    EXPECT_TRUE(PdfPages(UnifiedSharingService::generatePdf(docsSaleRequest()))
                    .text()
                    .contains("TAX INVOICE"));
    EXPECT_EQ(calls() - callsBefore, 2);
    EXPECT_EQ(frees() - freesBefore, 2);

    // A fractional quantity never reaches the engine, whose quantities are whole numbers.
    DocumentRequest fractional = docsSaleRequest();
    fractional.items = docsSaleItems(2.5);
    const QString text = PdfPages(UnifiedSharingService::generatePdf(fractional)).text();
    EXPECT_TRUE(text.contains("TAX INVOICE"));
    EXPECT_TRUE(text.contains("2.5"));
    EXPECT_EQ(calls() - callsBefore, 2);
}

TEST(UnifiedSharingService, PurchaseVoucherTakesTheTaxOutOfTheTotal)
{
    struct Case
    {
        Row voucher;
        const char *subtotal;
        const char *tax;
        const char *total;
    };
    const Case cases[] = {
        {{{"party", "Mehta Mills"}, {"voucher_number", "PV_7"}, {"voucher_date", "2024-04-01"},
             {"total_amount", 1180}, {"tax_amount", 180}},
            "Rs. 1,000.00", "Rs. 180.00", "Rs. 1,180.00"},
        {{}, "Rs. 0.00", "Rs. 0.00", "Rs. 0.00"},
    };
    for (const Case &c : cases) {
        DocumentRequest request {.shareType = ShareType::purchaseVoucher};
        request.voucherData = c.voucher;
        request.items
            = RowList {{{"item", "Cotton"}, {"quantity", 2.5}, {"rate", 400}, {"amount", 1000}},
                {{"product_name", "Dye"}, {"qty", 3.0}, {"unit", "KG"}}};
        request.companyInfo = docsOrganization();
        const QString text = PdfPages(UnifiedSharingService::generatePdf(request)).text();
        EXPECT_EQ(docsAfter(text, "Subtotal:"), c.subtotal);
        EXPECT_EQ(docsAfter(text, "Tax:"), c.tax);
        EXPECT_EQ(docsAfter(text, "TOTAL:"), c.total);
        for (const char *shown :
            {"Asha Traders", "Phone: 9876543210", "Surat, 395003", "PURCHASE VOUCHER", "2.5", "3.0",
                "PCS", "KG", "400.00", "Purchase Order Confirmation", "Page 1 of 1"})
            EXPECT_TRUE(text.contains(shown)) << shown;
    }
}

TEST(UnifiedSharingService, PurchaseListNamesTheOwnerAndPhoneItHasAndInventsNone)
{
    RowList purchases;
    for (int i = 0; i < 60; ++i)
        purchases.append({{"voucher_number", QString("PV_%1").arg(i + 1)},
            {"voucher_date", "2024-05-02"}, {"party", "Mehta Mills"},
            {"items", QVariantList(i % 3 + 1, Row {})}, {"total_amount", 1180}});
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
    EXPECT_FALSE(last.contains("ASHA TRADERS"));
    EXPECT_TRUE(last.contains("VOUCHER"));
    EXPECT_TRUE(last.contains("0 items"));
    EXPECT_TRUE(last.contains(QString("Page %1 of %1").arg(pdf.count())));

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
        if (c.deposit.isValid())
            rental.insert("credit_amount", c.deposit);
        const PdfPages pdf(
            UnifiedSharingService::generatePdf({.shareType = ShareType::rentalVoucher,
                .voucherData = rental,
                .companyInfo = docsOrganizationByOwnKeys()}));
        EXPECT_EQ(pdf.count(), 1);
        const QString text = pdf.text();
        EXPECT_EQ(text.contains("Security Deposit:"), c.depositRow != nullptr);
        if (c.depositRow)
            EXPECT_TRUE(text.contains(c.depositRow)) << c.depositRow;
        EXPECT_EQ(docsAfter(text, "FINAL AMOUNT:"), c.finalAmount);
        for (const char *shown : {"ASHA TRADERS", "GSTIN:", "24AAPFU0939F1ZV", "Phone: 9876543210",
                 "RENTAL DETAILS", "TENANT INFORMATION", "Ravi Kumar", "01-04-2024", "Per Month",
                 "Active", "Generator", "Rs. 6,000.00", "Rs. 12,000.00", "Page 1 of 1"})
            EXPECT_TRUE(text.contains(shown)) << shown;
    }
}

} // namespace
} // namespace torvane
