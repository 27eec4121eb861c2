/*
 * Exercises the broker page from form to database and back, along with its list, its pickers and
 * the narrow layout it shares with the transport page. A save writes a broker row and a linked
 * accounts row, so the tests look at both tables as well as at the messages and widgets. Fixture
 * tests open the page, wait for its two loads, and attach a signal spy before each step that
 * finishes later. The last two tests call static helpers and a bare list widget, and need no
 * cloud.
 */
#include "ui/masters/window_broker_management.h"

#include "cloud/client/supabase_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/window_broker_list.h"
#include "ui/masters/window_transport_management.h"
#include "ui/navigation/window_global_sidebar.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/tables/centralized_data_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class BrokerMasterTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("asha@example.in"); }

    WindowBrokerManagement *open(const QString &organizationId = "K1")
    {
        auto *screen = new WindowBrokerManagement(Row {{"organizationId", organizationId}});
        QSignalSpy brokers(screen, &WindowBrokerManagement::brokersLoaded);
        QSignalSpy expenses(screen, &WindowBrokerManagement::expenseAccountsLoaded);
        window.navigator->push(screen);
        // The two loads can finish in either order. While one is being waited for, the other may
        // already have arrived, and wait() would then time out because it needs a new signal.
        // Checking count() first covers that case.
        EXPECT_TRUE(brokers.count() > 0 || brokers.wait(5000));
        EXPECT_TRUE(expenses.count() > 0 || expenses.wait(5000));
        return screen;
    }

    static CentralizedTextField *field(QWidget *screen, const char *name)
    {
        return screen->findChild<CentralizedTextField *>(name);
    }

    // Sets the least a save accepts with the commission section off: a name, a group and an
    // expense account. The expense account is chosen by name only, so no matching accounts row has
    // to exist.
    static void fillValid(WindowBrokerManagement *screen, const QString &name)
    {
        field(screen, "brokerNameField")->setText(name);
        screen->chooseGroup("Sundry Creditors");
        screen->chooseExpenseAccount("Brokerage");
    }

    template <typename Signal> static bool waitFor(WindowBrokerManagement *screen, Signal signal)
    {
        QSignalSpy spy(screen, signal);
        return spy.wait(5000) && spy.first().first().toBool();
    }

    static bool save(WindowBrokerManagement *screen)
    {
        // The spy is in place before the click. The result is true only if the signal comes within
        // five seconds and its first argument reports success, so a timeout and a failed save both
        // give false.
        QSignalSpy finished(screen, &WindowBrokerManagement::saveFinished);
        screen->findChild<QPushButton *>("saveBrokerButton")->click();
        return finished.wait(5000) && finished.first().first().toBool();
    }

    static RowList stored(const char *table)
    {
        // Ordering by id keeps the rows in a stable order, so value(0) is the row with the lowest
        // id.
        return db().from(table).select("*").order("id", cloud::Order::Asc).execute();
    }

    test::TestCloud cloud;
    test::SheetWindow window;
};

TEST_F(BrokerMasterTest, SaveGuardsComeInOrderAndWriteNothing)
{
    struct Case
    {
        const char *label;
        std::function<void(WindowBrokerManagement *)> setUp;
        QString fieldError; // under the name or the commission rate
        QString message; // red message after the fields pass
    };
    // The cases share one page and build on each other, so their order matters. The second leaves
    // a valid name and the commission switch on, the third turns the switch off, and the fourth
    // adds only a group, which leaves the expense account as the sole gap.
    const Case cases[] = {
        {"blank name",
            [](WindowBrokerManagement *s) { field(s, "brokerNameField")->setText("  "); },
            "Enter broker name", ""},
        {"rate only checked with the switch on",
            [](WindowBrokerManagement *s) {
                field(s, "brokerNameField")->setText("Mehta Agencies");
                s->setCommissionSection(true);
            },
            "Enter commission rate", ""},
        {"no group",
            [](WindowBrokerManagement *s) {
                field(s, "brokerNameField")->setText("Mehta Agencies");
                s->setCommissionSection(false);
            },
            "", "Please select a Group Account"},
        {"no expense account",
            [](WindowBrokerManagement *s) { s->chooseGroup("Sundry Creditors"); }, "",
            "Please select a Default Expense Account"},
    };
    WindowBrokerManagement *screen = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        c.setUp(screen);
        screen->findChild<QPushButton *>("saveBrokerButton")->click();
        // Joining both error texts checks two things at once: the expected error is shown and the
        // other field has none. In the second case the name gives "" and the rate gives "Enter
        // commission rate", so an old name error left standing would fail the comparison.
        const QString errors = field(screen, "brokerNameField")->errorText()
            + field(screen, "commissionRateField")->errorText();
        EXPECT_EQ(errors, c.fieldError);
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(window.messages().contains(c.message));
        }
        EXPECT_FALSE(screen->isSaving());
    }
    // Gives a write that was started by mistake time to reach the tables before they are checked
    // for being empty.
    QTest::qWait(50);
    EXPECT_TRUE(stored("accounts").isEmpty());
    EXPECT_TRUE(stored("brokers").isEmpty());
}

