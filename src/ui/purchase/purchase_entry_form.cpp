#include "ui/purchase/purchase_entry_form.h"

#include "core/number_text.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/key_hint_line.h"
#include "ui/foundation/shortcut_intent.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/masters/master_widgets.h"
#include "ui/purchase/purchase_form_state.h"
#include "ui/purchase/purchase_rules.h"
#include "ui/sales/sales_bill_sundry_table.h"
#include "ui/sales/sales_form_field.h"
#include "ui/sales/sales_item_table.h"
#include "ui/tables/section_body_container.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

const QColor kPurple(0x6A, 0x0D, 0xAD);

QIcon glyph(const QString &text)
{
    return masterGlyphIcon(text, kPurple);
}

QPushButton *addButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(QStringLiteral("+ ") + text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(MasterWidgets::purpleButtonStyle());
    return button;
}

} // namespace

PurchaseEntryForm::PurchaseEntryForm(PurchaseFormState *state, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("purchaseEntryForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(new KeyHintLine({QStringLiteral("Tab moves between boxes"),
        QStringLiteral("Enter or Space opens a picker box"),
        ShortcutIntents::label(ShortcutIntent::Save),
        ShortcutIntents::label(ShortcutIntent::Back)}));
    for (QWidget *section :
        {invoiceSection(), itemSection(), billSundrySection(), totalSection()}) {
        section->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        column->addWidget(section);
    }
    column->addWidget(saveBar());
    column->addStretch(1);
    sync();
}

CentralizedTextField *PurchaseEntryForm::field(const QString &objectName) const
{
    return findChild<CentralizedTextField *>(objectName);
}

QWidget *PurchaseEntryForm::invoiceSection()
{
    using F = SalesFormField;
    m_voucherNumber = new CentralizedTextField({.label = QStringLiteral("Voucher No."),
        .hint = QStringLiteral("Enter voucher number"),
        .prefixIcon = glyph(QStringLiteral("#")),
        .validator =
            [](const QString &text) {
                return text.isEmpty() ? QStringLiteral("Voucher Number is required") : QString();
            },
        .onSubmitted = [this](const QString &) { m_actions.selectVoucherDate(); },
        .objectName = QStringLiteral("voucherNumberField")});
    m_state->voucherNumberController.bind(m_voucherNumber->lineEdit());
    m_voucherDate = F::picker(
        QStringLiteral("Voucher Date"), QStringLiteral("Select date"),
        QStringLiteral("voucherDateField"), [this] { m_actions.selectVoucherDate(); },
        F::Arrow::None);
    auto *party = F::picker(QStringLiteral("Party Name"), QStringLiteral("Select party"),
        QStringLiteral("partyField"), [this] { m_actions.selectParty(); });
    m_state->partyController.bind(party->lineEdit());
    m_gstNature = F::picker(QStringLiteral("GST Nature"), QStringLiteral("Select GST nature"),
        QStringLiteral("gstNatureField"), [this] { m_actions.selectGstNature(); });
    auto *centre
        = F::picker(QStringLiteral("Material Centre"), QStringLiteral("Select material centre"),
            QStringLiteral("materialCentreField"), [this] { m_actions.selectMaterialCentre(); });
    m_state->materialCentreController.bind(centre->lineEdit());
    auto *broker = F::picker(QStringLiteral("Broker"), QStringLiteral("Select broker"),
        QStringLiteral("brokerField"), [this] { m_actions.selectBroker(); });
    m_state->brokerController.bind(broker->lineEdit());
    auto *notes = F::typed(QStringLiteral("Notes"), QStringLiteral("Add notes (optional)"),
        QStringLiteral("notesField"));
    m_state->notesController.bind(notes->lineEdit());
    return new SectionBodyContainer(QStringLiteral("Invoice Details"),
        glyph(QStringLiteral("🧾")),
        {F::row(
             {{m_voucherNumber, 1}, {m_voucherDate, 1}, {party, 1}, {m_gstNature, 1}, {centre, 1}}),
            F::row({{broker, 1}, {notes, 1}})});
}

