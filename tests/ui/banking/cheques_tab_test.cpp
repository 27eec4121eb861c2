/*
 * Checks how the cheque tab shows books and cheques, using lists built by hand. ChequesTabWindow
 * puts the tab in a navigator and hands it one account, five books and four cheques; the tests
 * then read labels, tones and buttons or click through the book picker. Expected positions and
 * counts follow the order of those lists, so a change to the sample data shifts them.
 */
#include "ui/banking/cheques_tab.h"

#include "ui/banking/cheque_colours.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/navigation/destination_registry.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

using namespace torvane;

namespace {

ChequeBookModel chequesTabBook(qint64 id, const QString &number, int used, int total)
{
    ChequeBookModel book;
    book.id = id;
    book.bookNumber = number;
    book.bankAccountId = 7;
    book.startChequeNumber = "000101";
    book.endChequeNumber = "000110";
    book.totalCheques = total;
    book.usedCheques = used;
    book.remainingCheques = total - used;
    // Derived from what is left: 6 of 10 used leaves 4 and gives ACTIVE, while 10 of 10 and the
    // empty 0 of 0 book both give EXHAUSTED.
    book.status = total - used > 0 ? "ACTIVE" : "EXHAUSTED";
    book.issuedDate = QDateTime(QDate(2024, 4, 1), QTime());
    return book;
}

ChequeModel chequesTabCheque(std::optional<qint64> bookId, const QString &status)
{
    ChequeModel cheque;
    cheque.chequeBookId = bookId;
    cheque.chequeNumber = "101";
    cheque.payeeName = "Ravi Traders";
    cheque.amount = 1500;
    cheque.status = status;
    cheque.chequeDate = QDateTime(QDate(2024, 4, 5), QTime());
    return cheque;
}

QStringList chequesTabTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

struct ChequesTabWindow
{
    ChequesTabWindow()
    {
        navigator = new Navigator(nullptr, &window);
        tab = new ChequesTab({{"id", "org-1"}});
        navigator->push(tab);
        window.resize(1366, 768);
        navigator->resize(1366, 768);
        AccountModel hdfc;
        hdfc.id = 7;
        hdfc.accountName = "HDFC Current";
        hdfc.bankName = "HDFC Bank";
        // The books all point at account 7, the id set above. Three cheques belong to book 1 and
        // one has no book, so a chosen book can be told from the full list.
        tab->setLists({hdfc},
            {chequesTabBook(1, "B-6", 6, 10), chequesTabBook(2, "B-7", 7, 10),
                chequesTabBook(3, "B-9", 9, 10), chequesTabBook(4, "B-0", 0, 0),
                chequesTabBook(5, "B-X", 10, 10)},
            {chequesTabCheque(1, "ISSUED"), chequesTabCheque(1, "cleared"),
                chequesTabCheque(1, "CLEARED"), chequesTabCheque(std::nullopt, "BOUNCED")});
        window.show();
    }
    QWidget window;
    Navigator *navigator;
    ChequesTab *tab;
};

} // namespace

TEST(ChequesTab, ColoursUsageAndStatusAsTheListsShowThem)
{
    ChequesTabWindow w;
    const auto bars = w.tab->listArea()->findChildren<QProgressBar *>("usage");
    ASSERT_EQ(bars.size(), 5);
    // Usage of 60% is still positive, 70% is a warning and 90% is negative.
    EXPECT_EQ(bars[0]->property("tone"), "positive");
    EXPECT_EQ(bars[1]->property("tone"), "warning");
    EXPECT_EQ(bars[2]->property("tone"), "negative");
    // A book with no cheques has no ratio to compute, so its bar stays at 0 and keeps the positive
    // tone.
    EXPECT_EQ(bars[3]->value(), 0);
    EXPECT_EQ(bars[3]->property("tone"), "positive");
    const QStringList texts = chequesTabTexts(w.tab->listArea());
    EXPECT_TRUE(texts.contains("0/0 used"));
    EXPECT_TRUE(texts.contains("HDFC Current • HDFC Bank"));
    EXPECT_TRUE(texts.contains("000101 - 000110"));

    const auto issue = w.tab->listArea()->findChildren<QPushButton *>("issueCheque");
    ASSERT_EQ(issue.size(), 5);
    EXPECT_TRUE(issue[0]->isEnabled());
    EXPECT_FALSE(issue[4]->isEnabled());

    struct Case
    {
        const char *status;
        const char *tone;
    } const statuses[] = {{"CLEARED", "positive"}, {"BOUNCED", "negative"}, {"CANCELLED", "muted"},
        {"PRESENTED", "warning"}, {"ISSUED", "link"}, {"cleared", "link"}};
    // The match is case-sensitive: "cleared" gets the tone of ISSUED, not that of CLEARED.
    // EXPECT_STREQ compares the characters, not the pointers.
    for (const Case &c : statuses)
        EXPECT_STREQ(ChequeColours::ofChequeStatus(c.status), c.tone) << c.status;
}

