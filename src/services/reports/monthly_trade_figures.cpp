/*
 * Gives sales and purchases month by month over twelve months, and works out which year a day
 * falls in and how that year is written. forYear lays out twelve zero months first and then adds
 * the rows of the trade_monthly_totals procedure by month key, so a month without trade still
 * appears.
 */
#include "monthly_trade_figures.h"

#include "cloud/client/supabase_service.h"
#include "core/row_values.h"
#include "services/ledger/account_balance_keeper.h"

#include <QHash>

namespace torvane {

QString MonthlyTradeFigures::Month::label() const
{
    return first.toString(QStringLiteral("MM-yyyy"));
}

QList<MonthlyTradeFigures::Month> MonthlyTradeFigures::forYear(const QDate &yearStart)
{
    QList<Month> months;
    QHash<QString, qsizetype> byKey;
    const QDate first(yearStart.year(), yearStart.month(), 1);
    for (int i = 0; i < 12; ++i) {
        const QDate month = first.addMonths(i);
        // The key must be written as the rows write their "month"; a row whose key is not among
        // the twelve is passed over.
        byKey.insert(month.toString(QStringLiteral("yyyy-MM")), i);
        months.append({month, {}, {}});
    }
    if (!SupabaseService::getCurrentUserId())
        return months;
    // The last day is inclusive: a year from 2025-04-01 asks up to 2026-03-31.
    const RowList rows = db().rpcRows(QStringLiteral("trade_monthly_totals"),
        {{QStringLiteral("p_from"), first.toString(Qt::ISODate)},
            {QStringLiteral("p_to"), first.addMonths(12).addDays(-1).toString(Qt::ISODate)}});
    for (const Row &row : rows) {
        const auto it = byKey.constFind(row.value(QStringLiteral("month")).toString());
        if (it == byKey.constEnd())
            continue;
        Month &month = months[*it];
        // Before GST, as the analytics and the profit and loss count trade: the tax on a bill
        // is owed to or claimed from the government, not earned or spent.
        const Money total = RowValues::money(row.value(QStringLiteral("taxable_amount")));
        if (row.value(QStringLiteral("kind")).toString() == u"sales")
            month.sales += total;
        else
            month.purchases += total;
    }
    return months;
}

QDate MonthlyTradeFigures::yearStartHolding(const QDate &day, const QDate &organizationStart)
{
    // Only the month of the organization's start counts, with April as the default. With April,
    // 2025-03-31 belongs to the year from 2024-04-01, while 2025-04-01 opens a new one.
    const int month = organizationStart.isValid() ? organizationStart.month() : 4;
    const QDate thisYear(day.year(), month, 1);
    return day >= thisYear ? thisYear : thisYear.addYears(-1);
}

QString MonthlyTradeFigures::yearName(const QDate &yearStart)
{
    if (yearStart.month() == 1)
        return QString::number(yearStart.year());
    // The second year keeps two digits, zero-padded: 2024 gives "2024-25" and 1999 gives
    // "1999-00".
    return QStringLiteral("%1-%2")
        .arg(yearStart.year())
        .arg((yearStart.year() + 1) % 100, 2, 10, QLatin1Char('0'));
}

} // namespace torvane
