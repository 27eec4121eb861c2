#pragma once

#include <QDate>

class QWidget;

namespace torvane {

class PurchaseAnalyticsFigures;

// The forecasts of the purchase analytics: the panel of four cards (next month, the seasons,
// the inventory need, the chosen vendor's risk) and the Forecasting view with the prediction
// curve, the seasonal bars and the inventory table. Built afresh from the figures.
class PurchaseForecastViews
{
public:
    static inline const QString kRulesCaption = QStringLiteral("Rule-based, from your books");

    // `loaded` false shows the cards waiting for the purchases.
    static QWidget *panel(
        const PurchaseAnalyticsFigures &figures, bool loaded, const QDate &today, bool dark);
    static QWidget *forecasting(
        const PurchaseAnalyticsFigures &figures, bool loaded, const QDate &today, bool dark);

private:
    static QWidget *predictionCard(const PurchaseAnalyticsFigures &figures, const QDate &today);
    static QWidget *seasonalCard(const PurchaseAnalyticsFigures &figures);
    static QWidget *inventoryCard(const PurchaseAnalyticsFigures &figures, const QDate &today);
    static QWidget *vendorRiskCard(const PurchaseAnalyticsFigures &figures);
    static QWidget *waitingCard(const QString &objectName, const QString &title, bool loaded);
    static QWidget *predictionChart(const PurchaseAnalyticsFigures &figures, bool dark);
    static QWidget *seasonalChart(const PurchaseAnalyticsFigures &figures, bool dark);
    static QWidget *inventoryTable(const PurchaseAnalyticsFigures &figures, bool dark);
};

} // namespace torvane