TEST(ChequesTab, ShowsTheChosenBooksChequesAndBackToAllBooks)
{
    ChequesTabWindow w;
    EXPECT_EQ(w.tab->selectorButton()->text(), "All Books");
    QTest::mouseClick(w.tab->selectorButton(), Qt::LeftButton);
    auto entries = w.navigator->findChildren<QPushButton *>("pickerEntry");
    // One entry for all books plus one for each of the five. The first counts all four cheques,
    // including the one without a book.
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[0]->property("badges").toString(), "4 Total");
    EXPECT_TRUE(entries[0]->isChecked());
    QTest::mouseClick(entries[1], Qt::LeftButton);
    EXPECT_EQ(w.tab->selectedBook(), 1);
    EXPECT_EQ(w.tab->selectorButton()->text(), "B-6");

    const auto cards = w.tab->listArea()->findChildren<QFrame *>("chequeCard");
    ASSERT_EQ(cards.size(), 3);
    EXPECT_TRUE(chequesTabTexts(cards[0]).contains("INR 1500.00"));
    EXPECT_TRUE(chequesTabTexts(cards[0]).contains("#B-6"));
    EXPECT_EQ(cards[1]->findChild<QLabel *>("chip")->property("tone"), "link");

    w.tab->selectBook(2);
    EXPECT_TRUE(chequesTabTexts(w.tab->listArea()).contains("No Cheques in Selected Book"));
    // No book id and an id that matches no book are shown differently. An unknown account keeps
    // the separator, with nothing after it.
    EXPECT_EQ(w.tab->bookLabel(std::nullopt), "N/A");
    EXPECT_EQ(w.tab->bookLabel(99), "#Unknown");
    EXPECT_EQ(w.tab->bankAccountLabel(99), "Unknown Account • ");

    QTest::mouseClick(w.tab->selectorButton(), Qt::LeftButton);
    // The picker was opened anew, so its buttons are looked up again instead of using the earlier
    // pointers.
    entries = w.navigator->findChildren<QPushButton *>("pickerEntry");
    QTest::mouseClick(entries.first(), Qt::LeftButton);
    EXPECT_FALSE(w.tab->selectedBook().has_value());
    EXPECT_EQ(w.tab->listArea()->findChildren<QFrame *>("bookCard").size(), 5);
}

TEST(ChequesTab, ManageChequesOpensTheChequeManagementScreen)
{
    Row opened;
    // The factory writes to a local by reference, so it must be unregistered before that local
    // goes. The guard below is declared later and is therefore destroyed first.
    DestinationRegistry::registerDestination(
        "ChequeManagementScreen", [&](const DestinationArgs &args) {
            opened = args.organization;
            return new QWidget;
        });
    const auto forget
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("ChequeManagementScreen"); });
    ChequesTabWindow w;
    QTest::mouseClick(w.tab->findChild<QPushButton *>("manageCheques"), Qt::LeftButton);
    EXPECT_EQ(w.navigator->depth(), 2);
    EXPECT_EQ(opened.value("id").toString(), "org-1");
}
