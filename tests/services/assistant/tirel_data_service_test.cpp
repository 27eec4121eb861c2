/*
 * Checks how a free-text question is routed to an answer about the company's books. Questions run
 * through an ordered set of keyword tables, so one that fits several topics gets the first match,
 * and the answer is then built from the stored vouchers. The fixture signs up an account, picks an
 * organization and fixes the clock, while the tests without it cover a missing organization and
 * the one request that goes to the chat service.
 */
#include "services/assistant/tirel_data_service.h"

#include "cloud/client/supabase_service.h"
#include "services/assistant/chat_consent.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/sales_service.h"
#include "support/fake_chat_completion.h"
#include "support/manual_clock.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

const QString kRouterHelp = QStringLiteral("मैं आपकी मदद कर सकता हूं! 😊");

class TirelRouterBooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The account comes first, because an organization id is held for the account signed in
        // when it was set and is gone after another sign-up.
        m_cloud.signUp("router@example.in");
        TirelDataService::setCompanyId("org-1");
    }
    static void sale(const QString &number, const QString &date, double amount)
    {
        // Writes the row directly, past the sales service, so a test controls the date and amount.
        // No status is stored, which is why listings show N/A.
        db().from("sales")
            .insert(Row {{"voucher_number", number}, {"voucher_date", date},
                {"account", "Mehta Traders"}, {"total_amount", amount}})
            .execute();
    }
    QString ask(const QString &question)
    {
        // The fixed clock makes "today" 3 March 2026 whatever day the tests run.
        return TirelDataService::processQuery(question, &m_routerClock);
    }

    test::TestCloud m_cloud;
    test::ManualClock m_routerClock {QDateTime(QDate(2026, 3, 3), QTime(11, 0))};
};

