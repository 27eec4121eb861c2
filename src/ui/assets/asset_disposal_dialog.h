#pragma once

#include "ui/assets/asset_dialog_frame.h"

class QComboBox;
class QLabel;

namespace torvane {

class CentralizedTextField;

// Marks an asset disposed: the date, the reason, what it fetched and the gain or loss against
// its current value.
class AssetDisposalDialog : public AssetDialogFrame
{
    Q_OBJECT

public:
    static const QStringList &reasons();
    static BottomSheet *show(QWidget *context, const AssetModel &asset);
    explicit AssetDisposalDialog(const AssetModel &asset, QWidget *parent = nullptr);

    void chooseReason(const QString &reason);
    CentralizedTextField *valueField() const { return m_value; }
    CentralizedTextField *reasonField() const { return m_other; }
    QString gainLossText() const;

private:
    void confirm() override;
    void refresh();

    QDateTime m_date;
    QString m_reason = QStringLiteral("Sale");
    QComboBox *m_reasons;
    CentralizedTextField *m_other;
    CentralizedTextField *m_value;
    QLabel *m_hint;
    QLabel *m_gain;
};

} // namespace torvane
