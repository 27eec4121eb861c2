#pragma once

#include "core/row.h"
#include "ui/foundation/app_theme.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace torvane {

// The "All Products" card of the stock analytics: every product of the analytics as a product
// row, narrowed by a name search (any case) and a stock status, in the analytics' order. The
// search and the status outlive new analytics; with no product at all it offers "Add
// Products". A long list makes its rows a batch at a time: those near what the page shows, then
// more as the page is scrolled towards the list's end.
class StockListSection : public QFrame
{
    Q_OBJECT

public:
    static inline const QStringList kStatusFilters {QStringLiteral("All"),
        QStringLiteral("In Stock"), QStringLiteral("Low Stock"), QStringLiteral("Out of Stock")};

    explicit StockListSection(QWidget *parent = nullptr);

    void setProducts(const QVariantList &products);
    // The scrolled page the list sits in, whose scrolling asks for further rows; without one
    // every row is made at once.
    void followScroll(QScrollArea *page);
    // The product row of one product map, as the top products section shows it too.
    static QWidget *productRow(const Row &product);
    static AppTheme::Role statusColor(const QString &status);

    static constexpr int kBatchRows = 12;

signals:
    void addProductsRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void buildWhileNeeded();
    void buildBatch();

    QVariantList m_products;
    QList<Row> m_matches; // the products the search and status let through, in list order
    int m_built = 0;
    int m_rowHeight = 0; // a product row's height with the spacing after it
    QScrollArea *m_page = nullptr;
    QLabel *m_count;
    QLineEdit *m_search;
    QComboBox *m_status;
    QVBoxLayout *m_rows;
};

} // namespace torvane
