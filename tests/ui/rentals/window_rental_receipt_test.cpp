/*
 * Checks taking rented goods back: first the return panel's arithmetic, texts and colours, then
 * the receipt screen that lists rentals and posts a confirmed return. Most panel tests build a
 * rental row relative to a test clock, open the panel in a bottom sheet and collect what it hands
 * over in a list, so nothing is posted. The last two tests push the whole screen instead, reading
 * rentals from the test cloud, and the final one follows a return through to the stored status and
 * the stock balance.
 */
#include "ui/rentals/window_rental_receipt.h"

#include "cloud/client/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/rental_calculator_service.h"
#include "services/trade/rental_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/rentals/get_rental_back_panel.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/centralized_existing_tab.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// One hour in milliseconds, 60 x 60 x 1000, the unit in which rental() takes its end offset.
constexpr qint64 kReturnHour = 3'600'000;

// Supplies the clock, the rental row and the opened panel that the return tests vary.
class RentalReturnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("meera@example.in");
        // The panel is handed this clock, so the time left depends on what a test sets or advances
        // here.
        window.clock.setNow(QDateTime::currentDateTime());
    }

    // A rental as the list holds it, ending `endInMs` after the test clock's now.
    Row rental(const QString &period, qint64 endInMs, bool deposit) const
    {
        // The start always lies 72 hours back, so a test sets the share of time used through the
        // end alone. An offset below zero makes the rental overdue. The credit amount stays in the
        // row even when no deposit was taken.
        const QDateTime now = window.clock.now();
        return {{"id", 1}, {"voucher_no", "RNTL-01"}, {"voucher_date", "2026-05-01"},
            {"account_name", "Tenant"}, {"product_name", "Tent"}, {"product_quantity", 1.0},
            {"rental_period", period}, {"rent_amount", 1000.0}, {"total_rental_amount", 3000.0},
            {"status", "Active"}, {"deposit_expanded", deposit}, {"credit_amount", 1000.0},
            {"rental_start_time", RentalCalculatorService::formatForDatabase(now.addDays(-3))},
            {"rental_end_time", RentalCalculatorService::formatForDatabase(now.addMSecs(endInMs))}};
    }

    // Opens the panel for a row. Confirming appends the entered values to `handed`, which lets a
    // test see whether and how often a return was passed on.
    GetRentalBackPanel *panel(const Row &row)
    {
        auto *p = new GetRentalBackPanel(row, {}, &window.clock,
            [this](const Row &, const RentalReturnValues &v) { handed.append(v); });
        BottomSheet::open(window.navigator, p);
        return p;
    }

    // What the application's sheet draws a label in, in the light look.
    static QColor drawnIn(QWidget *panel, const char *name)
    {
        auto *label = panel->findChild<QLabel *>(QLatin1String(name));
        // Style sheet colours reach a label when it is polished, which otherwise waits until it is
        // first shown. Without this the palette could still hold the default colour.
        label->ensurePolished();
        return label->palette().color(QPalette::WindowText);
    }
    static QString shown(QWidget *panel, const char *name)
    {
        return panel->findChild<QLabel *>(name)->text();
    }

    test::TestCloud cloud;
    test::SheetWindow window;
    QList<RentalReturnValues> handed;
};

TEST_F(RentalReturnTest, BillingSubtractsOnlyADepositTheRentalTook)
{
    struct Case
    {
        bool deposit;
        const char *damage;
        const char *finalAmount;
    };
    // With a total of 3000 and a deposit of 1000: 3000 - 1000 + 150 = 2150 when the deposit was
    // taken, 3000 + 150 = 3150 when it was not, and 3000 - 1000 = 2000 with an empty damage field
    // counting as 0.
    const Case cases[] = {{true, "150", "₹2150"}, {false, "150", "₹3150"}, {true, "", "₹2000"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.finalAmount);
        GetRentalBackPanel *p = panel(rental("Per Month", 10 * kReturnHour, c.deposit));
        p->damageField()->setText(c.damage);
        EXPECT_EQ(p->finalAmountLabel()->text(), c.finalAmount);
        EXPECT_EQ(p->findChild<QWidget *>("rentalDepositCard") != nullptr, c.deposit);
        EXPECT_EQ(shown(p, "rentalOverdueTime"), "On Time");
        EXPECT_EQ(p->overdueField()->text(), "0");
        BottomSheet::of(p)->finish({});
    }
}

