/*
 * Runs the cheque screen's four tabs around one set of lists held in memory. loadData reads
 * accounts, books and cheques together, hands them to the two forms and rebuilds the card lists; a
 * saved cheque, a saved book and a deleted cheque each start it again, so the counts and cards
 * stay in step. The filters work on the lists already read. Editing passes a cheque from its card
 * to the issue form and brings that tab forward, while deletion asks first and then goes through
 * ChequeService.
 */
#include "ui/banking/cheque_management_screen.h"

#include "core/number_text.h"
#include "services/banking/cheque_service.h"
#include "services/ledger/account_service.h"
#include "ui/banking/add_cheque_book_form.h"
#include "ui/banking/cheque_colours.h"
#include "ui/banking/cheque_issue_form.h"
#include "ui/banking/cheques_tab.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Carries one whole read from the task to loadData's callback, so the screen takes over the lists
// together or, after an error, not at all.
struct ChequeScreenData
{
    QList<AccountModel> banks;
    RowList accounts;
    QList<ChequeBookModel> books;
    QList<ChequeModel> cheques;
};

// Uses no widget and no member of the screen, so it can run as the runAsync task; storing the
// result is left to the callback.
ChequeScreenData readChequeScreen()
{
    ChequeScreenData data;
    // The raw rows are kept beside the bank models because the issue form's setLists draws its
    // payee accounts from them.
    data.accounts = AccountService::getAccounts();
    for (const Row &row : std::as_const(data.accounts)) {
        const AccountModel account = AccountModel::fromMap(row);
        // Either the type or the group is enough, and the texts must match exactly; an account
        // with both is added once.
        if (account.accountType == QLatin1String("Bank")
            || account.groupAccount == QLatin1String("Bank Accounts"))
            data.banks.append(account);
    }
    data.books = ChequeService::getChequeBooks();
    data.cheques = ChequeService::getCheques();
    return data;
}

// The management screen colours a cheque that is neither cleared, bounced nor cancelled orange.
const char *chequeStatusTone(const QString &status)
{
    // "ISSUED" shows the difference: ChequeColours gives it "link", this screen "warning".
    if (status == QLatin1String("CLEARED") || status == QLatin1String("BOUNCED")
        || status == QLatin1String("CANCELLED"))
        return ChequeColours::ofChequeStatus(status);
    return "warning";
}

