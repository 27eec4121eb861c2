/*
 * Drives a row of eight digit boxes with key events and checks its joined text, the focus and the
 * digitEntered signal. Most keys go to whichever widget has the focus, so a missed move from box
 * to box shows up as wrong text. That makes an active window a precondition, which SetUp waits
 * for. Cases within a test share one row and clear it before they start.
 */
#include "ui/signin/digit_box_row.h"

#include <QApplication>
#include <QClipboard>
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
    // The window owns the row as its parent. It must be declared first, because this initializer
    // already uses it.
    DigitBoxRow *row = new DigitBoxRow(8, QStringLiteral("rowDigit"), &window);
};

TEST_F(DigitBoxRowTest, MovesOnWithEachDigitAndKeepsTheLastBox)
{
    box(0)->setFocus();
    // After seven digits the focus is in the last box; "x" is refused there without moving on, so
    // "8" still lands in it.
    for (const char digit : QByteArray("1234567x8"))
        QTest::keyClick(QApplication::focusWidget(), digit);
    EXPECT_EQ(row->text(), "12345678");
    EXPECT_TRUE(box(7)->hasFocus());
    QTest::keyClick(box(7), '9');
    EXPECT_EQ(row->text(), "12345679") << "a digit typed in a full box replaces it";
    EXPECT_EQ(box(0)->echoMode(), QLineEdit::Password);
}

TEST_F(DigitBoxRowTest, RetypingOverAFullRowOrPastingLosesNoDigit)
{
    struct Case
    {
        const char *label;
        const char *before;
        int start;
        const char *keys; // typed one after another to the focused box; "^" pastes
        const char *clipboard;
        const char *after;
        int entered; // digitEntered signals
    };
    // Signals count accepted digits, not changes of text, so retyping the same row gives eight. A
    // paste skips the hyphen in "7373-7373". From the third box only six places are left, so of
    // "345678901" the digits 3 to 8 are taken and the rest dropped.
    const Case cases[] = {
        {"the same row again", "12345678", 0, "12345678", "", "12345678", 8},
        {"another row over a full one", "11111111", 0, "73737373", "", "73737373", 8},
        {"a paste into the first box", "", 0, "^", "7373-7373", "73737373", 8},
        {"a paste from the third box", "12", 2, "^", "345678901", "12345678", 6},
    };
    for (const Case &c : cases) {
        row->clear();
        for (int i = 0; c.before[i]; ++i)
            box(i)->setText(QString(QChar(c.before[i])));
        QGuiApplication::clipboard()->setText(c.clipboard);
        // The spy starts after the row is filled, because setText on a box raises digitEntered too
        // and would add to the count.
        QSignalSpy entered(row, &DigitBoxRow::digitEntered);
        box(c.start)->setFocus();
        for (int i = 0; c.keys[i]; ++i) {
            if (c.keys[i] == '^')
                QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
            else
                QTest::keyClick(QApplication::focusWidget(), c.keys[i]);
        }
        EXPECT_EQ(row->text(), c.after) << c.label;
        EXPECT_EQ(entered.count(), c.entered) << c.label;
        EXPECT_TRUE(box(7)->hasFocus()) << c.label;
    }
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
    // Each case starts from "12". In the empty third box the key only moves the focus back, and
    // the "2" stays. In the filled second box it deletes the "2" and the focus stays.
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
        // The first box is emptied beforehand so that the key meets an empty box with none before
        // it; "2" is left in the second.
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
    // Return moves on even though the box is still empty.
    EXPECT_TRUE(box(4)->hasFocus());
    box(4)->setText("5");
    EXPECT_EQ(entered.count(), 1);
    row->clear();
    // The count stays at the one signal from setText, so clearing the row is not taken for input.
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(row->text(), "");
}

} // namespace
} // namespace torvane
