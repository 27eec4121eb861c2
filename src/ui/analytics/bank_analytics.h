#pragma once

#include "core/row.h"
#include "services/analytics/bank_analytics_service.h"

#include "ui/foundation/app_theme.h"

#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;

namespace torvane {

class AnalyticsPeriodBar;
class BankAnalyticsCards;
class WorkingScreenFrame;

// The bank accounts at a glance: their balance, the period's deposits, withdrawals and interest
// against the period before, the balance of the last 30 days, the distribution over the
// accounts and the newest bank lines, of every bank account or of the one chosen. Loads when it
// opens, on "Refresh", on a change of period or of account and when the application becomes
// active again; only the latest load started is shown.
class BankAnalytics : public QWidget
{
    Q_OBJECT

public:
    explicit BankAnalytics(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();
    static inline const QStringList kPeriods {QStringLiteral("Monthly"), QStringLiteral("Yearly"),
        QStringLiteral("Custom"), QStringLiteral("This Week"), QStringLiteral("This Month")};

    void reload();
    bool isLoading() const { return m_loading; }
    const BankAnalyticsFigures &figures() const { return m_figures; }
    WorkingScreenFrame *frame() const { return m_frame; }
    AnalyticsPeriodBar *periodBar() const { return m_periodBar; }
    BankAnalyticsCards *cards() const { return m_cards; }
    // The period the figures cover on `today`.
    std::optional<DateRange> period(const QDate &today) const;

signals:
    void loaded();

private:
    QWidget *buildBody();
    QWidget *headerSection();
    QWidget *summaryCards();
    QWidget *summaryCard(
        int index, const QString &title, const QString &glyph, AppTheme::Role color);
    void chooseTimeframe(const QString &timeframe);
    void show(const BankAnalyticsFigures &figures);
    void showSummary();
    void fillAccountChoice();

    Row m_organization;
    QString m_timeframe = QStringLiteral("Monthly");
    QString m_selectedAccount = QStringLiteral("All Accounts");
    BankAnalyticsFigures m_figures;
    bool m_loading = true;
    int m_loadSerial = 0;
    WorkingScreenFrame *m_frame;
    AnalyticsPeriodBar *m_periodBar;
    QComboBox *m_periodChoice;
    QComboBox *m_accountChoice;
    QList<QLabel *> m_amounts;
    QList<QLabel *> m_badges;
    BankAnalyticsCards *m_cards;
};

} // namespace torvane
