#include "ui/tables/table_chip.h"

#include <QPushButton>

namespace torvane {

std::function<QWidget *(const Row &)> TableChip::cell(
    const QString &text, const QColor &color, std::function<void(const Row &)> open)
{
    return [text, color, open](const Row &row) -> QWidget * {
        auto *button = new QPushButton(text);
        button->setObjectName(QStringLiteral("chip:") + text);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:1px solid %1;"
                                             "border-radius:12px;padding:2px 10px;}")
                                  .arg(color.name()));
        QObject::connect(button, &QPushButton::clicked, button, [open, row] {
            if (open)
                open(row);
        });
        return button;
    };
}

} // namespace torvane
