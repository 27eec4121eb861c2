/*
 * Drives the four cash voucher screens, receipt, payment, journal and contra, through their
 * widgets against a test store. A typical test opens a screen, fills its rows, presses save and
 * then compares the form, the list tab and the stored transactions with the account balances.
 * Reads and writes finish in the event loop, so the fixture's helpers wait for a signal before
 * they return. The list tab is built only when first shown, and listOf() takes care of that.
 * VoucherScreenPagesTest adds enough receipts for a second page.
 */
#include "ui/vouchers/voucher_screen.h"

#include "cloud/client/supabase_service.h"
#include "services/ledger/transaction_service.h"
#include "services/state/account_state.h"
#include "services/state/app_state.h"
#include "support/ledger_books.h"
#include "support/sheet_window.h"
#include "ui/documents/voucher_bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/master_frame.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/window_global_sidebar.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/vouchers/contra_management.h"
#include "ui/vouchers/voucher_entries_card.h"
#include "ui/vouchers/voucher_entry.h"
#include "ui/vouchers/voucher_list_tab.h"
#include "ui/vouchers/voucher_screens.h"
#include "ui/vouchers/voucher_summary_card.h"
#include "ui/vouchers/window_journal_management.h"
#include "ui/vouchers/window_payment_management.h"
#include "ui/vouchers/window_receipt_management.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using VKind = CashVoucherKind;

// The id must match the other books of these tests: the financial year is stored for org-7, and
// the account state is set to org-7 before its spending is read.
const Row kVoucherOrganization {{"organizationName", "Asha Textiles"}, {"organizationId", "org-7"}};

// Runs the event loop until `done` holds, for at most three seconds.
bool waitUntil(const std::function<bool()> &done)
{
    for (int i = 0; i < 300 && !done(); ++i)
        QTest::qWait(10);
    // done() is called many times and once more here, so it must only look and change nothing. The
    // last call also catches a condition met during the final wait.
    return done();
}

// The amount goes into the text of the row's own side and the other stays empty: the conditional
// picks which member is assigned, so a debit of "5" sets debitText.
VoucherRowDraft draftLine(DCOption side, const QString &account, const QString &amount)
{
    VoucherRowDraft row;
    row.side = side;
    row.account = account;
    (side == DCOption::Debit ? row.debitText : row.creditText) = amount;
    return row;
}

// Each test starts with five accounts in its books and a window whose navigator carries the
// screens. The helpers split a user's steps so that a test can look in between: open(), fill(),
// save(), listOf(), then leave() if the form still holds something.
class VoucherScreenTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        for (const auto &[name, group] : QList<std::pair<QString, QString>> {
                 {"Cash", "Cash-in-hand"}, {"Bank", "Bank Accounts"}, {"Sales", "Sales Accounts"},
                 {"Rent", "Expenses (Indirect)"}, {"Power", "Expenses (Indirect)"}})
            ids.insert(name, account(name, 0, group));
    }

    // Pushes the screen and returns once its accounts are in and the newest numbers are read,
    // since the rows name accounts and the proposed number depends on those numbers. The hand-over
    // is passed on for the first three kinds; a contra is built without one. The checks inside are
    // EXPECT because ASSERT needs a function that returns void.
    VoucherScreen *open(VKind kind, const VoucherHandOver &handOver = {})
    {
        VoucherScreen *screen = nullptr;
        switch (kind) {
        case VKind::Receipt:
            screen = new WindowReceiptManagement(kVoucherOrganization, handOver);
            break;
        case VKind::Payment:
            screen = new WindowPaymentManagement(kVoucherOrganization, handOver);
            break;
        case VKind::Journal:
            screen = new WindowJournalManagement(kVoucherOrganization, handOver);
            break;
        case VKind::Contra:
            screen = new ContraManagement(kVoucherOrganization);
            break;
        }
        // The spies exist before the push, so a signal sent during it is counted. Waiting without
        // looking at the count first would then time out, as wait() wants a further signal.
        QSignalSpy accounts(screen, &VoucherScreen::accountsChanged);
        QSignalSpy numbered(screen, &VoucherScreen::newestNumbersRead);
        w.navigator->push(screen);
        EXPECT_TRUE(accounts.count() > 0 || accounts.wait(3000));
        EXPECT_TRUE(numbered.count() > 0 || numbered.wait(3000));
        return screen;
    }
    // The list, read when its tab is first shown, as the user shows it.
    VoucherListTab *listOf(VoucherScreen *s)
    {
        // Showing tab 1 builds the list at once, but its read ends later, in the event loop, so a
        // spy set after the switch still sees loaded. A list that exists is returned as it is,
        // without waiting for a read under way.
        if (!s->listTab()) {
            s->frame()->setCurrentIndex(1);
            QSignalSpy listed(s->listTab(), &VoucherListTab::loaded);
            EXPECT_TRUE(listed.wait(3000));
        }
        return s->listTab();
    }
    bool save(VoucherScreen *s)
    {
        // The result is the first argument of submitFinished, true when the voucher was written;
        // no signal within three seconds gives false and fails the test. A budget question has to
        // be answered before that signal comes, so the budget test presses the button itself.
        QSignalSpy done(s, &VoucherScreen::submitFinished);
        s->summaryCard()->saveButton()->click();
        EXPECT_TRUE(done.count() > 0 || done.wait(3000));
        return !done.isEmpty() && done.last().value(0).toBool();
    }
    void fill(VoucherScreen *s, const QList<VoucherRowDraft> &rows, const QString &narration = {})
    {
        // All rows are replaced, and so is the narration: left out, it is emptied rather than
        // kept.
        s->entriesCard()->replaceRows(rows);
        s->setNarration(narration);
    }
    RowList stored(const QString &type) const
    {
        // Reads the store directly, so a check does not depend on what the list has loaded.
        return db().from("transactions").select("*").eq("voucher_type", type).execute();
    }
    QString sheetTexts() const { return w.sheetTexts(); }
    void closeSheets()
    {
        // An empty answer is what a cancelled sheet gives: a delete is not carried out, and a date
        // is cleared.
        for (BottomSheet *sheet : w.navigator->openSheets())
            sheet->finish(QVariant());
    }
    // Leaves the screen, discarding what its form still holds when it asks.
    void leave()
    {
        w.navigator->pop();
        // A form that holds nothing unsaved is left without a question, so the button is looked
        // for only when a sheet is open. A sheet left over from before would be taken for the
        // question, which is why the tests call closeSheets() first.
        if (!w.navigator->openSheets().isEmpty())
            w.navigator->openSheets()
                .last()
                ->findChild<QPushButton *>("confirmationConfirm")
                ->click();
    }

    // Account names to their row ids, for checks on stored entries and on the account state, which
    // is asked by id. A test that recreates an account must insert its new id here.
    QHash<QString, qint64> ids;
    test::SheetWindow w;
};

