#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// One year's depreciation of an asset, shaped like an `asset_depreciation` row.
struct AssetDepreciationModel
{
    std::optional<qint64> id;
    qint64 assetId = 0;
    QString assetCode;
    int year = 0;
    QDateTime depreciationDate;
    double openingValue = 0;
    double depreciationAmount = 0;
    double closingValue = 0;
    QString method = QStringLiteral("SLM");
    double rate = 0;
    QString status = QStringLiteral("CALCULATED");
    QDateTime createdAt;

    // The asset, the year and both dates are required; throws ModelTypeError on a value of the
    // wrong kind.
    static AssetDepreciationModel fromMap(const Row &map);
    // Every column but the id; no `user_id`.
    Row toMap() const;
};

} // namespace torvane
