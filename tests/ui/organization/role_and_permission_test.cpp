/*
 * Drives the role and permission screen through its own form, list and sheets against a test
 * cloud, then checks the result on screen and through RoleService. The fixture signs a user up,
 * seeds the default roles and hosts the pages in a navigator. Its helpers open the screen and add
 * a member, and both wait for the screen's loaded signal, because the lists are read back right
 * afterwards. Messages and sheets are looked up on that same navigator.
 */
#include "ui/organization/role_and_permission.h"

#include "cloud/client/supabase_service.h"
#include "core/access_key.h"
#include "services/organization/default_master_data.h"
#include "services/organization/role_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/organization/access_key_sheet.h"
#include "ui/organization/role_templates_page.h"
#include "ui/organization/team_member_form.h"
#include "ui/organization/team_member_list.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class TeamScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("team-screen@example.in");
        for (const Row &role : DefaultMasterData::roles())
            db().from("roles").insert(role).execute();
        navigator.resize(1366, 768);
        navigator.push(new QWidget);
        navigator.show();
    }

    RoleAndPermission *open(const Row &organization)
    {
        auto *screen = new RoleAndPermission(organization);
        // The spy is attached before the push, so a load started by it cannot finish unnoticed.
        // wait() counts only signals that arrive while it runs, so loading has to finish from the
        // event loop, not inside push().
        QSignalSpy loaded(screen, &RoleAndPermission::loaded);
        navigator.push(screen);
        EXPECT_TRUE(loaded.wait());
        return screen;
    }

    // Adds through the form and answers the key the sheet showed.
    QString add(RoleAndPermission *screen, const QString &name)
    {
        QSignalSpy loaded(screen, &RoleAndPermission::loaded);
        screen->form()->nameField()->setText(name);
        QTest::mouseClick(screen->form()->addButton(), Qt::LeftButton);
        EXPECT_TRUE(loaded.wait());
        // value(0) gives a null pointer when no sheet has opened; the empty key returned then is
        // what the caller has to test for.
        BottomSheet *sheet = navigator.openSheets().value(0);
        if (!sheet)
            return {};
        const QString key = sheet->findChild<QLabel *>("accessKeyValue")->text();
        // The next call again takes the first open sheet, so one left standing here could hand out
        // this member's key for the next member.
        sheet->finish({});
        return key;
    }

    QStringList messages() const { return test::shownMessages(&navigator); }

    // Members are destroyed in reverse order, so the navigator and its pages go while the cloud
    // still exists.
    test::TestCloud cloud;
    Navigator navigator;
    const Row organization {{"organizationId", "KTEAM"}, {"organizationName", "Team Co"}};
};