TEST_F(VoucherScreenTest, AReceiptOpensOnTwoRowsTodayAndTheProposedNumber)
{
    auto *s = open(VKind::Receipt);
    const auto &rows = s->entriesCard()->entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->side(), DCOption::Debit);
    EXPECT_EQ(rows[1]->side(), DCOption::Credit);
    EXPECT_EQ(s->dateField()->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(s->voucherNumber(), "RV_1001");
    EXPECT_EQ(s->findChild<QLabel *>("voucherFormTitle")->text(), "New Receipt Voucher");
    EXPECT_EQ(
        s->findChild<QLabel *>("voucherFormSubtitle")->text(), "Create a new Receipt transaction");
    EXPECT_TRUE(s->findChild<QLabel *>("editModeBadge")->isHidden());
    EXPECT_EQ(s->summaryCard()->saveButton()->text(), "Save Receipt");
    // Cash and Bank were created first but are listed last, after the other accounts;
    // cashBankNames holds just those two.
    EXPECT_EQ(s->accounts().names, QStringList({"Sales", "Rent", "Power", "Cash", "Bank"}));
    EXPECT_EQ(s->accounts().cashBankNames, QStringList({"Cash", "Bank"}));
}

// Posts, edits and deletes one voucher per kind in the same books. Each round needs the one before
// to have cleaned up: payment and journal both debit Rent, and its balance is 0.3 in the journal's
// round only because the payment was deleted.
TEST_F(VoucherScreenTest, EachKindPostsUpdatesAndDeletesWithTheBooksInBalance)
{
    const struct
    {
        VKind kind;
        const char *type, *debit, *credit, *proposed;
    } cases[] = {
        {VKind::Receipt, "RECEIPT", "Cash", "Sales", "RV_1001"},
        {VKind::Payment, "PAYMENT", "Rent", "Cash", "PV_1001"},
        {VKind::Journal, "JOURNAL", "Rent", "Power", "JV_1001"},
        {VKind::Contra, "CONTRA", "Bank", "Cash", "CV_1001"},
    };
    for (const auto &c : cases) {
        auto *s = open(c.kind);
        EXPECT_EQ(s->voucherNumber(), c.proposed);
        // As doubles 0.1 + 0.2 gives 0.30000000000000004, not 0.3, so a plain comparison of the
        // sums would refuse this balanced voucher.
        fill(s,
            {draftLine(DCOption::Debit, c.debit, "0.1"), draftLine(DCOption::Debit, c.debit, "0.2"),
                draftLine(DCOption::Credit, c.credit, "0.3")},
            " Note ");
        ASSERT_TRUE(save(s)) << c.type << sheetTexts().toStdString();
        RowList vouchers = stored(c.type);
        ASSERT_EQ(vouchers.size(), 1) << c.type;
        EXPECT_EQ(vouchers[0].value("voucher_no"), c.proposed) << "the form's number is kept";
        // The narration is trimmed and the form's number is put before it: " Note " on RV_1001
        // becomes "Original Voucher: RV_1001 | Note".
        EXPECT_EQ(vouchers[0].value("long_narration"),
            QStringLiteral("Original Voucher: %1 | Note").arg(c.proposed));
        EXPECT_EQ(balanceMismatches(), QStringList()) << c.type;
        EXPECT_DOUBLE_EQ(storedBalance(c.debit), 0.3) << c.type;
        // The form is fresh again and, but for the payment, the list is in front.
        EXPECT_FALSE(w.messages().contains("Form cleared!")) << c.type << ": a save, not a clear";
        EXPECT_EQ(s->entriesCard()->entries().size(), 2);
        EXPECT_TRUE(s->narration().isEmpty());
        EXPECT_EQ(s->frame()->currentIndex(), c.kind == VKind::Payment ? 0 : 1) << c.type;
        VoucherListTab *list = listOf(s);
        ASSERT_EQ(list->vouchers().size(), 1);

        const Row saved = list->vouchers().first();
        list->editVoucher(saved);
        EXPECT_TRUE(s->isEditMode());
        EXPECT_EQ(s->voucherNumber(), saved.value("voucher_no").toString());
        EXPECT_EQ(s->frame()->currentIndex(), 0);
        ASSERT_EQ(s->entriesCard()->entries().size(), 3);
        EXPECT_EQ(s->entriesCard()->entries()[0]->debitField()->text(), "0.10");
        // The same amounts are typed again. An update that left the old postings in the balances
        // would show as a mismatch below.
        s->entriesCard()->entries()[2]->creditField()->setText("0.30");
        s->entriesCard()->entries()[1]->debitField()->setText("0.20");
        ASSERT_TRUE(save(s)) << c.type;
        vouchers = stored(c.type);
        ASSERT_EQ(vouchers.size(), 1);
        EXPECT_EQ(vouchers[0].value("voucher_no"), saved.value("voucher_no"));
        // The saved text already carries its prefix, so an unchanged narration must come back
        // without a second one.
        EXPECT_EQ(vouchers[0].value("long_narration"), saved.value("long_narration"));
        EXPECT_FALSE(s->isEditMode());
        EXPECT_EQ(balanceMismatches(), QStringList()) << c.type;

        QSignalSpy removed(list, &VoucherListTab::deleteFinished);
        list->deleteVoucher(list->vouchers().first());
        EXPECT_TRUE(sheetTexts().contains(QStringLiteral("Are you sure you want to delete voucher "
                                                         "\"%1\"?")
                                              .arg(saved.value("voucher_no").toString())));
        // deleteVoucher() only opens the question; the deletion starts with the confirm button and
        // is over when deleteFinished arrives.
        w.navigator->openSheets().last()->findChild<QPushButton *>("confirmationConfirm")->click();
        ASSERT_TRUE(removed.wait(3000));
        EXPECT_TRUE(stored(c.type).isEmpty());
        EXPECT_TRUE(list->vouchers().isEmpty());
        EXPECT_FALSE(list->selected().has_value());
        EXPECT_EQ(balanceMismatches(), QStringList()) << c.type;
        EXPECT_DOUBLE_EQ(storedBalance(c.debit), 0) << c.type;
        // The form has been fresh since the update, so nothing is asked here and the next kind
        // starts without this screen.
        w.navigator->pop();
    }
}

