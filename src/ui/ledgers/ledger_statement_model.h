#pragma once

#include "core/row.h"

#include <QAbstractTableModel>

namespace torvane {

// The statement's rows as the table shows them: Date, Voucher No., Type, Particulars, Debit,
// Credit, Balance and Narration, with the highlighted row tinted. The view is handed the rows a
// page at a time as it scrolls towards the end, so a long statement shows its first rows at once.
class LedgerStatementModel : public QAbstractTableModel
{
public:
    static constexpr int kPage = 200;

    using QAbstractTableModel::QAbstractTableModel;

    static const QStringList &headers();
    static int flexOf(int column);

    void setRows(const RowList &rows, int highlighted);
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

private:
    void showUpTo(int count);

    RowList m_rows;
    int m_shown = 0;
    int m_highlighted = -1;
};

} // namespace torvane
