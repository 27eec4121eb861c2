/*
 * Checks the form and list for GST rates. The first test submits bad input and expects an error
 * beside the field at fault and nothing stored; the second adds one rate, edits another and
 * searches the list. Here save() waits for the rates to be loaded again, so rates() is up to date
 * when it returns, while refused input is submitted directly because no reload is awaited.
 */
#include "ui/gst/window_gst_account_management.h"

#include "services/gst/centralized_gst_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/masters/master_tab_pages.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class WindowGstAccountManagementTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("rates@example.test"); }

    WindowGstAccountManagement *open()
    {
        auto *s = new WindowGstAccountManagement(Row {{"organizationId", "org-r"}});
        QSignalSpy loaded(s, &WindowGstAccountManagement::ratesLoaded);
        w.navigator->push(s);
        EXPECT_TRUE(loaded.wait(3000));
        return s;
    }

    void save(WindowGstAccountManagement *s)
    {
        QSignalSpy loaded(s, &WindowGstAccountManagement::ratesLoaded);
        s->submit();
        ASSERT_TRUE(loaded.wait(3000));
    }

    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(WindowGstAccountManagementTest, RefusesABlankNameAndRatesThatAreNoPercentage)
{
    auto *s = open();
    struct Case
    {
        QString name;
        QString rate;
        QString nameError;
        QString rateError;
    };
    // One screen serves all the cases, so each submit must also remove the error left by the one
    // before. The last case expects no rate error although 100.5 has just caused one.
    const Case cases[] = {{"GST 18", "18%", "", "Enter a valid number"},
        {"GST 18", "-1", "", "Enter a rate from 0 to 100"},
        {"GST 18", "100.5", "", "Enter a rate from 0 to 100"},
        {"   ", "18", "Enter account name", ""}};
    for (const Case &c : cases) {
        s->nameField()->setText(c.name);
        s->rateField()->setText(c.rate);
        s->submit();
        EXPECT_EQ(s->nameField()->errorText(), c.nameError) << c.rate.toStdString();
        EXPECT_EQ(s->rateField()->errorText(), c.rateError) << c.rate.toStdString();
    }
    EXPECT_TRUE(CentralizedGSTService::getGstRates().isEmpty());
}

TEST_F(WindowGstAccountManagementTest, SavesTheTypeAndAnEditKeepsTheHsnCode)
{
    // Stored before the screen opens, so that the first load includes it. The test enters no HSN
    // code in the form, which makes this row show whether an edit keeps it.
    CentralizedGSTService::addGstRate(
        Row {{"rate_name", "GST 5"}, {"rate_percentage", 5}, {"hsn_code", "1006"}});
    auto *s = open();
    s->nameField()->setText("GST 18");
    s->rateField()->setText("18");
    s->setGstType("IGST");
    save(s);
    EXPECT_TRUE(w.messages().contains("GST Account added successfully"));
    // A saved rate leads to the list on tab 1, and editRate() below leads back to the form on tab
    // 0.
    EXPECT_EQ(s->tabs()->currentIndex(), 1);

    Row added;
    for (const Row &row : s->rates())
        if (row.value("name") == "GST 18")
            added = row;
    EXPECT_EQ(added.value("gst_type"), "IGST");
    EXPECT_EQ(added.value("account_type"), "User");

    Row five;
    for (const Row &row : s->rates())
        if (row.value("name") == "GST 5")
            five = row;
    s->editRate(five);
    EXPECT_EQ(s->tabs()->currentIndex(), 0);
    s->rateField()->setText("12");
    save(s);
    EXPECT_TRUE(w.messages().contains("GST Account updated successfully"));
    // Read from the service and not from the screen, to see what was stored. Rows come back under
    // other keys than they were added with: rate_name as name, rate_percentage as rate and
    // hsn_code as hsnCode.
    for (const Row &row : CentralizedGSTService::getGstRates())
        if (row.value("name") == "GST 5") {
            EXPECT_DOUBLE_EQ(row.value("rate").toDouble(), 12.0);
            EXPECT_EQ(row.value("hsnCode"), "1006");
        }

    // The other rate is 12 by now, so 18 matches a single row.
    s->setSearch("18");
    ASSERT_EQ(s->filteredRates().size(), 1);
    // No rate has igst in its name, so the match comes from the type, with letter case ignored.
    s->setSearch("igst");
    EXPECT_EQ(s->filteredRates().size(), 1);
}

} // namespace
} // namespace torvane