TEST_F(VoucherScreenTest, ARefusedWriteLeavesNothingAndTheNextPressPostsOnce)
{
    auto *s = open(VKind::Receipt);
    fill(s,
        {draftLine(DCOption::Debit, "Cash", "500"), draftLine(DCOption::Credit, "Sales", "500")});
    // The entries are refused, not the voucher's header, so the counts of zero below show that no
    // header without lines stays behind.
    refuse("transaction_entries", "INSERT");
    s->summaryCard()->saveButton()->click();
    // A save holds its rows: the reset buttons wait for it.
    EXPECT_FALSE(s->summaryCard()->clearButton()->isEnabled());
    EXPECT_FALSE(s->summaryCard()->saveButton()->isEnabled());
    // A spy set after the click is enough here: the buttons are still disabled, so the save is
    // under way and its signal has yet to come.
    QSignalSpy done(s, &VoucherScreen::submitFinished);
    ASSERT_TRUE(done.wait(3000));
    EXPECT_TRUE(sheetTexts().contains("Failed to create receipt")) << sheetTexts().toStdString();
    EXPECT_EQ(count("transactions"), 0);
    EXPECT_EQ(count("transaction_entries"), 0);
    // The rows outlive the failure, which lets the second press post the same voucher without
    // typing it again.
    EXPECT_EQ(s->entriesCard()->entries()[0]->debitField()->text(), "500");
    closeSheets();
    EXPECT_TRUE(s->summaryCard()->clearButton()->isEnabled());
    allowAll();
    ASSERT_TRUE(save(s));
    EXPECT_EQ(count("transactions"), 1);
    EXPECT_EQ(balanceMismatches(), QStringList());
}

// An account deleted in another window after it was picked: the save is refused and says which
// account the books no longer hold, in the sheet or the message the kind fails in.
TEST_F(VoucherScreenTest, AVoucherOnAnAccountDeletedMeanwhileSaysWhichAccountIsMissing)
{
    const QString said = "Account \"Rent\" does not exist in the books";
    for (const VKind kind : {VKind::Payment, VKind::Journal}) {
        auto *s = open(kind);
        fill(s,
            {draftLine(DCOption::Debit, "Rent", "250"),
                draftLine(DCOption::Credit, "Cash", "250")});
        // The screen has read its accounts already, so the row still names Rent while the store no
        // longer has it.
        db().from("accounts").remove().eq("account_name", "Rent").execute();
        EXPECT_FALSE(save(s));
        EXPECT_TRUE(sheetTexts().contains(said) || w.messages().contains(said))
            << sheetTexts().toStdString() << w.messages().join(" | ").toStdString();
        EXPECT_EQ(count("transactions"), 0);
        closeSheets();
        // The refused rows are still in the form, so leaving asks and the helper confirms.
        leave();
        // The next kind needs Rent too. The new account's id replaces the old one under the same
        // name.
        ids.insert("Rent", account("Rent", 0, "Expenses (Indirect)"));
    }
}

TEST_F(VoucherScreenTest, AHandedOverReceiptOpensForEditingAndKeepsItsAccountIds)
{
    // The store numbers vouchers itself: with no receipt yet it gives RV_1001, and the RV_0042
    // passed in is kept in the narration.
    TransactionService::createReceipt(
        {Row {{"account", "Cash"}, {"debitAmount", 1500}, {"creditAmount", 0},
             {"shortNarration", "till"}},
            Row {{"account", "Sales"}, {"debitAmount", 0}, {"creditAmount", 1500}}},
        "April rent", QDateTime(QDate(2024, 4, 15), QTime(0, 0)), "RV_0042", 1500, 1500);
    Row saved = TransactionService::getReceiptsWithEntries().first();
    auto *s = open(VKind::Receipt, {true, saved});

    EXPECT_EQ(s->findChild<QLabel *>("voucherFormTitle")->text(), "Edit Receipt Voucher");
    EXPECT_EQ(s->findChild<QLabel *>("voucherFormSubtitle")->text(), "Editing RV_1001");
    EXPECT_FALSE(s->findChild<QLabel *>("editModeBadge")->isHidden());
    EXPECT_EQ(s->frame()->currentIndex(), 0);
    EXPECT_EQ(s->voucherNumber(), "RV_1001"); // the proposal arrived and left it alone
    EXPECT_EQ(s->narration(), "Original Voucher: RV_0042 | April rent");
    EXPECT_EQ(s->dateField()->text(), "15/04/2024");
    const auto &rows = s->entriesCard()->entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->side(), DCOption::Debit);
    EXPECT_EQ(rows[0]->debitField()->text(), "1500.0");
    EXPECT_EQ(rows[1]->side(), DCOption::Credit);
    EXPECT_EQ(rows[1]->creditField()->text(), "1500.0");
    EXPECT_EQ(s->summaryCard()->saveButton()->text(), "Update Receipt");

    ASSERT_TRUE(save(s)) << sheetTexts().toStdString();
    // Two entries in the whole table mean that the update replaced the old lines. The order
    // matters, as the ids are checked by position.
    const RowList entries = db().from("transaction_entries")
                                .select("*")
                                .order("entry_order", cloud::Order::Asc)
                                .execute();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].value("account_id").toLongLong(), ids.value("Cash"));
    EXPECT_EQ(entries[1].value("account_id").toLongLong(), ids.value("Sales"));
    const Row header = stored("RECEIPT").first();
    EXPECT_EQ(header.value("voucher_no"), "RV_1001");
    EXPECT_EQ(header.value("long_narration"), "Original Voucher: RV_0042 | April rent");
}

