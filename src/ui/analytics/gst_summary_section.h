#pragma once

#include "core/row.h"
#include "services/base/gst_voucher_tax.h"

#include "ui/foundation/app_theme.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace torvane {

class AppChart;

// The figures at the head of the GST analytics: four cards (output, input, net liability and
// the subtraction behind it), the six-month trend of CGST, SGST and IGST and their breakdown.
class GstSummarySection : public QWidget
{
    Q_OBJECT

public:
    struct Figures
    {
        Row summary;
        // The same totals for the period before; none where the period has no before.
        std::optional<Row> previous;
        QList<GstTaxes> trend; // six months, oldest first
        bool loading = false;
        QDate today;
    };

    static AppTheme::Role cgst() { return AppTheme::Role::SuccessFill; }
    static AppTheme::Role sgst() { return AppTheme::Role::Accent; }
    static AppTheme::Role igst() { return AppTheme::Role::BrandText; }

    explicit GstSummarySection(QWidget *parent = nullptr);
    void show(const Figures &figures);

    // "₹12345.60", "₹-250.00": two decimals, no grouping.
    static QString money(double amount);
    // "+12.5%" against the value before; none without one to compare with.
    static std::optional<QString> change(double now, const std::optional<double> &before);
    // The top of the trend's value axis: 1000 with nothing above 0, else 1.2 times the highest
    // point but at least 100.
    static double axisTop(const QList<GstTaxes> &trend);
    static double axisStep(double top);
    // "₹2K" from 1000 on, "₹450" below: the whole part.
    static QString axisLabel(double value);
    // The six months' names ending with `today`'s: "Oct" … "Mar" in March.
    static QStringList monthLabels(const QDate &today);
    // Shares in per cent of CGST, SGST and IGST; 33.33, 33.33 and 33.34 when all are 0.
    static QList<double> shares(double cgst, double sgst, double igst);

private:
    QWidget *card(const QString &name, const QString &title, const QString &value,
        const std::optional<QString> &changeText, bool up, AppTheme::Role accent,
        const QString &glyph);
    QWidget *trendCard(const Figures &figures);
    QWidget *breakdownCard(const Row &summary);
    void clear();

    QHBoxLayout *m_cards;
    QHBoxLayout *m_charts;
};

} // namespace torvane
