/*
 * Checks how a stored screen name is filed under an activity category, and that the chip list
 * offers the categories those names lead to. The first test runs names through categoryOf, with
 * some that match nothing and fall to "System". The second feeds categoryOf results into
 * categories(), so the two cannot drift apart for the screens listed there.
 */
#include "services/base/activity_screens.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(ActivityScreens, FilesEveryWritersScreenNameUnderItsCategory)
{
    struct Case
    {
        const char *screen;
        const char *category;
    };
    const Case cases[] = {
        {ActivityScreens::kAccount, "Account"},
        {ActivityScreens::kTransport, "Transport"},
        {ActivityScreens::kPurchase, "Purchase"},
        {ActivityScreens::kPayment, "Payment"},
        {ActivityScreens::kReceipt, "Receipt"},
        {ActivityScreens::kJournal, "Journal"},
        {ActivityScreens::kVoucherView, "Journal"},
        {ActivityScreens::kOrganizationLogin, "Organization"},
        {ActivityScreens::kPasswordChange, "Organization"},
        {ActivityScreens::kCategory, "Category"},
        {ActivityScreens::kUnits, "Stock"},
        {"balance_sheet", "Reports"},
        {"Dud - Payment Management", "System"}, // without the stored leading blank
        {"account management", "System"}, // case matters
        {"", "System"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ActivityScreens::categoryOf(c.screen), c.category) << c.screen;
    // The leading blank is part of the stored name and the match is exact, so trimming the
    // constant would file it under "System".
    EXPECT_EQ(QString(ActivityScreens::kPayment), " Dud - Payment Management");
}

TEST(ActivityScreens, EveryCategoryButTransportHasAChip)
{
    const QStringList chips = ActivityScreens::categories();
    // The count takes in "All", so adding or dropping a category changes it.
    EXPECT_EQ(chips.size(), 18);
    EXPECT_EQ(chips.first(), "All");
    for (const char *screen : {ActivityScreens::kAccount, ActivityScreens::kPurchase,
             ActivityScreens::kPayment, ActivityScreens::kReceipt, ActivityScreens::kJournal,
             ActivityScreens::kRental, ActivityScreens::kOrganizationLogin,
             ActivityScreens::kCategory, ActivityScreens::kUnits})
        EXPECT_TRUE(chips.contains(ActivityScreens::categoryOf(screen))) << screen;
}

} // namespace
} // namespace torvane
