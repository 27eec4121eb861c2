#pragma once

#include "core/row.h"
#include "ui/foundation/app_theme.h"

#include <QColor>
#include <QWidget>

class QVBoxLayout;

namespace torvane {

class BottomSheet;

// The "Analytics" tab of the stock dashboard: the stock value, sales and gross profit, and one
// card per product by stock value, largest first, each opening a detail table.
class StockAnalyticsTab : public QWidget
{
    Q_OBJECT

public:
    explicit StockAnalyticsTab(QWidget *parent = nullptr);

    // Redraws the tab from a stock analytics report.
    void setReport(const Row &analytics, bool loading);

    // The report's product entries by stock value, largest first.
    static QList<Row> sortedEntries(const Row &analytics);
    static AppTheme::Role statusColor(const QString &status);
    // The quantity in the product's own unit, "KGS" when it has none: "12.5 PCS".
    static QString quantityText(double quantity, const Row &entry);
    static BottomSheet *showProductDetail(QWidget *context, const Row &entry);

private:
    QWidget *productCard(const Row &entry, int index);

    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
};

} // namespace torvane
