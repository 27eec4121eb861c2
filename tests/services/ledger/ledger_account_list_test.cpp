#include "services/ledger/ledger_account_list.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

Row listedAccount(
    const char *name, const char *group, double balance, double debits, double credits, int entries)
{
    return {{"accountName", name}, {"groupAccount", group}, {"closingBalance", balance},
        {"totalDebits", debits}, {"totalCredits", credits}, {"totalTransactions", entries}};
}

QStringList listedNames(const RowList &rows)
{
    QStringList out;
    for (const Row &row : rows)
        out.append(row.value("accountName").toString());
    return out;
}

const RowList kListedBooks = {
    listedAccount("Asha Traders", "Sundry Debtors", 1250, 1250, 0, 2),
    listedAccount("Even Co", "Sundry Debtors", 0, 100, 100, 2),
    listedAccount("Idle Co", "Sundry Creditors", 0, 0, 0, 0),
    listedAccount("Kisan Mills", "Sundry Creditors", -250.5, 0, 250.5, 1),
    listedAccount("lower", "sundry debtors", 10, 10, 0, 1),
    listedAccount("Cash", "Cash-in-hand", 90, 100, 10, 3),
};

} // namespace

TEST(LedgerAccountList, StartsWithThePartyGroupsAndTheirAccountsWithEntries)
{
    const RowList parties = LedgerAccountList::inGroup(kListedBooks, "All");
    EXPECT_EQ(
        listedNames(parties), (QStringList {"Asha Traders", "Even Co", "Idle Co", "Kisan Mills"}));
    EXPECT_EQ(listedNames(LedgerAccountList::inGroup(kListedBooks, "Cash-in-hand")),
        QStringList {"Cash"});

    struct Case
    {
        const char *query;
        bool withoutEntries;
        bool zeroBalances;
        QStringList names;
    };
    const Case cases[] = {
        {"", false, false, {"Asha Traders", "Even Co", "Kisan Mills"}},
        {"", true, false, {"Asha Traders", "Even Co", "Kisan Mills"}},
        {"", true, true, {"Asha Traders", "Even Co", "Idle Co", "Kisan Mills"}},
        {"TRAD", false, false, {"Asha Traders"}},
        {" co", false, false, {"Even Co"}},
        {"Sundry", false, false, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listedNames(
                      LedgerAccountList::shown(parties, c.query, c.withoutEntries, c.zeroBalances)),
            c.names)
            << c.query << c.withoutEntries << c.zeroBalances;

    const auto summary
        = LedgerAccountList::summary(LedgerAccountList::shown(parties, "", false, false));
    EXPECT_EQ(summary.accounts, 3);
    EXPECT_DOUBLE_EQ(summary.debitBalance, 1250);
    EXPECT_DOUBLE_EQ(summary.creditBalance, 250.5);
}
