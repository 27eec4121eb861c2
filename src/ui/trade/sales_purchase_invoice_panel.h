#pragma once

#include "core/row.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace torvane {

class BottomSheet;

// The read-only view of one saved sale or purchase: header, details, items, bill sundries,
// totals and, where the voucher carries them, shipping, payment and audit details. Given an
// id it loads the complete voucher again; its only actions are Print, Share (the caller's) and
// Close. Sales lists, purchase lists and the ledger screens all open this one panel.
//
//   SalesPurchaseInvoicePanel::show(this, print, share, saleRow, std::nullopt, saleId);
class SalesPurchaseInvoicePanel : public QWidget
{
    Q_OBJECT
public:
    using Action = std::function<void(const Row &voucher)>;

    static constexpr int kMaxWidth = 1600;

    // Opens the panel over the window and returns at once; a click outside does not close it.
    static BottomSheet *show(QWidget *context, Action print, Action share, const Row &voucher,
        std::optional<QString> purchaseId = std::nullopt,
        std::optional<QString> saleId = std::nullopt);

    SalesPurchaseInvoicePanel(Action print, Action share, const Row &voucher,
        std::optional<QString> purchaseId, std::optional<QString> saleId,
        QWidget *parent = nullptr);

    QSize sizeHint() const override;

    Row currentData() const;
    bool isLoading() const { return m_loading; }
    std::optional<QString> errorText() const { return m_error; }
    // Loads the voucher again, as Retry does.
    void refreshData();

private:
    void rebuild();
    QWidget *loadingView();
    QWidget *errorView();
    QWidget *contentView();
    QWidget *header(const Row &data);
    QWidget *card(const QString &title, const QString &icon, QWidget *body);
    QWidget *fieldGrid(const QList<std::pair<QString, QString>> &fields, const QString &wide = {});
    QWidget *itemsSection(const Row &data);
    QWidget *billSundrySection(const QVariantList &rows);
    QWidget *totalSection(const Row &data);

    Action m_print;
    Action m_share;
    Row m_voucher;
    std::optional<QString> m_purchaseId;
    std::optional<QString> m_saleId;
    bool m_purchase;
    std::optional<Row> m_loadedSale;
    std::optional<Row> m_loadedPurchase;
    bool m_loading = false;
    std::optional<QString> m_error;
    QVBoxLayout *m_column;
    QWidget *m_view = nullptr;
};

} // namespace torvane
