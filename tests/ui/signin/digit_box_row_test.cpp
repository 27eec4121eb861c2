#include "ui/signin/digit_box_row.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class DigitBoxRowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(500, 80);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QLineEdit *box(int index) const { return row->boxes().at(index); }

    QWidget window;
    DigitBoxRow *row = new DigitBoxRow(8, QStringLiteral("rowDigit"), &window);
};

TEST_F(DigitBoxRowTest, MovesOnWithEachDigitAndKeepsTheLastBox)
{
    box(0)->setFocus();
    for (const char digit : QByteArray("1234567x8"))
        QTest::keyClick(QApplication::focusWidget(), digit);
    EXPECT_EQ(row->text(), "12345678");
    EXPECT_TRUE(box(7)->hasFocus());
    QTest::keyClick(box(7), '9');
    EXPECT_EQ(row->text(), "12345678") << "a full box keeps its digit";
    EXPECT_EQ(box(0)->echoMode(), QLineEdit::Password);
}

TEST_F(DigitBoxRowTest, BackspaceInAnEmptyBoxGoesBackWithoutClearing)
{
    struct Case
    {
        const char *label;
        int start;
        int focusAfter;
        const char *textAfter;
    };
    const Case cases[] = {
        {"empty third box", 2, 1, "12"},
        {"filled second box", 1, 1, "1"},
        {"empty first box", 0, 0, "2"},
    };
    for (const Case &c : cases) {
        row->clear();
        box(0)->setText("1");
        box(1)->setText("2");
        box(c.start)->setFocus();
        if (c.start == 0)
            box(0)->clear();
        QTest::keyClick(box(c.start), Qt::Key_Backspace);
        EXPECT_TRUE(box(c.focusAfter)->hasFocus()) << c.label;
        EXPECT_EQ(row->text(), c.textAfter) << c.label;
    }
}

TEST_F(DigitBoxRowTest, EnterMovesOnAndClearingSendsNothing)
{
    QSignalSpy entered(row, &DigitBoxRow::digitEntered);
    box(3)->setFocus();
    QTest::keyClick(box(3), Qt::Key_Return);
    EXPECT_TRUE(box(4)->hasFocus());
    box(4)->setText("5");
    EXPECT_EQ(entered.count(), 1);
    row->clear();
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(row->text(), "");
}

} // namespace
} // namespace torvane
