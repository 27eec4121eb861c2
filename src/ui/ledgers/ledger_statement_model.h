#pragma once

#include "core/row.h"

#include <QAbstractTableModel>

#include <functional>

namespace torvane {

// The statement's rows as the table shows them: Date, Voucher No., Type, Particulars, Debit,
// Credit, Balance and Narration, with the highlighted row tinted. The view is handed the rows a
// page at a time as it scrolls towards the end, so a long statement shows its first rows at once;
// a paged statement reads each further page off the UI thread when the view asks for it.
class LedgerStatementModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kPage = 200;
    // `limit` rows of the statement from row `offset`; runs off the UI thread.
    using PageReader = std::function<RowList(int offset, int limit)>;

    using QAbstractTableModel::QAbstractTableModel;

    static const QStringList &headers();
    static int flexOf(int column);

    void setRows(const RowList &rows, int highlighted);
    // A statement of `total` rows whose first ones are `rows`; the rest come from `readPage`.
    void setPagedRows(const RowList &rows, int total, PageReader readPage);
    bool isReadingPage() const { return m_reading; }
    // Highlights `row`, handing the view the pages up to it first.
    void setHighlighted(int row);
    const RowList &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of a cell as shown.
    static QString cellText(const Row &row, int column);

signals:
    // A page read for the view has landed (or failed, which ends the reading).
    void pageRead();

private:
    void showUpTo(int count);
    void readNextPage();

    RowList m_rows;
    int m_shown = 0;
    int m_highlighted = -1;
    PageReader m_readPage; // empty: every row is in m_rows
    int m_total = 0;
    bool m_reading = false;
    int m_serial = 0; // a page read for an earlier statement is dropped
};

} // namespace torvane
