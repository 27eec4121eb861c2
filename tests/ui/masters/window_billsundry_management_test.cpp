/*
 * Drives the bill sundry page inside a test window against a test cloud, and compares what the
 * page shows with the rows in the accounts table. Each test opens a fresh page, waits for its
 * first load, and then acts through widgets found by object name or through the page's own
 * methods. Rows a test needs at the start go in before the page opens, because the list is filled
 * by that load. Saving and deleting finish asynchronously, so their results are checked once
 * actionFinished has arrived.
 */
#include "ui/masters/window_billsundry_management.h"

#include "cloud/client/supabase_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/tables/centralized_data_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class WindowBillsundryManagementTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("owner@example.test"); }

    WindowBillsundryManagement *open()
    {
        auto *s = new WindowBillsundryManagement(Row {});
        // The spy has to exist before the push so that it records the load the push leads to.
        // wait() counts only signals that arrive after it begins, so this relies on the load
        // finishing later from the event loop.
        QSignalSpy loaded(s, &WindowBillsundryManagement::billSundriesLoaded);
        w.navigator->push(s);
        EXPECT_TRUE(loaded.wait(3000));
        return s;
    }
    CentralizedTextField *field(WindowBillsundryManagement *s, const char *name)
    {
        return s->findChild<CentralizedTextField *>(name);
    }
    void act(WindowBillsundryManagement *s, const std::function<void()> &action)
    {
        // Watching starts before the action runs, so a quick finish is not missed. A failed ASSERT
        // here leaves only this helper, and the calling test carries on.
        QSignalSpy done(s, &WindowBillsundryManagement::actionFinished);
        action();
        ASSERT_TRUE(done.wait(3000));
    }
    void sundry(const QString &name, const QString &createdBy, const QString &description = {})
    {
        // Writes straight to the table, past the form's checks, which lets a test seed a row the
        // form would reject, such as one with an empty description.
        db().from("accounts")
            .insert(Row {{"account_name", name}, {"account_type", "BillSundry"},
                {"created_by", createdBy}, {"description", description}})
            .execute();
    }

    // Members are destroyed in reverse order, so the window goes first while the cloud still
    // exists.
    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(WindowBillsundryManagementTest, EmptyViewSaysWhyAndOffersTheFormWithoutSearch)
{
    auto *s = open();
    s->tabs()->setCurrentIndex(1);
    // Each case sets both the search and the origin, so nothing carries over from the previous
    // one. A null origin means no origin filter. Only the search case loses the add button; an
    // origin filter alone changes the title but keeps it.
    const struct
    {
        std::optional<QString> origin;
        const char *search, *title;
        bool button;
    } cases[] = {
        {std::nullopt, "", "No bill sundries found", true},
        {QString("System"), "", "No bill sundries match your filters", true},
        {std::nullopt, "tax", "No bill sundries match your filters", false},
    };
    for (const auto &c : cases) {
        s->findChild<QLineEdit *>("billSundrySearch")->setText(c.search);
        s->setOriginFilter(c.origin);
        const auto views = s->table()->findChildren<QWidget *>("billSundryEmpty");
        ASSERT_FALSE(views.isEmpty());
        QWidget *empty = views.last(); // the newest; earlier ones are on their way out
        EXPECT_EQ(empty->findChild<QLabel *>("billSundryEmptyTitle")->text(), c.title);
        EXPECT_EQ(empty->findChild<QPushButton *>("billSundryEmptyAdd") != nullptr, c.button)
            << c.search;
    }
}

