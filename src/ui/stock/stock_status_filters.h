#pragma once

#include "core/row.h"
#include "ui/stock/stock_status_rows.h"

#include <QWidget>

namespace torvane {

class CentralizedTextField;

// The "Advanced Filters" panel of the stock status screen: a material centre, a category, a
// stock range and a value range, and "Clear All". The choices offered come from all loaded rows.
class StockStatusFilters : public QWidget
{
    Q_OBJECT

public:
    explicit StockStatusFilters(QWidget *parent = nullptr);

    const StockStatusRows::Filters &filters() const { return m_filters; }
    // The rows the centre and category choices are taken from.
    void setRows(const RowList &rows);
    void chooseCenter(const QString &option); // "All Centers" clears the choice
    void chooseCategory(const QString &option); // "All Categories" clears the choice
    void openCenterSheet();
    void openCategorySheet();
    void clearAll();

signals:
    void changed();

private:
    QWidget *block(const QString &label, QWidget *control);
    CentralizedTextField *rangeField(
        const QString &hint, const QString &objectName, double *bound, double unbounded);
    void refreshPickers();

    StockStatusRows::Filters m_filters;
    RowList m_rows;
    CentralizedTextField *m_center;
    CentralizedTextField *m_category;
    QList<CentralizedTextField *> m_ranges;
};

} // namespace torvane
