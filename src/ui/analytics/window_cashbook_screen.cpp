/*
 * Shows one cash account's book for a range of days and lets the user change account or range,
 * hide voucher numbers and save the book as a file. Each change of account or range goes through
 * reload(), which reads a book in the background and hands it to show(); that fills the labels and
 * both tables and picks the visible page. The last book shown is kept in m_book, so the voucher
 * number toggle and the download work from it without another read. A serial number ties each
 * result to its request, and late results of earlier requests are dropped.
 */
#include "ui/analytics/window_cashbook_screen.h"

#include "core/console.h"
#include "core/number_text.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/analytics_period_bar.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/back_button.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/tables/centralized_data_table.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

constexpr AppTheme::Role kCashbookGreen = AppTheme::Role::SuccessFill;
constexpr AppTheme::Role kCashbookRed = AppTheme::Role::NegativeFill;
constexpr AppTheme::Role kCashbookBlue = AppTheme::Role::Accent;

// The values double as page indexes in m_stack, so the constructor must insert the pages in this
// order.
enum Page { Loading, Book, SignedOut };

// A voucher column: empty on the second and later lines split from one entry.
QString headerCell(const Row &line, const QString &column, int length = -1)
{
    // The date, type and number belong to the voucher as a whole, so they are left blank where the
    // line is flagged as a continuation.
    if (line.value(QStringLiteral("show_blank")).toBool())
        return {};
    // Voucher fields sit in a nested map under "transactions"; a missing map or column ends as
    // empty text, not an error.
    const QString text
        = line.value(QStringLiteral("transactions")).toMap().value(column).toString();
    // A negative length keeps the whole text. With 10, an ISO time such as "2025-04-05T10:30:00"
    // is cut to "2025-04-05".
    return length < 0 ? text : text.left(length);
}

QLabel *cellLabel(const QString &text)
{
    auto *label = new GlyphLabel(text);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

// Builds the bar and all three pages before the first reload(), because reload() switches m_stack
// and show() writes to labels that only exist once content() has run. Both dates start as the
// current day.
WindowCashbookScreen::WindowCashbookScreen(QWidget *parent)
    : QWidget(parent)
    , m_reader(&CashBookService::load)
    , m_from(QDate::currentDate())
    , m_to(QDate::currentDate())
{
    setObjectName("cashbookScreen");
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pageBar());
    m_stack = new QStackedWidget;
    m_stack->setObjectName("cashbookStack");
    auto *progress = new QProgressBar;
    progress->setObjectName("cashbookProgress");
    // Equal minimum and maximum make Qt draw a busy indicator, as the reading has no measurable
    // progress.
    progress->setRange(0, 0);
    progress->setMaximumWidth(240);
    auto *waiting = new QWidget;
    auto *waitingLayout = new QVBoxLayout(waiting);
    waitingLayout->addWidget(progress, 0, Qt::AlignCenter);
    m_stack->insertWidget(Loading, waiting);
    m_stack->insertWidget(Book, content());
    auto *signedOut = AnalysisStyle::lookLabel(
        "Sign in to see the cash book: nothing is shown while no one is signed in.",
        "cashbookSignedOut", "mutedTitle");
    signedOut->setAlignment(Qt::AlignCenter);
    m_stack->insertWidget(SignedOut, signedOut);
    column->addWidget(m_stack, 1);
    setProperty("look", "cashbookScreen");
    reload();
}

void WindowCashbookScreen::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("WindowCashbookScreen"),
        [](const DestinationArgs &) { return new WindowCashbookScreen; });
}

QWidget *WindowCashbookScreen::pageBar()
{
    auto *bar = new QWidget;
    bar->setObjectName("cashbookBar");
    bar->setProperty("look", "cashbookPage");
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(backButton(this, "cashbookBack"));
    row->addWidget(AnalysisStyle::lookLabel("Cash Book", "cashbookTitle", "headline"), 1);
    // Adds the button to the bar at once, so the order of the calls is the order on screen, and
    // returns it for the caller to connect.
    const auto tool = [&](const QString &glyph, const QString &tip, const QString &name) {
        auto *button = new QToolButton;
        button->setObjectName(name);
        button->setText(glyph);
        button->setToolTip(tip);
        button->setAutoRaise(true);
        row->addWidget(button);
        return button;
    };
    m_voucherToggle = tool("🧾", "Show Voucher No", "cashbookVoucherToggle");
    // Only the columns change, so the tables are refilled from m_book and no new load is started.
    connect(m_voucherToggle, &QToolButton::clicked, this, [this] {
        m_showVoucherNo = !m_showVoucherNo;
        m_voucherToggle->setToolTip(m_showVoucherNo ? "Hide Voucher No" : "Show Voucher No");
        m_voucherToggle->setText(m_showVoucherNo ? "🧾" : "📄");
        fillTables();
    });
    // m_showVoucherNo starts false, so the glyph is set to the one the click handler uses for
    // hidden numbers.
    m_voucherToggle->setText("📄");
    connect(tool("⏷", "Date range", "cashbookFilter"), &QToolButton::clicked, this,
        &WindowCashbookScreen::pickRange);
    connect(tool("⬇", "Download as CSV", "cashbookDownload"), &QToolButton::clicked, this,
        &WindowCashbookScreen::download);
    return bar;
}