// Resizable, so the content follows the area's width and can grow as cards are added; the area
// takes ownership of it.
QWidget *scrolledContent(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

// 5 March 2024 becomes "05 Mar 2024"; an invalid date gives an empty text.
QString day(const QDateTime &date)
{
    return date.toString(QStringLiteral("dd MMM yyyy"));
}

// Taking an item out of a layout doesn't delete its widget, so both are deleted here; a stretch
// has no widget, and deleting null does nothing. The widgets go at once, so a rebuild must not run
// straight from the click of a button inside the list.
void clearLayout(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

ChequeManagementScreen::ChequeManagementScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("chequeManagementScreen");
    m_issue = new ChequeIssueForm(organization);
    m_bookForm = new AddChequeBookForm;
    // Both pages are built here and not in the tabs' builders, because loadData rebuilds their
    // lists even when their tabs have not been shown.
    QWidget *cheques = chequesPage();
    QWidget *books = booksPage();
    m_tabs = new CentralizedTabBarView(
        {
            {QStringLiteral("Issue Cheque"), {}, [this] { return m_issue; }},
            {QStringLiteral("View Cheques"), {}, [cheques] { return cheques; }},
            {QStringLiteral("Cheque Books"), {}, [books] { return books; }},
            {QStringLiteral("Add Cheque Book"), {}, [this] { return m_bookForm; }},
        },
        CentralizedTabBarView::Pages::Kept);
    m_frame = new WorkingScreenFrame(organization, {}, m_tabs, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);

    // A written cheque can change the cards and the books' counts, so everything is read again.
    // The tab changes without waiting, and the fresh cards follow when the read ends.
    connect(m_issue, &ChequeIssueForm::saved, this, [this](const QString &message) {
        MessageComponent::success(this, message);
        loadData();
        m_tabs->setCurrentIndex(kChequesTab);
    });
    // A new book leads to the issue tab, whose book picker offers it once the reload has passed
    // the lists on.
    connect(m_bookForm, &AddChequeBookForm::saved, this, [this](const QString &number) {
        MessageComponent::success(
            this, QStringLiteral("Cheque book \"%1\" created successfully!").arg(number));
        loadData();
        m_tabs->setCurrentIndex(kIssueTab);
    });

    MasterScreenHooks hooks;
    // The constructor reads nothing itself: the pages start from empty lists, and the first read
    // is left to the open hook.
    hooks.onOpen = {[this] { loadData(); }};
    MasterScreenLifecycle::attach(this, hooks);
}

void ChequeManagementScreen::registerDestination()
{
    // Of the destination's arguments only the organization is used.
    DestinationRegistry::registerDestination(QStringLiteral("ChequeManagementScreen"),
        [](const DestinationArgs &args) { return new ChequeManagementScreen(args.organization); });
}

// Reads everything anew. The cards on screen stay until the result arrives, since nothing is
// rebuilt at the start; a filter changed in between shows "Loading..." instead.
void ChequeManagementScreen::loadData()
{
    m_loading = true;
    runAsync(
        this, [] { return readChequeScreen(); },
        [this](const AsyncResult<ChequeScreenData> &result) {
            // Cleared before the rebuilds below, which would otherwise stop at "Loading...".
            m_loading = false;
            if (!result.ok()) {
                MessageComponent::error(this, QStringLiteral("Error: ") + result.error());
            } else {
                const ChequeScreenData &data = result.value();
                m_banks = data.banks;
                m_books = data.books;
                m_cheques = data.cheques;
                m_issue->setLists(m_banks, m_books, data.accounts);
                m_bookForm->setBankAccounts(m_banks);
            }
            // Runs after an error too: the lists then show the last good data, and loaded is
            // emitted either way.
            rebuildCheques();
            rebuildBooks();
            emit loaded();
        });
}

QString ChequeManagementScreen::bankLabel(qint64 bankAccountId) const
{
    return ChequesTab::bankAccountLabel(m_banks, bankAccountId);
}

QWidget *ChequeManagementScreen::chequesPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    m_bookFilter = new QPushButton;
    m_bookFilter->setObjectName("chequeBookFilter");
    m_typeFilter = new QPushButton;
    m_typeFilter->setObjectName("chequeTypeFilter");
    connect(m_bookFilter, &QPushButton::clicked, this, &ChequeManagementScreen::chooseBookFilter);
    connect(m_typeFilter, &QPushButton::clicked, this, &ChequeManagementScreen::chooseTypeFilter);
    auto *filters = new QHBoxLayout;
    filters->addWidget(m_bookFilter, 1);
    filters->addWidget(m_typeFilter, 1);
    column->addLayout(filters);
    m_chequeList = new QWidget;
    m_chequeList->setObjectName("chequeList");
    m_chequeLayout = new QVBoxLayout(m_chequeList);
    column->addWidget(scrolledContent(m_chequeList), 1);
    // rebuildCheques writes to both filter buttons and to the card layout, so it can run only
    // after they have been made.
    rebuildCheques();
    return page;
}

QWidget *ChequeManagementScreen::booksPage()
{
    m_bookList = new QWidget;
    m_bookList->setObjectName("chequeBookList");
    m_bookLayout = new QVBoxLayout(m_bookList);
    rebuildBooks();
    return scrolledContent(m_bookList);
}

