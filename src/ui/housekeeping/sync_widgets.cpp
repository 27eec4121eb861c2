#include "ui/housekeeping/sync_widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

QString SyncWidgets::rgba(const QColor &colour, int alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(alpha);
}

QString SyncWidgets::titleStyle()
{
    return QStringLiteral("font-size: 20px; font-weight: bold; color: #1F2937;");
}

QString SyncWidgets::mutedStyle()
{
    return QStringLiteral("font-size: 13px; color: #6B7280;");
}

QLabel *SyncWidgets::label(const QString &text, const QString &style, const QString &objectName)
{
    auto *shown = new QLabel(text);
    shown->setStyleSheet(style + QStringLiteral(" background: transparent; border: none;"));
    shown->setObjectName(objectName);
    shown->setWordWrap(true);
    return shown;
}

QFrame *SyncWidgets::card(const QString &objectName)
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setStyleSheet(QStringLiteral("#%1 { background: rgba(255, 255, 255, 242);"
                                        " border: 1px solid rgba(0, 0, 0, 20);"
                                        " border-radius: 20px; }")
                             .arg(objectName));
    return frame;
}

QFrame *SyncWidgets::tinted(const QString &objectName, const QColor &colour, int radius)
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3;"
                                        " border-radius: %4px; }")
                             .arg(objectName, rgba(colour, 26), rgba(colour, 77))
                             .arg(radius));
    return frame;
}

QLabel *SyncWidgets::sampleMark(const QString &objectName)
{
    QLabel *mark = label(QStringLiteral("Sample"),
        QStringLiteral("color: #6D4C41; font-size: 11px; font-weight: bold;"), objectName);
    mark->setWordWrap(false);
    mark->setStyleSheet(QStringLiteral("color: #6D4C41; font-size: 11px; font-weight: bold;"
                                       " background: #FFECB3; border-radius: 6px;"
                                       " padding: 2px 8px;"));
    mark->setToolTip(QStringLiteral("Shown for illustration; not from your books"));
    return mark;
}

QFrame *SyncWidgets::statusCard(const QString &label, const QString &glyph, const QColor &colour,
    const QString &valueName, QLabel **value)
{
    QFrame *card = tinted(valueName + QStringLiteral("Card"), colour, 16);
    card->setMinimumHeight(120);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(SyncWidgets::label(
        glyph, QStringLiteral("font-size: 24px; color: %1;").arg(colour.name())));
    *value = SyncWidgets::label(QString(),
        QStringLiteral("font-size: 24px; font-weight: bold; color: #1F2937;"), valueName);
    column->addWidget(*value);
    column->addWidget(
        SyncWidgets::label(label, QStringLiteral("font-size: 13px; color: #6B7280;")));
    return card;
}

QPushButton *SyncWidgets::actionTile(const QString &title, const QString &description,
    const QString &glyph, const QColor &colour, const QString &objectName)
{
    auto *tile = new QPushButton;
    tile->setObjectName(objectName);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setMinimumHeight(130);
    tile->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3;"
                                       " border-radius: 16px; }")
                            .arg(objectName, rgba(colour, 26), rgba(colour, 77)));
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 12, 12, 12);
    QLabel *icon = label(glyph,
        QStringLiteral("font-size: 20px; color: white; background: %1; border-radius: 10px;")
            .arg(colour.name()));
    icon->setStyleSheet(QStringLiteral("font-size: 20px; color: white; background: %1;"
                                       " border-radius: 10px;")
                            .arg(colour.name()));
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(
        label(title, QStringLiteral("font-weight: bold; color: #1F2937;")), 0, Qt::AlignHCenter);
    QLabel *second = label(description, QStringLiteral("font-size: 12px; color: #6B7280;"));
    second->setAlignment(Qt::AlignCenter);
    column->addWidget(second);
    for (QLabel *part : tile->findChildren<QLabel *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    return tile;
}

QWidget *SyncWidgets::settingRow(
    const QString &title, const QString &description, const QString &switchName)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    auto *text = new QVBoxLayout;
    text->addWidget(
        label(title, QStringLiteral("font-size: 15px; font-weight: 600; color: #1F2937;")));
    text->addWidget(label(description, QStringLiteral("font-size: 13px; color: #6B7280;")));
    line->addLayout(text, 1);
    auto *toggle = new QCheckBox(row);
    toggle->setObjectName(switchName);
    toggle->setAccessibleName(title);
    line->addWidget(toggle);
    return row;
}

} // namespace torvane
