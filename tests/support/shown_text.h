#pragma once

#include <QLabel>
#include <QTextDocument>

namespace torvane::test {

// What a label puts on screen: its text read as a page where the label takes it for markup,
// else its text as it is.
inline QString shownText(const QLabel *label)
{
    const bool markup = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!markup)
        return label->text();
    QTextDocument page;
    page.setHtml(label->text());
    return page.toPlainText();
}

} // namespace torvane::test
