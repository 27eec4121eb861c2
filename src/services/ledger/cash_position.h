#pragma once

#include "core/money.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace torvane {

// What the cash accounts (group "Cash-in-hand" and its sub-groups) hold: the sum of the accounts
// in credit is the inflow, the sum of those in debit below zero the outflow, and the two together
// the net balance. Stock and bank accounts are no cash.
struct CashPosition
{
    static inline const QString kCashGroup = QStringLiteral("Cash-in-hand");
    static constexpr int kCacheMinutes = 5;

    Money inflow;
    Money outflow; // without its sign
    Money net;

    // Balances are debit minus credit: positive ones flow in, negative ones out.
    static CashPosition of(const QList<Money> &balances);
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
