/*
 * Collects the date, reason and value of a disposal and passes them to the asset service. Changes
 * to the reason or the value go through refresh, which derives the visible fields and the gain or
 * loss from m_reason and the value text. confirm validates what is visible, then submits copies of
 * the input through the frame.
 */
#include "ui/assets/asset_disposal_dialog.h"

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

// Returns the problem to display, or an empty string if there is none. The checks run from the
// most basic up: "" asks for a value, "abc" is not a number, "-5" is negative, and "0" passes, for
// an asset that brought in nothing.
QString valueProblem(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter disposal value");
    const auto value = Money::parse(text);
    if (!value)
        return QStringLiteral("Please enter a valid number");
    if (value->isNegative())
        return QStringLiteral("The disposal value cannot be negative");
    return {};
}

} // namespace

// The combo box is filled from this list, so positions in both must agree. "Scrap", "Damage" and
// "Other" are also compared by text in refresh and confirm; renaming one here means changing it
// there.
const QStringList &AssetDisposalDialog::reasons()
{
    static const QStringList list {QStringLiteral("Sale"), QStringLiteral("Scrap"),
        QStringLiteral("Damage"), QStringLiteral("Obsolete"), QStringLiteral("Lost/Stolen"),
        QStringLiteral("Donation"), QStringLiteral("Other")};
    return list;
}

BottomSheet *AssetDisposalDialog::show(QWidget *context, const AssetModel &asset)
{
    return open(context, new AssetDisposalDialog(asset));
}

// Members are initialized in declaration order, and m_reasons reads m_reason, so m_reason must
// stay declared before it. The change handler given to m_value uses m_hint and m_gain, which are
// created later, so it must not fire before construction is done.
AssetDisposalDialog::AssetDisposalDialog(const AssetModel &asset, QWidget *parent)
    : AssetDialogFrame(asset, QStringLiteral("Asset Disposal"), QStringLiteral("Dispose Asset"),
        500, QStringLiteral("assetDisposalDialog"), parent)
    , m_date(QDateTime::currentDateTime())
    , m_reasons(AssetTabParts::choice(reasons(), m_reason, "disposalReasonChoice"))
    , m_other(specifyReasonField(1))
    , m_value(new CentralizedTextField({.label = "Disposal Value (₹)",
          .onChanged = [this](const QString &) { refresh(); },
          .validator = valueProblem,
          .inputHints = Qt::ImhFormattedNumbersOnly,
          .objectName = "disposalValueField"}))
    , m_hint(new GlyphLabel(QStringLiteral("Enter 0 if no value recovered")))
    , m_gain(new GlyphLabel)
{
    addAssetPanel({{QStringLiteral("Asset Code"), asset.assetCode},
        {QStringLiteral("Current Value"), AssetTabParts::rupees(asset.currentValue)},
        {QStringLiteral("Purchase Date"), AssetTabParts::date(asset.purchaseDate)},
        {QStringLiteral("Location"), asset.location}});
    // The date can lie between the purchase and 365 days from today. On 10 March 2025 the last
    // choice is 10 March 2026.
    body()->addWidget(dateField(QStringLiteral("Disposal Date"), &m_date,
        {asset.purchaseDate.date(), QDate::currentDate().addDays(365)}));
    body()->addWidget(new GlyphLabel(QStringLiteral("Disposal Reason")));
    body()->addWidget(m_reasons);
    body()->addWidget(m_other);
    body()->addWidget(m_value);
    m_hint->setProperty("look", "muted");
    body()->addWidget(m_hint);
    m_gain->setObjectName("disposalGainLoss");
    body()->addWidget(m_gain);
    auto *warning = new GlyphLabel(
        QStringLiteral("This action cannot be undone. The asset will be marked as disposed."));
    warning->setWordWrap(true);
    warning->setProperty("look", "assetNote");
    warning->setProperty("tone", "warning");
    body()->addWidget(warning);
    connect(m_reasons, &QComboBox::activated, this,
        [this](int index) { chooseReason(reasons().value(index)); });
    // Brings the first display in line with the default reason "Sale": the reason field and the
    // hint are hidden.
    refresh();
}

void AssetDisposalDialog::chooseReason(const QString &reason)
{
    m_reason = reason;
    refresh();
}

QString AssetDisposalDialog::gainLossText() const
{
    return m_gain->text();
}

// Recomputes everything from the current state, so it can be called at any time after
// construction. Setting the combo index does not emit activated, so it does not call itself again.
void AssetDisposalDialog::refresh()
{
    m_reasons->setCurrentIndex(reasons().indexOf(m_reason));
    m_other->setVisible(m_reason == QLatin1String("Other"));
    m_hint->setVisible(m_reason == QLatin1String("Scrap") || m_reason == QLatin1String("Damage"));
    // Empty or unreadable text counts as zero here, which keeps the figure up to date while the
    // user is typing; confirm is where such text is refused.
    const Money gain
        = AssetService::gainOrLoss(asset(), Money::parse(m_value->text()).value_or(Money()));
    showGainOrLoss(
        m_gain, gain, QStringLiteral("Gain on Disposal"), QStringLiteral("Loss on Disposal"));
}

void AssetDisposalDialog::confirm()
{
    const bool other = m_reason == QLatin1String("Other");
    bool valid = m_value->validate();
    // validate stands first so that it runs even when the value has already failed, and both
    // fields show their messages at once.
    if (other)
        valid = m_other->validate() && valid;
    if (!valid)
        return;
    const qint64 id = asset().id.value_or(0);
    const QDateTime date = m_date;
    // The optional can be dereferenced because the validator has already refused text that does
    // not parse.
    const Money value = *Money::parse(m_value->text());
    // For "Other" the typed text is stored in place of the word itself.
    const QString reason = other ? m_other->text() : m_reason;
    // Only the four locals are captured, not the dialog.
    submit([=] { AssetService::disposeAsset(id, date, value, reason); },
        QStringLiteral("Asset disposed successfully"));
}

} // namespace torvane
