/*
 * Lets the user enter a new value for an asset, shows the resulting gain or loss while typing, and
 * submits the revaluation. Each edit of the value runs refresh(true), which recalculates m_gain,
 * updates the labels and enables the action button only while the gain is not zero. confirm() then
 * validates the inputs and hands the work to submit(). The shared dialog parts, such as the body
 * layout and the action button, come from AssetDialogFrame.
 */
#include "ui/assets/asset_revaluation_dialog.h"

#include "services/masters/asset_service.h"
#include "ui/assets/asset_tab_parts.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Returns the message for the first test that fails, or an empty string when the value is usable:
// "abc" is no valid number, "0" is not greater than 0, "1500" passes. confirm() depends on the
// parse test here.
QString revaluedValueProblem(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter new value");
    const auto value = Money::parse(text);
    if (!value)
        return QStringLiteral("Please enter a valid number");
    if (*value <= Money())
        return QStringLiteral("Value must be greater than 0");
    return {};
}

} // namespace

const QStringList &AssetRevaluationDialog::reasons()
{
    static const QStringList list {QStringLiteral("Market Value Increase"),
        QStringLiteral("Improvement/Upgrade"), QStringLiteral("Professional Valuation"),
        QStringLiteral("Insurance Requirement"), QStringLiteral("Regulatory Compliance"),
        QStringLiteral("Other")};
    return list;
}

BottomSheet *AssetRevaluationDialog::show(QWidget *context, const AssetModel &asset)
{
    return open(context, new AssetRevaluationDialog(asset));
}

AssetRevaluationDialog::AssetRevaluationDialog(const AssetModel &asset, QWidget *parent)
    : AssetDialogFrame(asset, QStringLiteral("Asset Revaluation"), QStringLiteral("Revalue Asset"),
        500, QStringLiteral("assetRevaluationDialog"), parent)
    , m_date(QDateTime::currentDateTime())
    , m_reasons(AssetTabParts::choice(reasons(), m_reason, "revaluationReasonChoice"))
    , m_other(specifyReasonField(2))
    , m_value(new CentralizedTextField({.label = "New Asset Value (₹)",
          .onChanged = [this](const QString &) { refresh(true); },
          .validator = revaluedValueProblem,
          .inputHints = Qt::ImhFormattedNumbersOnly,
          .objectName = "newValueField"}))
    , m_gainLabel(new GlyphLabel)
    , m_values(new GlyphLabel)
{
    addAssetPanel({{QStringLiteral("Asset Code"), asset.assetCode},
        {QStringLiteral("Purchase Value"), AssetTabParts::rupees(asset.purchaseValue)},
        {QStringLiteral("Current Value"), AssetTabParts::rupees(asset.currentValue)},
        {QStringLiteral("Purchase Date"), AssetTabParts::date(asset.purchaseDate)}});
    // The range runs from the purchase day to 30 days from today: on 10 March the last day offered
    // is 9 April. The field is given the address of m_date, which confirm() reads.
    body()->addWidget(dateField(QStringLiteral("Revaluation Date"), &m_date,
        {asset.purchaseDate.date(), QDate::currentDate().addDays(30)}));
    m_value->setText(AssetTabParts::plainNumber(asset.currentValue));
    body()->addWidget(m_value);
    auto *hint = new GlyphLabel(
        QStringLiteral("Enter the revalued amount based on current market conditions"));
    hint->setProperty("look", "muted");
    body()->addWidget(hint);
    body()->addWidget(new GlyphLabel(QStringLiteral("Revaluation Reason")));
    body()->addWidget(m_reasons);
    body()->addWidget(m_other);
    m_gainLabel->setObjectName("revaluationGainLoss");
    body()->addWidget(m_gainLabel);
    m_values->setObjectName("revaluationValues");
    body()->addWidget(m_values);
    auto *info
        = new GlyphLabel(QStringLiteral("Revaluation will update the asset's book value. Ensure "
                                        "proper documentation and approval before proceeding."));
    info->setWordWrap(true);
    info->setProperty("look", "assetNote");
    info->setProperty("tone", "link");
    body()->addWidget(info);
    connect(m_reasons, &QComboBox::activated, this,
        [this](int index) { chooseReason(reasons().value(index)); });
    // Fills both labels and sets the button and the reason field for the opening state, which
    // needs every widget above to exist.
    refresh(false);
}

// Setting the index does not emit activated, so this does not call itself again when it was
// started by the combo.
void AssetRevaluationDialog::chooseReason(const QString &reason)
{
    m_reason = reason;
    m_reasons->setCurrentIndex(reasons().indexOf(reason));
    m_other->setVisible(reason == QLatin1String("Other"));
}

QString AssetRevaluationDialog::gainLossText() const
{
    return m_gainLabel->text();
}

void AssetRevaluationDialog::refresh(bool edited)
{
    // The value the dialog opens with is no edit: the gain stays 0 until the user types.
    const Money value = Money::parse(m_value->text()).value_or(Money());
    if (edited)
        m_gain = AssetService::gainOrLoss(asset(), value);
    showGainOrLoss(m_gainLabel, m_gain, QStringLiteral("Revaluation Gain"),
        QStringLiteral("Revaluation Loss"));
    m_values->setText(QStringLiteral("Current Value %1  →  New Value ₹%2")
                          .arg(AssetTabParts::rupees(asset().currentValue), value.toString()));
    m_other->setVisible(m_reason == QLatin1String("Other"));
    actionButton()->setEnabled(!m_gain.isZero());
}

void AssetRevaluationDialog::confirm()
{
    const bool other = m_reason == QLatin1String("Other");
    bool valid = m_value->validate();
    // The free-text reason is checked only while "Other" makes it visible. Calling validate()
    // first marks it even when the value has already failed.
    if (other)
        valid = m_other->validate() && valid;
    if (!valid)
        return;
    const qint64 id = asset().id.value_or(0);
    const QDateTime date = m_date;
    // Dereferencing is sound because the validator passed, and it accepts only text that
    // Money::parse() can read.
    const Money value = *Money::parse(m_value->text());
    const QString reason = other ? m_other->text() : m_reason;
    // The lambda copies four local values and does not capture the dialog, so the work does not
    // depend on the dialog's members. For "Other" the typed text is sent as the reason, not the
    // word itself.
    submit([=] { AssetService::revalueAsset(id, date, value, reason); },
        QStringLiteral("Asset revalued successfully"));
}

} // namespace torvane
