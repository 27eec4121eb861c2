/*
 * Takes the data security screen through its password gate and on to its settings, keys, audit and
 * access tabs, against a test cloud seeded with one organization and three owners. open() pushes
 * the screen and waits for the gate, enter() types both passwords, and openVerified() returns once
 * they are accepted; cases about a single tab may push that tab without the gate. Answers arrive
 * later than the click that asks for them, so the cases wait on a signal or a condition before
 * they check. The password throttle, the message handler and the registered destinations outlive a
 * case, so scope guards put them back.
 */
#include "ui/organization/data_security.h"

#include "cloud/client/supabase_service.h"
#include "core/password_hash.h"
#include "services/base/organization_service.h"
#include "services/documents/unified_sharing_service.h"
#include "services/organization/ca_access_service.h"
#include "services/organization/role_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/navigation/destination_registry.h"
#include "ui/organization/access_control_tab.h"
#include "ui/organization/access_keys_tab.h"
#include "ui/organization/security_audit_tab.h"
#include "ui/organization/security_settings_tab.h"
#include "ui/organization/team_member_list.h"
#include "ui/signin/digit_box_row.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Each answer waits for a password hash, which a sanitizer build on a busy machine can take
// well past qWaitFor's five seconds over.
constexpr int kSecurityVerifyWaitMs = 60000;

// A Qt message handler is a plain function pointer and cannot capture anything, so the lines it
// gathers need a global.
QStringList g_securityConsole;

// While installed, this takes the place of the default handler, so messages are collected and not
// printed.
void captureSecurityConsole(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_securityConsole.append(message);
}

class DataSecurityScreen : public ::testing::Test
{
protected:
    // Eight digits fill one row of boxes. The two values differ, so a password typed into the
    // wrong row cannot pass by chance.
    static constexpr const char *kOrgDigits = "73737373";
    static constexpr const char *kOwnerDigits = "46464646";

