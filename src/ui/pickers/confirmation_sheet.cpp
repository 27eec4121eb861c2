/*
 * Builds a small confirmation sheet and runs an action when its confirming button is pressed. The
 * delete, save and discard variants only supply texts, tone and icon; show does the building and
 * wiring for all of them and opens the sheet last. The buttons find their sheet at the moment of
 * the click, because it does not exist yet when they are connected.
 */
#include "ui/pickers/confirmation_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/sheet_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

BottomSheet *ConfirmationSheet::showDelete(QWidget *context, const QString &title,
    const QString &message, std::function<void()> onConfirm, std::optional<QIcon> icon)
{
    // The caller's icon wins; without one the sheet shows a cross in the negative colour.
    return show(context, title, message, QStringLiteral("Delete"), AppTheme::Role::Negative,
        icon ? *icon : LineIcon::icon(LineIcon::Kind::Close, AppTheme::Role::Negative),
        std::move(onConfirm));
}

BottomSheet *ConfirmationSheet::showSave(QWidget *context, std::function<void()> onConfirm)
{
    BottomSheet *sheet = show(context, QStringLiteral("Save Sales Entry"),
        QStringLiteral("Do you want to save this sales entry?"), QStringLiteral("Save"),
        AppTheme::Role::Brand, LineIcon::icon(LineIcon::Kind::Check, AppTheme::Role::BrandText),
        std::move(onConfirm));
    // The save was asked for already: Enter confirms it. A delete waits on "Cancel".
    if (sheet)
        if (auto *confirm = sheet->findChild<QPushButton *>("confirmationConfirm"))
            confirm->setFocus(Qt::OtherFocusReason);
    return sheet;
}

BottomSheet *ConfirmationSheet::showDiscard(QWidget *context, std::function<void()> onConfirm)
{
    // Uses the warning tone, which colours both the badge and the confirming button.
    return show(context, QStringLiteral("Discard Unsaved Entries?"),
        QStringLiteral("This form holds entries that are not saved yet. Leave it and lose them?"),
        QStringLiteral("Discard"), AppTheme::Role::Warning,
        LineIcon::icon(LineIcon::Kind::Warning, AppTheme::Role::Warning), std::move(onConfirm));
}

BottomSheet *ConfirmationSheet::show(QWidget *context, const QString &title, const QString &message,
    const QString &confirmText, AppTheme::Role tone, const QIcon &icon,
    std::function<void()> onConfirm)
{
    auto *content = new QWidget;
    content->setObjectName("confirmationSheet");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 12, 24, 24);
    column->setSpacing(12);

    addSheetHandle(column);

    auto *badge = new GlyphLabel;
    badge->setObjectName("confirmationBadge");
    badge->setFixedSize(64, 64);
    badge->setAlignment(Qt::AlignCenter);
    RoleIcon::show(badge, icon, 32);
    badge->setProperty("look", "confirmationBadge");
    // Tones other than negative and warning all fall back to the brand wash.
    badge->setProperty("wash",
        tone == AppTheme::Role::Negative      ? "negative"
            : tone == AppTheme::Role::Warning ? "warning"
                                              : "brand");
    column->addWidget(badge, 0, Qt::AlignHCenter);

    auto *titleLabel = new GlyphLabel(title);
    titleLabel->setObjectName("confirmationTitle");
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setProperty("look", "headline");
    column->addWidget(titleLabel);

    auto *messageLabel = new GlyphLabel(message);
    messageLabel->setObjectName("confirmationMessage");
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);
    messageLabel->setProperty("look", "muted");
    column->addWidget(messageLabel);

    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("confirmationCancel");
    cancel->setMinimumHeight(44);
    cancel->setProperty("look", "secondary");
    auto *confirm = new QPushButton(confirmText);
    confirm->setObjectName("confirmationConfirm");
    confirm->setMinimumHeight(44);
    confirm->setProperty("look", "primary");
    // For the remaining tones no property is set, so the button keeps its plain primary look.
    if (tone == AppTheme::Role::Negative)
        confirm->setProperty("tone", "negative");
    else if (tone == AppTheme::Role::Warning)
        confirm->setProperty("tone", "warning");
    buttons->addWidget(cancel, 1);
    buttons->addWidget(confirm, 1);
    column->addLayout(buttons);

    // Finishes with an invalid QVariant, which the caller can tell apart from the true sent by the
    // confirming button.
    QObject::connect(cancel, &QPushButton::clicked, cancel, [cancel] {
        if (BottomSheet *sheet = BottomSheet::of(cancel))
            sheet->finish(QVariant());
    });
    // The action is copied into the connection, so it does not depend on the caller's object
    // staying alive. With the button as context, the connection ends when the button is destroyed.
    QObject::connect(confirm, &QPushButton::clicked, confirm, [confirm, onConfirm] {
        BottomSheet *sheet = BottomSheet::of(confirm);
        // Keeps the action to a single run: a second click that arrives after the sheet has
        // finished stops here.
        if (!sheet || sheet->isFinished())
            return;
        // Closed first, so whatever the action opens appears over the screen, not this sheet.
        sheet->finish(true);
        // An empty action is allowed; the sheet then just closes with true.
        if (onConfirm)
            onConfirm();
    });
    // Opened only once the content is complete, so the sheet can size itself to the finished
    // layout.
    return BottomSheet::open(context, content);
}

} // namespace torvane
