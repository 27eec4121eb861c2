#pragma once

#include "core/money.h"
#include "services/ledger/account_balance_keeper.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace torvane {

// What came into and went out of the cash accounts (group "Cash-in-hand" and its sub-groups):
// their debits are the inflow, their credits the outflow, and the difference the cash balance.
// Stock and bank accounts are no cash.
struct CashPosition
{
    static inline const QString kCashGroup = QStringLiteral("Cash-in-hand");
    static constexpr int kCacheMinutes = 5;

    Money inflow;
    Money outflow; // without its sign
    Money net;

    static CashPosition of(const QList<AccountBalanceKeeper::Totals> &accounts);
    // The signed-in account's cash accounts over the whole books; zero when signed out. Raises
    // on a failed read.
    static CashPosition load();
    // The organization's cached position while it is younger than five minutes, else a fresh
    // load cached under `now`.
    static CashPosition forDashboard(const QString &organizationId, const QDateTime &now);

    QJsonObject toJson() const;
    static CashPosition fromJson(const QJsonObject &json);
};

} // namespace torvane
