/*
 * Checks how a form's boxes treat the wheel and the Tab key while a filter is in place. A shared
 * fixture puts the boxes on a page in a scroll area and keeps the filter alive beside them;
 * nothing hands it the widgets, so constructing it has to be enough. Outcomes are read from the
 * boxes' values, the focus and the scroll bar.
 */
#include "ui/foundation/form_input_filter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A page taller than its scroll area: a choice box and a spin box at the top, a note and a box
// below them.
struct ScrolledForm
{
    FormInputFilter filter;
    QScrollArea area;
    // Members are initialised in the order declared, so the content must come before the boxes
    // that take it as parent. The scroll area later takes ownership of it.
    QWidget *content = new QWidget;
    QComboBox *method = new QComboBox(content);
    QSpinBox *years = new QSpinBox(content);
    QPlainTextEdit *note = new QPlainTextEdit(content);
    QLineEdit *after = new QLineEdit(content);

    ScrolledForm()
    {
        method->addItems({"SLM", "WDV", "UNITS"});
        auto *column = new QVBoxLayout(content);
        for (QWidget *w : std::initializer_list<QWidget *> {method, years, note, after})
            column->addWidget(w);
        column->addSpacing(2000);
        // The layout has to be filled first, because the scroll area sizes the content from its
        // size hint on receiving it.
        area.setWidget(content);
        area.resize(400, 300);
        area.show();
        QApplication::setActiveWindow(&area);
        after->setFocus(); // the window gave it to the first box, the choice box
    }
    // A wheel turn over `box` as the window system delivers it.
    void wheelOver(QWidget *box)
    {
        const QPointF at = QRectF(box->rect()).center();
        QWheelEvent turn(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        // QApplication passes an ignored wheel event up to the parents only if it is spontaneous;
        // unmarked, it would never reach the page.
        QSpontaneKeyEvent::setSpontaneous(&turn);
        // sendEvent() would clear the spontaneous mark, so notify() is called directly.
        qApp->notify(box, &turn);
    }
    int scrolled() const { return area.verticalScrollBar()->value(); }
};

TEST(FormInputFilter, AChoiceBoxTakesTheWheelOnlyWhileItHasTheFocusAndThePageScrollsInstead)
{
    ScrolledForm form;
    form.wheelOver(form.method);
    EXPECT_EQ(form.method->currentText(), "SLM");
    EXPECT_FALSE(form.method->hasFocus()) << "the wheel gives it no focus either";
    EXPECT_GT(form.scrolled(), 0) << "the page scrolls under the pointer";
    form.area.verticalScrollBar()->setValue(0);
    form.wheelOver(form.years);
    EXPECT_EQ(form.years->value(), 0);
    EXPECT_GT(form.scrolled(), 0);

    form.area.verticalScrollBar()->setValue(0);
    form.method->setFocus();
    form.wheelOver(form.method);
    // One notch down moves from the first choice to the second, and the page stays put because the
    // box used the turn.
    EXPECT_EQ(form.method->currentText(), "WDV") << "a focused box is the user's to turn";
    EXPECT_EQ(form.scrolled(), 0);
}

TEST(FormInputFilter, TabLeavesAMultiLineBoxForTheNextBox)
{
    ScrolledForm form;
    form.note->setFocus();
    QTest::keyClicks(form.note, "Near the bridge");
    // A plain text edit normally inserts a tab character, which the text check would reveal. The
    // next box is the one created after the note.
    QTest::keyClick(form.note, Qt::Key_Tab);
    EXPECT_EQ(form.note->toPlainText(), "Near the bridge");
    EXPECT_TRUE(form.after->hasFocus());
}

} // namespace
} // namespace torvane
