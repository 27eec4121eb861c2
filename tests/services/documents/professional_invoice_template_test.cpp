/*
 * Checks the printed text of the tax invoice that ProfessionalInvoiceTemplate lays out. Small
 * builders supply a seller, a sale, its lines and its sundries, each test changes the part it is
 * about, and the finished PDF is read back as text through PdfPages. The tests cover what is
 * repeated on every page, how the seller's address is put together, what still fits one page, and
 * the order and rates of the totals.
 */
#include "services/documents/professional_invoice_template.h"

#include "support/pdf_pages.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::PdfPages;

const Row kInvoiceFirm {{"company_name", "Asha Traders"}, {"address", "12 Mill Road"},
    {"city", "Surat"}, {"pincode", "395003"}, {"state", "Gujarat"}, {"phone", "9876543210"},
    {"gst_number", "24AAPFU0939F1ZV"}, {"email", "accounts@asha.in"}};

// The entries in more are added last and replace any base entry with the same key, so a test can
// store totals on the sale or override its fields.
Row invoiceSale(const QVariantList &sundries, const Row &more = {})
{
    Row sale {{"voucher_number", "S 12"}, {"voucher_date", "2025-04-05"},
        {"account", "Kiran Stores"}, {"billing_address1", "4 Ring Road, Vadodara, 390001"},
        {"billing_gst_no", "24BBBBB1111B1Z5"}, {"place_of_supply", "Gujarat"},
        {"bill_sundry_items", sundries}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        sale.insert(it.key(), it.value());
    return sale;
}

// Every line has quantity 1, so its price equals its amount and the subtotal is simply lines times
// amount.
RowList invoiceItems(int lines, double amount)
{
    RowList items;
    for (int i = 1; i <= lines; ++i)
        items.append({{"product_name", QString("Item %1").arg(i)}, {"hsn_code", "5201"}, {"qty", 1},
            {"price", amount}, {"amount", amount}});
    return items;
}

Row invoiceSundry(const char *label, double amount, double percent = 0)
{
    return {{"label", label}, {"amount", amount}, {"percent", percent}};
}

// Runs of blanks and line breaks are collapsed, so a label and its value can be sought as one
// string however far apart they are printed.
QString invoiceText(const Row &company, const Row &sale, const RowList &items, int page = 0)
{
    return PdfPages(ProfessionalInvoiceTemplate::generateModernInvoice(company, sale, items))
        .text(page)
        .simplified();
}

TEST(ProfessionalInvoiceTemplate, EveryPageNamesTheInvoiceItsDateAndItsBuyer)
{
    const PdfPages pdf(ProfessionalInvoiceTemplate::generateModernInvoice(
        kInvoiceFirm, invoiceSale({}), invoiceItems(60, 100)));
    // The lines have to spill over, or the loop would never look at a continuation page.
    ASSERT_GT(pdf.count(), 1);
    for (int page = 1; page <= pdf.count(); ++page) {
        const QString text = pdf.text(page).simplified();
        EXPECT_TRUE(text.contains("Invoice #S 12 · 05-Apr-2025 · Kiran Stores")) << page;
        EXPECT_TRUE(text.contains(QString("Page %1 of %2").arg(page).arg(pdf.count()))) << page;
    }
}

TEST(ProfessionalInvoiceTemplate, TheSellersAddressCarriesItsCityPinAndState)
{
    struct Case
    {
        const char *address, *city, *pincode, *state, *shown;
    };
    // A city already in the address is not printed twice. Without city and state the pin follows
    // the address after a comma, with no dash before it.
    const Case cases[] = {
        {"12 Mill Road", "Surat", "395003", "Gujarat", "12 Mill Road, Surat, Gujarat - 395003"},
        {"12 Mill Road, Surat", "Surat", "395003", "Gujarat",
            "12 Mill Road, Surat, Gujarat - 395003"},
        {"12 Mill Road", "", "395003", "", "12 Mill Road, 395003 "},
    };
    for (const Case &c : cases) {
        Row firm = kInvoiceFirm;
        firm.insert("address", c.address);
        firm.insert("city", c.city);
        firm.insert("pincode", c.pincode);
        firm.insert("state", c.state);
        // Collapsing the blanks trims the end of the text, so one is put back. The third case can
        // then find its trailing blank even if the pin is the last thing printed.
        const QString text = invoiceText(firm, invoiceSale({}), invoiceItems(1, 100)) + " ";
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << c.address << " " << c.city;
    }
}

TEST(ProfessionalInvoiceTemplate, AShortInvoiceWithAFewSundriesFitsOnePage)
{
    // Three lines with six sundries, two of them negative, stand for an everyday invoice whose
    // totals and signature should not move to a second page.
    const QVariantList sundries {invoiceSundry("Freight", 250), invoiceSundry("Packing", 80),
        invoiceSundry("Discount", -100), invoiceSundry("CGST Output", 48.15, 9),
        invoiceSundry("SGST Output", 48.15, 9), invoiceSundry("Round Off", -0.30)};
    const PdfPages pdf(ProfessionalInvoiceTemplate::generateModernInvoice(
        kInvoiceFirm, invoiceSale(sundries), invoiceItems(3, 100)));
    EXPECT_EQ(pdf.count(), 1);
    EXPECT_TRUE(pdf.text().contains("GRAND TOTAL"));
    EXPECT_TRUE(pdf.text().contains("Authorized Signatory"));
}

// The GST rows stand under the taxable value they were charged on, each with its rate: its
// own percentage, else its share of that value.
TEST(ProfessionalInvoiceTemplate, EachTaxRowShowsItsRateUnderTheTaxableValue)
{
    struct Case
    {
        const char *what;
        QVariantList sundries;
        Row stored;
        QStringList lines;
    };
    // The taxable value is lines plus charges: 12,453.25 + 250 - 100 = 12,603.25, and 9% of that
    // is 1,134.29. Without a percentage the rate comes from the share, as 1,120.79 of 12,453.25 is
    // 9%. A stored final_price wins over adding up, which would give 12,703.25 in that case, and
    // where just total_item_amount is stored, that is the base although freight is charged.
    const Case cases[] = {
        {"charges and rates",
            {invoiceSundry("CGST Output", 1134.29, 9), invoiceSundry("SGST Output", 1134.29, 9),
                invoiceSundry("Freight", 250), invoiceSundry("Discount", -100)},
            {},
            {"Subtotal ₹12,453.25", "Freight ₹250.00", "Discount ₹-100.00",
                "Taxable Value ₹12,603.25", "CGST 9 % ₹1,134.29", "SGST 9 % ₹1,134.29"}},
        {"another state", {invoiceSundry("IGST Output", 2241.59, 18)}, {},
            {"Taxable Value ₹12,453.25", "IGST 18 % ₹2,241.59"}},
        {"printed form", {QString("{label: CGST, percent: 2.5, amount: 311.33}")}, {},
            {"CGST 2.5 % ₹311.33"}},
        {"typed amounts", {invoiceSundry("CGST", 1120.79), invoiceSundry("SGST", 1120.79)}, {},
            {"CGST 9 % ₹1,120.79", "SGST 9 % ₹1,120.79"}},
        {"a value stored", {invoiceSundry("Freight", 250), invoiceSundry("CGST", 1134.29)},
            {{"final_price", 12603.25}, {"total_item_amount", 12453.25}},
            {"Taxable Value ₹12,603.25", "CGST 9 % ₹1,134.29"}},
        {"stored before charges counted",
            {invoiceSundry("Freight", 250), invoiceSundry("CGST", 1120.79)},
            {{"total_item_amount", 12453.25}}, {"Taxable Value ₹12,453.25", "CGST 9 % ₹1,120.79"}},
    };
    for (const Case &c : cases) {
        const QString text = invoiceText(
            kInvoiceFirm, invoiceSale(c.sundries, c.stored), invoiceItems(1, 12453.25));
        qsizetype before = -1;
        // Each text must stand further on than the one before. A missing text has index -1, which
        // is not greater than the starting value, so it fails as well.
        for (const QString &line : c.lines) {
            const qsizetype at = text.indexOf(line);
            EXPECT_GT(at, before) << c.what << ": " << line.toStdString();
            before = at;
        }
    }
    // A charge without any tax needs no taxable value, so that row is left out.
    EXPECT_FALSE(invoiceText(
        kInvoiceFirm, invoiceSale({invoiceSundry("Freight", 250)}), invoiceItems(1, 100))
                     .contains("Taxable Value"));
}

} // namespace
} // namespace torvane
