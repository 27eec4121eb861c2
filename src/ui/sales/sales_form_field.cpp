#include "ui/sales/sales_form_field.h"

#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/line_icon.h"

#include <QHBoxLayout>

namespace torvane {

CentralizedTextField *SalesFormField::picker(const QString &label, const QString &hint,
    const QString &objectName, std::function<void()> onTap, Arrow arrow)
{
    QIcon icon;
    if (arrow != Arrow::None)
        icon = LineIcon::icon(
            arrow == Arrow::DropDown ? LineIcon::Kind::DropDown : LineIcon::Kind::ArrowForward,
            QColor(0x75, 0x75, 0x75));
    return new CentralizedTextField({.label = label,
        .hint = hint,
        .readOnly = true,
        .suffixIcon = icon,
        .onTap = std::move(onTap),
        .objectName = objectName});
}

CentralizedTextField *SalesFormField::typed(const QString &label, const QString &hint,
    const QString &objectName, std::function<void(const QString &)> onChanged)
{
    return new CentralizedTextField({.label = label,
        .hint = hint,
        .onChanged = std::move(onChanged),
        .objectName = objectName});
}

QWidget *SalesFormField::row(std::initializer_list<std::pair<QWidget *, int>> cells)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (const auto &[cell, share] : cells) {
        if (cell)
            layout->addWidget(cell, share);
        else
            layout->addStretch(share);
    }
    return line;
}

void SalesFormField::clearRows(QLayout *rows)
{
    while (QLayoutItem *item = rows->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->setObjectName(QString());
            old->deleteLater();
        }
        delete item;
    }
}

} // namespace torvane
