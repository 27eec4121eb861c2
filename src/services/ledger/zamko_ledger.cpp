/*
 * Formats ledger events as single log lines under one tag; the transaction, completion and balance
 * lines are skipped while the logger is not wanted, so their text is not even built.
 */
#include "zamko_ledger.h"

#include "core/zamko_logger.h"

#include <charconv>

namespace torvane {

namespace {
const QString kTag = QStringLiteral("LEDGER");
}

void ZamkoLedger::logTransaction(const QString &kind, const QString &voucherNo, int lineCount)
{
    if (!ZamkoLogger::wanted())
        return;
    ZamkoLogger::info(
        QStringLiteral("💳 %1 %2: %3 entries").arg(kind, voucherNo).arg(lineCount), kTag);
}

void ZamkoLedger::complete(const QString &label, int count)
{
    if (!ZamkoLogger::wanted())
        return;
    ZamkoLogger::info(QStringLiteral("📈 %1: %2 entries created").arg(label).arg(count), kTag);
}

void ZamkoLedger::balanceMove(const QString &account, double oldBalance, double newBalance)
{
    if (!ZamkoLogger::wanted())
        return;
    ZamkoLogger::info(
        QStringLiteral("💰 %1: ₹%2 → ₹%3").arg(account, amount(oldBalance), amount(newBalance)),
        kTag);
}

void ZamkoLedger::error(const QString &error)
{
    ZamkoLogger::error(QStringLiteral("❌ getAccountLedger"), kTag, error);
}

QString ZamkoLedger::amount(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // A whole number such as 100 comes out as "100" and gets ".0"; 1250.5 has its point already.
    // Text with an exponent, and "inf" or "nan", is left as it is, which the letters e, n and i
    // detect.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))
        && !text.contains(QLatin1Char('n')) && !text.contains(QLatin1Char('i')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace torvane
