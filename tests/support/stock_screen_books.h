#pragma once

#include "cloud/client/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace torvane::test {

// A signed-in account on a fresh embedded cloud, its products and their stock movements, and a
// window with a navigator to open the stock screens in.
class StockScreenBooks : public ::testing::Test
{
public:
    // The text of the label named `name` inside `root`.
    static QString textOf(const QWidget *root, const QString &name)
    {
        const auto *label = root ? root->findChild<QLabel *>(name) : nullptr;
        return label ? label->text() : QStringLiteral("<no %1>").arg(name);
    }

protected:
    void SetUp() override { userId = cloud.signUp("stock@example.in"); }

    static void addProduct(const QString &name, const Row &columns = {})
    {
        Row row = columns;
        row.insert("product_name", name);
        db().from("products").insert(row).execute();
    }
    // A movement as the stock service records it: signed quantity, its value, its date.
    static void addMovement(const QString &name, const QString &type, double quantity, double rate,
        const QString &date = QStringLiteral("2026-04-01T10:00:00.000"))
    {
        StockTransactionModel m;
        m.productId = m.productName = name;
        m.transactionType = StockTransactionModel::parseType(type);
        m.quantity = quantity;
        m.rate = rate;
        m.amount = std::abs(quantity) * rate;
        m.transactionDate = QDateTime::fromString(date, Qt::ISODateWithMs);
        CentralizedStockService::addStockTransaction(m);
    }
    // Pushes `screen` and lets its first frame be drawn.
    template <typename Screen> Screen *open(Screen *screen)
    {
        w.navigator->push(screen);
        w.clock.advance(400);
        QApplication::processEvents();
        return screen;
    }
    static void settle(const std::function<bool()> &done)
    {
        EXPECT_TRUE(QTest::qWaitFor(done, 10000));
    }

    TestCloud cloud;
    SheetWindow w;
    QString userId;
};

} // namespace torvane::test
