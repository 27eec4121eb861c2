/*
 * Works out the figures an invoice prints from a sale row and its items. InvoiceFigures::of adds
 * up the items, sorts the bill sundries into taxes, round-offs and charges, then derives the
 * taxable value, the tax labels, the total in words and the dates. The order matters: the taxable
 * value may need the subtotal and charges, and the tax labels need the taxable value.
 */
#include "services/documents/invoice_figures.h"

#include "core/amount_in_words.h"
#include "core/date_format.h"
#include "services/base/gst_taxable_value.h"
#include "services/documents/document_parts.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace torvane {

namespace {

// No match and a match that is no number, such as "1-2", both give 0.
double numberIn(const QString &text, const QRegularExpression &pattern)
{
    const QRegularExpressionMatch match = pattern.match(text);
    bool ok = false;
    const double value = match.hasMatch() ? QLocale::c().toDouble(match.captured(1), &ok) : 0;
    return ok ? value : 0;
}

InvoiceFigures::BillSundry sundryOfText(const QString &text)
{
    // Reads an entry kept as text: "{label: Freight, amount: 150, percent: 0}" gives Freight, 150
    // and 0. A label ends at the first comma or closing brace.
    static const QRegularExpression amount(QStringLiteral("amount: ([\\d.-]+)"));
    static const QRegularExpression percent(QStringLiteral("percent: ([\\d.-]+)"));
    static const QRegularExpression label(QStringLiteral("label: ([^,}]*)"));
    const QRegularExpressionMatch labelMatch = label.match(text);
    return {labelMatch.hasMatch() ? labelMatch.captured(1).trimmed() : QString(),
        DocumentParts::moneyOf(numberIn(text, amount)), numberIn(text, percent)};
}

// The taxable value the sale stored, else the one its sundries make.
Money taxableValueOf(const Row &voucher, const InvoiceFigures &figures)
{
    const QVariant stored = DocumentParts::firstOf(voucher, {"final_price", "total_item_amount"});
    if (stored.isValid())
        return DocumentParts::moneyOf(stored);
    QList<GstTaxableValue::Sundry> charges;
    for (const InvoiceFigures::BillSundry &charge : figures.charges)
        charges.append({charge.label, charge.amount});
    return GstTaxableValue::of(figures.subtotal, charges);
}

} // namespace

QList<InvoiceFigures::BillSundry> InvoiceFigures::billSundriesOf(const QVariant &entries)
{
    QList<BillSundry> out;
    // Anything but a real list, a list written out as text included, yields no sundries.
    if (entries.typeId() != QMetaType::QVariantList)
        return out;
    for (const QVariant &entry : entries.toList()) {
        BillSundry sundry;
        if (entry.typeId() == QMetaType::QString) {
            sundry = sundryOfText(entry.toString());
        } else if (entry.typeId() == QMetaType::QVariantMap) {
            const Row map = entry.toMap();
            sundry = {DocumentParts::textOf(map, {"label", "name"}).trimmed(),
                DocumentParts::moneyOf(map.value("amount")),
                DocumentParts::firstOf(map, {"percent"}).toDouble()};
        }
        // Also drops entries that are neither text nor map, as their sundry keeps its zero amount.
        if (sundry.amount.isZero())
            continue;
        if (sundry.label.isEmpty())
            sundry.label = QStringLiteral("Bill Sundry");
        out.append(sundry);
    }
    return out;
}

QString InvoiceFigures::taxLabel(const BillSundry &tax, Money taxableValue)
{
    const QString nature = GstTaxableValue::natureOf(tax.label);
    double rate = tax.percent;
    // Without a stored percent the rate comes from the amounts: a tax of 900 on 10000 is 90000 *
    // 100 / 1000000 = 9. The test on the taxable value also prevents a division by zero.
    if (rate <= 0 && taxableValue > Money())
        rate = double(tax.amount.paise()) * 100 / double(taxableValue.paise());
    // Two decimals absorb the paisa rounding of the tax, so 8.9996 prints as 9.
    rate = std::round(rate * 100) / 100;
    if (rate <= 0)
        return nature;
    return QStringLiteral("%1 %2 %").arg(nature, QString::number(rate));
}

InvoiceFigures InvoiceFigures::of(const Row &voucher, const RowList &items)
{
    InvoiceFigures figures;
    for (const Row &item : items)
        figures.subtotal += DocumentParts::moneyOf(item.value("amount"));
    figures.grandTotal = figures.subtotal;
    // The total is built from the items and every sundry, not read from the sale's stored total;
    // negative sundries lower it.
    for (const BillSundry &sundry : billSundriesOf(voucher.value("bill_sundry_items"))) {
        figures.grandTotal += sundry.amount;
        if (GstTaxableValue::isGstRow(sundry.label))
            figures.taxes.append(sundry);
        else if (GstTaxableValue::isRoundOff(sundry.label))
            figures.others.append(sundry);
        else
            figures.charges.append(sundry);
    }
    figures.taxableValue = taxableValueOf(voucher, figures);
    // Labels are rewritten only after the sorting above, which goes by the original ones.
    for (BillSundry &tax : figures.taxes)
        tax.label = taxLabel(tax, figures.taxableValue);
    figures.words = AmountInWords::rupees(figures.grandTotal.toDouble());

    const QString date = DocumentParts::textOf(voucher, {"voucher_date"});
    const QDateTime time = DateFormat::parseIso(date);
    figures.invoiceDate = date.isEmpty() ? QStringLiteral("N/A")
        : time.isValid()                 ? DateFormat::dashedMonth(time.date())
                                         : date;
    // Thirty days on, so 15 January falls due on 14 February. A date that cannot be parsed is
    // printed as stored, but has no due date.
    figures.dueDate = time.isValid() ? DateFormat::dashedMonth(time.addSecs(30 * 86400).date())
                                     : QStringLiteral("N/A");
    return figures;
}

} // namespace torvane
