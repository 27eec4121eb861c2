/*
 * Shows one organization's cheque books as cards or, once a book is chosen, the cheques written
 * from that book. setLists and selectBook change the stored state and then call rebuild, which
 * throws the shown list away and fills it anew from m_books, m_cheques and m_selected, so the
 * cards hold no state that must be kept in step. The picker runs in a bottom sheet and feeds its
 * choice back through selectBook. Managing cheques is left to another screen, reached through the
 * Navigator.
 */
#include "cheques_tab.h"

#include "cheque_colours.h"
#include "core/number_text.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The tone is stored in the property as a QString, so the pointer has to stay valid just for this
// call.
QLabel *chip(const QString &text, const char *tone)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(QStringLiteral("chip"));
    label->setProperty("look", "chequeChip");
    label->setProperty("tone", tone);
    return label;
}

QLabel *caption(const QString &text)
{
    auto *label = new GlyphLabel(text);
    label->setProperty("look", "caption");
    return label;
}

// A null entry becomes a stretch: {title, nullptr, chip} puts the title at the left edge and the
// chip at the right. The box becomes the parent of the widgets passed in, so they are deleted with
// the row.
QWidget *chequeRow(std::initializer_list<QWidget *> widgets)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets) {
        if (widget)
            layout->addWidget(widget);
        else
            layout->addStretch();
    }
    return box;
}

// The layout installs itself on the frame. bookCard and chequeCard fetch it with a static_cast to
// QVBoxLayout, so a different layout type here would break both without a compile error.
QFrame *cardFrame()
{
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    new QVBoxLayout(frame);
    return frame;
}

// The day has two digits, so the 5th gives "05"; an invalid date gives an empty text.
QString dayText(const QDateTime &date)
{
    return date.toString(QStringLiteral("dd MMM yyyy"));
}

} // namespace

// Members are initialised in the order the class declares them, not in the order written here.
// m_list must stay declared before m_listLayout, whose constructor takes it as the parent.
ChequesTab::ChequesTab(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_selector(new QPushButton)
    , m_list(new QWidget)
    , m_listLayout(new QVBoxLayout(m_list))
{
    auto *manage = new QPushButton(tr("Manage Cheques"));
    manage->setObjectName(QStringLiteral("manageCheques"));
    TextLook::set(m_selector, "brand");
    connect(m_selector, &QPushButton::clicked, this, &ChequesTab::openBookPicker);
    connect(manage, &QPushButton::clicked, this, &ChequesTab::openChequeManagement);
    auto *bar = new QHBoxLayout;
    bar->addWidget(m_selector, 1);
    bar->addWidget(manage, 1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_list);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);
    // Comes last because it fills m_listLayout. The lists are still empty here, so the tab starts
    // with the empty state for books.
    rebuild();
}

// Replaces all three lists before the single rebuild, so a card can't pair new books with old bank
// accounts or cheques.
void ChequesTab::setLists(const QList<AccountModel> &bankAccounts,
    const QList<ChequeBookModel> &books, const QList<ChequeModel> &cheques)
{
    m_banks = bankAccounts;
    m_books = books;
    m_cheques = cheques;
    rebuild();
}

void ChequesTab::selectBook(std::optional<qint64> bookId)
{
    m_selected = bookId;
    rebuild();
}

// The result points into m_books and is valid until that list changes, so use it at once and don't
// store it. An empty id finds nothing; the test for it keeps it from being compared with a book's
// id.
const ChequeBookModel *ChequesTab::book(const std::optional<qint64> &id) const
{
    for (const ChequeBookModel &candidate : m_books) {
        if (id && candidate.id == id)
            return &candidate;
    }
    return nullptr;
}

QString ChequesTab::bankAccountLabel(qint64 bankAccountId) const
{
    return bankAccountLabel(m_banks, bankAccountId);
}

// Needs no tab, just a list of accounts. The first account with the id wins, and an account
// without a bank name keeps the separator, as in "Savings • ".
QString ChequesTab::bankAccountLabel(const QList<AccountModel> &banks, qint64 bankAccountId)
{
    for (const AccountModel &bank : banks) {
        if (bank.id == bankAccountId)
            return bank.accountName + QStringLiteral(" • ") + bank.bankName.value_or(QString());
    }
    return QStringLiteral("Unknown Account • ");
}

QString ChequesTab::bookLabel(const std::optional<qint64> &bookId) const
{
    if (!bookId)
        return QStringLiteral("N/A");
    const ChequeBookModel *found = book(bookId);
    return QStringLiteral("#") + (found ? found->bookNumber : QStringLiteral("Unknown"));
}