TEST_F(TirelRouterBooks, RoutesByTheFirstKeywordTableThatMatches)
{
    sale("S-1", "2026-03-03", 500);
    sale("S-2", "2026-02-01", 250.5);
    struct Case
    {
        const char *question;
        QString begins;
    };
    // The order of precedence shows in the mixed questions: the assistant's name or "funny" beats
    // sales, sales beats purchase, stock beats assets, and today's report beats the total. Today
    // counts only S-1, 500.00 in one order; the total takes both, 500 + 250.50 = 750.50, with an
    // average of 375.25. A question without a known word gets the overview.
    const Case cases[] = {
        {"TIREL, total sales?", kRouterHelp},
        {"funny sales", kRouterHelp},
        {"sales aur purchase dikha", "📋 Sales Vouchers:\n"},
        {"आज की कुल sales",
            "📊 आज का Sales Report:\n• कुल बिक्री: ₹500.00\n• कुल ऑर्डर: 1\n• औसत ऑर्डर: ₹500.00"},
        {"total sales",
            "💹 **Sales Summary:**\n• Total Value: ₹750.50\n• Total Orders: 2\n• Average Order: "
            "₹375.25"},
        {"stock and assets", "Stock data processing from full database..."},
        {"today's purchase", "कोई purchase data नहीं मिला।"},
        {"loan kitna hai", TirelDataService::cannotAnswer},
        {"report do",
            "📊 **Company Report:**\n• 💰 Sales: ₹750.50 (2 vouchers)\n• 📊 Accounts: 0 accounts\n"},
        {"kuch aur", "📊 Company Data Overview:\n• sales: 2 records\n"},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(ask(c.question).startsWith(c.begins)) << c.question << "\n"
                                                          << ask(c.question).toStdString();
}

TEST_F(TirelRouterBooks, ListsTenOfTwelveSalesWithTheShownSum)
{
    // The day is padded to two digits, so n = 1 gives 2026-01-01. Amounts run from 10 to 120.
    for (int n = 1; n <= 12; ++n)
        sale(QString("S-%1").arg(n), QString("2026-01-%1").arg(n, 2, 10, QChar('0')), n * 10);
    const QString reply = ask("sales vouchers");
    EXPECT_EQ(reply.count("🧾 Voucher #"), 10) << reply.toStdString();
    EXPECT_TRUE(
        reply.contains("🧾 Voucher #S-1\n📅 Date: 2026-01-01\n👤 Party: Mehta Traders\n"
                       "💰 Amount: ₹10.00\n📊 Status: N/A\n─────\n"))
        << reply.toStdString();
    // The sum covers the ten vouchers shown, 10 + 20 + ... + 100 = 550, and not all twelve, which
    // would give 780. The last voucher has no divider after it.
    EXPECT_TRUE(reply.endsWith("📊 Status: N/A\n\n📊 Summary:\n• कुल vouchers: 12\n• दिखाए गए: 10\n"
                               "• कुल amount: ₹550.00\n"))
        << reply.toStdString();
}

// The other sales here are rows written by hand. This one passes through the real saving path, so
// it fails if the service and the router stop agreeing on column names.
TEST_F(TirelRouterBooks, CountsASaleSavedThroughTheSalesService)
{
    db().from("accounts").insert(Row {{"account_name", "Acme Traders"}}).execute();
    db().from("accounts").insert(Row {{"account_name", "Sales"}}).execute();
    db().from("products").insert(Row {{"product_name", "Widget"}}).execute();
    // Gives the product stock before two pieces of it are sold.
    CentralizedStockService::addOpeningStockTransaction("Widget", 10, "", 8);
    const Row saved = SalesService::saveSale("Acme Traders", {}, {}, {}, {}, "GST",
        {Row {{"product_name", "Widget"}, {"qty", 2}, {"price", 60}, {"amount", 120}}}, "Main", "",
        {}, QDateTime(QDate(2026, 3, 3), QTime(10, 0)), "INV-7");
    // Shows the service's own error and stops, since the answers below mean nothing without the
    // sale.
    ASSERT_TRUE(saved.value("success").toBool()) << saved.value("error").toString().toStdString();
    EXPECT_TRUE(ask("total sales")
                    .startsWith("💹 **Sales Summary:**\n• Total Value: ₹120.00\n• Total Orders: 1"));
    EXPECT_TRUE(ask("sales").contains("🧾 Voucher #INV-7\n📅 Date: 2026-03-03"));
}

TEST(TirelRouterCompany, WithoutAnOrganizationAsksForOneOrATopic)
{
    test::TestCloud cloud;
    cloud.signUp("akela@example.in");
    // An empty id counts as no organization. The first question is then met with a list of topics,
    // while a question on a known topic asks for a company to be opened.
    TirelDataService::setCompanyId("");
    EXPECT_TRUE(TirelDataService::processQuery("balance sheet dikhao")
                    .startsWith(TirelDataService::cannotAnswer
                        + "। कृपया sales, purchase, payment, stock, account, loan"));
    EXPECT_EQ(
        TirelDataService::processQuery("loan"), "कोई company select नहीं है। पहले company open करें।");

    // An id set for one account does not answer for the next one signed in.
    TirelDataService::setCompanyId("org-1");
    cloud.signUp("agla@example.in");
    EXPECT_EQ(TirelDataService::companyId(), std::nullopt);
}

TEST(TirelRouterCompany, SendsAFunnyMessageRequestToTheService)
{
    test::TestCloud cloud;
    cloud.signUp("hasi@example.in");
    // A missing setup is told as a plain sentence here, where the chat client itself throws an
    // error.
    EXPECT_EQ(TirelDataService::processQuery("funny message do"),
        "Tirel AI is not set up on this installation.");
    test::FakeChatCompletion fake;
    ChatConsent::grant();
    fake.answer(test::FakeChatCompletion::reply("😂 Hisaab barabar!"));
    EXPECT_EQ(TirelDataService::processQuery("Funny Message do"), "😂 Hisaab barabar!");
    // The service gets this fixed prompt and not the user's words. No organization has been set,
    // so the request does not depend on one.
    EXPECT_EQ(fake.questions(),
        QStringList({"Generate a funny message in Hindi-English mix with emojis. "
                     "Be witty and friendly like TIREL AI."}));
}

} // namespace
} // namespace torvane
