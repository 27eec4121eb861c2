#pragma once

#include "ui/foundation/glyph_label.h"

#include <QFont>
#include <QString>

namespace torvane {

// A one-line label that gives up width gracefully: when its text does not fit it draws the text
// cut with "…" and shows the whole text as its tooltip. It asks for its full width but can be
// squeezed to a few characters, and grows back whenever room returns.
class ElidedLabel : public GlyphLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    bool isElided() const;
    // The text as drawn at the present width.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateToolTip();
    // The whole text's width in the present font, measured once for each text and font.
    int fullWidth() const;

    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable int m_fullWidth = -1;
};

} // namespace torvane