TEST_F(RentalReturnTest, TheTimeUsedBarTurnsOrangeAfterHalfAndRedAfterFourFifths)
{
    // A fixed moment replaces the current time, so the start and end written into the row are the
    // same on every run.
    window.clock.setNow(QDateTime(QDate(2026, 5, 10), QTime(12, 0)));
    AppStyleSheet::apply(false);
    struct Case
    {
        qint64 endInMs; // the start lies 3 days back
        const char *used;
        const char *band; // green, orange, red
    };
    // Used time is 72 hours over the whole term: 72/144 is 50%, 72/90 is 80%, and 72/84 is 85.7%,
    // shown cut off as 85%. Exactly 50 still counts as green and exactly 80 as orange, so a band
    // changes only above its limit.
    const Case cases[] = {{72 * kReturnHour, "50%", "positive"},
        {18 * kReturnHour, "80%", "warning"}, {12 * kReturnHour, "85%", "negative"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.used);
        GetRentalBackPanel *p = panel(rental("Per Month", c.endInMs, true));
        EXPECT_EQ(shown(p, "rentalProgress"), c.used);
        EXPECT_EQ(
            p->findChild<QWidget *>("rentalProgressBar")->property("band").toString(), c.band);
        EXPECT_EQ(
            drawnIn(p, "ledger:DEPOSIT:2"), AppTheme::color(AppTheme::Role::PurpleAccent, false));
        EXPECT_EQ(drawnIn(p, "ledger:RENTAL:4"), AppTheme::color(AppTheme::Role::Negative, false));
        BottomSheet::of(p)->finish({});
    }
}

