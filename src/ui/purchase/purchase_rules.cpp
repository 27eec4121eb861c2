#include "ui/purchase/purchase_rules.h"

#include "core/models/model_fields.h"
#include "core/number_text.h"
#include "core/row_values.h"
#include "services/gst/gst_supply_place.h"
#include "ui/purchase/purchase_form_state.h"

#include <QRegularExpression>

#include <cmath>

namespace torvane {

void PurchaseRules::addItem(PurchaseFormState &state)
{
    state.purchaseItems.append(PurchaseFormState::emptyItem(int(state.purchaseItems.size()) + 1));
}

bool PurchaseRules::removeItem(PurchaseFormState &state, const PurchaseItem &row)
{
    return state.purchaseItems.removeIf([&row](const auto &item) { return item.get() == &row; })
        > 0;
}

void PurchaseRules::applyProduct(
    PurchaseFormState &state, PurchaseItem &row, const ProductModel &product)
{
    row.item = product.productName;
    row.itemController.setText(row.item);
    row.productId = product.id ? QString::number(*product.id) : QString();
    // Goods are bought at their cost, not at the price they are sold for.
    row.price = product.costPerItem.value_or(0.0);
    row.priceController.setText(NumberText::shortForm(row.price));
    row.unit = product.unit.value_or(QString());
    row.unitController.setText(row.unit);
    state.setItemAmount(row, row.qty * row.price);
}

QString PurchaseRules::stockMessage(const ProductModel &product, double stock)
{
    const QString unit
        = product.unit && !product.unit->isEmpty() ? *product.unit : QStringLiteral("units");
    return QStringLiteral("Current stock: %1 %2").arg(NumberText::shortForm(stock), unit);
}

QString PurchaseRules::quantitySheetValue(const PurchaseItem &row)
{
    if (row.quantityExpression && !row.quantityExpression->isEmpty())
        return *row.quantityExpression;
    return row.qtyController.text();
}

void PurchaseRules::applyQuantitySheet(PurchaseFormState &state, PurchaseItem &row,
    const QString &terms, const QString &value, const QString &description)
{
    row.qty = NumberText::calculateExpression(value);
    row.qtyController.setText(NumberText::twoDecimals(row.qty));
    row.quantityTerms = terms;
    row.quantityDescription = description;
    row.quantityExpression = value;
    state.setItemAmount(row, row.qty * row.price);
}

double PurchaseRules::extractGstRate(const QString &gstNature)
{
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
    state.billSundryRules().removeGstRows();
    const double rate = extractGstRate(gstNature);
    if (rate > 0) {
        const auto row = [](const QString &tax, double percent) {
            return std::make_shared<BillSundryItem>(
                QStringLiteral("%1 Input (%2%)").arg(tax, rateText(percent)), percent, 0.0, 0,
                true);
        };
        if (isInterState(state, organization, accounts)) {
            state.billSundryItems.append(row(QStringLiteral("IGST"), rate));
        } else {
            state.billSundryItems.append(row(QStringLiteral("CGST"), rate / 2));
            state.billSundryItems.append(row(QStringLiteral("SGST"), rate / 2));
        }
    }
    state.billSundryRules().recalculateAll();
}

} // namespace torvane
