#pragma once

#include "core/models/asset_model.h"
#include "core/money.h"
#include "ui/pickers/date_picker_bottom_sheet.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class BottomSheet;
class CentralizedTextField;

// What the four asset dialogs share: a title with a close button, the asset's panel, the body,
// and "Cancel" beside the dialog's own button. The dialog finishes with true only after its
// write succeeded; a failure shows "Error: <error>" and leaves it open.
class AssetDialogFrame : public QWidget
{
    Q_OBJECT

public:
    // Opens `dialog` as a centred card over the screen of `context`.
    static BottomSheet *open(QWidget *context, AssetDialogFrame *dialog);

    QPushButton *actionButton() const { return m_action; }
    const AssetModel &asset() const { return m_asset; }

signals:
    void submitted(bool saved);

protected:
    AssetDialogFrame(const AssetModel &asset, const QString &title, const QString &actionText,
        int width, const QString &objectName, QWidget *parent = nullptr);

    QVBoxLayout *body() const { return m_body; }
    // The asset's name over pairs of labelled values, two to a row.
    void addAssetPanel(const QList<QPair<QString, QString>> &values);
    // A date that only the picker changes, within `bounds`; it writes `*date`.
    CentralizedTextField *dateField(
        const QString &label, QDateTime *date, const DatePickerBottomSheet::Bounds &bounds);
    // "Specify Reason", for the reason "Other"; it must not be empty.
    static CentralizedTextField *specifyReasonField(int lines);
    // `gain` as "<gainText>  ₹<amount>" in green, or a loss as "<lossText>  ₹<amount>" in red.
    static void showGainOrLoss(
        QLabel *label, Money gain, const QString &gainText, const QString &lossText);
    // Runs `work` on the pool; on success shows `done` and finishes with true.
    void submit(std::function<void()> work, const QString &done);
    virtual void confirm() = 0;

private:
    AssetModel m_asset;
    QVBoxLayout *m_body;
    QPushButton *m_action;
    bool m_busy = false;
};

} // namespace torvane
