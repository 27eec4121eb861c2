/*
 * Factories for the cards, labels, buttons, QR codes and sheet columns of the scanner's views.
 * Appearance travels as dynamic properties such as look, fill and textSize, set right after
 * creation along with an object name. Cards, labels and buttons come back without a parent, so the
 * caller has to put them in a layout or give them one.
 */
#include "ui/scanner/scanner_widgets.h"

#include "core/number_text.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

QFrame *scannerCard(const QString &objectName, const char *look)
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setProperty("look", look);
    return card;
}

QLabel *scannerLabel(const QString &text, const QString &objectName, const char *ink, bool bold)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(objectName);
    // With a tone, boldness goes through TextLook together with it; without one only the bold
    // property is set, and a plain label gets neither.
    if (ink)
        TextLook::set(label, ink, bold);
    else if (bold)
        label->setProperty("bold", true);
    return label;
}

QLabel *scannerLabel(const QString &text, const QString &objectName, TypeScale::Size size,
    const char *ink, bool bold)
{
    QLabel *label = scannerLabel(text, objectName, ink, bold);
    label->setProperty("textSize", TypeScale::name(size));
    return label;
}

QPushButton *scannerButton(
    const QString &text, const QString &objectName, const char *look, const char *fill)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setMinimumHeight(40);
    button->setProperty("look", look);
    if (fill)
        button->setProperty("fill", fill);
    return button;
}

QString scannerRupees(double amount)
{
    return NumberText::rupees(amount);
}

QLabel *scannerQrLabel(
    const QString &payload, int side, const QString &objectName, QrCodeImage::Level level)
{
    auto *label = new GlyphLabel;
    label->setObjectName(objectName);
    label->setFixedSize(side, side);
    // A failed render leaves the label without a pixmap, but its fixed size still holds the space
    // in the layout.
    if (const auto image = QrCodeImage::render(payload.toUtf8(), side, level))
        label->setPixmap(QPixmap::fromImage(*image));
    return label;
}

QVBoxLayout *scannerSheetColumn(QWidget *content, const QString &title, const QString &closeName)
{
    content->setProperty("look", "scannerSheet");
    // Passing content to the constructor installs the layout on it, so content must not have one
    // already.
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(10);
    addSheetHandle(column);
    column->addLayout(makeSheetHeader(content, title, closeName));
    return column;
}

} // namespace torvane
