#pragma once

#include <QString>

namespace torvane {

// The ledger's lines in the log file, tag "LEDGER".
class ZamkoLedger
{
public:
    static void logTransaction(const QString &kind, const QString &voucherNo, int lineCount);
    static void complete(const QString &label, int count);
    static void balanceMove(const QString &account, double oldBalance, double newBalance);
    static void error(const QString &error);

    // The shortest text that reads back as `value`, with at least one decimal: "100.0", "1250.5".
    static QString amount(double value);
};

} // namespace torvane