TEST_F(VoucherScreenTest, AnUpdateRewritesTheVoucherInTheFormWhateverTheListSelects)
{
    for (const char *narration : {"first", "second"})
        TransactionService::createPayment({Row {{"account", "Rent"}, {"debitAmount", 10}},
                                              Row {{"account", "Cash"}, {"creditAmount", 10}}},
            narration, QDateTime(QDate(2024, 4, 1), QTime(9, 0)), "P", 10, 10);
    auto *s = open(VKind::Payment);
    VoucherListTab *list = listOf(s);
    ASSERT_EQ(list->vouchers().size(), 2);
    const Row first = list->vouchers()[0];
    const Row second = list->vouchers()[1];
    // The form remembers its own voucher, apart from the list's selection. Opening the delete
    // question for the second moves the selection; a save that went by it would write "changed"
    // into the wrong voucher.
    list->editVoucher(first);
    list->deleteVoucher(second);
    closeSheets(); // the delete is cancelled; the list now has the other voucher selected
    EXPECT_EQ(list->selected()->value("id"), second.value("id"));
    s->setNarration("changed");
    ASSERT_TRUE(save(s));
    const Row rewritten
        = db().from("transactions").select("*").eq("id", first.value("id")).single();
    const Row untouched
        = db().from("transactions").select("*").eq("id", second.value("id")).single();
    EXPECT_EQ(rewritten.value("long_narration"), "changed");
    EXPECT_EQ(untouched.value("long_narration"), second.value("long_narration"));
}

TEST_F(VoucherScreenTest, TheViewSheetsEditOpensTheVoucherAndTheUpdateRewritesIt)
{
    VoucherScreens::registerAll();
    // The registry is reached through static calls, so what is registered outlives the test. The
    // guard removes the names on each way out, also when an ASSERT returns early.
    const auto forget = qScopeGuard([] {
        for (const char *name : {"WindowReceiptManagement", "WindowPaymentManagement",
                 "WindowJournalManagement", "ContraManagement", "BookReportScreen"})
            DestinationRegistry::unregisterDestination(name);
    });
    TransactionService::createReceipt({Row {{"account", "Cash"}, {"debitAmount", 700}},
                                          Row {{"account", "Sales"}, {"creditAmount", 700}}},
        "Counter sale", QDateTime(QDate(2024, 4, 2), QTime(9, 0)), "RV_7", 700, 700);
    auto *s = open(VKind::Receipt);
    VoucherListTab *list = listOf(s);
    const Row saved = list->vouchers().first();
    list->viewVoucher(saved);
    auto *sheet = w.sheetContent<VoucherBottomSheet>();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitUntil([sheet] { return !sheet->isLoading(); }));
    const int depth = w.navigator->depth();
    sheet->findChild<QPushButton *>("voucherEdit")->click();
    // Edit in the sheet opens a further screen on top instead of filling the first screen's form,
    // hence one page deeper.
    ASSERT_EQ(w.navigator->depth(), depth + 1);
    auto *edit = qobject_cast<VoucherScreen *>(w.navigator->currentPage());
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->isEditMode());
    EXPECT_EQ(edit->voucherNumber(), "RV_1001");
    EXPECT_EQ(edit->narration(), "Original Voucher: RV_7 | Counter sale");
    EXPECT_EQ(edit->dateField()->text(), "02/04/2024");
    QSignalSpy accounts(edit, &VoucherScreen::accountsChanged);
    // This screen did not come from open(), so the wait for its accounts is done here, before
    // anything is saved.
    ASSERT_TRUE(accounts.count() > 0 || accounts.wait(3000));
    edit->setNarration("Counter sale, corrected");
    ASSERT_TRUE(save(edit)) << sheetTexts().toStdString();
    const RowList vouchers = stored("RECEIPT");
    ASSERT_EQ(vouchers.size(), 1);
    EXPECT_EQ(vouchers[0].value("voucher_no"), "RV_1001");
    EXPECT_EQ(vouchers[0].value("long_narration"), "Counter sale, corrected");
    EXPECT_EQ(balanceMismatches(), QStringList());
}

