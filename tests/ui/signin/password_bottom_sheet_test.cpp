/*
 * Checks the sheet that asks for organization and owner digits and opens the dashboard once the
 * required ones are right. The fixture stores both passwords for one organization, and open() sets
 * which of them are required before it shows the sheet. Verification answers in the background, so
 * tests type, then wait with answered() for a failure count, a message or a new page. The
 * throttle, the message handler and AppState outlive a single test, so they need care when tests
 * are added.
 */
#include "ui/signin/password_bottom_sheet.h"

#include "cloud/client/supabase_service.h"
#include "core/password_hash.h"
#include "core/zamko_logger.h"
#include "services/base/organization_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "support/test_cloud.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/signin/zamko_dashboard_screen.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A Qt message handler is a plain function without an object, so what it collects has to be kept
// in a global.
QStringList g_messages;

// Each check hashes with Argon2id in the background; under sanitizers on a loaded machine that
// takes seconds, so waits are generous (they end as soon as the answer is there).
bool answered(const std::function<bool()> &ready)
{
    // qWaitFor keeps the event loop running, which lets background answers reach the sheet, and
    // returns false when the time is up.
    return QTest::qWaitFor(ready, 30000);
}

// Messages are only collected, not passed on to the handler that was active before.
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages.append(message);
}

class PasswordBottomSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("asha@example.in");
        db().from("organizations_metadata")
            .insert(Row {{"kbz_id", "K"}, {"company_name", "Asha Traders"}})
            .execute();
        ASSERT_TRUE(OrganizationService::setOrganizationPassword("K", kOrg));
        // The owner row is written directly, so the digits are hashed here;
        // setOrganizationPassword is given the plain digits.
        db().from("owner_profiles")
            .insert(Row {{"kbz_id", "K"}, {"owner_id", "O1"}, {"owner_name", "Ravi"},
                {"owner_password", PasswordHash::hash(kOwner)}})
            .execute();
        navigator.resize(900, 700);
        navigator.push(new QWidget);
        navigator.show();
        navigator.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));
    }

    // Several tests enter wrong digits for "K", and the throttle is reached statically; recording
    // a success keeps those tries from slowing down the next test.
    void TearDown() override { OrganizationService::passwordThrottle().recordSuccess("K"); }

    // The requirements are saved first because the sheet loads them itself. A delay unit of 0
    // spares tests the pause after wrong tries. The sheet is returned only when loading has ended,
    // since its notice and rows depend on the settings. The widget tree owns it.
    PasswordBottomSheet *open(bool org, bool owner)
    {
        EXPECT_TRUE(OrganizationService::updateOrganizationSecuritySettings(org, owner));
        // The owner id in this map has to match the owner_profiles row from SetUp, where the
        // owner's digits are stored.
        const Row map {{"organizationId", "K"}, {"organizationName", "Asha Traders"},
            {"owners", QVariantList {Row {{"ownerId", "O1"}, {"owner_name", "Ravi"}}}}};
        auto *sheet = new PasswordBottomSheet(map);
        sheet->setDelayUnitMs(0);
        BottomSheet::open(navigator.currentPage(), sheet);
        EXPECT_TRUE(answered([sheet] { return !sheet->settingsLoading(); }));
        return sheet;
    }

    // Each key goes straight to its numbered box, for example "orgDigit3" for the fourth digit, so
    // the result does not depend on the focus.
    static void type(QWidget *sheet, const QString &prefix, const QString &digits)
    {
        for (int i = 0; i < digits.size(); ++i) {
            auto *field = sheet->findChild<QLineEdit *>(prefix + QString::number(i));
            ASSERT_NE(field, nullptr);
            QTest::keyClick(field, digits[i].toLatin1());
        }
    }

    // All eight boxes must exist, so this may be called only for a row the sheet has built. Empty
    // boxes add nothing, which makes an emptied row an empty string.
    static QString row(QWidget *sheet, const QString &prefix)
    {
        QString text;
        for (int i = 0; i < 8; ++i)
            text += sheet->findChild<QLineEdit *>(prefix + QString::number(i))->text();
        return text;
    }

    // A missing label and a hidden one both give an empty string, so old text in a hidden label is
    // not taken for a problem.
    static QString problem(QWidget *sheet)
    {
        auto *label = sheet->findChild<QLabel *>("passwordProblem");
        return label && label->isVisibleTo(sheet) ? label->text() : QString();
    }

    static constexpr const char *kOrg = "73737373";
    static constexpr const char *kOwner = "46464646";
    test::TestCloud cloud;
    Navigator navigator;
};

