/*
 * Exercises a captioned form field built around a line edit. Each field is set up from a set of
 * named options; the tests then click, type or set text, and judge the outcome by its callbacks,
 * its error text, the strings it paints or the pixels it draws. The inner parts are reached
 * through lineEdit() and the child named "fieldBox", so that object name is relied on here. The
 * caption test also changes the application-wide look and lets go of its window at the end.
 */
#include "ui/foundation/centralized_text_field.h"

#include "support/painted_texts.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/type_scale.h"
#include "ui/onboarding/onboarding_fields.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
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
    // The click lands on the box around the line edit, so the whole box has to answer a tap.
    QTest::mouseClick(field.findChild<QWidget *>("fieldBox"), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(field.lineEdit()->hasFocus());
    // hasFocus() is also false in a window that is not active, so the focus policy is checked as
    // well.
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
                    // The focus is read while the callback runs, which is what records the order:
                    // had the text been submitted first, this would note "focus stayed".
                    order << (next->hasFocus() ? "focus moved" : "focus stayed") << text;
                },
            .nextFocus = next},
        &form);
    form.show();
    // A widget reports the focus only in the active window, so without this the callback could not
    // see the move.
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
    // This text has 14 characters and fails; the one below has 15 and passes. An empty string from
    // the validator means there is no error, and the second validate() must also clear the message
    // left by the first.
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
    // A focused line edit keeps its cursor in view, and after typing that is at the end of the
    // text. Its start is expected to show only once the focus has gone.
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
        // The space added after removing the ellipsis must match the one in the whole text:
        // "Bengaluru…" passes, "Bengaluru Fas…" does not.
        EXPECT_TRUE(c.whole.startsWith(texts.first().chopped(1) + " "))
            << texts.first().toStdString();
    }
    // The cut is a matter of painting only; the field still holds the full text.
    EXPECT_EQ(typed->text(), "Bengaluru Fashion House");
    party->setText("Asha");
    EXPECT_EQ(test::PaintedTexts::of(party->lineEdit()), QStringList {"Asha"});
}

// Whether `colour` is drawn anywhere inside `room` of `image`.
bool drawsIn(const QImage &image, const QRect &room, const QColor &colour)
{
    // QRect's bottom() and right() are the last row and column inside it, hence <=. The match is
    // exact, so blended pixels at the edges of letters do not count; one fully inked pixel is
    // enough.
    for (int y = room.top(); y <= room.bottom(); ++y)
        for (int x = room.left(); x <= room.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

TEST(CentralizedTextField, DrawsItsCaptionAboveTheBoxInItsInkInEitherLook)
{
    using Role = AppTheme::Role;
    QWidget window;
    AppStyleSheet::setWindow(&window);
    auto *plain = new CentralizedTextField({.label = "Account Name"}, &window);
    auto *required = OnboardingFields::field("ownerName", "Owner Name", {}, true, &window);
    required->move(0, 100);
    window.resize(400, 200);
    window.show();
    // A label of the caption measures the room the caption takes.
    GlyphLabel caption("Account Name");
    QFont font = caption.font();
    font.setPixelSize(TypeScale::pixels(TypeScale::Size::Small));
    font.setWeight(QFont::Medium);
    caption.setFont(font);
    // The box sits 6 pixels below the caption. The measuring label needs the caption's own size
    // and weight, or the heights would not agree.
    EXPECT_EQ(plain->findChild<QWidget *>("fieldBox")->y(), caption.sizeHint().height() + 6);
    EXPECT_EQ(test::PaintedTexts::of(plain).value(0), "Account Name");
    EXPECT_EQ(plain->accessibleName(), "Account Name");
    // Light comes round a second time to catch ink that changes once and then stays in the dark
    // colour.
    for (bool dark : {false, true, false}) {
        AppStyleSheet::apply(dark);
        struct Case
        {
            CentralizedTextField *field;
            Role ink;
        };
        for (const Case &c : {Case {plain, Role::Text}, Case {required, Role::Negative}}) {
            const QImage image = c.field->grab().toImage();
            // Only the strip above the box is searched, so ink inside the box cannot pass for the
            // caption's.
            const QRect above(
                0, 0, c.field->width(), c.field->findChild<QWidget *>("fieldBox")->y());
            EXPECT_TRUE(drawsIn(image, above, AppTheme::color(c.ink, dark)))
                << c.field->objectName().toStdString() << dark;
        }
    }
    // The window is a local of this test, so the style sheet is detached from it before it is
    // destroyed.
    AppStyleSheet::setWindow(nullptr);
}

TEST(CentralizedTextField, ALeadingIconIsDrawnInItsRoleBeforeTheText)
{
    using Role = AppTheme::Role;
    // The icon fills its whole room with the role's colour, so one pixel is enough to tell whether
    // it was drawn.
    const QIcon square = RoleIcon::icon(Role::Positive, "testSquare",
        [](QPainter &painter, const QRectF &room, const QColor &colour) {
            painter.fillRect(room, colour);
        });
    struct Case
    {
        QIcon icon;
        int textAt; // where the text starts in the box
    };
    // The text starts at 38 with an icon and at 30 without one.
    for (const Case &c : {Case {square, 12 + 18 + 8}, Case {QIcon(), 12 + 18}}) {
        CentralizedTextField field({.label = "Amount", .prefixIcon = c.icon});
        field.resize(300, field.sizeHint().height());
        field.show();
        QWidget *box = field.findChild<QWidget *>("fieldBox");
        EXPECT_EQ(field.lineEdit()->x(), c.textAt);
        const QImage image = box->grab().toImage();
        // Both sides are booleans: the pixel at (21, 23) must have the role's colour exactly when
        // the field was given an icon.
        EXPECT_EQ(
            image.pixelColor(12 + 9, 14 + 9) == AppTheme::color(Role::Positive), !c.icon.isNull());
    }
}

} // namespace
} // namespace torvane
