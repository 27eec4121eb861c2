/*
 * Checks the cash book screen against vouchers written to a test ledger: its opening balance,
 * receipts, payments, closing balance and range text. Most tests write vouchers, open the screen
 * and read its labels by name. Others replace the reader to control how long a load takes, sign
 * out before opening, save the book to a file, or pick a range through the date sheets. The screen
 * opens on the real current date, so vouchers meant for the first view are dated from it.
 */
#include "ui/analytics/window_cashbook_screen.h"

#include "support/ledger_screen_window.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/tables/centralized_data_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class CashbookScreenTest : public test::LedgerScreenWindow
{
protected:
    // The base class has to set up first, as the accounts are added to its ledger. Two of them are
    // cash accounts, so there is more than one book to choose from.
    void SetUp() override
    {
        LedgerScreenWindow::SetUp();
        ledgerAccount("Cash", "Cash-in-hand");
        ledgerAccount("Drawer", "Cash-in-hand");
        for (const char *name : {"Asha", "Bina", "Chetan"})
            ledgerAccount(name);
    }
    static QString todayAt(int hour)
    {
        return QDateTime(QDate::currentDate(), QTime(hour, 0)).toString(Qt::ISODateWithMs);
    }
    // A missing label gives a marker text, so a comparison fails with a readable message instead
    // of a null pointer ending the run.
    QString text(WindowCashbookScreen *screen, const char *name) const
    {
        auto *label = screen->findChild<QLabel *>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
};

TEST_F(CashbookScreenTest, OpensOnTodayWithEachOtherAccountOnItsOwnLine)
{
    // This voucher is dated before today, so its 1000 becomes the opening balance and is not
    // listed among today's receipts.
    ledgerVoucher("O-1", "JOURNAL", QDate::currentDate().addDays(-3).toString(Qt::ISODate),
        {{"Cash", 1000, 0}, {"Asha", 0, 1000}});
    // One receipt credits three accounts, so it takes three rows, one for each account, while its
    // total stays 600.
    ledgerVoucher("R-1", "RECEIPT", todayAt(10),
        {{"Cash", 600, 0}, {"Asha", 0, 100}, {"Bina", 0, 200}, {"Chetan", 0, 300}});
    ledgerVoucher("P-1", "PAYMENT", todayAt(18), {{"Bina", 250, 0}, {"Cash", 0, 250}});

    auto *screen = open(new WindowCashbookScreen);
    EXPECT_EQ(
        text(screen, "cashbookRange"), "Today - " + QDate::currentDate().toString("d/M/yyyy"));
    auto *receipts = screen->findChild<CentralizedDataTable *>("cashbookReceipts");
    auto *payments = screen->findChild<CentralizedDataTable *>("cashbookPayments");
    ASSERT_NE(receipts, nullptr);
    EXPECT_EQ(receipts->rowCount(), 3);
    EXPECT_EQ(payments->rowCount(), 1);
    EXPECT_EQ(receipts->config().height, 60 * 4);
    const TableColumnConfig particulars = receipts->config().columns.at(2);
    EXPECT_EQ(particulars.label, "Particulars");
    EXPECT_EQ(text(screen, "cashbookOpening"), "₹1,000");
    EXPECT_EQ(text(screen, "cashbookTotalReceipts"), "₹600");
    EXPECT_EQ(text(screen, "cashbookTotalPayments"), "₹250");
    // Closing is opening plus receipts less payments: 1000 + 600 - 250 = 1350.
    EXPECT_EQ(text(screen, "cashbookClosing"), "₹1,350");

    // The voucher number column comes and goes without a reload.
    QTest::mouseClick(screen->findChild<QToolButton *>("cashbookVoucherToggle"), Qt::LeftButton);
    EXPECT_EQ(receipts->config().columns.size(), 5);
    EXPECT_EQ(receipts->config().columns.first().label, "Voucher No");
    EXPECT_FALSE(screen->isLoading());
}

TEST_F(CashbookScreenTest, ALaterReloadOutrunsAnEarlierSlowOne)
{
    auto *screen = open(new WindowCashbookScreen);
    // The reader is replaced only after the screen has opened, so the first load is already over.
    // Cash answers 400 ms late and Drawer at once, and the different opening figures show whose
    // answer is on screen.
    screen->setBookReader([](const QString &account, QDate, QDate) {
        if (account == "Cash")
            QThread::msleep(400);
        CashBook book;
        book.signedIn = true;
        book.accounts = {"Cash", "Drawer"};
        book.account = account;
        book.opening = account == "Cash" ? 1 : 2;
        return book;
    });
    QSignalSpy loaded(screen, &WindowCashbookScreen::loaded);
    screen->chooseAccount("Cash");
    screen->chooseAccount("Drawer");
    ASSERT_TRUE(loaded.wait(3000));
    // This wait outlasts the 400 ms sleep, so Cash's late answer has had time to arrive. If it
    // were applied, the signal count would be 2 and the opening ₹1.
    QTest::qWait(600);
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(screen->book().account, "Drawer");
    EXPECT_EQ(text(screen, "cashbookOpening"), "₹2");
}

TEST_F(CashbookScreenTest, SignedOutItSaysSoInsteadOfWaiting)
{
    // Signing out comes before the screen is made, so its first load already finds no account. The
    // load must still end, and a download must answer with a message.
    SupabaseService::signOut();
    auto *screen = open(new WindowCashbookScreen);
    EXPECT_FALSE(screen->isLoading());
    auto *stack = screen->findChild<QStackedWidget *>("cashbookStack");
    EXPECT_EQ(stack->currentWidget()->objectName(), "cashbookSignedOut");
    QTest::mouseClick(screen->findChild<QToolButton *>("cashbookDownload"), Qt::LeftButton);
    EXPECT_TRUE(w.messages().join('|').contains("nothing was done"))
        << w.messages().join('|').toStdString();
}

TEST_F(CashbookScreenTest, DownloadWritesTheBookAsCsv)
{
    ledgerVoucher("R-1", "RECEIPT", todayAt(10), {{"Cash", 40, 0}, {"Asha", 0, 40}});
    auto *screen = open(new WindowCashbookScreen);
    QTest::mouseClick(screen->findChild<QToolButton *>("cashbookDownload"), Qt::LeftButton);
    // Returns the path message once it has appeared and an empty string until then, so the loop
    // below can poll it.
    const auto saved = [&] {
        for (const QString &message : w.messages()) {
            if (message.startsWith("Cash book saved to "))
                return message;
        }
        return QString();
    };
    // Waits up to about 6 seconds, 200 turns of 30 ms. qWait keeps events running, which a plain
    // sleep would not.
    for (int i = 0; i < 200 && saved().isEmpty(); ++i)
        QTest::qWait(30);
    const QString message = saved();
    ASSERT_FALSE(message.isEmpty()) << w.messages().join('|').toStdString();
    // "Cash book saved to " is 19 characters long, so the rest of the message is the file's path.
    QFile file(message.mid(19));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(",R-1,RECEIPT,Asha,40.00,"));
}

