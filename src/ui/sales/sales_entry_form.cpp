#include "ui/sales/sales_entry_form.h"

#include "core/number_text.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/key_hint_line.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/shortcut_intent.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/masters/master_widgets.h"
#include "ui/sales/sales_bill_sundry_rules.h"
#include "ui/sales/sales_bill_sundry_table.h"
#include "ui/sales/sales_form_field.h"
#include "ui/sales/sales_form_state.h"
#include "ui/sales/sales_item_rules.h"
#include "ui/sales/sales_item_table.h"
#include "ui/tables/section_body_container.h"

#include <QGridLayout>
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

} // namespace

SalesEntryForm::SalesEntryForm(SalesFormState *state, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("salesEntryForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(new KeyHintLine({QStringLiteral("Tab moves between boxes"),
        QStringLiteral("Enter or Space opens a picker box"),
        QStringLiteral("Enter in Notes picks the first item"),
        ShortcutIntents::label(ShortcutIntent::Save),
        ShortcutIntents::label(ShortcutIntent::Back)}));
    for (QWidget *section : {invoiceSection(), itemSection(), billSundrySection(),
             transportSection(), ewaySection(), totalSection()}) {
        section->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        column->addWidget(section);
    }
    m_save = MasterWidgets::submitButton(QStringLiteral("saveSalesButton"), this);
    m_save->setIcon(masterGlyphIcon(QStringLiteral("💾"), Qt::white));
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!m_state->isSaving)
            m_actions.save();
    });
    column->addWidget(m_save);
    column->addStretch(1);
    sync();
}

CentralizedTextField *SalesEntryForm::field(const QString &objectName) const
{
    return findChild<CentralizedTextField *>(objectName);
}

QWidget *SalesEntryForm::invoiceSection()
{
    using F = SalesFormField;
    m_voucherNumber = new CentralizedTextField({.label = QStringLiteral("Voucher No."),
        .hint = QStringLiteral("Enter voucher number"),
        .prefixIcon = glyph(QStringLiteral("#")),
        .onSubmitted = [this](const QString &) { m_actions.selectVoucherDate(true); },
        .objectName = QStringLiteral("voucherNumberField")});
    m_state->voucherNumberController.bind(m_voucherNumber->lineEdit());
    m_voucherDate = F::picker(
        QStringLiteral("Voucher Date"), QStringLiteral("Select date"),
        QStringLiteral("voucherDateField"), [this] { m_actions.selectVoucherDate(false); },
        F::Arrow::None);
    auto *account = F::picker(QStringLiteral("Account"), QStringLiteral("Select account"),
        QStringLiteral("accountField"), [this] { m_actions.selectAccount(); });
    m_state->partyController.bind(account->lineEdit());
    m_gstNature = F::picker(QStringLiteral("GST Nature"), QStringLiteral("Select GST nature"),
        QStringLiteral("gstNatureField"), [this] { m_actions.selectGstNature(); });
    auto *centre
        = F::picker(QStringLiteral("Material Centre"), QStringLiteral("Select material centre"),
            QStringLiteral("materialCentreField"), [this] { m_actions.selectMaterialCenter(); });
    m_state->materialCentreController.bind(centre->lineEdit());
    auto *billing = F::picker(
        QStringLiteral("Billing Type"), QStringLiteral("Tap to configure billing/shipping"),
        QStringLiteral("billingTypeField"), [this] { m_actions.openBillingShipping(); },
        F::Arrow::Forward);
    m_state->billingTypeController.bind(billing->lineEdit());
    m_notes = new CentralizedTextField({.label = QStringLiteral("Notes"),
        .hint = QStringLiteral("Add notes (optional)"),
        .onSubmitted = [this](const QString &) { m_actions.notesSubmitted(); },
        .objectName = QStringLiteral("notesField")});
    m_state->notesController.bind(m_notes->lineEdit());
    return new SectionBodyContainer(QStringLiteral("Invoice Details"),
        glyph(QStringLiteral("🧾")),
        {F::row({{m_voucherNumber, 1}, {m_voucherDate, 1}, {account, 1}, {m_gstNature, 1},
             {centre, 1}}),
            F::row({{billing, 1}, {m_notes, 1}})});
}

QPushButton *SalesEntryForm::smallAddButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(QStringLiteral("+ ") + text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(MasterWidgets::purpleButtonStyle());
    return button;
}

