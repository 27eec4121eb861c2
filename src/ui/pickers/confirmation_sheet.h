#pragma once

#include "ui/foundation/app_theme.h"

#include <QIcon>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace torvane {

class BottomSheet;

// The delete, save and discard confirmations: a badge, a title, a message, "Cancel" and the
// confirming button. Both return at once; the confirming button closes the sheet first and then
// runs `onConfirm` once. Any other way of closing runs nothing. `tone` is the confirming button's
// colour role: `Brand`, or `Negative` for a destructive step.
class ConfirmationSheet
{
public:
    static BottomSheet *showDelete(QWidget *context, const QString &title, const QString &message,
        std::function<void()> onConfirm, std::optional<QIcon> icon = std::nullopt);
    static BottomSheet *showSave(QWidget *context, std::function<void()> onConfirm);
    // Asked before a form holding unsaved entries is left; "Discard" runs `onConfirm`.
    static BottomSheet *showDiscard(QWidget *context, std::function<void()> onConfirm);
    static BottomSheet *show(QWidget *context, const QString &title, const QString &message,
        const QString &confirmText, AppTheme::Role tone, const QIcon &icon,
        std::function<void()> onConfirm);
};

} // namespace torvane