TEST_F(VoucherScreenTest, AVoucherDeletedInTheViewSheetIsNoLongerTheFormsTarget)
{
    TransactionService::createPayment({Row {{"account", "Rent"}, {"debitAmount", 250}},
                                          Row {{"account", "Cash"}, {"creditAmount", 250}}},
        "Shop rent", QDateTime(QDate(2024, 4, 3), QTime(9, 0)), "P", 250, 250);
    // The budget screen has given the state this organization and read what Rent has spent.
    AppState::account()->setOrganization("org-7");
    auto *s = open(VKind::Payment);
    VoucherListTab *list = listOf(s);
    const Row saved = list->vouchers().first();
    const QString rent = QString::number(ids.value("Rent"));
    ASSERT_EQ(AppState::account()->getAccountSpent(rent), 250);
    list->editVoucher(saved);
    ASSERT_TRUE(s->isEditMode());
    // The voucher is in the form and in the view at once. Deleting it in the view must reach the
    // form, the list and the spending held in the state, which falls from 250 to 0.
    list->viewVoucher(saved);
    auto *sheet = w.sheetContent<VoucherBottomSheet>();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitUntil([sheet] { return !sheet->isLoading(); }));
    sheet->findChild<QPushButton *>("voucherDelete")->click();
    auto *confirm = w.navigator->findChild<QPushButton *>("confirmationConfirm");
    ASSERT_TRUE(confirm);
    confirm->click();
    ASSERT_TRUE(waitUntil([s] { return !s->isEditMode(); }));
    EXPECT_TRUE(list->vouchers().isEmpty());
    EXPECT_TRUE(waitUntil([&rent] { return AppState::account()->getAccountSpent(rent) == 0; }));

    // What the form still holds is saved as a new voucher, not as an update of the deleted one.
    ASSERT_TRUE(save(s)) << sheetTexts().toStdString();
    // One payment is in the store again; an update aimed at the deleted id would have left none.
    EXPECT_EQ(stored("PAYMENT").size(), 1);
    EXPECT_EQ(balanceMismatches(), QStringList());
}

TEST_F(VoucherScreenTest, ListSearchReachesOlderVouchersAndLoadMorePagesOn)
{
    // The oldest of 55: past the first page.
    TransactionService::createReceipt({Row {{"account", "Cash"}, {"debitAmount", 100}},
                                          Row {{"account", "Sales"}, {"creditAmount", 100}}},
        "paid by Ravi", QDateTime(QDate(2024, 3, 1), QTime(9, 0)), "R", 100, 100);
    RowList newer;
    // These are RV_2001 to RV_2054, one second apart, which fixes their order. They go in as
    // headers without entries, enough for listing and counting. With the older receipt they make
    // 55, five more than the first page of 50.
    for (int i = 1; i <= 54; ++i)
        newer.append({{"voucher_no", QString("RV_%1").arg(2000 + i)}, {"voucher_type", "RECEIPT"},
            {"total_debit", 10}, {"total_credit", 10},
            {"transaction_date",
                QDateTime(QDate(2024, 4, 1), QTime(9, 0)).addSecs(i).toString(Qt::ISODate)}});
    db().from("transactions").insert(newer).execute();
    auto *s = open(VKind::Receipt);
    VoucherListTab *list = listOf(s);
    const auto waitFor = [&](const std::function<void()> &act) {
        // The spy comes before the action and its count is checked first, so a read that ends at
        // once and one that ends later both count.
        QSignalSpy listed(list, &VoucherListTab::loaded);
        act();
        EXPECT_TRUE(listed.count() > 0 || listed.wait(3000));
    };
    auto *table = list->findChild<CentralizedDataTable *>();
    ASSERT_TRUE(table);
    auto *more = table->findChild<QPushButton *>("dataTableLoadMore");
    ASSERT_TRUE(more);
    EXPECT_EQ(list->shownVouchers().size(), 50);
    EXPECT_FALSE(more->isHidden());

    // RV_1001 is the 55th voucher and not among the 50 loaded, so the search has to reach past
    // them. It matches the narration whatever the case, and the total covers the hits alone.
    waitFor([&] { list->setSearch("RAVI"); });
    ASSERT_EQ(list->shownVouchers().size(), 1);
    EXPECT_EQ(table->text(0, 1), "RV_1001");
    EXPECT_EQ(table->text(0, 3), "Cash");
    EXPECT_EQ(table->text(0, 4), "Sales");
    EXPECT_EQ(table->totalText(1), "Total");
    EXPECT_EQ(table->totalText(5), "₹100");
    EXPECT_TRUE(more->isHidden());

    // RV_2001 to RV_2009 match, nine in all; from RV_2010 on the text reads "RV_201" and higher.
    waitFor([&] { list->setSearch("rv_200"); });
    EXPECT_EQ(list->shownVouchers().size(), 9);
    // Emptying the search goes back to the first page, so the last five still need the button.
    waitFor([&] { list->setSearch(""); });
    waitFor([&] { more->click(); });
    EXPECT_EQ(list->shownVouchers().size(), 55);
    EXPECT_EQ(list->shownVouchers().last().value("voucher_no"), "RV_1001");
    EXPECT_TRUE(more->isHidden());
}

TEST_F(VoucherScreenTest, TheNumberIsProposedFromTheNewestVouchersWhateverTheSearch)
{
    for (int day = 1; day <= 3; ++day)
        TransactionService::createReceipt({Row {{"account", "Cash"}, {"debitAmount", 10}},
                                              Row {{"account", "Sales"}, {"creditAmount", 10}}},
            "counter", QDateTime(QDate(2024, 4, day), QTime(9, 0)), "R", 10, 10);
    auto *s = open(VKind::Receipt);
    EXPECT_EQ(s->voucherNumber(), "RV_1004");
    VoucherListTab *list = listOf(s);
    QSignalSpy listed(list, &VoucherListTab::loaded);
    list->setSearch("RV_1001");
    ASSERT_TRUE(listed.wait(3000));
    ASSERT_EQ(list->shownVouchers().size(), 1);
    // Going by the listed rows, RV_1001 alone would propose RV_1002.
    EXPECT_EQ(s->voucherNumber(), "RV_1004");
}

