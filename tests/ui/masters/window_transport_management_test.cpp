/*
 * Drives the transport form, its list and the type picker as a user would, then compares what the
 * widgets show with the rows held in the database. Each screen test goes through open(), which
 * waits for the first load, and finds its fields by object name. A full save goes through save(),
 * which waits for the screen's finishing signal, so the tables read by stored() are settled by
 * then. The last two tests need no account: one calls static functions of the list, the other
 * shows the type sheet in a window of its own.
 */
#include "ui/masters/window_transport_management.h"

#include "cloud/client/supabase_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/masters/window_transport_list.h"
#include "ui/masters/window_transport_type_sheet.h"
#include "ui/tables/centralized_data_table.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// GoogleTest builds a new fixture for each test, so no rows or messages carry over in its members.
// The window is declared after the cloud and is therefore destroyed first, while the cloud still
// exists.
class TransportMasterTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("asha@example.in"); }

    // Returns the screen only after its transports have loaded, so callers can read the list at
    // once. The spy is attached after the push, so it relies on the load finishing later, from the
    // event loop. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    WindowTransportManagement *open()
    {
        auto *screen = new WindowTransportManagement(Row {{"organizationId", "K1"}});
        window.navigator->push(screen);
        QSignalSpy loaded(screen, &WindowTransportManagement::transportsLoaded);
        EXPECT_TRUE(loaded.wait(5000));
        return screen;
    }

    // The name must be the object name of a text field inside the screen, as callers use the
    // result without a null check.
    static CentralizedTextField *field(QWidget *screen, const char *name)
    {
        return screen->findChild<CentralizedTextField *>(name);
    }

    // Gives the flag carried by saveFinished, but also false when no signal comes within five
    // seconds. A test that expects a failure must therefore check the reason as well, as the
    // failed save test does with its message.
    static bool save(WindowTransportManagement *screen)
    {
        QSignalSpy finished(screen, &WindowTransportManagement::saveFinished);
        screen->findChild<QPushButton *>("saveTransportButton")->click();
        if (!finished.wait(5000))
            return false;
        return finished.first().first().toBool();
    }

    // Reads the table itself rather than the screen's copy, so a change that only reached the
    // widgets is noticed.
    static RowList stored(const char *table) { return db().from(table).select("*").execute(); }

    test::TestCloud cloud;
    test::SheetWindow window;
};

TEST_F(TransportMasterTest, SaveIsRefusedUntilTheRequiredFieldsAreFilled)
{
    struct Case
    {
        const char *name;
        bool bank;
        // Maps a field's object name to the error it must show. Fields left out are not checked,
        // and an empty text demands that the field shows no error.
        QMap<QString, QString> expectedErrors;
    };
    // Three spaces count as no name. The second case has a name but switches the bank details on,
    // which makes four bank fields required while the branch address stays optional.
    const Case cases[] = {
        {"   ", false, {{"transportNameField", "Enter transport name"}}},
        {"Sharma Roadways", true,
            {{"accountHolderField", "Required"}, {"accountNumberField", "Required"},
                {"ifscCodeField", "Required"}, {"branchNameField", "Required"},
                {"branchAddressField", ""}}},
    };
    WindowTransportManagement *screen = open();
    for (const Case &c : cases) {
        field(screen, "transportNameField")->setText(c.name);
        screen->setBankDetailsEnabled(c.bank);
        // Clicked directly instead of through save(), since a refused form is judged by its state
        // right after the click and there is no result to wait for.
        screen->findChild<QPushButton *>("saveTransportButton")->click();
        EXPECT_FALSE(screen->isSaving());
        for (auto it = c.expectedErrors.begin(); it != c.expectedErrors.end(); ++it)
            EXPECT_EQ(field(screen, it.key().toUtf8())->errorText(), it.value()) << c.name;
    }
    // Gives a write started by mistake time to land. Without the pause, empty tables could merely
    // mean that nothing had been written yet.
    QTest::qWait(50);
    EXPECT_TRUE(stored("accounts").isEmpty());
    EXPECT_TRUE(stored("transports").isEmpty());
}

