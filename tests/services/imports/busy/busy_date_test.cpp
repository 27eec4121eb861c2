/*
 * Checks that the date reader accepts the written forms listed here and gives no date for text in
 * another form or for a day the calendar lacks.
 */
#include "services/imports/busy/busy_date.h"

#include <gtest/gtest.h>

using namespace torvane;

TEST(BusyDate, ReadsTheExportsFormsAndRefusesDaysThatDoNotExist)
{
    struct Case
    {
        const char *text;
        // An invalid QDate stands for a refusal, where the reader returns no value at all. The day
        // comes before the month, so 5-1-2024 is 5 January, and 31 February is refused and not
        // rolled into March.
        QDate expected;
    } cases[] = {
        {"15-04-2024", QDate(2024, 4, 15)},
        {"15/04/24", QDate(2024, 4, 15)},
        {"15/04/2024", QDate(2024, 4, 15)},
        {"2024-04-15", QDate(2024, 4, 15)},
        {"20240415", QDate(2024, 4, 15)},
        {"2024-04-15T10:30:00", QDate(2024, 4, 15)},
        {"5-1-2024", QDate(2024, 1, 5)},
        {"31-02-2024", QDate()},
        {"31/02/2024", QDate()},
        {"", QDate()},
        {"15.04.2024", QDate()},
        {"2024-13-01", QDate()},
        {"yesterday", QDate()},
    };
    for (const Case &c : cases) {
        const auto date = BusyDate::read(QString::fromLatin1(c.text));
        if (c.expected.isValid()) {
            EXPECT_EQ(date, c.expected) << c.text;
        } else {
            EXPECT_FALSE(date) << c.text;
        }
    }
}
