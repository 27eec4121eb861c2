#pragma once

#include "cloud/client/query_draft.h"
#include "core/row_table.h"

#include <memory>

namespace torvane::cloud {

class Backend;

// One table call, built up and then run with execute, single, maybeSingle or count:
//   db().from("accounts").select("*").eq("user_id", uid).order("name", Order::Asc).execute();
// Values are handed to the backend as data, never as query text.
class Query
{
public:
    Query(std::shared_ptr<Backend> backend, QString table);

    // On a read: the columns and embedded resources. On a write: return the written rows.
    Query &select(const QString &columns = QStringLiteral("*"));

    Query &insert(const Row &row);
    Query &insert(const RowList &rows);
    Query &update(const Row &values);
    // Inserts, or on a clash of `onConflict` ("c1,c2"; empty: the primary key) merges the given
    // columns into the existing row and keeps the others.
    Query &upsert(const Row &row, const QString &onConflict = {}, bool ignoreDuplicates = false);
    Query &upsert(
        const RowList &rows, const QString &onConflict = {}, bool ignoreDuplicates = false);
    Query &remove();

    Query &eq(const QString &column, const QVariant &value);
    Query &neq(const QString &column, const QVariant &value);
    Query &gt(const QString &column, const QVariant &value);
    Query &gte(const QString &column, const QVariant &value);
    Query &lt(const QString &column, const QVariant &value);
    Query &lte(const QString &column, const QVariant &value);
    Query &like(const QString &column, const QString &pattern);
    Query &ilike(const QString &column, const QString &pattern);
    Query &in(const QString &column, const QVariantList &values);
    // `value` is a null QVariant, true or false.
    Query &is(const QString &column, const QVariant &value = {});
    // Negates one filter: not_("deleted_at", "is", {}) keeps rows where it is set.
    Query &not_(const QString &column, const QString &op, const QVariant &value);
    Query &filter(const QString &column, const QString &op, const QVariant &value);
    // One alternative of an or-filter: a column, an operator as filter() names it, a value.
    struct Condition
    {
        QString column;
        QString op;
        QVariant value;
    };
    // Keeps the rows that match any of the conditions. Values are data whatever they hold:
    //   q.or_({{"account_name", "eq", typed}, {"group_account", "ilike", "%bank%"}});
    Query &or_(const QList<Condition> &conditions);
    // Hosted logic-tree text, for constant expressions written in the code only (a value
    // spliced in could change the filter): "status.eq.A,and(amount.gt.100,note.is.null)".
    Query &or_(const QString &expression);

    // No direction: descending. Empty values come last unless asked otherwise.
    Query &order(const QString &column, Order direction = Order::Desc, Nulls nulls = Nulls::Last);
    Query &limit(qint64 count);
    Query &offset(qint64 count);
    Query &range(qint64 from, qint64 to); // inclusive, from 0

    RowList execute();
    // The same rows as execute, sharing their column names; for reads of many rows.
    RowTable executeTable();
    Row single(); // exactly one row, else PGRST116
    std::optional<Row> maybeSingle(); // none or one row, else PGRST116
    qint64 count(); // exact number of matching rows

    const QueryDraft &draft() const { return m_draft; }

private:
    Query &addFilter(
        const QString &column, FilterOp op, const QVariant &value, bool negated = false);
    Query &write(QueryDraft::Action action);

    std::shared_ptr<Backend> m_backend;
    QueryDraft m_draft;
};

} // namespace torvane::cloud
