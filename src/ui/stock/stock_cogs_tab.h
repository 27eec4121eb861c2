#pragma once

#include "core/row.h"

#include "ui/foundation/app_theme.h"

#include <QWidget>

class QVBoxLayout;

namespace torvane {

class BottomSheet;

// The "COGS" tab of the stock dashboard: the cost of the goods sold, the gross profit it leaves
// and one card per sold product with its share, which the user filters by share and sorts.
class StockCogsTab : public QWidget
{
    Q_OBJECT

public:
    struct Product
    {
        QString name;
        double cogs = 0.0;
        double share = 0.0; // percent of the total
    };
    struct Band
    {
        AppTheme::Role color;
        QString icon;
    };

    explicit StockCogsTab(QWidget *parent = nullptr);

    // Redraws the tab from a COGS report; the filter and the order stay as the user set them.
    void setReport(const Row &cogs, bool loading);

    // "all", "high", "medium", "low"; "cost", "name", "percentage".
    QString filter() const { return m_filter; }
    QString sortKey() const { return m_sortKey; }
    bool ascending() const { return m_ascending; }
    void setFilter(const QString &filter);
    void setSortKey(const QString &key);
    void setAscending(bool ascending);

    // The report's products kept by `filter`, in the order of `sortKey`.
    static QList<Product> products(
        const Row &cogs, const QString &filter, const QString &sortKey, bool ascending);
    static bool keeps(const QString &filter, double share);
    static Band bandOf(double share);
    // Gross profit over sales in percent, 0 without sales.
    static double marginOf(const Row &cogs);
    static BottomSheet *showGuide(QWidget *context);

private:
    void rebuild();
    QWidget *controlStrip();
    QWidget *productCard(const Product &product, int position);

    Row m_report;
    bool m_loading = true;
    QString m_filter = QStringLiteral("all");
    QString m_sortKey = QStringLiteral("cost");
    bool m_ascending = false;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
};

} // namespace torvane
