/*
 * Drives the stock transfer screen as a user would, by tapping list items, typing into fields and
 * pressing the complete button, and then compares the screen with the rows in the store. A
 * transfer is two movements, one out with a negative quantity and one in with a positive one, and
 * the tests check that both are kept or neither. Both ends must be chosen before completing, and
 * each transfer ends with a wait until the screen is idle, because only then are rows, messages
 * and selections settled.
 */
#include "ui/stock/window_stock_adjustment.h"

#include "cloud/client/supabase_service.h"
#include "support/stock_screen_books.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/stock/stock_transfer_form.h"
#include "ui/stock/stock_transfer_list.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

namespace torvane {
namespace {

using Type = WindowStockAdjustment::TransferType;

// Bolt has 20 in stock at 20, Nut none; two centres.
class StockAdjustmentScreen : public test::StockScreenBooks
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the lines after it already write to the store.
        // Products, stock and centres are in place before the screen opens, so its first load
        // finds them.
        StockScreenBooks::SetUp();
        addProduct("Bolt", {{"category", "Hardware"}});
        addProduct("Nut");
        CentralizedStockService::addOpeningStockTransaction("Bolt", 20, "", 20);
        for (const char *center : {"Main", "Annex"})
            db().from("material_centers").insert(Row {{"center_name", center}}).execute();
        screen = open(new WindowStockAdjustment({}));
        settleScreen();
    }
    void settleScreen()
    {
        settle([this] { return !screen->isBusy(); });
    }
    StockTransferList *list(const QString &name) const
    {
        return screen->findChild<StockTransferList *>(name);
    }
    // Finds the item by its title and taps it by position. It returns straight after the tap, so
    // the copied items are not used once the tap may have changed the list. A missing title fails
    // the test but does not stop it.
    void tap(const QString &listName, const QString &title)
    {
        const auto items = list(listName)->items();
        for (int i = 0; i < items.size(); ++i)
            if (items[i].title == title)
                return list(listName)->tap(i);
        ADD_FAILURE() << "no " << title.toStdString() << " in " << listName.toStdString();
    }
    // Replaces the whole text by key presses, because setText on a QLineEdit would bypass a
    // validator. An empty text just clears the field.
    void typeInto(const QString &field, const QString &text)
    {
        QWidget *editor = screen->findChild<CentralizedTextField *>(field)->editor();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    }
    // Fills in number and quantity only, so both ends and any notes must be set before the call.
    void complete(const QString &quantity)
    {
        typeInto("transferNumber", "T-1");
        typeInto("transferQuantity", quantity);
        screen->form()->completeButton()->click();
        settleScreen();
    }
    // The movements after the opening stock, oldest first.
    static RowList transferred()
    {
        return db()
            .from("stock_transactions")
            .select("*")
            .neq("transaction_type", "OPENING")
            .order("id", cloud::Order::Asc)
            .execute();
    }
    QString fieldMessage(const QString &field) const
    {
        return screen->findChild<CentralizedTextField *>(field)->errorText();
    }
    // Looks through all messages so far, so a text from an earlier step counts as well.
    bool showing(const QString &text) const { return w.messages().join('|').contains(text); }

    WindowStockAdjustment *screen = nullptr;
};

TEST_F(StockAdjustmentScreen, RecordsACentreTransferAsAnOutAndAnInOnTheSameProduct)
{
    tap("sourceCenterProducts", "Bolt");
    // Choosing the product fills in its rate, and the other source list shows the same product as
    // selected: both lists share one selection.
    EXPECT_EQ(screen->form()->field("transferRate")->text(), "20.0");
    EXPECT_TRUE(list("sourceProducts")->items().first().selected);
    tap("sourceCenters", "Main");
    tap("destinationCenters", "Annex");
    complete("5");

    const RowList moved = transferred();
    ASSERT_EQ(moved.size(), 2);
    EXPECT_DOUBLE_EQ(moved[0].value("total_units_quantity").toDouble(), -5);
    // 5 units at the filled-in rate of 20 give 100, with the sign of the quantity.
    EXPECT_DOUBLE_EQ(moved[0].value("total_units_value").toDouble(), -100);
    // The text ends in a dash and a space because no notes were typed; with notes they follow
    // there.
    EXPECT_EQ(moved[0].value("narration").toString(), "Transfer out to Annex - ");
    EXPECT_DOUBLE_EQ(moved[1].value("total_units_quantity").toDouble(), 5);
    EXPECT_DOUBLE_EQ(moved[1].value("total_units_value").toDouble(), 100);
    EXPECT_EQ(moved[1].value("narration").toString(), "Transfer in from Main - ");
    // Both movements are on Bolt, so the balance is 20 - 5 + 5 = 20.
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Bolt"), 20);
    EXPECT_TRUE(showing("Transfer completed successfully"));
    // A completed transfer clears the choices and the rate, so the next one starts from an empty
    // form.
    EXPECT_FALSE(screen->selections().sourceProduct.has_value());
    EXPECT_TRUE(screen->form()->field("transferRate")->text().isEmpty());
}

