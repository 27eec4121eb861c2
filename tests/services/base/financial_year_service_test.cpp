/*
 * Tests financial years from plain date arithmetic up to the vouchers they hold in bounds. The
 * first tests work on dates and text alone; the FinancialYears fixture stores years for a
 * signed-up account and checks the current year, the listing and overlaps. dateRefusal builds the
 * refusal text from a list of ranges, and the last fixture checks that the same text comes back
 * from the voucher saves. The tests that store years need a signed-in account, because the years
 * belong to it.
 */
#include "services/base/financial_year_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_range.h"
#include "services/base/kept_lookups.h"
#include "services/ledger/transaction_service.h"
#include "services/trade/purchase_service.h"
#include "services/trade/sales_service.h"
#include "support/failure_of.h"
#include "support/ledger_books.h"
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
    // The two leap cases pull opposite ways. 2023-03-01 plus a year is 2024-03-01, and a day back
    // is 2024-02-29; stepping back before adding the year would end on 2024-02-28. A start on
    // 2024-02-29 has to end on 2025-02-28, while clamping the anniversary to 28 February first
    // would give 2025-02-27. A year that ends in the calendar year it began in is named by one
    // number; otherwise the last two digits of the end year follow, so 2100 gives "00".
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
    // Naming a year takes ISO text alone and throws on day-first text, although the overlap search
    // further down reads stored years in either form.
    EXPECT_THROW(Years::generateYearName("01-04-2024"), std::invalid_argument);
}

class FinancialYears : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("asha@example.in"); }

    // Derives the name and the end from the start, so a test gives one date per year. When nothing
    // was created it records a failure and returns -1, instead of reading an empty optional.
    qint64 create(const QString &kbz, const QString &start, bool current)
    {
        const QDate from = Years::parseIsoDate(start);
        const auto row = Years::createFinancialYear(kbz, Years::generateYearName(start), start,
            Years::yearEnd(from).toString(Qt::ISODate), current);
        EXPECT_TRUE(row.has_value());
        return row ? row->value("id").toLongLong() : -1;
    }

    // Returns a list rather than one id, so that two current years, or none, show up as a
    // difference. It reads through getFinancialYears and therefore does not see years put away as
    // inactive.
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
    // This year of another organization is current before the others are touched, so a switch that
    // cleared flags without regard to the organization would empty the KBZ-B lists checked below.
    const qint64 other = create("KBZ-B", "2024-04-01", true);
    const qint64 first = create("KBZ-A", "2023-04-01", true);
    const qint64 second = create("KBZ-A", "2024-04-01", true);
    EXPECT_EQ(currentIds("KBZ-A"), QList<qint64>({second}));
    // A year created as not current must leave the flag where it is, even though it is the newest.
    const qint64 third = create("KBZ-A", "2025-04-01", false);
    EXPECT_EQ(currentIds("KBZ-A"), QList<qint64>({second}));

    // The loop ends on second, and the checks after it count on that year being current.
    for (qint64 id : {first, third, second}) {
        EXPECT_TRUE(Years::setCurrentFinancialYear("KBZ-A", id));
        EXPECT_EQ(currentIds("KBZ-A"), QList<qint64>({id}));
        EXPECT_EQ(Years::getCurrentFinancialYear("KBZ-A")->value("id").toLongLong(), id);
    }
    EXPECT_EQ(currentIds("KBZ-B"), QList<qint64>({other}));

    // A year of another organization cannot be made this one's current year.
    EXPECT_FALSE(Years::setCurrentFinancialYear("KBZ-A", other));
    // A refused switch must leave the old flag standing. Clearing it before finding out that the
    // id does not belong to KBZ-A would give an empty list here.
    EXPECT_EQ(currentIds("KBZ-A"), QList<qint64>({second}));
    EXPECT_FALSE(Years::setCurrentFinancialYear("KBZ-A", 999999));
    EXPECT_EQ(currentIds("KBZ-B"), QList<qint64>({other}));
}