    void SetUp() override
    {
        // This also leaves a user signed in, which the throttle keys in the cases below need: they
        // call value() on the current user id.
        cloud.signUp("secure@example.in");
        db().from("organizations_metadata")
            .insert(Row {{"kbz_id", "KSEC"}, {"company_name", "Greenfield Traders"},
                {"password_hash", PasswordHash::hash(kOrgDigits)}})
            .execute();
        // O1 and O2 share the name Ravi but not the password, so a lookup by owner name instead of
        // owner id would show up in the cases below.
        for (const auto &[id, name, digits] : {std::tuple {"O1", "Ravi", kOwnerDigits},
                 std::tuple {"O2", "Ravi", "11111111"}, std::tuple {"O3", "Meena", "22222222"}})
            db().from("owner_profiles")
                .insert(Row {{"kbz_id", "KSEC"}, {"owner_id", id}, {"owner_name", name},
                    {"owner_password", PasswordHash::hash(digits)}})
                .execute();
        // O1 becomes the signed-in owner, the one whose password the gate asks for.
        AppState::organization()->setOrganization(map, QStringLiteral("O1"));
        navigator.resize(1366, 768);
        // A plain page at the bottom gives the navigator something to go back to when the screen
        // closes.
        navigator.push(new QWidget);
        navigator.show();
        navigator.activateWindow();
        // Widgets report keyboard focus only in the active window, and the gate case checks
        // hasFocus().
        ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));
    }

    // The gate appears some time after the push, hence the wait. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value; a caller therefore carries on even
    // after a failure here.
    DataSecurity *open(const Row &organization)
    {
        auto *screen = new DataSecurity(organization);
        navigator.push(screen);
        EXPECT_TRUE(QTest::qWaitFor([screen] { return screen->gateSheet() != nullptr; }));
        return screen;
    }

    // Waits for the hash checks with the long limit, since both passwords have to be verified
    // before the tabs can be used.
    DataSecurity *openVerified()
    {
        DataSecurity *screen = open(map);
        enter(screen, kOrgDigits, kOwnerDigits);
        EXPECT_TRUE(
            QTest::qWaitFor([screen] { return screen->isVerified(); }, kSecurityVerifyWaitMs));
        return screen;
    }

    // Types one digit into each box, found by prefix and index: "7373737" fills gateOrgDigit0 to
    // gateOrgDigit6 and leaves the eighth box empty. The gate must be open, and the boxes should
    // be empty, so wait for a refusal before calling this again.
    static void enter(DataSecurity *screen, const QString &org, const QString &owner)
    {
        QWidget *sheet = screen->gateSheet();
        for (const auto &[prefix, digits] :
            {std::pair {"gateOrgDigit", org}, std::pair {"gateOwnerDigit", owner}}) {
            for (int i = 0; i < digits.size(); ++i)
                QTest::keyClick(sheet->findChild<QLineEdit *>(prefix + QString::number(i)),
                    digits[i].toLatin1());
        }
        QTest::mouseClick(sheet->findChild<QPushButton *>("verifyAccessButton"), Qt::LeftButton);
    }

    // A refusal empties both rows; the typed digits stay until the answer arrives.
    static bool waitRefused(DataSecurity *screen)
    {
        return QTest::qWaitFor(
            [screen] {
                // No gate counts as no refusal. If wrong passwords opened the screen, the gate
                // would be gone and this wait would run out instead of passing.
                if (!screen->gateSheet())
                    return false;
                QString typed;
                for (const DigitBoxRow *row : screen->gateSheet()->findChildren<DigitBoxRow *>())
                    typed += row->text();
                return typed.isEmpty();
            },
            kSecurityVerifyWaitMs);
    }

    QStringList messages() const { return test::shownMessages(&navigator); }

    // Members are destroyed in reverse order, so the navigator and its pages go first, while the
    // cloud they use still exists.
    test::TestCloud cloud;
    Navigator navigator;
    // Names one owner where the table holds three, so a list that shows Meena must have read the
    // table.
    const Row map {{"organizationId", "KSEC"}, {"organizationName", "Greenfield Traders"},
        {"owners", QVariantList {Row {{"ownerId", "O1"}, {"owner_name", "Ravi"}}}}};
};

TEST_F(DataSecurityScreen, OpensOnlyForTheOrganizationAndTheSignedInOwnersPasswords)
{
    // The global keeps its lines between cases, so it has to start empty.
    g_securityConsole.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureSecurityConsole);
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    struct Case
    {
        const char *label;
        const char *org;
        const char *owner;
    };
    // Each row breaks one rule: the two passwords are not interchangeable, a short entry is
    // refused, and the password of the other Ravi does not open the screen for O1.
    const Case refusals[] = {
        {"the organization password in the owner row", kOrgDigits, kOrgDigits},
        {"seven digits", "7373737", kOwnerDigits},
        {"another owner's password", kOrgDigits, "11111111"},
    };
    DataSecurity *screen = open(map);
    for (const Case &c : refusals) {
        enter(screen, c.org, c.owner);
        EXPECT_TRUE(waitRefused(screen)) << c.label;
        EXPECT_TRUE(messages().contains("Invalid passwords. Please try again.")) << c.label;
        // A refusal must also put the cursor back in the first box, ready for the next try.
        auto *gate = screen->gateSheet()->findChild<DigitBoxRow *>();
        EXPECT_TRUE(gate->boxes().first()->hasFocus()) << c.label;
        EXPECT_FALSE(screen->isVerified());
        // Forgets the failure just made. Without this the refusals would add up in the throttle,
        // and the correct passwords at the end could be refused for waiting time.
        OrganizationService::passwordThrottle().recordSuccess(
            QStringLiteral("owner:%1/KSEC/O1").arg(SupabaseService::getCurrentUserId().value()));
    }
    enter(screen, kOrgDigits, kOwnerDigits);
    EXPECT_TRUE(QTest::qWaitFor([screen] { return screen->isVerified(); }, kSecurityVerifyWaitMs));
    EXPECT_EQ(screen->gateSheet(), nullptr);
    for (const QString &line : std::as_const(g_securityConsole)) {
        // Seven digits are enough to look for: they match the short entry and also any line
        // holding the full eight, as "7373737" is part of the organization password.
        for (const char *secret : {"7373737", "4646464", "1111111"})
            EXPECT_FALSE(line.contains(secret)) << qPrintable(line);
    }
}

