/*
 * Feeds TextSanitizer a table of awkward texts and compares the results: emoji, control
 * characters, lone surrogates and noncharacters go, inner line breaks and tabs stay, and the ends
 * are trimmed. The name and address variants put a fixed text in place of an empty result.
 */
#include "core/text_sanitizer.h"

#include <gtest/gtest.h>

using torvane::TextSanitizer;

TEST(TextSanitizer, RemovesWhatCannotBeShownAndTrims)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("Shree 🙏 Traders"), QStringLiteral("Shree  Traders")},
        {QStringLiteral("🙏🎉"), QString()},
        {QStringLiteral("\n\tLine one\nLine\ttwo \r\n"), QStringLiteral("Line one\nLine\ttwo")},
        {QString::fromUtf16(u"A\u0001B\u007FC\u000BD"), QStringLiteral("ABCD")},
        {QString::fromUtf16(u"\uFEFF Name \uFFFD\uFFFE\uFFFF"), QStringLiteral("Name")},
        {QString(QChar(0xD800)) + QStringLiteral("x"), QStringLiteral("x")},
        {QString(), QString()},
        {QStringLiteral("Mehta & Sons"), QStringLiteral("Mehta & Sons")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextSanitizer::sanitize(c.text), c.expected) << c.text.toStdString();
}

TEST(TextSanitizer, NeverGivesAnEmptyNameOrAddress)
{
    // The fallback is chosen after cleaning, since this input is not empty until its emoji is
    // gone.
    EXPECT_EQ(TextSanitizer::sanitizeOrganizationName(QStringLiteral("🙏")),
        QStringLiteral("Unknown Organization"));
    EXPECT_EQ(
        TextSanitizer::sanitizeOrganizationName(QStringLiteral(" Acme ")), QStringLiteral("Acme"));
    EXPECT_EQ(TextSanitizer::sanitizeAddress(QString()), QStringLiteral("Not specified"));
    EXPECT_EQ(TextSanitizer::sanitizeAddress(QStringLiteral(" Pune ")), QStringLiteral("Pune"));
}
