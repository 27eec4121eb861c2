#pragma once

#include "core/models/asset_model.h"
#include "core/models/asset_transfer_model.h"

#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace torvane {

// The "Transfer" tab: one card per asset that has been moved, with where it is now and its last
// move.
class AssetTransferTab : public QWidget
{
    Q_OBJECT

public:
    explicit AssetTransferTab(QWidget *parent = nullptr);

    // `transfers` newest first.
    void setAssets(const QList<AssetModel> &assets, const QList<AssetTransferModel> &transfers);

private:
    QLabel *m_count;
    QVBoxLayout *m_cards;
};

} // namespace torvane
