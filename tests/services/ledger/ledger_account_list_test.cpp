/*
 * Checks the three steps that turn a list of accounts with balances into what is displayed:
 * inGroup picks a group and its sub-groups through the chart, shown narrows that by search text
 * and by two switches for idle accounts, and summary adds up the balances left. The accounts and
 * the chart are shared constants, and the output of one step is the input of the next.
 */
#include "services/ledger/ledger_account_list.h"

#include "services/ledger/chart_categories.h"

#include <gtest/gtest.h>

using namespace torvane;

namespace {

// A balance is debits less credits, so a credit balance is negative.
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

// Two accounts look alike by balance but not by entries: Even Co is at zero after 100 each way,
// Idle Co has no entries. The group of "lower" differs from Sundry Debtors in case alone, which
// keeps it out of the parties.
const RowList kListedBooks = {
    listedAccount("Asha Traders", "Sundry Debtors", 1250, 1250, 0, 2),
    listedAccount("Even Co", "Sundry Debtors", 0, 100, 100, 2),
    listedAccount("Idle Co", "Sundry Creditors", 0, 0, 0, 0),
    listedAccount("Kisan Mills", "Sundry Creditors", -250.5, 0, 250.5, 1),
    listedAccount("lower", "sundry debtors", 10, 10, 0, 1),
    listedAccount("Cash", "Cash-in-hand", 90, 100, 10, 3),
    listedAccount("Pune Stores", "Pune Debtors", 40, 40, 0, 1),
    listedAccount("Petty Cash", "Branch Cash", 5, 5, 0, 1),
    listedAccount("Building", "Fixed Assets", 900, 900, 0, 1),
};

const ChartCategories kListedChart({
    {{"group_name", "Pune Debtors"}, {"parent_group", "Sundry Debtors"}},
    {{"group_name", "Sundry Debtors"}, {"parent_group", "Current Assets"}},
    {{"group_name", "Branch Cash"}, {"parent_group", "Cash-in-hand"}},
    {{"group_name", "Cash-in-hand"}, {"parent_group", "Current Assets"}},
});

} // namespace

TEST(LedgerAccountList, StartsWithThePartyGroupsAndTheirAccountsWithEntries)
{
    // Sub-groups count under the group above them.
    const RowList parties = LedgerAccountList::inGroup(kListedBooks, "All", kListedChart);
    // "All" means all parties, not all accounts: Cash and Building are missing. Pune Stores is in
    // through Pune Debtors, whose parent is Sundry Debtors.
    EXPECT_EQ(listedNames(parties),
        (QStringList {"Asha Traders", "Even Co", "Idle Co", "Kisan Mills", "Pune Stores"}));
    EXPECT_EQ(listedNames(LedgerAccountList::inGroup(kListedBooks, "Cash-in-hand", kListedChart)),
        (QStringList {"Cash", "Petty Cash"}));
    EXPECT_EQ(listedNames(LedgerAccountList::inGroup(kListedBooks, "Pune Debtors", kListedChart)),
        QStringList {"Pune Stores"});

    struct Case
    {
        const char *query;
        bool withoutEntries;
        bool zeroBalances;
        QStringList names;
    };
    // Idle Co needs both switches, since it has neither entries nor a balance; Even Co shows
    // without them because it has entries. The search ignores case and looks at the account's
    // name, so "Sundry", found only in group names, gives nothing.
    const Case cases[] = {
        {"", false, false, {"Asha Traders", "Even Co", "Kisan Mills", "Pune Stores"}},
        {"", true, false, {"Asha Traders", "Even Co", "Kisan Mills", "Pune Stores"}},
        {"", true, true, {"Asha Traders", "Even Co", "Idle Co", "Kisan Mills", "Pune Stores"}},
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
    EXPECT_EQ(summary.accounts, 4);
    // 1250 + 0 + 40 from Asha Traders, Even Co and Pune Stores. Kisan Mills' -250.5 counts on the
    // credit side as a positive amount.
    EXPECT_DOUBLE_EQ(summary.debitBalance, 1290);
    EXPECT_DOUBLE_EQ(summary.creditBalance, 250.5);
}
