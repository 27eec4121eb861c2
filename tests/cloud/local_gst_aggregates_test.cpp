/*
 * Holds two SQL functions of the store, torvane_gst_nature and torvane_day_text, to the plain SQL
 * expressions they stand for. Each query computes the function and the expression side by side in
 * one row, and the test compares the two columns. No expected value is written by hand, so
 * SQLite's own rules for NULL, number, blob and non-ASCII input decide what is right.
 */
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <string>

namespace torvane {
namespace {

using cloud::SqlValue;

// torvane_gst_nature answers what the CASE over SQLite's upper() and LIKE answers.
TEST(LocalGstAggregates, ReadTheAccountsNatureElseTheLabelsAsSqliteWould)
{
    test::TestCloud cloud;
    cloud.signUp("gst@example.in");
    const std::string sql
        = "SELECT torvane_gst_nature(?1, ?2) AS nature, CASE WHEN coalesce(?1, '') <> '' THEN "
          "upper(?1) WHEN upper(?2) LIKE '%IGST%' THEN 'IGST' WHEN upper(?2) LIKE '%CGST%' THEN "
          "'CGST' WHEN upper(?2) LIKE '%SGST%' THEN 'SGST' ELSE '' END AS expected";
    const SqlValue natures[] = {std::monostate {}, QString(""), QString("cgst"), QString("Igst é")};
    // The order of the CASE decides "IGST and CGST", which must read IGST. "C G S T" and "Freight"
    // match nothing and give an empty text, and SQLite's built-in upper() leaves É as it is.
    const SqlValue labels[] = {std::monostate {}, QString(""), QString("Input CGST 9%"),
        QString("output sgst"), QString("IGST and CGST"), QString("C G S T"), QString("ÉIGST"),
        QString("xSgSt"), QString("Freight"), qint64(12)};
    for (const SqlValue &nature : natures) {
        for (const SqlValue &label : labels) {
            const RowList rows = cloud.backend().aggregate(sql, {nature, label});
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0].value("nature"), rows[0].value("expected"));
        }
    }
}

// torvane_day_text answers what the two GLOBs of a date that reads as a day answer.
TEST(LocalGstAggregates, TellADayTextAsTheGlobsWould)
{
    test::TestCloud cloud;
    // These are SQL literals spliced into the query, not bound values, so that NULL, integers and
    // blobs reach the function with their own types. A bare 'T' after the day still matches, since
    // * accepts nothing, while an 'x' there does not.
    const char *dates[] = {"NULL", "''", "'2024-04-01'", "'2024-04-01T10:00:00'",
        "'2024-04-01 10:00'", "'2024-04-01x'", "'2024-04-01T'", "'2024-4-01'", "'2024/04/01'",
        "'abcd-ef-gh'", "'20240401'", "20240401", "'2024-04-0'", "'٢٠٢٤-04-01'", "'2024-04-01é'",
        "x'323032342d30342d3031'", "x'323032342d30342d303100ff'", "x'323032342d30342d30'",
        "CAST('2024-04-01T09:00' AS BLOB)"};
    for (const char *date : dates) {
        const std::string sql = std::string("SELECT torvane_day_text(x) AS day, (x GLOB "
                                            "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' OR x "
                                            "GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9][T "
                                            "]*') AS expected FROM (SELECT ")
            + date + " AS x)";
        const RowList rows = cloud.backend().aggregate(sql, {});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value("day"), rows[0].value("expected")) << date;
    }
}

} // namespace
} // namespace torvane
