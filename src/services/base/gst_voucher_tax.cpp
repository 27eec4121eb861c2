/*
 * Reads the GST of a voucher as CGST, SGST and IGST amounts, and can divide such amounts over its
 * lines. Tax columns on the voucher settle the matter; without them each sundry is given a nature
 * and an amount, and GstTaxes::add sums those of the three known kinds. A caller loads the account
 * natures once with natures() and can pass the same map for many vouchers.
 */
#include "gst_voucher_tax.h"

#include "cloud/client/supabase_service.h"
#include "core/row_values.h"
#include "gst_taxable_value.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"

#include <QRegularExpression>

namespace torvane {

namespace {

// Halves away from zero, as the store's round() does.
qint64 roundedShare(qint64 whole, qint64 part, qint64 of)
{
    // Widened to 128 bits because the product of two 64-bit values may not fit in 64. Adding half
    // the divisor with the sign of the product rounds both ways alike: 5 * 1 / 2 gives 12 / 4 = 3,
    // and -5 gives -12 / 4 = -3. The divisor must be positive, which spread ensures.
    const __int128 scaled = __int128(whole) * part * 2;
    const __int128 twice = __int128(of) * 2;
    const __int128 half = scaled >= 0 ? of : -of;
    return qint64((scaled + half) / twice);
}

Money share(Money whole, qint64 upTo, qint64 of)
{
    return Money::fromPaise(roundedShare(whole.paise(), upTo, of));
}

} // namespace

void GstTaxes::add(const QString &nature, Money amount)
{
    if (nature == QLatin1String("IGST"))
        igst += amount;
    else if (nature == QLatin1String("CGST"))
        cgst += amount;
    else if (nature == QLatin1String("SGST"))
        sgst += amount;
}

bool GstVoucherTax::hasTaxColumns(const Row &voucher)
{
    return ofTaxColumns(voucher.value(TradeColumns::cgstAmount),
        voucher.value(TradeColumns::sgstAmount), voucher.value(TradeColumns::igstAmount))
        .has_value();
}

std::optional<GstTaxes> GstVoucherTax::ofTaxColumns(
    const QVariant &cgst, const QVariant &sgst, const QVariant &igst)
{
    // A stored zero is not null, so a voucher with zero in one column is answered from its columns
    // and its sundries are not read.
    if (cgst.isNull() && sgst.isNull() && igst.isNull())
        return std::nullopt;
    return GstTaxes {RowValues::money(cgst), RowValues::money(sgst), RowValues::money(igst)};
}

GstTaxes GstVoucherTax::ofVoucher(
    const Row &voucher, const QVariantList &sundries, const Natures &natures)
{
    if (const auto columns = ofTaxColumns(voucher.value(TradeColumns::cgstAmount),
            voucher.value(TradeColumns::sgstAmount), voucher.value(TradeColumns::igstAmount)))
        return *columns;
    GstTaxes taxes;
    // Freight and other untaxed sundries get an empty nature, which add() ignores.
    for (const QVariant &sundry : sundries)
        taxes.add(natureOf(sundry, natures), amountOf(sundry));
    return taxes;
}

QString GstVoucherTax::natureOf(const QVariant &sundry, const Natures &natures)
{
    if (sundry.typeId() == QMetaType::QString) {
        const QString text = sundry.toString();
        // Returned in upper case because GstTaxes::add compares with the upper-case names.
        for (const char *nature : {"cgst", "sgst", "igst"})
            if (text.contains(QLatin1String(nature)))
                return QString::fromLatin1(nature).toUpper();
        return {};
    }
    const Row row = sundry.toMap();
    return natureOf(
        row.value(TradeColumns::accountId), row.value(TradeColumns::label).toString(), natures);
}

QString GstVoucherTax::natureOf(
    const QVariant &accountId, const QString &label, const Natures &natures)
{
    if (!accountId.isNull()) {
        // An account missing from the map gives an empty text and the label decides. Any other
        // nature wins over the label, even one that add() does not count.
        const QString nature = natures.value(accountId.toLongLong()).toUpper();
        if (!nature.isEmpty())
            return nature;
    }
    return GstTaxableValue::natureOf(label);
}

Money GstVoucherTax::amountOf(const QVariant &sundry)
{
    if (sundry.typeId() != QMetaType::QString)
        return RowValues::money(sundry.toMap().value(TradeColumns::amount));
    // "amount: 12.5" gives 12.5. A text without a match, or with digits and dots that form no
    // number, such as "1.2.3", counts as zero.
    static const QRegularExpression amount(QStringLiteral("amount: ([\\d.]+)"));
    const auto match = amount.match(sundry.toString());
    bool ok = false;
    const double value = match.hasMatch() ? match.captured(1).toDouble(&ok) : 0;
    return ok ? Money::fromDouble(value) : Money();
}

QList<GstTaxes> GstVoucherTax::spread(const GstTaxes &taxes, const QList<qint64> &weights)
{
    qint64 total = 0;
    for (qint64 weight : weights)
        total += std::max<qint64>(weight, 0);
    QList<GstTaxes> shares(weights.size());
    // Also keeps the division in roundedShare from having a zero divisor.
    if (total <= 0)
        return shares;
    // Each line gets the rounded share up to and including it, less the rounded share before it,
    // so the differences cancel out to the whole. 100 paise over weights 1, 1, 1 has running
    // shares 33, 67, 100 and gives 33, 34, 33. Rounding each line by itself would give 99.
    qint64 before = 0;
    for (qsizetype i = 0; i < weights.size(); ++i) {
        const qint64 upTo = before + std::max<qint64>(weights[i], 0);
        shares[i].cgst = share(taxes.cgst, upTo, total) - share(taxes.cgst, before, total);
        shares[i].sgst = share(taxes.sgst, upTo, total) - share(taxes.sgst, before, total);
        shares[i].igst = share(taxes.igst, upTo, total) - share(taxes.igst, before, total);
        before = upTo;
    }
    return shares;
}

// Accounts without a nature are left out, so their sundries fall back to the label in natureOf.
GstVoucherTax::Natures GstVoucherTax::natures(const QString &owner)
{
    Natures natures;
    for (const Row &account : SignedInOwner::from("accounts", owner)
                                  .select("id, gst_nature")
                                  .not_("gst_nature", "is", QVariant())
                                  .execute())
        natures.insert(account.value("id").toLongLong(), account.value("gst_nature").toString());
    return natures;
}

} // namespace torvane
