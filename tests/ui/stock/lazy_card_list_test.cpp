#include "ui/stock/lazy_card_list.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace torvane {
namespace {

QWidget *card(int index)
{
    auto *label = new QLabel(QStringLiteral("Product %1").arg(index));
    label->setFixedHeight(60);
    return label;
}

// However tall the view, the built cards overfill it, so there is an end to scroll to, and
// scrolling there builds the next ones.
TEST(LazyCardList, FillsItsViewAndBuildsMoreAtTheEndOfIt)
{
    for (const int height : {300, 1500}) {
        SCOPED_TRACE(height);
        LazyCardList list(500, card);
        list.resize(400, height);
        list.show();
        QCoreApplication::processEvents();
        const int built = list.builtCount();
        EXPECT_LT(built, list.count());
        EXPECT_GT(list.widget()->sizeHint().height(), list.viewport()->height());
        QScrollBar *bar = list.verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
        EXPECT_GT(list.builtCount(), built);
    }
}

// A tall view is filled card by card: once the built cards reach past its end, no more are made
// until the list is scrolled there.
TEST(LazyCardList, FillsATallViewWithOneCardToSpare)
{
    LazyCardList list(500, card);
    list.resize(400, 1500);
    list.show();
    QCoreApplication::processEvents();
    const int cardRoom = 60 + list.widget()->layout()->spacing();
    EXPECT_GT(list.widget()->sizeHint().height(), list.viewport()->height());
    EXPECT_LE(list.widget()->sizeHint().height() - cardRoom, list.viewport()->height());
}

TEST(LazyCardList, AShortListIsBuiltWhole)
{
    LazyCardList list(5, card);
    list.resize(400, 1500);
    list.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.builtCount(), 5);
}

} // namespace
} // namespace torvane
