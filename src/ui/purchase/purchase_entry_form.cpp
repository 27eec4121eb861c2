/*
 * Adds a broker picker, the notes field and a save bar to the shared trade form. The form state is
 * the single source for what the bar shows: a click passes to the save action or the cancel
 * callback, and sync() later redraws the buttons from isEditMode and isSaving. saveBar() creates
 * both buttons while the constructor lays out the form, and sync() uses them unchecked, so it must
 * not run earlier.
 */
#include "ui/purchase/purchase_entry_form.h"

#include "services/trade/trade_kind.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/masters/master_widgets.h"
#include "ui/purchase/purchase_form_state.h"
#include "ui/trade/trade_form_field.h"
#include "ui/trade/trade_screen_traits.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace torvane {

PurchaseEntryForm::PurchaseEntryForm(PurchaseFormState *state, Actions actions,
    std::function<void()> selectBroker, std::function<void()> cancel, QWidget *parent)
    : TradeEntryForm(state, TradeScreenTraits::of(TradeKind::Purchase), std::move(actions), parent)
    , m_purchase(state)
    , m_cancelEdit(std::move(cancel))
{
    setObjectName(QStringLiteral("purchaseEntryForm"));
    auto *broker = TradeFormField::picker(QStringLiteral("Broker"), QStringLiteral("Select broker"),
        QStringLiteral("brokerField"), std::move(selectBroker));
    // Ties the box to the state's controller, through which resetForm() and fillFromPurchase() set
    // the broker text.
    m_purchase->brokerController.bind(broker->lineEdit());
    lay({broker, notesField()}, {}, saveBar());
}

QWidget *PurchaseEntryForm::saveBar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_cancel = MasterWidgets::submitButton(QStringLiteral("cancelEditButton"), bar);
    m_cancel->setText(QStringLiteral("Cancel"));
    // Called without a check, so the constructor must be given a non-empty cancel callback.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelEdit(); });
    m_save = MasterWidgets::submitButton(QStringLiteral("savePurchaseButton"), bar);
    m_save->setIcon(masterGlyphIcon(QStringLiteral("💾"), AppTheme::Role::OnFill));
    // The flag is tested again here because the button is disabled only at the next sync(); a
    // second click before that would start another save.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!m_purchase->isSaving)
            actions().save();
    });
    row->addWidget(m_cancel);
    row->addWidget(m_save);
    return bar;
}

bool PurchaseEntryForm::validate()
{
    return voucherNumberField()->validate();
}

void PurchaseEntryForm::sync()
{
    TradeEntryForm::sync();
    const bool editing = m_purchase->isEditMode;
    // Hidden during a save, so an edit can't be cancelled from here while its update is running.
    m_cancel->setVisible(editing && !m_purchase->isSaving);
    m_save->setEnabled(!m_purchase->isSaving);
    if (m_purchase->isSaving)
        m_save->setText(editing ? QStringLiteral("Updating...") : QStringLiteral("Saving..."));
    else
        m_save->setText(editing ? QStringLiteral("Update") : QStringLiteral("Save Purchase"));
}

} // namespace torvane
