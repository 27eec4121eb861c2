#include "ui/foundation/centralized_text_field.h"

#include "support/painted_texts.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(CentralizedTextField, APickerFieldCallsOnTapAndNeverTakesTheCursor)
{
    int taps = 0;
    CentralizedTextField field(
        {.label = "Party", .hint = "Select party", .readOnly = true, .onTap = [&] { ++taps; }});
    field.show();
    QTest::mouseClick(field.findChild<QWidget *>("fieldBox"), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(field.lineEdit()->hasFocus());
    EXPECT_EQ(field.lineEdit()->focusPolicy(), Qt::NoFocus);
}

TEST(CentralizedTextField, EnterMovesTheFocusFirstThenSubmitsTheText)
{
    QWidget form;
    auto *next = new QLineEdit(&form);
    QStringList order;
    auto *field = new CentralizedTextField(
        {.label = "Name",
            .hint = "Enter name",
            .onSubmitted =
                [&](const QString &text) {
                    order << (next->hasFocus() ? "focus moved" : "focus stayed") << text;
                },
            .nextFocus = next},
        &form);
    form.show();
    QApplication::setActiveWindow(&form);
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), "Ram Traders");
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(order, (QStringList {"focus moved", "Ram Traders"}));
}

TEST(CentralizedTextField, TheValidatorsErrorShowsUnderTheBox)
{
    CentralizedTextField field(
        {.label = "GSTIN", .hint = "15 characters", .validator = [](const QString &text) {
             return text.size() == 15 ? QString() : QStringLiteral("Enter 15 characters");
         }});
    field.setText("27AAAAA0000A1Z");
    EXPECT_FALSE(field.validate());
    EXPECT_EQ(field.errorText(), "Enter 15 characters");
    field.setText("27AAAAA0000A1Z5");
    EXPECT_TRUE(field.validate());
    EXPECT_EQ(field.errorText(), "");
}

TEST(CentralizedTextField, AChoiceOrHintTooLongForTheBoxShowsItsStartCutAfterAWholeWord)
{
    QWidget form;
    auto *party = new CentralizedTextField(
        {.label = "Party", .hint = "Select party", .readOnly = true, .onTap = [] {}}, &form);
    auto *typed = new CentralizedTextField({.label = "Notes", .hint = "Notes"}, &form);
    auto *hinted
        = new CentralizedTextField({.label = "No.", .hint = "Enter voucher number"}, &form);
    typed->move(0, 100);
    hinted->move(0, 200);
    for (CentralizedTextField *field : {party, typed, hinted})
        field->resize(160, field->sizeHint().height());
    form.show();
    party->setText("Bengaluru Fashion House");
    QTest::keyClicks(typed->lineEdit(), "Bengaluru Fashion House");
    typed->lineEdit()->clearFocus();
    struct Case
    {
        CentralizedTextField *field;
        QString whole;
    };
    for (const Case &c : {Case {party, "Bengaluru Fashion House"},
             Case {typed, "Bengaluru Fashion House"}, Case {hinted, "Enter voucher number"}}) {
        const QStringList texts = test::PaintedTexts::of(c.field->lineEdit());
        ASSERT_EQ(texts.size(), 1) << c.whole.toStdString();
        ASSERT_TRUE(texts.first().endsWith("…")) << texts.first().toStdString();
        EXPECT_TRUE(c.whole.startsWith(texts.first().chopped(1) + " "))
            << texts.first().toStdString();
    }
    EXPECT_EQ(typed->text(), "Bengaluru Fashion House");
    party->setText("Asha");
    EXPECT_EQ(test::PaintedTexts::of(party->lineEdit()), QStringList {"Asha"});
}

} // namespace
} // namespace torvane
