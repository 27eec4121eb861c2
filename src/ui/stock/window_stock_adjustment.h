#pragma once

#include "core/models/stock_transaction_model.h"
#include "core/row.h"

#include <QWidget>

#include <optional>

class QBoxLayout;
class QLineEdit;
class QStackedWidget;
class QTabBar;

namespace torvane {

class StockTransferForm;
class StockTransferList;
class WorkingScreenFrame;

// The stock transfer screen: stock of one product moved between material centres, or from one
// product to another, recorded as a pair of adjustments in one unit; a history of movements.
//
//   Navigator::of(this)->push(new WindowStockAdjustment(organization));
class WindowStockAdjustment : public QWidget
{
    Q_OBJECT

public:
    enum class TransferType {
        materialCenterTransfer,
        productTransfer,
        categoryTransfer,
        transferHistory
    };
    // The selections a transfer is made of; a centre's or category's row, a product's display
    // map (`name`, `currentStock`, `avgPrice` and the product's columns).
    struct Selections
    {
        std::optional<Row> sourceProduct;
        std::optional<Row> sourceCenter;
        std::optional<Row> sourceCategory;
        std::optional<Row> destinationProduct;
        std::optional<Row> destinationCenter;
        std::optional<Row> destinationCategory;
    };

    explicit WindowStockAdjustment(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    bool isBusy() const { return m_busy > 0; }
    TransferType transferType() const { return m_type; }
    void setTransferType(TransferType type);
    const Selections &selections() const { return m_selected; }
    const RowList &products() const { return m_products; }
    RowList filteredProducts() const;
    void setSearchText(const QString &text);

    void selectSourceProduct(const Row &product);
    void selectSourceCenter(const Row &center);
    void selectSourceCategory(const Row &category);
    void selectDestinationProduct(const Row &product);
    void selectDestinationCenter(const Row &center);
    void selectDestinationCategory(const Row &category);

    void loadData();
    void saveTransfer();
    void clearTransfer();

    StockTransferForm *form() const { return m_form; }
    WorkingScreenFrame *frame() const { return m_frame; }
    QTabBar *typeBar() const { return m_typeBar; }

signals:
    // A load, a transfer or the history has finished.
    void settled();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct ProductList
    {
        QLineEdit *search;
        StockTransferList *list;
        bool destination;
    };
    QWidget *buildTypeCard();
    QWidget *buildSourceCard();
    QWidget *buildDestinationCard();
    QWidget *productList(const QString &objectName, bool destination);
    QWidget *card(const QString &title, QWidget *content, const QString &objectName);
    void refreshLists();
    void loadHistory();
    void record(
        const QString &from, const QString &to, const QString &outNotes, const QString &inNotes);
    void setBusy(int change);

    Row m_organization;
    TransferType m_type = TransferType::materialCenterTransfer;
    int m_busy = 1;
    QString m_search;
    Selections m_selected;
    RowList m_products;
    RowList m_centers;
    RowList m_categories;
    QList<StockTransactionModel> m_history;
    bool m_historyLoading = false;

    WorkingScreenFrame *m_frame;
    QBoxLayout *m_cards;
    QTabBar *m_typeBar;
    QStackedWidget *m_sourcePages;
    QStackedWidget *m_destinationPages;
    QList<ProductList> m_productLists;
    StockTransferList *m_sourceCenters;
    StockTransferList *m_sourceCategories;
    StockTransferList *m_destinationCenters;
    StockTransferList *m_destinationCategories;
    StockTransferList *m_historyList;
    StockTransferForm *m_form;
};

} // namespace torvane
