/*
 * Builds a warning card around a product name, opens it as a sheet and returns that sheet to the
 * caller. The card is created without a parent and handed to BottomSheet::open, so its button has
 * to look up the sheet when it is clicked. The name is only displayed; no search for duplicates
 * happens here.
 */
#include "ui/masters/product_duplicate_dialog.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

BottomSheet *ProductDuplicateDialog::show(QWidget *context, const QString &name)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("productDuplicateDialog"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    auto *badge = new GlyphLabel(QStringLiteral("⚠"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(64, 64);
    badge->setProperty("look", "warningBadge");
    column->addWidget(badge, 0, Qt::AlignHCenter);
    auto *title = new GlyphLabel(QStringLiteral("Product Already Exists!"));
    title->setObjectName(QStringLiteral("duplicateTitle"));
    title->setAlignment(Qt::AlignCenter);
    TextLook::set(title, TypeScale::Size::Title, "text", true);
    column->addWidget(title);
    // A single arg() call does not scan the inserted text again, so a product name that itself
    // contains %1 is shown unchanged.
    auto *named = new GlyphLabel(QStringLiteral("📦 \"%1\"").arg(name));
    named->setObjectName(QStringLiteral("duplicateName"));
    named->setAlignment(Qt::AlignCenter);
    named->setProperty("look", "warningOutline");
    column->addWidget(named);
    auto *text = new GlyphLabel(
        QStringLiteral("A product with this name already exists. Please choose a different name."));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto *button = new QPushButton(QStringLiteral("Got It!"));
    button->setObjectName(QStringLiteral("duplicateGotIt"));
    button->setMinimumHeight(40);
    // The sheet does not exist yet when this connection is made, hence the lookup inside the
    // handler. If no sheet is found the click does nothing; otherwise it finishes with an empty
    // result.
    QObject::connect(button, &QPushButton::clicked, button, [button] {
        if (BottomSheet *sheet = BottomSheet::of(button))
            sheet->finish(QVariant());
    });
    column->addWidget(button);
    return BottomSheet::open(context, content,
        {.dismissible = true,
            .placement = BottomSheet::Placement::Center,
            .maxWidth = 400,
            .cornerRadius = 16});
}

} // namespace torvane
