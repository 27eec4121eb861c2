/*
 * Assembles a small message sheet from plain widgets: a header with a warning icon, the message,
 * and a button. It keeps no state of its own, so each call builds new content and hands it to
 * BottomSheet::open, whose sheet is returned to the caller. The button finds that sheet again
 * through the content widget and finishes it with true.
 */
#include "ui/vouchers/validation_error_sheet.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/text_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

BottomSheet *ValidationErrorSheet::show(QWidget *context, const QString &message)
{
    auto *content = new QWidget;
    content->setObjectName("validationErrorSheet");
    content->setAttribute(Qt::WA_StyledBackground);
    content->setProperty("look", "validationSheet");
    auto *column = new QVBoxLayout(content);
    // The side margins are zero so that the header reaches both edges; the message therefore
    // brings its own 20 pixels on each side.
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(16);

    auto *header = new QWidget;
    header->setObjectName("validationErrorHeader");
    header->setAttribute(Qt::WA_StyledBackground);
    header->setProperty("look", "validationHeader");
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 16, 20, 16);
    auto *icon = new GlyphLabel;
    RoleIcon::show(icon, LineIcon::icon(LineIcon::Kind::Warning, AppTheme::Role::Negative), 24);
    auto *title = new GlyphLabel(QStringLiteral("Validation Error"));
    title->setObjectName("validationErrorTitle");
    TextLook::set(title, TypeScale::Size::Title, "negative", true);
    headerRow->addWidget(icon);
    headerRow->addWidget(title, 1);
    column->addWidget(header);

    auto *text = new GlyphLabel(message);
    text->setObjectName("validationErrorMessage");
    // Wrapping lets a long message grow downwards instead of asking for more width than the
    // sheet's 560.
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setContentsMargins(20, 0, 20, 0);
    column->addWidget(text);

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName("validationErrorOk");
    ok->setMinimumHeight(44);
    ok->setProperty("look", "validationOk");
    column->addWidget(ok);
    // No sheet exists yet when this is connected, so it is looked up at the click. With the
    // content as context the connection ends when the content is destroyed, and the captured
    // pointer is not used after that.
    QObject::connect(ok, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(true);
    });
    return BottomSheet::open(context, content, {.bare = true, .maxWidth = 560});
}

} // namespace torvane
