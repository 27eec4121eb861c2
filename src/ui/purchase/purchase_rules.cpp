/*
 * Keeps the purchase form's input GST rows in step with the chosen nature and party.
 * rebuildGstRows() takes the rate from the nature's text, lets isInterState() settle which taxes
 * apply, and has the form state add the rows before the amounts are recalculated.
 */
#include "ui/purchase/purchase_rules.h"

#include "core/number_text.h"
#include "core/row_values.h"
#include "services/gst/gst_supply_place.h"
#include "ui/purchase/purchase_form_state.h"

#include <QRegularExpression>

#include <cmath>

namespace torvane {

double PurchaseRules::extractGstRate(const QString &gstNature)
{
    // Brackets and percent sign are both required: "(2.5%)" gives 2.5, "(18)" gives 0.
    static const QRegularExpression rate(QStringLiteral(R"(\((\d+(?:\.\d+)?)%\))"));
    const auto match = rate.match(gstNature);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

QString PurchaseRules::rateText(double rate)
{
    return rate == std::floor(rate) ? QString::number(rate, 'f', 0) : NumberText::shortForm(rate);
}

bool PurchaseRules::isInterState(
    const PurchaseFormState &state, const Row &organization, const RowList &accounts)
{
    const QString party = state.partyController.text().trimmed();
    // Stays empty when no account bears the party's name; with several of that name, the first one
    // counts.
    GstSupplyPlace::Side partySide;
    for (const Row &account : accounts) {
        if (RowValues::first(account, {"accountName", "account_name"}).toString().trimmed()
            != party)
            continue;
        partySide = {account.value(QStringLiteral("state")).toString(),
            account.value(QStringLiteral("gstin")).toString()};
        break;
    }
    return GstSupplyPlace::isInterState(
        {GstSupplyPlace::organizationState(organization), {}}, partySide);
}

void PurchaseRules::rebuildGstRows(PurchaseFormState &state, const Row &organization,
    const RowList &accounts, const QString &gstNature)
{
    // Old rows go first, even when the new nature has no rate, so none of the previous rate
    // remain.
    state.billSundryRules().removeGstRows();
    const double rate = extractGstRate(gstNature);
    if (rate > 0)
        state.addGstRows(isInterState(state, organization, accounts), rate,
            [](const QString &tax, double percent) {
                // The tax "CGST" at 9 becomes "CGST Input (9%)".
                return QStringLiteral("%1 Input (%2%)").arg(tax, rateText(percent));
            });
    state.billSundryRules().recalculateAll();
}

} // namespace torvane
