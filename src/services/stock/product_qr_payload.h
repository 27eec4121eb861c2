#pragma once

#include <QString>

#include <optional>

namespace torvane {

// The text the product master stores in `products.qr_code` and a scanner reads back:
//
//   PRODUCT:<name>|HSN:<hsn>|PRICE:<price>|ID:<millis>
//
// The scanner writes the same text without the HSN field (PRODUCT:<name>|PRICE:<price>|ID:...).
// <price> is the sale price in its shortest decimal form with ".0" for whole numbers (250.0,
// 99.5); <millis> is the time of generation in milliseconds since the Unix epoch (not a row id).
//
// Escape: inside a value a backslash is written "\\", a "|" is written "\|" and a ":" is
// written "\:". So "|" only ever separates fields and the first unescaped ":" of a field
// separates its label from its value; a name holding "|PRICE:0" cannot forge a field.
// Readers split on unescaped "|", then on the first unescaped ":", then undo the escape.
struct ProductQrPayload
{
    QString name;
    QString hsnCode;
    double price = 0.0;
    qint64 generatedAtMs = 0;

    enum class Form { Master, Scanner };
    // Strict: a field without a label or an unreadable PRICE/ID makes the text no payload.
    // Lenient (a scanned code): such fields are skipped, an unreadable PRICE reads as 0.0, and
    // a text of one field is no payload.
    enum class Reading { Strict, Lenient };

    QString toText(Form form = Form::Master) const;
    // Null when the text is not a product payload (no PRODUCT field, or as `reading` says). A
    // label given twice keeps its first value.
    static std::optional<ProductQrPayload> parse(
        const QString &text, Reading reading = Reading::Strict);

    static QString escape(const QString &value);
    static QString unescape(const QString &value);
};

} // namespace torvane
