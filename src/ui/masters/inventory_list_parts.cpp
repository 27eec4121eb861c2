/*
 * Builds the cells, empty notice and selection bar of a list page without keeping any state. The
 * caller passes in what a click should do, and the callbacks live on in the column lambdas and
 * signal connections, so whatever they capture must stay valid as long as those do.
 */
#include "ui/masters/inventory_list_parts.h"

#include "ui/foundation/glyph_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

QLabel *InventoryListParts::tag(const QString &text, const char *tone)
{
    auto *label = new GlyphLabel(text);
    label->setAlignment(Qt::AlignCenter);
    // Set while the label is new, because Qt does not restyle a widget by itself when a dynamic
    // property changes after polishing.
    label->setProperty("ink", tone);
    label->setProperty("textWeight", "600");
    return label;
}

QList<TableColumnConfig> InventoryListParts::originAndStatusColumns(
    const QString &toggleName, std::function<void(const Row &, bool)> onToggle)
{
    return {
        {"Account Type", "accountType", 2, false, {},
            [](const Row &r) {
                // Only the exact text "System" gets the warning tone; any other value, even an
                // empty one, gets the link tone.
                const QString type = r.value("accountType").toString();
                return tag(type, type == "System" ? "warning" : "link");
            }},
        {"Status", "isEnabled", 2, false, {},
            [](const Row &r) {
                return r.value("isEnabled").toBool() ? tag("Enabled", "positive")
                                                     : tag("Disabled", "negative");
            }},
        {"Toggle", "isEnabled", 1, false, {},
            [toggleName, onToggle](const Row &r) {
                auto *toggle = new QCheckBox;
                toggle->setObjectName(toggleName);
                // Set before the signal is connected, so building the cell of an enabled row does
                // not count as a toggle.
                toggle->setChecked(r.value("isEnabled").toBool());
                // The row is captured by value: onToggle gets it as it was when the cell was
                // built, so its isEnabled still holds the state before the click.
                QObject::connect(toggle, &QCheckBox::toggled, toggle,
                    [onToggle, r](bool on) { onToggle(r, on); });
                return toggle;
            }},
    };
}

QWidget *InventoryListParts::emptyState(const EmptyState &texts, std::function<void()> onAdd)
{
    auto *empty = new QWidget;
    empty->setObjectName(texts.objectName);
    auto *column = new QVBoxLayout(empty);
    column->setAlignment(Qt::AlignCenter);
    auto *title = new GlyphLabel(texts.title, empty);
    title->setObjectName("emptyTitle");
    auto *hint = new GlyphLabel(texts.hint, empty);
    hint->setObjectName("emptyHint");
    column->addWidget(title, 0, Qt::AlignCenter);
    column->addWidget(hint, 0, Qt::AlignCenter);
    // Without a button text there is no button, and onAdd is never called.
    if (!texts.addText.isEmpty()) {
        auto *add = new QPushButton(texts.addText, empty);
        add->setObjectName(texts.addObjectName);
        QObject::connect(add, &QPushButton::clicked, add, std::move(onAdd));
        column->addWidget(add, 0, Qt::AlignCenter);
    }
    return empty;
}

// The label is handed back through the pointer, which must not be null, and starts without text;
// the caller fills it for the selected row. The key goes into every object name: "Unit" gives
// "selectedUnitBar", "editUnitButton" and "deleteUnitButton".
QWidget *InventoryListParts::selectionBar(QWidget *parent, const QString &key, QLabel **label,
    std::function<void()> onEdit, std::function<void()> onDelete)
{
    auto *actionBar = new QWidget(parent);
    actionBar->setObjectName(QStringLiteral("selected%1Bar").arg(key));
    auto *bar = new QHBoxLayout(actionBar);
    *label = new GlyphLabel(actionBar);
    (*label)->setObjectName(QStringLiteral("selected%1Label").arg(key));
    auto *edit = new QPushButton("Edit", actionBar);
    edit->setObjectName(QStringLiteral("edit%1Button").arg(key));
    QObject::connect(edit, &QPushButton::clicked, edit, std::move(onEdit));
    auto *remove = new QPushButton("Delete", actionBar);
    remove->setObjectName(QStringLiteral("delete%1Button").arg(key));
    remove->setProperty("look", "dangerText");
    QObject::connect(remove, &QPushButton::clicked, remove, std::move(onDelete));
    // The stretch gives the label the spare width and keeps the buttons together at the end of the
    // bar.
    bar->addWidget(*label, 1);
    bar->addWidget(edit);
    bar->addWidget(remove);
    return actionBar;
}

} // namespace torvane
