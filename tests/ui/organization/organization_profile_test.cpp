/*
 * Takes the organization profile screen through its folders, social accounts and overview, and
 * through the switch to its dark panel. open() pushes the screen and returns once the folder list
 * has loaded; tap() clicks a widget and moves the test clock on, so that steps timed by that clock
 * have run before the next check. Folder cases also go through OrganizationService, to seed a
 * folder and to check the stored password, while the account case reads the tab itself.
 */
#include "ui/organization/organization_profile.h"

#include "core/password_security.h"
#include "services/base/organization_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/organization/add_folder_sheet.h"
#include "ui/organization/add_social_account_sheet.h"
#include "ui/organization/profile_folders_tab.h"
#include "ui/organization/profile_social_accounts_tab.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class ProfileScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("profile@example.in");
        // No owner is given, so these cases run with an organization but without a signed-in
        // owner.
        AppState::organization()->setOrganization(
            Row {{"organizationId", "KBZ-P"}, {"organizationName", "Prakash Mills"}}, std::nullopt);
    }

    OrganizationProfile *open()
    {
        OrganizationModel model;
        model.organizationName = "Prakash Mills";
        model.organizationId = "KBZ-P";
        auto *screen = new OrganizationProfile(model);
        // The spy is set before the push, so a load that starts with the push cannot be missed.
        QSignalSpy folders(screen->foldersTab(), &ProfileFoldersTab::loaded);
        window.navigator->push(screen);
        window.clock.advance(400);
        // Moving the clock does not bring the folder list; that needs the real event loop, hence a
        // second kind of wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !folders.isEmpty(); }));
        return screen;
    }

    // ASSERT ends only this function. A missing widget is reported, but the calling case goes on
    // to its next line.
    void tap(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        window.clock.advance(400);
    }

    QWidget *sheetChild(const char *name) const
    {
        return window.navigator->openSheets().last()->findChild<QWidget *>(name);
    }

    // Declared before the window so that it is destroyed after it, and the screens never outlive
    // the cloud they read from.
    test::TestCloud cloud;
    test::SheetWindow window;
};

TEST_F(ProfileScreen, AFolderNeedsANameAndAProtectedOneASixCharacterPassword)
{
    // Stored before open(), since the folder list is read while the screen opens.
    OrganizationService::addFolder("KBZ-OTHER", Row {{"id", "FLD-X"}, {"name", "Elsewhere"}});
    auto *screen = open();
    screen->selectTab("folder");
    ProfileFoldersTab *tab = screen->foldersTab();
    EXPECT_TRUE(tab->folders().isEmpty()); // another organization's folder is not listed
    tap(tab->findChild<QPushButton *>("createFirstFolderButton"));
    ASSERT_EQ(window.openSheets(), 1);
    auto *sheet = window.sheetContent<AddFolderSheet>();
    auto *name = sheet->findChild<QLineEdit *>("folderNameField");
    auto *create = sheet->findChild<QPushButton *>("createFolderButton");
    QTest::keyClicks(name, "   ");
    tap(create);
    EXPECT_TRUE(window.messages().contains("Please enter a folder name"));
    // The three spaces are still in the field, so it now holds "   Bills". The success message
    // below shows plain "Bills", so the name is trimmed.
    QTest::keyClicks(name, "Bills");
    sheet->findChild<QCheckBox *>("protectFolderSwitch")->click();
    EXPECT_EQ(create->text(), "🔒 Create Protected Folder");
    auto *password = sheet->findChild<QLineEdit *>("folderPasswordField");
    // Nine characters are typed, but five remain once the spaces at both ends are cut, one short
    // of the minimum. The sheet has to stay open so the entry can be corrected.
    QTest::keyClicks(password, "  abcde  ");
    tap(create);
    EXPECT_TRUE(window.messages().contains("Password must be at least 6 characters"));
    EXPECT_EQ(window.openSheets(), 1);

    password->clear();
    QTest::keyClicks(password, " secret-1 ");
    // Attached before the tap, because the sheet is no longer in the open list once it has closed.
    QSignalSpy closed(window.navigator->openSheets().last(), &BottomSheet::finished);
    tap(create);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closed.isEmpty(); }));
    EXPECT_TRUE(window.messages().contains("🔒 Protected folder \"Bills\" created successfully!"));
    ASSERT_EQ(tab->folders().size(), 1);
    EXPECT_EQ(tab->findChild<QLabel *>("folderProtectedBadge")->text(), "🔒 Password protected");
    EXPECT_EQ(tab->findChild<QLabel *>("folderFileCount")->text(), "📄 0 files");
    const QString id = tab->folders().first().value("id").toString();
    // The password was typed with a space on either side and must verify without them, so it is
    // trimmed before it is stored as well as before it is measured.
    EXPECT_TRUE(OrganizationService::verifyFolderPassword(id, "secret-1"));
}

