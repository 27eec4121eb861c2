#include "ui/foundation/page_rows.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A shown page of 800 pixels holding a column of 50 rows of 40 pixels under a place for
// sections, as a screen whose figures have landed fills it: the sections and the rows in one
// pass.
class PageRowsOnAPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page.resize(600, 800);
        page.setWidgetResizable(true);
        auto *content = new QWidget;
        column = new QVBoxLayout(content);
        sections = new QVBoxLayout;
        column->addLayout(sections);
        rows = new PageRows;
        column->addWidget(rows);
        column->addStretch(1);
        page.setWidget(content);
        page.show();
        QApplication::processEvents();
    }

    void land(int sectionHeight)
    {
        auto *section = new QLabel(QStringLiteral("Figures"));
        section->setFixedHeight(sectionHeight);
        sections->addWidget(section);
        rows->setRows(50, [](int index) {
            auto *row = new QLabel(QStringLiteral("Row %1").arg(index));
            row->setFixedHeight(40);
            return row;
        });
        for (int pass = 0; pass < 5; ++pass)
            QApplication::processEvents();
    }

    QScrollArea page;
    QVBoxLayout *column = nullptr;
    QVBoxLayout *sections = nullptr;
    PageRows *rows = nullptr;
};

TEST_F(PageRowsOnAPage, AColumnFarBelowSectionsThatLandWithItMakesOnlyItsFirstRows)
{
    land(3000);
    EXPECT_EQ(rows->madeCount(), PageRows::kBatch);
    QScrollBar *bar = page.verticalScrollBar();
    for (int step = 0; step < 10 && rows->madeCount() < rows->count(); ++step) {
        bar->setValue(bar->maximum());
        QApplication::processEvents();
    }
    EXPECT_EQ(rows->madeCount(), 50) << "scrolled to, every row is made";
}

TEST_F(PageRowsOnAPage, AColumnInViewMakesRowsPastTheBottomOfThePageAndNoFurther)
{
    land(100);
    // Under 100 pixels of sections the first batch ends inside the 800 pixels of view, the
    // second more than a quarter of the view below it.
    EXPECT_EQ(rows->madeCount(), 2 * PageRows::kBatch);
}

} // namespace
} // namespace torvane
