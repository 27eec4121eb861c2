/*
 * Builds the foot of a voucher form and keeps its look in step with the state the owner pushes in.
 * The card computes no totals and saves nothing: amounts, banner, edit mode and submitting state
 * come in through the setters, and button clicks go out as signals. Edit mode and submitting are
 * stored as two flags, and refreshSave() derives the save button's text, icon and spinner from
 * both, so the setters can be called in either order.
 */
#include "ui/vouchers/voucher_summary_card.h"

#include "core/number_text.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/role_icon.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/masters/master_widgets.h"
#include "ui/tables/section_body_container.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The caller creates the value label and keeps the pointer for later updates; adding it to the
// column makes the box its parent, so it is destroyed with the box.
QWidget *totalBox(const QString &caption, const QString &arrow, const char *tone, QLabel *value)
{
    auto *box = new QWidget;
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "voucherTotalBox");
    box->setProperty("stripe", tone);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 10, 14, 10);
    auto *label = new GlyphLabel(arrow + QStringLiteral("  ") + caption);
    label->setProperty("look", "muted");
    column->addWidget(label);
    value->setProperty("look", "voucherTotal");
    column->addWidget(value);
    return box;
}

} // namespace

// Keeps a reference to the traits, not a copy, so the traits object must outlive the card.
VoucherSummaryCard::VoucherSummaryCard(const CashVoucherTraits &traits, QWidget *parent)
    : QWidget(parent)
    , m_traits(traits)
{
    setObjectName("voucherSummaryCard");
    m_debit = new GlyphLabel;
    m_debit->setObjectName("totalDebitValue");
    m_credit = new GlyphLabel;
    m_credit->setObjectName("totalCreditValue");
    auto *totals = new QWidget;
    auto *totalsRow = new QHBoxLayout(totals);
    totalsRow->setContentsMargins(0, 0, 0, 0);
    totalsRow->addWidget(
        totalBox(QStringLiteral("Total Debit"), QStringLiteral("↗"), "positive", m_debit));
    totalsRow->addWidget(
        totalBox(QStringLiteral("Total Credit"), QStringLiteral("↘"), "negative", m_credit));

    m_banner = new QWidget;
    m_banner->setObjectName("balanceErrorBanner");
    m_banner->setAttribute(Qt::WA_StyledBackground);
    m_banner->setProperty("look", "voucherErrorBanner");
    auto *bannerRow = new QHBoxLayout(m_banner);
    auto *icon = new GlyphLabel;
    RoleIcon::show(icon, LineIcon::icon(LineIcon::Kind::Error, AppTheme::Role::Negative), 18);
    bannerRow->addWidget(icon);
    bannerRow->addWidget(new GlyphLabel(QStringLiteral("Total Debit must equal Total Credit")), 1);
    // An explicit hide keeps the banner hidden when the card itself is later shown.
    m_banner->hide();

    m_save = MasterWidgets::submitButton(QStringLiteral("voucherSaveButton"));
    // The spinner is a child of the button but sits in no layout, so refreshSave() has to place it
    // by hand.
    m_spinner = new QProgressBar(m_save);
    m_spinner->setObjectName("saveSpinner");
    // An empty range makes Qt draw a busy indicator instead of a percentage.
    m_spinner->setRange(0, 0);
    m_spinner->setTextVisible(false);
    m_spinner->setFixedSize(60, 6);
    m_spinner->hide();
    connect(m_save, &QPushButton::clicked, this, &VoucherSummaryCard::saveClicked);

    m_cancelEdit = new QPushButton(QStringLiteral("Cancel Edit"));
    m_cancelEdit->setObjectName("cancelEditButton");
    m_clear = new QPushButton(QStringLiteral("Clear Form"));
    m_clear->setObjectName("clearFormButton");
    connect(m_cancelEdit, &QPushButton::clicked, this, &VoucherSummaryCard::cancelEditClicked);
    connect(m_clear, &QPushButton::clicked, this, &VoucherSummaryCard::clearClicked);
    auto *resets = new QWidget;
    auto *resetRow = new QHBoxLayout(resets);
    resetRow->setContentsMargins(0, 0, 0, 0);
    resetRow->addWidget(m_cancelEdit, 1);
    resetRow->addWidget(m_clear, 1);

    auto *section = new SectionBodyContainer(traits.word + QStringLiteral(" Summary & Actions"),
        LineIcon::icon(LineIcon::Kind::Check, AppTheme::Role::BrandText),
        {totals, m_banner, m_save, resets});
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(section);
    // These run last because they use the labels, the cancel button, the save button and the
    // spinner built above.
    setTotals({}, {});
    setEditMode(false);
}

// Both totals share one tone taken from a plain equality test: 500 against 500 turns both
// positive, 500 against 450 turns both negative. The "balanced" property on the debit label
// records the same result.
void VoucherSummaryCard::setTotals(Money debit, Money credit)
{
    const char *tone = debit == credit ? "positive" : "negative";
    m_debit->setText(NumberText::indianRupees(debit.toDouble()));
    m_credit->setText(NumberText::indianRupees(credit.toDouble()));
    for (QLabel *label : {m_debit, m_credit})
        AppStyleSheet::setState(label, "ink", tone);
    m_debit->setProperty("balanced", debit == credit);
}

// Showing needs both the caller's request and a voucher kind whose traits want the banner;
// setTotals() does not touch it, so the caller must update it when the totals change.
void VoucherSummaryCard::setBannerShown(bool shown)
{
    m_banner->setVisible(shown && m_traits.balanceBanner);
}

void VoucherSummaryCard::setEditMode(bool editing)
{
    m_editing = editing;
    m_cancelEdit->setVisible(editing);
    refreshSave();
}

void VoucherSummaryCard::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    m_cancelEdit->setEnabled(!submitting);
    m_clear->setEnabled(!submitting);
    refreshSave();
}

// Submitting wins over editing: the text and icon are blanked to leave room for the spinner, and
// m_editing picks "Update" or "Save" again once the save ends.
void VoucherSummaryCard::refreshSave()
{
    m_save->setEnabled(!m_submitting);
    m_save->setText(m_submitting ? QString()
            : m_editing          ? QStringLiteral("Update ") + m_traits.word
                                 : QStringLiteral("Save ") + m_traits.word);
    m_save->setIcon(m_submitting
            ? QIcon()
            : masterGlyphIcon(
                m_editing ? QStringLiteral("⟳") : QStringLiteral("🧾"), AppTheme::Role::OnFill));
    m_spinner->setVisible(m_submitting);
    // Centres the spinner for the button's present size, so a 300 by 46 button puts the 60 by 6
    // spinner at 120, 20.
    m_spinner->move(
        (m_save->width() - m_spinner->width()) / 2, (m_save->height() - m_spinner->height()) / 2);
}

} // namespace torvane
