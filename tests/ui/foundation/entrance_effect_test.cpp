#include "ui/foundation/entrance_effect.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

// A page of one text under an entrance at the given scale, drop and opacity, in a window of its
// own.
struct EnteringPage
{
    explicit EnteringPage(const QString &text, qreal scale = 0.5, qreal drop = 0)
    {
        window.resize(240, 120);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        page = new QWidget;
        page->setAutoFillBackground(true);
        label = new QLabel(text, page);
        label->setGeometry(10, 10, 200, 40);
        column->addWidget(page);
        effect = new EntranceEffect(page);
        effect->setOpacity(0.8);
        effect->setScale(scale);
        effect->setDrop(drop);
        page->setGraphicsEffect(effect);
        window.show();
        QCoreApplication::processEvents();
    }
    QImage picture() { return window.grab().toImage(); }

    QWidget window;
    QWidget *page;
    QLabel *label;
    EntranceEffect *effect;
};

void runEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(EntranceEffect, ScalesAndDropsThePageItDraws)
{
    EnteringPage whole("Sales", 1.0);
    EnteringPage half("Sales", 0.5);
    EnteringPage dropped("Sales", 1.0, 30);
    EXPECT_NE(whole.picture(), half.picture());
    EXPECT_NE(whole.picture(), dropped.picture());
}

// The picture of the page is taken again at most every kRedrawMs, so a change made meanwhile
// still reaches the screen once that time is up.
TEST(EntranceEffect, AChangeOfThePageShowsWithinTheRedrawTime)
{
    EnteringPage ready("After");
    EnteringPage changed("Before");
    const QImage before = changed.picture();
    changed.label->setText("After");
    runEventsFor(3 * EntranceEffect::kRedrawMs);
    const QImage after = changed.picture();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, ready.picture());
}

} // namespace
} // namespace torvane
