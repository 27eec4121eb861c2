/*
 * Builds the content of the exit question and puts it into a bottom sheet. A column holds the
 * badge, headline, message and a row of two buttons; each button finishes the surrounding sheet
 * with a bool. That value comes out of the sheet's finished signal as a QVariant, which is how the
 * root window learns the answer.
 */
#include "close_app_sheet.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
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
        // The icon rectangle in paintEvent() is written for this size: (64 − 28) / 2 = 18 on each
        // side centres it, so the two must change together.
        setFixedSize(64, 64);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QColor red = AppTheme::color(AppTheme::Role::NegativeFill, this);
        QColor wash = red;
        // 26 of 255 is about a tenth opaque, so the disc is a light tint of the same red that the
        // icon gets at full strength.
        wash.setAlpha(26);
        painter.setBrush(wash);
        painter.drawEllipse(rect());
        LineIcon::paint(painter, LineIcon::Kind::Exit, QRectF(18, 18, 28, 28), red);
    }
};

} // namespace

CloseAppSheet::CloseAppSheet(bool dark, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("closeAppSheet"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 28, 24, 28);
    // The column adds no spacing of its own; the uneven gaps of 16, 8 and 24 pixels come from the
    // addSpacing() calls.
    column->setSpacing(0);
    column->addWidget(new ExitBadge(this), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto *title = new GlyphLabel(QStringLiteral("Close Torvane Application?"), this);
    title->setObjectName(QStringLiteral("closeTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setProperty("look", "sheetHeadline");
    column->addWidget(title);
    column->addSpacing(8);
    auto *body
        = new GlyphLabel(QStringLiteral("Are you sure you want to exit the application?"), this);
    body->setObjectName(QStringLiteral("closeMessage"));
    body->setAlignment(Qt::AlignCenter);
    body->setProperty("look", "closeMessage");
    column->addWidget(body);
    column->addSpacing(24);

    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("closeCancel"));
    cancel->setMinimumHeight(44);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setProperty("look", "closeCancel");
    auto *confirm = new QPushButton(QStringLiteral("Close App"), this);
    confirm->setObjectName(QStringLiteral("closeConfirm"));
    confirm->setMinimumHeight(44);
    confirm->setCursor(Qt::PointingHandCursor);
    confirm->setProperty("look", "closeConfirm");
    // Equal stretch factors share the row's spare width evenly between the two buttons.
    row->addWidget(cancel, 1);
    row->addWidget(confirm, 1);
    column->addLayout(row);

    // The sheet is looked up at the click because the content is built before the sheet exists;
    // outside a sheet the click does nothing.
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
    // The content starts without a parent and is handed straight to the sheet. With dismissible
    // off, the question is meant to be answered through the buttons.
    return BottomSheet::open(context, new CloseAppSheet(dark),
        {.dismissible = false, .background = AppTheme::Role::TitleBar, .maxWidth = 560});
}

} // namespace torvane
