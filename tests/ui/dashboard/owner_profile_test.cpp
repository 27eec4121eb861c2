/*
 * Exercises the owner page against a test cloud: rows go into owner_profiles, a page is built from
 * an organization ID and an owner ID, and its labels are read by object name once isLoading()
 * turns false. A user has to be signed up first, because a page opened while signed out stays
 * loading. The second test draws the page in both looks and measures the contrast of its texts.
 */
#include "ui/dashboard/owner_profile.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"
#include "support/text_contrast.h"
#include "ui/foundation/app_style_sheet.h"

#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

QString profileText(const OwnerProfile &page, const QString &name)
{
    auto *label = page.findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

TEST(OwnerProfile, ShowsTheOwnersRecordOfTheOrganizationAndTheIdsItWasGiven)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    db().from("owner_profiles")
        .insert(Row {{"kbz_id", "ORG1"}, {"owner_id", "OW1"}, {"owner_name", "ravi"},
            {"owner_phone", "98450 12345"}})
        .execute();
    // Only the two IDs are stored, so the page has to fall back to its own texts for the name,
    // initial and phone.
    db().from("owner_profiles").insert(Row {{"kbz_id", "ORG2"}, {"owner_id", "OW2"}}).execute();

    OwnerProfile found("ORG1", "OW1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !found.isLoading(); }));
    EXPECT_EQ(profileText(found, "ownerProfileInitial"), "R");
    EXPECT_EQ(profileText(found, "ownerProfileName"), "ravi");
    EXPECT_EQ(profileText(found, "ownerContactCardPhone"), "98450 12345");
    EXPECT_EQ(profileText(found, "ownerSystemCardOrganizationID"), "ORG1");

    OwnerProfile bare("ORG2", "OW2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bare.isLoading(); }));
    EXPECT_EQ(profileText(bare, "ownerProfileInitial"), "U");
    EXPECT_EQ(profileText(bare, "ownerProfileName"), "Unknown Owner");
    EXPECT_EQ(profileText(bare, "ownerContactCardPhone"), "Not provided");

    // The owner of one organization is not found under another.
    OwnerProfile elsewhere("ORG2", "OW1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !elsewhere.isLoading(); }));
    EXPECT_EQ(profileText(elsewhere, "ownerProfileNotFound"), "Owner not found");

    OwnerProfile empty("", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !empty.isLoading(); }));
    EXPECT_EQ(profileText(empty, "ownerProfileNotFound"), "Owner not found");

    SupabaseService::signOut();
    OwnerProfile signedOut("ORG1", "OW1");
    // There is no end of loading to wait for here, so a fixed pause gives the page time in which
    // it could wrongly finish.
    QTest::qWait(50);
    EXPECT_TRUE(signedOut.isLoading());
}

TEST(OwnerProfile, TakesTheLightOrTheDarkLookAndReadsInBoth)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    db().from("owner_profiles")
        .insert(Row {{"kbz_id", "ORG1"}, {"owner_id", "OW1"}, {"owner_name", "ravi"}})
        .execute();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppStyleSheet::apply(dark);
        OwnerProfile page("ORG1", "OW1");
        page.resize(600, 700);
        // The qualified call reaches QWidget's show() even if the page class declares a show of
        // its own.
        page.QWidget::show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page.isLoading(); }));
        QTest::qWait(20);
        for (const test::PoorText &poor : test::poorTexts(&page))
            ADD_FAILURE() << poor.text.toStdString() << " at " << poor.ratio << ":1";
        auto *phone = page.findChild<QLabel *>("ownerContactCardPhone");
        ASSERT_NE(phone, nullptr);
        // The label's rectangle is mapped into page coordinates because the grabbed image covers
        // the whole page.
        const QRect box(phone->mapTo(&page, QPoint()), phone->size());
        const QColor behind = test::drawnColours(page.grab().toImage(), box).background;
        // Lightness runs from 0 to 255, so 128 splits the range: the card behind the phone must
        // fall in the lower half in the dark look only.
        EXPECT_EQ(behind.lightness() < 128, dark) << behind.name().toStdString();
    }
}

} // namespace
} // namespace torvane
