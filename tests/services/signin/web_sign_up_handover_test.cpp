/*
 * Checks how an account made on the web sign-up page is handed to this installation. A random
 * token ties the two together: it goes out in the sign-up address, comes back in an auth_callbacks
 * row, and take() uses it to claim that row, whose e-mail and temporary password signIn() then
 * accepts. Ordinary accounts may not write the table, so rows are planted and inspected through
 * the backend's definer calls.
 */
#include "services/signin/web_sign_up_handover.h"

#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <functional>

namespace torvane {
namespace {

TEST(WebSignUpHandover, TakesOnlyTheRowMadeForThisTokenAndOnlyOnce)
{
    test::TestCloud cloud;
    const QString mine = WebSignUpHandover::newToken();
    const QString theirs = WebSignUpHandover::newToken();
    EXPECT_EQ(mine.size(), 64);
    EXPECT_NE(mine, theirs);
    const QString userId = cloud.signUp("web@example.in", "temp-pass-1");
    // Signing out leaves take() to run with no session, and makes the later signIn() open one from
    // the row alone.
    SupabaseService::signOut();
    // The sign-up page writes these; here they stand in through the definer's hands.
    for (const auto &[email, token, created] :
        {std::tuple {"old@example.in", mine, "2026-01-01T10:00:00"},
            std::tuple {"web@example.in", mine, "2026-01-02T10:00:00"},
            std::tuple {"stranger@example.in", theirs, "2026-01-03T10:00:00"}}) {
        cloud::QueryDraft insert;
        insert.table = "auth_callbacks";
        insert.action = cloud::QueryDraft::Action::Insert;
        insert.rows = {Row {{"email", email}, {"temp_password", "temp-pass-1"},
            {"handover_token", token}, {"created_at", created}}};
        cloud.backend().writeAsDefiner(insert);
    }

    struct Case
    {
        QString token;
        const char *email; // null: nothing taken
    };
    // The order matters, since each take uses up a row. The first call with this token gets the
    // row of 2 January, the second that of 1 January and the third nothing. The stranger's row of
    // 3 January is the newest of all but carries another token.
    const Case cases[] = {
        {"", nullptr}, {"short", nullptr},
        {mine, "web@example.in"}, // the newest of this installation, not the stranger's
        {mine, "old@example.in"}, {mine, nullptr}, // each row once
    };
    for (const Case &c : cases) {
        const std::optional<Row> row = WebSignUpHandover::take(c.token);
        // Stops the test on a mismatch.
        ASSERT_EQ(row.has_value(), c.email != nullptr) << c.token.toStdString();
        if (row) {
            EXPECT_EQ(row->value("email").toString(), c.email);
            EXPECT_EQ(row->value("temp_password").toString(), "temp-pass-1");
        }
    }
    // Read as definer, so the rows of both tokens are visible whoever is signed in.
    cloud::QueryDraft read;
    read.table = "auth_callbacks";
    for (const char *column : {"status", "temp_password", "handover_token"}) {
        cloud::SelectItem item;
        item.name = column;
        read.select.push_back(item);
    }
    for (const Row &row : cloud.backend().readAsDefiner(read)) {
        // A taken row stays in the table with its token, but is marked processed and loses its
        // temporary password. The stranger's row must keep both its pending status and its
        // password.
        const bool taken = row.value("handover_token").toString() == mine;
        EXPECT_EQ(row.value("status").toString(), taken ? "processed" : "pending");
        EXPECT_EQ(row.value("temp_password").isNull(), taken);
    }
    const cloud::AuthResult result = WebSignUpHandover::signIn(
        Row {{"email", "web@example.in"}, {"temp_password", "temp-pass-1"}});
    ASSERT_TRUE(result.user);
    EXPECT_EQ(result.user->id, userId);
}

// A hand-over row planted for another installation's token would sign it in to the planter's
// account; only the sign-up page writes them, as on the hosted database.
TEST(WebSignUpHandover, NoAccountWritesOrDeletesAHandOverRow)
{
    test::TestCloud cloud;
    const QString planter = cloud.signUp("planter@example.in", "temp-pass-1");
    // Turns a refusal into text holding code and message. A call that succeeds yields "no error"
    // and so fails the comparison, and an exception of another type escapes and fails the test.
    const auto refusal = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const cloud::CloudError &error) {
            return error.code() + u' ' + error.message();
        }
        return QStringLiteral("no error");
    };
    EXPECT_EQ(refusal([&] {
        db().from("auth_callbacks")
            .insert(Row {{"user_id", planter}, {"email", "planter@example.in"},
                {"temp_password", "temp-pass-1"},
                {"handover_token", WebSignUpHandover::newToken()}})
            .execute();
    }),
        "42501 permission denied for table auth_callbacks");
    // The delete is refused for the table as a whole, not answered by quietly matching no rows.
    EXPECT_EQ(
        refusal([] { db().from("auth_callbacks").remove().eq("status", "pending").execute(); }),
        "42501 permission denied for table auth_callbacks");
}

TEST(WebSignUpHandover, SignUpAddressCarriesTheToken)
{
    // The address already has a query, so the token must be added with & and leave ref in place.
    qputenv("TORVANE_WEB_SIGNUP_URL", "https://signup.invalid/start?ref=app");
    EXPECT_EQ(WebSignUpHandover::signUpAddress("abc").toString(),
        "https://signup.invalid/start?ref=app&handover=abc");
    qunsetenv("TORVANE_WEB_SIGNUP_URL");
    EXPECT_TRUE(WebSignUpHandover::signUpAddress("abc").isEmpty());
}

} // namespace
} // namespace torvane
