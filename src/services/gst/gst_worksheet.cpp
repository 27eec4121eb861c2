/*
 * Filters worksheet lines and adds them up for the screen. Purchase tax is subtracted in the
 * summary and in running balances, while the table's tax columns add each line's amounts as they
 * stand.
 */
#include "gst_worksheet.h"

namespace torvane {

QList<GstLine> GstWorksheet::filtered(const QString &typeFilter) const
{
    if (typeFilter == QLatin1String("All"))
        return lines;
    QList<GstLine> out;
    for (const GstLine &line : lines)
        if (line.type == typeFilter)
            out.append(line);
    return out;
}

GstWorksheet::Summary GstWorksheet::summary() const
{
    Summary s;
    s.invoices = int(lines.size());
    for (const GstLine &line : lines) {
        const auto net = [&line](Money amount) { return line.isPurchase() ? -amount : amount; };
        s.taxable += line.taxableValue.value_or(Money());
        s.totalAmount += line.invoiceValue();
        s.cgst += net(line.cgst);
        s.sgst += net(line.sgst);
        s.igst += net(line.igst);
    }
    return s;
}

GstWorksheet::TableTotals GstWorksheet::tableTotals(const QList<GstLine> &lines)
{
    TableTotals t;
    for (const GstLine &line : lines) {
        t.taxable += line.taxableValue.value_or(Money());
        // A sale with 18 of CGST and a purchase with 5 give 23 here but 13 in the running total.
        t.cgst += line.cgst;
        t.sgst += line.sgst;
        t.igst += line.igst;
        t.total += line.total;
        t.running += line.netGst();
    }
    return t;
}

QList<Money> GstWorksheet::runningBalances(const QList<GstLine> &lines)
{
    QList<Money> balances(lines.size());
    Money running;
    // Goes from the last line to the first, so net amounts 10, -4 and 6 give the balances 12, 2
    // and 6.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        running += lines.at(i).netGst();
        balances[i] = running;
    }
    return balances;
}

} // namespace torvane