// The button is placed only when one is given; the cheque list's two empty states have none.
QWidget *ChequeManagementScreen::emptyState(
    const QString &title, const QString &text, QPushButton *button)
{
    auto *empty = new QWidget;
    empty->setObjectName("chequeEmptyState");
    auto *column = new QVBoxLayout(empty);
    auto *heading = new GlyphLabel(title);
    TextLook::set(heading, TypeScale::Size::Subtitle, "text", true);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    column->addWidget(new GlyphLabel(text), 0, Qt::AlignHCenter);
    if (button)
        column->addWidget(button, 0, Qt::AlignHCenter);
    return empty;
}

// Ends in one of three states: a loading text, an invitation to add the first book, or one card
// for each book.
void ChequeManagementScreen::rebuildBooks()
{
    clearLayout(m_bookLayout);
    if (m_loading) {
        m_bookLayout->addWidget(new GlyphLabel(QStringLiteral("Loading...")), 0, Qt::AlignCenter);
        return;
    }
    if (m_books.isEmpty()) {
        auto *add = new QPushButton(QStringLiteral("Add Cheque Book"));
        add->setObjectName("chequeEmptyAddBook");
        connect(add, &QPushButton::clicked, this, [this] { m_tabs->setCurrentIndex(kAddBookTab); });
        m_bookLayout->addWidget(emptyState(QStringLiteral("No Cheque Books Found"),
            QStringLiteral("Add your first cheque book to get started"), add));
        return;
    }
    // The details callback holds its own copy of the book, because the next load replaces m_books
    // while the card may still be on screen.
    for (const ChequeBookModel &book : std::as_const(m_books))
        m_bookLayout->addWidget(ChequesTab::bookCard(
            book, bankLabel(book.bankAccountId), QStringLiteral("Details"),
            [this] { m_tabs->setCurrentIndex(kIssueTab); },
            [this, book] { showBookDetails(book); }));
    m_bookLayout->addStretch(1);
}

// Opens the dialog without blocking and returns it. It deletes itself when closed, so the pointer
// is good only while the dialog is open.
QDialog *ChequeManagementScreen::showBookDetails(const ChequeBookModel &book)
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName("chequeBookDetails");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Book #%1 Details").arg(book.bookNumber));
    auto *form = new QFormLayout;
    auto add = [form](const QString &label, const QString &value) {
        auto *name = new GlyphLabel(label);
        name->setFixedWidth(100);
        form->addRow(name, new GlyphLabel(value));
    };
    add(QStringLiteral("Book Number"), book.bookNumber);
    add(QStringLiteral("Bank Account"), bankLabel(book.bankAccountId));
    add(QStringLiteral("Cheque Range"),
        book.startChequeNumber + QStringLiteral(" - ") + book.endChequeNumber);
    add(QStringLiteral("Total Cheques"), QString::number(book.totalCheques));
    add(QStringLiteral("Used Cheques"), QString::number(book.usedCheques));
    add(QStringLiteral("Remaining Cheques"), QString::number(book.remainingCheques));
    add(QStringLiteral("Status"), book.status);
    add(QStringLiteral("Issued Date"), day(book.issuedDate));
    if (book.exhaustedDate)
        add(QStringLiteral("Exhausted Date"), day(*book.exhaustedDate));
    if (book.remarks && !book.remarks->isEmpty())
        add(QStringLiteral("Remarks"), *book.remarks);
    auto *buttons = new QDialogButtonBox;
    QPushButton *close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName("bookDetailsClose");
    // A book with no cheques left gets no issue button, in line with the form's book picker, which
    // leaves such a book out.
    if (book.remainingCheques > 0) {
        QPushButton *issue
            = buttons->addButton(QStringLiteral("Issue Cheque"), QDialogButtonBox::AcceptRole);
        issue->setObjectName("bookDetailsIssue");
    }
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Closes the dialog before the tab comes forward. The form's chosen book is left as it was.
    connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog] {
        dialog->accept();
        m_tabs->setCurrentIndex(kIssueTab);
    });
    auto *column = new QVBoxLayout(dialog);
    column->addLayout(form);
    column->addWidget(buttons);
    dialog->open();
    return dialog;
}

