/*
 * Opens the invoice panel in a test window over a ledger and reads its labels by object name. One
 * test saves a sale, opens it by id and follows the loaded data to the print and share callbacks.
 * The other shows a row given without an id, then opens an id that has no sale yet and retries
 * once the sale exists. Loading finishes in the event loop, so the labels are read only after
 * isLoading() turns false.
 */
#include "ui/trade/sales_purchase_invoice_panel.h"

#include "services/trade/sales_service.h"
#include "support/ledger_books.h"
#include "support/sheet_window.h"
#include "ui/foundation/bottom_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace torvane {
namespace {

using Panel = SalesPurchaseInvoicePanel;

// Adds the accounts the sales need to the ledger set up by the base class, and keeps the maps that
// the panel hands to its print and share callbacks.
class InvoicePanel : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        for (const char *name : {"Acme", "Sales", "Freight"})
            account(QString::fromLatin1(name));
    }
    QString saveSale(const QString &number)
    {
        // The figures agree with each other: 3*4 is 12 pieces, at 5 each they make 60, and the
        // freight of 10 is 100/6 percent of 60.
        const Row result = SalesService::saveSale("Acme",
            {{{"label", "Freight"}, {"amount", 10.0}, {"percent", 100.0 / 6}}}, {}, {}, {}, "GST",
            {{{"product_name", "Soap"}, {"qty", 12.0}, {"price", 5.0}, {"amount", 60.0},
                {"quantity_expression", "3*4"}, {"quantity_description", "boxes"}}},
            "", "", {}, QDateTime(QDate(2025, 4, 5), QTime(9, 0)), number);
        return result.value("sale_id").toString();
    }
    Panel *open(const Row &row, std::optional<QString> saleId)
    {
        Panel::show(
            w.page, [this](const Row &data) { printed = data; },
            [this](const Row &data) { shared = data; }, row, std::nullopt, saleId);
        Panel *panel = w.sheetContent<Panel>();
        // An ASSERT cannot be used in a function that returns a value, so a timeout is recorded as
        // a failure and the panel is still returned.
        EXPECT_TRUE(QTest::qWaitFor([panel] { return !panel->isLoading(); }, 10000));
        return panel;
    }
    QString text(Panel *panel, const char *name)
    {
        auto *label = panel->findChild<QLabel *>(name);
        // A missing label and an empty one both read as an empty string.
        return label ? label->text() : QString();
    }

    test::SheetWindow w;
    Row printed, shared;
};

TEST_F(InvoicePanel, LoadsTheSaleByIdAndHandsTheLoadedMapToPrintAndShare)
{
    const QString id = saveSale("S-1");
    // The item list is empty on purpose: the 60.00 and 70.00 below can come only from the sale
    // loaded by its id.
    const Row listed {{"id", id}, {"voucher_number", "S-1"}, {"sale_items", QVariantList()}};
    Panel *panel = open(listed, id);
    EXPECT_EQ(text(panel, "panelTitle"), "Sales Invoice");
    EXPECT_EQ(text(panel, "panelItemsTotal"), "₹60.00");
    EXPECT_EQ(text(panel, "panelTaxAndCharges"), "₹10.00");
    EXPECT_EQ(text(panel, "panelGrandTotal"), "₹70.00");
    EXPECT_TRUE(panel->findChild<QWidget *>("panelItem0"));
    EXPECT_TRUE(panel->findChild<QLabel *>("panelValue"));
    QStringList values;
    for (auto *value :
        panel->findChild<QWidget *>("panelItem0")->findChildren<QLabel *>("panelValue"))
        values << value->text();
    EXPECT_TRUE(values.join('|').contains("<b>12</b>")) << values.join('|').toStdString();
    EXPECT_TRUE(values.join('|').contains("(3*4)"));
    EXPECT_TRUE(values.join('|').contains("• boxes"));

    QStringList sundry;
    for (auto *value :
        panel->findChild<QWidget *>("panelBillSundry0")->findChildren<QLabel *>("panelValue"))
        sundry << value->text();
    // The bar added by join() marks the end of a label, so this checks that the text stops right
    // after the percent sign, with 16.666… rounded to two decimals.
    EXPECT_TRUE(sundry.join("|").contains("&nbsp;16.67%|")) << sundry.join('|').toStdString();

    panel->findChild<QToolButton *>("panelPrint")->click();
    panel->findChild<QToolButton *>("panelShare")->click();
    EXPECT_EQ(printed.value("items").toList().size(), 1);
    EXPECT_EQ(shared, printed);
    panel->findChild<QToolButton *>("panelClose")->click();
    EXPECT_EQ(w.openSheets(), 0);
}

TEST_F(InvoicePanel, ShowsTheGivenRowWithoutAnIdAndRetriesAMissingSale)
{
    Panel *given = open(
        {{"voucher_number", "S-0"},
            {"sale_items", QVariantList {QVariantMap {{"product_name", "Oil"}, {"amount", 40}}}}},
        std::nullopt);
    EXPECT_EQ(text(given, "panelItemsTotal"), "₹40.00");
    EXPECT_EQ(text(given, "panelTaxAndCharges"), "");
    BottomSheet::of(given)->finish({});

    const QString first = saveSale("S-1");
    // Predicts the id of the next sale. This holds only while ids run consecutively and no other
    // sale is saved before S-2.
    const QString next = QString::number(first.toLongLong() + 1);
    Panel *panel = open({{"voucher_number", "S-2"}}, next);
    EXPECT_EQ(text(panel, "panelErrorText"), "Sale data not found");
    saveSale("S-2");
    panel->findChild<QPushButton *>("panelRetry")->click();
    ASSERT_TRUE(QTest::qWaitFor([panel] { return !panel->isLoading(); }, 10000));
    // The row passed in carries S-2 as well, so it is the cleared error that shows the retry found
    // the sale.
    EXPECT_FALSE(panel->errorText().has_value());
    EXPECT_EQ(text(panel, "panelVoucher"), "Voucher: S-2");
}

} // namespace
} // namespace torvane
