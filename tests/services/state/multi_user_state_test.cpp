/*
 * Checks the list of user profiles kept on a device: loading, adding, switching, removing and
 * clearing, and what is written to storage each time. Most tests replace storage, clock and
 * session source with in-memory versions, so writes, removed keys and change signals can be
 * counted. Two tests go further: one uses the state's own storage to show that tokens stay out of
 * the preference file, and one takes the profile from a real signed-in cloud session. The session
 * source is static and shared by all states, so it has to be reset between tests.
 */
#include "services/state/multi_user_state.h"

#include "cloud/client/supabase_service.h"
#include "core/preferences_helper.h"
#include "core/secret_store.h"

#include "support/test_cloud.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A fixed time, so login stamps can be compared exactly.
const QDateTime kNow(QDate(2026, 5, 1), QTime(12, 0));

// The stored text in memory, counting writes.
struct MemoryStore
{
    // No value means that nothing was ever stored, which differs from stored text holding an empty
    // list.
    std::optional<QString> text;
    int writes = 0;
    bool failWrites = false;
    QStringList removedKeys;

    // Gives the state four callbacks: read the list, write it, remove it, and remove another key
    // by name. They capture this object, so it must outlive the state that uses them and must not
    // be moved.
    MultiUserState::Storage storage()
    {
        return {
            [this] { return text; },
            [this](const QString &value) {
                // A failed write leaves both the text and the count as they were, as if the
                // storage had refused it.
                if (failWrites)
                    return false;
                ++writes;
                text = value;
                return true;
            },
            [this] {
                // Recorded in the same list as the keys removed by name, so a test can check the
                // order of all removals.
                removedKeys << MultiUserState::kStoreKey;
                text.reset();
                return true;
            },
            [this](const QString &key) {
                removedKeys << key;
                return true;
            },
        };
    }
};

// Builds one stored profile as JSON text. authData is inserted without quotes because it is itself
// a JSON object. All values go into one arg() call, so a percent sign inside one of them is not
// taken for a placeholder.
QString profileJson(
    const QString &userId, const QString &email, const QString &lastLogin, const QString &authData)
{
    return QStringLiteral(R"({"userId":"%1","email":"%2","name":"N","avatarUrl":null,)"
                          R"("lastLogin":"%3","authData":%4})")
        .arg(userId, email, lastLogin, authData);
}

// Makes a valid profile with tokens derived from the user id, such as "at-u-a", unless a test
// passes its own authData to make it invalid. The login lies one day before kNow, so a new stamp
// can be told from the old one.
UserProfile profile(const QString &userId, const QString &email, QVariantMap auth = {})
{
    UserProfile p;
    p.userId = userId;
    p.email = email;
    p.lastLogin = kNow.addDays(-1);
    p.authData = auth.isEmpty() ? QVariantMap {{"email", email}, {"access_token", "at-" + userId},
                     {"refresh_token", "rt-" + userId}, {"password", "session_based"}}
                                : auth;
    return p;
}

// Joins a state to its memory store and signal spy. The store is declared before the state, so it
// is destroyed after it and the callbacks never point at a dead object.
struct Fixture
{
    MemoryStore store;
    MultiUserState state;
    QSignalSpy changes {&state, &MultiUserState::changed};

    explicit Fixture(std::optional<QString> text = std::nullopt, bool session = false)
    {
        store.text = std::move(text);
        state.setStorage(store.storage());
        state.setClock([] { return kNow; });
        // An empty source makes the state ask the cloud client for its session, and in these tests
        // nobody is signed in there.
        if (session) {
            MultiUserState::setSessionSource([] {
                return std::optional(MultiUserState::Session {
                    "u-session", "s@firm.in", {{"name", "Sita"}}, "access-1", "refresh-1"});
            });
        } else {
            MultiUserState::setSessionSource({});
        }
    }
    // The source is static, so without this reset the made-up session would reach the tests that
    // follow.
    ~Fixture() { MultiUserState::setSessionSource({}); }