// Works on the lists in memory, so a filter change needs no new read. The button texts are set
// before the loading check, so they are right even while a read is running.
void ChequeManagementScreen::rebuildCheques()
{
    const ChequeBookModel *filtered = nullptr;
    // The filter is tested for a value first because two empty optionals compare equal: without
    // that test, a book with no id would match when no filter is set.
    for (const ChequeBookModel &book : std::as_const(m_books))
        if (m_filterBook && book.id == m_filterBook)
            filtered = &book;
    m_bookFilter->setText(
        filtered ? QStringLiteral("Book #") + filtered->bookNumber : QStringLiteral("All Books"));
    m_typeFilter->setText(m_filterType);
    clearLayout(m_chequeLayout);
    if (m_loading) {
        m_chequeLayout->addWidget(new GlyphLabel(QStringLiteral("Loading...")), 0, Qt::AlignCenter);
        return;
    }
    int shown = 0;
    for (const ChequeModel &cheque : std::as_const(m_cheques)) {
        // A cheque without a book, such as an incoming one, has an empty book id and so drops out
        // under any book filter.
        if (m_filterBook && cheque.chequeBookId != m_filterBook)
            continue;
        // "ALL" is a choice of the picker and not a type. Both filters must pass: book 3 with
        // "OUTGOING" shows only outgoing cheques of book 3.
        if (m_filterType != QLatin1String("ALL") && cheque.type != m_filterType)
            continue;
        m_chequeLayout->addWidget(chequeCard(cheque));
        ++shown;
    }
    // Tells an empty list from one the filters have emptied: with 8 cheques read and none passing,
    // the text is "No Cheques Found".
    if (shown == 0)
        m_chequeLayout->addWidget(m_cheques.isEmpty()
                ? emptyState(QStringLiteral("No Cheques Issued"),
                    QStringLiteral("Issue your first cheque to see it here"))
                : emptyState(QStringLiteral("No Cheques Found"),
                    QStringLiteral("Try adjusting your filters")));
    m_chequeLayout->addStretch(1);
}

QWidget *ChequeManagementScreen::chequeCard(const ChequeModel &cheque)
{
    auto *frame = new QFrame;
    frame->setObjectName("chequeCard");
    frame->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(frame);
    auto *head = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(new GlyphLabel(QStringLiteral("Cheque #") + cheque.chequeNumber));
    titles->addWidget(new GlyphLabel(bankLabel(cheque.bankAccountId)));
    head->addLayout(titles, 1);
    auto *status = new GlyphLabel(cheque.status);
    status->setObjectName("chequeStatus");
    // The properties are set before the label is first shown, so the style sheet applies them
    // without a repolish; a changed status comes with a new card.
    status->setProperty("look", "chequeChip");
    status->setProperty("tone", chequeStatusTone(cheque.status));
    head->addWidget(status);
    auto *edit = new QPushButton(QStringLiteral("Edit"));
    edit->setObjectName("chequeEdit");
    auto *remove = new QPushButton(QStringLiteral("Delete"));
    remove->setObjectName("chequeDelete");
    // Both buttons hold their own copy of the cheque, since a reload replaces m_cheques.
    connect(edit, &QPushButton::clicked, this, [this, cheque] { editCheque(cheque); });
    connect(remove, &QPushButton::clicked, this, [this, cheque] { confirmDelete(cheque); });
    head->addWidget(edit);
    head->addWidget(remove);
    column->addLayout(head);
    // Both values go in through one arg call, so a percent sign in one of them can't be taken for
    // a placeholder.
    column->addWidget(
        new GlyphLabel(QStringLiteral("Amount: ₹%1    Type: %2")
                           .arg(NumberText::twoDecimals(cheque.amount), cheque.type)));
    column->addWidget(new GlyphLabel(cheque.payeeName));
    column->addWidget(new GlyphLabel(
        day(cheque.chequeDate) + QStringLiteral("    Issued: ") + day(cheque.createdAt)));
    if (cheque.remarks && !cheque.remarks->isEmpty())
        column->addWidget(new GlyphLabel(*cheque.remarks));
    return frame;
}

