#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// One fixed asset, shaped like an `assets` row; fromMap reads only the column names. The purchase
// and creation dates are required.
struct AssetModel
{
    std::optional<qint64> id;
    QString assetCode;
    QString assetName;
    QString category;
    QString subCategory;
    QString groupAccount = QStringLiteral("Fixed Assets");
    QDateTime purchaseDate;
    double purchaseValue = 0;
    double salvageValue = 0;
    qint64 usefulLife = 0;
    QString depreciationMethod = QStringLiteral("SLM");
    double depreciationRate = 0;
    QString location;
    QString materialCenter;
    QString supplier;
    QString invoiceNumber;
    std::optional<QDateTime> invoiceDate;
    QString warranty;
    QString serialNumber;
    QString description;
    QString status = QStringLiteral("ACTIVE");
    double currentValue = 0;
    double accumulatedDepreciation = 0;
    std::optional<QDateTime> disposalDate;
    std::optional<double> disposalValue;
    std::optional<QString> disposalReason;
    QString accountType = QStringLiteral("User");
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;

    // Throws ModelTypeError on a value of the wrong kind or a missing or unreadable date.
    static AssetModel fromMap(const Row &map);
    // All 29 columns, absent values as null; no `user_id`.
    Row toMap() const;
};

} // namespace torvane