    QStringList ids() const
    {
        QStringList out;
        for (const auto &p : state.profiles())
            out << p.userId;
        return out;
    }
};

TEST(MultiUserState, LoadFollowsTheStoredTextRules)
{
    const QString a = profileJson("u-a", "a@firm.in", "2026-04-01T09:00:00.000",
        R"({"email":"a@firm.in","access_token":"x"})");
    const QString b = profileJson("u-b", "b@firm.in", "2026-04-03T09:00:00.000",
        R"({"email":"b@firm.in","password":"session_based"})");
    const QString noEmail
        = profileJson("u-c", "c@firm.in", "2026-04-05T09:00:00.000", R"({"access_token":"x"})");
    struct Case
    {
        const char *what;
        std::optional<QString> stored;
        bool session;
        QStringList ids;
        QString active;
        bool keyRemoved;
        // Text with the wrong shape or an unreadable date loses its key. The damaged text is valid
        // JSON whose name ends in dots: it loads nothing but is left in place. In the last case
        // the newest profile lacks an e-mail in its authData and is dropped, then 3 April comes
        // before 1 April, and the corrected list is written once.
        int writes;
    } cases[] = {
        {"nothing stored, no session", std::nullopt, false, {}, "", false, 0},
        {"nothing stored, a session", std::nullopt, true, {"u-session"}, "u-session", false, 1},
        {"an empty list and a session", "[]", true, {"u-session"}, "u-session", false, 1},
        {"an object instead of a list", R"({"userId":"u-a"})", false, {}, "", true, 0},
        {"one element not a map", "[" + a + ",3]", false, {}, "", true, 0},
        {"an unreadable date",
            "[" + QString(a).replace("2026-04-01T09:00:00.000", "yesterday") + "]", false, {}, "",
            true, 0},
        {"damaged text", "[" + QString(b).replace("\"N\"", "\"Ram...\"") + "]", false, {}, "",
            false, 0},
        {"newest first, invalid dropped",
            "["
                + profileJson("u-a", "a@firm.in", "2026-04-01T09:00:00.000",
                    R"({"email":"a@firm.in","access_token":"x"})")
                + "," + noEmail + ","
                + profileJson("u-b", "b@firm.in", "2026-04-03T09:00:00.000",
                    R"({"email":"b@firm.in","password":"session_based"})")
                + "]",
            false, {"u-b", "u-a"}, "u-b", false, 1},
    };
    for (const Case &c : cases) {
        Fixture f(c.stored, c.session);
        f.state.loadProfiles();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.ids(), c.ids);
        EXPECT_EQ(f.state.activeProfile() ? f.state.activeProfile()->userId : QString(), c.active);
        EXPECT_EQ(f.store.removedKeys.contains(MultiUserState::kStoreKey), c.keyRemoved);
        EXPECT_EQ(f.store.writes, c.writes);
        // Loading notifies once whatever the outcome, and setting the storage or the clock does
        // not notify.
        EXPECT_EQ(f.changes.count(), 1);
        if (QString(c.what) == "damaged text") {
            // The text must survive unchanged, not merely keep its key.
            EXPECT_EQ(f.store.text, c.stored);
        }
    }
}

TEST(MultiUserState, ProfileFromTheSessionCarriesTokensAndTheMarker)
{
    Fixture f(std::nullopt, true);
    f.state.loadProfiles();
    ASSERT_EQ(f.state.profiles().size(), 1);
    const UserProfile p = f.state.profiles().first();
    EXPECT_EQ(p.email, "s@firm.in");
    EXPECT_EQ(p.name, QString("Sita"));
    EXPECT_EQ(p.lastLogin, kNow);
    // The marker stands where a password would be and says that the profile relies on session
    // tokens.
    EXPECT_EQ(p.authData.value("password"), "session_based");
    EXPECT_EQ(p.authData.value("access_token"), "access-1");
    EXPECT_EQ(p.authData.value("refresh_token"), "refresh-1");
}

