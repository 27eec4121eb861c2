#include "cloud/local/local_budget_aggregates.h"

#include "cloud/local/local_aggregate_statement.h"
#include "cloud/local/local_backend.h"

#include <sqlite3.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace torvane::cloud {

namespace {

// A wanted account's sums as the hosted function adds them: in paise, so each sum is whole.
struct Sums
{
    double spent = 0;
    double debits = 0;
    double credits = 0;
    qint64 movements = 0;
};

// From a fifth of the owner's accounts on, a pass over every line costs less than finding each
// wanted account's lines through the owner-and-name index, a few seeks a line.
constexpr qint64 kScanShare = 5;

// Each movement of a wanted account as (name, how it counts, paise): 1 spends (payments, sales,
// journals), 2 is a receipt, 0 only moves. Sales are read in one pass.
const char *const kMoved
    = ") SELECT s.account, 1, round(coalesce(s.total_amount, 0) * 100) FROM sales s WHERE "
      "s.account IN (SELECT account_name FROM wanted) AND s.user_id = ";
const char *const kLines
    = " UNION ALL SELECT e.account, CASE coalesce(lower(t.voucher_type), 'unknown') WHEN "
      "'receipt' THEN 2 WHEN 'payment' THEN 1 WHEN 'sale' THEN 1 WHEN 'journal' THEN 1 ELSE 0 "
      "END, round(CASE WHEN coalesce(e.debit_amount, 0) > 0 THEN e.debit_amount ELSE "
      "coalesce(e.credit_amount, 0) END * 100) FROM transaction_entries e %1 JOIN transactions t "
      "ON t.id = e.transaction_id WHERE %2e.user_id = ";

void add(Sums &sums, int kind, sqlite3_stmt *row)
{
    ++sums.movements;
    if (sqlite3_column_type(row, 2) == SQLITE_NULL)
        return;
    const double paise = sqlite3_column_double(row, 2);
    if (kind == 2) {
        sums.spent -= paise;
        sums.credits += paise;
        return;
    }
    if (kind == 1)
        sums.spent += paise;
    sums.debits += paise;
}

// The wanted accounts by name, matched as SQLite matches them: a text to a text (the columns'
// affinity makes every name a text, or a blob), byte for byte.
class WantedAccounts
{
public:
    void add(sqlite3_stmt *row)
    {
        ++m_count;
        if (keyOf(row, 1))
            m_ids[m_key].push_back(sqlite3_column_int64(row, 0));
    }
    qint64 count() const { return m_count; }
    const std::vector<qint64> *find(sqlite3_stmt *row)
    {
        if (!keyOf(row, 0))
            return nullptr;
        const auto found = m_ids.find(m_key);
        return found == m_ids.end() ? nullptr : &found->second;
    }

private:
    bool keyOf(sqlite3_stmt *row, int column)
    {
        const int type = sqlite3_column_type(row, column);
        if (type == SQLITE_NULL)
            return false;
        const void *bytes = type == SQLITE_BLOB ? sqlite3_column_blob(row, column)
                                                : sqlite3_column_text(row, column);
        m_key.assign(1, char(type));
        m_key.append(static_cast<const char *>(bytes), size_t(sqlite3_column_bytes(row, column)));
        return true;
    }

    qint64 m_count = 0;
    std::string m_key;
    std::unordered_map<std::string, std::vector<qint64>> m_ids;
};

// The wanted accounts of the owner: all of them, or those of p_account_ids.
void wantedAccounts(AggregateStatement &s, const QVariant &ids)
{
    s << QStringLiteral("SELECT id, account_name FROM accounts WHERE user_id = ");
    s.owner();
    if (ids.isNull())
        return;
    s << QStringLiteral(" AND id IN (NULL");
    for (const QVariant &id : ids.toList()) {
        s << QStringLiteral(", ");
        s.bind(id.toLongLong());
    }
    s << QStringLiteral(")");
}

const QString kProcedure = QStringLiteral("account_budget_spending");

// Whether the wanted accounts are few enough among the owner's to find their lines by name.
bool findsLinesByName(LocalBackend &backend, const QVariantMap &params, qint64 wanted)
{
    qint64 owned = 0;
    AggregateStatement all(backend, kProcedure, params);
    all << QStringLiteral("SELECT count(*) FROM accounts WHERE user_id = ");
    all.owner().each([&owned](sqlite3_stmt *row) { owned = sqlite3_column_int64(row, 0); });
    return wanted * kScanShare < owned;
}

// Every movement of the wanted accounts, or, read in one pass, every line of the owner: each is
// matched to its account as it is read, which costs less than looking it up in the statement.
void movements(AggregateStatement &s, const QVariant &ids, bool byName)
{
    s << QStringLiteral("WITH wanted AS MATERIALIZED (");
    wantedAccounts(s, ids);
    s << QString::fromLatin1(kMoved);
    s.owner() << QString::fromLatin1(kLines).arg(byName ? QString() : QStringLiteral("NOT INDEXED"),
        byName ? QStringLiteral("e.account IN (SELECT account_name FROM wanted) AND ") : QString());
    s.owner() << QStringLiteral(" AND t.user_id = ");
    s.owner();
}

// The movements summed as the statement steps to them, each under its account: a sort of every
// movement by account costs more than reading them.
QVariant accountBudgetSpending(LocalBackend &backend, const QVariantMap &params)
{
    const QVariant ids = params.value(QStringLiteral("p_account_ids"));
    WantedAccounts wanted;
    AggregateStatement accounts(backend, kProcedure, params);
    wantedAccounts(accounts, ids);
    accounts.each([&wanted](sqlite3_stmt *row) { wanted.add(row); });
    AggregateStatement s(backend, kProcedure, params);
    movements(s, ids, findsLinesByName(backend, params, wanted.count()));
    std::map<qint64, Sums> byAccount;
    s.each([&](sqlite3_stmt *row) {
        if (const std::vector<qint64> *accounts = wanted.find(row))
            for (const qint64 id : *accounts)
                add(byAccount[id], sqlite3_column_int(row, 1), row);
    });
    QVariantList out;
    for (const auto &[id, sums] : byAccount)
        out.append(
            Row {{QStringLiteral("account_id"), id}, {QStringLiteral("spent"), sums.spent / 100.0},
                {QStringLiteral("debits"), sums.debits / 100.0},
                {QStringLiteral("credits"), sums.credits / 100.0},
                {QStringLiteral("movements"), sums.movements}});
    return out;
}

} // namespace

void LocalBudgetAggregates::install(LocalBackend &backend)
{
    backend.registerProcedure(QStringLiteral("account_budget_spending"),
        [&backend](const QVariantMap &params) { return accountBudgetSpending(backend, params); });
}

} // namespace torvane::cloud
