#include "ui/imports/busy_duplicate_sheet.h"

#include "ui/foundation/bottom_sheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

QWidget *kindCard(const BusyDuplicateChecker::Found &kind, QWidget *parent)
{
    const QString color = BusyDuplicateSheet::colorOf(kind.label).name();
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("duplicateCard"));
    card->setProperty("label", kind.label);
    card->setStyleSheet(
        QStringLiteral("#duplicateCard{border:1px solid %1;border-radius:10px;}").arg(color));
    auto *column = new QVBoxLayout(card);
    auto *head
        = new QLabel(QStringLiteral("📁  %1  (%2)").arg(kind.label).arg(kind.items.size()), card);
    head->setStyleSheet(
        QStringLiteral("color:white;background:%1;border-radius:6px;padding:4px 8px;"
                       "font-weight:bold;")
            .arg(color));
    column->addWidget(head);
    for (const QString &item : kind.items) {
        auto *line = new QLabel(QStringLiteral("⚠  ") + item, card);
        line->setObjectName(QStringLiteral("duplicateItem"));
        line->setMinimumWidth(40);
        column->addWidget(line);
    }
    column->addStretch(1);
    return card;
}

QPushButton *choice(
    const QString &text, const QString &answer, const QString &style, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("duplicate_") + answer);
    button->setMinimumHeight(44);
    button->setStyleSheet(style);
    QObject::connect(button, &QPushButton::clicked, button, [button, answer] {
        if (BottomSheet *sheet = BottomSheet::of(button))
            sheet->finish(answer);
    });
    return button;
}

} // namespace

QColor BusyDuplicateSheet::colorOf(const QString &label)
{
    static const QHash<QString, QColor> colors {{QStringLiteral("Products"), QColor(0x2196F3)},
        {QStringLiteral("Accounts"), QColor(0x4CAF50)},
        {QStringLiteral("Groups"), QColor(0x9C27B0)}, {QStringLiteral("Brokers"), QColor(0xFF9800)},
        {QStringLiteral("Purchase Vouchers"), QColor(0xF44336)},
        {QStringLiteral("Sales Vouchers"), QColor(0xE91E63)}};
    return colors.value(label, QColor(0x9E9E9E));
}

BusyDuplicateSheet::BusyDuplicateSheet(
    const QList<BusyDuplicateChecker::Found> &found, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("busyDuplicateSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 24);
    auto *title = new QLabel(QStringLiteral("⚠  Duplicate Records Found!"), this);
    title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;color:#D32F2F;"));
    column->addWidget(title);
    auto *total = new QLabel(QStringLiteral("%1 items already exist in database")
                                 .arg(BusyDuplicateChecker::total(found)),
        this);
    total->setObjectName(QStringLiteral("duplicateTotal"));
    column->addWidget(total);
    auto *tiles = new QHBoxLayout;
    for (const BusyDuplicateChecker::Found &kind : found.mid(0, 3)) {
        auto *tile
            = new QLabel(QStringLiteral("%1\n%2").arg(kind.items.size()).arg(kind.label), this);
        tile->setObjectName(QStringLiteral("duplicateTile"));
        tile->setAlignment(Qt::AlignCenter);
        tile->setStyleSheet(QStringLiteral("background:#FFF3E0;border-radius:8px;padding:6px;"));
        tiles->addWidget(tile);
    }
    column->addLayout(tiles);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    auto *grid = new QGridLayout(body);
    for (int i = 0; i < found.size(); ++i)
        grid->addWidget(kindCard(found[i], body), i / 2, i % 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(choice(QStringLiteral("Skip && Continue"), QStringLiteral("continue"),
        QStringLiteral(
            "QPushButton{background:#4CAF50;color:white;border:none;border-radius:10px;}"),
        this));
    buttons->addWidget(choice(QStringLiteral("Replace && Continue"), QStringLiteral("replace"),
        QStringLiteral(
            "QPushButton{background:#FF9800;color:white;border:none;border-radius:10px;}"),
        this));
    column->addLayout(buttons);
    column->addWidget(choice(QStringLiteral("Cancel Import"), QStringLiteral("cancel"),
        QStringLiteral("QPushButton{color:#D32F2F;border:1px solid #D32F2F;border-radius:10px;}"),
        this));
}

BottomSheet *BusyDuplicateSheet::open(
    QWidget *context, const QList<BusyDuplicateChecker::Found> &found)
{
    auto *content = new BusyDuplicateSheet(found);
    if (QWidget *window = context->window())
        content->setMinimumHeight(window->height() * 8 / 10);
    return BottomSheet::open(context, content, {.dismissible = false});
}

} // namespace torvane
