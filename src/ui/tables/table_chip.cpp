/*
 * Gives back a builder that makes one new push button per row, tagged with look and hue
 * properties.
 */
#include "ui/tables/table_chip.h"

#include <QPushButton>

namespace torvane {

std::function<QWidget *(const Row &)> TableChip::cell(
    const QString &text, AppTheme::Role color, std::function<void(const Row &)> open)
{
    return [text, color, open](const Row &row) -> QWidget * {
        auto *button = new QPushButton(text);
        button->setObjectName(QStringLiteral("chip:") + text);
        button->setCursor(Qt::PointingHandCursor);
        button->setProperty("look", "tableChip");
        button->setProperty("hue", AppTheme::name(color));
        // The row is captured by copy, since the click may come after the builder's argument is
        // gone.
        QObject::connect(button, &QPushButton::clicked, button, [open, row] {
            if (open)
                open(row);
        });
        return button;
    };
}

} // namespace torvane