// The list is read when its tab is first shown; until then the number follows the store's
// newest numbers, after a save as at the opening, and after a delete in the list.
TEST_F(VoucherScreenTest, ThePaymentFormProposesNumbersBeforeItsListIsEverRead)
{
    for (int day = 1; day <= 2; ++day)
        TransactionService::createPayment({Row {{"account", "Rent"}, {"debitAmount", 10}},
                                              Row {{"account", "Cash"}, {"creditAmount", 10}}},
            "rent", QDateTime(QDate(2024, 4, day), QTime(9, 0)), "P", 10, 10);
    auto *s = open(VKind::Payment);
    EXPECT_EQ(s->listTab(), nullptr);
    EXPECT_EQ(s->findChild<CentralizedDataTable *>(), nullptr);
    EXPECT_EQ(s->voucherNumber(), "PV_1003");

    fill(s, {draftLine(DCOption::Debit, "Rent", "5"), draftLine(DCOption::Credit, "Cash", "5")});
    ASSERT_TRUE(save(s)) << sheetTexts().toStdString();
    // The save neither built the list nor needed it, and still the number moved on from PV_1003 to
    // PV_1004.
    EXPECT_EQ(s->listTab(), nullptr);
    EXPECT_EQ(s->voucherNumber(), "PV_1004");

    VoucherListTab *list = listOf(s);
    ASSERT_EQ(list->vouchers().size(), 3);
    EXPECT_EQ(list->vouchers().first().value("voucher_no"), "PV_1003");
    EXPECT_EQ(s->voucherNumber(), "PV_1004");
    QSignalSpy removed(list, &VoucherListTab::deleteFinished);
    list->deleteVoucher(list->vouchers().first());
    w.navigator->openSheets().last()->findChild<QPushButton *>("confirmationConfirm")->click();
    ASSERT_TRUE(removed.wait(3000));
    // With PV_1003 gone the newest is PV_1002, so the number just freed is proposed again.
    EXPECT_EQ(s->voucherNumber(), "PV_1003");
}

// Turned to its list as it opens, a screen builds its form only when the user shows it, and
// the form then proposes the number the list follows and holds nothing unsaved.
TEST_F(VoucherScreenTest, AScreenOpenedOnItsListBuildsItsFormWhenItsTabIsShown)
{
    TransactionService::createReceipt({Row {{"account", "Cash"}, {"debitAmount", 40}},
                                          Row {{"account", "Sales"}, {"creditAmount", 40}}},
        "sale", QDateTime(QDate(2024, 4, 3), QTime(9, 0)), "RV_1001", 40, 40);
    // open() waits for the accounts, which here come only after the form's tab is shown, so the
    // screen is built and pushed by hand.
    auto *s = new WindowReceiptManagement(kVoucherOrganization, {});
    QSignalSpy accounts(s, &VoucherScreen::accountsChanged);
    const int depth = w.navigator->depth();
    w.navigator->push(s);
    // The switch follows the push with no event loop in between, before a form could be built.
    s->frame()->setCurrentIndex(1);
    QSignalSpy listed(s->listTab(), &VoucherListTab::loaded);
    ASSERT_TRUE(listed.wait(3000));
    // A form built late would turn up in this time; without the wait the check for none could pass
    // too early.
    QTest::qWait(50);
    EXPECT_EQ(s->findChild<QWidget *>("voucherForm"), nullptr);
    EXPECT_EQ(s->voucherNumber(), "RV_1002");

    QTabBar *tabs = s->frame()->tabBar();
    // The tab itself is clicked, as it is the user's showing of the tab that has to build the
    // form.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_TRUE(accounts.count() > 0 || accounts.wait(3000));
    ASSERT_NE(s->findChild<QWidget *>("voucherForm"), nullptr);
    EXPECT_EQ(s->findChild<CentralizedTextField *>("voucherNumberField")->text(), "RV_1002");
    EXPECT_EQ(s->findChild<CentralizedTextField *>("voucherDateField")->text(),
        QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(s->findChild<QLabel *>("voucherFormTitle")->text(), "New Receipt Voucher");
    EXPECT_EQ(s->entriesCard()->entries().size(), 2);
    EXPECT_EQ(s->accounts().cashBankNames, QStringList({"Cash", "Bank"}));
    w.navigator->pop();
    // A form with unsaved content would ask on pop; no sheet and the old depth show that the new
    // form counts as empty.
    EXPECT_TRUE(w.navigator->openSheets().isEmpty());
    EXPECT_EQ(w.navigator->depth(), depth);
}

// 55 receipts: the oldest, with its lines, is reached only with "Load more".
class VoucherScreenPagesTest : public VoucherScreenTest
{
protected:
    void SetUp() override
    {
        // The base comes first, as the receipt below needs its accounts. That receipt is created
        // before the others, when no number is taken, and so becomes RV_1001; its March date puts
        // it last in the list.
        VoucherScreenTest::SetUp();
        TransactionService::createReceipt({Row {{"account", "Cash"}, {"debitAmount", 100}},
                                              Row {{"account", "Sales"}, {"creditAmount", 100}}},
            "paid by Ravi", QDateTime(QDate(2024, 3, 1), QTime(9, 0)), "R", 100, 100);
        RowList newer;
        for (int i = 1; i <= 54; ++i)
            newer.append({{"voucher_no", QString("RV_%1").arg(2000 + i)},
                {"voucher_type", "RECEIPT"}, {"total_debit", 10}, {"total_credit", 10},
                {"transaction_date",
                    QDateTime(QDate(2024, 4, 1), QTime(9, 0)).addSecs(i).toString(Qt::ISODate)}});
        db().from("transactions").insert(newer).execute();
    }
    // The oldest receipt, once the second page is in.
    Row loadOldest(VoucherScreen *s)
    {
        // Fifty vouchers come with the first page and five with the second. The list runs from
        // newest to oldest, so the last is the March receipt.
        VoucherListTab *list = listOf(s);
        QSignalSpy listed(list, &VoucherListTab::loaded);
        list->loadMore();
        EXPECT_TRUE(listed.wait(3000));
        EXPECT_EQ(list->vouchers().size(), 55);
        return list->vouchers().last();
    }
};

TEST_F(VoucherScreenPagesTest, ClosingTheViewOfAnOlderVoucherKeepsThePagesAndTheEdit)
{
    auto *s = open(VKind::Receipt);
    const Row oldest = loadOldest(s);
    ASSERT_EQ(oldest.value("voucher_no"), "RV_1001");
    VoucherListTab *list = listOf(s);
    list->editVoucher(oldest);
    list->viewVoucher(oldest);
    auto *sheet = w.sheetContent<VoucherBottomSheet>();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitUntil([sheet] { return !sheet->isLoading(); }));
    closeSheets();
    // Closing a view without a change must not read the list again: a fresh read brings the first
    // 50 only, without the voucher in the form.
    EXPECT_FALSE(list->isLoading());
    EXPECT_EQ(list->vouchers().size(), 55);
    ASSERT_TRUE(s->isEditMode());

    s->setNarration("paid by Ravi, corrected");
    ASSERT_TRUE(save(s)) << sheetTexts().toStdString();
    // Still 55: the older voucher was updated, not posted anew.
    EXPECT_EQ(count("transactions"), 55);
    EXPECT_EQ(db().from("transactions")
                  .select("*")
                  .eq("id", oldest.value("id"))
                  .single()
                  .value("long_narration"),
        "paid by Ravi, corrected");
}

