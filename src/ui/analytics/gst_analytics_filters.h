#pragma once

#include "core/row.h"
#include "ui/foundation/app_theme.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QPushButton;

namespace torvane {

// What the GST analytics is asked to show.
struct GstAnalyticsSelection
{
    static inline const QStringList kTimeframes {
        "Default", "Monthly", "Yearly", "Product Wise", "Custom Date", "Custom GST Type"};
    static inline const QStringList kDirections {"All", "Input", "Output"};
    static inline const QStringList kTaxAccounts {"CGST @ 9%", "SGST @ 9%", "IGST @ 18%",
        "CGST @ 2.5%", "SGST @ 2.5%", "IGST @ 5%", "CGST @ 6%", "SGST @ 6%", "IGST @ 12%",
        "CGST @ 14%", "SGST @ 14%", "IGST @ 28%"};

    QString timeframe = QStringLiteral("Default");
    QString gstType = QStringLiteral("All");
    QString returnType = QStringLiteral("GSTR-1");
    QString direction = QStringLiteral("All");
    std::optional<QString> taxAccount;
    QString financialYear;
    std::optional<QString> product;
    QString month;
    std::optional<QDate> customStart;
    std::optional<QDate> customEnd;
    QString usageOrder = QStringLiteral("newest");
    QStringList months;
    QStringList financialYears;
};

// The filter rows of the GST analytics: the six timeframe switches, the one control of the
// chosen timeframe (month, financial year, product, the two dates or the tax account) and the
// direction switches. Each choice is written into the selection; `changed` is told whether it
// calls for a new load.
class GstAnalyticsFilters : public QWidget
{
    Q_OBJECT

public:
    GstAnalyticsFilters(GstAnalyticsSelection &selection, std::function<void(bool reload)> changed,
        QWidget *parent = nullptr);

    // Shows the selection and the products as they stand now.
    void refresh(const RowList &products, bool loadingProducts);

    // A product row's name: product_name, else name, else "Unknown Product".
    static QString productName(const Row &product);
    // "5/4/2025", "Select date" for none.
    static QString dateText(const std::optional<QDate> &date);

private:
    QPushButton *option(const QString &label, const QString &group, AppTheme::Role accent);
    QComboBox *list(const QString &name);
    QWidget *dateField(const QString &name, const QString &label, bool start);
    void pickDate(bool start);
    void chooseTimeframe(const QString &label);
    void fillExtra(const RowList &products, bool loadingProducts);

    GstAnalyticsSelection &m_selection;
    std::function<void(bool)> m_changed;
    QList<QPushButton *> m_timeframes;
    QList<QPushButton *> m_directions;
    QHBoxLayout *m_extra;
    QHBoxLayout *m_directionRow;
};

} // namespace torvane
