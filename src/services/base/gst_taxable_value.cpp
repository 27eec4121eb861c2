/*
 * Finds a bill's taxable value by adding to the items total each sundry whose label names neither
 * a GST kind nor a round-off. The label text alone decides, so a renamed row can change the value.
 */
#include "gst_taxable_value.h"

#include <QRegularExpression>

namespace torvane {

QString GstTaxableValue::natureOf(const QString &label)
{
    const QString upper = label.toUpper();
    for (const char *nature : {"IGST", "CGST", "SGST"})
        if (upper.contains(QLatin1String(nature)))
            return QString::fromLatin1(nature);
    return {};
}

bool GstTaxableValue::isRoundOff(const QString &label)
{
    // The word boundaries keep out longer words: "Ground off" is no round-off.
    static const QRegularExpression roundOff(
        QStringLiteral(R"(\bround(ed)?[\s-]*off\b)"), QRegularExpression::CaseInsensitiveOption);
    return roundOff.match(label).hasMatch();
}

bool GstTaxableValue::changesValue(const QString &label)
{
    return !isGstRow(label) && !isRoundOff(label);
}

Money GstTaxableValue::of(Money itemsTotal, const QList<Sundry> &sundries)
{
    Money value = itemsTotal;
    for (const Sundry &sundry : sundries)
        if (changesValue(sundry.label))
            value += sundry.amount;
    return value;
}

} // namespace torvane
