/*
 * Opens the record dialogs for hand-made rows and checks what they put on the screen. A row goes
 * in through openFor, which opens the dialog on the fixture's window, moves the window's clock on
 * and returns the sheet's texts as one string, with a label and its value joined by a bar. Labels
 * that carry no telling text are counted by object name with countOf. Both read from the same
 * window, so a test that opens several dialogs pops each one before it opens the next.
 */
#include "ui/desk/record_detail_dialogs.h"

#include "support/sheet_window.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The row Add Row puts into any table.
const Row kAddedDetailRow {{"ID", "1"}, {"Name", "New User"}, {"Email", "new.user@example.com"},
    {"Status", "Active"}, {"Created At", "2025-06-30"}};

class RecordDetailDialogsTest : public ::testing::Test
{
protected:
    QString openFor(const QString &table, const Row &row)
    {
        // A false return fails the test here but does not stop it, so the texts read below could
        // then belong to another sheet.
        EXPECT_TRUE(RecordDetailDialogs::open(window.page, table, row));
        window.clock.advance(400);
        return window.sheetTexts();
    }
    // Looks at the topmost sheet alone and at any depth inside it. A sheet must be open, since
    // last() on an empty list is not allowed.
    int countOf(const char *name) const
    {
        return int(window.navigator->openSheets().last()->findChildren<QLabel *>(name).size());
    }

    test::SheetWindow window;
};

TEST_F(RecordDetailDialogsTest, TheAddedRowShowsFallbacksInEveryDialog)
{
    struct Case
    {
        const char *table;
        QStringList shown;
    };
    // The added row has Name and no Group Name, so the group dialog falls back to N/A, while
    // Created At and Email are keys the dialogs do read. Without a _fullDetails entry the lists
    // count 0.
    const Case cases[] = {
        {"Group Accounts",
            {"Group Account Details - N/A", "Group Name|N/A", "Created At|2025-06-30",
                "Group ID|N/A"}},
        {"Products",
            {"Product Details - N/A", "Product Images (0)", "No product images available",
                "Image Paths|None"}},
        {"Roles", {"Permissions (0)", "No specific permissions defined", "Raw Permissions|None"}},
        {"Organization",
            {"Duroriro Email|new.user@example.com", "Currency|INR", "Owners Information (0)",
                "No owners information available", "Folders (0)", "No folders created"}},
        {"Tax Account", {"Initial Balance|₹0.00", "Account Type|System"}},
    };
    for (const Case &c : cases) {
        const QString texts = openFor(c.table, kAddedDetailRow);
        for (const QString &expected : c.shown)
            EXPECT_TRUE(texts.contains(expected)) << c.table << ": " << expected.toStdString();
        // Closes this dialog before the next case, so that the texts read there come from one
        // sheet.
        window.navigator->pop();
        window.clock.advance(400);
    }
    // A row without Created By counts as a user's group.
    openFor("Group Accounts", kAddedDetailRow);
    EXPECT_EQ(countOf("userGroupBox"), 1);
    // Sales has no detail dialog, and open reports that by returning false.
    EXPECT_FALSE(RecordDetailDialogs::open(window.page, "Sales", kAddedDetailRow));
}

TEST_F(RecordDetailDialogsTest, OnlyTheExactWordSystemMakesASystemGroup)
{
    // The comparison keeps case: "system" gives one system box, "System" gives none.
    for (const char *createdBy : {"system", "System"}) {
        openFor("Group Accounts", {{"Created By", createdBy}});
        EXPECT_EQ(countOf("systemGroupBox"), QString(createdBy) == "system" ? 1 : 0) << createdBy;
        window.navigator->pop();
        window.clock.advance(400);
    }
}