TEST_F(DataSecurityScreen, TheGatesCloseButtonLeavesTheScreen)
{
    DataSecurity *screen = open(map);
    // Leaving may delete the screen. The guarded pointer then turns null instead of dangling, and
    // the comparison with the page below still holds.
    QPointer<DataSecurity> alive(screen);
    QTest::mouseClick(
        screen->gateSheet()->findChild<QPushButton *>("gateCloseButton"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return navigator.currentPage() != alive.data(); }));
    EXPECT_TRUE(navigator.openSheets().isEmpty());
}

TEST_F(DataSecurityScreen, RefusesUncheckedWhileTheWaitRuns)
{
    // The clock stands still because now is never moved on, so the lock cannot run out while slow
    // hashes are computed. The throttle's lambda refers to this local; the guard is declared after
    // it and so removes the clock first.
    auto now = std::chrono::steady_clock::now();
    OrganizationService::passwordThrottle().setClock([&now] { return now; });
    // The throttle outlives the case: forget its wrong attempts, or the next case that signs in
    // as this owner waits out the lock.
    const auto restore = qScopeGuard([] {
        OrganizationService::passwordThrottle().setClock({});
        OrganizationService::passwordThrottle().recordSuccess(
            QStringLiteral("owner:%1/KSEC/O1").arg(SupabaseService::getCurrentUserId().value()));
    });
    DataSecurity *screen = open(map);
    // Counting from 0 up to and including kFreeFailures makes one wrong attempt more than the free
    // ones, which is what starts the wait.
    for (int i = 0; i <= AttemptThrottle::kFreeFailures; ++i) {
        enter(screen, kOrgDigits, "00000000");
        ASSERT_TRUE(waitRefused(screen));
    }
    // These passwords are correct, so only the running wait can refuse them; the message checked
    // below tells this refusal from a wrong password.
    enter(screen, kOrgDigits, kOwnerDigits);
    ASSERT_TRUE(waitRefused(screen));
    EXPECT_FALSE(screen->isVerified());
    // The seconds left are matched as any number, so the check does not depend on how long the
    // wait is.
    EXPECT_FALSE(messages()
                     .filter(QRegularExpression("^Too many wrong attempts. Try again in "
                                                "\\d+ s.$"))
                     .isEmpty());
}

TEST_F(DataSecurityScreen, ListsOwnerNamesWithMasksAndLeavesTheSharedMapAlone)
{
    DataSecurity *screen = openVerified();
    EXPECT_TRUE(QTest::qWaitFor([screen] { return screen->owners().size() == 3; }));
    SecuritySettingsTab *tab = screen->settingsTab();
    // The organization comes first, then each owner name once. O1 and O2 are both Ravi, so Meena
    // is third and not fourth.
    const QStringList expected {"Greenfield Traders", "Ravi", "Meena"};
    for (int i = 0; i < expected.size(); ++i) {
        // Field names count from 1, so index 0 reads ownerNameField1.
        const QString n = QString::number(i + 1);
        EXPECT_EQ(tab->findChild<QLineEdit *>("ownerNameField" + n)->text(), expected[i]);
        EXPECT_EQ(tab->findChild<QLineEdit *>("ownerPasswordField" + n)->text(), "••••••••");
    }
    EXPECT_EQ(tab->findChild<QLineEdit *>("organizationPasswordField")->text(), "••••••••");
    // The names read from the table must stay in the screen. Writing them into the shared
    // organization map would change what other screens see, so it still has to hold its single
    // owner.
    EXPECT_EQ(AppState::organization()->organization()->value("owners"), map.value("owners"));
}

