#pragma once

#include <QToolButton>

namespace torvane {

// A tool button whose text may be an emoji, measured once for the process for each text and font:
// a plain QToolButton lays its text out, decoding the emoji's picture, for the size it asks of
// every new button, and a screen's header makes its buttons anew at each opening. Asks the size a
// QToolButton asks.
class GlyphToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit GlyphToolButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
};

} // namespace torvane
