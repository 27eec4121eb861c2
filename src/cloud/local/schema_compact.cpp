/*
 * Turns a Schema into a compact run of bytes and back. Schema::compact() feeds the tables, then
 * the two name lists, to a Writer, which collects the texts in one list and everything else in a
 * body; Schema::fromCompact() walks the same bytes with a Reader. The body carries no field names
 * or tags, so both classes must handle the same fields in the same order, and a change to one
 * needs the matching change in the other. Column positions are not stored but rebuilt while
 * reading.
 */
#include "cloud/local/schema.h"

#include "cloud/client/cloud_error.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace torvane::cloud {

namespace {

// Bumped whenever a field is added to the model, so a stale compiled form is refused.
constexpr quint32 kMagic = 0x54534348; // "TSCH"
// A changed field order or enumerator value alters what the same bytes mean, so it calls for a new
// number as much as an added field does.
constexpr quint32 kVersion = 2;
// Set on both sides, because the encoding of the text list and of each QVariant depends on the
// stream version.
constexpr auto kStreamVersion = QDataStream::Qt_6_0;

// Every text is written once and named by its number after that: the same column and type
// names recur across the tables, and decoding then shares them instead of allocating each.
class Writer
{
public:
    Writer()
        : m_out(&m_body, QIODevice::WriteOnly)
    {
        m_out.setVersion(kStreamVersion);
    }

    // The texts first, then the body that names them.
    QByteArray finish()
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << kMagic << kVersion << m_strings;
        // Raw, so no length is put in front: the body starts right after the text list, which is
        // where Reader takes its first position.
        out.writeRawData(m_body.constData(), int(m_body.size()));
        return bytes;
    }

    // Writes a number in place of the text. For "id", "name", "id" the body gets 0, 1, 0 and the
    // list holds two texts.
    void string(const QString &text)
    {
        const auto it = m_index.constFind(text);
        if (it != m_index.constEnd()) {
            m_out << quint32(*it);
            return;
        }
        m_index.insert(text, quint32(m_strings.size()));
        // The size is taken before the append below, so it is the position the new text is about
        // to get.
        m_out << quint32(m_strings.size());
        m_strings << text;
    }
    void strings(const QStringList &list)
    {
        m_out << quint32(list.size());
        for (const QString &s : list)
            string(s);
    }
    // Sizes, enumerators and plain numbers all take four signed bytes, so the -1 of an unset
    // precision or scale survives.
    template <typename T> void number(T value) { m_out << qint32(value); }
    void flag(bool value) { m_out << value; }
    // A QVariant brings its own type and format, so a text inside one stays in the body and does
    // not go through the numbered list.
    void variant(const QVariant &value) { m_out << value; }

    // Parent before children, with every field written whatever the kind is. A leaf ends with a
    // child count of 0, which is what stops the recursion in Reader::expr().
    void expr(const PolicyExpr &e)
    {
        number(e.kind);
        string(e.column);
        variant(e.value);
        string(e.refTable);
        string(e.refColumn);
        string(e.refOwner);
        number(e.children.size());
        for (const PolicyExpr &c : e.children)
            expr(c);
    }
    void optionalExpr(const std::optional<PolicyExpr> &e)
    {
        flag(e.has_value());
        if (e)
            expr(*e);
    }