TEST_F(ProfileScreen, ASocialAccountNeedsItsThreeDetailsAndIsKeptOnThePage)
{
    auto *screen = open();
    screen->selectTab("accounts");
    ProfileSocialAccountsTab *tab = screen->accountsTab();
    tap(tab->findChild<QPushButton *>("addFirstAccountButton"));
    auto *sheet = window.sheetContent<AddSocialAccountSheet>();
    ASSERT_NE(sheet, nullptr);
    // Confirming an untouched form must show all three errors at once, not stop at the first.
    tap(sheet->findChild<QPushButton *>("addAccountConfirm"));
    QStringList shown;
    for (const char *error : {"accountNameError", "usernameError", "passwordError"})
        shown << sheet->findChild<QLabel *>(error)->text();
    EXPECT_EQ(shown,
        (QStringList {"Account name is required", "Username is required", "Password is required"}));

    auto *password = sheet->findChild<QLineEdit *>("passwordField");
    tap(sheet->findChild<QPushButton *>("generatePasswordButton"));
    const QString first = password->text();
    EXPECT_EQ(first.size(), 16);
    for (const QChar c : first)
        EXPECT_TRUE(PasswordSecurity::alphabet().contains(c)) << QString(c).toStdString();
    // A generated password stays masked like a typed one.
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    tap(sheet->findChild<QPushButton *>("generatePasswordButton"));
    // Each tap must make a new password; two equal ones of 16 random characters are too unlikely
    // to matter.
    EXPECT_NE(password->text(), first);

    // Two spaces are accepted as an account name, unlike a folder name. The password is the one
    // generated last, so the form is now complete.
    QTest::keyClicks(sheet->findChild<QLineEdit *>("accountNameField"), "  ");
    QTest::keyClicks(sheet->findChild<QLineEdit *>("usernameField"), "prakash.mills");
    sheet->setPlatform("Other");
    EXPECT_TRUE(sheet->findChild<QPushButton *>("platformSelector")->text().startsWith("🌐"));
    tap(sheet->findChild<QPushButton *>("addAccountConfirm"));
    EXPECT_TRUE(window.messages().contains("Account added successfully"));
    EXPECT_EQ(window.openSheets(), 0);
    ASSERT_EQ(tab->accounts().size(), 1);
    EXPECT_EQ(tab->accounts().first().platform, "Other");
    EXPECT_EQ(tab->findChildren<QWidget *>("socialAccountCard").size(), 1);
}

TEST_F(ProfileScreen, TheOverviewShowsTheRecordAndTheThemeToggleLeavesTheAppTheme)
{
    auto *screen = open();
    QSignalSpy loaded(screen, &OrganizationProfile::overviewLoaded);
    tap(screen->findChild<QPushButton *>("profileToggleTheme"));
    EXPECT_TRUE(screen->isDarkPanel());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }));
    QStringList values;
    // The card lists its values in order, and the organization's name has to be the first.
    for (QLabel *label :
        screen->findChild<QWidget *>("organizationInfoCard")->findChildren<QLabel *>("infoValue"))
        values << label->text();
    EXPECT_EQ(values.first(), "Prakash Mills");
    EXPECT_EQ(screen->findChild<QLabel *>("profileName")->text(), "Prakash Mills");
    tap(screen->findChild<QPushButton *>("profileToggleTheme"));
    EXPECT_FALSE(screen->isDarkPanel());
    // The limits belong to the lower step: a width of 1200 still gives 900, and one more pixel
    // gives 1400. Folder columns go from 3 to 4 in the same way just past 1400, while social
    // accounts stay at 3.
    EXPECT_EQ(OrganizationProfile::contentWidthFor(1200), 900);
    EXPECT_EQ(OrganizationProfile::contentWidthFor(1201), 1400);
    EXPECT_EQ(ProfileFoldersTab::columnsFor(1400), 3);
    EXPECT_EQ(ProfileFoldersTab::columnsFor(1401), 4);
    EXPECT_EQ(ProfileSocialAccountsTab::columnsFor(1401), 3);
}

TEST_F(ProfileScreen, TheNightPanelTurnsTheBarAndOverviewTextsLightAndBack)
{
    // Colours come from the application's style sheet, so a known theme has to be in place before
    // the screen is built.
    AppStyleSheet::apply(false);
    auto *screen = open();
    QSignalSpy loaded(screen, &OrganizationProfile::overviewLoaded);
    // Reads the colour a label is really drawn with. A null name means the brand label, which is
    // found by its text. A missing label gives an invalid colour, so the comparison fails instead
    // of crashing.
    const auto ink = [screen](const char *name) {
        QLabel *label = name ? screen->findChild<QLabel *>(name) : nullptr;
        if (!label)
            for (QLabel *candidate : screen->findChildren<QLabel *>())
                if (candidate->text() == "◔ Zamko")
                    label = candidate;
        if (!label)
            return QColor();
        // Style sheet colours reach the palette only when the widget is polished, which may not
        // have happened yet.
        label->ensurePolished();
        return label->palette().color(QPalette::WindowText);
    };
    // Both colours are taken with the same false as apply() above, because the toggle changes the
    // panel and not the app's theme.
    const QColor text = AppTheme::color(AppTheme::Role::Text, false);
    const QColor white = AppTheme::color(AppTheme::Role::OnFill, false);
    EXPECT_EQ(ink("profileName"), text);
    EXPECT_EQ(ink(nullptr), text);
    tap(screen->findChild<QPushButton *>("profileToggleTheme"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }));
    EXPECT_EQ(ink("profileName"), white);
    EXPECT_EQ(ink(nullptr), white);
    tap(screen->findChild<QPushButton *>("profileToggleTheme"));
    EXPECT_EQ(ink("profileName"), text);
    EXPECT_EQ(ink(nullptr), text);
    // The style sheet belongs to the whole application, so it is removed for the cases that run
    // after this one.
    qApp->setStyleSheet(QString());
}

} // namespace
} // namespace torvane
