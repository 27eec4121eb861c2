/*
 * Pins the wording and arithmetic of the rate example that ContractorRateExample::text returns as
 * one string of newline-separated lines. The first test covers the rate types whose text is
 * constant, in English and Hindi. The second covers the type whose figures are computed from the
 * typed rate and the chosen product. Most checks split the string and compare one line, so the
 * order of lines matters as much as their words.
 */
#include "ui/workforce/contractor_rate_example.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Lang = ContractorRateExample::Language;

QString firstRateLine(Lang language, const QString &type, const std::optional<QString> &product,
    const QString &reflection = "Both", const QString &rate = {})
{
    return ContractorRateExample::text(language, type, product, reflection, rate)
        .split('\n')
        .value(0);
}

TEST(ContractorRateExample, EachFixedTypeHasItsOwnTextInBothLanguages)
{
    const struct
    {
        const char *type;
        const char *english;
        const char *hindi;
    } cases[] = {{"Rate Per Day", "Example: Rate = ₹1500/day", "उदाहरण: दर = ₹1500/दिन"},
        {"Rate Per Hour", "Example: Rate = ₹200/hour", "उदाहरण: दर = ₹200/घंटा"},
        {"Rate Per Month", "Example: Rate = ₹45,000/month", "उदाहरण: दर = ₹45,000/महीना"},
        {"Rate Per Week", "Example: Rate = ₹10,500/week", "उदाहरण: दर = ₹10,500/सप्ताह"},
        {"Rate Per Year", "Example: Rate = ₹5,40,000/year", "उदाहरण: दर = ₹5,40,000/साल"},
        {"Fix Amount", "Example: Rate = ₹1,00,000 (Total Project)",
            "उदाहरण: दर = ₹1,00,000 (कुल प्रोजेक्ट)"}};
    for (const auto &c : cases) {
        // These types ignore the product and the typed rate: 999 appears nowhere in the expected
        // line.
        EXPECT_EQ(firstRateLine(Lang::English, c.type, "Cement", "Both", "999"), c.english);
        EXPECT_EQ(firstRateLine(Lang::Hindi, c.type, std::nullopt), c.hindi);
        EXPECT_EQ(
            ContractorRateExample::text(Lang::English, c.type, {}, "Both", {}).split('\n').size(),
            5);
    }
}

TEST(ContractorRateExample, ARateOnProductIsWorkedOutFromTheTypedRate)
{
    // A missing product takes precedence over the typed rate of 10, and the text asks for a
    // product instead.
    EXPECT_TRUE(ContractorRateExample::text(Lang::English, "Rate On Product", {}, "Both", "10")
                    .startsWith("Select a product above"));
    // An empty rate falls back to 50, which gives 50 × 25 = 1250 for the purchase line.
    EXPECT_EQ(ContractorRateExample::text(Lang::English, "Rate On Product", "Cement", "Both", ""),
        "Example: Rate = ₹50/unit of Cement\n"
        "• 10 units sold = ₹50 × 10 = ₹500 commission\n"
        "• 25 units purchased = ₹50 × 25 = ₹1250 commission\n"
        "• Monthly total: 100 units = ₹50 × 100 = ₹5000\n"
        "• This rate applies to: Both sales and purchases\n"
        "• Best for sales agents and procurement contractors");
    EXPECT_EQ(
        firstRateLine(Lang::Hindi, "Rate On Product", "Cement"), "उदाहरण: दर = ₹50/यूनिट Cement का");

    // Rounding touches the printed rate, not the product: 12.5 prints as ₹13, yet 10 units give
    // 125. Halves round away from zero, so -2.5 prints as -3. Text that is not a plain number,
    // "2,500" included, falls back to 50, while spaces around 3 are accepted. The reflection picks
    // this line: 15 units purchased for "Reflect Purchase", otherwise 10 units sold.
    const struct
    {
        const char *rate;
        const char *reflection;
        const char *secondLine;
    } cases[] = {{"12.5", "Both", "• 10 units sold = ₹13 × 10 = ₹125 commission"},
        {"2,500", "Both", "• 10 units sold = ₹50 × 10 = ₹500 commission"},
        {"abc", "Reflect On Sale", "• 10 units sold = ₹50 × 10 = ₹500 commission"},
        {" 3 ", "Reflect Purchase", "• 15 units purchased = ₹3 × 15 = ₹45 commission"},
        {"-2.5", "Reflect On Sale", "• 10 units sold = ₹-3 × 10 = ₹-25 commission"}};
    for (const auto &c : cases)
        EXPECT_EQ(ContractorRateExample::text(
                      Lang::English, "Rate On Product", "Cement", c.reflection, c.rate)
                      .split('\n')
                      .value(1),
            c.secondLine)
            << c.rate;
}

} // namespace
} // namespace torvane
