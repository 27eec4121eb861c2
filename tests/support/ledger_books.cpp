/*
 * Gives each test its own embedded cloud with one signed-in user and works on the tables in two
 * ways. Rows are written and read through the client as that user, while refusals are triggers
 * made over a second, raw SQLite connection to the same file. SetUp has to run before the other
 * methods, since m_cloud is null until then. The balance check adds up the entries itself, so an
 * error in the posting code cannot hide in it.
 */
#include "ledger_books.h"

#include "cloud/client/supabase_service.h"
#include "core/account_name_normalizer.h"
#include "core/money.h"
#include "services/stock/centralized_stock_service.h"
#include "support/test_cloud.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <exception>

namespace torvane::test {

using cloud::Order;

// Constructor and destructor are defined here, where TestCloud is a complete type; the header only
// declares it, and unique_ptr needs the full type to delete it.
LedgerBooks::LedgerBooks() = default;
LedgerBooks::~LedgerBooks() = default;

void LedgerBooks::SetUp()
{
    m_cloud = std::make_unique<TestCloud>();
    userId = m_cloud->signUp(QStringLiteral("owner@example.test"));
    // A fatal failure in SetUp makes gtest skip the test body, so no case runs without a user.
    ASSERT_FALSE(userId.isEmpty());
}

void LedgerBooks::TearDown()
{
    m_cloud.reset();
}

qint64 LedgerBooks::account(const QString &name, double balance, const QString &group)
{
    const Row row
        = db().from(QStringLiteral("accounts"))
              .insert(Row {{QStringLiteral("account_name"), name},
                  {QStringLiteral("balance"), balance}, {QStringLiteral("group_account"), group}})
              .select(QStringLiteral("id"))
              .single();
    return row.value(QStringLiteral("id")).toLongLong();
}

// The header goes in first because the line has to carry its id.
qint64 LedgerBooks::voucherLine(const Row &entry)
{
    const qint64 voucher = db().from("transactions")
                               .insert(Row {{"user_id", userId}, {"voucher_no", "J-1"}})
                               .select("id")
                               .single()
                               .value("id")
                               .toLongLong();
    Row line = entry;
    line.insert("user_id", userId);
    line.insert("transaction_id", voucher);
    db().from("transaction_entries").insert(line).execute();
    return voucher;
}

// Gives 0.0 for a missing account as well as for a zero balance, so a caller cannot tell the two
// apart.
double LedgerBooks::storedBalance(const QString &name) const
{
    const auto row = db().from(QStringLiteral("accounts"))
                         .select(QStringLiteral("balance"))
                         .eq(QStringLiteral("account_name"), name)
                         .maybeSingle();
    return row ? row->value(QStringLiteral("balance")).toDouble() : 0.0;
}

double LedgerBooks::stockValue()
{
    return CentralizedStockService::getStockValuationReport()
        .value(QStringLiteral("totalStockValue"))
        .toDouble();
}

QStringList LedgerBooks::balanceMismatches() const
{
    const RowList accounts = rows(QStringLiteral("accounts"));
    const RowList entries = rows(QStringLiteral("transaction_entries"));
    QStringList mismatches;
    for (const Row &account : accounts) {
        const qint64 id = account.value(QStringLiteral("id")).toLongLong();
        const QString name = account.value(QStringLiteral("account_name")).toString();
        Money computed;
        for (const Row &entry : entries) {
            const QVariant entryId = entry.value(QStringLiteral("account_id"));
            // An id on the entry decides alone, even if the name says otherwise; the name counts
            // only where the id is null. Debits add and credits subtract: a debit of 500 and a
            // credit of 200 give 300.
            const bool own = entryId.isNull() ? AccountNameNormalizer::matches(
                                 entry.value(QStringLiteral("account")).toString(), name)
                                              : entryId.toLongLong() == id;
            if (own)
                computed
                    += Money::fromDouble(entry.value(QStringLiteral("debit_amount")).toDouble())
                    - Money::fromDouble(entry.value(QStringLiteral("credit_amount")).toDouble());
        }
        const Money stored = Money::fromDouble(account.value(QStringLiteral("balance")).toDouble());
        // An account inserted with a balance of 100 and no entries is reported too, as nothing
        // backs its balance.
        if (stored != computed)
            mismatches.append(QStringLiteral("%1: stored %2, entries %3")
                                  .arg(name, stored.toString(), computed.toString()));
    }
    return mismatches;
}

RowList LedgerBooks::rows(const QString &table) const
{
    return db()
        .from(table)
        .select(QStringLiteral("*"))
        .order(QStringLiteral("id"), Order::Asc)
        .execute();
}

int LedgerBooks::count(const QString &table) const
{
    return static_cast<int>(rows(table).size());
}

// The condition is put into the SQL as it stands, so it may name NEW or OLD columns; "1" refuses
// every row. ABORT undoes the failing statement only and leaves earlier ones of the same
// transaction in place.
void LedgerBooks::refuse(const QString &table, const QString &event, const QString &when)
{
    SQLite::Database raw(m_cloud->databasePath().toStdString(), SQLite::OPEN_READWRITE);
    // Names run refuse_0, refuse_1 and so on, and stay unique because the list only grows until
    // allowAll() drops the triggers and empties it.
    const QString name = QStringLiteral("refuse_%1").arg(m_triggers.size());
    raw.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON \"%3\" WHEN %4 BEGIN "
                            "SELECT RAISE(ABORT, 'injected failure'); END")
                 .arg(name, event, table, when)
                 .toStdString());
    m_triggers.append(name);
}

void LedgerBooks::allowAll()
{
    SQLite::Database raw(m_cloud->databasePath().toStdString(), SQLite::OPEN_READWRITE);
    for (const QString &name : m_triggers)
        raw.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name).toStdString());
    m_triggers.clear();
}

QString LedgerBooks::databasePath() const
{
    return m_cloud->databasePath();
}

void LedgerBooks::signOut()
{
    SupabaseService::signOut();
}

// The userId field keeps the first user's id, so a test can still name the owner's rows while
// signed in as the other.
void LedgerBooks::signInAsOther()
{
    SupabaseService::signOut();
    m_cloud->signUp(QStringLiteral("other@example.test"));
}

} // namespace torvane::test
