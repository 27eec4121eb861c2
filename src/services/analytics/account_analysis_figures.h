#pragma once

#include "core/money.h"
#include "core/row.h"
#include "core/row_table.h"
#include "services/ledger/account_ledger_service.h"
#include "services/ledger/account_summary.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace torvane {

// The analysis of one ledger account: its summary as the ledger service reads it, the
// month-by-month and voucher-type breakdowns of its ledger rows and its newest rows, and the
// fixed rules that judge the account from them. The screen draws these figures and computes none
// of its own.
//
//   const auto figures = AccountAnalysisFigures::load("Cash"); // off the UI thread
//   health->setText(figures.health().label);
//   for (const auto &month : figures.latestMonths(12))
//       points << month.net.toDouble() / 1000;
class AccountAnalysisFigures
{
public:
    // What a judgement's colour says: best, good, no data or neutral, a warning, bad.
    enum class Tone { Best, Good, Neutral, Warning, Bad };
    struct Judgement
    {
        QString label;
        Tone tone;
    };

    struct Month
    {
        QString key; // "Apr 2024"
        QDate first; // the 1st of the month
        Money debit;
        Money credit;
        Money net;
        int transactions = 0;
        QString label() const; // "Apr 24", the month's own name on a chart axis
    };

    struct VoucherType
    {
        QString type; // as stored: "SALE" and "Sales" are two types, "" is one
        Money debit;
        Money credit;
        int count = 0;
        Money total() const { return debit + credit; }
    };

    // The newest rows a loaded analysis keeps, for its recent activity.
    static constexpr int kRecentRows = 5;

    AccountAnalysisFigures() = default; // an account with nothing loaded yet
    // From the rows and the map of AccountLedgerService::getAccountLedger and getAccountSummary.
    AccountAnalysisFigures(RowList ledger, const Row &summary);

    // The account's summary and both breakdowns, summed by the store when it can order the
    // account's statement, else from its whole ledger.
    static AccountAnalysisFigures load(const QString &accountName);
    // The organization map's `dataPath`, which the account screens require to be text; throws
    // std::invalid_argument otherwise.
    static QString dataPathOf(const Row &organization);

    // Months in the order they first occur in the rows; a date that cannot be read counts in
    // the current month.
    static QList<Month> monthly(const RowList &ledger);
    // Types in the order they first occur; a row without a voucher type counts as "Unknown".
    static QList<VoucherType> voucherTypes(const RowList &ledger);

    const QList<Month> &months() const { return m_months; }
    const QList<VoucherType> &types() const { return m_types; }

    double balance() const { return m_balance.toDouble(); }
    double totalDebits() const { return m_debits.toDouble(); }
    double totalCredits() const { return m_credits.toDouble(); }
    int entries() const { return m_entries; }

    Judgement health() const;
    Judgement balanceTrend() const;
    QString activityLevel() const;
    QString smartRecommendation() const;
    QString recommendation() const;
    QString optimizationScore() const;
    QString riskAssessment() const;
    // The balance grown by the growth rate, "₹1,10,000".
    QString nextMonthForecast() const;
    QString prediction() const;
    QString volatility() const;
    // The net of the latest month with rows against the month with rows before it, in percent.
    double growthRate() const;
    // A description of the health label, for the health card.
    static QString healthDescription(const QString &label);

    // "+42.9%": the balance against everything that moved, debits and credits together.
    QString balanceShare() const;
    // Entries per 30 days, rounded up: 31 entries are "2" a month.
    int monthlyRate() const;
    // (debits + credits) ÷ entries; 0 without entries.
    double meanEntryAmount() const;
    // The latest month's debits (or credits) against the month before it, in percent; none
    // without such a month or when it holds none.
    std::optional<double> latestMonthChange(bool debits) const;
    // The newest `count` months, oldest of them first.
    QList<Month> latestMonths(int count) const;
    // The newest `count` rows, newest first (of the kRecentRows a loaded analysis keeps).
    RowList recentRows(int count) const;

    // Averages over every month (over one when there are none).
    double averageMonthlyDebits() const;
    double averageMonthlyCredits() const;
    double averageMonthlyTransactions() const;

    double voucherTotal() const;
    int voucherCount() const;
    // The voucher total per voucher row; 0 without rows.
    double averageVoucherAmount() const;

    // "12.5%", "-3.0%": one decimal; "+12.5%" for 0 and above with `withPlus`.
    static QString percent(double value, bool withPlus = false);
    // The share of `part` in `total` as "75.0%"; empty when the total is 0.
    static QString shareOf(double part, double total);

private:
    struct FromTable
    {
    };
    struct SummaryOnly
    {
    };
    AccountAnalysisFigures(RowTable rows, const AccountSummary &summary, SummaryOnly);
    AccountAnalysisFigures(RowTable ledger, const AccountSummary &summary, FromTable);
    struct FromStore
    {
    };
    AccountAnalysisFigures(
        AccountLedgerService::Breakdown breakdown, const AccountSummary &summary, FromStore);

    RowTable m_ledger; // the newest rows, or all of them
    QList<Month> m_months;
    QList<VoucherType> m_types;
    Money m_balance;
    Money m_debits;
    Money m_credits;
    int m_entries = 0;
    double m_growth = 0;
};

} // namespace torvane
