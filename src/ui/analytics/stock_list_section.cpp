/*
 * Holds the full product list and rebuilds the matching rows from it whenever the list, the search
 * text or the status choice changes. Each of these ends in refresh, which reads both controls
 * afresh, so a filter stays in force over new products. The matches are kept in a member because
 * the rows are made from it by index, and the notice for an empty list has a layout of its own
 * below them.
 */
#include "ui/analytics/stock_list_section.h"

#include "core/number_text.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/stock_product_row.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/page_rows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

StockListSection::StockListSection(QWidget *parent)
    : QFrame(parent)
{
    setObjectName("stockListSection");
    setProperty("look", "whitePanel");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    auto *heading = new QHBoxLayout;
    heading->addWidget(
        AnalysisStyle::lookLabel(QStringLiteral("☰ All Products"), {}, "analysisTitle"));
    heading->addStretch(1);
    m_count = AnalysisStyle::lookLabel({}, "stockListCount", "muted");
    heading->addWidget(m_count);
    column->addLayout(heading);
    auto *controls = new QHBoxLayout;
    controls->setSpacing(12);
    m_search = new QLineEdit;
    m_search->setObjectName("stockSearch");
    m_search->setPlaceholderText(QStringLiteral("Search products..."));
    m_search->setClearButtonEnabled(true);
    controls->addWidget(m_search, 1);
    m_status = new QComboBox;
    m_status->setObjectName("stockStatusFilter");
    m_status->addItems(kStatusFilters);
    controls->addWidget(m_status);
    column->addLayout(controls);
    m_list = new PageRows;
    m_list->setSpacing(8);
    column->addWidget(m_list);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(8);
    column->addLayout(m_rows);
    // Connected after the widgets are made and the status box is filled: adding the first entry
    // makes it current, and the signal would run refresh while m_list and m_rows are still unset.
    connect(m_search, &QLineEdit::textChanged, this, &StockListSection::refresh);
    connect(m_status, &QComboBox::currentTextChanged, this, &StockListSection::refresh);
    // Until setProducts is called this leaves "0 of 0 products" and the Add Products button on
    // view.
    refresh();
}

void StockListSection::setProducts(const QVariantList &products)
{
    m_products = products;
    refresh();
}

// Compares exactly, case included; a status that is neither of the two named ones, even an empty
// one, turns green.
AppTheme::Role StockListSection::statusColor(const QString &status)
{
    if (status == QLatin1String("Out of Stock"))
        return AnalysisStyle::red();
    return status == QLatin1String("Low Stock") ? AnalysisStyle::orange() : AnalysisStyle::green();
}

QWidget *StockListSection::productRow(const Row &product)
{
    const QString name = product.value(QStringLiteral("productName")).toString();
    // A stock of -0.4 rounds to negative zero, which equals 0, so the test below prints "0" and
    // not "-0".
    const double stock = std::round(product.value(QStringLiteral("currentStock")).toDouble());
    // An absent or null status counts as In Stock, while an empty text stays empty. refresh
    // applies the same default, so the filter and the chip agree.
    const QVariant stored = product.value(QStringLiteral("stockStatus"));
    const QString status = stored.isNull() ? QStringLiteral("In Stock") : stored.toString();
    return new StockProductRow(name.isEmpty() ? QStringLiteral("Unknown Product") : name,
        QStringLiteral("Stock: %1 units").arg(QString::number(stock == 0 ? 0.0 : stock, 'f', 0)),
        NumberText::thousandsRupees(product.value("stockValue").toDouble()), status,
        statusColor(status));
}

void StockListSection::refresh()
{
    clearLayout(m_rows);
    m_matches.clear();
    const QString query = m_search->text().toLower();
    const QString status = m_status->currentText();
    for (const QVariant &entry : m_products) {
        Row product = entry.toMap();
        const QVariant stored = product.value(QStringLiteral("stockStatus"));
        const QString productStatus
            = stored.isNull() ? QStringLiteral("In Stock") : stored.toString();
        // The search looks at the stored name, not at the placeholder productRow shows for an
        // empty one.
        if (!query.isEmpty()
            && !product.value(QStringLiteral("productName")).toString().toLower().contains(query))
            continue;
        if (status != QLatin1String("All") && productStatus != status)
            continue;
        m_matches.append(std::move(product));
    }
    const qsizetype shown = m_matches.size();
    m_count->setText(QStringLiteral("%1 of %2 products").arg(shown).arg(m_products.size()));
    // The callback reads m_matches whenever a row is made, so the list is complete before this
    // call and stays unchanged until the next refresh.
    m_list->setRows(int(shown), [this](int index) { return productRow(m_matches.at(index)); });
    if (shown > 0)
        return;
    // Tells an empty list from one the filters emptied: 12 products with no match get the search
    // message and no button.
    const bool none = m_products.isEmpty();
    m_rows->addWidget(
        AnalysisStyle::lookLabel(QStringLiteral("🔍"), {}, "analysisEmoji"), 0, Qt::AlignHCenter);
    m_rows->addWidget(AnalysisStyle::lookLabel(none
                              ? QStringLiteral("No stock data available. Please add products and "
                                               "stock transactions first.")
                              : QStringLiteral("No products match your search criteria."),
                          "stockListEmpty", "muted"),
        0, Qt::AlignHCenter);
    if (!none)
        return;
    auto *add = new QPushButton(QStringLiteral("Add Products"));
    add->setObjectName("addProducts");
    connect(add, &QPushButton::clicked, this, &StockListSection::addProductsRequested);
    m_rows->addWidget(add, 0, Qt::AlignHCenter);
}

} // namespace torvane
