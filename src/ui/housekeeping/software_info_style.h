#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace torvane {

// The look the system information page gives its own tabs: light or dark surfaces, text in
// the page's colours, cards, headings and tinted tiles.
class SoftwareInfoStyle
{
public:
    explicit SoftwareInfoStyle(bool dark)
        : m_dark(dark)
    { }

    bool dark() const { return m_dark; }
    QString text() const { return m_dark ? "#FFFFFF" : "#1F2937"; }
    QString secondary() const { return m_dark ? "#A0AEC0" : "#6B7280"; }
    QString surface() const
    {
        return m_dark ? "rgba(30, 30, 46, 242)" : "rgba(255, 255, 255, 242)";
    }
    QString panel() const { return m_dark ? "#2A2A3E" : "#F9FAFB"; }
    QString border() const { return m_dark ? "rgba(255, 255, 255, 30)" : "rgba(0, 0, 0, 25)"; }

    // A rounded card of the page's surface; `radius` 24 for a tab's card, 16 or 12 inside.
    QFrame *card(const QString &objectName, int radius = 16, const QString &background = {}) const;
    QLabel *label(const QString &text, int px, int weight = 400, const QString &color = {},
        const QString &objectName = {}) const;
    QLabel *heading(const QString &text, int px = 24) const;
    // An icon glyph on a rounded tile of `color` at low opacity.
    QLabel *tile(const QString &glyph, const QColor &color, int size = 40) const;
    // A filled button of `color` with white text.
    QPushButton *button(const QString &text, const QString &objectName, const QString &color) const;
    // A flat button drawn as a card; its labels let presses through to it.
    QPushButton *cardButton(const QString &objectName, int radius, const QString &border) const;
    // Header and data cells of the page's tables.
    QLabel *tableHeader(const QString &text) const;
    QLabel *tableCell(
        const QString &text, const QString &color = {}, const QString &objectName = {}) const;
    static QString rgba(const QColor &color, int alpha);
    // Runs `tap` when a press on `widget` is released.
    static void onTap(QWidget *widget, std::function<void()> tap);

private:
    bool m_dark;
};

} // namespace torvane
