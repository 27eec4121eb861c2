#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// One move of an asset, shaped like an `asset_transfers` row.
struct AssetTransferModel
{
    std::optional<qint64> id;
    qint64 assetId = 0;
    QString assetCode;
    QString fromLocation;
    QString toLocation;
    QString fromMaterialCenter;
    QString toMaterialCenter;
    QDateTime transferDate;
    QString reason;
    QString transferredBy;
    QString receivedBy;
    QString status = QStringLiteral("COMPLETED");
    QDateTime createdAt;

    // The asset and both dates are required; throws ModelTypeError on a value of the wrong kind.
    static AssetTransferModel fromMap(const Row &map);
    // Every column but the id; no `user_id`.
    Row toMap() const;
};

} // namespace torvane
