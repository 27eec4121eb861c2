#pragma once

#include "ui/assets/asset_dialog_frame.h"

class QComboBox;
class QLabel;

namespace torvane {

class CentralizedTextField;

// Moves an asset to another location and material centre: the move is recorded and the asset
// then stands where it was moved to.
class AssetTransferDialog : public AssetDialogFrame
{
    Q_OBJECT

public:
    static const QStringList &locations();
    static const QStringList &materialCenters();
    static BottomSheet *show(QWidget *context, const AssetModel &asset);
    explicit AssetTransferDialog(const AssetModel &asset, QWidget *parent = nullptr);

    void chooseLocation(const QString &location);
    void chooseMaterialCenter(const QString &center);
    QString problemText() const;

private:
    void confirm() override;

    QDateTime m_date;
    QComboBox *m_location;
    QComboBox *m_center;
    QLabel *m_problem;
    CentralizedTextField *m_reason;
    CentralizedTextField *m_by;
    CentralizedTextField *m_receivedBy;
};

} // namespace torvane
