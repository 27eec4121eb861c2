#pragma once

#include "core/row.h"

#include "ui/foundation/app_theme.h"

#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace torvane {

// The "Movement" tab of the stock dashboard: stock in and out over the whole history, in total
// and per product, largest net movement first.
class StockMovementTab : public QWidget
{
    Q_OBJECT

public:
    // How a product's net movement reads on its card.
    struct Band
    {
        QString label;
        AppTheme::Role color;
        QString icon;
    };
    struct Totals
    {
        double in = 0.0;
        double out = 0.0;
        double net = 0.0;
        qint64 movements = 0;
        int products = 0;
    };

    explicit StockMovementTab(QWidget *parent = nullptr);

    // Redraws the tab from a movement analysis report.
    void setReport(const Row &movement, bool loading);
    // The summary pager's page (0 or 1).
    void showPage(int page);
    int currentPage() const;

    static Band bandOf(double netMovement);
    static Totals totalsOf(const QList<Row> &entries);
    // Movements per product with one decimal: "1.5".
    static QString averageText(const Totals &totals);

private:
    QWidget *summaryPager(const Totals &totals);
    QWidget *movementCard(const Row &entry);

    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    QStackedWidget *m_pages = nullptr;
    int m_page = 0;
};

} // namespace torvane
