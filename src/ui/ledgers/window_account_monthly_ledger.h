#pragma once

#include "core/row.h"
#include "services/ledger/account_ledger_service.h"

#include <QWidget>

class QLabel;
class QStackedWidget;
class QTableWidget;

namespace torvane {

class WorkingScreenFrame;

// One account month by month over one financial year: each month's debits, credits, running
// balance and entries, the year's totals, and a way into the statement of one month or of the
// current year. It opens on the financial year holding today.
class WindowAccountMonthlyLedger : public QWidget
{
    Q_OBJECT

public:
    WindowAccountMonthlyLedger(
        const Row &organization, const QString &accountName, QWidget *parent = nullptr);

    // The financial year's first month (1 to 12) and the calendar year the shown one began in.
    int startMonth() const { return m_startMonth; }
    int selectedYear() const { return m_year; }
    bool isLoading() const { return m_loading; }
    const QList<AccountLedgerService::Month> &months() const { return m_months; }
    QTableWidget *table() const { return m_table; }

    void changeYear(int step);
    // Opens the statement of the month at `row` when it has entries.
    void openMonth(int row);
    void openDetailLedger();
    void reload(bool announce = false);

signals:
    void loaded();

private:
    QWidget *buildBody();
    QWidget *headerCard();
    void showMonths();

    Row m_organization;
    QString m_accountName;
    int m_startMonth;
    int m_year;
    bool m_loading = true;
    int m_loadSerial = 0;
    QList<AccountLedgerService::Month> m_months;
    WorkingScreenFrame *m_frame;
    QLabel *m_subtitle = nullptr;
    QLabel *m_debits = nullptr;
    QLabel *m_credits = nullptr;
    QLabel *m_balance = nullptr;
    QLabel *m_yearLabel = nullptr;
    QStackedWidget *m_area = nullptr;
    QTableWidget *m_table = nullptr;
};

} // namespace torvane