TEST_F(CashbookScreenTest, PickedDaysCoverTheWholeOfTheLastDay)
{
    // The vouchers fall on the first day, on the evening of the last day and at the midnight that
    // follows it. The first two make 10 + 20 = 30, and letting in the third would give 70.
    ledgerVoucher("R-1", "RECEIPT", "2025-03-01T10:00:00", {{"Cash", 10, 0}, {"Asha", 0, 10}});
    ledgerVoucher("R-2", "RECEIPT", "2025-03-05T18:00:00", {{"Cash", 20, 0}, {"Asha", 0, 20}});
    ledgerVoucher("R-3", "RECEIPT", "2025-03-06T00:00:00", {{"Cash", 40, 0}, {"Asha", 0, 40}});
    auto *screen = open(new WindowCashbookScreen);
    // The spy is set up before the days are picked, because the load may finish while the loop is
    // still handling events.
    QSignalSpy loaded(screen, &WindowCashbookScreen::loaded);
    QTest::mouseClick(screen->findChild<QPushButton *>("cashbookChange"), Qt::LeftButton);
    // The sheets come one after the other, first for the start and then for the end. Selecting the
    // text first makes the typed day replace what the field held, and moving the manual clock on
    // lets one sheet give way to the next.
    for (const char *day : {"1/3/2025", "5/3/2025"}) {
        auto *sheet = w.sheetContent<DatePickerBottomSheet>();
        ASSERT_NE(sheet, nullptr) << day;
        sheet->input()->selectAll();
        QTest::keyClicks(sheet->input(), day);
        QTest::keyClick(sheet->input(), Qt::Key_Return);
        w.clock.advance(400);
        QCoreApplication::processEvents();
    }
    // The count is checked first because wait() notices only a signal sent after it is called, and
    // would time out if the load were already done.
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(5000));
    EXPECT_EQ(text(screen, "cashbookRange"), "1/3/2025 - 5/3/2025");
    EXPECT_EQ(text(screen, "cashbookTotalReceipts"), "₹30");
}

TEST_F(CashbookScreenTest, TheRangeReadsTodayOnlyForToday)
{
    const QDate today = QDate::currentDate();
    const QDate past(2025, 4, 5);
    EXPECT_EQ(WindowCashbookScreen::rangeText(today, today, today),
        "Today - " + today.toString("d/M/yyyy"));
    // One past day is still written as a range with both ends. "Today" appears only when the range
    // is the day passed as the third argument.
    EXPECT_EQ(WindowCashbookScreen::rangeText(past, past, today), "5/4/2025 - 5/4/2025");
    EXPECT_EQ(
        WindowCashbookScreen::rangeText(past, QDate(2025, 4, 30), today), "5/4/2025 - 30/4/2025");
    WindowCashbookScreen::registerDestination();
    // The registration would outlive the test, so the guard removes it even if the test leaves
    // early. The built screen is declared later and is therefore destroyed before the guard runs.
    const auto unregister
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("WindowCashbookScreen"); });
    std::unique_ptr<QWidget> built(
        DestinationRegistry::build("WindowCashbookScreen", "Cash Book", {}));
    EXPECT_NE(qobject_cast<WindowCashbookScreen *>(built.get()), nullptr);
}

} // namespace
} // namespace torvane
