#pragma once

#include "core/models/asset_depreciation_model.h"
#include "ui/assets/asset_dialog_frame.h"

class QComboBox;
class QLabel;

namespace torvane {

// One year's depreciation of an asset by its method, the entries recorded before, and
// "Calculate & Save", which records the year and lowers the asset's value.
class AssetDepreciationDialog : public AssetDialogFrame
{
    Q_OBJECT

public:
    static BottomSheet *show(QWidget *context, const AssetModel &asset);
    explicit AssetDepreciationDialog(const AssetModel &asset, QWidget *parent = nullptr);

    int year() const { return m_year; }
    void chooseYear(int year);
    const QList<AssetDepreciationModel> &history() const { return m_history; }

signals:
    void historyLoaded();

private:
    void confirm() override;
    void showHistory();

    int m_year;
    QList<AssetDepreciationModel> m_history;
    QComboBox *m_years;
    QLabel *m_amount;
    QWidget *m_historyBox;
};

} // namespace torvane
