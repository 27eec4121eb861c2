#pragma once

#include "core/row.h"

#include <QAbstractTableModel>

namespace torvane {

// The statement's rows as the table shows them: Date, Voucher No., Type, Particulars, Debit,
// Credit, Balance and Narration, with the highlighted row tinted.
class LedgerStatementModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    static const QStringList &headers();
    static int flexOf(int column);

    void setRows(const RowList &rows, int highlighted);
    void setHighlighted(int row);
    const RowList &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of a cell as shown.
    static QString cellText(const Row &row, int column);

private:
    RowList m_rows;
    int m_highlighted = -1;
};

} // namespace torvane
