/*
 * Checks a scrolling list that makes its rows in batches: how many exist at first, and whether
 * scrolling to the end brings the rest in order. Rows and box have fixed heights, so the number
 * that fills the box is known. Each test shows the list and runs the event loop before counting.
 */
#include "ui/foundation/batched_list.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The caller owns the list. At 30 pixels a row, a box 200 high needs 200 / 30, rounded up to 7
// rows.
BatchedList *numberedList(int count)
{
    auto *list = new BatchedList(count, [](int i) {
        auto *row = new QLabel(QStringLiteral("Row %1").arg(i));
        row->setFixedHeight(30);
        return row;
    });
    list->resize(300, 200);
    return list;
}

// The texts of the column's labels in the order they sit.
QStringList columnTexts(const BatchedList &list)
{
    QStringList texts;
    for (int i = 0; i < list.column()->count(); ++i)
        if (auto *label = qobject_cast<QLabel *>(list.column()->itemAt(i)->widget()))
            texts << label->text();
    return texts;
}

TEST(BatchedList, MakesWhatTheBoxShowsThenTheRestAsItIsScrolledToTheEnd)
{
    std::unique_ptr<BatchedList> list(numberedList(100));
    // Added before any scrolling, this label must stay last, so later batches have to go in above
    // it.
    list->column()->addWidget(new QLabel(QStringLiteral("End of list")));
    list->show();
    QCoreApplication::processEvents();
    // Seven rows fill the box; about that and a batch more is all there is at first.
    EXPECT_GE(list->builtCount(), 7);
    EXPECT_LE(list->builtCount(), 2 * BatchedList::batchSize);

    // The scroll range grows as rows are added, so the maximum is read afresh each turn. The limit
    // of 20 turns lets a list that stops growing fail at the check below instead of looping
    // forever.
    for (int turn = 0; turn < 20 && list->builtCount() < 100; ++turn) {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(list->builtCount(), 100);
    const QStringList texts = columnTexts(*list);
    ASSERT_EQ(texts.size(), 101);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(texts.at(i), QStringLiteral("Row %1").arg(i));
    EXPECT_EQ(texts.last(), "End of list");
}

TEST(BatchedList, AShortListIsMadeWholeAndAnEmptyOneMakesNothing)
{
    std::unique_ptr<BatchedList> shortList(numberedList(3));
    shortList->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(columnTexts(*shortList), QStringList({"Row 0", "Row 1", "Row 2"}));

    std::unique_ptr<BatchedList> empty(numberedList(0));
    empty->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(empty->builtCount(), 0);
    EXPECT_TRUE(columnTexts(*empty).isEmpty());
}

} // namespace
} // namespace torvane
