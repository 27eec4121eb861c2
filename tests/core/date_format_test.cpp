/*
 * Checks how dates are written for people and for storage, and how stored text is read back.
 * Several tests take their expected value from Qt's parser or from parseIso instead of a table,
 * because the quicker readers have to agree with those on odd input too. The tests near the end
 * switch the local time zone, since a stamp without a zone means whatever the local clock meant.
 */
#include "core/date_format.h"
#include "support/local_zone.h"

#include <gtest/gtest.h>

using torvane::DateFormat;

TEST(DateFormat, WritesTheThreeDateForms)
{
    // Day and month are different single digits, so both their order and the leading zeros show.
    const QDate date(2026, 3, 5);
    EXPECT_EQ(DateFormat::display(date), QStringLiteral("05 Mar 2026"));
    EXPECT_EQ(DateFormat::slashed(date), QStringLiteral("05/03/2026"));
    EXPECT_EQ(DateFormat::dashed(date), QStringLiteral("05-03-2026"));
}

TEST(DateFormat, SaysHowLongAgo)
{
    // The present is passed in, so the results do not depend on when the test runs.
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
    struct Case
    {
        qint64 secondsAgo;
        const char *expected;
    };
    // Units are cut off, not rounded: 3599 seconds is 59 minutes and 86399 is 23 hours. A time
    // five minutes ahead reads "Just now", and 40 days stay days.
    const Case cases[] = {
        {0, "Just now"},
        {59, "Just now"},
        {60, "1m ago"},
        {3599, "59m ago"},
        {3600, "1h ago"},
        {86399, "23h ago"},
        {86400, "1d ago"},
        {-300, "Just now"},
        {40 * 86400, "40d ago"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            DateFormat::relative(now.addSecs(-c.secondsAgo), now), QString::fromLatin1(c.expected))
            << c.secondsAgo;
}

TEST(DateFormat, WritesLocalIsoTimeWithMilliseconds)
{
    struct Case
    {
        QDateTime time;
        const char *expected;
    };
    // The year has at least four digits, so 987 becomes "0987" and 12345 keeps all five. An
    // invalid time gives empty text.
    const Case cases[] = {
        {QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 67)), "2026-01-02T03:04:05.067"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999)), "2024-12-31T23:59:59.999"},
        {QDateTime(QDate(987, 6, 5), QTime(0, 0)), "0987-06-05T00:00:00.000"},
        {QDateTime(QDate(12345, 1, 1), QTime(10, 0)), "12345-01-01T10:00:00.000"},
        {QDateTime(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateFormat::isoLocal(c.time), QString::fromLatin1(c.expected)) << c.expected;
    // A time in another zone is written as the local clock shows it.
    const QDateTime utc(QDate(2025, 7, 1), QTime(6, 30, 15, 5), Qt::UTC);
    // The expected text is worked out through toLocalTime, so the check holds in whatever zone the
    // machine uses.
    EXPECT_EQ(DateFormat::isoLocal(utc),
        utc.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
}

TEST(DateFormat, ReadsIsoDatesAndTimesAndNothingElse)
{
    struct Case
    {
        const char *text;
        QDate date; // invalid: not read
    };
    // The stamp ending in Z must keep the day as written, with no shift to the local zone.
    const Case cases[] = {
        {"2025-04-05", QDate(2025, 4, 5)},
        {"2024-04-01T10:30:00", QDate(2024, 4, 1)},
        {"2024-04-01T10:30:00.125", QDate(2024, 4, 1)},
        {"2024-04-01 10:30:00", QDate(2024, 4, 1)},
        {"2024-04-01T09:00:00Z", QDate(2024, 4, 1)},
        {"01/04/2024", QDate()},
        {"", QDate()},
        {"soon", QDate()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DateFormat::parseIso(c.text).date(), c.date) << c.text;
        EXPECT_EQ(DateFormat::parseIsoDate(c.text), c.date) << c.text;
    }
    EXPECT_EQ(DateFormat::dashedMonth(QDate(2025, 4, 5)), QStringLiteral("05-Apr-2025"));
}

TEST(DateFormat, ADayReadsAsTheIsoDateParserReadsIt)
{
    // Holds other separators, impossible days, and signs or blanks where a digit belongs. What
    // counts as right is whatever QDate answers.
    const char *texts[] = {"2024-03-05", "2024/03/05", "2024.03.05", "2024-02-29", "2023-02-29",
        "2024-13-01", "2024-00-10", "0000-01-01", "0001-01-01", "9999-12-31", "2024-0a-05",
        "+024-03-05", " 024-03-05", "2024-03-5 ", "2024-3-5", "2024-03-05 10", "20240305", ""};
    for (const char *text : texts) {
        const QString day = QString::fromLatin1(text);
        const QDate expected = QDate::fromString(day, Qt::ISODate);
        EXPECT_EQ(DateFormat::parseIsoDay(day), expected) << text;
        // parseIsoDate also reads a time after the day, so it is compared only for texts of
        // exactly ten characters.
        if (day.size() == 10) {
            EXPECT_EQ(DateFormat::parseIsoDate(day), expected) << text;
        }
    }
}

TEST(DateFormat, AStampReadsToTheDayTheGeneralParserGivesIt)
{
    // The day part alone does not settle the answer. Minute 60, hour 24 or a letter in the
    // milliseconds must lead to the same day, or the same refusal, as parseIso gives.
    const char *texts[] = {"2024-04-01T10:00:00.000", "2024-04-01 23:59:59.999",
        "2024-04-01T00:00:00", "2024-02-29T12:00:00", "2023-02-29T12:00:00", "2024-04-01T24:00:00",
        "2024-04-01T10:60:00.000", "2024-04-01x10:00:00", " 2024-04-01T10:00:00",
        "2024-04-01T10:00:00.00a", "2024-04-01T10:00:00+05:30", "2024-04-01T10:00:00.000Z",
        "0000-01-01T10:00:00"};
    for (const char *text : texts)
        EXPECT_EQ(DateFormat::parseIsoDate(QString::fromLatin1(text)),
            DateFormat::parseIso(QString::fromLatin1(text)).date())
            << text;
}

TEST(DateFormat, PlainIsoReadsOnlyTheStoredFormsWithoutAZone)
{
    struct Case
    {
        const char *text;
        QDate day; // invalid: not read
        QTime time;
    };
    // A date alone means midnight. Hour 24 is refused here rather than moved on to the next day,
    // and so are a zone letter and a comma before the milliseconds.
    const Case cases[] = {
        {"2024-03-05", QDate(2024, 3, 5), QTime(0, 0)},
        {"2024-03-05T23:59:58", QDate(2024, 3, 5), QTime(23, 59, 58)},
        {"2024-03-05 10:11:12.125", QDate(2024, 3, 5), QTime(10, 11, 12, 125)},
        {"2024-03-05T10:11:12Z", {}, {}},
        {"2024-03-05T24:00:00", {}, {}},
        {"2024-03-05T10:11:12,125", {}, {}},
        {"2024-02-30", {}, {}},
        {"-024-03-05", {}, {}},
        {"2024-3-05x", {}, {}},
        {"", {}, {}},
    };
    for (const Case &c : cases) {
        const auto plain = DateFormat::plainIso(c.text);
        EXPECT_EQ(plain.has_value(), c.day.isValid()) << c.text;
        // Compares only when a value was both expected and returned; a mismatch between the two is
        // already reported above.
        if (plain && c.day.isValid()) {
            EXPECT_EQ(*plain, std::pair(c.day, c.time)) << c.text;
        }
    }
}

using torvane::test::LocalZone;

// A stamp reads back as the local clock when it was taken, in the zone in force then, however
// quickly the zone changes.
TEST(DateFormat, NowIsTheLocalClockOfTheZoneInForce)
{
    // An offset kept from the pass before would show at once: Kolkata is at 5:30 and Kathmandu at
    // 5:45, so the time would be 15 minutes out. Returning to Kolkata checks the change in the
    // other direction.
    for (const char *zone : {"UTC", "Asia/Kolkata", "Asia/Kathmandu", "Asia/Kolkata"}) {
        const LocalZone local(zone);
        // The stamp has milliseconds, so the clock read before and after it bounds it without any
        // tolerance.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QString text = DateFormat::isoLocalNow();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        // The text names no zone, so Qt reads it as local time, which is why the zone must still
        // be in force here.
        const QDateTime read = QDateTime::fromString(text, Qt::ISODateWithMs);
        ASSERT_TRUE(read.isValid()) << zone << " " << qPrintable(text);
        EXPECT_GE(read.toMSecsSinceEpoch(), before) << zone << " " << qPrintable(text);
        EXPECT_LE(read.toMSecsSinceEpoch(), after) << zone << " " << qPrintable(text);
    }
}

// London skips 01:00-02:00 on 31 March 2024 and Santiago skips midnight on 8 September 2024,
// so a date alone there starts at 01:00.
TEST(DateFormat, PlainIsoTimeIsTheGeneralParsersReading)
{
    const char *const texts[]
        = {"2024-03-05", "2024-03-05T23:59:58", "2024-03-05 10:11:12.125", "2024-03-31",
            "2024-03-31T01:30:00", "2024-03-31T02:30:00.500", "2024-09-08", "2024-09-08T00:30:00",
            "2024-10-27T01:30:00", "2024-03-05T10:11:12Z", "2024-03-05T24:00:00", "2024-02-30"};
    for (const char *zone : {"UTC", "Europe/London", "America/Santiago"}) {
        const LocalZone local(zone);
        for (const char *text : texts) {
            const auto plain = DateFormat::plainIsoTime(text);
            // Both plain readers must accept the same texts. The general parser also takes forms
            // they refuse, so a refused text is not compared further.
            EXPECT_EQ(plain.has_value(), DateFormat::plainIso(text).has_value()) << text;
            if (!plain)
                continue;
            const QDateTime general = QDateTime::fromString(text, Qt::ISODate);
            EXPECT_EQ(plain->isValid(), general.isValid()) << zone << " " << text;
            if (general.isValid()) {
                // Compares instants, not clock readings. In London 01:30 comes twice on 27 October
                // 2024, and both readers must choose the same one.
                EXPECT_EQ(plain->toMSecsSinceEpoch(), general.toMSecsSinceEpoch())
                    << zone << " " << text;
            }
        }
    }
}
