/*
 * Checks how an organization is read from maps that may use camel-case or column-style keys, and
 * how date-time texts are parsed and written by ModelFields. One test reads a full map, one runs a
 * table of key precedence, and one feeds values of the wrong kind that must raise ModelTypeError.
 * The date test stands apart from the model and goes text to parsed value to text. No state is
 * shared between the tests.
 */
#include "core/models/model_fields.h"
#include "core/models/organization_model.h"

#include <gtest/gtest.h>

#include <functional>

namespace torvane {
namespace {

TEST(OrganizationModel, FillsTheOrganizationMapWithDefaults)
{
    // organizationId and kbz_id hold different texts, so taking the wrong key would show at once.
    // The owner mixes both key styles, ownerId and owner_name, which must work within one entry.
    // Country and currency symbol are left out and have to come from the defaults.
    const Row map {
        {"organizationId", "KBZ1"},
        {"kbz_id", "KBZ-COLUMN"},
        {"organizationName", "Asha Traders"},
        {"telNo", "98450"},
        {"redodivuEmail", "a@x.in"},
        {"password", "12345678"},
        {"owners", QVariantList {Row {{"ownerId", "O1"}, {"owner_name", "Asha"}}}},
    };
    const OrganizationModel m = OrganizationModel::fromMap(map);
    EXPECT_EQ(m.organizationId.value_or(""), "KBZ1");
    EXPECT_EQ(m.organizationName, "Asha Traders");
    EXPECT_EQ(m.telNo, "98450");
    EXPECT_EQ(m.redodivuEmail, "a@x.in");
    ASSERT_EQ(m.owners.size(), 1);
    EXPECT_EQ(m.owners.first().ownerId, "O1");
    EXPECT_EQ(m.owners.first().ownerName, "Asha");
    EXPECT_EQ(m.country, "India");
    EXPECT_EQ(m.currencySymbol, "₹");
    EXPECT_TRUE(m.folders.isEmpty());
    EXPECT_FALSE(m.enableGST);
    EXPECT_FALSE(m.industryType.has_value());
}

TEST(OrganizationModel, TriesItsKeysInOrder)
{
    using Get = std::function<QString(const OrganizationModel &)>;
    // Each row carries its own getter that turns the field under test into text, so that one table
    // can cover texts, optionals and booleans alike.
    struct Case
    {
        const char *what;
        Row map;
        Get get;
        QString expected;
    };
    const Get name = [](const OrganizationModel &m) { return m.organizationName; };
    // The dash stands for an empty optional. None of the expected texts is a dash, so a key that
    // was not read fails the comparison.
    const Get id = [](const OrganizationModel &m) { return m.organizationId.value_or("-"); };
    const Get phone = [](const OrganizationModel &m) { return m.telNo; };
    const Get industry = [](const OrganizationModel &m) { return m.industryType.value_or("-"); };
    const Get start = [](const OrganizationModel &m) { return m.financialYearStart.value_or("-"); };
    const Get currency = [](const OrganizationModel &m) { return m.currencySymbol; };
    // A boolean goes through QString::number as an integer, hence the "0" and "1" in the table.
    const Get gst = [](const OrganizationModel &m) { return QString::number(m.enableGST); };
    const Get composition
        = [](const OrganizationModel &m) { return QString::number(m.isCompositionDealer); };
    // Presence decides, not truth: enableGST false beats gst_enabled 1. A key holding a null
    // QVariant is passed over as if it were missing, so organizationName null lets company_name
    // "B" through. The identifier is sought as organizationId, then companyId, then kbz_id, and
    // changing that order would give existing maps another identifier.
    const Case cases[] = {
        {"camel name wins", {{"organizationName", "A"}, {"company_name", "B"}}, name, "A"},
        {"column name as fallback", {{"company_name", "B"}}, name, "B"},
        {"null counts as absent", {{"organizationName", QVariant()}, {"company_name", "B"}}, name,
            "B"},
        {"organizationId first", {{"companyId", "C"}, {"organizationId", "O"}, {"kbz_id", "K"}}, id,
            "O"},
        {"companyId before kbz_id", {{"companyId", "C"}, {"kbz_id", "K"}}, id, "C"},
        {"kbz_id last", {{"kbz_id", "K"}}, id, "K"},
        {"phone column", {{"phone", "11"}}, phone, "11"},
        {"selected industry first", {{"industry_type", "I"}, {"selectedIndustryType", "S"}},
            industry, "S"},
        {"financial year start", {{"financial_year_start", "2024-04-01"}}, start, "2024-04-01"},
        {"currency column", {{"currency", "INR"}}, currency, "INR"},
        {"enableGST boolean wins", {{"enableGST", false}, {"gst_enabled", 1}}, gst, "0"},
        {"gst_enabled 1", {{"gst_enabled", 1}}, gst, "1"},
        {"gst_enabled true", {{"gst_enabled", true}}, gst, "1"},
        {"gst_enabled 0", {{"gst_enabled", 0}}, gst, "0"},
        {"composition column 1", {{"is_composition_dealer", 1}}, composition, "1"},
        {"composition camel wins", {{"isCompositionDealer", false}, {"is_composition_dealer", 1}},
            composition, "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.get(OrganizationModel::fromMap(c.map)), c.expected) << c.what;
}

TEST(OrganizationModel, RefusesValuesOfTheWrongKind)
{
    // The kind is checked at each depth: owners must be a list, its entries must be maps, and a
    // bad owner_name inside an entry fails the whole organization. The row with enableGST "yes"
    // also has a numeric organizationId, so its error does not tell which of the two values was
    // refused.
    const Row cases[] = {
        {{"organizationName", 12}},
        {{"owners", "Asha"}},
        {{"owners", QVariantList {"Asha"}}},
        {{"folders", "f1"}},
        {{"isCompositionDealer", 1}},
        {{"enableGST", "yes"}, {"organizationId", 5}},
        {{"owners", QVariantList {Row {{"owner_name", 7}}}}},
    };
    for (const Row &map : cases)
        EXPECT_THROW(OrganizationModel::fromMap(map), ModelTypeError);
}

TEST(ModelFields, ParsesIsoDateTimesLenientlyAndWritesThemBack)
{
    struct Case
    {
        const char *text;
        const char *written; // "" when not a date-time
    };
    // A text without a zone keeps its clock time and is written without a suffix, a bare date
    // becoming midnight. A text with an offset is turned into UTC: 10:20:30 at +05:30 is
    // 04:50:30Z. Impossible dates such as 30 February are refused and not rolled over into the
    // next month.
    const Case cases[] = {
        {"2024-05-01", "2024-05-01T00:00:00.000"},
        {"2024-05-01T10:20:30", "2024-05-01T10:20:30.000"},
        {"2024-05-01T10:20:30.250", "2024-05-01T10:20:30.250"},
        {"2024-05-01 10:20:30", "2024-05-01T10:20:30.000"},
        {" 2024-05-01T10:20 ", "2024-05-01T10:20:00.000"},
        {"2024-02-30T10:20:30", ""},
        {"2024-05-01T10:20:30Z", "2024-05-01T10:20:30.000Z"},
        {"2024-05-01T10:20:30+05:30", "2024-05-01T04:50:30.000Z"},
        {"01-05-2024", ""},
        {"yesterday", ""},
        {"2024-13-01", ""},
    };
    for (const Case &c : cases) {
        const auto parsed = ModelFields::parseLenient(c.text);
        EXPECT_EQ(parsed ? ModelFields::isoText(*parsed) : QString(), QString(c.written)) << c.text;
    }
    // The strict parser raises an error for an unreadable text where the lenient one returns an
    // empty optional. Models choose between them according to whether a bad date may be tolerated.
    EXPECT_THROW(ModelFields::parseStrict("soon", "created_at"), ModelTypeError);
}

} // namespace
} // namespace torvane