TEST_F(DataSecurityScreen, SavesEachSwitchAndTurnsItBackWhenTheSaveFails)
{
    DataSecurity *screen = openVerified();
    SecuritySettingsTab *tab = screen->settingsTab();
    // The spy must be in place before the event loop runs again. If the settings arrived first,
    // the wait below would miss the signal and time out.
    QSignalSpy settingsRead(tab, &SecuritySettingsTab::settingsLoaded);
    ASSERT_TRUE(settingsRead.wait());
    // The first read made the account's row with every switch on.
    EXPECT_TRUE(tab->organizationSwitch()->isChecked() && tab->ownerSwitch()->isChecked());
    QSignalSpy saved(tab, &SecuritySettingsTab::saveFinished);
    QTest::mouseClick(tab->ownerSwitch(), Qt::LeftButton);
    ASSERT_TRUE(saved.wait());
    EXPECT_TRUE(saved.last().at(0).toBool());
    // A save must touch its own column only: the owner requirement is now off while the
    // organization requirement is still on.
    const Row row = db().from("global_settings").select("*").single();
    EXPECT_FALSE(row.value("own_pass_require").toBool());
    EXPECT_TRUE(row.value("org_pass_require").toBool());
    EXPECT_TRUE(messages().contains("Owner password requirement disabled"));

    // Turns off a second setting, so the reset has two columns to bring back and cannot pass by
    // restoring just the last one.
    QTest::mouseClick(tab->searchSwitch(), Qt::LeftButton);
    ASSERT_TRUE(saved.wait());
    QTest::mouseClick(tab->findChild<QPushButton *>("resetSettingsButton"), Qt::LeftButton);
    ASSERT_TRUE(saved.wait());
    EXPECT_TRUE(saved.last().at(0).toBool());
    const Row reset = db().from("global_settings").select("*").single();
    for (const char *column : {"own_pass_require", "org_pass_require", "is_searchable"})
        EXPECT_TRUE(reset.value(column).toBool()) << column;
    EXPECT_TRUE(tab->ownerSwitch()->isChecked() && tab->searchSwitch()->isChecked());
    EXPECT_TRUE(messages().contains("Security settings reset to defaults"));

    // Without a signed-in user the next save fails. The reset left the search switch on, so the
    // click turns it off and the failure has to turn it on again.
    SupabaseService::signOut();
    QTest::mouseClick(tab->searchSwitch(), Qt::LeftButton);
    ASSERT_TRUE(saved.wait());
    EXPECT_FALSE(saved.last().at(0).toBool());
    EXPECT_TRUE(tab->searchSwitch()->isChecked());
    EXPECT_TRUE(messages().contains("Failed to update setting"));
}

TEST_F(DataSecurityScreen, ASaveWithoutAnOrganizationFailsAndReverts)
{
    // Both ids are empty, so there is no organization to save under. The tab is pushed by itself
    // because the gate plays no part here.
    auto *tab = new SecuritySettingsTab(QString(), QString());
    navigator.push(tab);
    QSignalSpy saved(tab, &SecuritySettingsTab::saveFinished);
    QTest::mouseClick(tab->organizationSwitch(), Qt::LeftButton);
    ASSERT_TRUE(saved.wait());
    EXPECT_TRUE(tab->organizationSwitch()->isChecked());
    // The failed save must not leave a settings row behind either.
    EXPECT_TRUE(db().from("global_settings").select("*").execute().isEmpty());
}

