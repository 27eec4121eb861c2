/*
 * Builds the column shared by picker sheets and keeps the cards, the highlighted row and the empty
 * or loading placeholder in step. Key presses arrive through eventFilter while the search field
 * has the focus and through keyPressEvent when the frame has it; both lead to handleKey, which a
 * subclass may override. Edits of the search text go to searchChanged, which a subclass can answer
 * by filtering its items and passing the result to setRows. A choice by mouse, or by the frame's
 * own keys, leaves as rowClicked with an index into the rows last set, so that index holds only
 * until the next setRows.
 */
#include "ui/pickers/picker_frame.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/key_hint_line.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/type_scale.h"
#include "ui/tables/table_column_config.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

PickerFrame::PickerFrame(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
{
    setObjectName("pickerFrame");
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 16);
    column->setSpacing(8);

    addSheetHandle(column);

    // The stretches on both sides centre the title and badge. Buttons from addHeaderButton land
    // outside the stretches, at the left or right edge.
    m_header = new QHBoxLayout;
    m_title = new GlyphLabel(QStringLiteral("Select ") + subject(label));
    m_title->setObjectName("pickerTitle");
    m_title->setProperty("look", "title");
    m_count = new GlyphLabel;
    m_count->setObjectName("pickerCount");
    m_count->setProperty("look", "countBadge");
    m_count->hide();
    m_header->addStretch();
    m_header->addWidget(m_title);
    m_header->addWidget(m_count);
    m_header->addStretch();
    column->addLayout(m_header);

    // Stays empty here; a subclass fills it through extrasLayout, and its widgets then stand
    // between title and search field.
    m_extras = new QVBoxLayout;
    column->addLayout(m_extras);

    m_search = new QLineEdit;
    m_search->setObjectName("pickerSearch");
    m_search->setPlaceholderText(QStringLiteral("Search ") + subject(label).toLower() + "...");
    m_search->setClearButtonEnabled(true);
    // The filter sees keys before the line edit does, so the list can be driven while the text
    // cursor stays in the search field.
    m_search->installEventFilter(this);
    column->addWidget(m_search);

    m_chipsLoading = new GlyphLabel(QStringLiteral("Loading filters..."));
    m_chipsLoading->setObjectName("pickerChipsLoading");
    m_chipsLoading->hide();
    column->addWidget(m_chipsLoading);
    m_chips = new QWidget;
    m_chips->setObjectName("pickerChips");
    // A layout built with a parent installs itself on it; setChips later fetches this one through
    // layout().
    new QHBoxLayout(m_chips);
    m_chips->layout()->setContentsMargins(0, 0, 0, 0);
    m_chips->hide();
    column->addWidget(m_chips);

    m_list = new QListWidget;
    m_list->setObjectName("pickerList");
    // Without focus on the list, a click on a card leaves the keyboard with the search field.
    m_list->setFocusPolicy(Qt::NoFocus);
    // setFocusedRow sets the scroll bar in pixels, so the bar must not count in items.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSpacing(2);
    column->addWidget(m_list, 1);

    // The empty panel and the loading line have the same stretch as the list, so whichever is
    // visible fills the list's place.
    m_empty = new QWidget;
    auto *emptyColumn = new QVBoxLayout(m_empty);
    m_emptyTitle = new GlyphLabel(QStringLiteral("No ") + subject(label).toLower() + " found");
    m_emptyTitle->setObjectName("pickerEmpty");
    m_emptyHint = new GlyphLabel(QStringLiteral("Try a different search term"));
    m_emptyHint->setObjectName("pickerEmptyHint");
    emptyColumn->addStretch();
    emptyColumn->addWidget(m_emptyTitle, 0, Qt::AlignHCenter);
    emptyColumn->addWidget(m_emptyHint, 0, Qt::AlignHCenter);
    emptyColumn->addStretch();
    column->addWidget(m_empty, 1);
    m_empty->hide();
    m_listLoading = new GlyphLabel(QStringLiteral("⏳ Loading..."));
    m_listLoading->setObjectName("pickerLoading");
    m_listLoading->setAlignment(Qt::AlignCenter);
    m_listLoading->hide();
    column->addWidget(m_listLoading, 1);

    auto *keys = new KeyHintLine({QStringLiteral("Type to search"), QStringLiteral("↑ ↓ move"),
        QStringLiteral("Enter chooses"), QStringLiteral("Esc closes")});
    keys->setAlignment(Qt::AlignCenter);
    column->addWidget(keys);

    // The call is made from a lambda at signal time, so it reaches the subclass's searchChanged
    // although it is connected in the base constructor.
    connect(m_search, &QLineEdit::textChanged, this,
        [this](const QString &text) { searchChanged(text); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // List rows and m_rows share their indexes. Blocked rows still receive clicks, which are
        // dropped here.
        const int index = m_list->row(item);
        if (index >= 0 && index < m_rows.size() && m_rows[index].enabled)
            emit rowClicked(index);
    });
}

