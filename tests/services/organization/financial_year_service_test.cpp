/*
 * Covers financial years from date arithmetic to storage: where a year ends, what it is called,
 * which one is current and which one a new year would overlap. The fixture signs in an account,
 * creates years through the service and reads the current flags back through the same listing that
 * callers use. The rule running through the tests is that an organization with a current year
 * keeps exactly one, even when a creation or a switch fails. Organizations and accounts must not
 * see or change each other's years.
 */
#include "services/organization/financial_year_service.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace torvane {
namespace {

using Years = FinancialYearService;

TEST(FinancialYearService, EndsAYearTheDayBeforeItsAnniversaryAndNamesItByBothYears)
{
    struct Case
    {
        const char *start;
        const char *end;
        const char *name;
    };
    // A name has two years when the end falls in the next calendar year, the second cut to two
    // digits, so 2100 gives 00; a January start stays within one year. From 29 February 2024 the
    // anniversary counts as 1 March 2025, so the end is the 28th. QDate::addYears would give 28
    // February, and taking a day off that would end the year on the 27th.
    const Case cases[] = {
        {"2024-04-01", "2025-03-31", "FY 2024-25"},
        {"2023-03-01", "2024-02-29", "FY 2023-24"},
        {"2024-02-29", "2025-02-28", "FY 2024-25"},
        {"2024-01-01", "2024-12-31", "FY 2024"},
        {"2025-01-01", "2025-12-31", "FY 2025"},
        {"2099-07-15", "2100-07-14", "FY 2099-00"},
    };
    for (const Case &c : cases) {
        const QDate start = Years::parseIsoDate(c.start);
        EXPECT_EQ(Years::yearEnd(start).toString(Qt::ISODate), c.end) << c.start;
        EXPECT_EQ(Years::generateYearName(c.start), c.name) << c.start;
    }
    // A day-first date is refused with an exception here, although such dates can occur in stored
    // rows.
    EXPECT_THROW(Years::generateYearName("01-04-2024"), std::invalid_argument);
}

class FinancialYears : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("asha@example.in"); }

    // Takes an ISO start date and derives the name and end from it. A failed creation is recorded
    // with EXPECT, since ASSERT cannot be used in a function that returns a value, and -1 is
    // returned as an id that no row should have.
    qint64 create(const QString &kbz, const QString &start, bool current)
    {
        const QDate from = Years::parseIsoDate(start);
        const auto row = Years::createFinancialYear(kbz, Years::generateYearName(start), start,
            Years::yearEnd(from).toString(Qt::ISODate), current);
        EXPECT_TRUE(row.has_value());
        return row ? row->value("id").toLongLong() : -1;
    }

    // Returns a list rather than one id so that two current years, or none, show up as a failure.
    static QList<qint64> currentIds(const QString &kbz)
    {
        QList<qint64> ids;
        for (const Row &row : Years::getFinancialYears(kbz))
            if (row.value("is_current").toBool())
                ids.append(row.value("id").toLongLong());
        return ids;
    }

    test::TestCloud cloud;
};

TEST_F(FinancialYears, AlwaysLeaveExactlyOneCurrentYearPerOrganization)
{
    const qint64 other = create("KBZ-B", "2024-04-01", true);
    const qint64 first = create("KBZ-A", "2023-04-01", true);
    const qint64 second = create("KBZ-A", "2024-04-01", true);
    EXPECT_EQ(currentIds("KBZ-A"), QList<qint64>({second}));
    // A year created as not current must leave the flag on the second one.
    const qint64 third = create("KBZ-A", "2025-04-01", false);
    EXPECT_EQ(currentIds("KBZ-A"), QList<qint64>({second}));

    // The loop ends on second, and the checks after it rely on that being the current year of
    // KBZ-A.
    for (qint64 id : {first, third, second}) {
        EXPECT_TRUE(Years::setCurrentFinancialYear("KBZ-A", id));
        EXPECT_EQ(currentIds("KBZ-A"), QList<qint64>({id}));
        EXPECT_EQ(Years::getCurrentFinancialYear("KBZ-A")->value("id").toLongLong(), id);
    }
    EXPECT_EQ(currentIds("KBZ-B"), QList<qint64>({other}));

    // A year of another organization cannot be made this one's current year.
    EXPECT_FALSE(Years::setCurrentFinancialYear("KBZ-A", other));
    EXPECT_EQ(currentIds("KBZ-A"), QList<qint64>({second}));
    // An unknown id must be refused before the old flag is lost, or the organization would be left
    // with no current year.
    EXPECT_FALSE(Years::setCurrentFinancialYear("KBZ-A", 999999));
    EXPECT_EQ(currentIds("KBZ-B"), QList<qint64>({other}));
}