TEST_F(BrokerMasterTest, AddSavesListsAndResetsOnlyTheTexts)
{
    WindowBrokerManagement *screen = open();
    // The outer spaces must be trimmed before saving, as the message and the list below show the
    // bare name.
    fillValid(screen, " Mehta Agencies ");
    screen->chooseBrokerType("Commission Agent");
    screen->chooseCommissionType("Flat Amount");
    // A hidden commission rate is still written.
    field(screen, "commissionRateField")->setText("₹500");
    ASSERT_TRUE(save(screen));

    EXPECT_TRUE(window.messages().contains("Broker \"Mehta Agencies\" added successfully!"));
    EXPECT_EQ(screen->currentTab(), 1);
    const Row broker = stored("brokers").value(0);
    // The rate is kept as the typed text, currency sign included, not as a number. The type is
    // stored in its short form, so "Flat Amount" becomes "Flat".
    EXPECT_EQ(broker.value("commission_rate"), "₹500");
    EXPECT_EQ(broker.value("commission_type"), "Flat");
    EXPECT_EQ(broker.value("broker_type"), "Commission Agent");
    // The save also creates an accounts row, and the broker points to it by id. Renaming and
    // deleting depend on this link.
    EXPECT_EQ(broker.value("account_id"), stored("accounts").value(0).value("id"));
    EXPECT_EQ(screen->list()->table()->text(0, 1), "Mehta Agencies");
    EXPECT_EQ(screen->findChild<QLabel *>("brokerCountBadge")->text(), "1");

    // After a save the name, the rate and the default expense account are cleared, while the
    // group, broker type and commission type stay as chosen for the next entry.
    EXPECT_TRUE(field(screen, "brokerNameField")->text().isEmpty());
    EXPECT_TRUE(field(screen, "commissionRateField")->text().isEmpty());
    EXPECT_EQ(screen->defaultExpenseAccount(), std::nullopt);
    EXPECT_EQ(screen->selectedGroup(), "Sundry Creditors");
    EXPECT_EQ(screen->brokerType(), "Commission Agent");
    EXPECT_EQ(field(screen, "commissionTypeField")->text(), "Flat Amount");
}

