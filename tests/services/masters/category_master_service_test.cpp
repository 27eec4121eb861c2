/*
 * Runs the category master calls against the signed-in store that the LedgerBooks fixture
 * provides, then reads the raw rows back, so what is stored and what the service returns are
 * checked separately. Creating, updating and deleting touch the categories table and also try to
 * leave a row in recent_activities. The duplicate check and the search work on lists built in
 * memory and need no stored rows.
 */
#include "services/masters/category_master_service.h"

#include "cloud/client/supabase_service.h"
#include "support/ledger_books.h"

namespace torvane {
namespace {

const Row kCategoryOrganization {{"organizationName", "Asha Textiles"}};

class CategoryMasterServiceTest : public test::LedgerBooks
{
protected:
    // Takes the first category row, so it names the right record only while a test keeps a single
    // category; with no rows it yields an empty string.
    QString onlyId() { return rows("categories").value(0).value("id").toString(); }
};

TEST_F(CategoryMasterServiceTest, CreateTrimsAndStoresABlankDescriptionAsNull)
{
    CategoryMasterService::createCategory("  Steel ", "   ", kCategoryOrganization);
    const Row stored = rows("categories").value(0);
    EXPECT_EQ(stored.value("category_name").toString(), "Steel");
    EXPECT_TRUE(stored.value("description").isNull());
    // The null description comes back from loading as an empty string, so value_or would produce
    // "null" only if the service passed the null through.
    const QList<CategoryModel> loaded = CategoryMasterService::loadCategories();
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0].description.value_or("null"), "");

    const Row trail = rows("recent_activities").value(0);
    EXPECT_EQ(trail.value("change_type").toString(), "CREATE");
    EXPECT_EQ(trail.value("activity_type").toString(), "Category created");
    EXPECT_EQ(trail.value("account_name").toString(), "Steel");
    EXPECT_EQ(trail.value("screen_name").toString(), "category_management");
    EXPECT_EQ(trail.value("owner_name").toString(), "System");
    EXPECT_EQ(trail.value("organization_name").toString(), "Asha Textiles");
}

TEST_F(CategoryMasterServiceTest, DuplicatesIgnoreLetterCaseExceptForTheEditedCategory)
{
    const QList<CategoryModel> listed {
        {"1", "Steel", std::nullopt, std::nullopt}, {"2", "Wood", std::nullopt, std::nullopt}};
    EXPECT_TRUE(CategoryMasterService::isDuplicate(listed, "steel"));
    // The third argument is the id being edited. With "2" the clash with category 1 still counts;
    // with "1" the match is the edited category itself, which may keep its name in other letter
    // case.
    EXPECT_TRUE(CategoryMasterService::isDuplicate(listed, "STEEL", QString("2")));
    EXPECT_FALSE(CategoryMasterService::isDuplicate(listed, "STEEL", QString("1")));
    EXPECT_FALSE(CategoryMasterService::isDuplicate(listed, "Iron"));
}

TEST_F(CategoryMasterServiceTest, SearchLooksAtNameAndDescription)
{
    const QList<CategoryModel> listed {{"1", "Hardware", QString(""), std::nullopt},
        {"2", "Tools", QString("Kitchen Ware"), std::nullopt},
        {"3", "Paint", std::nullopt, std::nullopt}};
    QStringList names;
    for (const CategoryModel &c : CategoryMasterService::filter(listed, "ware"))
        names << c.name;
    EXPECT_EQ(names, QStringList({"Hardware", "Tools"}));
    EXPECT_EQ(CategoryMasterService::filter(listed, "").size(), 3);
}

TEST_F(CategoryMasterServiceTest, UpdateAndDeleteStayWithTheOwner)
{
    CategoryMasterService::createCategory("Steel", "", kCategoryOrganization);
    const QString id = onlyId();
    signInAsOther();
    EXPECT_ANY_THROW(CategoryMasterService::updateCategory(id, "Taken", "", kCategoryOrganization));
    EXPECT_ANY_THROW(CategoryMasterService::deleteCategory(id, "Steel", kCategoryOrganization));
    EXPECT_TRUE(CategoryMasterService::loadCategories().isEmpty());
    signOut();
    EXPECT_ANY_THROW(CategoryMasterService::createCategory("Wood", "", kCategoryOrganization));
}

TEST_F(CategoryMasterServiceTest, ATrailFailureIsOnlyPrinted)
{
    CategoryMasterService::createCategory("Steel", "Sheets", kCategoryOrganization);
    // From here the trail insert fails while the category writes must still go through. The one
    // activity left at the end is the row written by the create above.
    refuse("recent_activities", "INSERT");
    CategoryMasterService::updateCategory(
        onlyId(), "Steel Sheet", " Rolled ", kCategoryOrganization);
    EXPECT_EQ(rows("categories").value(0).value("description").toString(), "Rolled");
    CategoryMasterService::deleteCategory(onlyId(), "Steel Sheet", kCategoryOrganization);
    EXPECT_EQ(count("categories"), 0);
    EXPECT_EQ(count("recent_activities"), 1);
}

} // namespace
} // namespace torvane
