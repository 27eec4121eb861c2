#pragma once

#include "core/money.h"
#include "ui/assets/asset_dialog_frame.h"

class QComboBox;
class QLabel;

namespace torvane {

class CentralizedTextField;

// Sets a new book value for an asset, with the date, the reason and the gain or loss against
// its current value; "Revalue Asset" waits until the value differs.
class AssetRevaluationDialog : public AssetDialogFrame
{
    Q_OBJECT

public:
    static const QStringList &reasons();
    static BottomSheet *show(QWidget *context, const AssetModel &asset);
    explicit AssetRevaluationDialog(const AssetModel &asset, QWidget *parent = nullptr);

    void chooseReason(const QString &reason);
    CentralizedTextField *valueField() const { return m_value; }
    QString gainLossText() const;

private:
    void confirm() override;
    void refresh(bool edited);

    QDateTime m_date;
    QString m_reason = QStringLiteral("Market Value Increase");
    Money m_gain;
    QComboBox *m_reasons;
    CentralizedTextField *m_other;
    CentralizedTextField *m_value;
    QLabel *m_gainLabel;
    QLabel *m_values;
};

} // namespace torvane