TEST_F(BrokerMasterTest, EditWritesStoredTextsBackAndRenamesTheAccount)
{
    db().from("accounts")
        .insert(Row {{"account_name", "Mehta Agencies"}, {"account_type", "Broker"}})
        .execute();
    const qint64 accountId = stored("accounts").value(0).value("id").toLongLong();
    // The blank commission_type and the district are there to show that an edit keeps what the
    // user did not touch. The accounts row goes in first because its id is needed here.
    db().from("brokers")
        .insert(Row {{"broker_name", "Mehta Agencies"}, {"organization_id", "K1"},
            {"account_id", accountId}, {"commission_type", ""}, {"district", "Surat"},
            {"group_name", "Sundry Creditors"}, {"default_expense_account", "Brokerage"}})
        .execute();
    WindowBrokerManagement *screen = open();
    screen->editBroker(screen->list()->brokers().first());
    EXPECT_EQ(screen->currentTab(), 0);
    EXPECT_EQ(screen->findChild<QLabel *>("editingChip")->text(), "Editing: Mehta Agencies");
    // A blank stored type is displayed as "Slab-wise", yet the save below must write the blank
    // back. Saving the displayed choice would turn it into "Slab".
    EXPECT_EQ(field(screen, "commissionTypeField")->text(), "Slab-wise");
    EXPECT_FALSE(screen->showsCommissionSection());
    EXPECT_TRUE(window.messages().contains("Broker loaded for editing: Mehta Agencies"));

    field(screen, "brokerNameField")->setText("Mehta & Sons");
    ASSERT_TRUE(save(screen));
    EXPECT_TRUE(window.messages().contains("Broker \"Mehta & Sons\" updated successfully!"));
    const Row broker = stored("brokers").value(0);
    EXPECT_EQ(broker.value("broker_name"), "Mehta & Sons");
    EXPECT_EQ(broker.value("commission_type"), "");
    EXPECT_EQ(broker.value("district"), "Surat");
    // Only the broker's name was edited, so the linked account must have been renamed by the same
    // save.
    EXPECT_EQ(stored("accounts").value(0).value("account_name"), "Mehta & Sons");
    EXPECT_FALSE(screen->isEditMode());
}

TEST_F(BrokerMasterTest, DeleteAsksThenRemovesTheBrokerAndItsAccount)
{
    WindowBrokerManagement *screen = open();
    fillValid(screen, "Mehta Agencies");
    ASSERT_TRUE(save(screen));

    screen->deleteBroker(screen->list()->brokers().first());
    // Nothing is deleted at this point; deleteBroker only opens the question. The spy below can
    // therefore be attached after that call, as long as it comes before the click on confirm.
    EXPECT_EQ(window.navigator->findChild<QLabel *>("confirmationMessage")->text(),
        "Are you sure you want to delete \"Mehta Agencies\"?\n\nThis action cannot be undone.");
    QSignalSpy deleted(screen, &WindowBrokerManagement::deleteFinished);
    window.navigator->findChild<QPushButton *>("confirmationConfirm")->click();
    ASSERT_TRUE(deleted.wait(5000));
    EXPECT_TRUE(deleted.first().first().toBool());
    EXPECT_TRUE(window.messages().contains("Broker \"Mehta Agencies\" deleted successfully"));
    // Both rows must go, or an account without a broker would be left behind.
    EXPECT_TRUE(stored("brokers").isEmpty());
    EXPECT_TRUE(stored("accounts").isEmpty());
    EXPECT_TRUE(screen->list()->brokers().isEmpty());
}

TEST_F(BrokerMasterTest, ExpensePickerOffersOnlyExpenseAccounts)
{
    WindowBrokerManagement *screen = open();
    screen->openExpenseAccountPicker();
    // With no expense accounts the picker does not open at all; the user gets a message instead of
    // an empty sheet.
    EXPECT_TRUE(window.messages().contains("No expense accounts available"));
    EXPECT_EQ(window.openSheets(), 0);

    // Naming the pair type on the first element settles the type of the whole list, which lets the
    // later elements be plain braces.
    for (const auto &[name, type] : {std::pair<QString, QString> {"Brokerage", "Expense"},
             {"Freight", "Expense"}, {"Cash", "Cash"}})
        db().from("accounts")
            .insert(Row {{"account_name", name}, {"account_type", type}})
            .execute();
    // The page works from the names it loaded on opening, so rows inserted afterwards appear only
    // after another load. "Cash" must be left out because of its account type.
    QSignalSpy loaded(screen, &WindowBrokerManagement::expenseAccountsLoaded);
    screen->loadExpenseAccounts();
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(screen->expenseAccounts(), (QStringList {"Brokerage", "Freight"}));
    screen->openExpenseAccountPicker();
    auto *picker = window.sheetContent<AccountSelectionBottomSheet>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->shownItems(), (QStringList {"Brokerage", "Freight"}));
}

