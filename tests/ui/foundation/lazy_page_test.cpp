/*
 * Counts how often each page's factory runs to check that a page in a stack builds its content
 * when it first shows, keeps it afterwards, and also builds it when the content is asked for
 * directly.
 */
#include "ui/foundation/lazy_page.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(LazyPage, AStackMakesEachPageTheFirstTimeItShowsAndOnlyThen)
{
    QWidget window;
    auto *stack = new QStackedWidget(&window);
    stack->resize(400, 300);
    int made[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        stack->addWidget(new LazyPage([&made, i] {
            ++made[i];
            return new QLabel(QString("Tab %1").arg(i));
        }));
    EXPECT_EQ(made[0] + made[1] + made[2], 0) << "nothing is made before the window shows";
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(made[0], 1);
    EXPECT_EQ(made[1] + made[2], 0);
    // Page 2 is opened twice with the already built page 0 in between, so a page that rebuilt at
    // each showing would count 2 for either of them.
    for (int tab : {2, 0, 2}) {
        stack->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    EXPECT_EQ(made[0], 1);
    EXPECT_EQ(made[1], 0) << "a tab never opened is never made";
    EXPECT_EQ(made[2], 1) << "a tab opened twice is made once";
    auto *page = static_cast<LazyPage *>(stack->widget(2));
    ASSERT_TRUE(qobject_cast<QLabel *>(page->content()));
    EXPECT_EQ(qobject_cast<QLabel *>(page->content())->text(), "Tab 2");
    EXPECT_TRUE(page->content()->isVisible());
    // Page 1 is still hidden here, so only the content() call can build its label.
    auto *unopened = static_cast<LazyPage *>(stack->widget(1));
    EXPECT_EQ(qobject_cast<QLabel *>(unopened->content())->text(), "Tab 1");
    EXPECT_EQ(made[1], 1) << "asked for, an unopened tab is made then";
}

} // namespace
} // namespace torvane
