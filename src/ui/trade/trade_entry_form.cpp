/*
 * Builds the part of a voucher entry screen that is driven by one shared TradeFormState: voucher
 * details, items, charges and totals. The constructor makes the head boxes, and lay() then places
 * them, creates the tables and runs the first sync(). Typed values go into the state, choices go
 * out through the caller's actions, and sync() copies the state back into the widgets. Edits in
 * either table end in sync(), so rows, tab order and totals are renewed together.
 */
#include "ui/trade/trade_entry_form.h"

#include "core/number_text.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/key_hint_line.h"
#include "ui/foundation/shortcut_intent.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/masters/master_widgets.h"
#include "ui/tables/section_body_container.h"
#include "ui/trade/trade_bill_sundry_table.h"
#include "ui/trade/trade_form_field.h"
#include "ui/trade/trade_form_state.h"
#include "ui/trade/trade_item_table.h"
#include "ui/trade/trade_screen_traits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QIcon glyph(const QString &text)
{
    return masterGlyphIcon(text, AppTheme::Role::BrandText);
}

QPushButton *addButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(QStringLiteral("+ ") + text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    MasterWidgets::setPurpleLook(button);
    return button;
}

} // namespace

// The state is kept as a bare pointer and must outlive the form. The boxes made here have no place
// until lay() runs, and Notes is not put into any section by this class, so the widgets handed to
// lay() need to include it.
TradeEntryForm::TradeEntryForm(
    TradeFormState *state, const TradeScreenTraits &traits, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_traits(traits)
    , m_actions(std::move(actions))
{
    using F = TradeFormField;
    // Enter in this box always passes true to selectVoucherDate, whereas a click on the date box
    // passes the screen's dateFieldOpensParty trait.
    CentralizedTextField::Options number {.label = QStringLiteral("Voucher No."),
        .hint = QStringLiteral("Enter voucher number"),
        .prefixIcon = glyph(QStringLiteral("#")),
        .onSubmitted = [this](const QString &) { m_actions.selectVoucherDate(true); },
        .objectName = QStringLiteral("voucherNumberField")};
    // Only screens with a refusal text get a validator. It returns that text for an empty number
    // and an empty string, meaning no error, for anything else.
    if (const QString refusal = traits.numberRequiredText; !refusal.isEmpty())
        number.validator
            = [refusal](const QString &text) { return text.isEmpty() ? refusal : QString(); };
    m_voucherNumber = new CentralizedTextField(number);
    m_state->voucherNumberController.bind(m_voucherNumber->lineEdit());
    m_voucherDate = F::picker(
        QStringLiteral("Voucher Date"), QStringLiteral("Select date"),
        QStringLiteral("voucherDateField"),
        [this] { m_actions.selectVoucherDate(m_traits.dateFieldOpensParty); }, F::Arrow::None);
    m_gstNature = F::picker(QStringLiteral("GST Nature"), QStringLiteral("Select GST nature"),
        QStringLiteral("gstNatureField"), [this] { m_actions.selectGstNature(); });
    CentralizedTextField::Options notes {.label = QStringLiteral("Notes"),
        .hint = QStringLiteral("Add notes (optional)"),
        .objectName = QStringLiteral("notesField")};
    // This action is optional, so the handler is set only when there is one; calling an empty
    // std::function would throw. The other actions are called unchecked and must be supplied.
    if (m_actions.notesSubmitted)
        notes.onSubmitted = [this](const QString &) { m_actions.notesSubmitted(); };
    m_notes = new CentralizedTextField(notes);
    m_state->notesController.bind(m_notes->lineEdit());
}

// Finds a box only once it has been placed inside the form, and gives null otherwise. Names
// repeated on each charge line, such as percentField, need the table's own field(index, name).
CentralizedTextField *TradeEntryForm::field(const QString &objectName) const
{
    return findChild<CentralizedTextField *>(objectName);
}

// Call this once, after construction: it installs the form's layout, and a widget takes only one.
// The caller's own sections go between the charges and the totals, and the save area comes last.
void TradeEntryForm::lay(
    QList<QWidget *> secondRow, QList<QWidget *> ownSections, QWidget *saveArea)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(new KeyHintLine(m_traits.keyHints
        + QStringList {ShortcutIntents::label(ShortcutIntent::Save),
            ShortcutIntents::label(ShortcutIntent::Back)}));
    QList<QWidget *> sections {invoiceSection(secondRow), itemSection(), billSundrySection()};
    sections << ownSections << totalSection();
    for (QWidget *section : sections) {
        // A fixed vertical policy holds each section at its hinted height, so spare room goes to
        // the stretch at the bottom.
        section->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        column->addWidget(section);
    }
    column->addWidget(saveArea);
    column->addStretch(1);
    // The first sync that does anything, as the tables and total labels it writes to now exist.
    sync();
}

