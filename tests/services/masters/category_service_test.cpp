/*
 * Checks that quick successive creates keep their ids apart and fill the fixed company and
 * description, and that a signed-out create returns a failure row instead of throwing.
 */
#include "services/masters/category_service.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <QSet>

namespace torvane {
namespace {

TEST(CategoryService, CategoriesCreatedInOneBurstGetDistinctThirteenDigitIds)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    // No pause between the creates: an id taken from the clock alone could repeat within such a
    // loop, and the set further down would then hold fewer than twenty entries.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(
            CategoryService::createCategory(QString("Cat %1").arg(i)).value("success").toBool());

    const RowList rows = CategoryService::getAllCategories();
    ASSERT_EQ(rows.size(), 20);
    QSet<QString> ids;
    for (const Row &row : rows) {
        const QString id = row.value("category_id").toString();
        EXPECT_EQ(id.size(), 13) << qPrintable(id);
        ids.insert(id);
        EXPECT_EQ(row.value("company_id").toString(), "default_company");
        EXPECT_EQ(row.value("description").toString(), "Auto-created from import");
    }
    EXPECT_EQ(ids.size(), 20);
}

TEST(CategoryService, SignedOutCreateReportsFailure)
{
    // No user is signed up in this cloud, so the call has no owner to write for.
    test::TestCloud cloud;
    const Row result = CategoryService::createCategory("Grains");
    EXPECT_FALSE(result.value("success").toBool());
    EXPECT_EQ(
        result.value("message").toString(), "Error creating category: User not authenticated");
    EXPECT_TRUE(CategoryService::getAllCategories().isEmpty());
}

} // namespace
} // namespace torvane