QSize PickerFrame::sizeHint() const
{
    const Navigator *nav = Navigator::of(this);
    // Integer arithmetic: a navigator 900 high gives 540. Outside a navigator 480 is used, and the
    // result does not fall below the minimum the layout needs.
    const int height = nav ? nav->height() * 6 / 10 : 480;
    return QSize(QWidget::sizeHint().width(), qMax(height, minimumSizeHint().height()));
}

QStringList PickerFrame::chipTexts() const
{
    QStringList out;
    // isHidden looks at the widget's own hidden flag, so chips can be read even before the sheet
    // itself is on screen.
    if (m_chips->isHidden())
        return out;
    for (auto *button : m_chips->findChildren<QPushButton *>("pickerChip"))
        out << button->text();
    return out;
}

void PickerFrame::clickChip(const QString &text)
{
    // Leaves at the first match, because the click may rebuild the chips and so delete the other
    // buttons in this list.
    for (auto *button : m_chips->findChildren<QPushButton *>("pickerChip"))
        if (button->text() == text)
            return button->click();
}

// Rebuilds every card, adding exactly one list item per row so that indexes match m_rows. The
// highlight is kept by index, not by item: with index 2 highlighted, the new third row is
// highlighted afterwards.
void PickerFrame::setRows(const QList<PickerRow> &rows)
{
    m_rows = rows;
    m_list->clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        const PickerRow &row = m_rows[i];
        auto *card = new QWidget;
        card->setObjectName("pickerRow");
        auto *line = new QHBoxLayout(card);
        line->setContentsMargins(12, 8, 12, 8);
        if (!row.icon.isEmpty()) {
            auto *tile = new GlyphLabel(row.icon);
            tile->setObjectName("pickerRowIcon");
            tile->setAlignment(Qt::AlignCenter);
            tile->setFixedSize(36, 36);
            tile->setProperty("look", "pickerRowIcon");
            tile->setProperty("wash", row.iconTone);
            tile->setProperty("ink", row.iconTone);
            line->addWidget(tile);
        }
        auto *texts = new QVBoxLayout;
        auto *title = new GlyphLabel(row.title);
        title->setObjectName("pickerRowTitle");
        title->setProperty("look", "rowTitle");
        title->setProperty("selected", row.selected);
        texts->addWidget(title);
        // Null means the lines are stacked under the title. The row layout joins the card only
        // once it is filled, and its labels get their parent then.
        auto *oneRow = row.linesInOneRow ? new QHBoxLayout : nullptr;
        for (const auto &[text, tone] : row.lines) {
            auto *second = new GlyphLabel(text);
            second->setObjectName("pickerRowLine");
            second->setProperty("ink", tone);
            if (oneRow)
                oneRow->addWidget(second);
            else
                texts->addWidget(second);
        }
        if (oneRow) {
            oneRow->addStretch();
            texts->addLayout(oneRow);
        }
        if (!row.tags.isEmpty()) {
            auto *tags = new QHBoxLayout;
            for (const auto &[text, tone] : row.tags) {
                auto *tag = new GlyphLabel(text);
                tag->setObjectName("pickerRowTag");
                tag->setProperty("look", "pickerRowTag");
                tag->setProperty("wash", tone);
                tag->setProperty("ink", tone);
                tags->addWidget(tag);
            }
            tags->addStretch();
            texts->addLayout(tags);
        }
        line->addLayout(texts, 1);
        if (!row.badge.isEmpty()) {
            auto *badge = new GlyphLabel(QStringLiteral("🔗 ") + row.badge);
            badge->setObjectName("pickerRowBadge");
            badge->setProperty("look", "linkBadge");
            line->addWidget(badge);
        }
        // Blocked wins over selected: a row that is both shows ⊘, and a plain enabled row gets no
        // mark.
        if (!row.enabled || row.selected) {
            auto *mark = new GlyphLabel(row.enabled ? QStringLiteral("✔") : QStringLiteral("⊘"));
            mark->setObjectName(row.enabled ? "pickerRowCheck" : "pickerRowBlocked");
            mark->setProperty("look", row.enabled ? "check" : "blocked");
            line->addWidget(mark);
        }
        auto *item = new QListWidgetItem(m_list);
        // The list takes the row height from the item, not from the card widget set on it. A card
        // 40 high gets 56, one of 72 keeps 72.
        item->setSizeHint(QSize(0, qMax(card->sizeHint().height(), 56)));
        m_list->setItemWidget(item, card);
    }
    refreshEmptyState();
    // The new cards carry no highlight yet, so it is applied again.
    setFocusedRow(m_focused);
}

// An index of -1 removes the highlight and leaves the scroll position alone.
void PickerFrame::setFocusedRow(int index)
{
    m_focused = index;
    for (int i = 0; i < m_list->count(); ++i) {
        QWidget *card = m_list->itemWidget(m_list->item(i));
        const bool focused = i == index;
        card->setProperty("look", "focusRow");
        AppStyleSheet::setState(card, "focused", focused);
    }
    if (index >= 0)
        m_list->verticalScrollBar()->setValue(index * kRowScrollStep);
}

