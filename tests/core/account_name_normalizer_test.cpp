/*
 * Feeds fixed texts to the entity decoder and to the full normal form, and compares each whole
 * result. The two are checked apart because decoding alone must leave blanks and letter case as
 * they are. Both sides go through fromUtf8, so characters outside ASCII can stand in the tables.
 */
#include "core/account_name_normalizer.h"

#include <gtest/gtest.h>

using torvane::AccountNameNormalizer;

TEST(AccountNameNormalizer, DecodesTheSixEntitiesInOrderWithoutTrimmingOrLowering)
{
    struct Case
    {
        const char *text;
        const char *decoded;
    };
    // Decoding &amp; comes before &lt;, so "&amp;lt;" first becomes "&lt;" and then "<". An entity
    // without its semicolon stays as written.
    const Case cases[] = {
        {"Cash &amp; Bank", "Cash & Bank"},
        {"&amp;lt;", "<"},
        {"&lt;A&gt; &quot;B&quot; &#39;C&#39;", "<A> \"B\" 'C'"},
        {"  Mixed&nbsp;CASE  ", "  Mixed CASE  "},
        {"&amp", "&amp"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AccountNameNormalizer::decodeHtmlEntities(QString::fromUtf8(c.text)),
            QString::fromUtf8(c.decoded))
            << c.text;
}

TEST(AccountNameNormalizer, NormalFormIsDecodedTrimmedLowerCasedAndCollapsed)
{
    struct Case
    {
        const char *name;
        const char *normal;
    };
    // Tab, line break, U+00A0 and U+2003 count as blanks too, and a run of blanks becomes one
    // space.
    const Case cases[] = {
        {"  Sales&nbsp;&amp; Service   Dept ", "sales & service dept"},
        {" CASH  IN HAND ", "cash in hand"},
        {"cash in hand", "cash in hand"},
        {"Tab\tand\nbreak", "tab and break"},
        {"No\u00a0Break\u2003Em", "no break em"},
        {"ÄRGER", "ärger"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AccountNameNormalizer::normalize(QString::fromUtf8(c.name)),
            QString::fromUtf8(c.normal))
            << c.name;
    EXPECT_TRUE(AccountNameNormalizer::matches(QStringLiteral("RENT"), QStringLiteral("rent")));
    // Blanks are collapsed but not removed, so "rent a" and "renta" remain two names.
    EXPECT_FALSE(AccountNameNormalizer::matches(QStringLiteral("Rent A"), QStringLiteral("RentA")));
}
