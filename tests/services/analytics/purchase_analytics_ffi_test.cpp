/*
 * Checks that purchase statistics come out the same from the native library and from the C++ code
 * that answers when the library can't be loaded. One table of series and expected results is run
 * through both paths. The library folder decides which path runs; it is static state, so a scope
 * guard changes it and puts the default back. A second library, which counts its results, shows
 * that what it hands out is given back and that a null answer is replaced by the C++ figures.
 */
#include "core/native_library.h"
#include "services/analytics/purchase_analytics_ffi.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace torvane {
namespace {

struct StatisticsCase
{
    const char *name;
    QList<double> values;
    // stdDev divides by the count, not the count less one: {0, 10} gives 5. growth is the
    // percentage from first to last value, and 0 when the first is 0. prediction extends the
    // least-squares line by one step: {-4, -2, -6, -8} has mean -5 and slope -1.6, so 2.5 steps
    // past the middle it reads -9.
    double mean, median, stdDev, min, max, growth, prediction;
    QList<double> windowOf3, windowOf5;
};

const StatisticsCase kStatisticsCases[] = {
    {"none", {}, 0, 0, 0, 0, 0, 0, 0, {}, {}},
    {"one", {5}, 5, 5, 0, 5, 5, 0, 5, {}, {}},
    {"from zero", {0, 10}, 5, 5, 5, 0, 10, 0, 20, {}, {}},
    {"unsorted", {3, 1, 2}, 2, 2, std::sqrt(2.0 / 3), 1, 3, -100.0 / 3, 1, {2}, {}},
    {"negatives", {-4, -2, -6, -8}, -5, -5, std::sqrt(5.0), -8, -2, 100, -9, {-4, -16.0 / 3}, {}},
    {"large", {1e9, 1e9, 1e9, 1e9, 1e9}, 1e9, 1e9, 0, 1e9, 1e9, 0, 1e9, {1e9, 1e9, 1e9}, {1e9}},
    {"shuffled with repeats", {5, 1, 4, 1, 9, 2}, 22.0 / 6, 3, std::sqrt(142.0 / 18), 1, 9, -60,
        18.0 / 105 * 6 + (22 - 18.0 / 105 * 15) / 6, {10.0 / 3, 2, 14.0 / 3, 4}, {4, 17.0 / 5}},
};

// Every figure of one series, by whichever path the bridge takes.
void expectFigures(const StatisticsCase &c)
{
    SCOPED_TRACE(c.name);
    const auto s = PurchaseAnalyticsFFI::getStatistics(c.values);
    EXPECT_NEAR(s.mean, c.mean, 1e-9 * std::max(1.0, std::abs(c.mean)));
    EXPECT_NEAR(s.median, c.median, 1e-9 * std::max(1.0, std::abs(c.median)));
    EXPECT_NEAR(s.stdDev, c.stdDev, 1e-6);
    EXPECT_DOUBLE_EQ(s.min, c.min);
    EXPECT_DOUBLE_EQ(s.max, c.max);
    const auto t = PurchaseAnalyticsFFI::getTrendAnalysis(c.values);
    EXPECT_NEAR(t.growthRate, c.growth, 1e-9);
    EXPECT_EQ(t.count, c.values.size());
    EXPECT_NEAR(PurchaseAnalyticsFFI::getPrediction(c.values), c.prediction,
        1e-6 * std::max(1.0, std::abs(c.prediction)));
    for (const auto &[window, expected] : {std::pair {3, c.windowOf3}, {5, c.windowOf5}}) {
        const auto means = PurchaseAnalyticsFFI::getMovingAverage(c.values, window);
        // A series one value short of the window still answers, with an empty list; a shorter one
        // gives no value. Two values with a window of 3 give an empty list, with a window of 5
        // nothing.
        if (c.values.size() + 1 < window) {
            EXPECT_FALSE(means.has_value()) << "window " << window;
            continue;
        }
        ASSERT_TRUE(means.has_value()) << "window " << window;
        ASSERT_EQ(means->size(), expected.size()) << "window " << window;
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(means->at(i), expected.at(i), 1e-6);
    }
}

// Copying is barred because a copy's destructor would put the default folder back while the first
// guard is still in use.
class PurchaseFfiFolder
{
public:
    explicit PurchaseFfiFolder(const QString &folder)
    {
        PurchaseAnalyticsFFI::setLibraryFolder(folder);
    }
    ~PurchaseFfiFolder() { PurchaseAnalyticsFFI::setLibraryFolder({}); }
    PurchaseFfiFolder(const PurchaseFfiFolder &) = delete;
    PurchaseFfiFolder &operator=(const PurchaseFfiFolder &) = delete;
};

QString purchaseCountingFolder()
{
    return QCoreApplication::applicationDirPath() + "/purchase_counting";
}

TEST(PurchaseAnalyticsFFI, OurLibraryAndTheCppStatisticsGiveTheSameFigures)
{
    ASSERT_TRUE(PurchaseAnalyticsFFI::isNativeLoaded());
    for (const StatisticsCase &c : kStatisticsCases)
        expectFigures(c);

    const QTemporaryDir empty;
    // Declared after the directory, so the folder setting is reset before the directory is
    // removed.
    const PurchaseFfiFolder hidden(empty.path());
    EXPECT_FALSE(PurchaseAnalyticsFFI::isNativeLoaded());
    for (const StatisticsCase &c : kStatisticsCases)
        expectFigures(c);
}

TEST(PurchaseAnalyticsFFI, MovingAverageLengthsFollowTheWindow)
{
    struct Case
    {
        QList<double> values;
        int window;
        std::optional<qsizetype> length;
    };
    const Case cases[] = {{{1, 2, 3}, 3, 1}, {{1, 2, 3, 4}, 5, 0}, {{1, 2, 3}, 5, std::nullopt},
        {{1, 2, 3}, 0, std::nullopt}};
    const QTemporaryDir empty;
    for (const QString &folder : {QString(), empty.path()}) {
        const PurchaseFfiFolder using_(folder);
        for (const Case &c : cases) {
            const auto means = PurchaseAnalyticsFFI::getMovingAverage(c.values, c.window);
            EXPECT_EQ(means.has_value(), c.length.has_value()) << c.window;
            if (means && c.length) {
                EXPECT_EQ(means->size(), *c.length);
            }
        }
    }
}

TEST(PurchaseAnalyticsFFI, EveryResultIsGivenBackOnceAndANullAnswerFallsBack)
{
    const PurchaseFfiFolder counting(purchaseCountingFolder());
    ASSERT_TRUE(PurchaseAnalyticsFFI::isNativeLoaded());
    // This second handle reads the counts, so the checks below depend on it sharing one set of
    // counters with the library the bridge uses.
    const NativeLibrary counters("purchase_analytics_engine",
        {"counting_engine_handed_out", "counting_engine_given_back"}, purchaseCountingFolder());
    ASSERT_TRUE(counters.isLoaded()) << counters.error().toStdString();
    const auto handedOut = counters.function<int (*)()>("counting_engine_handed_out");
    const auto givenBack = counters.function<int (*)()>("counting_engine_given_back");
    // Later checks use the difference from this start, so results handed out earlier in the
    // process don't matter.
    const int before = handedOut();

    PurchaseAnalyticsFFI::getStatistics({1, 2, 3});
    PurchaseAnalyticsFFI::getTrendAnalysis({1, 2, 3});
    PurchaseAnalyticsFFI::getMovingAverage({1, 2, 3, 4}, 3);
    PurchaseAnalyticsFFI::getMovingAverage({1, 2, 3}, 5); // refused before the library
    EXPECT_EQ(handedOut() - before, 3);
    EXPECT_EQ(givenBack(), handedOut());

    // The library answers nothing for this series: the C++ statistics answer instead.
    EXPECT_DOUBLE_EQ(PurchaseAnalyticsFFI::getStatistics({13, 1}).mean, 7);
    EXPECT_DOUBLE_EQ(PurchaseAnalyticsFFI::getTrendAnalysis({13, 26}).growthRate, 100);
    EXPECT_EQ(PurchaseAnalyticsFFI::getMovingAverage({13, 1, 1}, 3), QList<double>({5}));
    // Still 3: the null answers to the three series beginning with 13 were not counted as handed
    // out.
    EXPECT_EQ(handedOut() - before, 3);
    EXPECT_EQ(givenBack(), handedOut());
}

} // namespace
} // namespace torvane
