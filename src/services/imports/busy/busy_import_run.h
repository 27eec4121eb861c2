#pragma once

#include "core/row.h"
#include "services/base/kept_lookups.h"
#include "services/imports/import_key_store.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace torvane {

// What one import run knows of the books: the names of the user's accounts, groups,
// products, categories, units, material centres and transports, each read once when first
// needed and kept up to date by the savers, and the keys of the vouchers imported before.
// Names compare as the masters compare them (accounts normalised, the others trimmed and
// without regard to letter case).
class BusyImportRun
{
public:
    // Reads the import keys of the signed-in user; raises when they cannot be read.
    explicit BusyImportRun(const Row &organization);

    const Row &organization() const { return m_organization; }
    ImportKeyStore &keys() { return m_keys; }

    // Runs `work` as one unit; when it fails, what the run learnt inside it is forgotten too.
    void atomically(const std::function<void()> &work);
    // Runs `note` once what the open units wrote is kept, at once outside a unit; a unit that
    // fails drops the notes made inside it, so a log never names a record the books lack.
    void whenKept(const std::function<void()> &note);

    std::optional<qint64> accountId(const QString &name);
    // Adds a ledger account the import needs (a bill sundry, a transporter) with no opening
    // balance, and remembers it; returns its id.
    qint64 createAccount(
        const QString &name, const QString &group, const QString &type, const QString &createdBy);
    void rememberAccount(const QString &name, qint64 id);
    bool hasGroup(const QString &name);
    void rememberGroup(const QString &name, const QString &parent);
    // The parent of every group the books hold, both by keyOf.
    const QHash<QString, QString> &groupParents();
    std::optional<QString> productId(const QString &name);
    void rememberProduct(const QString &name, const QString &id);
    std::optional<QString> categoryId(const QString &name);
    void rememberCategory(const QString &name, const QString &id);
    bool hasUnit(const QString &name);
    void rememberUnit(const QString &name);
    bool hasMaterialCenter(const QString &name);
    void rememberMaterialCenter(const QString &name);
    bool hasTransport(const QString &name);
    void rememberTransport(const QString &name);

    static QString keyOf(const QString &name) { return name.trimmed().toLower(); }

private:
    struct Memory
    {
        std::optional<QHash<QString, qint64>> accounts;
        std::optional<QHash<QString, QString>> groups;
        std::optional<QHash<QString, QString>> products;
        std::optional<QHash<QString, QString>> categories;
        std::optional<QSet<QString>> units;
        std::optional<QSet<QString>> centres;
        std::optional<QSet<QString>> transports;
    };

    QHash<QString, qint64> &accounts();
    QHash<QString, QString> &groups();
    QHash<QString, QString> &products();
    QHash<QString, QString> &categories();
    QSet<QString> &units();
    QSet<QString> &centres();
    QSet<QString> &transports();

    Row m_organization;
    ImportKeyStore m_keys;
    Memory m_memory;
    KeptLookups m_lookups;
    QList<std::function<void()>> m_notes; // made inside the open units, in order
    QList<qsizetype> m_unitStarts; // where each open unit's notes begin in m_notes
};

} // namespace torvane