QWidget *SalesEntryForm::itemSection()
{
    SalesFormState &state = *m_state;
    m_items = new SalesItemTable(&m_state->saleItems,
        {.quantity
            = [&state](SaleItem &row,
                  const QString &text) { SalesItemRules::applyQuantityText(state, row, text); },
            .price = [&state](SaleItem &row,
                         const QString &text) { SalesItemRules::applyPriceText(state, row, text); },
            .amount
            = [&state](SaleItem &row,
                  const QString &text) { SalesItemRules::applyAmountText(state, row, text); },
            .remove
            = [&state](const SaleItem &row) { return SalesItemRules::removeItem(state, row); }},
        {.selectProduct = [this](int row) { m_actions.selectProduct(row); },
            .openQuantity = [this](int row) { m_actions.openQuantity(row); },
            .selectUnit = [this](int row) { m_actions.selectUnit(row); },
            .changed = [this] { sync(); }});
    QPushButton *add = smallAddButton(QStringLiteral("Add Item"), QStringLiteral("addItemButton"));
    connect(add, &QPushButton::clicked, this, [this] {
        SalesItemRules::addItem(*m_state);
        sync();
    });
    return new SectionBodyContainer(
        QStringLiteral("Sales Items"), glyph(QStringLiteral("📦")), {m_items}, add);
}

QWidget *SalesEntryForm::billSundrySection()
{
    SalesFormState &state = *m_state;
    m_sundries = new SalesBillSundryTable(
        {.rows = &state.billSundryItems,
            .rules = [&state] { return SalesBillSundryRules::rowsOf(state); },
            .positivity = &state.billSundryPositivity,
            .taxAccounts = &state.taxAccounts},
        {.selectBillSundry = [this](int index) { m_actions.selectBillSundry(index); },
            .remove
            = [&state](int index) { SalesBillSundryRules::deleteBillSundryRow(state, index); },
            .changed = [this] { sync(); }});
    QPushButton *add
        = smallAddButton(QStringLiteral("Add Charge"), QStringLiteral("addChargeButton"));
    connect(add, &QPushButton::clicked, this, [this] {
        SalesBillSundryRules::addBillSundryRow(*m_state);
        sync();
    });
    return new SectionBodyContainer(
        QStringLiteral("Bill Sundry"), glyph(QStringLiteral("🧮")), {m_sundries}, add);
}

QWidget *SalesEntryForm::transportSection()
{
    using F = SalesFormField;
    auto *transport = F::picker(
        QStringLiteral("Transport Details"), QStringLiteral("Tap to configure transport"),
        QStringLiteral("transportDetailsField"), [this] { m_actions.openTransport(); },
        F::Arrow::Forward);
    m_state->transporterNameController.bind(transport->lineEdit());
    auto *broker = F::picker(
        QStringLiteral("Broker Details"), QStringLiteral("Tap to configure broker"),
        QStringLiteral("brokerDetailsField"), [this] { m_actions.openBroker(); },
        F::Arrow::Forward);
    m_state->brokerNameController.bind(broker->lineEdit());
    return new SectionBodyContainer(QStringLiteral("Transport Details"), glyph(QStringLiteral("🚚")),
        {F::row({{transport, 2}, {broker, 1}, {nullptr, 1}})});
}

QWidget *SalesEntryForm::ewaySection()
{
    auto *badge = new QLabel(QStringLiteral("Coming Soon"));
    badge->setObjectName(QStringLiteral("ewayComingSoon"));
    badge->setStyleSheet(QStringLiteral(
        "background:#FFF3E0;color:#E65100;border-radius:8px;padding:2px 8px;font-weight:600;"));
    return new SectionBodyContainer(
        QStringLiteral("E-way Bill & E-Invoice"), glyph(QStringLiteral("🚛")), {}, badge);
}

QWidget *SalesEntryForm::totalSection()
{
    const SalesFormField::Totals totals
        = SalesFormField::totalSummary(QStringLiteral("Grand Total"));
    m_itemsTotal = totals.items;
    m_sundryTotal = totals.billSundries;
    m_grandTotal = totals.grand;
    return totals.section;
}

void SalesEntryForm::sync()
{
    m_voucherDate->setText(m_state->voucherDate.toString(QStringLiteral("dd/MM/yyyy")));
    m_gstNature->setText(m_state->gstNature);
    syncVoucherMark();
    m_items->sync();
    m_sundries->sync();
    const Money items = SalesBillSundryRules::itemsTotal(*m_state);
    const Money sundries = SalesBillSundryRules::billSundryTotal(*m_state);
    m_itemsTotal->setText(NumberText::rupees(items.toDouble()));
    m_sundryTotal->setText(NumberText::rupees(sundries.toDouble()));
    m_grandTotal->setText(NumberText::rupees((items + sundries).toDouble()));
    m_save->setEnabled(!m_state->isSaving);
    m_save->setText(m_state->isSaving ? QStringLiteral("Saving...") : QStringLiteral("Save Sales"));
}

void SalesEntryForm::syncVoucherMark()
{
    SalesFormField::setVoucherMark(
        m_voucherNumber, m_state->isValidatingVoucherNumber, m_state->isVoucherNumberValid);
}

QString SalesEntryForm::voucherMark() const
{
    return m_voucherNumber->property("mark").toString();
}

void SalesEntryForm::focusNotes()
{
    m_notes->lineEdit()->setFocus(Qt::OtherFocusReason);
}

} // namespace torvane