TEST_F(DataSecurityScreen, AuditLogsExportAsCsvAndOpenTheActivityLog)
{
    // Stored before the tab is made, so that its first load finds it. In the export the activity
    // type becomes Login, the T in the time becomes a space, the milliseconds are dropped, and a
    // row without a status reads Success.
    db().from("recent_activities")
        .insert(Row {{"activity_type", "ORGANIZATION_LOGIN"}, {"owner_name", "Ravi"},
            {"created_at", "2026-06-15T09:30:45.000"}})
        .execute();
    // A label stands in for the real page, so the case checks where the button leads without
    // building that page.
    DestinationRegistry::registerDestination(
        "RecentActivity", [](const DestinationArgs &) { return new QLabel("Activity log"); });
    const auto unregister
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("RecentActivity"); });
    auto *tab = new SecurityAuditTab(map);
    navigator.push(tab);
    QSignalSpy loaded(tab, &SecurityAuditTab::loaded);
    // The export has to wait for this: the single event counted in its message must be loaded
    // first.
    ASSERT_TRUE(loaded.wait());
    QSignalSpy exported(tab, &SecurityAuditTab::exported);
    QTest::mouseClick(tab->findChild<QPushButton *>("exportLogsButton"), Qt::LeftButton);
    ASSERT_TRUE(exported.wait());
    EXPECT_TRUE(exported.last().at(0).toBool());
    const QStringList files = QDir(UnifiedSharingService::exportFolder()).entryList(QDir::Files);
    // Stops the case before first() is called on an empty list. The exact count also relies on the
    // export folder being empty at the start.
    ASSERT_EQ(files.size(), 1);
    QFile file(QDir(UnifiedSharingService::exportFolder()).filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Login,Ravi,2026-06-15 09:30:45,Success"));
    EXPECT_TRUE(messages().filter("Exported 1 security events to ").size() == 1);

    QTest::mouseClick(tab->findChild<QPushButton *>("viewDetailedLogsButton"), Qt::LeftButton);
    auto *top = qobject_cast<QLabel *>(navigator.currentPage());
    // The cast gives null if the button led to some other kind of page.
    ASSERT_TRUE(top);
    EXPECT_EQ(top->text(), "Activity log");
}

