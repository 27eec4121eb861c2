#pragma once

#include "cloud/local/local_values.h"
#include "core/row.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace torvane::cloud {

class LocalBackend;

// One statement of an embedded figure procedure: its text with the values bound in the order
// they appear, the owner (the signed-in user) and the period of `p_from` and `p_to`, both days
// included. A caller signed out is refused as the hosted function refuses it; a date parameter
// that names no day is refused before any statement runs.
//
//   AggregateStatement s(backend, "account_totals", params);
//   s << "SELECT ... FROM transactions WHERE user_id = ";
//   s.owner().period("transaction_date") << " GROUP BY ...";
//   return s.rows();
class AggregateStatement
{
public:
    AggregateStatement(LocalBackend &backend, const QString &procedure, const QVariantMap &params);

    bool bounded() const { return m_from || m_before; }
    // At most a month: its rows are best found through a date index.
    bool isShort() const { return m_firstDay && m_lastDay && m_firstDay->daysTo(*m_lastDay) <= 31; }

    AggregateStatement &operator<<(const QString &text);
    AggregateStatement &bind(SqlValue value);
    AggregateStatement &owner() { return bind(m_owner); }
    // The period on a date column. `always`: keep only dated rows even without a bound (dates
    // begin with a digit, so "0" is below every one and above an empty text).
    AggregateStatement &period(const QString &column, bool always = false);

    QVariant rows();
    // The rows as one table, for rpcTable to hand on without a map per row.
    QVariant table();
    // Each row as the statement steps to it, for a procedure that folds them itself.
    void each(const std::function<void(sqlite3_stmt *)> &row);

    // A date parameter as the hosted function reads it: "yyyy-MM-dd", optionally followed by a
    // time; raises 22007 otherwise.
    static std::optional<QDate> dateParam(const QVariantMap &params, const QString &name);

private:
    LocalBackend &m_backend;
    QString m_owner;
    std::optional<QDate> m_firstDay;
    std::optional<QDate> m_lastDay;
    std::optional<QString> m_from;
    std::optional<QString> m_before;
    QString m_text;
    std::vector<SqlValue> m_binds;
};

} // namespace torvane::cloud
