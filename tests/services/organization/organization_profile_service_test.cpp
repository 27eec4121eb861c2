/*
 * Checks how an organization model is turned into ordered label and value rows. Comparing a whole
 * row list also fixes its order, while the lookup helper reads one label where the other rows do
 * not matter. Owner and general rows are built from the model passed in, but the additional rows
 * also look up the current financial year in the cloud tables, so that test signs up and stores
 * one first.
 */
#include "services/organization/organization_profile_service.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Profile = OrganizationProfileService;

// Returns the first row with the label. The marker text keeps a missing row apart from a row whose
// value is empty.
QString profileValue(const Profile::Rows &rows, const QString &label)
{
    for (const auto &[key, value] : rows)
        if (key == label)
            return value;
    return QStringLiteral("<absent>");
}

// Owners are numbered from 1, with ids O1, O2 and so on, so a test can name the signed-in owner by
// id. A count of 0 gives an empty list.
OrganizationModel profileOwners(int count)
{
    OrganizationModel model;
    for (int i = 1; i <= count; ++i)
        model.owners.append(
            OwnerModel {QStringLiteral("O%1").arg(i), QStringLiteral("Owner %1").arg(i)});
    return model;
}

TEST(OrganizationProfileService, OwnersShowTheFirstThreeAndMarkTheSignedInOne)
{
    // The total counts all five owners, three are named, and 5 - 3 = 2 goes into the last row. The
    // active mark is found by comparing ids, not names.
    const Profile::Rows five = Profile::ownersDetails(profileOwners(5), QStringLiteral("O3"));
    EXPECT_EQ(five,
        (Profile::Rows {{"Total Owners", "5"}, {"Owner 1", "Owner 1"}, {"Owner 2", "Owner 2"},
            {"Owner 3", "Owner 3 (Active)"}, {"More", "+2 more"}}));
    // Exactly three owners fit, so no row for the rest is added.
    EXPECT_EQ(
        profileValue(Profile::ownersDetails(profileOwners(3), std::nullopt), "More"), "<absent>");
    EXPECT_EQ(Profile::ownersDetails(profileOwners(0), QStringLiteral("O1")),
        (Profile::Rows {{"Status", "No owners"}}));
}

TEST(OrganizationProfileService, InfoReadsLocationGstAndCreationDate)
{
    struct Case
    {
        QString state, country;
        bool gst;
        QString gstin;
        const char *location, *status;
    };
    // The flag and the number decide the status together: the flag alone gives Enabled, both give
    // Registered, and a number without the flag still reads Not Registered. The location joins the
    // parts that are filled, so a missing one leaves no stray comma.
    const Case cases[] = {
        {"Goa", "India", true, "", "Goa, India", "Enabled"},
        {"Goa", "", false, "30ABCDE1234F1Z5", "Goa", "Not Registered"},
        {"", "India", true, "30ABCDE1234F1Z5", "India", "Registered ✨"},
        {"", "", false, "", "Not specified", "Not Registered"},
    };
    for (const Case &c : cases) {
        OrganizationModel model;
        model.state = c.state;
        model.country = c.country;
        model.enableGST = c.gst;
        model.gstinNumber = c.gstin;
        const Profile::Rows rows = Profile::organizationInfo(model);
        EXPECT_EQ(profileValue(rows, "Location"), c.location) << c.location;
        EXPECT_EQ(profileValue(rows, "GST Status"), c.status) << c.status;
        // Name, creation date and industry are never set on this model, so these three show the
        // fallback texts.
        EXPECT_EQ(profileValue(rows, "Name"), "Unknown");
        EXPECT_EQ(profileValue(rows, "Created"), "Unknown");
        EXPECT_EQ(profileValue(rows, "Industry"), "Not specified");
    }
    OrganizationModel dated;
    dated.createdAt = QDateTime(QDate(2025, 3, 5), QTime(9, 30));
    EXPECT_EQ(profileValue(Profile::organizationInfo(dated), "Created"), "5 Mar 2025");
}

TEST(OrganizationProfileService, AdditionalInfoListsWhatIsPresentAndTheCurrentYear)
{
    test::TestCloud cloud;
    cloud.signUp("profile@example.in");
    // The year row is linked to the organization by id and marked as current, which lets the
    // lookup below find it.
    db().from("financial_years")
        .insert(Row {{"kbz_id", "KBZ-P"}, {"year_name", "FY 2025-26"}, {"start_date", "2025-04-01"},
            {"end_date", "2026-03-31"}, {"is_current", true}})
        .execute();
    OrganizationModel model;
    model.telNo = "98450 00000";
    model.currencySymbol = "";
    model.organizationId = "KBZ-P";
    // An empty currency symbol falls back to INR. The exact list also shows that fields left unset
    // on the model add no rows.
    EXPECT_EQ(Profile::additionalInfo(model),
        (Profile::Rows {{"Phone", "98450 00000"}, {"Currency", "INR"},
            {"Financial Year", "FY 2025-26"}, {"FY Period", "2025-04-01 to 2026-03-31"}}));
    // Without an organization id the two year rows disappear, although the stored year is still
    // there.
    model.organizationId.reset();
    model.currencySymbol = "₹";
    EXPECT_EQ(Profile::additionalInfo(model),
        (Profile::Rows {{"Phone", "98450 00000"}, {"Currency", "₹"}}));
}

} // namespace
} // namespace torvane
