#include "ui/vouchers/validation_error_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/line_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

BottomSheet *ValidationErrorSheet::show(QWidget *context, const QString &message)
{
    const QColor red(0xD3, 0x2F, 0x2F);
    auto *content = new QWidget;
    content->setObjectName("validationErrorSheet");
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#validationErrorSheet { background: white; }"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(16);

    auto *header = new QWidget;
    header->setObjectName("validationErrorHeader");
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#validationErrorHeader { background: #FFEBEE; "
                                         "border-top-left-radius: 20px; "
                                         "border-top-right-radius: 20px; }"));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 16, 20, 16);
    auto *icon = new QLabel;
    icon->setPixmap(LineIcon::icon(LineIcon::Kind::Warning, red, 24).pixmap(24, 24));
    auto *title = new QLabel(QStringLiteral("Validation Error"));
    title->setObjectName("validationErrorTitle");
    title->setStyleSheet(
        QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(red.name()));
    headerRow->addWidget(icon);
    headerRow->addWidget(title, 1);
    column->addWidget(header);

    auto *text = new QLabel(message);
    text->setObjectName("validationErrorMessage");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setContentsMargins(20, 0, 20, 0);
    column->addWidget(text);

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName("validationErrorOk");
    ok->setMinimumHeight(44);
    ok->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                     "border-radius: 10px; font-weight: 600; margin: 0 20px; }")
                          .arg(red.name()));
    column->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(true);
    });
    return BottomSheet::open(context, content, {.background = Qt::transparent, .maxWidth = 560});
}

} // namespace torvane
