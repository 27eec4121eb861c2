/*
 * Answers the savers' questions about which names the books already hold, from lists kept in
 * m_memory, and ties what a run learns to the transaction that wrote it. A lookup goes through a
 * list's accessor, which loads it on first use. After writing a record a saver calls the matching
 * remember method, so the next lookup finds it without another read. Work that must stand or fall
 * together goes through atomically, which may be nested: a failure puts m_memory, the import keys
 * and the waiting notes back, and the notes run once the outermost unit has succeeded.
 */
#include "busy_import_run.h"

#include "cloud/client/supabase_service.h"
#include "core/account_name_normalizer.h"
#include "services/base/signed_in_owner.h"
#include "services/ledger/account_service.h"
#include "services/masters/category_service.h"
#include "services/masters/material_center_service.h"
#include "services/masters/transport_service.h"
#include "services/masters/units_service.h"
#include "services/stock/product_service.h"

#include <utility>

namespace torvane {

namespace {

QSet<QString> namesOf(const RowList &rows, const QString &column)
{
    QSet<QString> out;
    // Spellings that differ in letter case or outer spaces fold into one entry: "Nos" and " NOS "
    // both become "nos".
    for (const Row &row : rows)
        out.insert(BusyImportRun::keyOf(row.value(column).toString()));
    return out;
}

} // namespace

BusyImportRun::BusyImportRun(const Row &organization)
    : m_organization(organization)
    , m_keys(QStringLiteral("busy"))
{ }

void BusyImportRun::atomically(const std::function<void()> &work)
{
    // The memories are implicitly shared, so keeping the earlier state costs nothing until a
    // saver changes it; the import keys, which every voucher adds to, keep the unit's apart.
    const Memory before = m_memory;
    // Has to be taken before this unit is appended to m_unitStarts; after that the list is not
    // empty, and no unit would write the pending keys.
    const bool outermost = m_unitStarts.isEmpty();
    // The records look up the same parties, products and accounts again and again.
    const KeptLookups::Scope kept(m_lookups);
    m_keys.beginUnit();
    // With two notes waiting, a nested unit starts at 2. If it adds a third and then fails, the
    // resize to 2 in the handler drops that one and leaves the outer unit's two.
    m_unitStarts.append(m_notes.size());
    try {
        db().atomically([&] {
            work();
            // The unit's keys go in with its rows, in one write.
            if (outermost)
                m_keys.writePending();
        });
    } catch (...) {
        // A list first read inside the failed unit becomes unread again, since it may hold rows
        // that were rolled back. References handed out by the accessors before this point must not
        // be used after it.
        m_memory = before;
        m_keys.endUnit(false);
        m_notes.resize(m_unitStarts.takeLast());
        // Passed on so the caller learns that nothing of the unit was kept; swallowed here, a
        // saver would go on to report its record as created.
        throw;
    }
    m_keys.endUnit(true);
    m_unitStarts.removeLast();
    // A nested unit that succeeds leaves its notes waiting, because the outer one can still fail
    // and take the nested rows back.
    if (m_unitStarts.isEmpty()) {
        // The member is emptied before the notes run, so a note that opens a unit or calls
        // whenKept starts from an empty list and cannot change the one being walked.
        const QList<std::function<void()>> notes = std::exchange(m_notes, {});
        for (const auto &note : notes)
            note();
    }
}

void BusyImportRun::whenKept(const std::function<void()> &note)
{
    if (m_unitStarts.isEmpty())
        note();
    else
        m_notes.append(note);
}

QHash<QString, qint64> &BusyImportRun::accounts()
{
    // An unset optional means "not read yet" and an empty hash means "read, none found", so a user
    // without accounts does not cost a query at each lookup. The other accessors work the same
    // way.
    if (!m_memory.accounts) {
        QHash<QString, qint64> out;
        const RowList rows
            = SignedInOwner::from(QStringLiteral("accounts"), SignedInOwner::requireUserId())
                  .select(QStringLiteral("id, account_name"))
                  .execute();
        for (const Row &row : rows)
            out.insert(AccountNameNormalizer::normalize(
                           row.value(QStringLiteral("account_name")).toString()),
                row.value(QStringLiteral("id")).toLongLong());
        m_memory.accounts = out;
    }
    return *m_memory.accounts;
}

QHash<QString, QString> &BusyImportRun::groups()
{
    if (!m_memory.groups) {
        QHash<QString, QString> out;
        // Both sides go through keyOf, so a parent taken from a value can be looked up as a key in
        // the same hash to climb the group tree.
        for (const Row &row : AccountService::loadGroupAccounts())
            out.insert(keyOf(row.value(QStringLiteral("group_name")).toString()),
                keyOf(row.value(QStringLiteral("parent_group")).toString()));
        m_memory.groups = out;
    }
    return *m_memory.groups;
}

QHash<QString, QString> &BusyImportRun::products()
{
    if (!m_memory.products)
        m_memory.products = ProductService::productIdsByName();
    return *m_memory.products;
}

QHash<QString, QString> &BusyImportRun::categories()
{
    if (!m_memory.categories) {
        QHash<QString, QString> out;
        for (const Row &row : CategoryService::getAllCategories()) {
            const QString key = keyOf(row.value(QStringLiteral("category_name")).toString());
            // When two categories share a key the first row wins, which is also the row
            // BusyProductImport::ensureCategoryExists picks from the same list.
            if (!out.contains(key))
                out.insert(key, row.value(QStringLiteral("category_id")).toString());
        }
        m_memory.categories = out;
    }
    return *m_memory.categories;
}

QSet<QString> &BusyImportRun::units()
{
    if (!m_memory.units)
        m_memory.units = namesOf(UnitsService::getAllUnits(), QStringLiteral("unit_name"));
    return *m_memory.units;
}

QSet<QString> &BusyImportRun::centres()
{
    if (!m_memory.centres)
        m_memory.centres = namesOf(
            MaterialCenterService::getAllMaterialCenters(), QStringLiteral("center_name"));
    return *m_memory.centres;
}

QSet<QString> &BusyImportRun::transports()
{
    if (!m_memory.transports)
        m_memory.transports = namesOf(TransportService::loadTransports(), QStringLiteral("name"));
    return *m_memory.transports;
}

std::optional<qint64> BusyImportRun::accountId(const QString &name)
{
    // constFind does not detach the hash, so its iterator can be compared with the end taken
    // through the second accounts() call, which finds the list already read.
    const auto it = accounts().constFind(AccountNameNormalizer::normalize(name));
    if (it == accounts().constEnd())
        return std::nullopt;
    return *it;
}

qint64 BusyImportRun::createAccount(
    const QString &name, const QString &group, const QString &type, const QString &createdBy)
{
    AccountService::addAccount(QVariantMap {
        {QStringLiteral("accountName"), name},
        {QStringLiteral("groupAccount"), group},
        {QStringLiteral("accountType"), type},
        {QStringLiteral("initialBalance"), 0.0},
        {QStringLiteral("balanceType"), QStringLiteral("D")},
        {QStringLiteral("createdBy"), createdBy},
        {QStringLiteral("isEnabled"), true},
        {QStringLiteral("editable"), true},
    });
    // The id is read back by name, so this has to follow the insert.
    const qint64 id = AccountService::accountIdByName(name).value_or(0);
    rememberAccount(name, id);
    return id;
}

void BusyImportRun::rememberAccount(const QString &name, qint64 id)
{
    // Going through the accessor makes sure the books' own list is read before the name is added.
    // Writing one name into an unset memory would make it pass for the complete list. The other
    // remember methods depend on this too.
    accounts().insert(AccountNameNormalizer::normalize(name), id);
}

bool BusyImportRun::hasGroup(const QString &name)
{
    return groups().contains(keyOf(name));
}
void BusyImportRun::rememberGroup(const QString &name, const QString &parent)
{
    groups().insert(keyOf(name), keyOf(parent));
}

const QHash<QString, QString> &BusyImportRun::groupParents()
{
    // This is the live hash, not a copy: a later rememberGroup shows up in it, and a failed unit
    // replaces its contents.
    return groups();
}

std::optional<QString> BusyImportRun::productId(const QString &name)
{
    const auto it = products().constFind(keyOf(name));
    if (it == products().constEnd())
        return std::nullopt;
    return *it;
}

void BusyImportRun::rememberProduct(const QString &name, const QString &id)
{
    products().insert(keyOf(name), id);
}

std::optional<QString> BusyImportRun::categoryId(const QString &name)
{
    const auto it = categories().constFind(keyOf(name));
    if (it == categories().constEnd())
        return std::nullopt;
    return *it;
}

void BusyImportRun::rememberCategory(const QString &name, const QString &id)
{
    categories().insert(keyOf(name), id);
}

bool BusyImportRun::hasUnit(const QString &name)
{
    return units().contains(keyOf(name));
}
void BusyImportRun::rememberUnit(const QString &name)
{
    units().insert(keyOf(name));
}
bool BusyImportRun::hasMaterialCenter(const QString &name)
{
    return centres().contains(keyOf(name));
}
void BusyImportRun::rememberMaterialCenter(const QString &name)
{
    centres().insert(keyOf(name));
}
bool BusyImportRun::hasTransport(const QString &name)
{
    return transports().contains(keyOf(name));
}
void BusyImportRun::rememberTransport(const QString &name)
{
    transports().insert(keyOf(name));
}

} // namespace torvane
