#pragma once

#include "core/row.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace torvane::cloud {

enum class Order { Asc, Desc };
enum class Nulls { First, Last };

enum class FilterOp { Eq, Neq, Gt, Gte, Lt, Lte, Like, ILike, In, Is };

// A filter tree: a leaf compares one column (a "table.column" path names an embedded resource),
// or a node joins its children with and / or; any node may be negated.
struct FilterNode
{
    enum class Kind { Leaf, And, Or };
    Kind kind = Kind::Leaf;
    bool negated = false;
    QString column;
    FilterOp op = FilterOp::Eq;
    QVariant value; // a QVariantList for In; null, true or false for Is
    std::vector<FilterNode> children;

    static FilterNode leaf(QString column, FilterOp op, QVariant value, bool negated = false);
};

// One entry of a select list: a column (optionally renamed) or an embedded resource reached
// through a foreign key, with its own select list.
struct SelectItem
{
    QString alias; // empty: the column or resource name
    QString name; // column name, "*" or embedded table name
    bool embedded = false;
    bool inner = false; // the "!inner" form: keep only rows whose embedding is not empty
    QString hint; // a foreign-key constraint or column after "!", if any
    std::vector<SelectItem> children;

    QString key() const { return alias.isEmpty() ? name : alias; }
};

struct OrderKey
{
    QString column;
    Order direction = Order::Desc;
    Nulls nulls = Nulls::Last;
};

// Everything one table call says, as a plain value a backend encodes in its own dialect.
struct QueryDraft
{
    enum class Action { Select, Insert, Update, Upsert, Delete };

    QString table;
    Action action = Action::Select;
    std::vector<SelectItem> select; // empty on a write: return no rows
    bool returning = false; // a write returns its rows (with `select`)
    std::vector<FilterNode> filters; // all must hold
    std::vector<OrderKey> order;
    std::optional<qint64> limit;
    std::optional<qint64> offset;
    bool countOnly = false;
    bool singleObject = false; // exactly one row wanted: the hosted backend answers one object
    RowList rows; // insert / upsert
    Row values; // update
    QStringList onConflict; // upsert; empty: the primary key
    bool ignoreDuplicates = false;
};

} // namespace torvane::cloud
