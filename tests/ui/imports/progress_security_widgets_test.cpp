/*
 * Checks the wording of the import progress and of the security panel, with stress on not claiming
 * more than was done. The stage and percentage helpers are plain functions of a progress between 0
 * and 1. The panel is built from a list of checks, each passed, failed or pending, and the summary
 * line may appear only when they have all passed.
 */
#include "ui/imports/progress_security_widgets.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

TEST(ProgressSecurityWidgets, NamesTheStageAndCutsThePercentage)
{
    // The percentage is cut, not rounded, so it cannot read 100% early: 0.996 gives 99.6 and shows
    // 99%. The 0.29 case shows 28% because 0.29 times 100 falls just below 29 in floating point.
    struct Case
    {
        double progress;
        const char *stage;
        const char *percent;
    } cases[] {{0.1, "Validating file fields...", "10%"},
        {0.29, "Checking field compatibility...", "28%"},
        {0.3, "Checking field compatibility...", "30%"}, {0.8, "Parsing product data...", "80%"},
        {0.95, "Finalizing import preparation...", "95%"},
        {0.996, "Finalizing import preparation...", "99%"}, {1.0, "Import ready!", "100%"}};
    for (const Case &c : cases) {
        EXPECT_EQ(ProgressSecurityWidgets::stageText(c.progress), c.stage) << c.progress;
        EXPECT_EQ(ProgressSecurityWidgets::percentText(c.progress), c.percent) << c.progress;
    }
}

TEST(ProgressSecurityWidgets, ShowsOnlyTheChecksMadeAndClaimsAllPassedOnlyWhenTheyDid)
{
    // Only the checks vary between panels. DAT appears nowhere in the arguments but at the end of
    // the path, so the format field has to be derived from it.
    const auto build = [](const QList<ProgressSecurityWidgets::Check> &checks) {
        return std::unique_ptr<QWidget>(ProgressSecurityWidgets::buildSecurityCheckPhase(
            "Parsing data...", "0.1 MB", std::nullopt, QString("C:\\books\\company.dat"),
            std::nullopt, "Auto Complete", checks));
    };
    auto panel = build({{"Format Validation", true, {}}, {"Files Read Whole", false, "x: gone"}});
    EXPECT_EQ(panel->findChildren<QWidget *>("securityCheck").size(), 2);
    // findChild also returns hidden widgets, so null means that the label was not built at all.
    EXPECT_EQ(panel->findChild<QLabel *>("allChecksPassed"), nullptr);
    EXPECT_EQ(panel->findChild<QLabel *>("securityField_File Name")->text(), "company.dat");
    EXPECT_EQ(panel->findChild<QLabel *>("securityField_File Format")->text(), "DAT");
    EXPECT_EQ(panel->findChild<QLabel *>("securityField_Format Recognized")->text(), "No");
    // Checks that were not passed in must not turn up as rows.
    for (const char *claim : {"Virus Scan", "Data Integrity"})
        for (QWidget *row : panel->findChildren<QWidget *>("securityCheck"))
            EXPECT_NE(row->property("label").toString(), claim);

    panel = build({{"Format Validation", true, {}}, {"In-batch Duplicates", true, {}}});
    EXPECT_NE(panel->findChild<QLabel *>("allChecksPassed"), nullptr);
    // An empty result is neither a pass nor a failure, and it must hold back the summary just as a
    // failure does.
    panel = build({{"Format Validation", std::nullopt, {}}});
    EXPECT_EQ(panel->findChild<QLabel *>("allChecksPassed"), nullptr) << "a pending check";
    EXPECT_EQ(ProgressSecurityWidgets::fileNameOf(std::nullopt), "Not Selected");
    EXPECT_EQ(ProgressSecurityWidgets::fileFormatOf(std::nullopt, std::nullopt), "Unknown");
}

} // namespace
} // namespace torvane