TEST_F(VoucherScreenPagesTest, AnOlderVoucherDeletedInItsViewLeavesTheOtherPagesLoaded)
{
    auto *s = open(VKind::Receipt);
    const Row oldest = loadOldest(s);
    VoucherListTab *list = listOf(s);
    list->editVoucher(oldest);
    list->viewVoucher(oldest);
    auto *sheet = w.sheetContent<VoucherBottomSheet>();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitUntil([sheet] { return !sheet->isLoading(); }));
    sheet->findChild<QPushButton *>("voucherDelete")->click();
    w.navigator->findChild<QPushButton *>("confirmationConfirm")->click();
    ASSERT_TRUE(waitUntil([s] { return !s->isEditMode(); }));
    // Just the deleted voucher leaves the list. Reading the first page anew would show 50 here,
    // not 54.
    EXPECT_EQ(list->vouchers().size(), 54);
    EXPECT_EQ(count("transactions"), 54);
}

TEST_F(VoucherScreenTest, EachKindRefusesADateOutsideTheFinancialYearNamingIt)
{
    // The year is stored for org-7, the organization the screens are opened with, and runs to 31
    // March 2027; the date picked below, 15 May 2027, is past its end.
    db().from("financial_years")
        .insert(Row {{"kbz_id", "org-7"}, {"start_date", "2026-04-01"}, {"end_date", "2027-03-31"},
            {"is_current", true}})
        .execute();
    for (const VKind kind : {VKind::Receipt, VKind::Payment, VKind::Journal, VKind::Contra}) {
        auto *s = open(kind);
        s->chooseDate();
        ASSERT_EQ(w.openSheets(), 1);
        w.navigator->openSheets().last()->finish(QDateTime(QDate(2027, 5, 15), QTime(0, 0)));
        EXPECT_EQ(s->dateField()->text(), "15/05/2027");
        fill(
            s, {draftLine(DCOption::Debit, "Bank", "5"), draftLine(DCOption::Credit, "Cash", "5")});
        EXPECT_FALSE(save(s));
        EXPECT_TRUE(sheetTexts().contains("The date 15/05/2027 is outside the financial year "
                                          "01/04/2026 to 31/03/2027. Choose a date within it."))
            << sheetTexts().toStdString();
        EXPECT_EQ(count("transactions"), 0);
        // The sheet with the refusal has to go first, or leave() would take it for its own
        // question.
        closeSheets();
        leave();
    }
}

TEST_F(VoucherScreenTest, TotalsFollowTypingAfterAPauseAndUnequalTotalsAreRefused)
{
    auto *s = open(VKind::Receipt);
    VoucherEntry *debit = s->entriesCard()->entries()[0];
    // The keys come 100 ms apart and each restarts the pause: 300 ms after the first and 100 ms
    // after the last the total is still 0, and 150 ms after the last it is 125. The test moves the
    // clock by hand, so no real time passes.
    for (const char *key : {"1", "2", "5"}) {
        QTest::keyClicks(debit->debitField(), key);
        w.clock.advance(100);
    }
    EXPECT_EQ(s->summaryCard()->debitTotal()->text(), "₹0");
    w.clock.advance(50);
    EXPECT_EQ(s->summaryCard()->debitTotal()->text(), "₹125");
    EXPECT_FALSE(s->summaryCard()->debitTotal()->property("balanced").toBool());

    QTest::keyClicks(debit->creditField(), "9"); // not the row's side
    EXPECT_TRUE(debit->creditField()->text().isEmpty());
    // Turning the row to credit drops the typed debit, and the total follows at once, without the
    // pause.
    debit->creditButton()->click();
    EXPECT_TRUE(debit->debitField()->text().isEmpty());
    EXPECT_EQ(s->summaryCard()->debitTotal()->text(), "₹0");

    // The debits make 0.30 against a credit of 0.31: a difference of one paisa is enough to refuse
    // the save.
    fill(s,
        {draftLine(DCOption::Debit, "Cash", "0.1"), draftLine(DCOption::Debit, "Bank", "0.2"),
            draftLine(DCOption::Credit, "Sales", "0.31")});
    EXPECT_FALSE(save(s));
    EXPECT_TRUE(sheetTexts().contains("Total Debit must equal Total Credit"));
    EXPECT_FALSE(s->summaryCard()->banner()->isHidden());
    w.clock.advance(VoucherScreen::kBannerMs);
    EXPECT_TRUE(s->summaryCard()->banner()->isHidden());
    EXPECT_EQ(count("transactions"), 0);
}

