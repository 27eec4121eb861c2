#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace torvane {

// Lookups a run of saves repeats for every record (an account's id by name, a product's, the
// current year), kept while the table they came from has not been written since. The owner
// (an import run) installs its keeping with a Scope around its work on the thread doing it;
// without one nothing is kept and every lookup reads.
class KeptLookups
{
public:
    // Makes `kept` the thread's keeping until the scope ends, unless one is installed already.
    class Scope
    {
    public:
        explicit Scope(KeptLookups &kept);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        bool m_installed;
    };

    // What was kept under `key` for `table`, when it still holds.
    static std::optional<QVariant> find(const QString &table, const QString &key);
    static void keep(const QString &table, const QString &key, const QVariant &value);
    // After the caller's own write of `table`, which changed only the rows now kept under the
    // keys of `written`: those are kept, and what was kept of the table's other rows still
    // holds; nothing is, when the table was written otherwise since `before`, its generation
    // just before the write (cloud::TableWrites).
    static void keepAfterWrite(
        const QString &table, quint64 before, const QHash<QString, QVariant> &written);
    // The kept value, or `read()`'s, kept from now on.
    static QVariant value(
        const QString &table, const QString &key, const std::function<QVariant()> &read);

private:
    // What is kept of one table, all of it read or written at the table's `generation`.
    struct Kept
    {
        quint64 generation = 0;
        QHash<QString, QVariant> values; // by key
    };

    QHash<QString, Kept> m_tables;
};

} // namespace torvane