TEST_F(RecordDetailDialogsTest, GstTypeBoxFollowsTheUpperCasedType)
{
    struct Case
    {
        const char *type;
        const char *box;
    };
    // The type is upper-cased but not trimmed: "Input" becomes INPUT and matches, while " INPUT"
    // keeps its space and falls to the standard box.
    const Case cases[]
        = {{"input", "inputTaxBox"}, {"Input", "inputTaxBox"}, {"INPUT", "inputTaxBox"},
            {"output", "outputTaxBox"}, {" INPUT", "standardTaxBox"}, {"", "standardTaxBox"}};
    for (const Case &c : cases) {
        const QString texts = openFor("Tax Account",
            {{"GST Nature", "Goods"}, {"GST Type", c.type}, {"Initial Balance", "1250.00"}});
        EXPECT_EQ(countOf(c.box), 1) << c.type;
        EXPECT_TRUE(texts.contains("GST Details"));
        EXPECT_TRUE(texts.contains("Initial Balance|₹1250.00"));
        window.navigator->pop();
        window.clock.advance(400);
    }
    // The GST section hangs on GST Nature, so a filled GST Type alone does not bring it up.
    EXPECT_FALSE(openFor("Tax Account", {{"GST Nature", ""}, {"GST Type", "INPUT"}})
                     .contains("GST Details"));
}

TEST_F(RecordDetailDialogsTest, TheProductShowsItsOpeningStockAndItsStockOnHand)
{
    // The products loader's row: the product as stored with its stock on hand from the ledger.
    const QString texts = openFor("Products",
        {{"Stock", "9.50"},
            {"_fullDetails", Row {{"opening_stock_units", 12.0}, {"currentStock", 9.5}}}});
    // Three figures from two places: Current Stock repeats the row's own text "9.50", while the
    // other two come from numbers in _fullDetails and show one decimal, 12.0 and 9.5.
    EXPECT_TRUE(texts.contains("Current Stock|9.50"));
    EXPECT_TRUE(texts.contains("Opening Stock|12.0"));
    EXPECT_TRUE(texts.contains("Stock Quantity|9.5"));
}

TEST_F(RecordDetailDialogsTest, ListsCountTheirPiecesAsStored)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("rice.png");
    QImage(40, 20, QImage::Format_RGB32).save(picture);
    // Splitting at the commas gives three pieces, the middle one empty. Image paths drop the empty
    // piece, so the count is 2: one picture that loads and one placeholder for the file that does
    // not exist.
    const QString stored = picture + ",," + dir.filePath("missing.png");
    const QString texts = openFor("Products", {{"_fullDetails", Row {{"image_paths", stored}}}});
    EXPECT_TRUE(texts.contains("Product Images (2)"));
    EXPECT_TRUE(texts.contains("Image Paths|" + stored));
    EXPECT_EQ(countOf("imageTile"), 1);
    EXPECT_EQ(countOf("imagePlaceholderTile"), 1);
    window.navigator->pop();
    window.clock.advance(400);

    EXPECT_EQ(
        RecordDetailDialogs::permissions("Sales, Reports"), QStringList({"Sales", "Reports"}));
    // Permissions keep an empty piece, unlike image paths, so this text gives three entries and
    // three chips.
    EXPECT_EQ(RecordDetailDialogs::permissions("Sales,,Reports").size(), 3);
    openFor("Roles", {{"_fullDetails", Row {{"permissions", "Sales,,Reports"}}}});
    EXPECT_EQ(countOf("permissionChip"), 3);

    const QVariantList owners
        = {Row {{"ownerName", "Asha"}, {"profilePicData", ""}}, Row {{"ownerName", "Ravi"}}};
    const QString organization = openFor("Organization",
        {{"_fullDetails", Row {{"owners", owners}, {"folders", QVariantList {"Bills"}}}}});
    // Matching across the bars also fixes the order: the count, then the owner's heading, then the
    // name.
    EXPECT_TRUE(organization.contains("Owners Information (2)|Owner 1|Name|Asha"));
    EXPECT_TRUE(organization.contains("Owner 2|Name|Ravi"));
    EXPECT_TRUE(organization.contains("Profile Picture|Available"));
    EXPECT_TRUE(organization.contains("Profile Picture|Not Available"));
    EXPECT_TRUE(organization.contains("Folders (1)"));
}

} // namespace
} // namespace torvane
