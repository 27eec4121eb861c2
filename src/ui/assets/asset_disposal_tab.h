#pragma once

#include "core/models/asset_model.h"

#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace torvane {

// The "Disposal" tab: one card per disposed asset with what it fetched, when and why.
class AssetDisposalTab : public QWidget
{
    Q_OBJECT

public:
    explicit AssetDisposalTab(QWidget *parent = nullptr);

    void setAssets(const QList<AssetModel> &assets);

private:
    QLabel *m_count;
    QVBoxLayout *m_cards;
};

} // namespace torvane