QWidget *WindowCashbookScreen::content()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName("cashbookScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setObjectName("cashbookPage");
    page->setProperty("look", "cashbookPage");
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(16);
    auto *cards = new QHBoxLayout;
    cards->setSpacing(16);
    cards->addWidget(rangeCard(), 1);
    cards->addWidget(accountCard(), 1);
    column->addLayout(cards);
    column->addWidget(band("cashbookOpening", "🏦", "Opening Balance", kCashbookBlue, &m_opening));
    auto *tables = new QHBoxLayout;
    tables->setSpacing(16);
    // Top alignment lets each table keep its own height; otherwise the shorter side would be
    // stretched to match the longer one.
    tables->addWidget(sideTable(true), 1, Qt::AlignTop);
    tables->addWidget(sideTable(false), 1, Qt::AlignTop);
    column->addLayout(tables);
    auto *totals = new QHBoxLayout;
    totals->setSpacing(16);
    totals->addWidget(
        band("cashbookTotalReceipts", {}, "Total Receipts", kCashbookGreen, &m_totalReceipts), 1);
    totals->addWidget(
        band("cashbookTotalPayments", {}, "Total Payments", kCashbookRed, &m_totalPayments), 1);
    column->addLayout(totals);
    column->addWidget(
        band("cashbookClosing", "👛", "Final Cash Balance", kCashbookBlue, &m_closing));
    column->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

QWidget *WindowCashbookScreen::rangeCard()
{
    auto *card = new QFrame;
    card->setObjectName("cashbookRangeCard");
    card->setProperty("look", "cashbookCard");
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->addWidget(AnalysisStyle::lookLabel("📅", {}, "analysisGlyph"));
    m_range = AnalysisStyle::lookLabel({}, "cashbookRange", "cashbookRange");
    row->addWidget(m_range, 1);
    auto *change = new QPushButton("Change");
    change->setObjectName("cashbookChange");
    change->setFlat(true);
    change->setProperty("look", "analysisLink");
    change->setProperty("tone", "link");
    connect(change, &QPushButton::clicked, this, &WindowCashbookScreen::pickRange);
    row->addWidget(change);
    return card;
}

QWidget *WindowCashbookScreen::accountCard()
{
    auto *card = new QFrame;
    card->setObjectName("cashbookAccountCard");
    card->setProperty("look", "cashbookCard");
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->addWidget(AnalysisStyle::lookLabel("👛", {}, "analysisGlyph"));
    row->addWidget(
        AnalysisStyle::lookLabel("Selected Account:", "cashbookAccountCaption", "muted"));
    m_accounts = new QComboBox;
    m_accounts->setObjectName("cashbookAccount");
    // activated fires only when the user picks an entry. show() refills this box after each load,
    // and a signal that also fires on changes from code would start another load from there.
    connect(m_accounts, &QComboBox::activated, this,
        [this](int index) { chooseAccount(m_accounts->itemText(index)); });
    row->addWidget(m_accounts, 1);
    return card;
}

// Hands the amount label back through value, still empty; show() writes the figure into it once a
// book has arrived.
QWidget *WindowCashbookScreen::band(const QString &name, const QString &glyph,
    const QString &caption, AppTheme::Role color, QLabel **value)
{
    auto *frame = new QFrame;
    frame->setObjectName(name + "Band");
    frame->setProperty("look", "cashbookBand");
    AnalysisStyle::paint(frame, "tint", color);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(16, 12, 16, 12);
    if (!glyph.isEmpty())
        row->addWidget(AnalysisStyle::lookLabel(glyph, {}, "analysisGlyph"));
    row->addWidget(AnalysisStyle::lookLabel(caption, name + "Caption", "strong"), 1);
    *value = AnalysisStyle::sizedLabel({}, name, color, 18, 700);
    row->addWidget(*value);
    return frame;
}

// Builds one side's card and stores its table in m_receipts or m_payments, where fillTables()
// finds it. The table has no columns until then.
QWidget *WindowCashbookScreen::sideTable(bool receipts)
{
    const AppTheme::Role color = receipts ? kCashbookGreen : kCashbookRed;
    auto *card = new QFrame;
    card->setObjectName(receipts ? "cashbookReceiptsCard" : "cashbookPaymentsCard");
    card->setProperty("look", "cashbookCard");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *strip = AnalysisStyle::lookLabel(
        (receipts ? QStringLiteral("↓  Receipts") : QStringLiteral("↑  Payments")), {},
        "cashbookStrip");
    AnalysisStyle::chip(strip, color);
    column->addWidget(strip);
    auto *table = new CentralizedDataTable;
    table->setObjectName(receipts ? "cashbookReceipts" : "cashbookPayments");
    column->addWidget(table);
    (receipts ? m_receipts : m_payments) = table;
    return card;
}

// Takes effect at the next reload(): the constructor has already started one with the default
// reader, and a load under way keeps the copy it captured.
void WindowCashbookScreen::setBookReader(BookReader reader)
{
    m_reader = std::move(reader);
}

void WindowCashbookScreen::reload()
{
    // With two loads under way, the first holds 1 and the second 2. When the first ends, 1 no
    // longer equals m_loadSerial and its result is dropped, whichever finishes first.
    const int serial = ++m_loadSerial;
    m_loading = true;
    m_stack->setCurrentIndex(Loading);
    // The reader, account and dates are captured as copies, so changing them on the screen cannot
    // alter a load already started.
    runAsync(
        this,
        [reader = m_reader, account = m_account, from = m_from, to = m_to] {
            return reader(account, from, to);
        },
        [this, serial](const AsyncResult<CashBook> &result) {
            // A superseded result leaves before m_loading is cleared and before loaded() is
            // emitted, so the screen still counts as loading until the newest request ends.
            if (serial != m_loadSerial)
                return;
            m_loading = false;
            if (!result.ok()) {
                Console::print(QStringLiteral("Error loading cashbook: %1").arg(result.error()));
                // m_book is untouched by a failed load, so the page returned to is the one that
                // fits the last book received.
                m_stack->setCurrentIndex(m_book.signedIn ? Book : SignedOut);
                MessageComponent::error(this, "The cash book could not be read: " + result.error());
            } else {
                show(result.value());
            }
            emit loaded();
        });
}

void WindowCashbookScreen::show(const CashBook &book)
{
    m_book = book;
    // Without a signed-in user the account, labels and tables keep their earlier contents behind
    // the other page, and download() refuses because m_book now says signed out.
    if (!book.signedIn) {
        m_stack->setCurrentIndex(SignedOut);
        return;
    }
    // The account named by the book replaces the one asked for, so the next reload() requests the
    // account actually shown.
    m_account = book.account;
    m_accounts->clear();
    m_accounts->addItems(book.accounts);
    m_accounts->setCurrentText(book.account);
    // m_from and m_to still match this book: setRange() starts a new load whenever it changes
    // them, and older results do not get this far.
    m_range->setText(rangeText(m_from, m_to, QDate::currentDate()));
    m_opening->setText(NumberText::indianRupees(book.opening));
    // For a cash account, debits are money coming in and credits money going out, hence receipts
    // from the debit total and payments from the credit total.
    m_totalReceipts->setText(NumberText::indianRupees(book.totalDebit));
    m_totalPayments->setText(NumberText::indianRupees(book.totalCredit));
    m_closing->setText(NumberText::indianRupees(book.closing));
    fillTables();
    m_stack->setCurrentIndex(Book);
}

// Splits the lines of m_book by side and rebuilds both table configurations from scratch. It needs
// no load, so the toggle can call it directly.
void WindowCashbookScreen::fillTables()
{
    for (const bool receipts : {true, false}) {
        const QString side
            = receipts ? QStringLiteral("debit_amount") : QStringLiteral("credit_amount");
        const AppTheme::Role ink = AppTheme::ink(receipts ? kCashbookGreen : kCashbookRed);
        RowList rows;
        for (const Row &line : m_book.lines) {
            // A line with debit 500 and credit 0 appears only under receipts. A missing amount
            // converts to 0 and is left out as well.
            if (line.value(side).toDouble() > 0)
                rows.append(line);
        }
        CentralizedDataTable::Config config;
        if (m_showVoucherNo)
            config.columns.append({.label = "Voucher No",
                .key = "transactions.voucher_no",
                .flex = 2,
                .cellBuilder
                = [](const Row &line) { return cellLabel(headerCell(line, "voucher_no")); }});
        config.columns.append({.label = "Date",
            .key = "transactions.transaction_date",
            .flex = 2,
            .cellBuilder
            = [](const Row &line) { return cellLabel(headerCell(line, "transaction_date", 10)); }});
        config.columns.append({.label = "Type",
            .key = "transactions.voucher_type",
            .flex = 2,
            .cellBuilder
            = [](const Row &line) { return cellLabel(headerCell(line, "voucher_type")); }});
        // Read from the line itself and not through headerCell(), so continuation lines still name
        // their own account while their voucher cells stay blank.
        config.columns.append({.label = "Particulars", .key = "contra_account", .flex = 3});
        config.columns.append({.label = "Amount",
            .key = side,
            .flex = 2,
            .isNumeric = true,
            .formatter
            = [](const QVariant &value) { return NumberText::indianRupees(value.toDouble()); },
            .textRole = ink});
        config.rows = rows;
        config.showIndexColumn = false;
        // Sixty pixels a row plus one more for the header: three rows give 60 * 4 = 240. An empty
        // side gets a fixed 100.
        config.height = rows.isEmpty() ? 100 : 60 * (int(rows.size()) + 1);
        (receipts ? m_receipts : m_payments)->setConfig(config);
    }
    Console::print(QStringLiteral("Receipts: %1, Payments: %2")
                       .arg(m_receipts->rowCount())
                       .arg(m_payments->rowCount()));
}

void WindowCashbookScreen::setRange(const QDate &from, const QDate &to)
{
    m_from = from;
    m_to = to;
    reload();
}

// The name must be stored before reload(), which copies m_account when it starts.
void WindowCashbookScreen::chooseAccount(const QString &name)
{
    m_account = name;
    reload();
}

// Asks for the start and then the end in two sheets, the second opened only once the first is
// answered. Closing either without a date leaves the range as it was, since setRange() runs only
// after both.
void WindowCashbookScreen::pickRange()
{
    // An invalid QTime beside a valid date makes Qt use the start of the day; only the date part
    // of the answer is read back.
    auto *start = DatePickerBottomSheet::show(this, QDateTime(m_from, QTime()), "Start Date");
    connect(start, &BottomSheet::finished, this, [this](const QVariant &first) {
        if (!first.isValid())
            return;
        const QDate from = first.toDateTime().date();
        auto *end = DatePickerBottomSheet::show(this, QDateTime(m_to, QTime()), "End Date");
        // The start date is captured by value because the outer handler has returned long before
        // this one runs.
        connect(end, &BottomSheet::finished, this, [this, from](const QVariant &last) {
            if (last.isValid())
                setRange(from, last.toDateTime().date());
        });
    });
}

void WindowCashbookScreen::download()
{
    // During a load m_from and m_to may already name the new range while m_book still holds the
    // old lines, and a file written then would mix the two.
    if (m_loading || !m_book.signedIn) {
        MessageComponent::nothingDone(this, "Downloading the cash book before it is shown");
        return;
    }
    // Works on a copy of the book and its dates, so a load finishing meanwhile does not change
    // what is written. On success the result is the text shown as the place of the file.
    runAsync(
        this,
        [book = m_book, from = m_from, to = m_to] {
            return CashBookService::exportToFile(book, from, to);
        },
        [this](const AsyncResult<QString> &result) {
            if (result.ok())
                MessageComponent::success(this, "Cash book saved to " + result.value());
            else
                MessageComponent::error(this, "The cash book was not saved: " + result.error());
        });
}

QString WindowCashbookScreen::rangeText(const QDate &from, const QDate &to, const QDate &today)
{
    // Both ends must be today for the short form. A single earlier day is written twice: with
    // today 5/4/2025, the day before reads "4/4/2025 - 4/4/2025".
    if (from == today && to == today)
        return "Today - " + AnalyticsPeriodBar::dateText(from);
    return AnalyticsPeriodBar::dateText(from) + " - " + AnalyticsPeriodBar::dateText(to);
}

} // namespace torvane
