#include "ui/sales/sales_bill_sundry_rules.h"

#include "core/models/model_fields.h"
#include "core/number_text.h"
#include "services/gst/gst_supply_place.h"
#include "ui/sales/sales_form_state.h"
#include "ui/trade/bill_sundry_rows.h"

#include <QRegularExpression>

namespace torvane {

namespace {

bool isOutputAccount(const Row &account)
{
    if (!ModelFields::oneOrTrue(account.value(QStringLiteral("is_enabled"))))
        return false;
    const QVariant gstType = account.contains(QStringLiteral("gst_type"))
        ? account.value(QStringLiteral("gst_type"))
        : account.value(QStringLiteral("gstType"));
    return gstType.toString() == QLatin1String("Output")
        || account.value(QStringLiteral("account_type")).toString() == QLatin1String("Tax")
        || account.value(QStringLiteral("account_name"))
               .toString()
               .contains(QLatin1String("Output"));
}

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

BillSundryRows SalesBillSundryRules::rowsOf(SalesFormState &state)
{
    return state.billSundryRules();
}

Money SalesBillSundryRules::itemsTotal(const SalesFormState &state)
{
    return state.itemsTotal();
}

Money SalesBillSundryRules::billSundryTotal(const SalesFormState &state)
{
    return state.billSundryTotal();
}

Money SalesBillSundryRules::grandTotal(const SalesFormState &state)
{
    return state.grandTotal();
}

QString SalesBillSundryRules::valueType(const SalesFormState &state, const QString &name)
{
    return BillSundryRows::valueType(state.billSundryPositivity, state.taxAccounts, name);
}

bool SalesBillSundryRules::isNegativeCharge(const SalesFormState &state, const QString &label)
{
    return BillSundryRows::isNegativeCharge(state.billSundryPositivity, state.taxAccounts, label);
}

void SalesBillSundryRules::calculateBillSundryAmount(SalesFormState &state, int index, bool keepBox)
{
    rowsOf(state).calculateBillSundryAmount(index, keepBox);
}

void SalesBillSundryRules::calculateGstAmounts(SalesFormState &state, int typing)
{
    rowsOf(state).calculateGstAmounts(typing);
}

void SalesBillSundryRules::applyPercentageText(
    SalesFormState &state, int index, const QString &text)
{
    rowsOf(state).applyPercentageText(index, text);
}

std::optional<QString> SalesBillSundryRules::applyAmountText(
    SalesFormState &state, int index, const QString &text)
{
    return rowsOf(state).applyAmountText(index, text);
}

void SalesBillSundryRules::chooseLabel(SalesFormState &state, int index, const QString &name)
{
    rowsOf(state).chooseLabel(index, name);
}

void SalesBillSundryRules::addBillSundryRow(SalesFormState &state)
{
    state.billSundryItems.append(
        SalesFormState::emptyBillSundry(int(state.billSundryItems.size()) + 1));
}

void SalesBillSundryRules::deleteBillSundryRow(SalesFormState &state, int index)
{
    if (index < 0 || index >= state.billSundryItems.size())
        return;
    state.billSundryItems.removeAt(index);
    // A charge that goes takes its part of the taxable value with it.
    rowsOf(state).followTaxableValue();
}

double SalesBillSundryRules::extractGstRate(const QString &gstNature)
{
    static const QRegularExpression rate(QStringLiteral(R"((\d+(?:\.\d+)?)%)"));
    const auto match = rate.match(gstNature);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

bool SalesBillSundryRules::isInterState(const SalesFormState &state, const Row &organization)
{
    return GstSupplyPlace::isInterState({GstSupplyPlace::organizationState(organization), {}},
        {state.partyState, state.selectedPartyDetails.value(QStringLiteral("gstin")).toString()});
}

void SalesBillSundryRules::removeGstRows(SalesFormState &state)
{
    rowsOf(state).removeGstRows();
}

void SalesBillSundryRules::addGstItems(
    SalesFormState &state, bool interState, double rate, const RowList &accounts)
{
    RowList outputs;
    for (const Row &account : accounts)
        if (isOutputAccount(account))
            outputs.append(account);
    const int base = int(state.billSundryItems.size()) + 1;
    if (interState) {
        state.billSundryItems.append(std::make_shared<BillSundryItem>(
            labelFor(outputs, QStringLiteral("IGST")), rate, 0.0, base, true));
        return;
    }
    state.billSundryItems.append(std::make_shared<BillSundryItem>(
        labelFor(outputs, QStringLiteral("CGST")), rate / 2, 0.0, base, true));
    state.billSundryItems.append(std::make_shared<BillSundryItem>(
        labelFor(outputs, QStringLiteral("SGST")), rate / 2, 0.0, base + 1, true));
}

void SalesBillSundryRules::recalculateAll(SalesFormState &state)
{
    rowsOf(state).recalculateAll();
}

void SalesBillSundryRules::rebuildGstRows(SalesFormState &state, const Row &organization,
    const QString &gstNature, const RowList &accounts)
{
    removeGstRows(state);
    const double rate = extractGstRate(gstNature);
    if (rate <= 0)
        return;
    addGstItems(state, isInterState(state, organization), rate, accounts);
    recalculateAll(state);
}

} // namespace torvane
