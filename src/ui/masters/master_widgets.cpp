#include "ui/masters/master_widgets.h"

#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_glyph_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace torvane {

TableChipLook MasterWidgets::chip(
    const QString &text, AppTheme::Role color, std::optional<AppTheme::Role> fill)
{
    return {text, color, fill.value_or(color), false};
}

TableChipLook MasterWidgets::outlinedChip(const QString &text, AppTheme::Role color)
{
    return {text, color, color, true};
}

TableColumnConfig MasterWidgets::column(
    const QString &label, const QString &key, int flex, bool numeric)
{
    TableColumnConfig c;
    c.label = label;
    c.key = key;
    c.flex = flex;
    c.isNumeric = numeric;
    return c;
}

QLabel *MasterWidgets::formTitle(const QString &objectName, QWidget *parent)
{
    auto *title = new GlyphLabel(parent);
    title->setObjectName(objectName);
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    return title;
}

QLabel *MasterWidgets::formSubtitle(const QString &objectName, QWidget *parent)
{
    auto *subtitle = new GlyphLabel(parent);
    subtitle->setObjectName(objectName);
    subtitle->setProperty("look", "muted");
    return subtitle;
}

void MasterWidgets::setPurpleLook(QPushButton *button)
{
    button->setProperty("look", "purpleButton");
}

QPushButton *MasterWidgets::submitButton(const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setMinimumHeight(48);
    setPurpleLook(button);
    return button;
}

QWidget *MasterWidgets::sideBySide(QWidget *left, QWidget *right)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(left, 1);
    if (right)
        layout->addWidget(right, 1);
    else
        layout->addStretch(1);
    return row;
}

RowList MasterWidgets::rowsHolding(
    const RowList &rows, const QString &search, const QStringList &keys)
{
    if (search.isEmpty())
        return rows;
    RowList out;
    for (const Row &row : rows)
        if (std::any_of(keys.begin(), keys.end(), [&](const QString &key) {
                return row.value(key).toString().contains(search, Qt::CaseInsensitive);
            }))
            out.append(row);
    return out;
}

QList<TableAction> MasterWidgets::editDeleteActions(
    std::function<void(const Row &)> onEdit, std::function<void(const Row &)> onDelete)
{
    return {{masterGlyphIcon(QStringLiteral("✎"), AppTheme::Role::OnFill), AppTheme::Role::Accent,
                std::move(onEdit), QStringLiteral("Edit")},
        {masterGlyphIcon(QStringLiteral("🗑"), AppTheme::Role::OnFill),
            AppTheme::Role::NegativeFill, std::move(onDelete), QStringLiteral("Delete")}};
}

QString MasterWidgets::requiredText(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("This field is required") : QString();
}

} // namespace torvane
