#pragma once

#include "core/row.h"
#include "services/ledger/cash_voucher_traits.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace torvane {

class CentralizedExistingTab;

// The list tab of a voucher screen: the saved vouchers of the kind, newest first a page at a
// time ("Load more" reads the next), found by the store with a search by number or narration;
// the debit and credit totals, and view, edit and delete on every row. The row the list acts on
// is its own selection; the voucher the form edits is kept by the screen.
class VoucherListTab : public QWidget
{
    Q_OBJECT

public:
    // The tab is drawn first by its first load(), loading, so it is not drawn empty before.
    explicit VoucherListTab(const CashVoucherTraits &traits, QWidget *parent = nullptr);

    CentralizedExistingTab *page() const { return m_page; }
    const RowList &vouchers() const { return m_vouchers; }
    // The kind's first page as the last load read it, whatever the search.
    const RowList &newest() const { return m_newest; }
    RowList shownVouchers() const;
    const std::optional<Row> &selected() const { return m_selected; }
    bool isLoading() const { return m_loading; }
    bool showsTotalRow() const { return m_showTotals; }
    void setShowTotalRow(bool shown);
    // Opens the voucher view for a row; without it the list offers no view action.
    void setViewOpener(std::function<void(const Row &)> open);

    // Reloads the first page; `done` runs once the answer is shown.
    void load(std::function<void()> done = {});
    // Appends the next page, while the last one was full.
    void loadMore();
    bool hasMore() const { return m_more; }
    // Drops a voucher deleted elsewhere from the pages loaded, which stay.
    void forget(const QString &voucherId);
    // Reloads the first page of what the store finds for `query`.
    void setSearch(const QString &query);
    void viewVoucher(const Row &voucher);
    void editVoucher(const Row &voucher);
    // Asks, then deletes the voucher, records it and reloads.
    void deleteVoucher(const Row &voucher);

signals:
    void loaded();
    void editRequested(const Row &voucher);
    void deleted(const QString &voucherId);
    void deleteFinished();
    void createRequested();

private:
    void redraw();
    void select(const Row &voucher);
    void removeSelected();
    void showFilterOptions();
    QWidget *paymentEmptyState();

    const CashVoucherTraits &m_traits;
    CentralizedExistingTab *m_page;
    RowList m_vouchers;
    RowList m_newest;
    QString m_search;
    std::optional<Row> m_selected;
    bool m_loading = false;
    bool m_more = false;
    bool m_showTotals;
    bool m_drawn = false;
    std::function<void(const Row &)> m_openView;
    int m_loadSerial = 0;
    QIcon m_pageIcon;
    QList<QIcon> m_actionIcons;
};

} // namespace torvane
