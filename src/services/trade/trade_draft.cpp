#include "trade_draft.h"

#include "core/row_shape.h"
#include "services/base/account_resolver.h"
#include "services/base/gst_taxable_value.h"
#include "services/base/trade_columns.h"

#include <cmath>
#include <stdexcept>
#include <vector>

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

// A column of a sale's e-invoice, e-way bill or transport, and the map it is taken from.
struct SaleColumn
{
    const Row TradeDraft::Maps::*map;
    const ColumnKeys *keys;
};

const std::vector<SaleColumn> &saleColumnSources()
{
    static const std::vector<SaleColumn> sources = [] {
        std::vector<SaleColumn> out;
        const auto add = [&](const Row TradeDraft::Maps::*map, const QList<ColumnKeys> &keys) {
            for (const ColumnKeys &k : keys)
                out.push_back({map, &k});
        };
        add(&TradeDraft::Maps::eInvoice, TradeColumns::eInvoiceKeys);
        add(&TradeDraft::Maps::eWayBill, TradeColumns::eWayBillKeys);
        add(&TradeDraft::Maps::transport, TradeColumns::transportKeys);
        return out;
    }();
    return sources;
}

// The e-invoice, e-way bill, transport and billing columns of a sale. Every sale has the same
// ones, so each is made from one blank row, its values put in without comparing a key.
Row saleColumns(const TradeDraft::Maps &maps)
{
    const std::vector<SaleColumn> &sources = saleColumnSources();
    static const RowShape shape = [&] {
        std::vector<std::pair<QString, int>> keys;
        for (size_t i = 0; i < sources.size(); ++i)
            keys.emplace_back(sources[i].keys->column, int(i));
        return RowShape(keys);
    }();
    return shape.make([&](int i) {
        const SaleColumn &c = sources[size_t(i)];
        return c.keys->valueIn(maps.*c.map, saleFallback(c.keys->column));
    });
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
