/*
 * Reads single facts out of a voucher or line map, so that callers get the same answer under
 * either key spelling. The functions keep no state and leave their input unchanged; a missing
 * value turns into a default, such as empty text, zero or today's date, rather than an error.
 * accountsText goes through sortedEntries, so its names follow the same order as the lines of the
 * detailed view.
 */
#include "ui/documents/voucher_sheet_data.h"

#include "core/date_format.h"
#include "services/documents/document_parts.h"

#include <algorithm>

namespace torvane {

// Matches without regard to case. An empty or unknown type gets the grey document mark, so callers
// need no check of their own, and tone points at a string literal, which stays valid for the whole
// run.
VoucherSheetData::Mark VoucherSheetData::markOf(const QString &type)
{
    const QString lower = type.toLower();
    if (lower == QLatin1String("payment"))
        return {LineIcon::Kind::Card, AppTheme::Role::Warning, "warning"};
    if (lower == QLatin1String("receipt"))
        return {LineIcon::Kind::Receipt, AppTheme::Role::Positive, "positive"};
    if (lower == QLatin1String("journal"))
        return {LineIcon::Kind::Book, AppTheme::Role::Link, "link"};
    if (lower == QLatin1String("sales"))
        return {LineIcon::Kind::Cart, AppTheme::Role::BrandText, "brand"};
    if (lower == QLatin1String("purchase"))
        return {LineIcon::Kind::Bag, AppTheme::Role::Series5, "teal"};
    return {LineIcon::Kind::Document, AppTheme::Role::MutedText, "muted"};
}

QString VoucherSheetData::typeOf(const Row &voucher)
{
    return DocumentParts::textOf(voucher, {"voucherType", "voucher_type"});
}

QString VoucherSheetData::numberOf(const Row &voucher)
{
    return DocumentParts::textOf(voucher, {"voucherNo", "voucher_no"});
}

QString VoucherSheetData::transactionIdOf(const Row &voucher)
{
    // Trimmed, so an id made of blanks alone counts as none and the delete stays disabled.
    return DocumentParts::textOf(voucher, {"id", "transactionId"}).trimmed();
}

QString VoucherSheetData::dateText(const Row &voucher)
{
    const QDateTime time = DateFormat::parseIso(voucher.value("date").toString());
    return DateFormat::display(time.isValid() ? time.date() : QDate::currentDate());
}

QVariantList VoucherSheetData::sortedEntries(const Row &voucher)
{
    QVariantList entries = voucher.value("entries").toList();
    const auto order = [](const QVariant &entry) {
        // Anything that is not a map sorts as 0, as does a line without an order: orders 2, none,
        // 1 come out as none, 1, 2.
        if (entry.typeId() != QMetaType::QVariantMap)
            return 0.0;
        const Row map = entry.toMap();
        return DocumentParts::firstOf(map, {"entry_order", "order_index"}).toDouble();
    };
    // The sort is stable so that lines with equal or missing orders keep the sequence they arrived
    // in.
    std::stable_sort(entries.begin(), entries.end(),
        [&](const QVariant &a, const QVariant &b) { return order(a) < order(b); });
    return entries;
}

QString VoucherSheetData::accountsText(const Row &voucher)
{
    QStringList names;
    for (const QVariant &entry : sortedEntries(voucher)) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QString account = entry.toMap().value("account").toString();
        if (!account.isEmpty())
            names.append(account);
    }
    if (names.isEmpty())
        return DocumentParts::textOf(voucher, {"accountName", "account"}, QStringLiteral("N/A"));
    // Names are not merged, so an account on two lines counts twice. Four names A to D give "A, B,
    // C and 1 more".
    if (names.size() <= 3)
        return names.join(QStringLiteral(", "));
    return QStringLiteral("%1 and %2 more")
        .arg(names.mid(0, 3).join(QStringLiteral(", ")))
        .arg(names.size() - 3);
}

double VoucherSheetData::debitOf(const Row &entry)
{
    return DocumentParts::firstOf(entry, {"debit_amount", "debitAmount"}).toDouble();
}

double VoucherSheetData::creditOf(const Row &entry)
{
    return DocumentParts::firstOf(entry, {"credit_amount", "creditAmount"}).toDouble();
}

QString VoucherSheetData::narrationOf(const Row &entry)
{
    return DocumentParts::textOf(entry, {"short_narration", "shortNarration", "narration"});
}

} // namespace torvane
