#pragma once

#include <QProxyStyle>

namespace torvane {

// The application's style: Fusion, with two changes to how item texts (buttons, tabs, check
// boxes, combo boxes) are drawn, for every widget at once:
// - a text is drawn as it is written: "&" is a character, never a shortcut mark, so a group named
//   "Duties & Taxes" does not come out as "Duties _Taxes" (the application gives no widget a
//   mnemonic);
// - a one-line text wider than its room is cut at its end with "…" after its last whole word
//   that fits ("GST PURCHASE…"), never clipped or cut mid-word;
// and a button that shows only symbols ("⟳", "←", an icon) takes its tooltip as the name a
// screen reader says, unless the code named it.
//
//   QApplication::setStyle(new AppStyle);
class AppStyle : public QProxyStyle
{
    Q_OBJECT

public:
    AppStyle();

    // `text` whole when it fits `width`, else its longest run of whole words that fits with "…"
    // after it; a first word too long for the room alone is cut where the room ends.
    static QString elided(const QFontMetrics &metrics, const QString &text, int width);

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
        bool enabled, const QString &text,
        QPalette::ColorRole textRole = QPalette::NoRole) const override;
    // Widgets measure their texts with "&" taken as a mark; the room they ask for is widened by
    // the marks drawn as characters.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
        const QWidget *widget) const override;

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    void unpolish(QWidget *widget) override;
    using QProxyStyle::unpolish;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The text's drawing before it is kept as a picture (GlyphText).
    void drawPlainText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
        bool enabled, const QString &text, QPalette::ColorRole textRole) const;
};

} // namespace torvane
