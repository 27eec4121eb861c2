/*
 * Checks the threshold screen by writing records to a store and reading the result back through
 * its widgets, and checks two static helpers of the card without any screen. The screen test
 * writes its category, products and movements first, opens the screen, waits until it is no longer
 * busy, and only then looks up figures and cards by object name.
 */
#include "ui/stock/stock_threshold.h"

#include "cloud/client/supabase_service.h"
#include "support/stock_screen_books.h"
#include "ui/stock/stock_threshold_card.h"

#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class StockThresholdScreen : public test::StockScreenBooks
{
protected:
    // The label is searched for inside the named card, because several cards use the name
    // "figureValue" for their number.
    QString kpi(StockThreshold *screen, const QString &card) const
    {
        return textOf(screen->kpiRow()->findChild<QWidget *>(card), "figureValue");
    }
    // Compares the shown name, and returns null when no card has it, so callers assert on the
    // result before using it.
    static StockThresholdCard *cardNamed(StockThreshold *screen, const QString &name)
    {
        for (StockThresholdCard *card : screen->findChildren<StockThresholdCard *>())
            if (textOf(card, "thresholdName") == name)
                return card;
        return nullptr;
    }
};

TEST_F(StockThresholdScreen, FiguresItsKpisFromTheRecords)
{
    db().from("categories").insert(Row {{"category_name", "Hardware"}}).execute();
    addProduct("Bolt", {{"category", "Hardware"}, {"minimum_stock", 10}, {"unit", "PCS"}});
    addProduct("Nut");
    addMovement("Bolt", "PURCHASE", 9, 1);
    addMovement("Nut", "PURCHASE", 5, 1);
    auto *screen = open(new StockThreshold({}));
    settle([screen] { return !screen->isBusy(); });
    // Bolt 9 of 10 and Hardware 9 of 10 are critical; Nut is above its minimum of none.
    EXPECT_EQ(kpi(screen, "kpiThresholds"), "3");
    EXPECT_EQ(kpi(screen, "kpiCritical"), "2");
    EXPECT_EQ(kpi(screen, "kpiEfficiency"), "71.7%");
    EXPECT_EQ(kpi(screen, "kpiCenters"), "0");

    StockThresholdCard *bolt = cardNamed(screen, "Bolt");
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(textOf(bolt, "thresholdMin"), "10.0 PCS");
    EXPECT_EQ(textOf(bolt, "thresholdMax"), "100.0 PCS");
    EXPECT_EQ(textOf(bolt, "thresholdStatus"), "Critical Alert");
    EXPECT_EQ(textOf(bolt, "thresholdUpdated"), "Updated 0 hours ago");
    bolt->findChild<QPushButton *>("thresholdEdit")->click();
    EXPECT_FALSE(w.messages().isEmpty());

    // The category card is looked up only after the tab change and a round of events.
    screen->tabBar()->setCurrentIndex(1);
    QApplication::processEvents();
    StockThresholdCard *hardware = cardNamed(screen, "Hardware");
    ASSERT_NE(hardware, nullptr);
    // 9 in stock against a minimum of 10 gives 90.0%.
    EXPECT_EQ(textOf(hardware, "thresholdEfficiency"), "90.0%");
    EXPECT_EQ(textOf(hardware, "thresholdMax"), "50.0 KGS");
    EXPECT_EQ(hardware->findChild<QLabel *>("thresholdTrend")->property("trend").toString(), "up");
}

TEST(StockThresholdCard, ColoursTheEfficiencyBarAtSixtyAndEighty)
{
    struct Case
    {
        double efficiency;
        const char *tone;
    };
    // Each limit belongs to the better tone: 80 is already positive and 60 is still a warning,
    // while 79.9 and 59.9 drop one step.
    const Case cases[] = {{80, "positive"}, {79.9, "warning"}, {60, "warning"}, {59.9, "negative"}};
    for (const Case &c : cases)
        EXPECT_STREQ(StockThresholdCard::efficiencyTone(c.efficiency), c.tone) << c.efficiency;
    // A default-built record has had no update, so the text says that instead of a number of
    // hours.
    ThresholdRecord never;
    EXPECT_EQ(
        StockThresholdCard::updatedText(never, QDateTime::currentDateTime()), "No updates yet");
}

} // namespace
} // namespace torvane
