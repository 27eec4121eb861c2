#pragma once

#include "services/analytics/bank_analytics_service.h"
#include "ui/foundation/app_theme.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace torvane {

// The lower half of the bank analytics: the balance of the last 30 days, the distribution of
// the balance over the accounts with the three leading ones, the account details, the quick
// actions and the newest bank lines. Drawn again from the figures on every load.
class BankAnalyticsCards : public QWidget
{
    Q_OBJECT

public:
    // `open` pushes a registered screen by its name and title.
    explicit BankAnalyticsCards(
        std::function<void(const QString &, const QString &)> open, QWidget *parent = nullptr);

    void setFigures(const BankAnalyticsFigures &figures, bool loading);
    bool showsAllAccounts() const { return m_showAll; }

    // The account's share of the total, 0 when the total is not above 0.
    static double shareOf(double balance, double total);
    // A name longer than 12 characters cut to 12 and "...".
    static QString boxName(const QString &name);
    static AppTheme::Role paletteColor(int position);

private:
    void rebuild();
    QWidget *trendCard();
    QWidget *distributionCard();
    QWidget *topBox(int rank, const AccountModel &account, AppTheme::Role color);
    QWidget *listItem(int rank, const AccountModel &account, AppTheme::Role color);
    QWidget *showAllButton(const QString &name);
    QWidget *detailsRow();
    QWidget *detailsCard();
    QWidget *quickActionsCard();
    QWidget *recentCard();
    QWidget *recentRow(int index, const Row &row);
    QList<AccountModel> shownAccounts() const;

    std::function<void(const QString &, const QString &)> m_open;
    BankAnalyticsFigures m_figures;
    bool m_loading = true;
    bool m_showAll = false;
    QVBoxLayout *m_column;
};

} // namespace torvane
