#pragma once

#include "services/analytics/expense_analytics_service.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace torvane {

// The expense screen's "Advanced Filters": category, department and vendor drop-downs, a start
// and an end day picked on the date sheet (1 January 2020 to today) and the amount range as two
// sliders from ₹0 to ₹10,00,000 in steps of ₹10,000. Every change hands on the whole filter.
class ExpenseFilterPanel : public QFrame
{
    Q_OBJECT

public:
    static inline const QStringList kDepartments {QStringLiteral("All Departments"),
        QStringLiteral("Journal"), QStringLiteral("Payment"), QStringLiteral("Receipt")};

    explicit ExpenseFilterPanel(QWidget *parent = nullptr);

    const ExpenseAnalyticsService::Filter &filter() const { return m_filter; }
    // The category and vendor options of these accounts, keeping the choices that remain.
    void setAccounts(const RowList &accounts);
    void setStart(const QDate &day);
    void setEnd(const QDate &day);
    void setAmounts(double low, double high);

signals:
    void changed();

private:
    QComboBox *dropDown(const QString &name, const QStringList &options);
    QPushButton *dayBox(const QString &name, const QString &placeholder, bool start);
    void pick(bool start);
    void readChoices();
    void showDays();

    ExpenseAnalyticsService::Filter m_filter;
    QComboBox *m_category;
    QComboBox *m_department;
    QComboBox *m_vendor;
    QPushButton *m_start = nullptr;
    QPushButton *m_end = nullptr;
    QSlider *m_low = nullptr;
    QSlider *m_high = nullptr;
    QLabel *m_lowText = nullptr;
    QLabel *m_highText = nullptr;
};

} // namespace torvane
