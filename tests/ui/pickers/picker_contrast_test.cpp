/*
 * Opens six sheets and cards in turn, first in the light look and then in the dark one, and
 * reports texts that poorTexts finds too faint against their background. The table pairs a name
 * for the failure message with a function that opens the sheet on a given page. A fresh window is
 * built for each combination, so nothing stays open from the case before.
 */
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/progress_card.h"
#include "ui/pickers/banking_selection_bottom_sheet.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/quantity_controller_bottom_sheet.h"

#include "support/sheet_window.h"
#include "support/text_contrast.h"

#include <functional>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Only name and balance vary. The bank picker case passes 1500 and -250, so the row of an
// overdrawn account is measured too.
AccountModel contrastBank(const char *name, double balance)
{
    AccountModel a;
    a.id = 1;
    a.accountName = QString::fromUtf8(name);
    a.bankName = QStringLiteral("State Bank");
    a.accountNumber = QStringLiteral("3344556677");
    a.bankAccountType = QStringLiteral("SAVINGS");
    a.accountType = QStringLiteral("Bank");
    a.balance = balance;
    return a;
}

TEST(PickerContrast, EveryTextOfThePickersReadsInTheLightAndTheDarkLook)
{
    struct Case
    {
        const char *name;
        std::function<void(QWidget *page)> open;
    } cases[] = {
        {"delete confirmation",
            [](QWidget *page) {
                ConfirmationSheet::showDelete(
                    page, "Delete Bill Sundry", "Delete \"Freight\"?", {});
            }},
        {"save confirmation", [](QWidget *page) { ConfirmationSheet::showSave(page, {}); }},
        {"date picker",
            [](QWidget *page) {
                DatePickerBottomSheet::show(
                    page, QDateTime(QDate(2025, 3, 5), QTime(15, 42)), "Voucher Date");
            }},
        {"bank picker",
            [](QWidget *page) {
                BankingSelectionBottomSheet::show(
                    page, {contrastBank("HDFC Current", 1500), contrastBank("SBI Savings", -250)},
                    [](const AccountModel &) {}, std::nullopt, "Bank Account");
            }},
        {"quantity sheet",
            [](QWidget *page) {
                QuantityControllerBottomSheet::show(
                    page, [](const QString &, const QString &, const QString &) {}, "12",
                    "Quantity Controller", "Bags of 50 kg", "Net 30");
            }},
        {"progress card",
            [](QWidget *page) { ProgressCard::open(page, QStringLiteral("Saving voucher...")); }},
    };
    for (bool dark : {false, true}) {
        for (const Case &c : cases) {
            // The look is set before the window exists, so its widgets are created under the style
            // being measured.
            AppStyleSheet::apply(dark);
            test::SheetWindow w;
            c.open(w.page);
            // Contrast depends on the colours as drawn, and a sheet still in the middle of opening
            // could show in-between ones, so the clock is moved on first.
            w.clock.advance(400);
            const auto sheets = w.navigator->openSheets();
            // Stops here if nothing opened, because last() must not be called on an empty list.
            ASSERT_FALSE(sheets.isEmpty()) << c.name;
            // ADD_FAILURE does not end the test, so one run names the faint texts of both looks
            // together.
            for (const test::PoorText &poor : test::poorTexts(sheets.last()))
                ADD_FAILURE() << c.name << (dark ? " (dark): " : " (light): ")
                              << poor.text.toStdString() << " (" << poor.objectName.toStdString()
                              << ") at " << poor.ratio << ":1, "
                              << poor.drawn.ink.name().toStdString() << " on "
                              << poor.drawn.background.name().toStdString();
        }
    }
}

} // namespace
} // namespace torvane
