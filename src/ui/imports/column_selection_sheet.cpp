/*
 * Offers the spreadsheet columns one field can be mapped to. The static open method builds the
 * widget, fixes its height and shows it in a BottomSheet; a click on an entry finishes that sheet
 * with the choice. The mapping is only read here, so the opener has to apply the answer. Entries
 * are built once in the constructor and show the mapping as it was at that moment.
 */
#include "ui/imports/column_selection_sheet.h"

#include "services/imports/spreadsheet_column_mapping.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/sheet_header.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Current marks the field's present choice, Taken a column held by another field, Free the rest.
enum class EntryState { Current, Taken, Free };

QPushButton *entryCard(const QString &text, EntryState state, QWidget *parent)
{
    auto *card = new QPushButton(text, parent);
    card->setObjectName(QStringLiteral("columnChoice"));
    card->setMinimumHeight(52);
    card->setProperty("state",
        state == EntryState::Current     ? "current"
            : state == EntryState::Taken ? "taken"
                                         : "free");
    // A disabled button emits no click, so the handler the constructor connects to a Taken entry
    // never runs.
    card->setEnabled(state != EntryState::Taken);
    card->setCursor(state == EntryState::Taken ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
    card->setProperty("look", "choiceCard");
    if (state == EntryState::Current)
        card->setProperty("edge", "positive");
    return card;
}

} // namespace

ColumnSelectionSheet::ColumnSelectionSheet(const QString &fieldLabel,
    const std::optional<QString> &current, const QStringList &headers,
    const SpreadsheetColumnMapping &mapping, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("columnSelectionSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 16);
    addSheetHandle(column);
    column->addLayout(
        makeSheetHeader(this, QStringLiteral("Map ") + fieldLabel, QStringLiteral("columnClose")));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *cards = new QVBoxLayout(list);

    // A field without a column has "None" as its present choice, so that entry gets the tick.
    const EntryState noneState = current ? EntryState::Free : EntryState::Current;
    QPushButton *none = entryCard(QStringLiteral("⊘   None (Skip this field)")
            + (noneState == EntryState::Current ? QStringLiteral("   ✔") : QString()),
        noneState, list);
    // The enclosing sheet is looked up at click time, because open puts this widget into a sheet
    // only after the constructor has run.
    connect(none, &QPushButton::clicked, this, [this] {
        // The answer is a valid map with a null column. ExcelImportScreen relies on this: it
        // clears the field for such a map but ignores an invalid answer.
        BottomSheet::of(this)->finish(QVariantMap {{"column", QVariant()}});
    });
    cards->addWidget(none);
    for (const QString &header : headers) {
        // The field's own column is tested first, so it stays selectable. An empty `current`
        // equals no header, not even an empty one.
        const EntryState state = current == header        ? EntryState::Current
            : mapping.isAlreadyMapped(header, fieldLabel) ? EntryState::Taken
                                                          : EntryState::Free;
        QString text
            = (state == EntryState::Taken ? QStringLiteral("🔒   ") : QStringLiteral("▦   "))
            + header;
        if (state == EntryState::Taken)
            text += QStringLiteral("\nAlready mapped");
        if (state == EntryState::Current)
            text += QStringLiteral("   ✔");
        QPushButton *card = entryCard(text, state, list);
        connect(card, &QPushButton::clicked, this, [this, header] {
            BottomSheet::of(this)->finish(QVariantMap {{"column", header}});
        });
        cards->addWidget(card);
    }
    cards->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

BottomSheet *ColumnSelectionSheet::open(QWidget *context, const QString &fieldLabel,
    const std::optional<QString> &current, const QStringList &headers,
    const SpreadsheetColumnMapping &mapping)
{
    // The content is made without a parent and passed to BottomSheet below; `context` must not be
    // null, as it is used unchecked.
    auto *content = new ColumnSelectionSheet(fieldLabel, current, headers, mapping);
    if (QWidget *window = context->window())
        content->setFixedHeight(window->height() * 60 / 100);
    return BottomSheet::open(context, content);
}

} // namespace torvane