    void table(const Table &t)
    {
        string(t.name);
        number(t.columns.size());
        for (const Column &c : t.columns) {
            string(c.name);
            number(c.type);
            string(c.typeName);
            number(c.precision);
            number(c.scale);
            flag(c.notNull);
            number(c.defaultValue.kind);
            flag(c.defaultValue.always);
            variant(c.defaultValue.literal);
        }
        number(t.uniqueKeys.size());
        for (const UniqueKey &k : t.uniqueKeys) {
            string(k.name);
            strings(k.columns);
            flag(k.primary);
        }
        number(t.foreignKeys.size());
        for (const ForeignKey &fk : t.foreignKeys) {
            for (const QString *s : {&fk.name, &fk.table, &fk.column, &fk.refTable, &fk.refColumn})
                string(*s);
            number(fk.onDelete);
        }
        number(t.indexes.size());
        for (const Index &i : t.indexes) {
            string(i.name);
            strings(i.columns);
            string(i.onlySet);
        }
        flag(t.rowSecurity);
        number(t.policies.size());
        for (const Policy &p : t.policies) {
            string(p.name);
            string(p.command);
            strings(p.roles);
            flag(p.permissive);
            optionalExpr(p.usingExpr);
            optionalExpr(p.checkExpr);
        }
        // The flag keeps "no column list" apart from an empty list, which would otherwise both
        // read back as zero names.
        flag(t.updatableColumns.has_value());
        if (t.updatableColumns)
            strings(*t.updatableColumns);
        // Sorted, so the same schema always compiles to the same bytes.
        QStringList revoked(t.revoked.begin(), t.revoked.end());
        revoked.sort();
        strings(revoked);
    }

private:
    // Declared before m_out, which writes into it, so it is built first and destroyed last.
    QByteArray m_body;
    QDataStream m_out;
    QHash<QString, quint32> m_index;
    QStringList m_strings;
};

// Numbers, flags and text numbers are read straight from the bytes, as QDataStream wrote them
// (big-endian): through the stream each was a device call, most of the cost of decoding.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : m_bytes(bytes)
        , m_in(bytes)
    {
        m_in.setVersion(kStreamVersion);
        quint32 magic = 0;
        quint32 version = 0;
        m_in >> magic >> version;
        if (magic != kMagic || version != kVersion)
            throw CloudError(QStringLiteral("XX000"),
                QStringLiteral("The compiled schema of this build is of another version"));
        m_in >> m_strings;
        // From here m_at is the position that counts; the stream is moved to it only when a
        // variant is read.
        m_at = m_in.device()->pos();
    }

    // Failures come from two sides, the stream and the direct reads, and both stick. Callers may
    // go on reading and get zeros or empty values, since the loops stop on this and fromCompact()
    // tests it at the end.
    bool ok() const { return m_in.status() == QDataStream::Ok && !m_failed; }
    bool atEnd() const { return m_at == m_bytes.size(); }

    QString string()
    {
        const quint32 i = quint32(number());
        // Compared unsigned, so a negative number such as -1 becomes a huge one and is refused by
        // the same test.
        if (i >= quint32(m_strings.size())) {
            m_failed = true;
            return {};
        }
        return m_strings.at(i);
    }
    QStringList strings()
    {
        const int n = count();
        QStringList out;
        out.reserve(n);
        for (int i = 0; i < n && ok(); ++i)
            out << string();
        return out;
    }
    qint32 number()
    {
        if (!has(sizeof(qint32)))
            return 0;
        const auto value = qFromBigEndian<qint32>(m_bytes.constData() + m_at);
        m_at += sizeof(qint32);
        return value;
    }
    // A length, refused past what the remaining bytes could hold.
    int count()
    {
        const qint32 n = number();
        // Each counted element takes at least one byte, so with 12 bytes left a count of 13 cannot
        // be right. This also bounds the reserve() calls made with the result.
        if (n < 0 || n > m_bytes.size() - m_at) {
            m_failed = true;
            return 0;
        }
        return n;
    }
    template <typename E> E item() { return E(number()); }
    bool flag()
    {
        if (!has(1))
            return false;
        return m_bytes.at(m_at++) != 0;
    }
    // Direct reads do not move the stream's device, so it is first set to m_at, and m_at then
    // takes over the place where the variant ended.
    QVariant variant()
    {
        QVariant value;
        m_in.device()->seek(m_at);
        m_in >> value;
        m_at = m_in.device()->pos();
        return value;
    }

    PolicyExpr expr()
    {
        PolicyExpr e;
        e.kind = item<PolicyExpr::Kind>();
        e.column = string();
        e.value = variant();
        e.refTable = string();
        e.refColumn = string();
        e.refOwner = string();
        const int n = count();
        e.children.reserve(size_t(n));
        for (int i = 0; i < n && ok(); ++i)
            e.children.push_back(expr());
        return e;
    }
    std::optional<PolicyExpr> optionalExpr()
    {
        if (!flag())
            return std::nullopt;
        return expr();
    }

    Table table()
    {
        Table t;
        t.name = string();
        int n = count();
        t.columns.reserve(size_t(n));
        for (int i = 0; i < n && ok(); ++i) {
            Column c;
            c.name = string();
            c.type = item<ColumnType>();
            c.typeName = string();
            c.precision = number();
            c.scale = number();
            c.notNull = flag();
            c.defaultValue.kind = item<ColumnDefault::Kind>();
            c.defaultValue.always = flag();
            c.defaultValue.literal = variant();
            t.columns.push_back(std::move(c));
        }
        n = count();
        for (int i = 0; i < n && ok(); ++i) {
            UniqueKey k;
            k.name = string();
            k.columns = strings();
            k.primary = flag();
            t.uniqueKeys.push_back(std::move(k));
        }
        n = count();
        for (int i = 0; i < n && ok(); ++i) {
            ForeignKey fk;
            for (QString *s : {&fk.name, &fk.table, &fk.column, &fk.refTable, &fk.refColumn})
                *s = string();
            fk.onDelete = item<ForeignKey::OnDelete>();
            t.foreignKeys.push_back(std::move(fk));
        }
        n = count();
        for (int i = 0; i < n && ok(); ++i) {
            Index index;
            index.name = string();
            index.columns = strings();
            index.onlySet = string();
            t.indexes.push_back(std::move(index));
        }
        t.rowSecurity = flag();
        n = count();
        for (int i = 0; i < n && ok(); ++i) {
            Policy p;
            p.name = string();
            p.command = string();
            p.roles = strings();
            p.permissive = flag();
            p.usingExpr = optionalExpr();
            p.checkExpr = optionalExpr();
            t.policies.push_back(std::move(p));
        }
        if (flag())
            t.updatableColumns = strings();
        // Kept in a local because the set is built from a begin and an end that must belong to the
        // same list.
        const QStringList revoked = strings();
        t.revoked = QSet<QString>(revoked.begin(), revoked.end());
        t.columnPositions.reserve(t.columns.size());
        // Derived from the column order just read: the first column maps to 0, the second to 1.
        // Were a name to come twice, emplace would keep the first position.
        for (size_t i = 0; i < t.columns.size(); ++i)
            t.columnPositions.emplace(t.columns[i].name, int(i));
        return t;
    }