TEST_F(BrokerMasterTest, ListPickersOfferTheirChoicesAndWriteTheStoredValue)
{
    struct Case
    {
        const char *field;
        QStringList offered;
        QString choice;
        // Member functions of the page are stored here and called with the page as their argument,
        // so one loop can read a different property for each field.
        std::function<QString(WindowBrokerManagement *)> stored;
        QString expected;
    };
    const Case cases[] = {
        {"brokerTypeField", WindowBrokerManagement::kBrokerTypes, "Clearing Agent",
            &WindowBrokerManagement::brokerType, "Clearing Agent"},
        {"commissionTypeField", {"% Percentage", "Flat Amount", "Slab-wise"}, "% Percentage",
            &WindowBrokerManagement::commissionType, "Percentage"},
        {"applicableOnField", {"Sales", "Purchase", "Both", "Custom"}, "Both",
            &WindowBrokerManagement::commissionApplicableOn, "Both"},
    };
    WindowBrokerManagement *screen = open();
    // The commission fields are used through mouse clicks, so their section is switched on before
    // the loop.
    screen->setCommissionSection(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        QTest::mouseClick(field(screen, c.field)->findChild<QWidget *>("fieldBox"), Qt::LeftButton);
        auto *picker = window.sheetContent<AccountSelectionBottomSheet>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->shownItems(), c.offered);
        // Emits the list's own signal in place of a mouse click on the row. The index is taken
        // from the expected choices, which is valid because the line above has just compared them
        // with the items shown. "Both", for instance, is item 2.
        emit picker->list()->itemClicked(picker->list()->item(int(c.offered.indexOf(c.choice))));
        QCoreApplication::processEvents();
        // The stored value and the field text are checked apart because they can differ: "%
        // Percentage" stays in the field while "Percentage" is what gets saved.
        EXPECT_EQ(c.stored(screen), c.expected);
        EXPECT_EQ(field(screen, c.field)->text(), c.choice);
        EXPECT_EQ(window.openSheets(), 0);
    }
}

TEST_F(BrokerMasterTest, EscapeClosesTheBrokerAndTransportPages)
{
    const std::function<QWidget *()> screens[] = {
        [] {
            return new WindowBrokerManagement(Row {{"organizationId", "K1"}});
        },
        [] {
            return new WindowTransportManagement(Row {{"organizationId", "K1"}});
        },
    };
    for (const auto &make : screens) {
        // QPointer turns null when the widget is destroyed, which makes it possible to prove that
        // the page was deleted and not merely hidden.
        QPointer<QWidget> screen = make();
        window.navigator->push(screen);
        // The depth is 2 because the navigator already holds one page beneath the pushed one.
        ASSERT_EQ(window.navigator->depth(), 2);
        EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
        EXPECT_EQ(window.navigator->depth(), 1);
        // Deferred deletions normally wait for the event loop, so they are delivered by hand
        // before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(screen.isNull());
    }
}

TEST_F(BrokerMasterTest, NarrowBrokerAndTransportPagesOpenTheirSidebarFromTheAppBar)
{
    // At a width of 700 the sidebar is hidden and an app bar with a drawer button is shown
    // instead.
    window.navigator->setGeometry(0, 0, 700, 800);
    const struct
    {
        std::function<QWidget *()> make;
        const char *appBarTitle;
    } cases[] = {
        {[] {
             return new WindowBrokerManagement(Row {{"organizationId", "K1"}});
         },
            "Broker Manager"},
        {[] {
             return new WindowTransportManagement(Row {{"organizationId", "K1"}});
         },
            "Transport Manager"},
    };
    for (const auto &c : cases) {
        QWidget *screen = c.make();
        window.navigator->push(screen);
        // Time here comes from the window's test clock, so it is moved forward by hand to let the
        // push settle before visibility and positions are read.
        window.clock.advance(400);
        QApplication::processEvents();
        auto *sidebar = screen->findChild<WindowGlobalSidebar *>();
        ASSERT_NE(sidebar, nullptr) << c.appBarTitle;
        auto *appBar = screen->findChild<QWidget *>("screenAppBar");
        ASSERT_NE(appBar, nullptr) << c.appBarTitle;
        EXPECT_TRUE(appBar->isVisible()) << c.appBarTitle;
        EXPECT_EQ(screen->findChild<QLabel *>("screenAppBarTitle")->text(), c.appBarTitle);
        EXPECT_FALSE(sidebar->isVisible()) << c.appBarTitle;
        // The title's place is noted before the drawer opens. Events are processed after the click
        // so that a layout change, if there were one, would show in the comparison.
        const QRect page = screen->findChild<QLabel *>("screenAppBarTitle")->geometry();
        screen->findChild<QToolButton *>("screenDrawerButton")->click();
        EXPECT_TRUE(sidebar->isVisible()) << c.appBarTitle;
        QApplication::processEvents();
        // The drawer lies over the page, which keeps its place, and a click beside it closes it.
        EXPECT_EQ(screen->findChild<QLabel *>("screenAppBarTitle")->geometry(), page);
        screen->findChild<QPushButton *>("screenDrawerScrim")->click();
        EXPECT_FALSE(sidebar->isVisible()) << c.appBarTitle;
        window.navigator->pop();
        // Lets the pop finish before the next case pushes its page onto the same navigator.
        window.clock.advance(1000);
    }
}