TEST_F(TransportMasterTest, AddWithoutGroupOrTypeListsTheTransportWithTheSwitchOffColumns)
{
    WindowTransportManagement *screen = open();
    // The spaces around the name are there to be trimmed: the stored row below holds it without
    // them.
    field(screen, "transportNameField")->setText(" Sharma Roadways ");
    field(screen, "contactField")->setText("98100 12345");
    screen->setBankDetailsEnabled(true);
    field(screen, "accountNumberField")->setText("001234567890");
    field(screen, "ifscCodeField")->setText("HDFC0000123");
    // Turning the switch off drops what was typed there.
    screen->setBankDetailsEnabled(false);
    EXPECT_TRUE(field(screen, "accountNumberField")->text().isEmpty());
    ASSERT_TRUE(save(screen));

    // Tab 1 holds the list and tab 0 the form, so a successful add moves the user on to the list.
    EXPECT_EQ(screen->currentTab(), 1);
    ASSERT_EQ(screen->transports().size(), 1);
    const RowList accounts = stored("accounts");
    ASSERT_EQ(accounts.size(), 1);
    // With no group chosen the account falls back to the group "Transports", while the transport's
    // own group_name stays null.
    EXPECT_EQ(accounts[0].value("group_account"), "Transports");
    EXPECT_TRUE(accounts[0].value("account_number").isNull());
    const Row transport = stored("transports").value(0);
    EXPECT_EQ(transport.value("transport_name"), "Sharma Roadways");
    EXPECT_EQ(transport.value("bank_details_enabled").toInt(), 0);
    EXPECT_TRUE(transport.value("ifsc_code").isNull());
    EXPECT_TRUE(transport.value("group_name").isNull());
    EXPECT_EQ(transport.value("transport_type"), "");
    // One save writes two rows, and this id is what ties the transport to its account.
    EXPECT_EQ(transport.value("account_id"), accounts[0].value("id"));

    const CentralizedDataTable *table = screen->list()->table();
    EXPECT_EQ(table->text(0, 1), "Sharma Roadways");
    EXPECT_EQ(table->text(0, 9), "No");
    EXPECT_EQ(screen->findChild<QLabel *>("transportCountBadge")->text(), "1");
    const RowList activity = stored("recent_activities");
    // Two tables were written, yet the activity log gets a single entry for the whole save.
    ASSERT_EQ(activity.size(), 1);
    EXPECT_EQ(activity[0].value("change_type"), "CREATE");
    EXPECT_EQ(activity[0].value("screen_name"), "Dud - Transport Management");
}

TEST_F(TransportMasterTest, EditingFillsTheFormAndSavesBothRows)
{
    WindowTransportManagement *screen = open();
    field(screen, "transportNameField")->setText("Sharma Roadways");
    screen->chooseTransportType("Road Transport");
    screen->chooseGroup("Sundry Creditors");
    ASSERT_TRUE(save(screen));
    // The save has emptied the form, so whatever the fields hold after editTransport() must come
    // from the loaded row.
    EXPECT_EQ(screen->selectedGroup(), std::nullopt);
    EXPECT_TRUE(field(screen, "transportNameField")->text().isEmpty());

    screen->editTransport(screen->transports().first());
    EXPECT_EQ(screen->currentTab(), 0);
    EXPECT_EQ(screen->findChild<QLabel *>("formTitle")->text(), "Edit Transport");
    EXPECT_EQ(screen->findChild<QLabel *>("editingChip")->text(), "Editing: Sharma Roadways");
    EXPECT_EQ(screen->findChild<QPushButton *>("saveTransportButton")->text(), "Update Transport");
    EXPECT_EQ(field(screen, "transportTypeField")->text(), "Road Transport");
    EXPECT_EQ(screen->selectedGroup(), "Sundry Creditors");
    EXPECT_FALSE(screen->findChild<QCheckBox *>("bankDetailsSwitch")->isChecked());
    EXPECT_TRUE(window.messages().contains("Transport loaded for editing: Sharma Roadways"));

    field(screen, "transportNameField")->setText("Sharma Logistics");
    ASSERT_TRUE(save(screen));
    EXPECT_FALSE(screen->isEditMode());
    // value(0) yields an empty row when the table has none, so a lost row fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(stored("transports").value(0).value("transport_name"), "Sharma Logistics");
    // Renaming the transport must rename its account too, and the group, untouched since loading,
    // must survive the update.
    EXPECT_EQ(stored("accounts").value(0).value("account_name"), "Sharma Logistics");
    EXPECT_EQ(stored("accounts").value(0).value("group_account"), "Sundry Creditors");
    EXPECT_EQ(screen->list()->table()->text(0, 1), "Sharma Logistics");
}

TEST_F(TransportMasterTest, EnterMovesAlongTheFormsFocusOrder)
{
    // Each pair names the field where Enter is pressed and the one that must then have the focus.
    // The chain runs on into the bank fields, so the switch has to be on before it is walked.
    const std::pair<const char *, const char *> steps[]
        = {{"transportNameField", "ownerNameField"}, {"ownerNameField", "contactField"},
            {"contactField", "emailField"}, {"emailField", "gstNumberField"},
            {"gstNumberField", "addressField"}, {"addressField", "accountHolderField"},
            {"accountHolderField", "accountNumberField"}, {"accountNumberField", "ifscCodeField"},
            {"ifscCodeField", "branchNameField"}, {"branchNameField", "branchAddressField"}};
    WindowTransportManagement *screen = open();
    screen->setBankDetailsEnabled(true);
    for (const auto &[from, to] : steps) {
        QWidget *editor = field(screen, from)->editor();
        // The focus is set afresh for each pair, so one broken step does not make the later ones
        // fail.
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(field(screen, to)->editor()->hasFocus()) << from;
    }
    // With the bank fields off, Enter in the address only leaves it, adding no line.
    screen->setBankDetailsEnabled(false);
    QWidget *address = field(screen, "addressField")->editor();
    address->setFocus();
    QTest::keyClicks(address, "MG Road");
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_FALSE(address->hasFocus());
    EXPECT_EQ(field(screen, "addressField")->text(), "MG Road");
}

