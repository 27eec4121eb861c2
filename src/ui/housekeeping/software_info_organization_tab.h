#pragma once

#include "core/row.h"
#include "ui/foundation/app_theme.h"

#include <QWidget>

class QVBoxLayout;

namespace torvane {

class SoftwareInfoScreen;

// The organization tab of the system information page: the open organization's identifiers,
// GST registration, location and current financial year from its record, and its voucher and
// account counts and trade and cash totals from the books.
class SoftwareInfoOrganizationTab : public QWidget
{
    Q_OBJECT

public:
    explicit SoftwareInfoOrganizationTab(SoftwareInfoScreen *page);

    // "State, Country", the one given, or "Not specified".
    static QString formatLocation(const QString &state, const QString &country);
    // "₹1234567.50": two decimals, no grouping.
    static QString formatAmount(const QVariant &amount);

    bool isLoaded() const { return m_pending == 0; }

signals:
    void loaded();

private:
    void load();
    void showError(const QString &error);
    void showContent(const Row &stats);
    QWidget *buildHeader(const Row &stats);
    QWidget *buildInfoCards(const Row &stats);
    QWidget *buildInfoCard(AppTheme::Role accent, const QString &icon, const QString &caption,
        const QString &label, const QString &value);
    QWidget *buildStatPanel(const QString &title, const QString &icon, const QString &manage,
        const Row &stats, bool vouchers);
    QWidget *buildFinancialSummary();
    QWidget *buildCharts();
    void finishOne();

    SoftwareInfoScreen *m_page;
    QVBoxLayout *m_column;
    int m_pending = 2;
};

} // namespace torvane
