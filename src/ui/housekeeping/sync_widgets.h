#pragma once

#include "ui/foundation/type_scale.h"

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
    // A word-wrapped label of a size and a tone.
    static QLabel *text(const QString &shown, TypeScale::Size size, const char *ink = "text",
        bool bold = false, const QString &objectName = {});
    // A section's heading and its second line.
    static QLabel *heading(const QString &shown);
    static QLabel *muted(const QString &shown, const QString &objectName = {});
    // A rounded card of the screen's surface colour.
    static QFrame *card(const QString &objectName);
    // A box tinted with a tone of the style sheet ("positive", "warning", "muted", ...).
    static QFrame *tinted(const QString &objectName, const char *tone);
    // The mark on every figure and row that the screen holds itself.
    static QLabel *sampleMark(const QString &objectName);
    // A status card: icon, value (objectName `valueName`) and label.
    static QFrame *statusCard(const QString &label, const QString &glyph, const char *tone,
        const QString &valueName, QLabel **value);
    static QPushButton *actionTile(const QString &title, const QString &description,
        const QString &glyph, const char *tone, const QString &objectName);
    // A setting row: title, description and a switch (objectName `switchName`).
    static QWidget *settingRow(
        const QString &title, const QString &description, const QString &switchName);
};

} // namespace torvane