// An empty id stands for all books. The filter stays set across reloads, as loadData doesn't touch
// it.
void ChequeManagementScreen::setBookFilter(std::optional<qint64> bookId)
{
    m_filterBook = bookId;
    rebuildCheques();
}

void ChequeManagementScreen::setTypeFilter(const QString &type)
{
    m_filterType = type;
    rebuildCheques();
}

// The picker answers with a label, which is turned back into a book id by building the same text
// for each book. "All Books" matches none of them, so the id stays empty and the filter is
// cleared.
void ChequeManagementScreen::chooseBookFilter()
{
    QStringList options {QStringLiteral("All Books")};
    QHash<QString, QString> groups {{QStringLiteral("All Books"), QStringLiteral("Show All")}};
    for (const ChequeBookModel &book : std::as_const(m_books)) {
        const QString label = QStringLiteral("Book #") + book.bookNumber;
        options << label;
        groups.insert(label, bankLabel(book.bankAccountId));
    }
    AccountPickerOptions picker;
    picker.accountGroups = groups;
    // The button already shows the current choice in the wording of the labels, so its text serves
    // as the selected value.
    picker.selectedValue = m_bookFilter->text();
    AccountSelectionBottomSheet::show(
        this, options,
        [this](const QString &label) {
            std::optional<qint64> chosen;
            // The search runs over the books as they are when the choice is made, and the first
            // one with that number is taken.
            for (const ChequeBookModel &book : std::as_const(m_books))
                if (!chosen && QStringLiteral("Book #") + book.bookNumber == label)
                    chosen = book.id;
            setBookFilter(chosen);
        },
        QStringLiteral("Filter by Book"), picker);
}

// The texts offered are the filter values themselves, so no label has to be turned back here.
void ChequeManagementScreen::chooseTypeFilter()
{
    AccountPickerOptions picker;
    picker.selectedValue = m_filterType;
    AccountSelectionBottomSheet::show(
        this, {QStringLiteral("ALL"), QStringLiteral("OUTGOING"), QStringLiteral("INCOMING")},
        [this](const QString &type) { setTypeFilter(type); }, QStringLiteral("Filter by Type"),
        picker);
}

// The form is filled before its tab comes forward, so it doesn't first appear with the earlier
// entry.
void ChequeManagementScreen::editCheque(const ChequeModel &cheque)
{
    m_issue->edit(cheque);
    m_tabs->setCurrentIndex(kIssueTab);
}

// Nothing is deleted before the sheet's callback runs. From there deleteFinished reports the
// outcome, and after an error the list is left as it is, with no new read.
void ChequeManagementScreen::confirmDelete(const ChequeModel &cheque)
{
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Cheque?"),
        QStringLiteral("Are you sure you want to delete Cheque #%1? This will also delete "
                       "associated journal entries and update ledger balances.")
            .arg(cheque.chequeNumber),
        [this, cheque] {
            runAsync(
                this, [cheque] { ChequeService::deleteCheque(cheque); },
                [this, number = cheque.chequeNumber](const AsyncResult<void> &result) {
                    if (!result.ok()) {
                        MessageComponent::error(
                            this, QStringLiteral("Error deleting cheque: ") + result.error());
                        emit deleteFinished(false);
                        return;
                    }
                    MessageComponent::success(
                        this, QStringLiteral("Cheque #%1 deleted successfully").arg(number));
                    // The list is read again and not edited in place. Its new cards are ready at
                    // loaded, which may come after deleteFinished.
                    loadData();
                    emit deleteFinished(true);
                });
        });
}

} // namespace torvane
