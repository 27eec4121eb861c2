#include "ui/sales/sales_bill_sundry_rules.h"

#include "core/models/model_fields.h"
#include "core/number_text.h"
#include "services/gst/gst_supply_place.h"
#include "ui/sales/sales_form_state.h"

#include <QRegularExpression>

#include <cmath>

namespace torvane {

namespace {

// A row's amount as it is stored: rounded to paise; an amount no column can hold adds nothing.
Money stored(double amount)
{
    try {
        return Money::fromDouble(amount);
    } catch (const std::exception &) {
        return Money();
    }
}

bool inRange(const SalesFormState &state, int index)
{
    return index >= 0 && index < state.billSundryItems.size();
}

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

Money SalesBillSundryRules::itemsTotal(const SalesFormState &state)
{
    Money total;
    for (const auto &row : state.saleItems)
        total += stored(row->amount);
    return total;
}

Money SalesBillSundryRules::billSundryTotal(const SalesFormState &state)
{
    Money total;
    for (const auto &row : state.billSundryItems)
        total += stored(row->amount);
    return total;
}

Money SalesBillSundryRules::grandTotal(const SalesFormState &state)
{
    return itemsTotal(state) + billSundryTotal(state);
}

QString SalesBillSundryRules::valueType(const SalesFormState &state, const QString &name)
{
    if (name.isEmpty())
        return {};
    return isNegativeCharge(state, name) ? QStringLiteral("Negative") : QStringLiteral("Positive");
}

bool SalesBillSundryRules::isNegativeCharge(const SalesFormState &state, const QString &label)
{
    return !label.isEmpty() && !state.taxAccounts.contains(label)
        && !state.billSundryPositivity.value(label, true);
}

void SalesBillSundryRules::calculateBillSundryAmount(SalesFormState &state, int index, bool keepBox)
{
    if (!inRange(state, index))
        return;
    BillSundryItem &row = *state.billSundryItems.at(index);
    row.amount = itemsTotal(state).toDouble() * row.percent / 100.0;
    if (isNegativeCharge(state, row.label))
        row.amount = -std::abs(row.amount);
    if (!keepBox)
        row.amountController.setText(NumberText::twoDecimals(row.amount));
}

void SalesBillSundryRules::calculateGstAmounts(SalesFormState &state, int typing)
{
    for (int i = 0; i < state.billSundryItems.size(); ++i)
        if (state.billSundryItems.at(i)->percent > 0)
            calculateBillSundryAmount(state, i, i == typing);
}

void SalesBillSundryRules::applyPercentageText(
    SalesFormState &state, int index, const QString &text)
{
    if (!inRange(state, index))
        return;
    BillSundryItem &row = *state.billSundryItems.at(index);
    row.percent = NumberText::read(text);
    row.amount = itemsTotal(state).toDouble() * row.percent / 100.0;
    row.amountController.setText(NumberText::twoDecimals(row.amount));
    calculateGstAmounts(state);
}

std::optional<QString> SalesBillSundryRules::applyAmountText(
    SalesFormState &state, int index, const QString &text)
{
    if (!inRange(state, index))
        return std::nullopt;
    BillSundryItem &row = *state.billSundryItems.at(index);
    const double typed = NumberText::read(text);
    const double total = itemsTotal(state).toDouble();
    double value = typed;
    std::optional<QString> warning;
    if (!row.label.isEmpty() && !state.taxAccounts.contains(row.label)) {
        if (isNegativeCharge(state, row.label) && value > 0) {
            value = -value;
            if (typed > total) {
                value = -total;
                row.amountController.setText(NumberText::twoDecimals(value));
                warning = QStringLiteral("Amount cannot exceed total item amount of %1")
                              .arg(NumberText::rupees(total));
            }
        } else if (!isNegativeCharge(state, row.label) && value < 0) {
            value = std::abs(value);
        }
    }
    row.amount = value;
    if (total > 0) {
        row.percent = value * 100.0 / total;
        row.percentController.setText(NumberText::twoDecimals(row.percent));
    }
    calculateGstAmounts(state, warning ? -1 : index);
    return warning;
}

void SalesBillSundryRules::chooseLabel(SalesFormState &state, int index, const QString &name)
{
    if (!inRange(state, index))
        return;
    BillSundryItem &row = *state.billSundryItems.at(index);
    row.label = name;
    row.labelController.setText(name);
    if (state.taxAccounts.contains(name) || row.amount == 0)
        return;
    const bool negative = isNegativeCharge(state, name);
    if ((negative && row.amount > 0) || (!negative && row.amount < 0)) {
        row.amount = -row.amount;
        row.amountController.setText(NumberText::twoDecimals(row.amount));
    }
}

void SalesBillSundryRules::addBillSundryRow(SalesFormState &state)
{
    state.billSundryItems.append(
        SalesFormState::emptyBillSundry(int(state.billSundryItems.size()) + 1));
}

void SalesBillSundryRules::deleteBillSundryRow(SalesFormState &state, int index)
{
    if (inRange(state, index))
        state.billSundryItems.removeAt(index);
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
    state.billSundryItems.removeIf([](const std::shared_ptr<BillSundryItem> &row) {
        const QString label = row->label.toLower();
        return label.contains(QLatin1String("cgst")) || label.contains(QLatin1String("sgst"))
            || label.contains(QLatin1String("igst"));
    });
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
    for (int i = 0; i < state.billSundryItems.size(); ++i)
        calculateBillSundryAmount(state, i);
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
