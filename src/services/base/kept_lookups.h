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
    // The kept value, or `read()`'s, kept from now on.
    static QVariant value(
        const QString &table, const QString &key, const std::function<QVariant()> &read);

private:
    struct Kept
    {
        quint64 generation = 0;
        QVariant value;
    };

    QHash<QString, QHash<QString, Kept>> m_tables; // by table, then key
};

} // namespace torvane