TEST_F(PasswordBottomSheetTest, ShowsTheNoticeForEachRequirement)
{
    struct Case
    {
        bool org;
        bool owner;
        const char *notice;
        bool orgRow;
    };
    const Case cases[] = {
        {true, true, "Both organization and owner passwords are required", true},
        {true, false, "Organization password is required", true},
        {false, true, "Owner password is required", false},
    };
    for (const Case &c : cases) {
        PasswordBottomSheet *sheet = open(c.org, c.owner);
        EXPECT_EQ(sheet->findChild<QLabel *>("requirementNotice")->text(), c.notice);
        EXPECT_EQ(sheet->findChild<QLineEdit *>("orgDigit0") != nullptr, c.orgRow);
        // The owner row is present in all three cases, even when only the organization password is
        // required; the organization row appears only when it is needed.
        EXPECT_NE(sheet->findChild<QLineEdit *>("ownerDigit0"), nullptr);
        // Each sheet is finished before the next case opens its own on the same page.
        BottomSheet::of(sheet)->finish({});
    }
}

TEST_F(PasswordBottomSheetTest, CorrectOrganizationDigitsMoveOnAndWrongOnesEmptyTheRow)
{
    PasswordBottomSheet *sheet = open(true, true);
    // Only the last digit is wrong. No button is pressed: the eighth digit starts the check.
    type(sheet, "orgDigit", "73737374");
    EXPECT_TRUE(answered([&] { return sheet->failures() == 1; }));
    EXPECT_EQ(row(sheet, "orgDigit"), "");
    EXPECT_EQ(problem(sheet), "Incorrect organization password");

    type(sheet, "orgDigit", kOrg);
    // The owner row takes the keys at once; the check clears the failure when it answers.
    EXPECT_TRUE(sheet->findChild<QLineEdit *>("ownerDigit0")->hasFocus());
    EXPECT_TRUE(answered([&] { return sheet->failures() == 0; }));
    // A correct row keeps its digits, whereas a wrong one is emptied.
    EXPECT_EQ(row(sheet, "orgDigit"), kOrg);

    // The count was back at 0 after the correct organization digits, so this failure makes it 1
    // again. Only the owner row is emptied.
    type(sheet, "ownerDigit", "46464647");
    EXPECT_TRUE(answered([&] { return sheet->failures() == 1; }));
    EXPECT_EQ(row(sheet, "ownerDigit"), "");
    EXPECT_EQ(problem(sheet), "Incorrect owner password");
    EXPECT_EQ(row(sheet, "orgDigit"), kOrg);
}

TEST_F(PasswordBottomSheetTest, BothRowsTypedInOneGoAfterAWrongTryOpenTheOrganization)
{
    PasswordBottomSheet *sheet = open(true, true);
    auto *firstOrg = sheet->findChild<QLineEdit *>("orgDigit0");
    firstOrg->setFocus();
    // Unlike type(), this follows the focus, so sixteen digits in one go must cross from the
    // organization row into the owner row.
    const auto typeAlong = [](const QString &digits) {
        for (const QChar digit : digits)
            QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
    };
    // The owner digits are typed without waiting for the verdict on the organization row. When
    // that comes, the row must be emptied and the focus must return to its first box, or the next
    // run would start in the wrong place.
    typeAlong(QStringLiteral("11111111") + kOwner);
    ASSERT_TRUE(answered([&] { return sheet->failures() == 1; }));
    EXPECT_EQ(row(sheet, "orgDigit"), "");
    EXPECT_TRUE(firstOrg->hasFocus());

    typeAlong(QString::fromLatin1(kOrg) + kOwner);
    EXPECT_EQ(row(sheet, "orgDigit"), kOrg);
    EXPECT_EQ(row(sheet, "ownerDigit"), kOwner);
    // No button is pressed here either; two complete and correct rows are enough to open the
    // dashboard.
    EXPECT_TRUE(answered(
        [&] { return qobject_cast<ZamkoDashboardScreen *>(navigator.currentPage()) != nullptr; }));
}

TEST_F(PasswordBottomSheetTest, AGapInARowOnlyFlashesIt)
{
    PasswordBottomSheet *sheet = open(true, true);
    type(sheet, "orgDigit", "7373");
    QTest::mouseClick(sheet->findChild<QPushButton *>("continueButton"), Qt::LeftButton);
    // The check answers from the background; a loaded machine may take longer than a moment.
    ASSERT_TRUE(answered([&] { return !problem(sheet).isEmpty(); }));
    EXPECT_EQ(row(sheet, "orgDigit"), "7373");
    // An incomplete row is not a wrong try: the count stays at 0 and the four digits are kept.
    EXPECT_EQ(sheet->failures(), 0);
    EXPECT_EQ(problem(sheet), "Enter all 8 digits of the organization password");
}