TEST(WindowBrokerManagement, CommissionTypeChoicesMapBothWays)
{
    struct Case
    {
        QString choice;
        QString stored;
        QString label;
    };
    const Case cases[] = {
        {"% Percentage", "Percentage", "% Percentage"},
        {"Flat Amount", "Flat", "Flat Amount"},
        {"Slab-wise", "Slab", "Slab-wise"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WindowBrokerManagement::commissionTypeFromChoice(c.choice), c.stored);
        EXPECT_EQ(WindowBrokerManagement::commissionTypeLabel(c.stored), c.label);
    }
    // A blank type shares its label with "Slab", so the label alone cannot tell the two apart.
    // Mapping "Slab-wise" back gives "Slab", never a blank.
    EXPECT_EQ(WindowBrokerManagement::commissionTypeLabel(""), "Slab-wise");
}

TEST(WindowBrokerList, SearchAndDetailRowsShowWhatIsStored)
{
    const RowList brokers {
        {{"name", "Mehta Agencies"}, {"contact", "98200"}, {"email", "ops@mehta.in"},
            {"commissionRate", "2%"}, {"commissionType", ""}},
        {{"name", "Zeta Brokers"}, {"contact", "99000"}, {"email", ""}, {"commissionRate", ""},
            {"commissionType", "Flat"}},
    };
    struct Case
    {
        QString query;
        int count;
    };
    // The search ignores case and looks at name, contact and email, but not at the rate, so "2%"
    // finds nothing. The query is not trimmed: " agencies" matches the space inside "Mehta
    // Agencies", while " mehta" fails because nothing precedes the name.
    const Case cases[] = {{"", 2}, {"MEHTA", 1}, {" agencies", 1}, {" mehta", 0}, {"ops@", 1},
        {"99000", 1}, {"2%", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(WindowBrokerList::filter(brokers, c.query).size(), c.count)
            << c.query.toStdString();

    // The rate is followed by the type in brackets, and a blank type leaves them empty. Without a
    // rate the row says "Not Set", even though the second broker has a type.
    EXPECT_EQ(WindowBrokerList::commissionRows(brokers[0]).value(0).second, "2% ()");
    EXPECT_EQ(WindowBrokerList::commissionRows(brokers[1]).value(0).second, "Not Set");
    EXPECT_EQ(WindowBrokerList::commissionRows(brokers[1]).value(3).second, "Not Set");

    test::SheetWindow window;
    WindowBrokerList list;
    list.setBrokers(brokers);
    list.searchField()->setText("nothing matches");
    // Widgets replaced by the search may still await deletion, and findChild would find them, so
    // they are removed first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list.findChild<QLabel *>("emptyTitle"), nullptr);
    // The badge counts the brokers the list was given, not the search matches. The "No brokers
    // found" title belongs to an empty list, so a search without matches does not show it.
    EXPECT_EQ(list.findChild<QLabel *>("brokerCountBadge")->text(), "2");
    list.setBrokers({});
    EXPECT_EQ(list.findChild<QLabel *>("emptyTitle")->text(), "No brokers found");
}

} // namespace
} // namespace torvane