// The one place that fills the list. Without a selection it shows a card for each book, with one
// it shows that book's cheques, and either way an empty state stands in when there is nothing to
// show.
void ChequesTab::rebuild()
{
    const ChequeBookModel *chosen = book(m_selected);
    m_selector->setText(m_selected ? (chosen ? chosen->bookNumber : QString()) : tr("All Books"));
    // Widgets are deleted at once, not through deleteLater, so rebuild must not run from a signal
    // of a widget inside this list. The picker's entries may call it because they live in the
    // sheet. For the closing stretch widget() is null, and deleting null does nothing.
    while (QLayoutItem *item = m_listLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_selected) {
        for (const ChequeBookModel &each : m_books)
            m_listLayout->addWidget(bookCard(each, bankAccountLabel(each.bankAccountId),
                tr("View Details"), [this] { openChequeManagement(); }, {}));
        if (m_books.isEmpty())
            m_listLayout->addWidget(emptyState(tr("No Cheque Books Found"),
                tr("Add your first cheque book to get started"), tr("Add Cheque Book")));
    } else {
        int shown = 0;
        for (const ChequeModel &cheque : m_cheques) {
            // m_selected has a value in this branch, so a cheque without a book can't match.
            if (cheque.chequeBookId == m_selected) {
                m_listLayout->addWidget(chequeCard(cheque));
                ++shown;
            }
        }
        if (shown == 0)
            m_listLayout->addWidget(emptyState(tr("No Cheques in Selected Book"),
                tr("No cheques issued from this book yet"), tr("Issue Cheque")));
    }
    // Keeps the cards together at the top. The loop above takes this stretch out again on the next
    // rebuild, so stretches don't pile up.
    m_listLayout->addStretch();
}

// Static, so the card depends on nothing but its arguments and the caller decides what the two
// buttons do. The callbacks are copied into the connections and must not outlive what they
// capture; in rebuild they capture the tab, which owns the card.
QWidget *ChequesTab::bookCard(const ChequeBookModel &each, const QString &bankLabel,
    const QString &detailsText, std::function<void()> onIssue, std::function<void()> onDetails)
{
    QFrame *frame = cardFrame();
    frame->setObjectName(QStringLiteral("bookCard"));
    auto *layout = static_cast<QVBoxLayout *>(frame->layout());
    auto *title = new GlyphLabel(tr("Book #%1").arg(each.bookNumber));
    layout->addWidget(
        chequeRow({title, nullptr, chip(each.status, ChequeColours::ofBookStatus(each.status))}));
    layout->addWidget(new GlyphLabel(bankLabel));
    layout->addWidget(chequeRow({caption(tr("Cheque Range")), nullptr,
        new GlyphLabel(tr("%1 Total").arg(each.totalCheques))}));
    layout->addWidget(new GlyphLabel(
        QStringLiteral("%1 - %2").arg(each.startChequeNumber, each.endChequeNumber)));
    layout->addWidget(chequeRow({caption(tr("Usage Progress")), nullptr,
        new GlyphLabel(tr("%1/%2 used").arg(each.usedCheques).arg(each.totalCheques))}));
    const double ratio = ChequeColours::usage(each.usedCheques, each.totalCheques);
    auto *bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("usage"));
    bar->setTextVisible(false);
    bar->setRange(0, 1000);
    // The bar counts in thousandths, so a ratio of 0.25 sets 250. The cap matters because
    // QProgressBar ignores a value outside its range: a ratio of 1.2 would ask for 1200 and leave
    // the bar unchanged. The tone below still gets the uncapped ratio.
    bar->setValue(static_cast<int>(std::min(ratio, 1.0) * 1000));
    bar->setProperty("look", "chequeUsage");
    bar->setProperty("tone", ChequeColours::ofUsage(ratio));
    layout->addWidget(bar);
    layout->addWidget(chequeRow({chip(tr("%1 Remaining").arg(each.remainingCheques), "positive"),
        nullptr, new GlyphLabel(tr("Issued: %1").arg(dayText(each.issuedDate)))}));
    auto *issue = new QPushButton(tr("Issue Cheque"));
    issue->setObjectName(QStringLiteral("issueCheque"));
    issue->setEnabled(each.remainingCheques > 0);
    // Calling an empty std::function throws, hence the test; a caller may pass {} for a callback,
    // as rebuild does. With the button as context, the connection ends when the card is deleted.
    QObject::connect(issue, &QPushButton::clicked, issue, [onIssue] {
        if (onIssue)
            onIssue();
    });
    auto *details = new QPushButton(detailsText);
    details->setObjectName(QStringLiteral("bookDetails"));
    QObject::connect(details, &QPushButton::clicked, details, [onDetails] {
        if (onDetails)
            onDetails();
    });
    layout->addWidget(chequeRow({issue, details}));
    return frame;
}

