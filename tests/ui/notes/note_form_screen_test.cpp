/*
 * Drives the note form with key and mouse events and reads the results back from its widgets by
 * object name, for the credit style and the debit style. The tests put the form on a navigator
 * inside a sheet window, whose hand-driven clock decides when page changes finish and messages
 * expire. A typed cell is expected to update its line, the totals and the amount in words at once,
 * so labels are read straight after typing with no save or refresh step. The last test also builds
 * both pages by name through the registry.
 */
#include "ui/notes/note_form_screen.h"

#include "app/screen_catalog.h"
#include "support/sheet_window.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/navigation/destination_registry.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Positions in the item table, counted on from 4, so NoteAction is 12. They must follow the form's
// column order, because cells are fetched by these numbers.
enum NoteColumn {
    NoteQuantity = 4,
    NoteRate,
    NoteDiscount,
    NoteTaxable,
    NoteCgst,
    NoteSgst,
    NoteIgst,
    NoteTotal,
    NoteAction
};

// The form is a plain pointer that is handed to the navigator and not deleted here.
struct NoteWindow
{
    test::SheetWindow w;
    NoteFormScreen *form;

    explicit NoteWindow(const NoteFormStyle &style)
        : form(new NoteFormScreen(style))
    {
        w.window.resize(1366, 768);
        w.navigator->setGeometry(0, 0, 1366, 768);
        w.navigator->push(form);
        // Moves the clock past the page change, so that a test starts with the form settled.
        w.clock.advance(1000);
    }
    template <typename T> T *child(const char *name) const { return form->findChild<T *>(name); }
    // Tries the widget kinds in turn, since findChild matches on type as well as name. The name
    // must belong to one of the four kinds: the combo box lookup at the end is not checked for
    // null.
    QString text(const char *name) const
    {
        if (auto *line = child<QLineEdit>(name))
            return line->text();
        if (auto *area = child<QPlainTextEdit>(name))
            return area->toPlainText();
        if (auto *label = child<QLabel>(name))
            return label->text();
        return child<QComboBox>(name)->currentText();
    }
    QTableWidget *items() const { return child<QTableWidget>("noteItems"); }
    QWidget *cell(int row, int column) const { return items()->cellWidget(row, column); }
    // Works for the two calculated columns, NoteTaxable and NoteTotal, which hold labels. The
    // typed columns hold line edits, for which the cast gives null.
    QString amount(int row, int column) const
    {
        return qobject_cast<QLabel *>(cell(row, column))->text();
    }
    void type(int row, int column, const QString &text) const
    {
        auto *edit = qobject_cast<QLineEdit *>(cell(row, column));
        // Selecting first makes the new text replace the old; otherwise "2" would be added to the
        // "0.0" already in the cell.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QStringList options(const char *name) const
    {
        QStringList out;
        auto *combo = child<QComboBox>(name);
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // Finds buttons by caption. A caption that matches nothing clicks nothing and reports nothing,
    // so the caller has to check the effect.
    void press(const QString &label) const
    {
        for (QPushButton *b : form->findChildren<QPushButton *>())
            if (b->text() == label)
                QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST(NoteFormScreen, OpensOnTheDefaultsWithEveryTotalAtZero)
{
    NoteWindow n(NoteFormStyle::creditNote());
    EXPECT_EQ(n.text("noteTitle"), "Credit Note");
    EXPECT_EQ(n.text("noteNumber"), "CN-2025-001");
    EXPECT_EQ(n.text("noteDate"), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(n.text("noteCurrency"), "INR");
    EXPECT_EQ(n.text("notePriority"), "Medium");
    EXPECT_EQ(n.text("notePrimaryReason"), "");
    EXPECT_EQ(n.text("noteDepartment"), "");
    EXPECT_EQ(n.text("notePaymentTerms"), "Net 30 days from receipt of credit note");
    // Stops the test here if the row is absent, because the checks below dereference its cells.
    ASSERT_EQ(n.items()->rowCount(), 1);
    EXPECT_EQ(qobject_cast<QComboBox *>(n.cell(0, 3))->currentText(), "PCS");
    for (int column : {NoteQuantity, NoteRate, NoteDiscount, NoteCgst, NoteSgst, NoteIgst})
        EXPECT_EQ(qobject_cast<QLineEdit *>(n.cell(0, column))->text(), "0.0");
    for (const char *total : {"noteTotalSubtotal", "noteTotalDiscount", "noteTotalTaxableAmount",
             "noteTotalCGST", "noteTotalSGST", "noteTotalIGST", "noteTotalTotalTax",
             "noteTotalRoundOff", "noteGrandTotal"})
        EXPECT_EQ(n.text(total), "₹0.00") << total;
    EXPECT_EQ(n.text("noteAmountInWords"), "Zero Rupees Only");
}

TEST(NoteFormScreen, TypedLinesShowTheirAmountsTotalsAndWords)
{
    NoteWindow n(NoteFormStyle::creditNote());
    // 2 x 1000 is 2000; 10% off takes 200 and leaves 1800. CGST and SGST at 9% are 162 each, so
    // the tax is 324 and the total 2124.
    n.type(0, NoteQuantity, "2");
    n.type(0, NoteRate, "1000");
    n.type(0, NoteDiscount, "10");
    n.type(0, NoteCgst, "9");
    n.type(0, NoteSgst, "9");
    EXPECT_EQ(n.amount(0, NoteTaxable), "₹1800.00");
    EXPECT_EQ(n.amount(0, NoteTotal), "₹2124.00");
    EXPECT_EQ(n.text("noteTotalSubtotal"), "₹2000.00");
    EXPECT_EQ(n.text("noteTotalDiscount"), "₹200.00");
    EXPECT_EQ(n.text("noteTotalCGST"), "₹162.00");
    EXPECT_EQ(n.text("noteTotalTotalTax"), "₹324.00");
    EXPECT_EQ(n.text("noteGrandTotal"), "₹2124.00");
    EXPECT_EQ(n.text("noteAmountInWords"), "Two Thousand One Hundred Twenty Four Rupees Only");

    // Only the symbol changes: the figures are not converted and the words still speak of rupees.
    n.child<QComboBox>("noteCurrency")->setCurrentText("USD");
    EXPECT_EQ(n.text("noteGrandTotal"), "$2124.00");
    EXPECT_EQ(n.amount(0, NoteTaxable), "$1800.00");
    EXPECT_TRUE(n.text("noteAmountInWords").endsWith("Rupees Only"));

    // Text that is not a number counts as zero, which brings the line and the grand total down to
    // zero.
    n.type(0, NoteQuantity, "abc");
    EXPECT_EQ(n.amount(0, NoteTotal), "$0.00");
    EXPECT_EQ(n.text("noteGrandTotal"), "$0.00");
}

TEST(NoteFormScreen, RoundsTheGrandTotalAndShowsTheRoundOff)
{
    NoteWindow n(NoteFormStyle::creditNote());
    // The round-off is the rounded total minus the exact one: 101 - 100.5 gives 0.50, and further
    // down 100 - 100.4 gives -0.40, with the minus sign after the currency symbol.
    n.type(0, NoteQuantity, "1");
    n.type(0, NoteRate, "100.5");
    EXPECT_EQ(n.text("noteTotalRoundOff"), "₹0.50");
    EXPECT_EQ(n.text("noteGrandTotal"), "₹101.00");
    EXPECT_EQ(n.text("noteAmountInWords"), "One Hundred One Rupees Only");
    n.type(0, NoteRate, "100.4");
    EXPECT_EQ(n.text("noteTotalRoundOff"), "₹-0.40");
    EXPECT_EQ(n.text("noteGrandTotal"), "₹100.00");
}

TEST(NoteFormScreen, KeepsItsLastLineAndDropsARemovedLinesAmounts)
{
    NoteWindow n(NoteFormStyle::creditNote());
    // Removing the only line is ignored, so the table keeps at least one row.
    QTest::mouseClick(qobject_cast<QToolButton *>(n.cell(0, NoteAction)), Qt::LeftButton);
    EXPECT_EQ(n.items()->rowCount(), 1);

    n.type(0, NoteQuantity, "1");
    n.type(0, NoteRate, "100");
    QTest::mouseClick(n.child<QPushButton>("noteAddItem"), Qt::LeftButton);
    ASSERT_EQ(n.items()->rowCount(), 2);
    // The first line keeps its value when another is added, but is now shown as "100.0" instead of
    // the typed "100".
    EXPECT_EQ(qobject_cast<QLineEdit *>(n.cell(0, NoteRate))->text(), "100.0");
    n.type(1, NoteQuantity, "3");
    n.type(1, NoteRate, "50");
    // 1 x 100 plus 3 x 50. Removing the second line must take its 150 off again.
    EXPECT_EQ(n.text("noteGrandTotal"), "₹250.00");
    QTest::mouseClick(qobject_cast<QToolButton *>(n.cell(1, NoteAction)), Qt::LeftButton);
    EXPECT_EQ(n.items()->rowCount(), 1);
    EXPECT_EQ(n.text("noteGrandTotal"), "₹100.00");
}

TEST(NoteFormScreen, ActionsSayThatNothingWasKeptOrSent)
{
    NoteWindow n(NoteFormStyle::creditNote());
    for (const char *label : {"Save Draft", "Submit", "Generate PDF", "Send Email"})
        n.press(label);
    EXPECT_EQ(n.w.messages(),
        QStringList({"Notes are not kept yet: no draft was saved",
            "Credit notes cannot be submitted yet: nothing was submitted",
            "Notes cannot be printed yet: no PDF was written",
            "Notes cannot be e-mailed yet: nothing was sent"}));
    // Brackets the lifetime of a message: all four still stand at 2999 ms and are gone at 3000 ms.
    n.w.clock.advance(2999);
    EXPECT_EQ(n.w.messages().size(), 4);
    n.w.clock.advance(1);
    // Deferred deletions wait for an event loop, so they are delivered by hand before the messages
    // are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(n.w.messages().isEmpty());
}

TEST(NoteFormScreen, DebitNoteHasItsOwnTextsAndLists)
{
    NoteWindow n(NoteFormStyle::debitNote());
    EXPECT_EQ(n.form->objectName(), "DebitNoteScreen");
    EXPECT_EQ(n.text("noteTitle"), "Debit Note");
    EXPECT_EQ(n.text("noteNumber"), "DN-2025-001");
    EXPECT_EQ(n.text("notePaymentTerms"), "Net 30 days from receipt of debit note");
    QStringList titles;
    // The section titles share one object name, so a single search collects them all.
    for (QLabel *title : n.form->findChildren<QLabel *>("noteSectionTitle"))
        titles << title->text();
    EXPECT_EQ(titles,
        QStringList({"Document Information", "Supplier Information", "Debit Information",
            "Item Details", "Totals", "Terms & Conditions"}));
    EXPECT_EQ(n.options("notePrimaryReason"),
        QStringList({"Price Difference", "Quality Issue/Defective Goods",
            "Short Delivery/Quantity Variance", "Damaged Goods", "Wrong Item Delivered",
            "Service Deficiency", "Discount Not Applied", "Return of Goods", "Penalty/Fine",
            "Other"}));
    EXPECT_EQ(n.options("noteDepartment"),
        QStringList({"Purchase", "Accounts", "Quality Control", "Warehouse", "Production"}));
    EXPECT_EQ(n.options("notePriority"), QStringList({"Low", "Medium", "High", "Urgent"}));
    n.press("Submit");
    EXPECT_EQ(n.w.messages(),
        QStringList({"Debit notes cannot be submitted yet: nothing was submitted"}));

    // The same entries as in the credit note test must give the same total and words, as the style
    // changes texts and not arithmetic.
    n.type(0, NoteQuantity, "2");
    n.type(0, NoteRate, "1000");
    n.type(0, NoteDiscount, "10");
    n.type(0, NoteCgst, "9");
    n.type(0, NoteSgst, "9");
    EXPECT_EQ(n.text("noteGrandTotal"), "₹2124.00");
    EXPECT_EQ(n.text("noteAmountInWords"), "Two Thousand One Hundred Twenty Four Rupees Only");
}

TEST(NoteFormScreen, OpensFromItsNameAndClosesWithTheArrowOrEsc)
{
    // The pages are registered first, so that build can find them by name.
    ScreenCatalog::registerAll();
    for (const char *name : {"CreditNoteScreen", "DebitNoteScreen"}) {
        test::SheetWindow w;
        QWidget *page = DestinationRegistry::build(name, name, {});
        EXPECT_EQ(page->objectName(), name);
        w.navigator->push(page);
        w.clock.advance(1000);
        // Invokes the Back intent directly instead of sending a key press; true means that
        // something handled it.
        EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
        w.clock.advance(1000);
        // Compares the pointer only and never follows it, as the page may be deleted by now.
        EXPECT_NE(w.navigator->currentPage(), page) << name;
    }
    NoteWindow n(NoteFormStyle::creditNote());
    QTest::mouseClick(n.child<QToolButton>("noteBack"), Qt::LeftButton);
    n.w.clock.advance(1000);
    // Closing the form uncovers the page that the sheet window started with.
    EXPECT_EQ(n.w.navigator->currentPage(), n.w.page);
}

} // namespace
} // namespace torvane