TEST_F(RentalReturnTest, OverdueRentalProposesItsChargeAndSpellsTheCalculation)
{
    // Ended three days and one minute ago. Whole days are charged, so the extra minute does not
    // start a fourth: 3 x 100 = 300.
    Row row = rental("Per Day", -3 * 24 * kReturnHour - 60'000, true);
    row.insert("rent_amount", 100.0);
    row.insert("total_rental_amount", 1000.0);
    row.insert("credit_amount", 500.0);
    GetRentalBackPanel *p = panel(row);
    EXPECT_EQ(p->overdueField()->text(), "300");
    // This line stops before the deposit, at 1000 + 300 = 1300. The final amount also takes off
    // the deposit of 500 and adds no damage, which gives 800.
    EXPECT_EQ(
        shown(p, "billingOverdue"), "Overdue Day 3 x RNT AMT 100 = 300 | Vch Amount 1000 = 1300/-");
    EXPECT_EQ(shown(p, "billingCalculation"), "-₹500 + ₹300 + ₹0");
    EXPECT_EQ(p->finalAmountLabel()->text(), "₹800");
    EXPECT_EQ(shown(p, "ledger:RENTAL:5"), "₹-500");
    EXPECT_EQ(shown(p, "rentalOverdueTime"), "3 Days");
}

// A charge below zero blocks confirming: nothing is handed over and the sheet stays open, so the
// value can be corrected and confirmed from the same panel.
TEST_F(RentalReturnTest, NegativeChargesAreRefusedWithAFieldMessage)
{
    GetRentalBackPanel *p = panel(rental("Per Month", kReturnHour * 30, false));
    p->damageField()->setText("-50");
    EXPECT_EQ(shown(p, "rentalChargeError"), "Charges cannot be below 0");
    p->confirmButton()->click();
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_FALSE(BottomSheet::of(p)->isFinished());
    p->damageField()->setText("50");
    p->confirmButton()->click();
    ASSERT_EQ(handed.size(), 1);
    EXPECT_DOUBLE_EQ(handed.first().damageCharges, 50);
}

TEST_F(RentalReturnTest, HourlyCountdownTicksOnTheClock)
{
    // Opens at 59:31 and must show 59:30 after one second, which proves that the label follows the
    // clock and is not drawn just once. Under an hour it is marked urgent.
    GetRentalBackPanel *p = panel(rental("Per Hour", 59 * 60'000 + 31'000, false));
    window.clock.advance(1000);
    EXPECT_EQ(p->countdownLabel()->text(), "00:59:30");
    EXPECT_TRUE(p->countdownLabel()->property("urgent").toBool());
    BottomSheet::of(p)->finish({});

    // The end is counted from the clock as already advanced above. After the tick exactly one hour
    // is left, which is not yet urgent.
    p = panel(rental("Per Hour", kReturnHour + 1000, false));
    window.clock.advance(1000);
    EXPECT_EQ(p->countdownLabel()->text(), "01:00:00");
    EXPECT_FALSE(p->countdownLabel()->property("urgent").toBool());
    BottomSheet::of(p)->finish({});

    p = panel(rental("Per Hour", 100 * kReturnHour, false));
    // Hours run on past 24 and take a third digit; they are not split into days.
    EXPECT_EQ(p->countdownLabel()->text(), "100:00:00");
}

TEST_F(RentalReturnTest, CompletedRentalCannotBeReceiptedAgain)
{
    Row row = rental("Per Month", kReturnHour, false);
    // Written in capitals, unlike the "Completed" that a posted return stores, so the panel has to
    // recognise the status whatever its case.
    row.insert("status", "COMPLETED");
    GetRentalBackPanel *p = panel(row);
    EXPECT_EQ(p->confirmButton()->text(), "Receipted");
    EXPECT_FALSE(p->confirmButton()->isEnabled());
}

TEST_F(RentalReturnTest, TheSearchFiltersTheListAndMissingValuesReadAsFallbacks)
{
    // The first rental lacks a rent. The second has no date, product name or period and holds
    // explicit nulls, so both missing and null values go through the fallbacks.
    db().from("rentals")
        .insert(RowList {{{"voucher_no", "RNTL-01"}, {"account_name", "Meera"},
                             {"product_name", "Tent"}, {"product_quantity", 2},
                             {"rental_period", "Per Day"}, {"voucher_date", "2026-03-05"}},
            {{"voucher_no", "RNTL-02"}, {"account_name", "Ravi"}, {"product_quantity", QVariant()},
                {"rent_amount", QVariant()}, {"status", QVariant()}}})
        .execute();
    auto *screen = new WindowRentalReceipt(Row {{"organizationId", "R1"}});
    QSignalSpy loaded(screen, &WindowRentalReceipt::rentalsLoaded);
    window.navigator->push(screen);
    ASSERT_TRUE(loaded.wait(5000));
    // Joins columns 1 to 7 of a table row, leaving out column 0, so one comparison covers the
    // whole line.
    const auto row = [&](int r) {
        CentralizedDataTable *table = screen->listTab()->table();
        QStringList cells;
        for (int section = 1; section <= 7; ++section)
            cells << table->text(r, section);
        return cells.join(" | ");
    };
    QTest::keyClicks(screen->listTab()->searchField(), "ravi");
    ASSERT_EQ(screen->listTab()->table()->rowCount(), 1);
    EXPECT_EQ(row(0), "Unknown | RNTL-02 | Ravi | N/A | 0 | Per Month | ₹0");
    // The search ignores case and covers more than one column: "ravi" matched a party, "TENT"
    // matches a product. setText replaces the earlier search, while keyClicks would have added to
    // it.
    screen->listTab()->searchField()->setText("TENT");
    ASSERT_EQ(screen->listTab()->table()->rowCount(), 1);
    EXPECT_EQ(row(0), "05/03/2026 | RNTL-01 | Meera | Tent | 2 | Per Day | ₹0");
    screen->listTab()->searchField()->setText("nobody");
    EXPECT_EQ(screen->listTab()->table()->rowCount(), 0);
    // A search without hits is not an empty book: the rentals are still loaded, so the empty-state
    // widget must not appear.
    EXPECT_EQ(screen->findChild<QWidget *>("rentalReceiptEmptyState"), nullptr);
}

TEST_F(RentalReturnTest, ConfirmedReturnPostsTheReceiptAndCompletesTheRental)
{
    const QString user = *SupabaseService::getCurrentUserId();
    for (const char *name : {"Tenant", "Rental Income", "Cash"})
        db().from("accounts").insert(Row {{"user_id", user}, {"account_name", name}}).execute();
    CentralizedStockService::addOpeningStockTransaction("Tent", 5, "", 40);
    ProductModel tent;
    tent.productName = "Tent";
    // Takes 2 of the 5 tents out. The end lies two days ahead, so no overdue charge enters the
    // final amount.
    ASSERT_TRUE(RentalService::createRentalTransaction(
        {{"voucher_no", "RNTL-01"}, {"account_name", "Tenant"}, {"rent_amount", 1000.0},
            {"total_rental_amount", 3000.0}, {"deposit_expanded", true}, {"credit_amount", 1000.0},
            {"credit_account", "Cash"}, {"status", "Active"}, {"product_name", "Tent"},
            {"product_quantity", 2.0}, {"rental_period", "Per Month"},
            {"rental_end_time",
                RentalCalculatorService::formatForDatabase(
                    QDateTime::currentDateTime().addDays(2))}},
        QStringLiteral("Tenant"), tent, 2)
                    .value("success")
                    .toBool());
    auto *screen = new WindowRentalReceipt(Row {{"organizationId", "R1"}});
    QSignalSpy loaded(screen, &WindowRentalReceipt::rentalsLoaded);
    window.navigator->push(screen);
    ASSERT_TRUE(loaded.wait(5000));
    ASSERT_EQ(screen->rentals().size(), 1);

    QSignalSpy opened(screen, &WindowRentalReceipt::returnPanelOpened);
    // The panel opens later and arrives as the signal's argument, a plain QWidget pointer that has
    // to be cast back to the panel type.
    screen->openReturn(screen->rentals().first());
    ASSERT_TRUE(opened.wait(5000));
    auto *p = qobject_cast<GetRentalBackPanel *>(opened.first().first().value<QWidget *>());
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p->findChild<QWidget *>("rentalDepositCard"), nullptr);
    p->damageField()->setText("150");
    // The total of 3000 less the deposit of 1000 plus 150 for damage, the same figure the success
    // message must repeat.
    EXPECT_EQ(p->finalAmountLabel()->text(), "₹2150");
    QSignalSpy finished(screen, &WindowRentalReceipt::returnFinished);
    p->confirmButton()->click();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_TRUE(
        window.messages().contains("Rental return processed successfully! Final Amount: ₹2150"));
    EXPECT_EQ(RentalService::getRentals().first().value("status").toString(), "Completed");
    // The return puts the 2 rented tents back beside the 3 left, so the opening 5 are on hand
    // again.
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Tent"), 5);
}

} // namespace
} // namespace torvane
