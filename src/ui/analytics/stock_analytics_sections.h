#pragma once

#include "core/row.h"
#include "ui/foundation/app_theme.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace torvane {

class StockAnalyticsFigures;

// The sections of the stock analytics below its header, built afresh from the figures: the key
// metrics, the stock value and status charts, the sales against their cost with the change
// against the period before, the outward quantities of six months, the five products of the
// largest stock value and the stock alerts.
class StockAnalyticsSections
{
public:
    // "₹1,234", "₹-50"; "12.5%" with thousands grouping.
    static QString money(double amount);
    static QString percent(double value);

    static QWidget *keyMetrics(const Row &summary);
    static QWidget *charts(const StockAnalyticsFigures &figures);
    static QWidget *performance(const StockAnalyticsFigures &figures);
    static QWidget *movement(const StockAnalyticsFigures &figures);
    static QWidget *topProducts(
        const QVariantList &products, const std::function<void(const Row &)> &open);
    static QWidget *alerts(const Row &summary);
    // The details of one product, for its dialog.
    static QWidget *details(const Row &product);
    // The products ordered by stock value, largest first, equal values in list order.
    static QVariantList byStockValue(const QVariantList &products);

private:
    static QWidget *metricCard(const QString &name, const QString &label, const QString &value,
        const QString &glyph, AppTheme::Role color);
    static QWidget *performanceCard(const QString &name, const QString &title, const QString &value,
        const QString &subtitle, std::optional<double> change, const QString &glyph,
        AppTheme::Role color);
};

} // namespace torvane
