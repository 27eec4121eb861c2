#pragma once

#include "core/row.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace torvane {

// The purchases the purchase analytics works from, each read once into a small struct: its day,
// party, total and bill sundries, and its items' products, quantities and amounts, each product
// name kept once. No map per purchase or line: a hundred thousand purchases read as rows cost
// more than every figure drawn from them. Oldest first, in the order PurchaseService lists them.
//
//   const PurchaseRecords records = PurchaseRecords::read(); // on a worker thread
//   for (const auto &purchase : records.purchases) use(purchase.total);
class PurchaseRecords
{
public:
    struct Purchase
    {
        QString dateText; // as stored
        QDate date; // invalid when the text reads as no day
        QString party; // as stored, empty when none
        bool hasParty = false;
        QString vendor; // party, vendor, then account: the first one set; empty when none
        QString product; // the first item's product, "No Product", "Unknown Product"
        double total = 0; // the items' amounts, added in their order
        double billSundry = 0; // additions less deductions
        qsizetype firstLine = 0; // in lines
        qsizetype lineCount = 0;
    };
    struct Line
    {
        int product = 0; // in products: the item's name, empty when it has none
        int forecastProduct = 0; // in products: the name the stock forecast files it under
        double qty = 0;
        double amount = 0;
    };

    QList<Purchase> purchases;
    QList<Line> lines; // a purchase's lines together, the purchases' lines in their order
    QStringList products;
    QHash<QString, QString> categoryOfProduct; // product name → category

    // The signed-in user's purchases and the categories of their products; empty when signed out
    // or on failure.
    static PurchaseRecords read();
    // Purchases given as rows with their "items" and "bill_sundry_items" lists, kept in order.
    static PurchaseRecords fromRows(
        const RowList &purchases, const QHash<QString, QString> &categoryOfProduct);

    // A bill sundry's share of its purchase: an addition unless marked otherwise.
    static double signedSundry(const QVariant &amount, const QVariant &isPositive);
};

} // namespace torvane
