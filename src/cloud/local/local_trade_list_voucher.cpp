#include "cloud/local/local_trade_list_voucher.h"

#include "core/number_text.h"

#include <QStringBuilder>

namespace torvane::cloud {

namespace {

Money listPaise(double amount)
{
    try {
        return Money::fromDouble(amount);
    } catch (const std::exception &) {
        return Money();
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

double LocalTradeListVoucher::amountOf(const SqlValue &value) const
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
    return ok || !purchase ? read : NumberText::read(*written);
}

void LocalTradeListVoucher::addItem(const SqlValue &productName, const SqlValue &item,
    const SqlValue &qty, const SqlValue &unit, const SqlValue &amount)
{
    items += listPaise(amountOf(amount));
    const double q = amountOf(qty);
    quantity += q;
    quantities.add(text(unit), q);
    if (lines < 2) {
        QString name = text(productName);
        if (name.isEmpty())
            name = text(item);
        if (name.isEmpty())
            name = QStringLiteral("Unknown Item");
        (lines == 0 ? first : second) = name;
    }
    ++lines;
}

void LocalTradeListVoucher::addSundry(const SqlValue &amount)
{
    sundryLines += listPaise(amountOf(amount));
}

Money LocalTradeListVoucher::sundries() const
{
    if (!purchase)
        return LocalValues::isNull(stated) ? sundryLines : listPaise(amountOf(stated));
    const Money difference = listPaise(amountOf(stated)) - items;
    return difference > Money() ? difference : sundryLines;
}

QString LocalTradeListVoucher::summary() const
{
    if (lines == 0)
        return QStringLiteral("No items");
    if (lines == 1)
        return first;
    const QString two = first % QLatin1String(", ") % second;
    return lines == 2
        ? two
        : two % QLatin1String(" +") % QString::number(lines - 2) % QLatin1String(" more");
}

QString LocalTradeListVoucher::quantityText() const
{
    return quantities.text(&NumberText::shortForm, QStringLiteral("0.0"));
}

QString LocalTradeListVoucher::dateText() const
{
    return text(date);
}

} // namespace torvane::cloud