TEST_F(DataSecurityScreen, KeyTabCountsAndMapsTheMembersKeys)
{
    struct Case
    {
        int active;
        int total;
        int percent;
    };
    // Percentages are rounded to the nearest whole: 1 of 8 is 12.5 and gives 13, 2 of 3 is 66.7
    // and gives 67. No keys at all gives 0 instead of dividing by zero.
    for (const Case &c : {Case {1, 8, 13}, Case {2, 3, 67}, Case {0, 0, 0}, Case {1, 2, 50}})
        EXPECT_EQ(AccessKeysTab::activePercentage(c.active, c.total), c.percent)
            << c.active << "/" << c.total;
    // The label keeps the first eight characters, a shorter name stays whole, and an empty one
    // falls back to a fixed word.
    EXPECT_EQ(AccessKeysTab::organizationLabel("Greenfield Traders"), "Greenfie");
    EXPECT_EQ(AccessKeysTab::organizationLabel("ABC"), "ABC");
    EXPECT_EQ(AccessKeysTab::organizationLabel(""), "Zamko");
    // A row with nothing but a status shows what entry() fills in for each missing column; the
    // status itself only gains a capital.
    const Row bare = AccessKeysTab::entry(Row {{"status", "expired"}});
    EXPECT_EQ(bare.value("name"), "Access Key");
    EXPECT_EQ(bare.value("expires"), "Never");
    EXPECT_EQ(bare.value("usedBy"), "Organization Admin");
    EXPECT_EQ(bare.value("status"), "Expired");
    EXPECT_EQ(AccessKeysTab::entry(Row {{"status", "inactive"}}).value("status"), "Inactive");

    // Chitra's key is switched on but past its date: expired, as the key check finds it.
    TeamMemberDraft draft;
    draft.kbzId = "KSEC";
    draft.role = "Sales Manager";
    for (const char *name : {"Chitra", "Asha", "Binu"}) {
        draft.name = name;
        RoleService::addMember(draft);
    }
    // Members come newest first, so first() is Binu, the last one added above. The statuses
    // expected below depend on that order.
    RoleService::setMemberActive(
        RoleService::getMembers("KSEC").first().value("id").toLongLong(), false);
    // The date is set straight in the table, leaving the key switched on, so that only the date
    // makes it expired.
    db().from("access_keys")
        .update(Row {{"key_expire_date", "2020-01-01T00:00:00.000"}})
        .eq("account_name", "Chitra")
        .execute();
    DataSecurity *screen = openVerified();
    AccessKeysTab *keys = screen->keysTab();
    EXPECT_TRUE(QTest::qWaitFor([keys] { return keys->keys().size() == 3; }));
    // One active key out of three is 33%. The expired card counts every key that no longer works,
    // so Binu's switched-off key and Chitra's outdated one make two.
    EXPECT_EQ(keys->counterText("activeKeysCard"), "1 33% active rate");
    EXPECT_EQ(keys->counterText("expiredKeysCard"), "2 Need attention");
    EXPECT_EQ(keys->counterText("organizationCard"), "Greenfie Current org");
    EXPECT_EQ(keys->findChild<QWidget *>("expiredKeysCard")
                  ->findChild<QLabel *>("value")
                  ->property("ink"),
        "warning");
    // Section 0 is the table's hidden position column.
    EXPECT_EQ(keys->table()->text(0, 1), "Sales Manager - Binu");
    EXPECT_EQ(keys->table()->text(0, 2), "••••••••••••••••••••");
    EXPECT_EQ(keys->table()->text(0, 7), "Binu");
    // Each status is joined to the member in the same row, so a right status beside the wrong name
    // fails too.
    QStringList statuses;
    for (int row = 0; row < keys->table()->rowCount(); ++row)
        statuses << keys->table()->text(row, 7) + " " + keys->table()->text(row, 4);
    EXPECT_EQ(statuses, QStringList({"Binu Inactive", "Asha Active", "Chitra Expired"}));
    // The team list works from member rows and the keys tab from its own entries, yet both must
    // come to the same status for a member.
    TeamMemberList team;
    team.setMembers(RoleService::getMembers("KSEC"));
    EXPECT_EQ(team.countersText(), "Total Members: 3   Active: 1   Roles: 1");
    QStringList memberStatuses;
    for (int row = 0; row < team.table()->rowCount(); ++row)
        memberStatuses << team.table()->text(row, 1) + " " + team.table()->text(row, 5);
    EXPECT_EQ(memberStatuses, QStringList({"Binu Inactive", "Asha Active", "Chitra Expired"}));

    // The search and the filter narrow the list; the counters stay those of every key.
    auto *search = keys->findChild<QLineEdit *>("keySearchField");
    auto *filter = keys->findChild<QComboBox *>("keyFilterMenu");
    QTest::keyClicks(search, "binu");
    ASSERT_EQ(keys->table()->rowCount(), 1);
    EXPECT_EQ(keys->table()->text(0, 7), "Binu");
    // Search and filter apply together, so "binu" has to go first or it would hide Asha under the
    // active filter.
    search->clear();
    // Looks the entry up by its data, so the case does not depend on the menu's wording or order.
    filter->setCurrentIndex(filter->findData("active"));
    ASSERT_EQ(keys->table()->rowCount(), 1);
    EXPECT_EQ(keys->table()->text(0, 7), "Asha");
    filter->setCurrentIndex(filter->findData("api"));
    EXPECT_EQ(keys->table()->rowCount(), 0);
    EXPECT_EQ(keys->counterText("activeKeysCard"), "1 33% active rate");

    DestinationRegistry::registerDestination("RoleAndPermission", [](const DestinationArgs &args) {
        return new QLabel(args.organization.value("organizationId").toString());
    });
    const auto unregister
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("RoleAndPermission"); });
    QTest::mouseClick(keys->findChild<QPushButton *>("createNewKeyButton"), Qt::LeftButton);
    auto *members = qobject_cast<QLabel *>(navigator.currentPage());
    ASSERT_TRUE(members);
    EXPECT_EQ(members->text(), "KSEC");
}