TEST_F(TeamScreen, ShowsEachNewKeyOnceAndStoresOnlyItsDigest)
{
    RoleAndPermission *screen = open(organization);
    EXPECT_EQ(screen->form()->chosenRole(), "Sales Manager");
    const QString first = add(screen, "Asha");
    const QString second = add(screen, "Binu");
    // An empty key has to stop the test here: contains() is true for an empty string, so the
    // digest loop below would fail for the wrong reason.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(messages().contains("Team member \"Binu\" added successfully"));
    EXPECT_EQ(screen->tabs()->currentIndex(), RoleAndPermission::kMembersTab);
    EXPECT_TRUE(RoleService::verifyAccessKey("KTEAM", first).has_value());
    EXPECT_TRUE(RoleService::verifyAccessKey("KTEAM", second).has_value());
    for (const Row &row : db().from("access_keys").select("*").execute()) {
        for (const QVariant &value : row)
            EXPECT_FALSE(value.toString().contains(first) || value.toString().contains(second));
    }
    // The member added last is listed first, so row 0 is the second one and row 1 the first.
    // Column 2 shows the same mask for both.
    CentralizedDataTable *table = screen->list()->table();
    // Section 0 is the table's hidden position column.
    EXPECT_EQ(table->text(0, 1), "Binu");
    EXPECT_EQ(table->text(0, 2), "••••••••");
    EXPECT_EQ(table->text(1, 2), "••••••••");

    // Share hands on the key in the shown form.
    AccessKeySheet::show(screen, "Asha", first);
    QTest::mouseClick(
        navigator.openSheets().last()->findChild<QPushButton *>("accessKeyShare"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Access Key: " + first);
}

TEST_F(TeamScreen, RefusesABlankNameAndListsOnlyThisOrganizationsMembers)
{
    TeamMemberDraft other;
    other.kbzId = "KELSEWHERE";
    other.name = "Elsewhere";
    other.role = "Owner";
    RoleService::addMember(other);
    RoleAndPermission *screen = open(organization);
    // Three blanks are not an empty text, so the refusal shows that a name of nothing but blanks
    // counts as missing. No key sheet and no stored row may follow.
    screen->form()->nameField()->setText("   ");
    QTest::mouseClick(screen->form()->addButton(), Qt::LeftButton);
    EXPECT_TRUE(messages().contains("Please fill in the name field"));
    EXPECT_TRUE(navigator.openSheets().isEmpty());
    EXPECT_TRUE(RoleService::getMembers("KTEAM").isEmpty());
    screen->tabs()->setCurrentIndex(RoleAndPermission::kMembersTab);
    EXPECT_TRUE(screen->list()->filteredMembers().isEmpty());
}

TEST_F(TeamScreen, AsksBeforeDeletingAMember)
{
    RoleAndPermission *screen = open(organization);
    add(screen, "Chitra");
    const Row member = screen->list()->filteredMembers().value(0);
    ASSERT_EQ(member.value("name"), "Chitra");
    screen->list()->confirmDelete(member);
    BottomSheet *question = navigator.openSheets().value(0);
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->findChild<QPushButton *>("confirmationCancel"), Qt::LeftButton);
    EXPECT_EQ(RoleService::getMembers("KTEAM").size(), 1);

    // The spy starts after the cancelled round, so the signal waited for belongs to the confirmed
    // deletion. The question is again taken from index 0, which needs the cancelled sheet to have
    // left the open list.
    QSignalSpy loaded(screen, &RoleAndPermission::loaded);
    screen->list()->confirmDelete(member);
    QTest::mouseClick(
        navigator.openSheets().value(0)->findChild<QPushButton *>("confirmationConfirm"),
        Qt::LeftButton);
    ASSERT_TRUE(loaded.wait());
    EXPECT_TRUE(RoleService::getMembers("KTEAM").isEmpty());
    screen->tabs()->setCurrentIndex(RoleAndPermission::kMembersTab);
    EXPECT_TRUE(screen->list()->filteredMembers().isEmpty());
}

TEST_F(TeamScreen, OffersAllPermissionsOnlyWhenAMemberHasSeveral)
{
    struct Case
    {
        bool view;
        bool add;
        bool remove;
        bool button;
    };
    const Case cases[] = {{true, false, false, false}, {false, true, true, true}};
    for (const Case &c : cases) {
        TeamMemberDraft draft;
        draft.kbzId = "KTEAM";
        draft.name = c.button ? "Several" : "One";
        draft.role = "Owner";
        draft.viewLedger = c.view;
        draft.addRecord = c.add;
        draft.deleteRecords = c.remove;
        RoleService::addMember(draft);
    }
    RoleAndPermission *screen = open(organization);
    screen->tabs()->setCurrentIndex(RoleAndPermission::kMembersTab);
    QList<QPushButton *> buttons
        = screen->list()->findChildren<QPushButton *>("allPermissionsButton");
    // Both members are listed, so exactly one button means one row has none. The labels of the
    // sheet it opens show that it belongs to the member with two permissions.
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    BottomSheet *sheet = navigator.openSheets().value(0);
    ASSERT_NE(sheet, nullptr);
    QStringList shown;
    for (QLabel *label : sheet->findChildren<QLabel *>())
        shown << label->text();
    EXPECT_TRUE(shown.contains("✓ Add Record"));
    EXPECT_TRUE(shown.contains("✓ Delete Records"));
}

TEST_F(TeamScreen, TemplatesShowTrimmedTagsAndTheRoleColours)
{
    // The commas give four parts: a padded "View Stock", a blank, "Edit Vouchers" and an empty
    // tail. Trimming and dropping the empty ones leaves two.
    EXPECT_EQ(RoleTemplatesPage::permissionTags(" View Stock , ,Edit Vouchers,"),
        QStringList({"View Stock", "Edit Vouchers"}));
    EXPECT_EQ(RoleTemplatesPage::roleTone("SALES MANAGER"), AppTheme::Role::Positive);
    EXPECT_EQ(RoleTemplatesPage::roleTone("Employee Manager"), AppTheme::Role::MutedText);
    RoleAndPermission *screen = open(organization);
    screen->tabs()->setCurrentIndex(2);
    EXPECT_EQ(screen->templates()->findChildren<QLabel *>("roleTemplateCard").size(), 11);
}

} // namespace
} // namespace torvane