TEST_F(WindowBillsundryManagementTest, AddChecksTheFieldsAndStoresTheDescription)
{
    auto *s = open();
    // A name of spaces counts as empty, and one submit reports both fields at once. This submit is
    // not wrapped in act(), since the errors are read straight after the call.
    field(s, "billSundryNameField")->setText("   ");
    s->submit();
    EXPECT_EQ(field(s, "billSundryNameField")->errorText(), "Enter bill sundry name");
    EXPECT_EQ(field(s, "billSundryDescriptionField")->errorText(), "Enter description");
    EXPECT_TRUE(db().from("accounts").select("id").execute().isEmpty());

    field(s, "billSundryNameField")->setText("  Freight ");
    field(s, "billSundryDescriptionField")->setText("Carriage to buyer");
    // One click moves the sign from adding to subtracting, which is stored below as "deduction".
    s->findChild<QPushButton *>("billSundrySignSwitch")->click();
    EXPECT_EQ(s->findChild<QLabel *>("billSundrySignHint")->text(),
        "This will subtract from the total amount");
    act(s, [s] { s->submit(); });
    EXPECT_TRUE(w.messages().contains("Bill Sundry \"Freight\" added successfully!"));
    EXPECT_EQ(s->tabs()->currentIndex(), 1);
    const Row stored = db().from("accounts").select("*").single();
    EXPECT_EQ(stored.value("description"), "Carriage to buyer");
    EXPECT_EQ(stored.value("sundry_type"), "deduction");
    // The list may still be reloading when actionFinished arrives, so its size is polled instead
    // of read once.
    QTRY_COMPARE(s->billSundries().size(), 1);
}

TEST_F(WindowBillsundryManagementTest, UpdateChangesTheListInPlaceAndLeavesEditMode)
{
    // The empty description makes the first submit in edit mode fail, which shows that updates
    // pass the same checks as additions.
    sundry("Freight", "user", "");
    auto *s = open();
    s->tabs()->setCurrentIndex(1);
    s->selectBillSundry(s->billSundries().value(0));
    EXPECT_EQ(s->findChild<QLabel *>("billSundrySelected")->text(), "Selected: Freight");
    s->editSelectedBillSundry();
    EXPECT_EQ(s->tabs()->currentIndex(), 0);
    EXPECT_FALSE(s->selectedBillSundry().has_value());
    EXPECT_EQ(s->findChild<QLabel *>("billSundryEditingChip")->text(), "Editing: Freight");
    s->submit();
    EXPECT_EQ(field(s, "billSundryDescriptionField")->errorText(), "Enter description");
    field(s, "billSundryNameField")->setText("Freight Out");
    field(s, "billSundryDescriptionField")->setText("By road");
    s->setPositive(false);
    act(s, [s] { s->submit(); });
    EXPECT_TRUE(w.messages().contains("Bill Sundry \"Freight Out\" updated successfully!"));
    EXPECT_FALSE(s->isEditMode());
    // Read without waiting for another load, so the edited row must already be in the page's list
    // by the time the action finishes.
    EXPECT_EQ(s->billSundries().value(0).value("description"), "By road");
    s->selectBillSundry(s->billSundries().value(0));
    s->editSelectedBillSundry();
    EXPECT_FALSE(s->isPositive()) << "the sign saved by the first update";
}

TEST_F(WindowBillsundryManagementTest, DeleteAsksFirstAndKeepsTheSelectionWhenCancelled)
{
    sundry("Freight", "user");
    sundry("Sales Tax", "system");
    auto *s = open();
    // The filter value "System" must match the stored "system", so the comparison cannot depend on
    // case.
    s->setOriginFilter(QString("System"));
    ASSERT_EQ(s->filteredBillSundries().size(), 1);
    s->selectBillSundry(s->filteredBillSundries().value(0));
    s->deleteSelectedBillSundry();
    // Opening and closing a sheet may take some turns of the event loop, so the count is retried
    // both times.
    QTRY_COMPARE(w.openSheets(), 1);
    w.navigator->openSheets().last()->findChild<QPushButton *>("confirmationCancel")->click();
    QTRY_COMPARE(w.openSheets(), 0);
    EXPECT_TRUE(s->selectedBillSundry().has_value());

    s->deleteSelectedBillSundry();
    QTRY_COMPARE(w.openSheets(), 1);
    act(s, [&] {
        w.navigator->openSheets().last()->findChild<QPushButton *>("confirmationConfirm")->click();
    });
    EXPECT_TRUE(w.messages().contains("Bill Sundry \"Sales Tax\" deleted successfully"));
    EXPECT_FALSE(s->selectedBillSundry().has_value());
    // Two rows were seeded and one was deleted, so exactly one must remain.
    EXPECT_EQ(db().from("accounts").select("id").execute().size(), 1);
}

} // namespace
} // namespace torvane