TEST_F(FinancialYears, AFailedCreationKeepsTheCurrentYear)
{
    const qint64 current = create("KBZ-A", "2023-04-01", true);
    {
        // The inner block closes this second connection before the service writes again. The
        // trigger is stored in the database file, so it stays in force after that.
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("CREATE TRIGGER refuse_year BEFORE INSERT ON \"financial_years\" "
                 "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    }
    // Only inserts are refused, so clearing the old year's flag would still succeed on its own.
    // The current year survives only if that step is undone or never reached when the insert
    // fails.
    EXPECT_FALSE(Years::createFinancialYear("KBZ-A", "FY 2024-25", "2024-04-01", "2025-03-31", true)
                     .has_value());
    EXPECT_EQ(currentIds("KBZ-A"), QList<qint64>({current}));
}

TEST_F(FinancialYears, ListActiveYearsNewestFirstAndOnlyTheAccountsOwn)
{
    create("KBZ-A", "2023-04-01", false);
    const qint64 hidden = create("KBZ-A", "2022-04-01", false);
    create("KBZ-A", "2024-04-01", true);
    // The row stays in the table but leaves the listing, so 2022 is missing from the names below.
    db().from("financial_years").update(Row {{"is_active", false}}).eq("id", hidden).execute();

    QStringList names;
    for (const Row &row : Years::getFinancialYears("KBZ-A"))
        names.append(row.value("year_name").toString());
    EXPECT_EQ(names, QStringList({"FY 2024-25", "FY 2023-24"}));
    EXPECT_EQ(
        Years::getCurrentFinancialYear("KBZ-A")->value("start_date").toString(), "2024-04-01");

    // The second account asks for the same organization id and still gets nothing, so the id alone
    // does not give access.
    cloud.signUp("other@example.in");
    EXPECT_TRUE(Years::getFinancialYears("KBZ-A").isEmpty());
    EXPECT_FALSE(Years::getCurrentFinancialYear("KBZ-A").has_value());
    SupabaseService::signOut();
    // Signed out, a creation returns no value instead of throwing.
    EXPECT_FALSE(Years::createFinancialYear("KBZ-A", "FY 2026-27", "2026-04-01", "2027-03-31", true)
                     .has_value());
}

} // namespace
} // namespace torvane

namespace torvane {
namespace {

TEST_F(FinancialYears, FindTheYearANewOneWouldOverlapInEitherStoredForm)
{
    create("K1", "2026-04-01", true);
    // Stored directly with day-first dates, because the create helper accepts the ISO form alone.
    // The overlap search has to understand both.
    Years::createFinancialYear("K1", "FY 2024-25", "01-04-2024", "31-03-2025", false);
    create("K2", "2027-04-01", true);
    struct Case
    {
        QDate start, end;
        const char *clash; // empty: none
    };
    // Both ends of a year count as part of it: the second case shares just 31 March 2027 with FY
    // 2026-27, and the third just 1 April 2026. The range from 1 April 2025 to 31 March 2026 fills
    // the gap between the two stored years exactly and clashes with neither.
    const Case cases[] = {
        {{2026, 10, 1}, {2027, 9, 30}, "FY 2026-27"}, {{2027, 3, 31}, {2028, 3, 30}, "FY 2026-27"},
        {{2025, 6, 1}, {2026, 4, 1}, "FY 2026-27"}, {{2025, 3, 1}, {2025, 5, 1}, "FY 2024-25"},
        {{2025, 4, 1}, {2026, 3, 31}, ""},
        {{2027, 4, 1}, {2028, 3, 31}, ""}, // K2's year belongs to another organization
    };
    for (const Case &c : cases) {
        const auto clash = Years::overlappingYear("K1", c.start, c.end);
        EXPECT_EQ(clash ? clash->value("year_name").toString() : QString(), QString(c.clash))
            << c.start.toString(Qt::ISODate).toStdString();
    }
}

} // namespace
} // namespace torvane
