/*
 * Runs tables of form input through the organization rules and compares the resulting dates, keys
 * and exact user messages. A check hands back a failure holding a message and a field, or nothing
 * when the input passes, so an empty expected message in a table stands for a pass. Dates travel
 * as day-month-year text, and today's date is passed in where a rule needs it, so the expected
 * values do not depend on the day the tests run. The last test pins the state and industry lists,
 * whose names and positions must stay as they are for its lookups to hold.
 */
#include "services/organization/organization_form_rules.h"

#include "services/base/indian_state.h"
#include "services/organization/default_industries.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace torvane {
namespace {

using Rules = OrganizationFormRules;

// The month text is the day and month on which a financial year opens. With 01-04, 15 March 2025
// is still before the opening day, so the year starts on 01-04-2024, while 1 April 2025 already
// belongs to the new one. With 01-01 the financial year equals the calendar year.
TEST(OrganizationFormRules, StartsTheFinancialYearInTheYearTodayFallsIn)
{
    struct Case
    {
        QDate today;
        const char *month, *start, *end;
    };
    const Case cases[] = {
        {QDate(2025, 3, 15), "01-04", "01-04-2024", "31-03-2025"},
        {QDate(2025, 4, 1), "01-04", "01-04-2025", "31-03-2026"},
        {QDate(2025, 3, 15), "01-01", "01-01-2025", "31-12-2025"},
        {QDate(2024, 1, 1), "01-01", "01-01-2024", "31-12-2024"},
    };
    for (const Case &c : cases) {
        const QString start = Rules::firstFinancialYearStart(c.today, c.month);
        EXPECT_EQ(start, c.start) << c.today.toString().toStdString();
        // The computed start is fed into the end rule, so the two are checked as a pair. The end
        // is the day before the next opening day: 01-04-2024 leads to 31-03-2025.
        EXPECT_EQ(Rules::financialYearEnd(start, c.month, c.today), c.end);
    }
    const QDate today(2025, 6, 1);
    // A start that cannot be read as a date falls back to the year containing today. 1 June 2025
    // lies after 1 April, so the April year ends on 31-03-2026, and the January year ends on
    // 31-12-2025.
    EXPECT_EQ(Rules::financialYearEnd("garbage", "01-04", today), "31-03-2026");
    EXPECT_EQ(Rules::financialYearEnd("", "01-01", today), "31-12-2025");
    // Changing the year type keeps the calendar year of the old start and swaps the day and month,
    // so 01-04-2024 becomes 01-01-2024 although today is in 2025. Unreadable text takes the year
    // from today instead.
    EXPECT_EQ(Rules::startForType("01-04-2024", "01-01", today), "01-01-2024");
    EXPECT_EQ(Rules::startForType("01-01-2024", "01-04", today), "01-04-2024");
    EXPECT_EQ(Rules::startForType("??", "01-04", today), "01-04-2025");
    // The picked day and month give way to the opening day of the year type; 17 September 2030
    // contributes its year, 2030.
    EXPECT_EQ(Rules::startForPickedDate(QDate(2030, 9, 17), "01-04"), "01-04-2030");
    EXPECT_EQ(Rules::isoDate("01-04-2025"), "2025-04-01");
}

TEST(OrganizationFormRules, MakesACaKeyOnlyForCharteredAccountants)
{
    // The tail is one to three digits without a leading zero, then two capital letters, so the
    // test matches a pattern instead of a fixed key. The name part must lose its inner spaces and
    // tab as well as the outer ones, and is put in capitals.
    const QRegularExpression form("^ZCA/2026_ZAMKO_ACMETRADERS_[1-9][0-9]{0,2}[A-Z]{2}$");
    const QString key
        = Rules::zcaKey(DefaultIndustries::kCharteredAccountant, "  acme \t traders ", 2026);
    EXPECT_TRUE(form.match(key).hasMatch()) << key.toStdString();
    // A blank name still gives a key, with nothing between the two underscores.
    EXPECT_TRUE(QRegularExpression("^ZCA/2026_ZAMKO__[1-9]")
                    .match(Rules::zcaKey(DefaultIndustries::kCharteredAccountant, "   ", 2026))
                    .hasMatch());
    EXPECT_EQ(Rules::zcaKey("Retail", "Acme", 2026), "");
}

TEST(OrganizationFormRules, ChecksEachStepInOrderWithTheUsersMessage)
{
    OrganizationDraft draft;
    draft.organizationName = "  ";
    draft.telNo = " ";
    // Name and phone are both blank here, yet the name is reported, because the first failing
    // check ends the run. Blank means empty after trimming.
    EXPECT_EQ(Rules::checkOrganizationInfo(draft)->message, "Organization name is required.");
    EXPECT_EQ(Rules::checkOrganizationInfo(draft)->field, Rules::Field::OrganizationName);
    draft.organizationName = "Acme";
    EXPECT_EQ(Rules::checkOrganizationInfo(draft)->message, "Phone number is required.");
    // Two digits pass, so this step asks for a phone number to be present and not for a
    // full-length one.
    draft.telNo = "98";
    EXPECT_FALSE(Rules::checkOrganizationInfo(draft));

    draft.industryType = DefaultIndustries::kRestaurant;
    EXPECT_EQ(Rules::checkIndustryDetails(draft)->message,
        "FSSAI License Number is required for Restaurant industry.");
    draft.fssaiLicenseNumber = "123";
    EXPECT_FALSE(Rules::checkIndustryDetails(draft));
    // The licence is tied to the restaurant industry: the same empty field passes once the
    // industry is Retail.
    draft.industryType = "Retail";
    draft.fssaiLicenseNumber.clear();
    EXPECT_FALSE(Rules::checkIndustryDetails(draft));

    struct Case
    {
        QList<OwnerDraft> owners;
        const char *message; // empty: passes
    };
    // Owners are numbered from 1 in the messages. The second row lacks name, phone and password
    // but reports the name, so the name is checked first. A password needs both the length and the
    // digits: 1234567 is one short, and abcdefgh has eight characters but no digit.
    const Case cases[] = {
        {{{"", "98", "id", "12345678"}}, "Owner 1 name is required."},
        {{{"", "", "id", ""}}, "Owner 1 name is required."},
        {{{"Asha", " ", "id", "12345678"}}, "Owner 1 phone number is required."},
        {{{"Asha", "98", "id", "12345678"}, {"Ravi", "97", "id", "1234567"}},
            "Owner 2 password must be 8 digits."},
        {{{"Asha", "98", "id", "abcdefgh"}}, "Owner 1 password must be 8 digits."},
        {{{"Asha", "98", "id", "12345678"}, {"Ravi", "97", "id", "12345678"}}, ""},
    };
    for (const Case &c : cases) {
        const auto failure = Rules::checkOwners(c.owners);
        // A pass is turned into a null QString, which compares equal to the empty message in the
        // table.
        EXPECT_EQ(failure ? failure->message : QString(), c.message);
    }
}

TEST(OrganizationFormRules, RefusesAGstinOfTheWrongFormStateOrPan)
{
    struct Case
    {
        const char *gstin, *state, *pan, *category;
        const char *message; // empty: accepted
    };
    // In 27AAPFU0939F1ZV the state code is 27, characters 3 to 12 hold the PAN AAPFU0939F, and the
    // final V is the check character. The refused rows disturb one of these at a time: dropping V
    // leaves 14 characters, and W in its place fails the check. An empty number is accepted, outer
    // spaces are ignored, and an empty PAN field skips the comparison with the PAN inside the
    // number.
    const Case cases[] = {
        {"", "Delhi", "", "Regular", ""},
        {"27AAPFU0939F1ZV", "Maharashtra", "", "Regular", ""},
        {" 27AAPFU0939F1ZV ", "Maharashtra", "AAPFU0939F", "Composition", ""},
        {"27AAPFU0939F1ZV", "Delhi", "", "Regular",
            "GSTIN state code 27 (Maharashtra) does not match the state Delhi (code 07)."},
        {"27AAPFU0939F1Z", "Maharashtra", "", "Regular",
            "GSTIN must be 15 characters long (it has 14)."},
        {"2XAAPFU0939F1ZV", "Maharashtra", "", "Regular",
            "GSTIN must begin with the two digits of its state code."},
        {"27AAPF10939F1ZV", "Maharashtra", "", "Regular",
            "Characters 3 to 12 of the GSTIN must be a PAN (like AAPFU0939F)."},
        {"27AAPFU0939F1ZW", "Maharashtra", "", "Regular",
            "GSTIN check character does not match: please check the number."},
        {"27AAPFU0939F1ZV", "Maharashtra", "AAPFU0939G", "Regular",
            "The PAN inside the GSTIN (AAPFU0939F) differs from the PAN Number AAPFU0939G."},
        {"27AAPFU0939F1ZV", "Maharashtra", "", "Unregistered",
            "An unregistered business has no GSTIN: clear it or choose another GST category."},
    };
    for (const Case &c : cases) {
        OrganizationDraft d;
        d.gstinNumber = c.gstin;
        d.state = c.state;
        d.panNumber = c.pan;
        d.gstCategory = c.category;
        const auto failure = Rules::checkGst(d);
        EXPECT_EQ(failure ? failure->message : QString(), QString(c.message)) << c.gstin;
        if (failure) {
            // Even a clash with the state, the PAN or the category is reported on the GSTIN field,
            // so a form can mark one place.
            EXPECT_EQ(failure->field, Rules::Field::Gstin);
        }
        // Being enabled does not depend on the number being valid. The row with the wrong check
        // character still counts as enabled, since its category is Regular and its number is not
        // blank.
        const bool registered = QString(c.category) != "Unregistered";
        EXPECT_EQ(Rules::gstEnabled(d), registered && !QString(c.gstin).trimmed().isEmpty())
            << c.gstin << " " << c.category;
    }
}

TEST(OrganizationFormRules, NamesTheCredentialThatIsMissing)
{
    struct Case
    {
        const char *email, *password, *digits, *problem;
    };
    const Case cases[] = {
        {" a@b.in ", "pw", "12345678", ""},
        {"  ", "pw", "12345678", "Please fill all fields correctly. Duroriro Email is empty."},
        {"a@b.in", " ", "12345678", "Please fill all fields correctly. Email Password is empty."},
        {"a@b.in", "pw", "1234567",
            "Please fill all fields correctly. 8-Digit Organization Password needs 8 digits (it "
            "has 7)."},
    };
    for (const Case &c : cases) {
        const auto problem = Rules::credentialsProblem(c.email, c.password, c.digits);
        EXPECT_EQ(problem.value_or(QString()), QString(c.problem));
        // The yes-or-no answer must agree with the detailed one for the same input, so complete
        // means that no problem text was returned.
        EXPECT_EQ(Rules::credentialsComplete(c.email, c.password, c.digits), !problem);
    }
}

TEST(IndianState, ListsStatesThenTerritoriesWithTheirGstCodes)
{
    const auto states = IndianState::all();
    // The assertion stops the test before the fixed index below is used on a shorter list. The 28
    // states take indices 0 to 27, so index 28 is the first of the 8 union territories.
    ASSERT_EQ(states.size(), 36);
    EXPECT_EQ(states.first().name, "Andhra Pradesh");
    EXPECT_EQ(states[28].name, "Andaman and Nicobar Islands");
    EXPECT_EQ(std::count_if(states.begin(), states.end(),
                  [](const IndianState &s) { return s.isUnionTerritory; }),
        8);
    struct Case
    {
        const char *name, *gst, *region;
        bool territory;
    };
    const Case cases[] = {{"Haryana", "06", "North", false}, {"Delhi", "07", "North", true},
        {"Andhra Pradesh", "37", "South", false}, {"Ladakh", "38", "North", true}};
    for (const Case &c : cases) {
        const auto state = IndianState::byName(c.name);
        ASSERT_TRUE(state) << c.name;
        EXPECT_EQ(state->gstStateCode, c.gst);
        EXPECT_EQ(state->region, c.region);
        EXPECT_EQ(state->isUnionTerritory, c.territory);
    }
    // Lookup by name is exact: a lower-case letter or a leading space is enough to miss, so
    // callers must pass the listed spelling.
    for (const char *miss : {"delhi", " Delhi", ""})
        EXPECT_FALSE(IndianState::byName(miss)) << miss;
    EXPECT_EQ(DefaultIndustries::all().first().name, "Manufacturing");
    // The ninth entry must carry the same text as the constant that the key test passes to zcaKey.
    EXPECT_EQ(DefaultIndustries::all()[8].name, DefaultIndustries::kCharteredAccountant);
}

} // namespace
} // namespace torvane
