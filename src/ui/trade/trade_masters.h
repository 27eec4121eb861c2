#pragma once

#include "core/models/product_model.h"
#include "core/row.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

namespace torvane {

// What the trade voucher screens read for their pickers: products, account names and units,
// the bill sundries with their signs and the tax accounts, and the parties a voucher may name.
// Run off the UI thread.
class TradeMasters
{
public:
    struct Lists
    {
        QList<ProductModel> products;
        QStringList accounts; // enabled, named accounts, Z to A
        QStringList units; // PCS, KG, LITER and METER when there is none
    };
    struct SundryLists
    {
        QStringList billSundries;
        QHash<QString, bool> positivity; // a bill sundry adds unless its type says otherwise
        QStringList taxAccounts;
    };

    // The accounts a voucher may name as its party, with their groups and balances.
    struct PartyChoices
    {
        QStringList names;
        QHash<QString, QString> groups;
        QHash<QString, double> balances;
    };

    static Lists loadAllData();
    static SundryLists loadBillSundry();
    // An account of a duties-and-taxes group, or one whose name speaks of GST, TDS, TCS, cess
    // or tax.
    static bool isTaxAccount(const Row &account);
    static ProductModel productOf(const Row &row);
    // The signed-in user's first account whose name, trimmed, is the given one.
    static std::optional<Row> accountNamed(const QString &name);

    // Sundry Creditors, Sundry Debtors and every group beneath them, at any depth.
    static QSet<QString> partyGroups(const RowList &groupRows);
    // The named accounts of those groups as {name, groupAccount, balance}.
    static RowList partyAccounts(const RowList &accounts, const QSet<QString> &groups);
    static PartyChoices partyChoices(const RowList &parties);
    static PartyChoices partyChoices(const RowList &groupRows, const RowList &accounts);
};

} // namespace torvane
