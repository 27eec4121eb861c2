/*
 * Builds the pieces that ledger master forms and lists share and keeps no state between calls. A
 * form calls heading once, keeps the returned pointers and passes them to showHeading whenever it
 * moves between a new and an edited record. The list pieces take their texts and callbacks from
 * the caller. Widgets made without a parent belong to whoever places them in a layout or window.
 */
#include "ui/masters/ledger_master_parts.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/pickers/confirmation_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

// The labels are children of the card, so the pointers in the returned struct are valid only as
// long as the card lives. They have no text until showHeading runs.
LedgerMasterParts::Heading LedgerMasterParts::heading()
{
    Heading parts;
    parts.card = new QWidget;
    auto *line = new QHBoxLayout(parts.card);
    auto *texts = new QVBoxLayout;
    parts.title = new GlyphLabel(parts.card);
    parts.title->setObjectName("formTitle");
    TextLook::set(parts.title, TypeScale::Size::Title, "text", true);
    parts.subtitle = new GlyphLabel(parts.card);
    parts.subtitle->setObjectName("formSubtitle");
    texts->addWidget(parts.title);
    texts->addWidget(parts.subtitle);
    // The texts take the spare width, which leaves the chip at the end of the line.
    line->addLayout(texts, 1);
    parts.editingChip = new GlyphLabel(parts.card);
    parts.editingChip->setObjectName("editingChip");
    parts.editingChip->setProperty("look", "editingChip");
    line->addWidget(parts.editingChip);
    return parts;
}

void LedgerMasterParts::showHeading(
    const Heading &heading, const QString &noun, bool editing, const QString &editingName)
{
    // The noun is lowered only inside sentences: "Account" gives "Edit Account" above "Update
    // account details and save changes".
    const QString lower = noun.toLower();
    heading.title->setText(
        editing ? QStringLiteral("Edit %1").arg(noun) : QStringLiteral("Create New %1").arg(noun));
    heading.subtitle->setText(editing
            ? QStringLiteral("Update %1 details and save changes").arg(lower)
            : QStringLiteral("Add a new %1 with complete details").arg(lower));
    // The chip gets its text even for a new record, where it stays hidden, so editingName may then
    // be empty.
    heading.editingChip->setText(QStringLiteral("Editing: %1").arg(editingName));
    heading.editingChip->setVisible(editing);
}

QPushButton *LedgerMasterParts::saveButton(const QString &objectName)
{
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    button->setMinimumHeight(44);
    button->setProperty("look", "ledgerSubmit");
    return button;
}

// The scroll area takes ownership of the content and resizes it with the viewport. The content
// should already have its layout, since Qt requires that before setWidget.
QScrollArea *LedgerMasterParts::scrollPage(QWidget *content)
{
    auto *page = new QScrollArea;
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    page->setWidget(content);
    return page;
}

// The row only supplies the name for the question. onConfirmed takes no arguments, so it must
// itself know which record to delete.
void LedgerMasterParts::confirmDelete(
    QWidget *parent, const QString &noun, const Row &row, std::function<void()> onConfirmed)
{
    ConfirmationSheet::showDelete(parent, QStringLiteral("Delete %1").arg(noun),
        QStringLiteral("Are you sure you want to delete \"%1\"?\n\nThis action cannot be undone.")
            .arg(row.value("name").toString()),
        std::move(onConfirmed));
}

// The strip is returned without a parent, and the caller has to add it to the list's layout. The
// count label is made by the caller, who can go on updating it; here it is only named, styled and
// placed.
QHBoxLayout *LedgerMasterParts::listStrip(QWidget *list, const QString &title,
    const QString &refreshName, const QString &refreshTip, QLabel *count, const QString &countName,
    std::function<void()> onRefresh)
{
    auto *strip = new QHBoxLayout;
    auto *titleLabel = new GlyphLabel(title, list);
    TextLook::set(titleLabel, TypeScale::Size::Subtitle, "text", true);
    strip->addWidget(titleLabel);
    auto *refresh = new QToolButton(list);
    refresh->setObjectName(refreshName);
    refresh->setText(QStringLiteral("⟳"));
    refresh->setToolTip(refreshTip);
    // The button shows just a glyph, so screen readers get the tip as its name.
    refresh->setAccessibleName(refreshTip);
    // With the list as context, the connection ends when the list is destroyed.
    QObject::connect(refresh, &QToolButton::clicked, list, std::move(onRefresh));
    strip->addWidget(refresh);
    strip->addStretch(1);
    count->setObjectName(countName);
    count->setProperty("look", "countBubble");
    count->setProperty("fill", "brand");
    strip->addWidget(count);
    return strip;
}

// textChanged also fires when the clear button is used or code sets the text, so onChanged hears
// of those as well as of typing. A text set before this call is not reported.
void LedgerMasterParts::setUpSearch(QLineEdit *search, const QString &objectName,
    const QString &placeholder, std::function<void(const QString &)> onChanged)
{
    search->setObjectName(objectName);
    search->setPlaceholderText(placeholder);
    search->setClearButtonEnabled(true);
    QObject::connect(search, &QLineEdit::textChanged, search, std::move(onChanged));
}

// Edit comes first and delete second. Both glyphs use the on-fill role, and the fill role tells
// them apart: link for edit, negative for delete.
QList<TableAction> LedgerMasterParts::editDeleteActions(std::function<void(const Row &)> onEdit,
    std::function<void(const Row &)> onDelete, const QString &editTip, const QString &deleteTip)
{
    return {
        {masterGlyphIcon("✎", AppTheme::Role::OnFill), AppTheme::Role::LinkFill, std::move(onEdit),
            editTip},
        {masterGlyphIcon("🗑", AppTheme::Role::OnFill), AppTheme::Role::NegativeFill,
            std::move(onDelete), deleteTip},
    };
}

QWidget *LedgerMasterParts::emptyNotice(
    const QString &objectName, const QString &title, const QString &subtitle)
{
    auto *empty = new QWidget;
    empty->setObjectName(objectName);
    auto *lines = new QVBoxLayout(empty);
    // Equal stretches above and below keep the text vertically centred, whether it has one line or
    // two.
    lines->addStretch(1);
    auto *titleLabel = new GlyphLabel(title, empty);
    titleLabel->setObjectName("emptyTitle");
    titleLabel->setAlignment(Qt::AlignCenter);
    lines->addWidget(titleLabel);
    // An empty subtitle adds no label, so no blank line pushes the title off centre.
    if (!subtitle.isEmpty()) {
        auto *subtitleLabel = new GlyphLabel(subtitle, empty);
        subtitleLabel->setObjectName("emptySubtitle");
        subtitleLabel->setAlignment(Qt::AlignCenter);
        lines->addWidget(subtitleLabel);
    }
    lines->addStretch(1);
    return empty;
}

} // namespace torvane