// Not static like bookCard, because bookLabel looks the book's number up in this tab's own list.
QWidget *ChequesTab::chequeCard(const ChequeModel &cheque)
{
    QFrame *frame = cardFrame();
    frame->setObjectName(QStringLiteral("chequeCard"));
    auto *layout = static_cast<QVBoxLayout *>(frame->layout());
    auto *status = chip(cheque.status, ChequeColours::ofChequeStatus(cheque.status));
    layout->addWidget(
        chequeRow({new GlyphLabel(tr("Cheque #%1").arg(cheque.chequeNumber)), nullptr, status}));
    layout->addWidget(new GlyphLabel(tr("To: %1").arg(cheque.payeeName)));
    layout->addWidget(chequeRow({caption(tr("Amount")), caption(tr("Date")), caption(tr("Book"))}));
    layout->addWidget(chequeRow({new GlyphLabel(QStringLiteral("%1 %2")
                                                    .arg(cheque.currency)
                                                    .arg(NumberText::twoDecimals(cheque.amount))),
        new GlyphLabel(dayText(cheque.chequeDate)),
        new GlyphLabel(bookLabel(cheque.chequeBookId))}));
    // Remarks may be missing or present but empty; both leave the line out, so the card has no
    // blank row.
    if (cheque.remarks && !cheque.remarks->isEmpty())
        layout->addWidget(caption(*cheque.remarks));
    return frame;
}

QWidget *ChequesTab::emptyState(const QString &title, const QString &text, const QString &button)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("emptyState"));
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new GlyphLabel(title), 0, Qt::AlignHCenter);
    layout->addWidget(caption(text), 0, Qt::AlignHCenter);
    auto *action = new QPushButton(button);
    // Adding a book happens in the cheque management screen; issuing from a book opens it.
    if (m_selected)
        connect(action, &QPushButton::clicked, this, &ChequesTab::openChequeManagement);
    layout->addWidget(action, 0, Qt::AlignHCenter);
    return box;
}

// The name passed to the registry must match the one the screen registers under, and the
// organization travels in the arguments because the screen is opened with it. If the tab has no
// Navigator, the call does nothing.
void ChequesTab::openChequeManagement()
{
    DestinationArgs args;
    args.organization = m_organization;
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(DestinationRegistry::build(
            QStringLiteral("ChequeManagementScreen"), tr("Cheque Management"), args));
}

// An empty bookId stands for all books. The id is captured by value, so an entry keeps working
// even if the lists are replaced while the sheet is open.
QWidget *ChequesTab::pickerEntry(const QString &title, const QString &subtitle,
    const QString &badges, bool highlighted, std::optional<qint64> bookId)
{
    auto *entry = new QPushButton(QStringLiteral("%1\n%2").arg(title, subtitle));
    entry->setObjectName(QStringLiteral("pickerEntry"));
    entry->setProperty("badges", badges);
    entry->setCheckable(true);
    entry->setChecked(highlighted);
    // The sheet doesn't exist yet when the entry is built, so it is looked up on the click.
    // selectBook runs first and rebuilds the tab's list, not the sheet, so the entry is still
    // alive when the sheet is asked to finish.
    connect(entry, &QPushButton::clicked, this, [this, entry, bookId] {
        selectBook(bookId);
        if (BottomSheet *sheet = BottomSheet::of(entry))
            sheet->finish(true);
    });
    return entry;
}

// Builds the whole content first and then opens the sheet with it. The choice is applied by the
// entries themselves, so nothing here waits for the sheet's result.
void ChequesTab::openBookPicker()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *close = new QPushButton(tr("Close"));
    layout->addWidget(chequeRow({new GlyphLabel(tr("Select Cheque Book")), nullptr, close}));
    layout->addWidget(pickerEntry(tr("All Cheque Books"), tr("View all cheque books overview"),
        tr("%1 Total").arg(m_cheques.size()), !m_selected, std::nullopt));
    // A book with 3 cheques used and 7 remaining gets the badges "3 Used, 7 Left". The entry of
    // the current selection is shown checked.
    for (const ChequeBookModel &each : m_books)
        layout->addWidget(
            pickerEntry(tr("Book #%1").arg(each.bookNumber), bankAccountLabel(each.bankAccountId),
                tr("%1 Used, %2 Left").arg(each.usedCheques).arg(each.remainingCheques),
                m_selected && each.id == m_selected, each.id));
    layout->addStretch();
    BottomSheet *sheet = BottomSheet::open(this, content);
    // Close finishes with an empty QVariant and leaves m_selected as it was. The connection is
    // made after opening because it needs the sheet, both as context and as target.
    if (sheet)
        connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
}

} // namespace torvane