TEST_F(FinancialYears, AFailedCreationKeepsTheCurrentYear)
{
    const qint64 current = create("KBZ-A", "2023-04-01", true);
    {
        // Opens the database file directly to plant a trigger that aborts inserts into the years
        // table. The enclosing braces close this connection before the service writes.
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("CREATE TRIGGER refuse_year BEFORE INSERT ON \"financial_years\" "
                 "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    }
    EXPECT_FALSE(Years::createFinancialYear("KBZ-A", "FY 2024-25", "2024-04-01", "2025-03-31", true)
                     .has_value());
    // The creation asked to be current, which means taking the flag from the old year as well as
    // inserting the new one. When the insert fails, the old year must still hold the flag.
    EXPECT_EQ(currentIds("KBZ-A"), QList<qint64>({current}));
}

TEST_F(FinancialYears, ListActiveYearsNewestFirstAndOnlyTheAccountsOwn)
{
    create("KBZ-A", "2023-04-01", false);
    const qint64 hidden = create("KBZ-A", "2022-04-01", false);
    create("KBZ-A", "2024-04-01", true);
    // Puts the year away by its is_active flag; the row stays in the table but must drop out of
    // the listing.
    db().from("financial_years").update(Row {{"is_active", false}}).eq("id", hidden).execute();

    QStringList names;
    for (const Row &row : Years::getFinancialYears("KBZ-A"))
        names.append(row.value("year_name").toString());
    EXPECT_EQ(names, QStringList({"FY 2024-25", "FY 2023-24"}));
    EXPECT_EQ(
        Years::getCurrentFinancialYear("KBZ-A")->value("start_date").toString(), "2024-04-01");

    // Signing up moves the session to the new account. The organization id stays the same, yet
    // nothing is found, since the rows belong to the first account.
    cloud.signUp("other@example.in");
    EXPECT_TRUE(Years::getFinancialYears("KBZ-A").isEmpty());
    EXPECT_FALSE(Years::getCurrentFinancialYear("KBZ-A").has_value());
    SupabaseService::signOut();
    // Without a session the creation answers with an empty optional and does not throw.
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
    // Stored day-first on purpose, so it bypasses the create helper, which parses ISO dates and
    // would refuse this text when naming the year.
    Years::createFinancialYear("K1", "FY 2024-25", "01-04-2024", "31-03-2025", false);
    create("K2", "2027-04-01", true);
    struct Case
    {
        QDate start, end;
        const char *clash; // empty: none
    };
    // Both ends of a range count as inside it. A new year starting on 2027-03-31 or ending on
    // 2026-04-01 shares a single day with FY 2026-27 and clashes. The range 2025-04-01 to
    // 2026-03-31 fits exactly between the two stored years, one ending the day before and the
    // other starting the day after, so it is free.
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

TEST(FinancialYearService, RefusesAVoucherDayOutsideEveryYearNamingTheirDates)
{
    const DateRange fy2324 {QDate(2023, 4, 1), QDate(2024, 3, 31)};
    const DateRange fy2526 {QDate(2025, 4, 1), QDate(2026, 3, 31)};
    const DateRange fy2627 {QDate(2026, 4, 1), QDate(2027, 3, 31)};
    struct Case
    {
        QList<DateRange> years;
        QDate day;
        const char *refusal; // empty: none
    };
    // Years that follow each other without a gap are told as one span: 2025-26 ends on 31/03/2026
    // and 2026-27 starts the next day, giving 01/04/2025 to 31/03/2027. With a gap between them
    // both spans are named, oldest first, though the list is given newest first. The wording
    // follows the number of years, not of spans, so the merged span still says "years" and "them".
    const Case cases[] = {
        {{fy2627}, {2026, 4, 1}, ""},
        {{fy2627}, {2027, 3, 31}, ""},
        {{fy2627}, {2027, 5, 15},
            "The date 15/05/2027 is outside the financial year 01/04/2026 to 31/03/2027. Choose "
            "a date within it."},
        {{fy2627}, {2026, 3, 31},
            "The date 31/03/2026 is outside the financial year 01/04/2026 to 31/03/2027. Choose "
            "a date within it."},
        {{}, {2027, 5, 15}, ""}, // no year recorded: nothing to hold the day to
        {{fy2627, fy2526}, {2027, 5, 15},
            "The date 15/05/2027 is outside the financial years 01/04/2025 to 31/03/2027. Choose "
            "a date within them."},
        {{fy2627, fy2324}, {2025, 1, 1},
            "The date 01/01/2025 is outside the financial years 01/04/2023 to 31/03/2024 and "
            "01/04/2026 to 31/03/2027. Choose a date within them."},
        {{fy2627, fy2324}, {2023, 9, 1}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Years::dateRefusal(c.day, c.years).value_or(QString()), QString(c.refusal))
            << c.day.toString(Qt::ISODate).toStdString();
}

// The organization's year 2026-27, and a voucher of every kind a form saves.
class VoucherDatesInTheYear : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        for (const char *name : {"Cash", "Sales", "Rao Stores"})
            account(name);
        db().from("financial_years")
            .insert(Row {{"kbz_id", "org-1"}, {"year_name", "FY 2026-27"},
                {"start_date", "2026-04-01"}, {"end_date", "2027-03-31"}, {"is_current", true}})
            .execute();
    }
};

TEST_F(VoucherDatesInTheYear, EverySaveRefusesADayOutsideTheYear)
{
    const QString refusal = "The date 15/05/2027 is outside the financial year 01/04/2026 to "
                            "31/03/2027. Choose a date within it.";
    const RowList lines {Row {{"account", "Cash"}, {"debitAmount", 100}},
        Row {{"account", "Sales"}, {"creditAmount", 100}}};
    const RowList items {
        Row {{"product_name", "Tea"}, {"qty", 1}, {"price", 100}, {"amount", 100}}};
    using Save = std::function<void(const QDateTime &)>;
    // Turns any of the five ledger creators, which take the same arguments, into a Save that
    // varies only in the day. The creator is captured by value because it is a parameter that ends
    // with this call; lines lives as long as the test.
    const auto ledger = [&lines](auto create) {
        return Save([&lines, create](
                        const QDateTime &day) { create(lines, "note", day, "V-1", 100, 100); });
    };
    // The trade saves report a failure in their result row, while the ledger ones throw. Throwing
    // here lets one check serve both; the text comes from "error", or from "message" when that key
    // is absent.
    const auto refused = [](const Row &result) {
        if (!result.value("success").toBool())
            throw std::runtime_error(
                result.value("error", result.value("message")).toString().toStdString());
    };
    const struct
    {
        const char *kind;
        Save save;
    } cases[] = {
        {"receipt", ledger(&TransactionService::createReceipt)},
        {"payment", ledger(&TransactionService::createPayment)},
        {"journal", ledger(&TransactionService::createJournal)},
        {"contra", ledger(&TransactionService::createContra)},
        {"bank", ledger(&TransactionService::createBankTransaction)},
        {"sale",
            [&](const QDateTime &day) {
                refused(SalesService::saveSale("Rao Stores", {}, {}, {}, {}, "GST", items, "Main",
                    "", {}, day, "S-1", std::nullopt));
            }},
        {"purchase",
            [&](const QDateTime &day) {
                refused(PurchaseService::savePurchase(
                    {}, {}, "GST", items, "Main", "", "Rao Stores", "WindowsApp", day, "P-1"));
            }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_TRUE(test::failureOf([&] {
            c.save(QDateTime(QDate(2027, 5, 15), QTime(9, 0)));
        }).contains(refusal));
        // Counted after each kind, so a save that posted before refusing is caught under its own
        // trace.
        EXPECT_EQ(count("transactions"), 0);
    }
    EXPECT_EQ(count("sales") + count("purchases"), 0);

    // Within the year each posts, and an update cannot move a voucher out of it.
    ledger (&TransactionService::createReceipt)(QDateTime(QDate(2027, 3, 31), QTime(9, 0)));
    const QString id = rows("transactions").first().value("id").toString();
    EXPECT_TRUE(test::failureOf([&] {
        TransactionService::updateReceipt(
            lines, "note", QDateTime(QDate(2027, 4, 1), QTime(9, 0)), id, "V-1", 100, 100);
    }).contains("The date 01/04/2027 is outside"));
    // The refused update must leave the stored day untouched; the first ten characters are the
    // date without its time.
    EXPECT_EQ(
        rows("transactions").first().value("transaction_date").toString().left(10), "2027-03-31");
}

// An import run keeps the years it read; a year added or put away meanwhile counts at once.
TEST_F(VoucherDatesInTheYear, ARunKeepingItsLookUpsSeesTheYearsChangedDuringIt)
{
    KeptLookups kept;
    const KeptLookups::Scope scope(kept);
    const QDate day(2027, 5, 15);
    // This call makes the run read the years. Without it nothing would be kept yet, and the insert
    // below could not show that a kept answer is given up.
    EXPECT_TRUE(Years::voucherDateRefusal(day).has_value());
    db().from("financial_years")
        .insert(Row {{"kbz_id", "org-1"}, {"year_name", "FY 2027-28"}, {"start_date", "2027-04-01"},
            {"end_date", "2028-03-31"}, {"is_current", false}})
        .execute();
    EXPECT_EQ(Years::voucherDateRefusal(day), std::nullopt);
    db().from("financial_years")
        .update(Row {{"is_active", false}})
        .eq("year_name", "FY 2027-28")
        .execute();
    EXPECT_EQ(Years::voucherDateRefusal(day).value_or(QString()),
        "The date 15/05/2027 is outside the financial year 01/04/2026 to 31/03/2027. Choose a "
        "date within it.");
}

} // namespace
} // namespace torvane