TEST(MultiUserState, AStoredPasswordIsReplacedByTheMarkerAndWrittenBackAtOnce)
{
    Fixture f("["
        + profileJson("u-a", "a@firm.in", "2026-04-01T09:00:00.000",
            R"({"email":"a@firm.in","access_token":"x","password":"hunter2"})")
        + "]");
    f.state.loadProfiles();
    ASSERT_EQ(f.state.profiles().size(), 1);
    EXPECT_EQ(f.state.profiles().first().authData.value("password"), "session_based");
    // The clean-up must reach the storage during loading and not wait for the next change, or the
    // password would remain in the stored text.
    EXPECT_EQ(f.store.writes, 1);
    EXPECT_FALSE(f.store.text->contains("hunter2"));
}

TEST(MultiUserState, AddReplacesTheSameEmailOrUserIdAndPutsTheNewOneFirst)
{
    struct Case
    {
        const char *what;
        UserProfile added;
        QStringList ids;
    } cases[] = {
        {"same e-mail, other id", profile("u-new", "a@firm.in"), {"u-new", "u-b"}},
        {"same id, other e-mail", profile("u-a", "new@firm.in"), {"u-a", "u-b"}},
        {"a new account", profile("u-c", "c@firm.in"), {"u-c", "u-a", "u-b"}},
    };
    for (const Case &c : cases) {
        Fixture f;
        // Every new profile goes to the top, so adding b and then a gives the order u-a, u-b. A
        // match by e-mail or by id removes the old u-a, while a new account pushes both down.
        f.state.addProfile(profile("u-b", "b@firm.in"));
        f.state.addProfile(profile("u-a", "a@firm.in"));
        f.state.addProfile(c.added);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.ids(), c.ids);
        EXPECT_EQ(f.state.activeProfile()->email, c.added.email);
    }
}

TEST(MultiUserState, AnInvalidProfileIsRefusedWithoutAnyChange)
{
    Fixture f;
    f.state.addProfile(profile("u-a", "a@firm.in"));
    // Taken after the valid profile was added, so any later difference comes from the refused
    // ones.
    const int writes = f.store.writes;
    const int changes = f.changes.count();
    // This one has an e-mail but neither a token nor a password. The next has a token but no
    // e-mail inside authData, and the e-mail of the profile itself does not make up for that.
    f.state.addProfile(profile("u-x", "x@firm.in", {{"email", "x@firm.in"}, {"password", ""}}));
    f.state.addProfile(profile("u-y", "y@firm.in", {{"access_token", "t"}}));
    EXPECT_EQ(f.ids(), QStringList {"u-a"});
    EXPECT_EQ(f.store.writes, writes);
    EXPECT_EQ(f.changes.count(), changes);
}

TEST(MultiUserState, SwitchStampsInPlaceAndRemoveMovesTheActiveToTheTop)
{
    Fixture f;
    f.state.addProfile(profile("u-b", "b@firm.in"));
    f.state.addProfile(profile("u-a", "a@firm.in"));
    f.state.switchProfile(profile("u-b", "b@firm.in"));
    // Switching does not reorder the list: u-b becomes active in second place and its login moves
    // from the day before to kNow.
    EXPECT_EQ(f.ids(), (QStringList {"u-a", "u-b"}));
    EXPECT_EQ(f.state.activeProfile()->userId, "u-b");
    EXPECT_EQ(f.state.profiles().at(1).lastLogin, kNow);

    // A profile that is not in the list becomes active all the same, but is not added to it.
    f.state.switchProfile(profile("u-z", "z@firm.in"));
    EXPECT_EQ(f.state.activeProfile()->userId, "u-z");
    EXPECT_EQ(f.ids(), (QStringList {"u-a", "u-b"}));

    f.state.switchProfile(profile("u-b", "b@firm.in"));
    // The active profile is the one removed, so the first remaining one takes over. Once the list
    // is empty there is no active profile.
    f.state.removeProfile("u-b");
    EXPECT_EQ(f.state.activeProfile()->userId, "u-a");
    f.state.removeProfile("u-a");
    EXPECT_FALSE(f.state.activeProfile());
}