TEST_F(DataSecurityScreen, TheAccessGuideIsSavedWithEveryLevelAndItsPermissions)
{
    auto *tab = new AccessControlTab("KSEC");
    navigator.push(tab);
    QSignalSpy saved(tab, &AccessControlTab::guideSaved);
    QTest::mouseClick(tab->findChild<QPushButton *>("accessGuideButton"), Qt::LeftButton);
    ASSERT_TRUE(saved.wait());
    ASSERT_TRUE(saved.last().at(0).toBool());
    const QStringList shown = messages().filter("Access level guide saved to ");
    ASSERT_EQ(shown.size(), 1);
    // The path is known only from the message, so it is cut out as whatever follows the fixed
    // words.
    QFile guide(shown.first().mid(QStringLiteral("Access level guide saved to ").size()));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    // Lines end in a carriage return and a newline. Splitting at the newline leaves the return on
    // each line, hence the \r in the expected text.
    const QList<QByteArray> lines = guide.readAll().split('\n');
    EXPECT_EQ(lines.value(0), "Level,Description,Permissions\r");
    EXPECT_EQ(lines.value(2),
        "Tax Consultant,Access to tax-related data and GST filing,"
        "Tax Data; GST Returns; TDS Reports; Tax Filing\r");
}

TEST_F(DataSecurityScreen, KeepsAccountantGrantsAfterReopeningAndRevokesOnlyWhenAsked)
{
    DataSecurity *screen = openVerified();
    screen->tabs()->setCurrentIndex(1);
    AccessControlTab *tab = screen->accessControlTab();
    QSignalSpy changed(tab, &AccessControlTab::changed);
    tab->openAddForm();
    EXPECT_EQ(tab->findChild<QPushButton *>("addCaAccessButton")->text(), "✓ Adding CA");
    EXPECT_EQ(tab->findChild<QPushButton *>("inviteCaButton")->text(), "Invite CA");
    tab->findChild<QLineEdit *>("caNameField")->setText("Rao & Co");
    tab->findChild<QLineEdit *>("caEmailField")->setText("rao@example.in");
    tab->findChild<QLineEdit *>("caKeyField")->setText("ZCA-123");
    QTest::mouseClick(tab->findChild<QPushButton *>("grantAccessButton"), Qt::LeftButton);
    ASSERT_TRUE(changed.wait());
    EXPECT_TRUE(messages().contains("Access granted to Rao & Co"));
    // Leaves the screen, so the grant seen after reopening must come from storage and not from the
    // old tab. The gate asks for the passwords again.
    navigator.pop();

    DataSecurity *again = openVerified();
    AccessControlTab *reopened = again->accessControlTab();
    EXPECT_TRUE(QTest::qWaitFor([reopened] { return reopened->accountants().size() == 1; }));
    EXPECT_EQ(reopened->header()->text(), "Authorized CAs (1)");
    // The form was given just a name, an email and a key, so the access type and the Never in this
    // row are defaults.
    EXPECT_EQ(reopened->table()->text(0, 3), "Full Access CA");
    EXPECT_EQ(reopened->table()->text(0, 5), "Never");

    // This only asks the question; nothing is revoked until the confirm button is clicked. After
    // Cancel the stored list is checked, not just the one on screen.
    reopened->confirmRevoke(reopened->accountants().first());
    BottomSheet *question = navigator.openSheets().last();
    QTest::mouseClick(question->findChild<QPushButton *>("confirmationCancel"), Qt::LeftButton);
    EXPECT_EQ(CaAccessService::getAccountants("KSEC").size(), 1);
    // A new spy, started after the cancelled question, so the signal it catches belongs to the
    // confirmed one.
    QSignalSpy revoked(reopened, &AccessControlTab::changed);
    reopened->confirmRevoke(reopened->accountants().first());
    QTest::mouseClick(
        navigator.openSheets().last()->findChild<QPushButton *>("confirmationConfirm"),
        Qt::LeftButton);
    ASSERT_TRUE(revoked.wait());
    EXPECT_TRUE(CaAccessService::getAccountants("KSEC").isEmpty());
    // The tab's own list may be refreshed after the signal, so it gets a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor([reopened] { return reopened->accountants().isEmpty(); }));
    EXPECT_EQ(reopened->header()->text(), "Authorized CAs (0)");
}

} // namespace
} // namespace torvane
