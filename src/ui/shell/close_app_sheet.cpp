#include "close_app_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/line_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The faintly red round badge with the exit icon.
class ExitBadge : public QWidget
{
public:
    explicit ExitBadge(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(64, 64);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xF4, 0x43, 0x36, 26));
        painter.drawEllipse(rect());
        LineIcon::paint(
            painter, LineIcon::Kind::Exit, QRectF(18, 18, 28, 28), QColor(0xF4, 0x43, 0x36));
    }
};

} // namespace

CloseAppSheet::CloseAppSheet(bool dark, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("closeAppSheet"));
    const QString text = dark ? QStringLiteral("white") : QStringLiteral("#1A1A1A");
    const QString muted
        = dark ? QStringLiteral("rgba(255,255,255,179)") : QStringLiteral("#616161");

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 28, 24, 28);
    column->setSpacing(0);
    column->addWidget(new ExitBadge(this), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto *title = new QLabel(QStringLiteral("Close Torvane Application?"), this);
    title->setObjectName(QStringLiteral("closeTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(
        QStringLiteral("color: %1; font-size: 20px; font-weight: bold;").arg(text));
    column->addWidget(title);
    column->addSpacing(8);
    auto *body = new QLabel(QStringLiteral("Are you sure you want to exit the application?"), this);
    body->setObjectName(QStringLiteral("closeMessage"));
    body->setAlignment(Qt::AlignCenter);
    body->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(muted));
    column->addWidget(body);
    column->addSpacing(24);

    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("closeCancel"));
    cancel->setMinimumHeight(44);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; "
                                         "border: 1px solid %2; border-radius: 10px; "
                                         "font-size: 14px; font-weight: 600; }")
                              .arg(text, dark ? "rgba(255,255,255,77)" : "#BDBDBD"));
    auto *confirm = new QPushButton(QStringLiteral("Close App"), this);
    confirm->setObjectName(QStringLiteral("closeConfirm"));
    confirm->setMinimumHeight(44);
    confirm->setCursor(Qt::PointingHandCursor);
    confirm->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #F44336; "
                                          "border: none; border-radius: 10px; font-size: 14px; "
                                          "font-weight: 600; }"));
    row->addWidget(cancel, 1);
    row->addWidget(confirm, 1);
    column->addLayout(row);

    connect(cancel, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(false);
    });
    connect(confirm, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(true);
    });
}

BottomSheet *CloseAppSheet::open(QWidget *context, bool dark)
{
    return BottomSheet::open(context, new CloseAppSheet(dark),
        {.dismissible = false,
            .background = dark ? QColor(0x1E, 0x1E, 0x1E) : QColor(Qt::white),
            .maxWidth = 560});
}

} // namespace torvane
