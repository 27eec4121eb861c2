/*
 * Checks that WhileShown::run makes an animation follow a widget's visibility: paused while
 * hidden, resumed when shown. One test puts a Qt animation on a tab page, the other drives a
 * ClockAnimation by a manual clock, so its progress can be compared with the time passed.
 */
#include "ui/foundation/while_shown.h"

#include "support/manual_clock.h"
#include "ui/foundation/clock_animation.h"

#include <QTabWidget>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace torvane {
namespace {

QVariantAnimation *endless(QObject *parent)
{
    auto *animation = new QVariantAnimation(parent);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(1000);
    // A loop count of -1 repeats until stop() is called, so the animation cannot end by itself
    // during the test.
    animation->setLoopCount(-1);
    animation->start();
    return animation;
}

TEST(WhileShown, AnEndlessAnimationRunsOnlyWhileItsWidgetIsOnTheCurrentTab)
{
    QTabWidget tabs;
    auto *first = new QWidget;
    auto *second = new QWidget;
    tabs.addTab(first, QStringLiteral("Overview"));
    tabs.addTab(second, QStringLiteral("Trends"));
    QVariantAnimation *pulse = endless(second);
    WhileShown::run(pulse, second);
    // The animation was already running when it was handed over, so run() itself must pause it.
    EXPECT_EQ(pulse->state(), QAbstractAnimation::Paused) << "built on a tab not yet shown";

    tabs.show();
    EXPECT_EQ(pulse->state(), QAbstractAnimation::Paused) << "its tab is not the current one";
    tabs.setCurrentIndex(1);
    EXPECT_EQ(pulse->state(), QAbstractAnimation::Running);
    tabs.setCurrentIndex(0);
    EXPECT_EQ(pulse->state(), QAbstractAnimation::Paused);

    // Stopped while its tab is hidden, so showing the tab again must tell a stopped animation from
    // a paused one.
    pulse->stop();
    tabs.setCurrentIndex(1);
    EXPECT_EQ(pulse->state(), QAbstractAnimation::Stopped) << "what its owner stopped stays so";
}

TEST(WhileShown, AClockAnimationHiddenArmsNoTimerAndGoesOnFromWhereItStood)
{
    test::ManualClock clock;
    QWidget widget;
    auto *burst = new ClockAnimation(1000, QEasingCurve::Linear, &clock, &widget);
    burst->setLooping(true);
    burst->forward();
    WhileShown::run(burst, &widget);
    widget.show();
    clock.advance(300);
    EXPECT_NEAR(burst->progress(), 0.3, 0.02);

    widget.hide();
    EXPECT_EQ(clock.pending(), 0);
    const qreal stood = burst->progress();
    clock.advance(500);
    EXPECT_EQ(burst->progress(), stood);

    widget.show();
    // The 500 ms spent hidden do not count: progress stood near 0.3, and 200 of 1000 ms bring it
    // to about 0.5.
    clock.advance(200);
    EXPECT_NEAR(burst->progress() - stood, 0.2, 0.02);
    EXPECT_TRUE(burst->isLooping());
}

} // namespace
} // namespace torvane
