/*
 * Turns a GST nature text and the account list into the GST rows of a sale. rebuildGstRows drives
 * the rest: it clears the old rows, reads the rate, compares the two states, and has addGstItems
 * append rows labelled from the matching accounts. The rows live in the form state, which is
 * changed in place.
 */
#include "ui/sales/sales_bill_sundry_rules.h"

#include "core/models/model_fields.h"
#include "services/gst/gst_supply_place.h"
#include "ui/sales/sales_form_state.h"

#include <QRegularExpression>

namespace torvane {

namespace {

bool isOutputAccount(const Row &account)
{
    if (!ModelFields::oneOrTrue(account.value(QStringLiteral("is_enabled"))))
        return false;
    // The snake_case key wins whenever it is present, even with an empty value; gstType is read
    // only when gst_type is missing altogether.
    const QVariant gstType = account.contains(QStringLiteral("gst_type"))
        ? account.value(QStringLiteral("gst_type"))
        : account.value(QStringLiteral("gstType"));
    return gstType.toString() == QLatin1String("Output")
        || account.value(QStringLiteral("account_type")).toString() == QLatin1String("Tax")
        || account.value(QStringLiteral("account_name"))
               .toString()
               .contains(QLatin1String("Output"));
}

// The first matching account in list order gives the name. A match with an empty name falls back
// to the nature, as in "CGST Output".
QString labelFor(const RowList &outputAccounts, const QString &nature)
{
    for (const Row &account : outputAccounts) {
        if (account.value(QStringLiteral("gst_nature")).toString() != nature
            && account.value(QStringLiteral("gstNature")).toString() != nature)
            continue;
        const QString name = account.value(QStringLiteral("account_name")).toString();
        return name.isEmpty() ? nature + QStringLiteral(" Output") : name;
    }
    return nature + QStringLiteral(" Output");
}

} // namespace

double SalesBillSundryRules::extractGstRate(const QString &gstNature)
{
    // The percent sign is required: "GST 12.5%" gives 12.5, but "GST 18" has no match and gives 0.
    static const QRegularExpression rate(QStringLiteral(R"((\d+(?:\.\d+)?)%)"));
    const auto match = rate.match(gstNature);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

bool SalesBillSundryRules::isInterState(const SalesFormState &state, const Row &organization)
{
    return GstSupplyPlace::isInterState({GstSupplyPlace::organizationState(organization), {}},
        {state.partyState, state.selectedPartyDetails.value(QStringLiteral("gstin")).toString()});
}

void SalesBillSundryRules::addGstItems(
    SalesFormState &state, bool interState, double rate, const RowList &accounts)
{
    RowList outputs;
    for (const Row &account : accounts)
        if (isOutputAccount(account))
            outputs.append(account);
    // `outputs` is captured by reference, so addGstRows must not keep the callback after it
    // returns.
    state.addGstRows(interState, rate,
        [&outputs](const QString &tax, double) { return labelFor(outputs, tax); });
}

void SalesBillSundryRules::rebuildGstRows(SalesFormState &state, const Row &organization,
    const QString &gstNature, const RowList &accounts)
{
    // Removal comes before the rate check, so that switching to a nature without a rate still
    // clears the old rows.
    state.billSundryRules().removeGstRows();
    const double rate = extractGstRate(gstNature);
    if (rate <= 0)
        return;
    addGstItems(state, isInterState(state, organization), rate, accounts);
    state.billSundryRules().recalculateAll();
}

} // namespace torvane
