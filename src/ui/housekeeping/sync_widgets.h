#pragma once

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace torvane {

// The building blocks of the transaction synchronization screen: tinted cards, the status
// cards, the quick action tiles, the setting rows and the "Sample" mark.
class SyncWidgets
{
public:
    static QLabel *label(const QString &text, const QString &style, const QString &objectName = {});
    // A rounded card of the screen's surface colour.
    static QFrame *card(const QString &objectName);
    // A card tinted with `colour` (10 % fill, 30 % border).
    static QFrame *tinted(const QString &objectName, const QColor &colour, int radius = 12);
    // The mark on every figure and row that the screen holds itself.
    static QLabel *sampleMark(const QString &objectName);
    // A status card: icon, value (objectName `valueName`) and label.
    static QFrame *statusCard(const QString &label, const QString &glyph, const QColor &colour,
        const QString &valueName, QLabel **value);
    static QPushButton *actionTile(const QString &title, const QString &description,
        const QString &glyph, const QColor &colour, const QString &objectName);
    // A setting row: title, description and a switch (objectName `switchName`).
    static QWidget *settingRow(
        const QString &title, const QString &description, const QString &switchName);
    static QString rgba(const QColor &colour, int alpha);
    static QString titleStyle(); // a section's heading
    static QString mutedStyle(); // a section's second line
};

} // namespace torvane
