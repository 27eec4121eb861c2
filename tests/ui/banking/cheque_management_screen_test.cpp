/*
 * Drives the cheque screen with simulated typing and clicks, then compares its messages, its
 * details dialog and the rows stored in the ledger. The fixture creates the accounts, open()
 * pushes a new screen and waits until it has read its data, and saveBook() clicks save and waits
 * for the outcome. The form is touched only after open() has returned.
 */
#include "ui/banking/cheque_management_screen.h"

#include "support/ledger_books.h"
#include "support/sheet_window.h"
#include "ui/banking/add_cheque_book_form.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/navigation/destination_registry.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const Row kChequeScreenOrganization {
    {"organizationName", "Asha Textiles"}, {"organizationId", "org-7"}};

class ChequeManagementScreenTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        account("HDFC Bank", 0, "Bank Accounts");
        account("Cash", 0, "Cash-in-hand");
    }
    ChequeManagementScreen *open()
    {
        auto *screen = new ChequeManagementScreen(kChequeScreenOrganization);
        // The spy exists before the push, so a load that ends during push() is already counted.
        // wait() sees only later signals, which is why the count is tested first.
        QSignalSpy loaded(screen, &ChequeManagementScreen::loaded);
        w.navigator->push(screen);
        EXPECT_TRUE(loaded.count() > 0 || loaded.wait(3000));
        return screen;
    }
    bool saveBook(AddChequeBookForm *form)
    {
        QSignalSpy done(form, &AddChequeBookForm::saveFinished);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(done.count() > 0 || done.wait(3000));
        // A refused save and a save that never reports both return false, but the second also
        // fails the expectation above. The isEmpty() test keeps last() off an empty list.
        return !done.isEmpty() && done.last().value(0).toBool();
    }

    test::SheetWindow w;
};

QStringList chequeDialogTexts(const QDialog *dialog)
{
    QStringList texts;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

TEST_F(ChequeManagementScreenTest, IsRegisteredUnderItsName)
{
    ChequeManagementScreen::registerDestination();
    // The registry is static and outlives the test, so the entry has to be taken out again for the
    // tests that follow.
    const auto forget
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("ChequeManagementScreen"); });
    EXPECT_TRUE(DestinationRegistry::isRegistered("ChequeManagementScreen"));
}

TEST_F(ChequeManagementScreenTest, AnEmptyBookFormSaysWhatIsMissingAndSavesNothing)
{
    auto *s = open();
    AddChequeBookForm *form = s->bookForm();
    EXPECT_FALSE(saveBook(form));
    EXPECT_TRUE(w.messages().contains("Please select a bank account"));
    for (CentralizedTextField *field :
        {form->bookNumberField(), form->startField(), form->endField()})
        EXPECT_EQ(field->errorText(), "Required");
    EXPECT_EQ(count("cheque_books"), 0);

    // The middle character is a capital letter O, not a zero, so the text looks like 101 but is no
    // number.
    QTest::keyClicks(form->startField()->lineEdit(), "1O1");
    QTest::keyClicks(form->endField()->lineEdit(), "150");
    EXPECT_FALSE(saveBook(form));
    EXPECT_EQ(form->startField()->errorText(), "Please enter a valid number");
    EXPECT_EQ(count("cheque_books"), 0);
}

TEST_F(ChequeManagementScreenTest, ABookKeepsItsLeadingZerosAndShowsItsCountsInItsDetails)
{
    auto *s = open();
    AddChequeBookForm *form = s->bookForm();
    AccountModel bank;
    // The form needs the stored id of the account, so it is looked up by name in the table.
    for (const Row &row : rows("accounts"))
        if (row.value("account_name") == "HDFC Bank")
            bank.id = row.value("id").toLongLong();
    bank.accountName = "HDFC Bank";
    form->setBankAccount(bank);
    QTest::keyClicks(form->bookNumberField()->lineEdit(), "B-1");
    QTest::keyClicks(form->startField()->lineEdit(), "000101");
    QTest::keyClicks(form->endField()->lineEdit(), "000150");
    // Both ends count: 150 - 101 + 1 = 50, and the leading zeros do not matter.
    EXPECT_EQ(form->totalLabel()->text(), "Total Cheques: 50");

    QSignalSpy reloaded(s, &ChequeManagementScreen::loaded);
    ASSERT_TRUE(saveBook(form)) << w.messages().join('|').toStdString();
    EXPECT_TRUE(w.messages().contains(QStringLiteral("Cheque book \"B-1\" created successfully!")));
    ASSERT_TRUE(reloaded.count() > 0 || reloaded.wait(3000));
    EXPECT_EQ(s->tabs()->currentIndex(), ChequeManagementScreen::kIssueTab);

    const QList<Row> stored = rows("cheque_books");
    ASSERT_EQ(stored.size(), 1);
    // Compared as text, because a number would come back as 101 and lose its zeros.
    EXPECT_EQ(stored.first().value("start_cheque_number").toString(), "000101");
    EXPECT_EQ(stored.first().value("end_cheque_number").toString(), "000150");

    ASSERT_EQ(s->books().size(), 1);
    QDialog *details = s->showBookDetails(s->books().first());
    ASSERT_NE(details, nullptr);
    const auto closeDetails = qScopeGuard([details] { delete details; });
    EXPECT_EQ(details->windowTitle(), "Book #B-1 Details");
    const QStringList texts = chequeDialogTexts(details);
    // contains() on a string list matches whole labels, so "50" needs a label of its own and is
    // not met by "000101 - 000150".
    for (const char *text : {"000101 - 000150", "50", "ACTIVE"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text)))
            << text << " in " << texts.join('|').toStdString();
}

} // namespace torvane
