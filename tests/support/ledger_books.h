#pragma once

#include "core/row.h"

#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace torvane::test {

class TestCloud;

// A fresh embedded cloud per test with one signed-in user, and the checks the ledger tests make
// straight on the database, independently of the services under test.
class LedgerBooks : public ::testing::Test
{
protected:
    LedgerBooks();
    ~LedgerBooks() override;
    void SetUp() override;
    void TearDown() override;

    // Inserts an account row directly; returns its id.
    qint64 account(const QString &name, double balance = 0.0, const QString &group = {});
    // Inserts a voucher header "J-1" and one entry line with the columns of `entry`; returns the
    // voucher's id (removing the voucher removes the line).
    qint64 voucherLine(const Row &entry);
    double storedBalance(const QString &name) const;
    // The stock on hand at average cost, as the stock service reads it.
    static double stockValue();
    // Every account's stored balance against the balance its entries give (by `account_id`,
    // else by normalised name); empty when all agree, else one line per account that differs.
    QStringList balanceMismatches() const;
    // The user's rows of a table, every column, in key order.
    RowList rows(const QString &table) const;
    int count(const QString &table) const;

    // Makes the database refuse a write: a trigger `BEFORE <event> ON <table> WHEN <when>`.
    void refuse(const QString &table, const QString &event, const QString &when = "1");
    void allowAll();

    void signOut();
    void signInAsOther();
    // The embedded store's file, for another process to open.
    QString databasePath() const;

    QString userId;

private:
    std::unique_ptr<TestCloud> m_cloud;
    QStringList m_triggers;
};

} // namespace torvane::test
