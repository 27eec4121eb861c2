#pragma once

#include "core/row.h"
#include "ui/foundation/app_theme.h"

#include <QString>

#include <functional>

class QWidget;

namespace torvane {

// A table cell that is a small outlined button in the role's colour; a press runs `open` with
// the row (nothing when `open` is empty).
class TableChip
{
public:
    static std::function<QWidget *(const Row &)> cell(
        const QString &text, AppTheme::Role color, std::function<void(const Row &)> open);
};

} // namespace torvane
