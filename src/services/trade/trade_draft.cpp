#include "trade_draft.h"

#include "services/base/account_resolver.h"
#include "services/base/gst_taxable_value.h"
#include "services/base/trade_columns.h"

#include <cmath>
#include <stdexcept>

namespace torvane {

namespace {

// What a sale stores for a column its maps leave out: an empty text, but no transport and a
// registered dealer.
QVariant saleFallback(const QString &column)
{
    if (column == TradeColumns::transportId)
        return QVariant();
    if (column == TradeColumns::dealerType)
        return QStringLiteral("Registered");
    return QString();
}

// The e-invoice, e-way bill, transport and billing columns of a sale.
Row saleColumns(const TradeDraft::Maps &maps)
{
    Row columns;
    const auto take = [&](const Row &map, const QList<ColumnKeys> &keys) {
        for (const ColumnKeys &k : keys)
            columns.insert(k.column, k.valueIn(map, saleFallback(k.column)));
    };
    take(maps.eInvoice, TradeColumns::eInvoiceKeys);
    take(maps.eWayBill, TradeColumns::eWayBillKeys);
    take(maps.transport, TradeColumns::transportKeys);
    return columns;
}

Row purchaseColumns(const TradeDraft::Maps &maps)
{
    const QString broker = maps.transport.value(TradeColumns::broker).toString().trimmed();
    return {{TradeColumns::broker, broker.isEmpty() ? QVariant() : broker},
        {TradeColumns::status, QStringLiteral("approved")}};
}

// A typed figure of an item; one that is no number (a "nan" from a form or a file) is refused
// here, in words, before the store sees it.
double figureOf(const Row &item, const QString &column, const char *what, const QString &named)
{
    const double value = item.value(column).toDouble();
    if (!std::isfinite(value))
        throw std::invalid_argument(QStringLiteral("The %1 of %2 is not a number")
                                        .arg(QLatin1String(what), named)
                                        .toStdString());
    return value;
}

} // namespace

TradeDraft TradeDraft::of(TradeKind kind, const Maps &maps)
{
    using C = TradeColumns;
    const TradeVoucherTraits &traits = TradeVoucherTraits::of(kind);
    TradeDraft d;
    d.kind = kind;
    d.party = traits.text(maps.party);
    d.materialCentre = traits.text(maps.materialCentre);
    d.gstNature = traits.text(maps.gstNature);
    d.notes = traits.text(maps.notes);
    d.voucherDate = maps.voucherDate;
    d.typedNumber = maps.voucherNumber;
    d.number = traits.storedNumber(maps.voucherNumber);
    d.organizationId = maps.organization.value(QStringLiteral("organizationId")).toString();
    d.kindColumns = kind == TradeKind::Sale ? saleColumns(maps) : purchaseColumns(maps);

    for (qsizetype i = 0; i < maps.items.size(); ++i) {
        const Row &item = maps.items.at(i);
        TradeLine line;
        line.sn = int(i + 1);
        line.name = traits.text(C::itemName.valueIn(item, QString()).toString());
        line.productRef = traits.text(item.value(C::productId).toString());
        const QString named = line.name.isEmpty() ? QStringLiteral("item %1").arg(line.sn)
                                                  : QStringLiteral("\"%1\"").arg(line.name);
        line.qty = figureOf(item, C::qty, "quantity", named);
        line.unit = traits.text(C::itemUnit.valueIn(item, QStringLiteral("PCS")).toString());
        line.price = figureOf(item, C::price, "price", named);
        line.amount = Money::fromDouble(figureOf(item, C::amount, "amount", named));
        line.quantityTerms = C::itemQuantityTerms.valueIn(item, QString()).toString();
        line.quantityDescription = C::itemQuantityDescription.valueIn(item, QString()).toString();
        line.quantityExpression = C::itemQuantityExpression.valueIn(item, QString()).toString();
        d.itemsTotal += line.amount;
        if (traits.storesBlankLines || !line.name.isEmpty())
            d.lines.append(line);
    }
    QList<GstTaxableValue::Sundry> charged;
    for (qsizetype i = 0; i < maps.billSundries.size(); ++i) {
        const Row &s = maps.billSundries.at(i);
        TradeSundry sundry;
        sundry.sn = int(i + 1);
        sundry.label = traits.text(s.value(C::label).toString());
        sundry.accountId = AccountResolver::idOrNull(s.value(C::accountId));
        sundry.percent = s.value(C::percent).toDouble();
        sundry.amount = Money::fromDouble(s.value(C::amount).toDouble());
        sundry.isPositive = s.value(C::sundryIsPositive.key(), true).toBool();
        d.sundryTotal += sundry.amount;
        charged.append({sundry.label, sundry.amount});
        if (traits.storesBlankLines || !sundry.label.isEmpty())
            d.sundries.append(sundry);
    }
    d.taxableValue = GstTaxableValue::of(d.itemsTotal, charged);
    return d;
}

} // namespace torvane
