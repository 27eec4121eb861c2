#pragma once

#include "core/row.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace torvane {

// One product a scan found: its name, prices, details, QR payload and current stock, with share,
// copy, add-to-cart and edit actions. It reads only the map it is given and the stock balance.
class ProductDetailView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kLowStockBelow = 10.0;

    ProductDetailView(const Row &product, const QString &scannedCode, QWidget *parent = nullptr);

    QString shareText() const;
    QString shareSubject() const;
    QString copyText() const;
    // The figure the stock card shows: the balance with one decimal and the product's unit.
    static QString stockFigure(double stock, const QString &unit);

signals:
    void stockShown();

private:
    QWidget *buildTopBar();
    QWidget *buildHeaderCard();
    QWidget *buildPriceCard();
    QWidget *buildDetailsCard();
    QWidget *buildQrCard();
    QWidget *buildStockCard();
    QWidget *buildActions();
    void showStock(double stock, bool known);
    void loadStock();
    void shareProduct();
    void copyDetails();

    QString text(const QStringList &keys, const QString &fallback) const;
    double number(const QStringList &keys) const;
    QString name() const;
    double mrp() const;
    double storedStock() const;

    Row m_product;
    QString m_scannedCode;
    QWidget *m_stockCard = nullptr;
    QLabel *m_stockTitle = nullptr;
    QLabel *m_stockValue = nullptr;
    QLabel *m_reorder = nullptr;
};

} // namespace torvane
