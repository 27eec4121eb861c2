#include "services/documents/invoice_figures.h"

#include "core/amount_in_words.h"
#include "core/date_format.h"
#include "services/documents/document_parts.h"

#include <QLocale>
#include <QRegularExpression>

namespace torvane {

namespace {

InvoiceFigures::BillSundry sundryOfText(const QString &text)
{
    static const QRegularExpression amount(QStringLiteral("amount: ([\\d.-]+)"));
    static const QRegularExpression label(QStringLiteral("label: ([^,}]*)"));
    const QRegularExpressionMatch amountMatch = amount.match(text);
    const QRegularExpressionMatch labelMatch = label.match(text);
    bool ok = false;
    const double value
        = amountMatch.hasMatch() ? QLocale::c().toDouble(amountMatch.captured(1), &ok) : 0;
    return {labelMatch.hasMatch() ? labelMatch.captured(1).trimmed() : QString(),
        ok ? DocumentParts::moneyOf(value) : Money()};
}

} // namespace

QList<InvoiceFigures::BillSundry> InvoiceFigures::billSundriesOf(const QVariant &entries)
{
    QList<BillSundry> out;
    if (entries.typeId() != QMetaType::QVariantList)
        return out;
    for (const QVariant &entry : entries.toList()) {
        BillSundry sundry;
        if (entry.typeId() == QMetaType::QString) {
            sundry = sundryOfText(entry.toString());
        } else if (entry.typeId() == QMetaType::QVariantMap) {
            const Row map = entry.toMap();
            sundry = {DocumentParts::textOf(map, {"label", "name"}).trimmed(),
                DocumentParts::moneyOf(map.value("amount"))};
        }
        if (sundry.amount.isZero())
            continue;
        if (sundry.label.isEmpty())
            sundry.label = QStringLiteral("Bill Sundry");
        out.append(sundry);
    }
    return out;
}

InvoiceFigures InvoiceFigures::of(const Row &voucher, const RowList &items)
{
    InvoiceFigures figures;
    for (const Row &item : items)
        figures.subtotal += DocumentParts::moneyOf(item.value("amount"));
    figures.billSundries = billSundriesOf(voucher.value("bill_sundry_items"));
    figures.grandTotal = figures.subtotal;
    for (const BillSundry &sundry : figures.billSundries)
        figures.grandTotal += sundry.amount;
    figures.words = AmountInWords::rupees(figures.grandTotal.toDouble());

    const QString date = DocumentParts::textOf(voucher, {"voucher_date"});
    const QDateTime time = DateFormat::parseIso(date);
    figures.invoiceDate = date.isEmpty() ? QStringLiteral("N/A")
        : time.isValid()                 ? DateFormat::dashedMonth(time.date())
                                         : date;
    figures.dueDate = time.isValid() ? DateFormat::dashedMonth(time.addSecs(30 * 86400).date())
                                     : QStringLiteral("N/A");
    return figures;
}

} // namespace torvane