private:
    // Once a read has run past the end this stays false, even for a smaller size that would still
    // fit, so nothing is decoded from a misplaced position.
    bool has(qsizetype size)
    {
        if (m_bytes.size() - m_at < size)
            m_failed = true;
        return !m_failed;
    }

    // Not a copy: the caller's bytes must outlive the Reader, as the parameter of fromCompact()
    // does.
    const QByteArray &m_bytes;
    QDataStream m_in; // the texts and the default values
    QStringList m_strings;
    qsizetype m_at = 0; // where the next field starts
    bool m_failed = false;
};

} // namespace

// The map hands out its tables sorted by name, so the creation order has to be stored on its own
// as m_order.
QByteArray Schema::compact() const
{
    Writer out;
    out.number(m_tables.size());
    for (const auto &[name, table] : m_tables)
        out.table(table);
    out.strings(m_order);
    out.strings(m_droppedIndexes);
    return out.finish();
}

Schema Schema::fromCompact(const QByteArray &bytes)
{
    Reader in(bytes);
    Schema schema;
    const int tables = in.count();
    for (int i = 0; i < tables && in.ok(); ++i) {
        Table table = in.table();
        // Copied before the table is moved, so the key does not depend on a moved-from object.
        const QString name = table.name;
        schema.m_tables.emplace(name, std::move(table));
    }
    schema.m_order = in.strings();
    schema.m_droppedIndexes = in.strings();
    // The first test catches bytes that end early or hold a bad number, the second catches bytes
    // left over after the last list.
    if (!in.ok() || !in.atEnd())
        throw CloudError(QStringLiteral("XX000"),
            QStringLiteral("The compiled schema of this build is damaged"));
    return schema;
}

} // namespace torvane::cloud
