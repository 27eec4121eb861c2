/*
 * Checks that WidgetVisibility::set leaves a widget shown or hidden as asked, whatever state it
 * starts from. Each case builds a new window, brings a label into its starting state, calls set,
 * lets pending events run and then compares the result.
 */
#include "ui/foundation/widget_visibility.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(WidgetVisibility, AWidgetEndsShownOrHiddenAsAskedWhereverItStood)
{
    enum class Before { ParentNotYetShown, AddedToAShownLayout, HiddenInAShownParent };
    struct Case
    {
        const char *what;
        Before before;
        bool visible;
    };
    const Case cases[] = {
        {"shown before its window", Before::ParentNotYetShown, true},
        {"hidden before its window", Before::ParentNotYetShown, false},
        {"shown while its layout is about to show it", Before::AddedToAShownLayout, true},
        {"hidden while its layout is about to show it", Before::AddedToAShownLayout, false},
        {"shown again", Before::HiddenInAShownParent, true},
    };
    for (const Case &c : cases) {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *label = new QLabel(QStringLiteral("Cash"));
        if (c.before == Before::ParentNotYetShown) {
            column->addWidget(label);
            WidgetVisibility::set(label, c.visible);
            // The polished attribute would mean that the label's style was already applied, before
            // the window was shown.
            EXPECT_FALSE(label->testAttribute(Qt::WA_WState_Polished))
                << c.what << ": not styled before it reaches its window";
            window.show();
        } else {
            window.show();
            column->addWidget(label);
            if (c.before == Before::HiddenInAShownParent) {
                // Adding a widget to a visible parent's layout only queues its show. Running the
                // events here makes hide() act on a label that was really shown; the
                // AddedToAShownLayout cases skip this, so set() meets the queued show.
                QApplication::processEvents();
                label->hide();
            }
            WidgetVisibility::set(label, c.visible);
        }
        QApplication::processEvents();
        EXPECT_EQ(label->isVisible(), c.visible) << c.what;
    }
}

} // namespace
} // namespace torvane
