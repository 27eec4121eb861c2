/*
 * Assembles one SQL statement piece by piece and runs it through the backend. The constructor
 * settles the owner and the period first, so a refusal comes before any text is gathered. Text and
 * values then grow side by side and must stay in step, as a value's place in m_binds matches its
 * question mark in m_text.
 */
#include "cloud/local/local_aggregate_statement.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"

namespace torvane::cloud {

AggregateStatement::AggregateStatement(
    LocalBackend &backend, const QString &procedure, const QVariantMap &params)
    : m_backend(backend)
{
    const auto session = backend.currentSession();
    if (!session)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function %1").arg(procedure), {}, {}, 401);
    m_owner = session->user.id;
    m_firstDay = dateParam(params, QStringLiteral("p_from"));
    m_lastDay = dateParam(params, QStringLiteral("p_to"));
    if (m_firstDay)
        m_from = m_firstDay->toString(Qt::ISODate);
    // The bound is the day after p_to, compared with <, so a time on the last day still counts:
    // for 2024-03-31 it is 2024-04-01, and "2024-03-31T18:00" sorts below that.
    if (m_lastDay)
        m_before = m_lastDay->addDays(1).toString(Qt::ISODate);
}

AggregateStatement &AggregateStatement::operator<<(const QString &text)
{
    m_text += text;
    return *this;
}

AggregateStatement &AggregateStatement::bind(SqlValue value)
{
    m_binds.push_back(std::move(value));
    m_text += u'?';
    return *this;
}

// Begins with AND, so the text so far must already hold a condition.
AggregateStatement &AggregateStatement::period(const QString &column, bool always)
{
    if (!bounded() && !always)
        return *this;
    *this << QStringLiteral(" AND ") << column << QStringLiteral(" >= ");
    // With p_to alone the "0" still goes in, which keeps undated rows out of the figures.
    bind(m_from.value_or(QStringLiteral("0")));
    if (m_before) {
        *this << QStringLiteral(" AND ") << column << QStringLiteral(" < ");
        bind(*m_before);
    }
    return *this;
}

QVariant AggregateStatement::rows()
{
    QVariantList out;
    for (const Row &row : m_backend.aggregate(m_text.toStdString(), m_binds))
        out.append(row);
    return out;
}

QVariant AggregateStatement::table()
{
    // Moved in, not copied: the table holds a value per cell.
    QVariant out(QMetaType::fromType<RowTable>());
    *static_cast<RowTable *>(out.data()) = m_backend.aggregateTable(m_text.toStdString(), m_binds);
    return out;
}

void AggregateStatement::each(const std::function<void(sqlite3_stmt *)> &row)
{
    m_backend.aggregateEach(m_text.toStdString(), m_binds, row);
}

std::optional<QDate> AggregateStatement::dateParam(const QVariantMap &params, const QString &name)
{
    const QVariant value = params.value(name);
    // Only an absent or null parameter leaves its side open; blank text is refused below.
    if (value.isNull())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    // The date is read from the first ten characters, so the eleventh is checked here:
    // "2024-03-31T10:00" passes, "2024-03-311" does not. The time itself is not checked.
    const bool timeAfter
        = text.size() == 10 || (text.size() > 10 && (text.at(10) == u'T' || text.at(10) == u' '));
    if (!date.isValid() || !timeAfter)
        throw CloudError(QStringLiteral("22007"),
            QStringLiteral("invalid input syntax for type date: \"%1\"").arg(text));
    return date;
}

} // namespace torvane::cloud