TEST_F(TransportMasterTest, AFailedSaveKeepsTheFormAndSaysWhy)
{
    // Only an account of this name exists, with no transport, so the refusal has to come from the
    // accounts table.
    db().from("accounts").insert(Row {{"account_name", "Sharma Roadways"}}).execute();
    WindowTransportManagement *screen = open();
    field(screen, "transportNameField")->setText("Sharma Roadways");
    EXPECT_FALSE(save(screen));
    EXPECT_TRUE(window.messages().contains(
        "Error adding transport: An account named \"Sharma Roadways\" already exists"));
    EXPECT_EQ(field(screen, "transportNameField")->text(), "Sharma Roadways");
    EXPECT_EQ(screen->currentTab(), 0);
    EXPECT_FALSE(screen->isSaving());
    // The account is refused and no transport is left behind without one.
    EXPECT_TRUE(stored("transports").isEmpty());
}

TEST_F(TransportMasterTest, DeleteAsksThenRemovesTheTransportAndItsAccount)
{
    WindowTransportManagement *screen = open();
    field(screen, "transportNameField")->setText("Sharma Roadways");
    ASSERT_TRUE(save(screen));

    // This only brings up the question; the deletion runs once the confirm button is clicked.
    screen->deleteTransport(screen->transports().first());
    EXPECT_EQ(window.navigator->findChild<QLabel *>("confirmationMessage")->text(),
        "Are you sure you want to delete \"Sharma Roadways\"?\n\nThis action cannot be undone.");
    // Set up before the click so that the spy is already listening when the deletion starts.
    QSignalSpy deleted(screen, &WindowTransportManagement::deleteFinished);
    window.navigator->findChild<QPushButton *>("confirmationConfirm")->click();
    ASSERT_TRUE(deleted.wait(5000));
    EXPECT_EQ(window.navigator->findChild<QLabel *>("outcomeTitle")->text(), "Success!");
    EXPECT_EQ(window.navigator->findChild<QLabel *>("outcomeText")->text(),
        "Transport \"Sharma Roadways\" deleted successfully (account auto-deleted)");
    EXPECT_TRUE(stored("transports").isEmpty());
    // The account was made by the transport's own save, and it goes together with the transport.
    EXPECT_TRUE(stored("accounts").isEmpty());
}

TEST(WindowTransportList, SearchMatchesNameOwnerContactOrAddressOnly)
{
    const RowList transports {
        {{"name", "sharma roadways"}, {"ownerName", "Ravi"}, {"contact", "98100"},
            {"address", "Karol Bagh"}, {"email", "ops@sharma.in"}, {"gstNumber", "07ABC"}},
        {{"name", "Delhi Cargo"}, {"ownerName", "Meena"}, {"contact", "99999"},
            {"address", "Okhla"}, {"transportType", "Road Transport"}},
    };
    struct Case
    {
        QString query;
        QStringList names;
    };
    // Matching ignores case and finds the query anywhere in a field, but keeps its spaces: "
    // roadways" is found inside "sharma roadways", while " sharma" is not, as no searched field
    // has a space before that word. The last three queries occur only in the email, GST number and
    // type, which are not searched.
    const Case cases[] = {
        {"", {"sharma roadways", "Delhi Cargo"}},
        {"SHARMA", {"sharma roadways"}},
        {" roadways", {"sharma roadways"}},
        {" sharma", {}},
        {"meena", {"Delhi Cargo"}},
        {"okh", {"Delhi Cargo"}},
        {"ops@", {}},
        {"07ABC", {}},
        {"Road Transport", {}},
    };
    for (const Case &c : cases) {
        QStringList names;
        for (const Row &row : WindowTransportList::filter(transports, c.query))
            names << row.value("name").toString();
        EXPECT_EQ(names, c.names) << c.query.toStdString();
    }
    // Thirty characters are the longest address shown whole. One of 31 is cut to its first 30 with
    // three dots added, which makes 33 characters.
    EXPECT_EQ(WindowTransportList::shortAddress(QString(30, 'a')), QString(30, 'a'));
    EXPECT_EQ(WindowTransportList::shortAddress(QString(31, 'a')), QString(30, 'a') + "...");
}

TEST(WindowTransportTypeSheet, ChoosingACardHandsItsNameBack)
{
    test::SheetWindow window;
    QString chosen;
    // The third argument is the type already chosen, which is why option 2 carries the tick below.
    WindowTransportTypeSheet::show(
        window.page, [&](const QString &name) { chosen = name; }, QStringLiteral("Air Transport"));
    auto *sheet = window.sheetContent<WindowTransportTypeSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->findChild<QPushButton *>("transportTypeOption_2")->text().contains("✓"));
    sheet->findChild<QPushButton *>("transportTypeOption_4")->click();
    // Read straight after the click with no wait, so the sheet must call back before click()
    // returns.
    EXPECT_EQ(chosen, "Courier Service");
    EXPECT_EQ(WindowTransportTypeSheet::types().size(), 10);
}

} // namespace
} // namespace torvane