TEST_F(VoucherScreenTest, RowsCanBeAddedAndRemovedButNeverTheLastOne)
{
    auto *s = open(VKind::Journal);
    ShortcutActionManager::invoke(ShortcutIntent::Add);
    ASSERT_EQ(s->entriesCard()->entries().size(), 3);
    // A journal's added row has no side until one is picked; a payment's, further down, starts as
    // a debit.
    EXPECT_FALSE(s->entriesCard()->entries()[2]->side().has_value());
    // Each removal moves the remaining rows up, so index 0 is read afresh and two of the three
    // rows go. The one left is numbered 1 again.
    for (int i = 0; i < 2; ++i)
        s->entriesCard()->entries()[0]->removeButton()->click();
    ASSERT_EQ(s->entriesCard()->entries().size(), 1);
    EXPECT_EQ(s->entriesCard()->entries()[0]->findChild<QLabel *>("entryNumber")->text(), "1");
    EXPECT_EQ(w.openSheets(), 0);
    s->entriesCard()->entries()[0]->removeButton()->click();
    EXPECT_EQ(s->entriesCard()->entries().size(), 1);
    EXPECT_TRUE(sheetTexts().contains("At least one entry is required."))
        << sheetTexts().toStdString();

    closeSheets();
    auto *payment = open(VKind::Payment);
    payment->addEntryRow();
    EXPECT_EQ(payment->entriesCard()->entries().last()->side(), DCOption::Debit);
}

TEST_F(VoucherScreenTest, KeysCloseTheScreenAndSwitchThePaymentToFullScreen)
{
    auto *payment = open(VKind::Payment);
    QTest::keyClick(payment, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(payment->isFullScreen());
    EXPECT_TRUE(payment->frame()->sidebar()->isHidden());
    // Ctrl+F turns full screen on, and with Alt added the same key turns it off and brings the
    // sidebar back.
    QTest::keyClick(payment, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(payment->isFullScreen());
    EXPECT_FALSE(payment->frame()->sidebar()->isHidden());

    const int depth = w.navigator->depth();
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
    EXPECT_EQ(w.navigator->depth(), depth - 1);
}

TEST_F(VoucherScreenTest, ACancelledReceiptDateIsAskedFor)
{
    auto *s = open(VKind::Receipt);
    s->chooseDate();
    ASSERT_EQ(w.openSheets(), 1);
    // The form opened with today's date, and cancelling the picker empties it rather than keeping
    // it, so the save has no date to use.
    closeSheets();
    EXPECT_TRUE(s->dateField()->text().isEmpty());
    fill(s, {draftLine(DCOption::Debit, "Cash", "5"), draftLine(DCOption::Credit, "Sales", "5")});
    EXPECT_FALSE(save(s));
    EXPECT_TRUE(sheetTexts().contains("Please select a date"));
}

TEST_F(VoucherScreenTest, DebitsBeyondABudgetAskFirst)
{
    // The budgets are written before the screen opens, as it reads its accounts when it is pushed.
    db().from("accounts")
        .update({{"budget", 100.0}})
        .in("account_name", QVariantList {"Rent", "Power"})
        .execute();
    auto *s = open(VKind::Payment);
    // The cases build on each other. Power spends exactly its 100 without a question, so 0.01 more
    // asks. Sales has no budget, and 5000 passes. Rent's two debits of 60 would each fit alone;
    // they are added up per account, and 120 is over 100.
    const struct
    {
        QList<VoucherRowDraft> rows;
        bool asks;
        bool proceed;
        const char *account;
    } cases[] = {
        {{draftLine(DCOption::Debit, "Power", "100"), draftLine(DCOption::Credit, "Cash", "100")},
            false, true, ""},
        // Power has spent its 100 now: one paisa more asks.
        {{draftLine(DCOption::Debit, "Power", "0.01"), draftLine(DCOption::Credit, "Cash", "0.01")},
            true, false, "Power"},
        {{draftLine(DCOption::Debit, "Sales", "5000"), draftLine(DCOption::Credit, "Cash", "5000")},
            false, true, ""},
        {{draftLine(DCOption::Debit, "Rent", "60"), draftLine(DCOption::Debit, "Rent", "60"),
             draftLine(DCOption::Credit, "Cash", "120")},
            true, true, "Rent"},
    };
    int posted = 0;
    for (const auto &c : cases) {
        fill(s, c.rows);
        // The question comes between the click and submitFinished, which a cancelled save sends
        // too, so save() would wait in vain for an answer here.
        QSignalSpy done(s, &VoucherScreen::submitFinished);
        s->summaryCard()->saveButton()->click();
        if (c.asks) {
            ASSERT_TRUE(waitUntil([&] { return w.openSheets() == 1; }));
            EXPECT_TRUE(sheetTexts().contains("Budget Warning"));
            EXPECT_TRUE(sheetTexts().contains(c.account));
            w.navigator->openSheets()
                .last()
                ->findChild<QPushButton *>(c.proceed ? "budgetProceed" : "budgetCancel")
                ->click();
        }
        ASSERT_TRUE(done.count() > 0 || done.wait(3000));
        posted += c.proceed ? 1 : 0;
        // The count goes 1, 1, 2, 3: the cancelled second case adds nothing.
        EXPECT_EQ(count("transactions"), posted) << c.account;
        if (!c.proceed) {
            // A cancelled save keeps the rows and frees the button, so the amount can be changed
            // and saved again.
            EXPECT_EQ(s->entriesCard()->entries().size(), c.rows.size());
            EXPECT_TRUE(s->summaryCard()->saveButton()->isEnabled());
        }
    }
    // What the budgets have spent follows the books after each save.
    const QString rent = QString::number(ids.value("Rent"));
    const QString power = QString::number(ids.value("Power"));
    // The spending is read again after a save, so Rent's 120 may take a moment; Power has stood at
    // 100 since the first case and is checked without a wait.
    EXPECT_TRUE(waitUntil([&] { return AppState::account()->getAccountSpent(rent) == 120; }));
    EXPECT_EQ(AppState::account()->getAccountSpent(power), 100);
    EXPECT_TRUE(AppState::account()->hasBudget(rent));
}

} // namespace
} // namespace torvane