void PickerFrame::setChips(const QString &caption, const QStringList &texts, const QString &chosen,
    const std::function<void(const QString &)> &onChosen)
{
    QLayout *layout = m_chips->layout();
    // Empties the layout but keeps it, since a widget holds one layout. The trailing stretch has
    // no widget, and deleting null does nothing.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_chips->setVisible(!texts.isEmpty());
    if (texts.isEmpty())
        return;
    if (!caption.isEmpty())
        layout->addWidget(new GlyphLabel(caption));
    for (const QString &text : texts) {
        auto *chip = new QPushButton(text);
        chip->setObjectName("pickerChip");
        chip->setFocusPolicy(Qt::NoFocus);
        const bool on = text == chosen;
        chip->setProperty("look", "chip");
        chip->setProperty("chosen", on);
        // Both captures are copies, because the caller's function and text need not outlive this
        // call.
        connect(chip, &QPushButton::clicked, this, [onChosen, text] { onChosen(text); });
        layout->addWidget(chip);
    }
    // addStretch belongs to QBoxLayout; the cast relies on the constructor having made a
    // QHBoxLayout.
    static_cast<QHBoxLayout *>(layout)->addStretch();
}

void PickerFrame::setChipsLoading(bool loading)
{
    m_chipsLoading->setVisible(loading);
}

void PickerFrame::showCount(int count)
{
    m_count->setText(QString::number(count));
    m_count->show();
}

QToolButton *PickerFrame::addHeaderButton(
    const QString &objectName, const QString &text, const QString &toolTip, bool leading)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(toolTip);
    button->setFocusPolicy(Qt::NoFocus);
    // Each leading button goes to the far left, before those added earlier; the others line up at
    // the right in call order.
    if (leading)
        m_header->insertWidget(0, button);
    else
        m_header->addWidget(button);
    return button;
}

QString PickerFrame::subject(const QString &label)
{
    // The match is case-sensitive and removes one prefix: "Select Party" gives "Party", while
    // "select party" stays as it is.
    static const QString select = QStringLiteral("Select ");
    return label.startsWith(select) ? label.mid(select.size()) : label;
}

int PickerFrame::firstEnabledRow() const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].enabled)
            return i;
    return -1;
}

bool PickerFrame::handleKey(QKeyEvent *event)
{
    return handleListKeys(event, [this](int index) {
        // The arrows also stop on blocked rows, and the index is -1 when no row can be chosen, so
        // both are checked again.
        if (index >= 0 && index < rowCount() && m_rows[index].enabled)
            emit rowClicked(index);
    });
}

void PickerFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Typing starts a search at once, also when the sheet was opened by a click on a field
    // that takes the focus back as the click ends.
    m_search->setFocus(Qt::PopupFocusReason);
    // Queued so that it runs after the current event. With this as context, the call is dropped if
    // the frame is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible() && !m_search->hasFocus())
                m_search->setFocus(Qt::PopupFocusReason);
        },
        Qt::QueuedConnection);
}

bool PickerFrame::handleListKeys(
    QKeyEvent *event, const std::function<void(int)> &choose, bool keypadEnter)
{
    switch (event->key()) {
    case Qt::Key_Down:
        // From no highlight (-1) Down goes to row 0. With no rows, -1 < -1 fails and nothing
        // moves, yet the key is consumed.
        if (focusedRow() < rowCount() - 1)
            setFocusedRow(focusedRow() + 1);
        return true;
    case Qt::Key_Up:
        if (focusedRow() > 0) {
            setFocusedRow(focusedRow() - 1);
        } else if (focusedRow() == 0) {
            setFocusedRow(-1);
            searchField()->setFocus();
        }
        return true;
    case Qt::Key_Enter:
        if (!keypadEnter)
            return false;
        [[fallthrough]];
    case Qt::Key_Return:
        // With nothing highlighted, Enter takes the top row the search has left.
        choose(focusedRow() >= 0 ? focusedRow() : firstEnabledRow());
        return true;
    default:
        return false;
    }
}

bool PickerFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A false result lets the line edit handle the key, which is how ordinary characters get
    // typed.
    if (watched == m_search && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent *>(event));
    // Accepting the override claims Up and Down for the field, so they arrive as key presses
    // instead of triggering a shortcut.
    if (watched == m_search && event->type() == QEvent::ShortcutOverride) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PickerFrame::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void PickerFrame::finishSheet()
{
    // The result is empty because the choice travels through the callback in chooseAndFinish.
    // Outside a sheet this does nothing.
    if (BottomSheet *sheet = BottomSheet::of(this))
        sheet->finish(QVariant());
}

void PickerFrame::setEmptyText(const QString &text)
{
    m_emptyTitle->setText(text);
}

void PickerFrame::setListLoading(bool loading)
{
    // While this is set, rows may be replaced but stay out of sight until loading ends.
    m_isListLoading = loading;
    m_listLoading->setVisible(loading);
    refreshEmptyState();
}

void PickerFrame::refreshEmptyState()
{
    const bool empty = m_rows.isEmpty();
    m_list->setVisible(!empty && !m_isListLoading);
    m_empty->setVisible(empty && !m_isListLoading);
    // The hint about another search term makes sense only when a search emptied the list, not when
    // there were no items at all.
    m_emptyHint->setVisible(empty && !m_search->text().isEmpty());
}

} // namespace torvane
