/*
 * Checks loan arithmetic against tables of inputs: installment and total payable, tenure in
 * months, and end date. Figures come back as an optional, so unusable input gives none instead of
 * an error. The three tests share no state.
 */
#include "services/masters/loan_terms.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(LoanTerms, FiguresFollowTheLoanTypeAndHideWhatCannotBeShown)
{
    struct Case
    {
        const char *type;
        const char *amount;
        const char *rate;
        int months;
        std::optional<std::pair<const char *, const char *>> expected;
    };
    // The total is the rounded installment times the months: 8884.88 * 12 = 106618.56. Cash Credit
    // needs no tenure: 1% of 100000 is 1000.00 a month, and twelve of those plus the principal
    // make 112000.00. A zero rate splits a Home loan evenly but gives no figures for Cash Credit.
    const Case cases[] = {
        {"Personal", "100000", "12", 12, {{"8884.88", "106618.56"}}},
        {"Cash Credit", "100000", "12", 0, {{"1000.00", "112000.00"}}},
        {"Home", " 12000 ", "0", 12, {{"1000.00", "12000.00"}}},
        {"Home", "12000", "-1", 12, std::nullopt},
        {"Cash Credit", "12000", "-1", 12, std::nullopt},
        {"Cash Credit", "12000", "0", 12, std::nullopt},
        {"Personal", "1,00,000", "12", 12, std::nullopt},
        {"Personal", "", "12", 12, std::nullopt},
        {"Personal", "NaN", "12", 12, std::nullopt},
        {"Personal", "100000", "12", 0, std::nullopt},
        {"Personal", "1e300", "12", 12, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto figures = LoanTerms::figures(c.type, c.amount, c.rate, c.months);
        // A mismatch must end the test here, because the lines below read both optionals.
        ASSERT_EQ(figures.has_value(), c.expected.has_value()) << c.type << " " << c.amount;
        if (!figures)
            continue;
        EXPECT_EQ(figures->emi.toString(), c.expected->first) << c.type;
        EXPECT_EQ(figures->totalPayable.toString(), c.expected->second) << c.type;
    }
}

TEST(LoanTerms, TenureIsCountedInMonths)
{
    struct Case
    {
        const char *type;
        const char *value;
        const char *custom;
        int months;
    };
    // Custom reads its own text and ignores the value column. A bare 2.5 rounds to 3 months, and
    // "1 year 6 months" gives 12 because the second part is not added. Fractional Years give 0.
    const Case cases[] = {
        {"Months", "12", "", 12},
        {"Years", "5", "", 60},
        {"Years", "2.5", "", 0},
        {"Custom", "12", "2.5", 3},
        {"Custom", "12", "one year", 0},
        {"Custom", "12", "1.5 yrs", 18},
        {"Custom", "12", "1 year 6 months", 12},
        {"Custom", "12", " 18 Months ", 18},
        {"Custom", "12", "", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LoanTerms::monthsOf(c.type, c.value, c.custom), c.months)
            << c.type << " " << c.custom;
}

TEST(LoanTerms, TheEndDateIsWholeCalendarMonthsOn)
{
    EXPECT_EQ(LoanTerms::endDate(QDate(2026, 1, 10), 12), QDate(2027, 1, 10));
    EXPECT_EQ(LoanTerms::endDate(QDate(2026, 1, 10), 24), QDate(2028, 1, 10));
    // A day missing from the target month falls back to its last day, not into March.
    EXPECT_EQ(LoanTerms::endDate(QDate(2026, 1, 31), 1), QDate(2026, 2, 28));
}

} // namespace
} // namespace torvane
