#include "ui/scanner/scanner_widgets.h"

#include "ui/foundation/sheet_header.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

QFrame *scannerCard(const QString &objectName, const QString &style)
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E5E7EB;"
                                       " border-radius: 16px; %2 }")
                            .arg(objectName, style));
    return card;
}

QLabel *scannerLabel(const QString &text, const QString &objectName, const QString &style)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

QPushButton *scannerButton(const QString &text, const QString &objectName, const QString &style)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setMinimumHeight(40);
    button->setStyleSheet(style);
    return button;
}

QString scannerRupees(double amount)
{
    return QStringLiteral("₹") + QString::number(amount, 'f', 2);
}

QLabel *scannerQrLabel(
    const QString &payload, int side, const QString &objectName, QrCodeImage::Level level)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setFixedSize(side, side);
    if (const auto image = QrCodeImage::render(payload.toUtf8(), side, level))
        label->setPixmap(QPixmap::fromImage(*image));
    return label;
}

QVBoxLayout *scannerSheetColumn(QWidget *content, const QString &title, const QString &closeName)
{
    content->setStyleSheet(QStringLiteral("background: white;"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(10);
    addSheetHandle(column);
    column->addLayout(makeSheetHeader(content, title, closeName));
    return column;
}

} // namespace torvane
