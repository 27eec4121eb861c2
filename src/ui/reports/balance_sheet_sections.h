#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace torvane {

// The balance sheet's rows as the screen files them, from the statement that
// BalanceSheetService::getBalanceSheet gives. Values are side values: credit positive on the
// liabilities side, debit positive on the assets side, so a negative value stands against its
// side (a liability in debit, an asset in credit). The three sections the user orders by hand
// are the current liabilities, the current assets and the loans; rows the statement files
// under other groups (opening stock and balances, investments, groups outside the chart) stand
// in the "other" lists of their side.
class BalanceSheetSections
{
public:
    struct Entry
    {
        QString name;
        QString section; // the group the row is filed under; empty for a figure of its own
        Money value;
        bool isGroup = false;
    };
    enum class List { CurrentLiabilities, CurrentAssets, Loans, OtherLiabilities, OtherAssets };

    BalanceSheetSections() = default;
    explicit BalanceSheetSections(const Row &statement);

    QList<Entry> &entries(List list);
    const QList<Entry> &entries(List list) const;
    // The entries shown: all, or those whose value is not zero.
    QList<Entry> shown(List list, bool showZero) const;
    // A move reported among the shown entries: `to` counts positions before the entry is taken
    // out, so a drop below the second entry (0 -> 2) places it second. With zero entries hidden
    // it lands just before the shown entry it was dropped on, or after the last shown one.
    void move(List list, int from, int to, bool showZero);
    // The names of the three ordered lists in their present order, hidden entries included.
    QVariantMap order() const;

    Money capital;
    Money fixedAssets;
    Money profit; // a loss is negative
    Money adjustment; // credits less debits on the adjustment account
    Money totalCurrentLiabilities;
    Money totalCurrentAssets;
    Money totalLoans;
    Money totalLiabilities;
    Money totalAssets;
    Money difference; // liabilities less assets
    bool balanced() const { return difference.isZero(); }

    static constexpr const char *currentLiabilities = "Current Liabilities";
    static constexpr const char *currentAssets = "Current Assets";
    static constexpr const char *loans = "Loans (Liability)";
    static constexpr const char *capitalAccount = "Capital Account";
    static constexpr const char *fixedAssetsGroup = "Fixed Assets";
    static constexpr const char *sundryCreditors = "Sundry Creditors";

private:
    QList<Entry> m_lists[5];
};

} // namespace torvane