QWidget *PurchaseEntryForm::itemSection()
{
    PurchaseFormState &state = *m_state;
    m_items = new SalesItemTable(&state.purchaseItems,
        {.quantity
            = [&state](PurchaseItem &row,
                  const QString &text) { PurchaseRules::applyQuantityText(state, row, text); },
            .price = [&state](PurchaseItem &row,
                         const QString &text) { PurchaseRules::applyPriceText(state, row, text); },
            .amount
            = [&state](PurchaseItem &row,
                  const QString &text) { PurchaseRules::applyAmountText(state, row, text); },
            .remove
            = [&state](const PurchaseItem &row) { return PurchaseRules::removeItem(state, row); }},
        {.selectProduct = [this](int row) { m_actions.selectProduct(row); },
            .openQuantity = [this](int row) { m_actions.openQuantity(row); },
            .selectUnit = [this](int row) { m_actions.selectUnit(row); },
            .changed = [this] { sync(); }});
    QPushButton *add = addButton(QStringLiteral("Add Item"), QStringLiteral("addItemButton"));
    connect(add, &QPushButton::clicked, this, [this] {
        PurchaseRules::addItem(*m_state);
        sync();
    });
    return new SectionBodyContainer(
        QStringLiteral("Purchase Items"), glyph(QStringLiteral("📦")), {m_items}, add);
}

QWidget *PurchaseEntryForm::billSundrySection()
{
    PurchaseFormState &state = *m_state;
    m_sundries = new SalesBillSundryTable({.rows = &state.billSundryItems,
                                              .rules = [&state] { return state.billSundryRules(); },
                                              .positivity = &state.billSundryPositivity,
                                              .taxAccounts = &state.taxAccounts},
        {.selectBillSundry = [this](int index) { m_actions.selectBillSundry(index); },
            .remove =
                [&state](int index) {
                    state.billSundryItems.removeAt(index);
                    state.billSundryRules().recalculateAll();
                },
            .changed = [this] { sync(); }});
    QPushButton *add = addButton(QStringLiteral("Add Charge"), QStringLiteral("addChargeButton"));
    connect(add, &QPushButton::clicked, this, [this] {
        m_state->billSundryItems.append(PurchaseFormState::emptyBillSundry());
        sync();
    });
    return new SectionBodyContainer(
        QStringLiteral("Bill Sundry"), glyph(QStringLiteral("🧮")), {m_sundries}, add);
}

QWidget *PurchaseEntryForm::totalSection()
{
    const SalesFormField::Totals totals
        = SalesFormField::totalSummary(QStringLiteral("Grand Total:"));
    m_itemsTotal = totals.items;
    m_sundryTotal = totals.billSundries;
    m_grandTotal = totals.grand;
    return totals.section;
}

QWidget *PurchaseEntryForm::saveBar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_cancel = MasterWidgets::submitButton(QStringLiteral("cancelEditButton"), bar);
    m_cancel->setText(QStringLiteral("Cancel"));
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_actions.cancel(); });
    m_save = MasterWidgets::submitButton(QStringLiteral("savePurchaseButton"), bar);
    m_save->setIcon(masterGlyphIcon(QStringLiteral("💾"), Qt::white));
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!m_state->isSaving)
            m_actions.save();
    });
    row->addWidget(m_cancel);
    row->addWidget(m_save);
    return bar;
}

bool PurchaseEntryForm::validate()
{
    return m_voucherNumber->validate();
}

void PurchaseEntryForm::sync()
{
    m_voucherDate->setText(m_state->voucherDate.toString(QStringLiteral("dd/MM/yyyy")));
    m_gstNature->setText(m_state->gstNature);
    SalesFormField::setVoucherMark(
        m_voucherNumber, m_state->isValidatingVoucher, m_state->isVoucherNumberValid);
    m_items->sync();
    m_sundries->sync();
    const Money sundries = m_state->billSundryTotal();
    m_itemsTotal->setText(NumberText::rupees(m_state->itemsTotal().toDouble()));
    m_sundryTotal->setText(NumberText::rupees(sundries.toDouble()));
    m_sundryTotal->setStyleSheet(
        sundries < Money() ? QStringLiteral("color:#E53935;") : QStringLiteral("color:#43A047;"));
    m_grandTotal->setText(NumberText::rupees(m_state->grandTotal().toDouble()));
    const bool editing = m_state->isEditMode;
    m_cancel->setVisible(editing && !m_state->isSaving);
    m_save->setEnabled(!m_state->isSaving);
    if (m_state->isSaving)
        m_save->setText(editing ? QStringLiteral("Updating...") : QStringLiteral("Saving..."));
    else
        m_save->setText(editing ? QStringLiteral("Update") : QStringLiteral("Save Purchase"));
}

} // namespace torvane
