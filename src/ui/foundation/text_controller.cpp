#include "ui/foundation/text_controller.h"

#include <QLineEdit>

namespace torvane {

TextController::TextController(const QString &text, QObject *parent)
    : QObject(parent)
    , m_text(text)
{ }

void TextController::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit changed(m_text);
}

void TextController::bind(QLineEdit *editor)
{
    editor->setText(m_text);
    // The editor's text as it is now, not as the signal carries it: a handler of the edit may
    // already have rewritten the text before this signal arrives.
    connect(editor, &QLineEdit::textChanged, this, [this, editor] { setText(editor->text()); });
    connect(this, &TextController::changed, editor, [editor](const QString &text) {
        if (editor->text() != text)
            editor->setText(text);
    });
}

} // namespace torvane
