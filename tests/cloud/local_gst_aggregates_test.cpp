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

} // namespace
} // namespace torvane
