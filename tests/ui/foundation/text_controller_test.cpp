/*
 * Checks that one TextController keeps the line edits bound to it and its owner on the same text.
 * Binding fills an editor with the controller's text, and from then on typing in one editor
 * reaches the other. Text set from inside an edit's own handler wins over what was typed, and the
 * controller may outlive a bound editor.
 */
#include "ui/foundation/text_controller.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

TEST(TextController, BoundEditorsAndTheOwnerSeeEachOthersChanges)
{
    TextController text("MH12");
    QSignalSpy spy(&text, &TextController::changed);
    QLineEdit form, sheet;
    text.bind(&form);
    text.bind(&sheet);
    EXPECT_EQ(sheet.text(), "MH12");
    sheet.clear();
    QTest::keyClicks(&sheet, "KA01");
    EXPECT_EQ(text.text(), "KA01");
    EXPECT_EQ(form.text(), "KA01");
    text.setText("KA01"); // same text: no signal
    const int changes = spy.count();
    text.setText("DL3C");
    EXPECT_EQ(spy.count(), changes + 1);
    EXPECT_EQ(sheet.text(), "DL3C");
}

TEST(TextController, ARewriteMadeWhileTheEditIsReportedStays)
{
    TextController text;
    QLineEdit editor;
    text.bind(&editor);
    // A form rule that caps what is typed, run on the edit itself.
    QObject::connect(&editor, &QLineEdit::textEdited, &text, [&text](const QString &typed) {
        // The digits arrive one by one: 1 and 15 pass, then 150 exceeds 100, so the rewrite runs
        // inside the third key's textEdited signal.
        if (typed.toInt() > 100)
            text.setText("100");
    });
    QTest::keyClicks(&editor, "150");
    EXPECT_EQ(editor.text(), "100");
    EXPECT_EQ(text.text(), "100");
}

TEST(TextController, OutlivesAnEditorItWasBoundTo)
{
    TextController text;
    {
        auto editor = std::make_unique<QLineEdit>();
        text.bind(editor.get());
        editor->setText("typed");
    }
    text.setText("after"); // the destroyed editor is not touched
    EXPECT_EQ(text.text(), "after");
}

} // namespace
} // namespace torvane
