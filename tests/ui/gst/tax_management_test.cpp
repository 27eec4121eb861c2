/*
 * Drives the tax account form as a user would, with a test cloud behind it. The fixture's open()
 * shows the screen and waits for its accounts, and save() clicks the button and waits for the
 * action to end, whether it succeeded or was refused. The tests then read the messages, the loaded
 * accounts or the database to see what happened.
 */
#include "ui/gst/tax_management.h"

#include "cloud/client/supabase_service.h"
#include "support/gst_books.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/masters/master_tab_pages.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class TaxManagementTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("tax@example.test"); }

    TaxManagement *open()
    {
        auto *s = new TaxManagement(Row {{"organizationId", "org-t"}});
        QSignalSpy loaded(s, &TaxManagement::taxAccountsLoaded);
        w.navigator->push(s);
        // wait() counts only signals that arrive after it is called, so the load has to finish
        // from the event loop and not inside push(). EXPECT is used because ASSERT cannot leave a
        // function that returns a value.
        EXPECT_TRUE(loaded.wait(3000));
        return s;
    }

    void save(TaxManagement *s)
    {
        QSignalSpy done(s, &TaxManagement::actionFinished);
        QTest::mouseClick(s->findChild<QPushButton *>("taxSaveButton"), Qt::LeftButton);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(done.wait(3000));
    }

    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(TaxManagementTest, AddsATaxAccountAndRefusesADuplicate)
{
    auto *s = open();
    s->nameField()->setText("TDS Payable");
    s->rateField()->setText("10");
    s->descriptionField()->setText("Deducted at source");
    save(s);
    EXPECT_TRUE(w.messages().contains("Tax added successfully"));
    // actionFinished comes before the list is loaded again, so the new account is looked for only
    // after this second wait.
    QSignalSpy loaded(s, &TaxManagement::taxAccountsLoaded);
    ASSERT_TRUE(loaded.wait(3000));
    ASSERT_EQ(s->taxAccounts().size(), 1);
    EXPECT_EQ(s->taxAccounts().first().value("account_type"), "Tax");
    EXPECT_EQ(s->taxAccounts().first().value("description"), "Deducted at source");

    // The same name in lower case counts as a duplicate.
    s->nameField()->setText("tds payable");
    save(s);
    EXPECT_TRUE(
        w.messages().contains("Error adding tax: An account named tds payable already exists"));
}

TEST_F(TaxManagementTest, RefusesToRenameAnAccountVouchersName)
{
    test::insertTaxAccount("Output CGST", "CGST", "Output");
    test::insertTaxAccount("Old Cess", "CESS", "Output");
    // The voucher names Output CGST and leaves Old Cess unused, so one account must refuse a new
    // name and the other accept it.
    test::postGstVoucher("S-1", "SALE", "2024-06-01", {{"Output CGST", 0, 90}});
    auto *s = open();
    ASSERT_EQ(s->taxAccounts().size(), 2);
    s->setSearch("cgst");
    ASSERT_EQ(s->filteredTaxAccounts().size(), 1);

    s->editTax(s->filteredTaxAccounts().first());
    s->nameField()->setText("CGST Out");
    save(s);
    const QString shown = w.messages().join('\n');
    EXPECT_TRUE(shown.contains("cannot be renamed")) << shown.toStdString();
    // A refused save keeps the form in edit mode, so the test leaves that mode itself before it
    // edits the next account.
    EXPECT_TRUE(s->isEditMode());

    s->clearEditMode();
    s->setSearch("old");
    s->editTax(s->filteredTaxAccounts().first());
    s->nameField()->setText("Cess");
    save(s);
    EXPECT_TRUE(w.messages().contains("Tax updated successfully"));
    // Reads the table directly, since save() does not wait for the screen's list to be loaded
    // again.
    EXPECT_TRUE(
        db().from("accounts").select("id").eq("account_name", "Cess").maybeSingle().has_value());
}

} // namespace
} // namespace torvane
