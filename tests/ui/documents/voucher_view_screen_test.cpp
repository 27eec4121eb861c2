/*
 * Checks how a voucher is summed up, shown, edited and deleted from its bottom sheet. The first
 * test calls the text helper directly; the others use a fixture that joins real ledger books to a
 * window, so a voucher can be posted, opened from a caller's map and compared with the stored
 * rows. The map's transactionId leads to the stored voucher, and its type decides whether the
 * stored lines are shown. After a delete the tests look at the tables, the balances and the
 * activity trail as well as at the message.
 */
#include "ui/documents/voucher_view_screen.h"

#include "services/ledger/transaction_service.h"
#include "support/ledger_books.h"
#include "support/sheet_window.h"
#include "ui/documents/voucher_bottom_sheet.h"
#include "ui/documents/voucher_sheet_data.h"
#include "ui/navigation/destination_registry.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const Row kVoucherOrganization {{"organizationId", "KBZ1"}, {"organizationName", "Asha Co"}};

Row voucherLine(const QString &account, double debit, double credit, int order)
{
    return {{"account", account}, {"debit_amount", debit}, {"credit_amount", credit},
        {"entry_order", order}, {"short_narration", QString("Line %1").arg(order + 1)}};
}

TEST(VoucherSheetData, NamesUpToThreeAccountsInLineOrder)
{
    struct Case
    {
        const char *what;
        Row voucher;
        const char *text;
    };
    // Out of order on purpose, with a string among the lines. Sorted by entry_order the accounts
    // are A, B, C, D; the string is passed over, three are named and D becomes "and 1 more".
    const QVariantList four {voucherLine("D", 0, 1, 3), voucherLine("A", 1, 0, 0),
        QString("not a line"), voucherLine("C", 0, 1, 2), voucherLine("B", 0, 1, 1)};
    // mid(1) drops D, so three accounts remain and the tail disappears. Lines without entry_order
    // are sorted by order_index, which puts X (1) before Y (2). With no lines at all, accountName
    // goes before account, and "N/A" stands when neither is given.
    const Case cases[] = {
        {"four", {{"entries", four}}, "A, B, C and 1 more"},
        {"three", {{"entries", four.mid(1)}}, "A, B, C"},
        {"one", {{"entries", QVariantList {voucherLine("Cash", 1, 0, 0)}}}, "Cash"},
        {"order_index",
            {{"entries",
                QVariantList {Row {{"account", "Y"}, {"order_index", 2}},
                    Row {{"account", "X"}, {"order_index", 1}}}}},
            "X, Y"},
        {"no lines", {{"accountName", "Rent"}, {"account", "Other"}}, "Rent"},
        {"account only", {{"account", "Other"}}, "Other"},
        {"nothing", {}, "N/A"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VoucherSheetData::accountsText(c.voucher), c.text) << c.what;
}

// The window is a member of the derived class, so it is destroyed before the books in the base
// class, and no sheet outlives the data it reads.
class VoucherViewScreenTest : public test::LedgerBooks
{
protected:
    test::SheetWindow w;

    // Posts a balanced receipt, debiting Cash and crediting Sales with the same amount, and
    // returns the stored id as text, the form in which the caller's map carries it.
    QString postReceipt(double amount)
    {
        account("Cash", 0);
        account("Sales", 0);
        const Row made = TransactionService::createReceipt(
            {{{"account", "Cash"}, {"debitAmount", amount}, {"creditAmount", 0}},
                {{"account", "Sales"}, {"debitAmount", 0}, {"creditAmount", amount}}},
            "Counter sale", QDateTime(QDate(2024, 4, 1), QTime(10, 0)), "R", amount, amount);
        return made.value("transaction_id").toString();
    }
    // Needs a posted voucher, as number and date come from the first stored row. The amounts stay
    // at 150000 whatever was posted, and the entries are empty, so account lines seen on the sheet
    // must have come from the books.
    Row callerMap(const QString &id, const QString &type = "Receipt")
    {
        const Row stored = rows("transactions").first();
        return {{"voucherType", type}, {"voucherNo", stored.value("voucher_no")},
            {"date", stored.value("transaction_date")}, {"debit", 150000.0}, {"credit", 150000.0},
            {"narration", "Counter sale"}, {"transactionId", id}, {"entries", QVariantList {}}};
    }
    // Returns once the sheet has stopped loading, so labels can be read straight away. A timeout
    // is recorded as a failure but still returns the sheet; null means no sheet was shown, which
    // callers must check.
    VoucherBottomSheet *open(const Row &voucher)
    {
        VoucherViewScreen::showAsBottomSheet(w.page, voucher, kVoucherOrganization);
        auto *sheet = w.sheetContent<VoucherBottomSheet>();
        if (sheet) {
            EXPECT_TRUE(QTest::qWaitFor([sheet] { return !sheet->isLoading(); }));
        }
        return sheet;
    }
    QString labelText(QWidget *sheet, const char *name)
    {
        auto *label = sheet->findChild<QLabel *>(name);
        return label ? label->text() : QString("<none>");
    }
    void confirmDelete(VoucherBottomSheet *sheet)
    {
        sheet->findChild<QPushButton *>("voucherDelete")->click();
        // The question is looked up from the navigator because it is not part of the voucher
        // sheet.
        auto *confirm = w.navigator->findChild<QPushButton *>("confirmationConfirm");
        ASSERT_TRUE(confirm);
        confirm->click();
    }
};

TEST_F(VoucherViewScreenTest, ShowsTheCallersMapUntilTheStoredVoucherIsFound)
{
    const QString id = postReceipt(150000);
    // The receipt screen's type is not the stored one, so its own map is what shows.
    VoucherBottomSheet *sheet = open(callerMap(id));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(labelText(sheet, "voucherSheetTitle"), "Receipt Details");
    EXPECT_EQ(labelText(sheet, "voucherDebitAmount"), "₹1,50,000");
    EXPECT_EQ(labelText(sheet, "voucherDateChip"), "01 Apr 2024");
    EXPECT_EQ(labelText(sheet, "voucherNarration"), "Counter sale");
    // The map has an empty list of entries and neither accountName nor account, so the summary
    // falls to its last resort.
    EXPECT_EQ(labelText(sheet, "voucherAccounts"), "N/A");
    sheet->findChild<QCheckBox *>("voucherDetailSwitch")->click();
    EXPECT_EQ(labelText(sheet, "voucherNoEntries"), "No transaction entries found");
    // Closes the first sheet, so that the next lookup of a sheet's content cannot find it.
    w.navigator->pop();

    // The statement screen hands the stored type and gets the stored lines.
    sheet = open(callerMap(id, "RECEIPT"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(labelText(sheet, "voucherSheetTitle"), "RECEIPT Details");
    EXPECT_EQ(labelText(sheet, "voucherAccounts"), "Cash, Sales");
    sheet->findChild<QCheckBox *>("voucherDetailSwitch")->click();
    QStringList debits;
    for (QLabel *label : sheet->findChildren<QLabel *>("voucherLineDebit"))
        debits.append(label->text());
    // The lines group the figure in threes, ₹150,000, where the simple view writes ₹1,50,000. The
    // second line is Sales, whose debit of 0 shows as a dash.
    EXPECT_EQ(debits, QStringList({"₹150,000", "-"}));
}

TEST_F(VoucherViewScreenTest, EditOpensTheVoucherScreenOfItsType)
{
    Row handed;
    QString opened;
    const QStringList screens {
        "WindowReceiptManagement", "WindowPaymentManagement", "WindowJournalManagement"};
    // The builders run later, on the click, so each keeps its own copy of the screen name, while
    // opened and handed are reached by reference and must still exist then.
    for (const QString &screen : screens)
        DestinationRegistry::registerDestination(screen, [&, screen](const DestinationArgs &args) {
            opened = screen;
            handed = args.voucherData;
            EXPECT_TRUE(args.editMode);
            EXPECT_EQ(args.organization, kVoucherOrganization);
            return new QWidget;
        });
    // The registry is shared by the whole program. The guard also runs when an ASSERT leaves the
    // test early, and before opened and handed are destroyed, since it is declared after them.
    const auto restore = qScopeGuard([&] {
        for (const QString &screen : screens)
            DestinationRegistry::unregisterDestination(screen);
    });
    struct Case
    {
        const char *type;
        const char *screen; // empty: not edited here
    };
    // The types are spelled in three different ways, as letter case must not matter. Contra has no
    // screen here and must end in a message.
    const Case cases[]
        = {{"Receipt", "WindowReceiptManagement"}, {"PAYMENT", "WindowPaymentManagement"},
            {"journal", "WindowJournalManagement"}, {"Contra", ""}};
    for (const Case &c : cases) {
        // Without this, Contra would be compared with the screen left by the journal case;
        // cleared, it equals the empty name.
        opened.clear();
        const Row voucher {{"voucherType", c.type}, {"voucherNo", "V1"}, {"id", 7}};
        VoucherBottomSheet *sheet = open(voucher);
        ASSERT_TRUE(sheet);
        // Taken while the sheet is open. The edit screen adds one although the sheet closes, so
        // depth counts pages and not sheets.
        const int depth = w.navigator->depth();
        sheet->findChild<QPushButton *>("voucherEdit")->click();
        EXPECT_EQ(opened, c.screen) << c.type;
        if (*c.screen) {
            EXPECT_EQ(handed.value("voucherNo"), "V1");
            EXPECT_EQ(w.navigator->depth(), depth + 1);
            // Sheets lie above every page, so the sheet makes way for the edit screen.
            EXPECT_EQ(w.openSheets(), 0);
            w.navigator->pop();
        } else {
            EXPECT_TRUE(w.messages().contains("Edit for contra vouchers not implemented yet"));
            // No edit page was pushed in this case, so the pop is meant for the voucher sheet.
            w.navigator->pop();
        }
    }
}

TEST_F(VoucherViewScreenTest, DeleteRemovesTheVoucherKeepsTheBooksAndLeavesATrail)
{
    const QString id = postReceipt(2500);
    VoucherBottomSheet *sheet = open(callerMap(id));
    ASSERT_TRUE(sheet);
    // Read before the delete, because the row is gone afterwards and the trail must still name
    // this number.
    const QString number = rows("transactions").first().value("voucher_no").toString();
    confirmDelete(sheet);
    QTRY_VERIFY(w.messages().contains("Voucher deleted successfully!"));
    EXPECT_EQ(w.openSheets(), 0);
    EXPECT_EQ(count("transactions"), 0);
    EXPECT_EQ(count("transaction_entries"), 0);
    // Removing the rows is not enough: the 2,500 must also come out of the balances of Cash and
    // Sales, or they would no longer agree with the entries.
    EXPECT_TRUE(balanceMismatches().isEmpty()) << balanceMismatches().join("\n").toStdString();
    const RowList trail = rows("recent_activities");
    // One row in all, so the delete is recorded once and the earlier posting has added none.
    ASSERT_EQ(trail.size(), 1);
    EXPECT_EQ(trail.first().value("activity_type"), "Journal Transaction");
    EXPECT_EQ(trail.first().value("change_type"), "DELETE");
    EXPECT_EQ(trail.first().value("account_name"), number);
    EXPECT_EQ(trail.first().value("screen_name"), "Voucher View");
    // No organization is open in this run: the row says so instead of the delete failing.
    EXPECT_EQ(trail.first().value("organization_name"), "Unknown");
    EXPECT_EQ(trail.first().value("owner_name"), "Unknown");
}

TEST_F(VoucherViewScreenTest, DeleteSaysSoWhenNothingWasRemoved)
{
    struct Case
    {
        // Null means that nothing is posted and the id stays "404", which matches no stored
        // voucher.
        const char *type;
        const char *message;
    };
    const Case cases[] = {
        {"SALE",
            "Failed to delete voucher: This voucher was posted by a sale: delete the sale in "
            "Sales Management"},
        {nullptr, "Failed to delete voucher: The voucher was not found; nothing was deleted"},
    };
    for (const Case &c : cases) {
        QString id = "404";
        if (c.type) {
            for (const char *name : {"Kiran", "Sales"})
                account(name);
            TransactionService::addTransaction({{"voucherNo", "S-1"}, {"voucherType", c.type},
                {"totalDebit", 10}, {"totalCredit", 10},
                {"entries",
                    QVariantList {Row {{"account", "Kiran"}, {"debitAmount", 10}},
                        Row {{"account", "Sales"}, {"creditAmount", 10}}}}});
            id = rows("transactions").first().value("id").toString();
        }
        VoucherBottomSheet *sheet
            = open({{"voucherType", "Sales"}, {"voucherNo", "S-1"}, {"transactionId", id}});
        ASSERT_TRUE(sheet);
        // The refused voucher of the first case is still in the books during the second, so the
        // counts are compared with those before the click and not with zero.
        const int vouchers = count("transactions");
        const int lines = count("transaction_entries");
        confirmDelete(sheet);
        QTRY_VERIFY(w.messages().contains(c.message));
        // The question is gone but the voucher sheet stays, so the user still sees what could not
        // be deleted.
        EXPECT_EQ(w.openSheets(), 1) << c.message;
        EXPECT_EQ(count("transactions"), vouchers);
        EXPECT_EQ(count("transaction_entries"), lines);
        // A delete that removed nothing must not appear in the trail.
        EXPECT_EQ(count("recent_activities"), 0);
        w.navigator->pop();
    }
}

TEST_F(VoucherViewScreenTest, DeleteIsOfferedOnlyWithAStoredId)
{
    // With no transactionId there is nothing in the books to delete, so the button is shown but
    // disabled. The missing number reads "N/A", and the account text falls back to accountName.
    VoucherBottomSheet *sheet = open({{"voucherType", "Transaction"}, {"accountName", "Rent"}});
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->findChild<QPushButton *>("voucherDelete")->isEnabled());
    EXPECT_EQ(labelText(sheet, "voucherSheetNumber"), "N/A");
    EXPECT_EQ(labelText(sheet, "voucherAccounts"), "Rent");
}

} // namespace
} // namespace torvane