TEST_F(StockAdjustmentScreen, MovesStockFromOneProductToAnotherAndListsItInTheHistory)
{
    screen->typeBar()->setCurrentIndex(int(Type::productTransfer));
    tap("sourceProducts", "Bolt");
    tap("destinationProducts", "Nut");
    typeInto("transferNotes", "shelf");
    complete("5");
    // Two products are involved here, so the balances do change: 20 - 5 = 15 and 0 + 5 = 5.
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Bolt"), 15);
    EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Nut"), 5);
    EXPECT_EQ(transferred().at(1).value("narration").toString(), "Transfer from Bolt - shelf");
    const auto nut = list("destinationProducts")->items();
    // The list shows the new stock without being reopened, and N/A stands for the category Nut
    // does not have.
    EXPECT_EQ(nut.at(1).subtitle, "Stock: 5.0 • N/A");

    screen->typeBar()->setCurrentIndex(int(Type::transferHistory));
    settleScreen();
    // The three rows are the opening stock and the two ends of the transfer. An adjustment must
    // come first, so the opening stock may not head the list.
    settle([this] { return list("transferHistory")->items().size() == 3; });
    EXPECT_EQ(
        list("transferHistory")->items().first().subtitle.startsWith("adjustment - Qty: "), true);
}

TEST_F(StockAdjustmentScreen, LeavesNothingAndSaysWhyWhenTheInMovementIsRefused)
{
    {
        // The trigger is stored in the database file, so it also applies to the connection the
        // screen uses. It refuses positive quantities only: the out movement of -5 passes and the
        // in movement of 5 fails. The opening stock is already there and is not affected. The
        // block closes this second connection before the screen writes.
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("CREATE TRIGGER refuse_in BEFORE INSERT ON stock_transactions WHEN "
                 "NEW.total_units_quantity > 0 BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    }
    screen->setTransferType(Type::productTransfer);
    tap("sourceProducts", "Bolt");
    tap("destinationProducts", "Nut");
    complete("5");
    // The out movement had been accepted, so an empty result proves that it was taken back
    // together with the refused one.
    EXPECT_TRUE(transferred().isEmpty());
    EXPECT_TRUE(showing("Error completing transfer: "));
    EXPECT_FALSE(showing("Transfer completed successfully"));
    // After a failure the quantity and the chosen products stay, so the user can try again without
    // filling in the form anew.
    EXPECT_EQ(screen->form()->field("transferQuantity")->text(), "5");
    EXPECT_TRUE(screen->selections().destinationProduct.has_value());
}

TEST_F(StockAdjustmentScreen, ChecksTheFieldsAndRecordsNothingWithoutBothEnds)
{
    struct Case
    {
        const char *number;
        const char *quantity;
        const char *numberMessage;
        const char *quantityMessage;
    };
    // A lone point passes the key filter but is not a number. The second case leaves a message on
    // the number field, and the third expects it gone, so each press must check both fields
    // afresh.
    const Case cases[] = {{"T-1", ".", "", "Please enter a valid number"},
        {"", "5", "This field is required", ""}, {"T-1", "", "", "This field is required"}};
    screen->setTransferType(Type::productTransfer);
    // Only the source is chosen, and it stays so to the end of the test; even valid fields may not
    // record anything.
    tap("sourceProducts", "Bolt");
    for (const Case &c : cases) {
        typeInto("transferNumber", c.number);
        typeInto("transferQuantity", c.quantity);
        screen->form()->completeButton()->click();
        EXPECT_EQ(fieldMessage("transferNumber"), c.numberMessage) << c.quantity;
        EXPECT_EQ(fieldMessage("transferQuantity"), c.quantityMessage) << c.quantity;
    }
    // A letter or a second point is not taken.
    typeInto("transferQuantity", "1.2.a5");
    EXPECT_EQ(screen->form()->field("transferQuantity")->text(), "1.25");
    // Both fields are valid now, so the missing destination alone stops the transfer, and the
    // typed quantity is kept.
    complete("5");
    EXPECT_TRUE(transferred().isEmpty());
    EXPECT_TRUE(showing("nothing was transferred"));
    EXPECT_EQ(screen->form()->field("transferQuantity")->text(), "5");
}

TEST_F(StockAdjustmentScreen, SharesOneSearchAcrossEveryProductList)
{
    QLineEdit *search = screen->findChild<QLineEdit *>("destinationProductsSearch");
    QTest::keyClicks(search, "zz");
    // The lists of both transfer types are checked, including those that are not on show, as all
    // of them follow the one search text.
    for (const char *name : {"sourceCenterProducts", "sourceProducts", "destinationProducts"})
        EXPECT_TRUE(list(name)->items().isEmpty()) << name;
    EXPECT_EQ(screen->findChild<QLineEdit *>("sourceProductsSearch")->text(), "zz");
    search->clear();
    // Capitals find Bolt but not Nut, so case is ignored.
    QTest::keyClicks(search, "BO");
    EXPECT_EQ(list("sourceProducts")->items().size(), 1);
}

} // namespace
} // namespace torvane
