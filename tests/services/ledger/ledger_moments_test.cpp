#include "services/ledger/ledger_moments.h"
#include "services/ledger/ledger_statement.h"
#include "support/local_zone.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The moments read by hand are those of the general parser, read one after another through one
// reader, as a statement's dates are: texts of a day just read, of another day, of a day read
// before, and texts that begin like a day read but are not plain.
TEST(LedgerMoments, EachTextReadsAsTheGeneralParserReadsItWhateverCameBefore)
{
    const QList<QVariant> values {
        QStringLiteral("2024-04-01T09:00:00.000"),
        QStringLiteral("2024-04-01T10:30:15"),
        QStringLiteral("2024-04-01"),
        QStringLiteral("2024-04-01T25:00:00"),
        QStringLiteral("2024-04-01 10:00:00"),
        QStringLiteral("2024-04-01T10:00"),
        QStringLiteral("2024-04-01T10:00:00.5"),
        QStringLiteral("2024-04-02T00:00:00.000"),
        QStringLiteral("2024-04-01T23:59:59.999"),
        QStringLiteral("2024-04-31T10:00:00"),
        QStringLiteral("2024-04-31T11:00:00"),
        QStringLiteral("0999-01-01T00:00:00"),
        QStringLiteral("not a date"),
        QDate(2024, 4, 1),
        QStringLiteral("2024-04-01T08:00:00.000"),
    };
    LedgerMoments moments;
    for (const QVariant &value : values) {
        const auto date = LedgerStatement::parseDate(value);
        const std::optional<qint64> expected
            = date ? std::optional(date->toMSecsSinceEpoch()) : std::nullopt;
        EXPECT_EQ(moments.of(value), expected) << value.toString().toStdString();
    }
}

// One reader over a year of days, as a statement reads them: its first day far from a change of
// the zone's offset, then the days up to and across each change of London and Santiago, at the
// hours a change moves, read as the general parser reads them.
TEST(LedgerMoments, DaysNearTheZonesChangesReadAsTheGeneralParserReadsThem)
{
    const QStringList hours {QStringLiteral("T00:30:00.000"), QStringLiteral("T01:30:00.000"),
        QStringLiteral("T02:30:00.000"), QStringLiteral("T23:30:00.000"), QString()};
    for (const char *zone : {"UTC", "Asia/Kolkata", "Europe/London", "America/Santiago"}) {
        const test::LocalZone local(zone);
        LedgerMoments moments;
        QList<QVariant> values {QStringLiteral("2024-06-15T12:00:00.000")};
        for (QDate day(2024, 1, 1); day < QDate(2025, 1, 10); day = day.addDays(1))
            for (const QString &hour : hours)
                values.append(day.toString(Qt::ISODate) + hour);
        for (const QVariant &value : values) {
            const auto date = LedgerStatement::parseDate(value);
            ASSERT_TRUE(date.has_value()) << value.toString().toStdString();
            EXPECT_EQ(moments.of(value), date->toMSecsSinceEpoch())
                << zone << " " << value.toString().toStdString();
        }
    }
}

} // namespace
} // namespace torvane