QWidget *TradeEntryForm::invoiceSection(const QList<QWidget *> &secondRow)
{
    using F = TradeFormField;
    auto *party = F::picker(m_traits.partyLabel, m_traits.partyHint, m_traits.partyField,
        [this] { m_actions.selectParty(); });
    m_state->partyController.bind(party->lineEdit());
    auto *centre
        = F::picker(QStringLiteral("Material Centre"), QStringLiteral("Select material centre"),
            QStringLiteral("materialCentreField"), [this] { m_actions.selectMaterialCentre(); });
    m_state->materialCentreController.bind(centre->lineEdit());
    QList<std::pair<QWidget *, int>> second;
    for (QWidget *cell : secondRow)
        second.append({cell, 1});
    return new SectionBodyContainer(QStringLiteral("Invoice Details"),
        glyph(QStringLiteral("🧾")),
        {F::row(
             {{m_voucherNumber, 1}, {m_voucherDate, 1}, {party, 1}, {m_gstNature, 1}, {centre, 1}}),
            F::row(second)});
}

QWidget *TradeEntryForm::itemSection()
{
    TradeFormState *state = m_state;
    // Each edit is applied to the state first and reported through changed, which syncs the whole
    // form, so an altered price reaches the totals at once.
    m_items = new TradeItemTable(&state->items(),
        {.quantity
            = [state](TradeItem &row, const QString &text) { state->applyQuantityText(row, text); },
            .price
            = [state](TradeItem &row, const QString &text) { state->applyPriceText(row, text); },
            .amount
            = [state](TradeItem &row, const QString &text) { state->applyAmountText(row, text); },
            .remove = [state](const TradeItem &row) { return state->removeItem(row); }},
        {.selectProduct = [this](int row) { m_actions.selectProduct(row); },
            .openQuantity = [this](int row) { m_actions.openQuantity(row); },
            .selectUnit = [this](int row) { m_actions.selectUnit(row); },
            .nextLine = [this](int row) { goToNextLine(row); },
            .changed = [this] { sync(); }});
    QPushButton *add = addButton(QStringLiteral("Add Item"), QStringLiteral("addItemButton"));
    m_addItem = add;
    connect(add, &QPushButton::clicked, this, [this] {
        m_state->addItem();
        sync();
    });
    return new SectionBodyContainer(
        m_traits.itemsTitle, glyph(QStringLiteral("📦")), {m_items}, add);
}

QWidget *TradeEntryForm::billSundrySection()
{
    TradeFormState *state = m_state;
    // The table works directly on the state's own lists. The rules are a function rather than a
    // stored object, so each edit asks the state for them again.
    m_sundries = new TradeBillSundryTable({.rows = &state->billSundryItems,
                                              .rules = [state] { return state->billSundryRules(); },
                                              .positivity = &state->billSundryPositivity,
                                              .taxAccounts = &state->taxAccounts},
        {.selectBillSundry = [this](int index) { m_actions.selectBillSundry(index); },
            .remove = [state](int index) { state->removeBillSundry(index); },
            .changed = [this] { sync(); }});
    QPushButton *add = addButton(QStringLiteral("Add Charge"), QStringLiteral("addChargeButton"));
    m_addCharge = add;
    connect(add, &QPushButton::clicked, this, [this] {
        m_state->addBillSundry();
        sync();
    });
    return new SectionBodyContainer(
        QStringLiteral("Bill Sundry"), glyph(QStringLiteral("🧮")), {m_sundries}, add);
}

