#pragma once

#include "core/models/asset_model.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace torvane {

// The "Depreciation" tab: one card per active asset with this year's figure by its method and
// the "Calculate All" run.
class AssetDepreciationTab : public QWidget
{
    Q_OBJECT

public:
    explicit AssetDepreciationTab(QWidget *parent = nullptr);

    void setAssets(const QList<AssetModel> &assets);
    void setLoading(bool loading);
    // "₹18000.00", or "N/A" for a useful life of 0.
    static QString annualText(const AssetModel &asset);

signals:
    void calculateRequested(const AssetModel &asset);
    void calculateAllRequested();

private:
    QWidget *card(const AssetModel &asset);
    void rebuild();

    QList<AssetModel> m_active;
    bool m_loading = false;
    QLabel *m_count;
    QVBoxLayout *m_cards;
};

} // namespace torvane
