/*
 * Asks for one group's parent and returns the answer as the result of the enclosing bottom sheet.
 * The field opens the group picker, whose callback runs choose(); that method alone sets m_chosen,
 * and it updates the field and enables saving along with it. The two buttons look up their sheet
 * when clicked and finish it, with the chosen name or with an invalid QVariant.
 */
#include "ui/imports/busy_parent_group_sheet.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/pickers/group_selection_bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

BusyParentGroupSheet::BusyParentGroupSheet(const QString &groupName, QWidget *parent)
    : QWidget(parent)
    , m_field(new QPushButton(QStringLiteral("Select Parent Group"), this))
    , m_save(new QPushButton(QStringLiteral("Save Group"), this))
{
    setObjectName(QStringLiteral("busyParentGroupSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 24);
    auto *title = new GlyphLabel(QStringLiteral("Select Parent Group"), this);
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    column->addWidget(title);
    auto *group = new GlyphLabel(QStringLiteral("Group: ") + groupName, this);
    group->setObjectName(QStringLiteral("parentSheetGroup"));
    column->addWidget(group);
    column->addWidget(new GlyphLabel(QStringLiteral("Group Account"), this));
    auto *name = new GlyphLabel(groupName, this);
    TextLook::set(name, "text", true);
    column->addWidget(name);
    column->addWidget(new GlyphLabel(QStringLiteral("Parent Group"), this));
    m_field->setObjectName(QStringLiteral("parentSheetField"));
    m_field->setProperty("look", "fieldFace");
    m_field->setProperty("blank", true);
    // The present choice goes along as the selected value, so the picker can be opened again and a
    // later pick simply replaces the earlier one.
    connect(m_field, &QPushButton::clicked, this, [this] {
        GroupSelectionBottomSheet::Options options;
        options.selectedValue = m_chosen;
        GroupSelectionBottomSheet::show(
            this, [this](const QString &parent) { choose(parent); }, QStringLiteral("Parent Group"),
            options);
    });
    column->addWidget(m_field);
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    // Skip stays open to the user: a sheet nobody can pick a parent in must still close.
    auto *skip = new QPushButton(QStringLiteral("Skip"), this);
    skip->setObjectName(QStringLiteral("parentSheetSkip"));
    // The invalid QVariant lets whoever waits for the result tell a skipped group from a chosen
    // name.
    connect(skip, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(QVariant());
    });
    m_save->setObjectName(QStringLiteral("parentSheetSave"));
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // The button is disabled until a parent is chosen; testing m_chosen as well keeps the
        // dereference valid if the slot is reached in any other way.
        if (BottomSheet *sheet = BottomSheet::of(this); sheet && m_chosen)
            sheet->finish(*m_chosen);
    });
    for (QPushButton *button : {skip, m_save}) {
        button->setMinimumHeight(44);
        buttons->addWidget(button, 1);
    }
    column->addLayout(buttons);
}

void BusyParentGroupSheet::choose(const QString &parent)
{
    m_chosen = parent;
    m_field->setText(parent);
    // Qt does not re-evaluate style sheet rules when a dynamic property changes on a styled
    // widget, so this goes through AppStyleSheet::setState, while the constructor can use plain
    // setProperty.
    AppStyleSheet::setState(m_field, "blank", false);
    m_save->setEnabled(true);
}

// `context` must not be null, since its window is read first. The form takes at least seven tenths
// of that height: 900 gives 630.
BottomSheet *BusyParentGroupSheet::open(QWidget *context, const QString &groupName)
{
    auto *content = new BusyParentGroupSheet(groupName);
    if (QWidget *window = context->window())
        content->setMinimumHeight(window->height() * 7 / 10);
    return BottomSheet::open(context, content, {.dismissible = false});
}

} // namespace torvane
