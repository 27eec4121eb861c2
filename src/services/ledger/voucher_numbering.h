#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// The running voucher numbers per type and user: "RV_1001", "RV_1002", ... compared as numbers.
class VoucherNumbering
{
public:
    static constexpr qint64 kFirst = 1001;
    // A stored number of the prefix whose rest is not a whole number counts as this.
    static constexpr qint64 kUnreadable = 1000;

    // "JV_", "PV_", "RV_", "CV_", "BT_", "CHQ_", "OB_", else "TXN_".
    static QString prefixFor(const QString &voucherType);

    // The running number a stored voucher number holds within its type, or nothing when it does
    // not start with the type's prefix (then it takes no part in the numbering).
    static std::optional<qint64> sequenceOf(const QString &voucherType, const QString &voucherNo);

    // The number after the greatest of `sequences`, kFirst when there is none.
    static qint64 nextAfter(std::optional<qint64> greatest);

    static QString format(const QString &voucherType, qint64 sequence);
};

} // namespace torvane