TEST_F(PasswordBottomSheetTest, RepeatedWrongTriesSayHowLongTheNextCheckWaits)
{
    PasswordBottomSheet *sheet = open(true, false);
    // The unit is raised after open() has set it to 0. With 1000 ms, the message after the second
    // failure announces 2 s.
    sheet->setDelayUnitMs(1000);
    for (int tries = 1; tries <= 2; ++tries) {
        type(sheet, "orgDigit", "11111111");
        QTest::mouseClick(sheet->findChild<QPushButton *>("continueButton"), Qt::LeftButton);
        // Filling the row and pressing the button must count as one try together, so the failures
        // equal the number of passes.
        ASSERT_TRUE(answered([&] { return sheet->failures() == tries; }));
    }
    EXPECT_EQ(problem(sheet),
        "Incorrect organization password. After 2 wrong tries, the next check waits 2 s.");
}

TEST_F(PasswordBottomSheetTest, OpensTheOrganizationWithoutLeakingDigits)
{
    g_messages.clear();
    ZamkoLogger::init();
    // Installing capture after the logger's init() makes it the active handler, whatever init()
    // sets up.
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    PasswordBottomSheet *sheet = open(true, true);
    type(sheet, "orgDigit", "11223344");
    // The wrong row is emptied when its check answers, so the right digits may be typed only after
    // that; earlier ones would be wiped or mixed in.
    answered([&] { return sheet->failures() == 1; });
    type(sheet, "orgDigit", kOrg);
    auto *firstOwner = sheet->findChild<QLineEdit *>("ownerDigit0");
    answered([&] { return firstOwner->hasFocus(); });
    type(sheet, "ownerDigit", kOwner);
    EXPECT_TRUE(answered(
        [&] { return qobject_cast<ZamkoDashboardScreen *>(navigator.currentPage()) != nullptr; }));
    qInstallMessageHandler(previous);
    // The log file is read below, so buffered lines have to be written out first.
    ZamkoLogger::flush();

    auto *dashboard = qobject_cast<ZamkoDashboardScreen *>(navigator.currentPage());
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(dashboard->organization().value("organizationId").toString(), "K");
    EXPECT_EQ(dashboard->organization().value("dataPath").toString(), "K");
    EXPECT_EQ(dashboard->ownerId(), "O1");
    // The two pages are the blank one from SetUp and the dashboard on top of it.
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(AppState::organization()->ownerId().value_or(""), "O1");
    const Row login = db().from("recent_activities").select("*").single();
    EXPECT_EQ(login.value("screen_name").toString(), "Organization Login");
    EXPECT_EQ(login.value("owner_name").toString(), "Ravi");

    QFile log(ZamkoLogger::logFilePath());
    const QString logText = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : "";
    // Without any captured message the search below would pass with nothing to look at.
    ASSERT_FALSE(g_messages.isEmpty());
    // Fragments also catch digits logged in part. Every run of five digits in 73737373 is "73737"
    // or "37373", and in 46464646 it is "46464" or "64646". The last two come from the wrong try,
    // 11223344.
    for (const char *secret : {"73737", "37373", "46464", "64646", "11223", "22334"}) {
        EXPECT_FALSE(logText.contains(secret)) << qPrintable(secret);
        for (const QString &line : std::as_const(g_messages))
            EXPECT_FALSE(line.contains(secret)) << qPrintable(line);
    }
}

TEST_F(PasswordBottomSheetTest, OpeningClearsTheYearOfAnEarlierOrganization)
{
    // AppState is shared, so a year left by another organization is planted here; opening "K" has
    // to remove it.
    AppState::organization()->setCurrentFinancialYear(Row {{"kbz_id", "EARLIER"}});
    // With neither password required there is nothing to type, and the sheet offers a separate
    // button that leads straight to the dashboard.
    PasswordBottomSheet *sheet = open(false, false);
    QTest::mouseClick(sheet->findChild<QPushButton *>("continueToDashboardButton"), Qt::LeftButton);
    EXPECT_TRUE(answered(
        [&] { return qobject_cast<ZamkoDashboardScreen *>(navigator.currentPage()) != nullptr; }));
    EXPECT_FALSE(AppState::organization()->currentFinancialYear().has_value());
}

} // namespace
} // namespace torvane
