/*
 * Feeds key sequences to the calculator through press(), mouse clicks and physical keys, then
 * checks the display and the pending line. The last test calls the engine's number formatting and
 * reading directly.
 */
#include "ui/navigation/calculator_bottom_sheet.h"
#include "ui/navigation/calculator_engine.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(CalculatorBottomSheet, KeySequencesShowTheseDisplays)
{
    struct Case
    {
        QStringList keys;
        QString display;
        QString pending;
    };
    // Operators work from left to right. In the second case 5 + 3 becomes 8, and "=" after a bare
    // "+" uses the displayed 8 again, giving 16.0. A zero is a real operand: 5 - 5 leaves 0, and
    // taking 3 more gives -3.0. A second decimal point is ignored.
    const Case cases[] = {
        {{"5", "+", "3", "="}, "8.0", ""},
        {{"5", "+", "3", "+", "="}, "16.0", ""},
        {{"5", "+", "+"}, "10.0", "10.0 +"},
        {{"7", "÷", "0", "="}, "Infinity", ""},
        {{"0", "-", "5", "="}, "-5.0", ""},
        {{"5", "-", "5", "-", "3", "="}, "-3.0", ""},
        {{"0", ".", "5"}, ".5", ""},
        {{"1", "2", ".", "5", "."}, "12.5", ""},
        {{"7", "⌫"}, "0", ""},
        {{"5", "+", "3", "=", "4"}, "4", ""},
        {{"9", "×", "C"}, "0", ""},
    };
    for (const auto &c : cases) {
        CalculatorBottomSheet sheet;
        for (const auto &key : c.keys)
            sheet.press(key);
        EXPECT_EQ(sheet.findChild<QLabel *>("calculatorDisplay")->text(), c.display)
            << c.keys.join(' ').toStdString();
        EXPECT_EQ(sheet.findChild<QLabel *>("calculatorPending")->text(), c.pending)
            << c.keys.join(' ').toStdString();
    }
}

TEST(CalculatorBottomSheet, ModesConvertTheDisplay)
{
    struct Case
    {
        QString modeButton;
        QStringList keys;
        QString display;
    };
    // 100 USD become 8300.00 at 83 each, and a digit typed next is appended to that text. A
    // discount shows what remains, 200 less 25% being 150.00, but tax shows the tax alone: 18% of
    // 1000 is 180.00.
    const Case cases[] = {
        {"calcModeCurrency", {"1", "0", "0", "USD"}, "8300.00"},
        {"calcModeCurrency", {"1", "0", "0", "USD", "5"}, "8300.005"},
        {"calcModeCurrency", {"1", "0", "JPY"}, "5.60"},
        {"calcModeDiscount", {"2", "0", "0", "25%"}, "150.00"},
        {"calcModeTax", {"1", "0", "0", "0", "18%"}, "180.00"},
        {"calcModeTax", {"1", "0", "0", "5%", "C"}, "0"},
    };
    for (const auto &c : cases) {
        CalculatorBottomSheet sheet;
        QTest::mouseClick(sheet.findChild<QWidget *>(c.modeButton), Qt::LeftButton);
        for (const auto &key : c.keys)
            QTest::mouseClick(sheet.findChild<QWidget *>("calcKey_" + key), Qt::LeftButton);
        EXPECT_EQ(sheet.engine().display(), c.display) << c.keys.join(' ').toStdString();
        // Clearing resets the display but does not leave the mode.
        EXPECT_NE(sheet.engine().mode(), CalculatorEngine::Mode::Normal);
    }
}

TEST(CalculatorBottomSheet, PhysicalKeysTypeAndTheXKeyEvaluates)
{
    CalculatorBottomSheet sheet;
    QTest::keyClick(&sheet, Qt::Key_6);
    QTest::keyClick(&sheet, Qt::Key_Asterisk);
    QTest::keyClick(&sheet, Qt::Key_7, Qt::KeypadModifier);
    // The letter acts as "=", not as a multiplication sign.
    QTest::keyClick(&sheet, Qt::Key_X);
    EXPECT_EQ(sheet.engine().display(), "42.0");
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_EQ(sheet.engine().display(), "0");
}

TEST(CalculatorEngine, NumberTextsFollowTheFloatRules)
{
    struct Case
    {
        double value;
        const char *general;
        const char *twoDecimals;
    };
    // General text keeps the digits needed to tell the double apart, and at 1e21 even the
    // two-decimal text switches to an exponent.
    const Case cases[] = {{8, "8.0", "8.00"}, {0.1 + 0.2, "0.30000000000000004", "0.30"},
        {1e21, "1e+21", "1e+21"}, {1e-7, "1e-7", "0.00"}, {-2.5, "-2.5", "-2.50"}};
    for (const auto &c : cases) {
        EXPECT_EQ(CalculatorEngine::generalText(c.value), c.general);
        EXPECT_EQ(CalculatorEngine::twoDecimalText(c.value), c.twoDecimals);
    }
    // Half-typed input is still readable: a lone minus counts as 0.
    EXPECT_EQ(CalculatorEngine::readNumber("-"), 0);
    EXPECT_EQ(CalculatorEngine::readNumber("12."), 12);
}

} // namespace
} // namespace torvane
