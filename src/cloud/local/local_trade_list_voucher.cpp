/*
 * Gathers a voucher's item and sundry rows into running sums, then derives the figures and texts a
 * list row shows from them. Rows go in one at a time through addItem and addSundry, and the
 * readers below are right only once all of a voucher's rows have gone in. Every amount is rounded
 * to paise before it is added, so a sum is of rounded lines.
 */
#include "cloud/local/local_trade_list_voucher.h"

#include "core/number_text.h"

#include <QStringBuilder>

#include <sqlite3.h>

namespace torvane::cloud {

namespace {

// An amount Money refuses by throwing counts as nothing, so one unusable cell does not end the
// whole read.
Money listPaise(double amount)
{
    try {
        return Money::fromDouble(amount);
    } catch (const std::exception &) {
        return Money();
    }
}

// A number cell read without making a value of it, unless it holds text.
double amountAt(sqlite3_stmt *row, int column, bool purchase)
{
    // The type is asked before the value is fetched, because SQLite leaves it undefined after a
    // conversion.
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(row, column);
    case SQLITE_NULL:
        return 0.0;
    default:
        return LocalTradeListVoucher::amountOf(
            LocalValues::read(sqlite3_column_value(row, column)), purchase);
    }
}

} // namespace

QString LocalTradeListVoucher::text(const SqlValue &value)
{
    if (const auto *written = std::get_if<QString>(&value))
        return *written;
    if (const auto *whole = std::get_if<qint64>(&value))
        return QString::number(*whole);
    if (const auto *real = std::get_if<double>(&value))
        return QVariant(*real).toString();
    return {};
}

QString LocalTradeListVoucher::textAt(sqlite3_stmt *row, int column)
{
    if (sqlite3_column_type(row, column) == SQLITE_TEXT)
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, column)),
            sqlite3_column_bytes(row, column));
    return text(LocalValues::read(sqlite3_column_value(row, column)));
}

double LocalTradeListVoucher::amountOf(const SqlValue &value, bool purchase)
{
    if (const auto *whole = std::get_if<qint64>(&value))
        return double(*whole);
    if (const auto *real = std::get_if<double>(&value))
        return *real;
    const auto *written = std::get_if<QString>(&value);
    if (!written)
        return 0.0;
    bool ok = false;
    const double read = QVariant(*written).toDouble(&ok);
    // Text that is no plain number gives 0.0 for a sale, while a purchase gets a second try
    // through NumberText.
    return ok || !purchase ? read : NumberText::read(*written);
}

void LocalTradeListVoucher::Lines::addItem(
    sqlite3_stmt *row, int at, const QString &unit, bool purchase)
{
    items += listPaise(amountAt(row, at + 4, purchase));
    const double q = amountAt(row, at + 2, purchase);
    quantity += q;
    quantities.add(unit, q);
    // The count goes up only after the name is placed, so 0 picks the first slot and 1 the second.
    if (count < 2) {
        QString name = textAt(row, at);
        if (name.isEmpty())
            name = textAt(row, at + 1);
        if (name.isEmpty())
            name = QStringLiteral("Unknown Item");
        (count == 0 ? first : second) = name;
    }
    ++count;
}

void LocalTradeListVoucher::Lines::addSundry(sqlite3_stmt *row, int at, bool purchase)
{
    sundries += listPaise(amountAt(row, at, purchase));
}

Money LocalTradeListVoucher::sundries() const
{
    // Only a null falls back to the lines; a stated zero stands.
    if (!purchase)
        return LocalValues::isNull(stated) ? lines.sundries : listPaise(amountOf(stated, purchase));
    // With 1180 stated and items of 1000 the sundries are 180; with 1000 or nothing stated the
    // difference is not above zero and the sundry lines count.
    const Money difference = listPaise(amountOf(stated, purchase)) - lines.items;
    return difference > Money() ? difference : lines.sundries;
}

QString LocalTradeListVoucher::summary() const
{
    if (lines.count == 0)
        return QStringLiteral("No items");
    if (lines.count == 1)
        return lines.first;
    const QString two = lines.first % QLatin1String(", ") % lines.second;
    // Five items read "A, B +3 more".
    return lines.count == 2
        ? two
        : two % QLatin1String(" +") % QString::number(lines.count - 2) % QLatin1String(" more");
}

QString LocalTradeListVoucher::quantityText() const
{
    return lines.quantities.text(&NumberText::shortForm, QStringLiteral("0.0"));
}

QString LocalTradeListVoucher::dateText() const
{
    return text(date);
}

} // namespace torvane::cloud