TEST(MultiUserState, AFailedWriteKeepsTheListAndStillNotifies)
{
    Fixture f;
    f.store.failWrites = true;
    f.state.addProfile(profile("u-a", "a@firm.in"));
    // The profile stays in memory and listeners are told, so the user can go on working although
    // nothing was stored.
    EXPECT_EQ(f.ids(), QStringList {"u-a"});
    EXPECT_EQ(f.changes.count(), 1);
}

TEST(MultiUserState, ClearRemovesTheFiveKeysButNotTheThemeMode)
{
    Fixture f;
    f.state.addProfile(profile("u-a", "a@firm.in"));
    f.state.clearAllPreferences();
    EXPECT_TRUE(f.state.profiles().isEmpty());
    // Lists are compared element by element, so the order of removal is fixed as well as the keys.
    EXPECT_EQ(f.store.removedKeys,
        (QStringList {"zamko_user_profiles", "theme_mode", "theme_preference", "zamko_theme",
            "user_preferences"}));
}

TEST(MultiUserState, ThePreferenceFileNeverHoldsAToken)
{
    MultiUserState::setSessionSource({});
    // Reads the raw bytes of the file and not a single key, so a token would be found under
    // whatever key it was written.
    const auto preferenceText = [] {
        QFile preferences(PreferencesHelper::storePath());
        return preferences.open(QIODevice::ReadOnly) ? preferences.readAll() : QByteArray();
    };
    // A plain list left by an older build, valid as it stands.
    PreferencesHelper::setString(MultiUserState::kStoreKey,
        "["
            + profileJson("u-old", "old@firm.in", "2026-04-01T09:00:00.000",
                R"({"email":"old@firm.in","access_token":"legacy-token","password":"session_based"})")
            + "]");
    // No setStorage here: the state uses its own storage, which is what this test is about.
    MultiUserState state;
    state.loadProfiles();
    EXPECT_EQ(state.profiles().size(), 1);
    // Loading alone must move the old token out of the file, before any profile is added or
    // changed.
    EXPECT_FALSE(preferenceText().contains("legacy-token"));

    state.addProfile(profile("u-a", "a@firm.in"));
    EXPECT_FALSE(preferenceText().contains("at-u-a"));

    // A second object has nothing in memory, so finding both tokens proves that they were stored
    // elsewhere and not just dropped from the file.
    MultiUserState again;
    again.loadProfiles();
    ASSERT_EQ(again.profiles().size(), 2);
    // The added profile carries a login of 30 April, later than 1 April for the old one, so it is
    // first after loading too.
    EXPECT_EQ(again.profiles().first().authData.value("access_token"), "at-u-a");
    EXPECT_EQ(again.profiles().at(1).authData.value("access_token"), "legacy-token");
}

} // namespace
} // namespace torvane

namespace torvane {
namespace {

TEST(MultiUserState, WithNothingStoredTheSignedInCloudSessionBecomesTheProfile)
{
    test::TestCloud cloud(test::TestCloud::fixtureSchema());
    // The sign-up leaves this account signed in, which is the session that loadProfiles() finds
    // when the memory store is empty.
    const QString userId = cloud.signUp("asha@example.com");
    MultiUserState::setSessionSource({}); // the cloud client's own session
    MemoryStore store;
    MultiUserState state;
    state.setStorage(store.storage());
    state.loadProfiles();
    ASSERT_EQ(state.profiles().size(), 1);
    const UserProfile p = state.profiles().first();
    EXPECT_EQ(p.userId, userId);
    EXPECT_EQ(p.email, "asha@example.com");
    EXPECT_EQ(p.authData.value("password"), "session_based");
    EXPECT_EQ(p.authData.value("access_token"), SupabaseService::getCurrentSession()->accessToken);
    EXPECT_EQ(
        p.authData.value("refresh_token"), SupabaseService::getCurrentSession()->refreshToken);
    EXPECT_EQ(state.activeProfile()->userId, userId);
    // The profile taken from the session is stored at once, so the next start finds it in the
    // list.
    EXPECT_EQ(store.writes, 1);
}

} // namespace
} // namespace torvane
