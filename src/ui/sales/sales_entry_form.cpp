/*
 * Extends the shared trade form with the sale's own boxes and its save button. The constructor
 * makes the widgets, ties the boxes to text controllers in the form state and hands everything to
 * the base class's lay. Clicking a box calls one of the Sheets callbacks, and saving goes through
 * the actions held by the base. sync brings the button in line with the isSaving flag in the
 * state.
 */
#include "ui/sales/sales_entry_form.h"

#include "services/trade/trade_kind.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/masters/master_widgets.h"
#include "ui/sales/sales_form_state.h"
#include "ui/tables/section_body_container.h"
#include "ui/trade/trade_form_field.h"
#include "ui/trade/trade_screen_traits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace torvane {

namespace {

QIcon glyph(const QString &text)
{
    return masterGlyphIcon(text, AppTheme::Role::BrandText);
}

} // namespace

// The state is kept as a plain pointer, in the base and again as m_sales for the sales fields, so
// it must outlive the form. The Sheets callbacks are called without a check and must all be set:
// an empty std::function throws when called.
SalesEntryForm::SalesEntryForm(
    SalesFormState *state, Actions actions, Sheets sheets, QWidget *parent)
    : TradeEntryForm(state, TradeScreenTraits::of(TradeKind::Sale), std::move(actions), parent)
    , m_sales(state)
    , m_sheets(std::move(sheets))
{
    setObjectName(QStringLiteral("salesEntryForm"));
    using F = TradeFormField;
    auto *billing = F::picker(
        QStringLiteral("Billing Type"), QStringLiteral("Tap to configure billing/shipping"),
        QStringLiteral("billingTypeField"), [this] { m_sheets.openBillingShipping(); },
        F::Arrow::Forward);
    m_sales->billingTypeController.bind(billing->lineEdit());
    m_save = MasterWidgets::submitButton(QStringLiteral("saveSalesButton"));
    m_save->setIcon(masterGlyphIcon(QStringLiteral("💾"), AppTheme::Role::OnFill));
    // isSaving is tested at the click as well, because the button is disabled only at the next
    // sync and a second click could come before it. The actions are fetched from the base, since
    // the constructor's parameter has been moved from.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!m_sales->isSaving)
            this->actions().save();
    });
    lay({billing, notesField()}, {transportSection(), ewaySection()}, m_save);
}

QWidget *SalesEntryForm::transportSection()
{
    using F = TradeFormField;
    auto *transport = F::picker(
        QStringLiteral("Transport Details"), QStringLiteral("Tap to configure transport"),
        QStringLiteral("transportDetailsField"), [this] { m_sheets.openTransport(); },
        F::Arrow::Forward);
    m_sales->transporterNameController.bind(transport->lineEdit());
    auto *broker = F::picker(
        QStringLiteral("Broker Details"), QStringLiteral("Tap to configure broker"),
        QStringLiteral("brokerDetailsField"), [this] { m_sheets.openBroker(); }, F::Arrow::Forward);
    m_sales->brokerNameController.bind(broker->lineEdit());
    return new SectionBodyContainer(QStringLiteral("Transport Details"), glyph(QStringLiteral("🚚")),
        {F::row({{transport, 2}, {broker, 1}, {nullptr, 1}})});
}

// The section has an empty body and no controller is bound here; the badge is its only content.
QWidget *SalesEntryForm::ewaySection()
{
    auto *badge = new GlyphLabel(QStringLiteral("Coming Soon"));
    badge->setObjectName(QStringLiteral("ewayComingSoon"));
    badge->setProperty("look", "tradeSoonBadge");
    return new SectionBodyContainer(
        QStringLiteral("E-way Bill & E-Invoice"), glyph(QStringLiteral("🚛")), {}, badge);
}

void SalesEntryForm::sync()
{
    // The base refreshes the shared part first, then the button follows isSaving. Whoever changes
    // that flag has to call sync for the button to show it.
    TradeEntryForm::sync();
    m_save->setEnabled(!m_sales->isSaving);
    m_save->setText(m_sales->isSaving ? QStringLiteral("Saving...") : QStringLiteral("Save Sales"));
}

} // namespace torvane