QWidget *TradeEntryForm::totalSection()
{
    const TradeFormField::Totals totals = TradeFormField::totalSummary(m_traits.grandTotalLabel);
    m_itemsTotal = totals.items;
    m_sundryTotal = totals.billSundries;
    m_grandTotal = totals.grand;
    return totals.section;
}

// Call this after any change to the state made outside the form's own handlers, since nothing here
// watches the state.
void TradeEntryForm::sync()
{
    if (!m_items)
        return; // not laid out yet
    m_voucherDate->setText(m_state->voucherDate.toString(QStringLiteral("dd/MM/yyyy")));
    m_gstNature->setText(m_state->gstNature);
    TradeFormField::setVoucherMark(
        m_voucherNumber, m_state->isValidatingVoucherNumber, m_state->isVoucherNumberValid);
    m_items->sync();
    m_sundries->sync();
    // Must follow both table syncs, because a rebuild replaces the widgets that Tab passes
    // through.
    orderTabs();
    const Money items = m_state->itemsTotal();
    const Money sundries = m_state->billSundryTotal();
    m_itemsTotal->setText(NumberText::rupees(items.toDouble()));
    m_sundryTotal->setText(NumberText::rupees(sundries.toDouble()));
    // Zero counts as positive, as only a sum below zero is negative. With items of 1000 and
    // charges of -50 the charges look negative and the grand total is 950.
    if (m_traits.colorsSundryTotal)
        AppStyleSheet::setState(m_sundryTotal, "look",
            sundries < Money() ? QStringLiteral("negative") : QStringLiteral("positive"));
    // The sum is made in Money and turned into a double only for display.
    m_grandTotal->setText(NumberText::rupees((items + sundries).toDouble()));
}

// Reads the mark back from the box itself; a property that was never set gives an empty string.
QString TradeEntryForm::voucherMark() const
{
    return m_voucherNumber->property("mark").toString();
}

void TradeEntryForm::showNumberTaken(bool taken)
{
    // The message names the number without outer spaces, so " 12 " is reported as 12. Passing
    // false clears the error.
    const QString number = m_state->voucherNumberController.text().trimmed();
    m_voucherNumber->setErrorText(taken ? m_traits.numberTakenText.arg(number) : QString());
}

void TradeEntryForm::focusBox(const QString &objectName)
{
    CentralizedTextField *box = field(objectName);
    if (!box)
        return;
    // A box that refuses focus itself hands it to its inner editor; any other box takes it
    // directly.
    QWidget *target = box->focusPolicy() == Qt::NoFocus ? box->editor() : box;
    target->setFocus(Qt::OtherFocusReason);
}

// Moves on from the given line, adding one at the end if needed. With two lines, row 1 gives next
// = 2, which is past the end, so a third is added; from row 0 the existing second line is used.
void TradeEntryForm::goToNextLine(int row)
{
    const int next = row + 1;
    if (next >= m_state->items().size()) {
        m_state->addItem();
        // Needed before the lookup below, so that the table has widgets for the new line.
        sync();
    }
    // Stops here if the state added no line, which keeps at(next) within range.
    if (next >= m_state->items().size())
        return;
    if (CentralizedTextField *item = m_items->field(next, QStringLiteral("itemField")))
        item->setFocus(Qt::OtherFocusReason);
    // An empty line goes straight to choosing a product, while a filled one only receives the
    // focus.
    if (m_state->items().at(next)->item.isEmpty())
        m_actions.selectProduct(next);
}

void TradeEntryForm::orderTabs()
{
    // Rows come and go, and the section buttons stand before their rows in the layout: after
    // Notes, Tab goes through the item rows, "Add Item", the charges and "Add Charge".
    if (!m_addCharge)
        return;
    // The stops are gathered afresh each time, since the tables' widgets may have been replaced
    // since the last sync.
    QList<QWidget *> stops {m_notes->editor()};
    stops << TradeFormField::tabStops(m_items) << m_addItem << TradeFormField::tabStops(m_sundries)
          << m_addCharge;
    TradeFormField::chainTabs(stops);
}

} // namespace torvane
