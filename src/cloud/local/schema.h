#pragma once

#include "core/text_hash.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace torvane::cloud {

enum class ColumnType { Integer, Numeric, Double, Boolean, Text, Uuid, Date, Timestamp, Json };

struct ColumnDefault
{
    enum class Kind { None, Literal, Now, AuthUid, RandomUuid, Identity };
    Kind kind = Kind::None;
    bool always = false; // an identity "generated always": no client value is taken
    QVariant literal;
};

struct Column
{
    QString name;
    ColumnType type = ColumnType::Text;
    QString typeName; // as PostgreSQL names it in messages: "bigint", "uuid", ...
    int precision = -1; // numeric(p,s)
    int scale = -1;
    bool notNull = false;
    ColumnDefault defaultValue;
};

struct UniqueKey
{
    QString name;
    QStringList columns;
    bool primary = false;
};

struct ForeignKey
{
    enum class OnDelete { NoAction, Cascade, SetNull };
    QString name;
    QString table;
    QString column;
    QString refTable;
    QString refColumn;
    OnDelete onDelete = OnDelete::NoAction;
};

struct Index
{
    QString name;
    QStringList columns;
    // A partial index of the rows where this column is set ("where <column> is not null"), so a
    // link column that is mostly empty still reads as selective to the planner.
    QString onlySet;
};

// A row-security expression: `<column> = auth.uid()`, `<column> is distinct from auth.uid()`,
// `<column> = <constant>`, true, false, and / or of those, and the caller's own row of another
// table that a column names: `exists (select 1 from <refTable> x where x.<refColumn> =
// <table>.<column> and x.<refOwner> = auth.uid())`.
struct PolicyExpr
{
    enum class Kind { True, False, OwnerEq, OwnerDistinct, ColumnEq, OwnedRow, And, Or };
    Kind kind = Kind::False;
    QString column;
    QVariant value; // ColumnEq
    QString refTable, refColumn, refOwner; // OwnedRow
    std::vector<PolicyExpr> children;
};

struct Policy
{
    QString name;
    QString command; // all, select, insert, update, delete
    QStringList roles;
    bool permissive = true; // restrictive policies must all hold besides one permissive one
    std::optional<PolicyExpr> usingExpr;
    std::optional<PolicyExpr> checkExpr;
};

struct Table
{
    QString name;
    std::vector<Column> columns;
    std::vector<UniqueKey> uniqueKeys; // the primary key first when there is one
    std::vector<ForeignKey> foreignKeys;
    std::vector<Index> indexes;
    bool rowSecurity = false;
    std::vector<Policy> policies;
    // Set once a revoke narrows updates to the columns granted one by one.
    std::optional<QStringList> updatableColumns;
    // Commands revoked from the signed-in roles and not granted again: "select", "delete", ...
    QSet<QString> revoked;
    // Column name -> position, filled once parsing is done.
    std::unordered_map<QString, int, TextHash, std::equal_to<>> columnPositions;

    const Column *column(const QString &name) const;
    int columnIndex(const QString &name) const; // -1 when there is no such column
    const UniqueKey *primaryKey() const;
    bool identityKey() const; // a single identity column as primary key
    bool allows(const QString &command) const { return !revoked.contains(command); }
};

// The tables, keys and policies of a PostgreSQL schema file, read with PostgreSQL's own parser.
// Statements of no use to the embedded backend (functions, comments) are skipped; a policy,
// grant or key it cannot model faithfully refuses the whole file, naming the statement.
class Schema
{
public:
    static Schema parse(const QString &sql); // throws CloudError on text PostgreSQL would refuse
    // The bundled schema file as the build compiled it (see compact()): what a store opens with,
    // without reading the file's text again in every process.
    static Schema bundled();

    // A compact binary form of everything parse() found, and its inverse; fromCompact throws
    // CloudError on bytes no build of this version wrote.
    QByteArray compact() const;
    static Schema fromCompact(const QByteArray &bytes);

    const Table *table(const QString &name) const;
    const std::map<QString, Table> &tables() const { return m_tables; }
    // The foreign keys of every table that point at `table`.
    std::vector<const ForeignKey *> referencing(const QString &table) const;
    // Tables in the order their statements created them.
    const QStringList &order() const { return m_order; }
    // Indexes the file drops ("drop index if exists"), so stores made by older builds lose them.
    const QStringList &droppedIndexes() const { return m_droppedIndexes; }

private:
    static Schema parseText(const QString &sql);
    void readGrant(const QJsonObject &grant, const QString &statement);
    void resolveKeys();

    std::map<QString, Table> m_tables;
    QStringList m_order;
    QStringList m_droppedIndexes;
};

} // namespace torvane::cloud
