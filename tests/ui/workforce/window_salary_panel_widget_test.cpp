/*
 * Checks the salary panel on its own, opened in a bottom sheet with no employee screen or cloud
 * behind it. Taps on day buttons change the attendance, and the tests read the resulting figures
 * back from labels found by name. The fade-in follows the window's clock, while the monthly
 * history is computed by a static function from a given date.
 */
#include "ui/workforce/window_salary_panel_widget.h"

#include "support/sheet_window.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Opens a panel and counts its close calls. The callback captures this, so an instance must stay
// where it was built and not be copied or moved.
struct SalaryPanelWindow
{
    explicit SalaryPanelWindow(const Row &employee = {{"name", "meena"}, {"salary", 25000}})
    {
        panel = new WindowSalaryPanelWidget(employee, [this] { ++closes; });
        BottomSheet::open(window.navigator, panel);
        QCoreApplication::processEvents();
    }
    QString stat(const char *label) const
    {
        return panel->findChild<QLabel *>(QString("stat:") + label)->text();
    }
    QStringList stats() const
    {
        return {
            stat("Present Days"), stat("Absent Days"), stat("Late Days"), stat("Attendance Rate")};
    }
    void tap(int day) const
    {
        QTest::mouseClick(
            panel->findChild<QPushButton *>(QString("day:%1").arg(day)), Qt::LeftButton);
    }

    test::SheetWindow window;
    WindowSalaryPanelWidget *panel = nullptr;
    int closes = 0;
};

TEST(WindowSalaryPanelWidget, TappedDaysMoveAlongTheCycleAndTheFiguresFollow)
{
    SalaryPanelWindow open;
    // Thirty days carry a status, 25 + 3 + 2, and 25 / 30 gives 83.3%. Late days do not count as
    // attended.
    EXPECT_EQ(open.stats(), QStringList({"25", "3", "2", "83.3%"}));
    // Day 3 starts as absent. The first tap makes it late, which leaves the rate alone, and the
    // second makes it present, for 26 / 30 or 86.7%.
    open.tap(3);
    EXPECT_EQ(open.panel->attendance().value(3), "Late");
    EXPECT_EQ(open.stats(), QStringList({"25", "2", "3", "83.3%"}));
    open.tap(3);
    EXPECT_EQ(open.stats(), QStringList({"26", "2", "2", "86.7%"}));

    // A second panel starts from the sample figures again, unaffected by the taps above.
    SalaryPanelWindow fresh;
    auto *lastDay = fresh.panel->findChild<QPushButton *>("day:31");
    EXPECT_EQ(lastDay->property("status").toString(), "");
    // Day 31 has no status until tapped, then joins the total: 26 / 31 is 83.9%.
    fresh.tap(31);
    EXPECT_EQ(lastDay->property("status").toString(), "Present");
    EXPECT_EQ(fresh.panel->attendance().size(), 31);
    EXPECT_EQ(fresh.stat("Attendance Rate"), "83.9%");
    // A status outside the cycle starts it again at Present.
    EXPECT_EQ(WindowSalaryPanelWidget::nextStatus("Holiday"), "Present");
}

TEST(WindowSalaryPanelWidget, ShowsTheEmployeeAndSampleFiguresAndFadesIn)
{
    SalaryPanelWindow open;
    const QString texts = open.window.sheetTexts();
    EXPECT_TRUE(texts.contains("meena - Position")) << texts.toStdString();
    EXPECT_TRUE(texts.contains("₹ 25000/month"));
    EXPECT_EQ(open.panel->findChild<QLabel *>("salaryPanelAvatar")->text(), "M");
    EXPECT_EQ(open.panel->findChildren<QLabel *>("sampleBadge").size(), 3);
    EXPECT_EQ(open.panel->findChild<QLabel *>("performance:Punctuality")->text(), "98%");
    // The content appears in two steps: hidden on opening, visible by 500 on the clock, and fully
    // opaque by 1000.
    EXPECT_FALSE(open.panel->isContentVisible());
    open.window.clock.advance(500);
    EXPECT_TRUE(open.panel->isContentVisible());
    open.window.clock.advance(500);
    EXPECT_DOUBLE_EQ(qobject_cast<QGraphicsOpacityEffect *>(
                         open.panel->findChild<QWidget *>("salaryOverview")->graphicsEffect())
                         ->opacity(),
        1.0);
    QTest::mouseClick(open.panel->findChild<QPushButton *>("closeSalaryPanel"), Qt::LeftButton);
    EXPECT_EQ(open.closes, 1);

    // An empty row must still give a readable heading and a salary of 0.
    SalaryPanelWindow unnamed(Row {});
    EXPECT_TRUE(unnamed.window.sheetTexts().contains("Employee - Position"));
    EXPECT_TRUE(unnamed.window.sheetTexts().contains("₹ 0/month"));
}

TEST(WindowSalaryPanelWidget, HistoryStepsBackThirtyDaysWithFixedFigures)
{
    // A fixed date keeps the result independent of the day the test runs.
    const QList<WindowSalaryPanelWidget::MonthRecord> records
        = WindowSalaryPanelWidget::history(QDateTime(QDate(2025, 3, 31), QTime(10, 0)));
    ASSERT_EQ(records.size(), 12);
    const QStringList badges {"87.0%", "87.5%", "88.0%", "76.9%", "77.8%", "95.7%", "83.3%",
        "84.0%", "84.6%", "74.1%", "91.3%", "91.7%"};
    for (int i = 0; i < records.size(); ++i)
        EXPECT_EQ(WindowSalaryPanelWidget::percent(records[i].present, records[i].days), badges[i])
            << i;
    EXPECT_EQ(records[0].date.month(), 3);
    // Going back 30 days from 31 March lands on 1 March, so two records fall in the same month.
    // The steps are not calendar months.
    EXPECT_EQ(records[1].date, QDate(2025, 3, 1));
}

} // namespace
} // namespace torvane
