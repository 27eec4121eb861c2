#pragma once

#include "core/models/asset_model.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace torvane {

// The "Assets List" tab: one card per asset with its figures, an edit button and the menu of the
// four actions (not offered for a disposed asset), or the empty state.
class AssetListTab : public QWidget
{
    Q_OBJECT

public:
    enum class Action { Depreciate, Revalue, Transfer, Dispose };

    explicit AssetListTab(QWidget *parent = nullptr);

    void setAssets(const QList<AssetModel> &assets);
    void setLoading(bool loading);

    static const char *statusTone(const QString &status);
    static QString categoryGlyph(const QString &category);

signals:
    void editRequested(const AssetModel &asset);
    void actionRequested(AssetListTab::Action action, const AssetModel &asset);
    void refreshRequested();
    void verifyRequested();
    void setupRequested();
    void registerRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *assetCard(int index);
    void rebuild();

    QList<AssetModel> m_assets;
    bool m_loading = false;
    QVBoxLayout *m_cards;
};

} // namespace torvane
