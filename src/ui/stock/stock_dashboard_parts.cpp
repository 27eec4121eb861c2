#include "ui/stock/stock_dashboard_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace torvane {

namespace {

QLabel *styled(const QString &text, const QString &style, QWidget *parent = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style);
    return label;
}

} // namespace

QString StockDashboardParts::rgba(const QColor &color, double alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(int(alpha * 255));
}

QWidget *StockDashboardParts::headerBand(const QString &icon, const QString &title,
    const QString &subtitle, const QString &badge, const QString &badgeName)
{
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("panelHeader"));
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(16, 16, 16, 12);
    row->addWidget(styled(icon, QStringLiteral("font-size:24px;color:#6C5CE7;")));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *heading = styled(title, QStringLiteral("font-size:18px;font-weight:bold;"));
    heading->setObjectName(QStringLiteral("panelTitle"));
    texts->addWidget(heading);
    texts->addWidget(styled(subtitle, QStringLiteral("font-size:12px;color:#757575;")));
    row->addLayout(texts, 1);
    auto *count = chip(badge, QColor(0x6C, 0x5C, 0xE7), badgeName);
    row->addWidget(count, 0, Qt::AlignVCenter);
    return band;
}

QWidget *StockDashboardParts::emptyState(const QString &title, const QString &text)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("emptyState"));
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    auto *heading = styled(title, QStringLiteral("font-size:18px;font-weight:bold;color:#616161;"));
    heading->setObjectName(QStringLiteral("emptyTitle"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto *line = styled(text, QStringLiteral("font-size:13px;color:#9E9E9E;"));
    line->setObjectName(QStringLiteral("emptyText"));
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    column->addStretch(1);
    return box;
}

QWidget *StockDashboardParts::busy(const QString &text)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("busyIndicator"));
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    auto *ring = new QProgressBar(box);
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    ring->setFixedSize(120, 6);
    column->addWidget(ring, 0, Qt::AlignCenter);
    if (!text.isEmpty()) {
        auto *line = styled(text, QStringLiteral("color:#616161;"));
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    column->addStretch(1);
    return box;
}

QWidget *StockDashboardParts::figureCard(const QString &title, const QString &value,
    const QString &icon, const QColor &color, const QString &objectName)
{
    auto *card = new QWidget;
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#%1{background:white;border-radius:12px;}").arg(objectName));
    auto *column = new QVBoxLayout(card);
    auto *tile = styled(icon,
        QStringLiteral("background:%1;border-radius:8px;font-size:18px;color:%2;")
            .arg(rgba(color, 0.12), color.name()));
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    column->addWidget(tile);
    auto *figure = styled(value, QStringLiteral("font-size:22px;font-weight:bold;"));
    figure->setObjectName(QStringLiteral("figureValue"));
    column->addWidget(figure);
    column->addWidget(styled(title, QStringLiteral("font-size:12px;color:#757575;")));
    return card;
}

QWidget *StockDashboardParts::quickStat(
    const QString &label, const QString &value, const QString &icon, const QString &objectName)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(styled(icon, QStringLiteral("font-size:18px;color:#6C5CE7;")));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *number = styled(value, QStringLiteral("font-size:15px;font-weight:bold;"));
    number->setObjectName(objectName);
    texts->addWidget(number);
    texts->addWidget(styled(label, QStringLiteral("font-size:11px;color:#757575;")));
    row->addLayout(texts);
    return box;
}

QWidget *StockDashboardParts::compactDetail(const QString &label, const QString &value,
    const QString &icon, const QColor &color, const QString &objectName)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->addWidget(styled(icon, QStringLiteral("color:%1;").arg(color.name())));
    auto *number = styled(value, QStringLiteral("font-weight:bold;color:%1;").arg(color.name()));
    number->setObjectName(objectName);
    row->addWidget(number, 1);
    column->addLayout(row);
    column->addWidget(styled(label, QStringLiteral("font-size:11px;color:#757575;")));
    return box;
}

QWidget *StockDashboardParts::orderNote(const QString &text)
{
    return styled(QStringLiteral("⇅ ") + text, QStringLiteral("font-size:12px;color:#757575;"));
}

QLabel *StockDashboardParts::chip(
    const QString &text, const QColor &color, const QString &objectName)
{
    auto *label = styled(text,
        QStringLiteral("color:%1;background:%2;border-radius:8px;padding:2px 8px;font-size:12px;"
                       "font-weight:600;")
            .arg(color.name(), rgba(color, 0.12)));
    label->setObjectName(objectName);
    label->setProperty("chipColor", color);
    return label;
}

QLabel *StockDashboardParts::rankBadge(int rank, const QColor &color)
{
    auto *label = styled(QStringLiteral("#%1").arg(rank),
        QStringLiteral("color:white;background:%1;border-radius:8px;font-weight:bold;")
            .arg(color.name()));
    label->setObjectName(QStringLiteral("rankBadge"));
    label->setProperty("chipColor", color);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(40, 40);
    return label;
}

QWidget *StockDashboardParts::rule()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color:#E0E0E0;"));
    return line;
}

} // namespace torvane
