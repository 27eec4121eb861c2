#include "ui/imports/tally_direct_sync_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/sheet_header.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

struct SyncItem
{
    QString title;
    QString description;
    QString icon;
    QColor color;
};

QLabel *syncLabel(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style);
    label->setWordWrap(true);
    return label;
}

QWidget *guideStep(int number, const SyncItem &item, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("tallyGuideStep"));
    card->setStyleSheet(QStringLiteral("#tallyGuideStep { background: white; border: 1px solid "
                                       "%1; border-radius: 12px; }")
                            .arg(item.color.lighter(170).name()));
    auto *row = new QHBoxLayout(card);
    auto *badge = syncLabel(QString::number(number),
        QStringLiteral("color: %1; font-weight: bold;").arg(item.color.name()), card);
    badge->setFixedSize(32, 32);
    badge->setAlignment(Qt::AlignCenter);
    row->addWidget(badge);
    auto *texts = new QVBoxLayout;
    texts->addWidget(syncLabel(item.title, QStringLiteral("font-weight: bold;"), card));
    texts->addWidget(syncLabel(item.description, QStringLiteral("color: #616161;"), card));
    row->addLayout(texts, 1);
    row->addWidget(syncLabel(item.icon, QStringLiteral("font-size: 18px;"), card));
    return card;
}

QWidget *featureCard(const SyncItem &item, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("tallyFeatureCard"));
    card->setStyleSheet(QStringLiteral("#tallyFeatureCard { background: %1; border-radius: 12px; }")
                            .arg(QStringLiteral("rgba(%1,%2,%3,26)")
                                     .arg(item.color.red())
                                     .arg(item.color.green())
                                     .arg(item.color.blue())));
    auto *column = new QVBoxLayout(card);
    for (auto [text, style] : {std::pair {item.icon, QStringLiteral("font-size: 22px;")},
             std::pair {item.title, QStringLiteral("font-weight: bold;")},
             std::pair {item.description, QStringLiteral("color: #616161;")}}) {
        auto *label = syncLabel(text, style, card);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    return card;
}

} // namespace

TallyDirectSyncSheet::TallyDirectSyncSheet(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tallyDirectSyncSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 16);
    addSheetHandle(column);
    column->addLayout(makeSheetHeader(
        this, QStringLiteral("Tally Direct Sync"), QStringLiteral("tallySheetClose")));
    column->addWidget(syncLabel(QStringLiteral("Connect directly to Tally Prime on this computer"),
        QStringLiteral("color: #616161;"), this));

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *panels = new QVBoxLayout(inner);
    panels->addWidget(syncLabel(QStringLiteral("⚙ Setup Requirements"),
        QStringLiteral("font-size: 16px; font-weight: bold;"), inner));
    const QColor blue(0x2196F3);
    const QColor green(0x10B981);
    const SyncItem steps[] = {
        {"Ensure Tally Prime is Running",
            "Make sure Tally Prime is open and running on your system", "▶", blue},
        {"Enable HTTP Server",
            "Gateway of Tally \u2192 F12 Configuration \u2192 Advanced \u2192 Enable HTTP Server",
            "🌐", blue},
        {"Configure Port 9000", "Set Tally to listen on port 9000 (default configuration)", "📡",
            blue},
        {"Start Synchronization", "Click Continue to open the Tally sync screen", "⇅", green},
    };
    for (int i = 0; i < 4; ++i)
        panels->addWidget(guideStep(i + 1, steps[i], inner));
    panels->addWidget(syncLabel(QStringLiteral("⚡ Sync Features"),
        QStringLiteral("font-size: 16px; font-weight: bold;"), inner));
    // The link is plain HTTP to this computer and the sync stores nothing: the cards say only that.
    const SyncItem features[] = {
        {"On Demand", "Reads from Tally when you ask", "🔄", green},
        {"On This Computer", "Reads directly from Tally on this computer", "🖥", blue},
        {"Auto Mapping", "Intelligent field mapping", "🌳", QColor(0xFF9800)},
        {"No File Export", "Direct connection", "🔗", QColor(0x9C27B0)},
    };
    auto *grid = new QGridLayout;
    for (int i = 0; i < 4; ++i)
        grid->addWidget(featureCard(features[i], inner), i / 2, i % 2);
    panels->addLayout(grid);
    panels->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #EEEEEE;"));
    column->addWidget(line);
    auto *bar = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("tallySheetCancel"));
    cancel->setMinimumHeight(44);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #616161; background: transparent; "
                                         "border: 1px solid #BDBDBD; border-radius: 10px; }"));
    connect(
        cancel, &QPushButton::clicked, this, [this] { BottomSheet::of(this)->finish(QVariant()); });
    auto *proceed = new QPushButton(QStringLiteral("Continue ➜"), this);
    proceed->setObjectName(QStringLiteral("tallySheetContinue"));
    proceed->setMinimumHeight(44);
    proceed->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: #2196F3; "
                       "border: none; border-radius: 10px; font-weight: 600; }"));
    connect(proceed, &QPushButton::clicked, this, [this] { BottomSheet::of(this)->finish(true); });
    bar->addWidget(cancel, 1);
    bar->addWidget(proceed, 1);
    column->addLayout(bar);
}

BottomSheet *TallyDirectSyncSheet::open(QWidget *context)
{
    auto *content = new TallyDirectSyncSheet;
    if (QWidget *window = context->window())
        content->setFixedHeight(window->height() * 85 / 100);
    return BottomSheet::open(context, content);
}

} // namespace torvane
