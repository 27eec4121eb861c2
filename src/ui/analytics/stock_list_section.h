#pragma once

#include "core/row.h"
#include "ui/foundation/app_theme.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace torvane {

class PageRows;

// The "All Products" card of the stock analytics: every product of the analytics as a product
// row, narrowed by a name search (any case) and a stock status, in the analytics' order. The
// search and the status outlive new analytics; with no product at all it offers "Add
// Products". A long list makes its rows as the page nears them.
class StockListSection : public QFrame
{
    Q_OBJECT

public:
    static inline const QStringList kStatusFilters {QStringLiteral("All"),
        QStringLiteral("In Stock"), QStringLiteral("Low Stock"), QStringLiteral("Out of Stock")};

    explicit StockListSection(QWidget *parent = nullptr);

    void setProducts(const QVariantList &products);
    // The product row of one product map, as the top products section shows it too.
    static QWidget *productRow(const Row &product);
    static AppTheme::Role statusColor(const QString &status);

signals:
    void addProductsRequested();

private:
    void refresh();

    QVariantList m_products;
    QList<Row> m_matches; // the products the search and status let through, in list order
    PageRows *m_list; // the rows of m_matches
    QLabel *m_count;
    QLineEdit *m_search;
    QComboBox *m_status;
    QVBoxLayout *m_rows;
};

} // namespace torvane
