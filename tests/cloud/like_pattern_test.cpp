#include "cloud/local/like_pattern.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using torvane::cloud::LikePattern;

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
        EXPECT_EQ(
            LikePattern::matches(QByteArrayView(c.value), QByteArrayView(c.pattern), c.ignoreCase),
            c.matches)
            << "as UTF-8: " << c.value << " / " << c.pattern;
    }
}
