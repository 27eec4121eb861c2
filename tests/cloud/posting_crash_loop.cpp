// Posts vouchers in a child process and kills it with SIGKILL at random moments, then checks
// the books the kill left: the file's integrity, every voucher whole and every stored balance
// equal to its entries. Not part of the ctest run (it takes a while); run it by hand:
//
//   build-test/tests/posting_crash_loop [rounds]       (default 40 rounds)
//
// It exits 0 when every round left sound books, 1 otherwise.

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "core/money.h"
#include "services/ledger/transaction_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <map>

using namespace torvane;

namespace {

const char *const kAccounts[] = {"Cash", "Bank", "Sales", "Rent", "Party"};

// The child: signs in on the books in `folder` and posts until it is killed.
int post(const QString &folder)
{
    auto backend = std::make_shared<cloud::LocalBackend>(
        QDir(folder).filePath("torvane_local.db"), cloud::LocalBackend::Options {{}, true});
    SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
    try {
        db().signIn("crash@example.com", "secret-123");
    } catch (const std::exception &) {
        db().signUp("crash@example.com", "secret-123");
        for (const char *name : kAccounts)
            db().from("accounts").insert(Row {{"account_name", name}}).execute();
    }
    std::puts("ready");
    std::fflush(stdout);
    QRandomGenerator random(QRandomGenerator::global()->generate());
    for (;;) {
        const QString debit = kAccounts[random.bounded(5)];
        QString credit = kAccounts[random.bounded(5)];
        if (credit == debit)
            credit = debit == "Cash" ? "Sales" : "Cash";
        const double amount = double(random.bounded(1, 1000000)) / 100.0;
        TransactionService::createJournal({Row {{"account", debit}, {"debitAmount", amount}},
                                              Row {{"account", credit}, {"creditAmount", amount}}},
            "crash loop", QDateTime::currentDateTime(), "JV", amount, amount);
    }
}

// What is wrong with the books the kill left; empty when nothing is.
QStringList check(const QString &path)
{
    QStringList wrong;
    SQLite::Database books(path.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement integrity(books, "PRAGMA integrity_check");
    integrity.executeStep();
    if (integrity.getColumn(0).getString() != "ok")
        wrong << QString::fromStdString("integrity: " + integrity.getColumn(0).getString());
    SQLite::Statement vouchers(books,
        "SELECT t.voucher_no, t.total_debit, t.total_credit, count(e.id), "
        "coalesce(sum(e.debit_amount), 0), coalesce(sum(e.credit_amount), 0) FROM transactions t "
        "LEFT JOIN transaction_entries e ON e.transaction_id = t.id GROUP BY t.id");
    while (vouchers.executeStep()) {
        const auto money
            = [&](int i) { return Money::fromDouble(vouchers.getColumn(i).getDouble()); };
        if (vouchers.getColumn(3).getInt() == 0 || money(1) != money(4) || money(2) != money(5)
            || money(4) != money(5))
            wrong << QString::fromStdString("voucher " + vouchers.getColumn(0).getString());
    }
    SQLite::Statement orphans(books,
        "SELECT count(*) FROM transaction_entries e WHERE NOT EXISTS (SELECT 1 FROM transactions "
        "t WHERE t.id = e.transaction_id)");
    orphans.executeStep();
    if (orphans.getColumn(0).getInt() != 0)
        wrong << QStringLiteral("lines without a voucher");
    SQLite::Statement balances(books,
        "SELECT a.account_name, a.balance, (SELECT coalesce(sum(e.debit_amount - "
        "e.credit_amount), 0) FROM transaction_entries e WHERE e.account_id = a.id) FROM accounts "
        "a");
    while (balances.executeStep())
        if (Money::fromDouble(balances.getColumn(1).getDouble())
            != Money::fromDouble(balances.getColumn(2).getDouble()))
            wrong << QString::fromStdString("balance " + balances.getColumn(0).getString());
    return wrong;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QStringLiteral("--post"))
        return post(args.at(2));

    const int rounds = args.size() > 1 ? args.at(1).toInt() : 40;
    QTemporaryDir folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child's secrets and settings stay in the throw-away folder.
    env.insert("HOME", folder.path());
    env.insert("XDG_DATA_HOME", folder.filePath("data"));
    env.insert("XDG_CONFIG_HOME", folder.filePath("config"));
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    int vouchers = 0;
    for (int round = 1; round <= rounds; ++round) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(app.applicationFilePath(), {"--post", folder.filePath("books")});
        if (!child.waitForStarted() || !child.waitForReadyRead(30000)) {
            std::fprintf(stderr, "round %d: the poster did not start\n", round);
            return 1;
        }
        // The poster's console output is drained, so a full pipe never stops it.
        QElapsedTimer posting;
        posting.start();
        const int moment = QRandomGenerator::global()->bounded(20, 400);
        while (posting.elapsed() < moment) {
            child.waitForReadyRead(5);
            child.readAllStandardOutput();
        }
        child.kill();
        child.waitForFinished();
        const QStringList wrong = check(folder.filePath("books/torvane_local.db"));
        SQLite::Database books(
            folder.filePath("books/torvane_local.db").toStdString(), SQLite::OPEN_READONLY);
        vouchers = books.execAndGet("SELECT count(*) FROM transactions").getInt();
        if (!wrong.isEmpty()) {
            std::fprintf(stderr, "round %d: %s\n", round, qPrintable(wrong.join(", ")));
            return 1;
        }
    }
    std::printf("%d rounds, %d vouchers, books sound after every kill\n", rounds, vouchers);
    return 0;
}
