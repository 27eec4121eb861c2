#pragma once

#include "ui/foundation/glyph_label.h"

#include <QFont>
#include <QMargins>
#include <QString>

#include <array>

namespace torvane {

// A label whose text wraps and which remembers the heights it took at the last widths it was asked:
// a plain QLabel lays its text out afresh at every question, and a page's layouts ask each of its
// labels hundreds of times while it opens. Forgets them when its text, font, margins or style
// change.
class WrappingLabel : public GlyphLabel
{
    Q_OBJECT

public:
    explicit WrappingLabel(const QString &text = {}, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    // What the heights depend on beyond the width.
    struct Measured
    {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        bool wraps = true;
        bool operator==(const Measured &other) const = default;
    };
    Measured measured() const;

    static constexpr int kWidths = 16;
    mutable Measured m_measured;
    mutable std::array<QSize, kWidths> m_heights {}; // width and height; width -1 when unset
    mutable int m_next = 0;
};

} // namespace torvane
