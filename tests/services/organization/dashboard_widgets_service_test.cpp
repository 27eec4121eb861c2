/*
 * Checks the dashboard's sales and purchase figures against a test cloud: the latest vouchers, the
 * names shown when a party is missing, and how long a result is served from the cache. Rows go
 * straight into the tables, are read back through the service and are reduced to voucher numbers
 * for comparison. The service's clock reads a field of the fixture, so a test ages the cache by
 * moving that field.
 */
#include "services/organization/dashboard_widgets_service.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Dashboard = DashboardWidgetsService;

class DashboardFigures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The cache is static and outlives a test, so figures left by an earlier one would
        // otherwise be served here.
        Dashboard::clearCache();
        Dashboard::setClock([this] { return now; });
        cloud.signUp("asha@example.in");
    }
    // The clock lambda captures this, so it has to be dropped before the fixture is destroyed.
    void TearDown() override { Dashboard::setClock({}); }

    // The minute sets both the voucher number and created_at, padded to two digits: 3 gives S-3 at
    // 10:03. Keep it below 60 and different for each sale.
    static void sale(const QVariant &party, double amount, int minute)
    {
        db().from("sales")
            .insert(Row {{"account", party}, {"total_amount", amount},
                {"voucher_number", QString("S-%1").arg(minute)}, {"voucher_date", "2026-04-02"},
                {"created_at", QString("2026-04-02T10:%1:00.000").arg(minute, 2, 10, QChar('0'))}})
            .execute();
    }

    static QStringList numbers(const Row &figures, const char *key)
    {
        QStringList out;
        for (const QVariant &entry : figures.value(key).toList())
            out.append(entry.toMap().value("voucherNumber").toString());
        return out;
    }

    test::TestCloud cloud;
    QDateTime now = QDateTime(QDate(2026, 4, 2), QTime(12, 0));
};

TEST_F(DashboardFigures, ShowTheThreeLatestWithFallbackNames)
{
    sale("Ravi Stores", 1200.5, 1);
    sale(QVariant(), 10, 2);
    Row figures = Dashboard::getSalesPerformance();
    EXPECT_EQ(numbers(figures, "lastThreeSales"), QStringList({"S-2", "S-1"}));
    const Row newest = figures.value("lastThreeSales").toList().first().toMap();
    EXPECT_EQ(newest.value("partyName").toString(), "Unknown Party");
    EXPECT_FALSE(figures.contains("error"));

    sale("A", 1, 3);
    sale("B", 1, 4);
    // The first result was cached at 12:00; 300 seconds later S-3 and S-4 appear and S-1 drops out
    // as the fourth.
    now = now.addSecs(300);
    EXPECT_EQ(numbers(Dashboard::getSalesPerformance(), "lastThreeSales"),
        QStringList({"S-4", "S-3", "S-2"}));

    db().from("purchases").insert(Row {{"voucher_number", "P-1"}, {"total_amount", 5}}).execute();
    const Row purchases = Dashboard::getPurchasePerformance();
    EXPECT_EQ(numbers(purchases, "lastThreePurchases"), QStringList({"P-1"}));
    EXPECT_EQ(purchases.value("lastThreePurchases")
                  .toList()
                  .first()
                  .toMap()
                  .value("partyName")
                  .toString(),
        "Unknown Supplier");
}

TEST_F(DashboardFigures, StayFreshForFiveMinutesForTheSameUserOnly)
{
    sale("A", 1, 1);
    ASSERT_EQ(numbers(Dashboard::getSalesPerformance(), "lastThreeSales"), QStringList({"S-1"}));
    sale("B", 1, 2);
    // At 299 seconds the list without S-2 is still served; one second more reaches the limit and
    // forces a new read.
    now = now.addSecs(299);
    EXPECT_EQ(numbers(Dashboard::getSalesPerformance(), "lastThreeSales"), QStringList({"S-1"}));
    now = now.addSecs(1);
    EXPECT_EQ(
        numbers(Dashboard::getSalesPerformance(), "lastThreeSales"), QStringList({"S-2", "S-1"}));
    // Another organization of the same account is read afresh.
    sale("C", 1, 3);
    EXPECT_EQ(numbers(Dashboard::getSalesPerformance("ORG-2"), "lastThreeSales"),
        QStringList({"S-3", "S-2", "S-1"}));

    // The first user's entry is still fresh at this clock time, so an empty list proves that it is
    // not handed to another user.
    cloud.signUp("ravi@example.in");
    EXPECT_TRUE(numbers(Dashboard::getSalesPerformance(), "lastThreeSales").isEmpty());

    SupabaseService::signOut();
    const Row signedOut = Dashboard::getSalesPerformance();
    EXPECT_TRUE(signedOut.value("lastThreeSales").toList().isEmpty());
    EXPECT_EQ(signedOut.value("error").toString(), "User not authenticated");
}

} // namespace
} // namespace torvane
