/*
 * Checks the LIKE matcher in two steps. The first test compares LikePattern::matches, for QString
 * and for UTF-8 bytes, with answers written in a table. The second translates patterns with
 * asGlob, runs them in an in-memory SQLite database and takes matches itself as the measure, so it
 * is only as good as the first.
 */
#include "cloud/local/like_pattern.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using torvane::cloud::LikePattern;

// A percent sign stands for any run of characters, also an empty one, and an underscore for
// exactly one; a backslash makes the next character literal. The pattern %\%% thus asks for a
// percent sign anywhere, which "100% Pure" has and "100 Pure" lacks.
TEST(LikePattern, MatchesAsPostgresDoes)
{
    struct Case
    {
        const char *value;
        const char *pattern;
        bool ignoreCase;
        bool matches;
    } cases[] = {
        {"Alpha Traders", "Alpha%", false, true},
        {"Alpha Traders", "alpha%", false, false},
        {"Alpha Traders", "alpha%", true, true},
        {"delta_under", "delta\\_%", false, true},
        {"deltaXunder", "delta\\_%", false, false},
        {"deltaXunder", "delta_under", false, true},
        {"100% Pure", "%\\%%", false, true},
        {"100 Pure", "%\\%%", false, false},
        {"Ēkta Vyāpār", "ē_ta%", true, true},
        {"Ēkta Vyāpār", "ē_ta%", false, false},
        {"abc", "a%c%", false, true},
        {"abcabd", "%abd", false, true},
        {"", "%", false, true},
        {"", "_", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LikePattern::matches(
                      QString::fromUtf8(c.value), QString::fromUtf8(c.pattern), c.ignoreCase),
            c.matches)
            << c.value << " / " << c.pattern;
        // The byte overload must agree on the same table, including the folding of Ē to ē, which
        // takes more than changing ASCII letters.
        EXPECT_EQ(
            LikePattern::matches(QByteArrayView(c.value), QByteArrayView(c.pattern), c.ignoreCase),
            c.matches)
            << "as UTF-8: " << c.value << " / " << c.pattern;
    }
}

// The store's like filter runs as SQLite's GLOB over the translated pattern: it must keep the
// rows the PostgreSQL rule keeps, GLOB's own wildcards and brackets being plain data in a LIKE.
TEST(LikePattern, AsGlobKeepsWhatTheLikeKeeps)
{
    // There is no column for ignoring case, because GLOB is case-sensitive. The date patterns also
    // test length: "____-__-___%" needs at least eleven characters and "2024-04-01" has ten.
    struct Case
    {
        const char *value;
        const char *pattern;
    } cases[] = {
        {"Alpha Traders", "Alpha%"},
        {"Alpha Traders", "alpha%"},
        {"delta_under", "delta\\_%"},
        {"deltaXunder", "delta\\_%"},
        {"100% Pure", "%\\%%"},
        {"100 Pure", "%\\%%"},
        {"Ēkta Vyāpār", "Ē_ta%"},
        {"2024-04-01T10:00:00", "____-__-__%"},
        {"01/04/2024", "____-__-__%"},
        {"2024-04-01", "____-__-___%"},
        {"a*b", "a*b"},
        {"axxb", "a*b"},
        {"a?b", "a?b"},
        {"axb", "a?b"},
        {"[x]", "[x]"},
        {"x", "[x]"},
        {"a\\", "a\\"},
        {"a\\b", "a\\\\b"},
        {"", "%"},
        {"", "_"},
    };
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_stmt *glob = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ?1 GLOB ?2", -1, &glob, nullptr), SQLITE_OK);
    for (const Case &c : cases) {
        // SQLITE_STATIC tells SQLite not to copy the bound text, so this byte array has to stay
        // alive until the step below is done.
        const QByteArray pattern = LikePattern::asGlob(QString::fromUtf8(c.pattern)).toUtf8();
        sqlite3_bind_text(glob, 1, c.value, -1, SQLITE_STATIC);
        sqlite3_bind_text(glob, 2, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(glob), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(glob, 0) == 1,
            LikePattern::matches(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern), false))
            << c.value << " / " << c.pattern << " as " << pattern.constData();
        // A statement that has been stepped must be reset before new values can be bound for the
        // next case.
        sqlite3_reset(glob);
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(glob);
    sqlite3_close(db);
}
