/*
 * Writes product details as one line of labelled fields and reads such a line back. Writing
 * escapes each free text before joining the fields. Reading runs the other way: split into fields,
 * split each field into label and value, and only then undo the escapes, because unescaping
 * earlier would turn a literal "|" or ":" into a separator.
 */
#include "product_qr_payload.h"

#include "product_draft.h"

#include <QHash>
#include <QStringList>

#include <cmath>

namespace torvane {

namespace {

// Splits at `separator` where it is not escaped; the pieces keep their escapes.
QStringList splitUnescaped(const QString &text, QChar separator, int maxPieces = -1)
{
    QStringList pieces;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The backslash and the character after it are copied as a pair, so an escaped separator
        // never reaches the test below. A lone backslash at the very end is kept as an ordinary
        // character.
        if (c == u'\\' && i + 1 < text.size()) {
            current += c;
            current += text.at(++i);
        } else if (c == separator && (maxPieces < 0 || pieces.size() + 1 < maxPieces)) {
            // Once maxPieces - 1 pieces are cut, the rest stays whole: with a limit of 2,
            // "PRODUCT:a:b" gives "PRODUCT" and "a:b".
            pieces << current;
            current.clear();
        } else {
            current += c;
        }
    }
    pieces << current;
    return pieces;
}

} // namespace

QString ProductQrPayload::escape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        // For example, the name A|B:C becomes A\|B\:C.
        if (c == u'\\' || c == u'|' || c == u':')
            out += u'\\';
        out += c;
    }
    return out;
}

QString ProductQrPayload::unescape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == u'\\' && i + 1 < value.size())
            ++i;
        out += value.at(i);
    }
    return out;
}

QString ProductQrPayload::toText(Form form) const
{
    const QString hsn
        = form == Form::Master ? QStringLiteral("|HSN:") + escape(hsnCode) : QString();
    // The four-argument arg() fills all places in one pass, so a name that contains "%2" is not
    // itself expanded.
    return QStringLiteral("PRODUCT:%1%2|PRICE:%3|ID:%4")
        .arg(escape(name), hsn, ProductDraft::decimalText(price), QString::number(generatedAtMs));
}

std::optional<ProductQrPayload> ProductQrPayload::parse(const QString &text, Reading reading)
{
    const bool strict = reading == Reading::Strict;
    const QStringList pieces = splitUnescaped(text, u'|');
    if (!strict && pieces.size() < 2)
        return std::nullopt;
    QHash<QString, QString> fields;
    for (const QString &field : pieces) {
        const QStringList parts = splitUnescaped(field, u':', 2);
        if (parts.size() != 2) {
            if (strict)
                return std::nullopt;
            continue;
        }
        const QString label = unescape(parts[0]);
        if (!fields.contains(label))
            fields.insert(label, unescape(parts[1]));
    }
    if (!fields.contains(QStringLiteral("PRODUCT")))
        return std::nullopt;
    ProductQrPayload out;
    out.name = fields.value(QStringLiteral("PRODUCT"));
    out.hsnCode = fields.value(QStringLiteral("HSN"));
    bool ok = true;
    if (fields.contains(QStringLiteral("PRICE"))) {
        out.price = fields.value(QStringLiteral("PRICE")).toDouble(&ok);
        ok = ok && std::isfinite(out.price); // "nan" and "inf" read as numbers but are no price
        if (!ok && strict)
            return std::nullopt;
        if (!ok)
            out.price = 0.0;
    }
    if (fields.contains(QStringLiteral("ID"))) {
        out.generatedAtMs = fields.value(QStringLiteral("ID")).toLongLong(&ok);
        if (!ok && strict)
            return std::nullopt;
        // A failed conversion falls back to 0 here, the same value as when the field is absent.
        if (!ok)
            out.generatedAtMs = 0;
    }
    return out;
}

} // namespace torvane
