#pragma once

#include "core/row.h"
#include "services/documents/document_request.h"

#include <QWidget>

namespace torvane {

class BottomSheet;

// The sheet from which one document is printed, shared, exported or previewed: four cards,
// each running its UnifiedSharingService operation under a progress card. Success closes the
// sheet (print and export then say so); a failure leaves it open with the error, for another
// try. Sharing then offers the written file: open it, open its folder or copy it.
//
//   UnifiedSharingWidget::showSales(this, organization, sale, saleItems);
//   UnifiedSharingWidget::show(this, {.shareType = ShareType::rentalVoucher, ...});
class UnifiedSharingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit UnifiedSharingWidget(const DocumentRequest &request, QWidget *parent = nullptr);

    // Each opens the sheet on the navigator of `context` and returns at once.
    static BottomSheet *show(QWidget *context, const DocumentRequest &request);
    static BottomSheet *showLedger(
        QWidget *context, const QString &accountName, const RowList &entries, const Row &summary);
    static BottomSheet *showSales(
        QWidget *context, const Row &company, const Row &voucher, const RowList &items);
    static BottomSheet *showPurchase(
        QWidget *context, const Row &company, const Row &voucher, const RowList &items);

    static QString titleFor(ShareType type);
    const DocumentRequest &request() const { return m_request; }

private:
    enum class Action { print, share, exportFile, preview };
    QWidget *card(Action action);
    void run(Action action);
    void finishRun(Action action, BottomSheet *progress, const QString &error, const QString &path);

    DocumentRequest m_request;
};

} // namespace torvane
