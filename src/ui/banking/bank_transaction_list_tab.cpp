/*
 * Shows bank vouchers in a table under three figures and a row of filters. Rows come in through
 * setData and appendRows; applyFilters narrows them by bank and type, then renews the figures, the
 * field texts and the table's whole configuration. A bank or type picked here takes effect at
 * once, while a new search text or date range is only kept in m_filter and announced with
 * storeFilterChanged, so the rows change when the owner hands over new ones. Paging and the view,
 * edit and delete buttons also end in signals.
 */
#include "ui/banking/bank_transaction_list_tab.h"

#include "core/console.h"
#include "core/number_text.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/banking_selection_bottom_sheet.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/generic_selection_bottom_sheet.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/section_body_container.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

using BankRole = AppTheme::Role;

// Puts a figure over its caption into the given row and returns only the figure's label, the part
// applyFilters rewrites. The caption's object name is derived from it: bankStatCount gives
// bankStatCountCaption.
QLabel *statTile(const QString &label, const QString &objectName, QHBoxLayout *row)
{
    auto *tile = new QWidget;
    auto *column = new QVBoxLayout(tile);
    auto *value = new GlyphLabel;
    value->setObjectName(objectName);
    TextLook::set(value, TypeScale::Size::Title, "text", true);
    column->addWidget(value);
    auto *caption = new GlyphLabel(label);
    caption->setObjectName(objectName + QStringLiteral("Caption"));
    column->addWidget(caption);
    row->addWidget(tile);
    return value;
}

// The field is read-only, so its text changes only through code: a tap opens a picker, the
// picker's callback changes the filter, and refreshFields writes the new text.
CentralizedTextField *tapField(
    const QString &label, const QString &hint, const QString &objectName, std::function<void()> tap)
{
    CentralizedTextField::Options options;
    options.label = label;
    options.hint = hint;
    options.readOnly = true;
    options.suffixIcon = LineIcon::icon(LineIcon::Kind::DropDown, BankRole::MutedText);
    options.onTap = std::move(tap);
    options.objectName = objectName;
    return new CentralizedTextField(options);
}

QString typeText(const QString &type)
{
    // Only All and CREDIT are matched. Every other value, an empty string included, reads as
    // Debit.
    if (type == QLatin1String("All"))
        return QStringLiteral("All Types");
    return type == QLatin1String("CREDIT") ? QStringLiteral("Credit") : QStringLiteral("Debit");
}

TableColumnConfig amountColumn(const QString &label, const QString &key, AppTheme::Role colour)
{
    TableColumnConfig column {label, key, 1, true};
    column.textRole = colour;
    return column;
}

// Apart from transactionDate and description, the keys here are the ones shownRow adds, so a key
// renamed in one place must be renamed in the other or its column loses its text.
QList<TableColumnConfig> bankListColumns()
{
    TableColumnConfig date {QStringLiteral("Date"), QStringLiteral("transactionDate"), 1};
    // A missing or unreadable date becomes an invalid QDateTime, whose text is empty, so the cell
    // stays blank.
    date.formatter
        = [](const QVariant &v) { return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")); };
    TableColumnConfig number {QStringLiteral("Voucher No."), QStringLiteral("referenceText"), 1};
    number.textRole = BankRole::Selection;
    number.fontWeight = QFont::DemiBold;
    return {date, number, {QStringLiteral("Debit Account"), QStringLiteral("debitAccount"), 1},
        {QStringLiteral("Credit Account"), QStringLiteral("creditAccount"), 1},
        amountColumn(QStringLiteral("Debit"), QStringLiteral("debitTotal"), BankRole::Positive),
        amountColumn(QStringLiteral("Credit"), QStringLiteral("creditTotal"), BankRole::Negative),
        {QStringLiteral("Description"), QStringLiteral("description"), 1}};
}

// What the share and print buttons do: nothing is made yet, the console names the voucher.
void announce(const QString &what, const Row &row)
{
    Console::print(what + QStringLiteral(" transaction: ")
        + row.value(QStringLiteral("referenceNumber")).toString());
}

// The row with the texts its cells show.
Row shownRow(Row row)
{
    // N/A stands in only when the key is absent; a key that is present with a null value gives an
    // empty text. The text goes under a key of its own, which leaves referenceNumber as it was for
    // announce and the signals.
    row.insert(QStringLiteral("referenceText"),
        row.contains(QStringLiteral("referenceNumber"))
            ? row.value(QStringLiteral("referenceNumber")).toString()
            : QStringLiteral("N/A"));
    row.insert(QStringLiteral("debitAccount"),
        BankVoucherList::firstAccountOn(row, QStringLiteral("debit_amount")));
    row.insert(QStringLiteral("creditAccount"),
        BankVoucherList::firstAccountOn(row, QStringLiteral("credit_amount")));
    // The amount becomes finished text here, rupee sign included, so the cell holds a string and
    // no longer a number to calculate with. The row is a copy, and m_shown keeps its rows without
    // these texts.
    row.insert(QStringLiteral("debitTotal"),
        QStringLiteral("₹")
            + NumberText::indianTwoDecimals(
                BankVoucherList::entriesTotal(row, QStringLiteral("debit_amount")).toDouble()));
    row.insert(QStringLiteral("creditTotal"),
        QStringLiteral("₹")
            + NumberText::indianTwoDecimals(
                BankVoucherList::entriesTotal(row, QStringLiteral("credit_amount")).toDouble()));
    return row;
}

} // namespace

BankTransactionListTab::BankTransactionListTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("bankTransactionListTab");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(banner());
    column->addWidget(filterCard());
    m_table = new CentralizedDataTable;
    m_table->setObjectName("bankTransactionTable");
    column->addWidget(m_table, 1);
    // Must come last: applyFilters writes to the banner labels, the filter fields and the table
    // without checking that they exist.
    applyFilters();
}

QWidget *BankTransactionListTab::banner()
{
    auto *banner = new QWidget;
    auto *row = new QHBoxLayout(banner);
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Bank Transactions"));
    title->setProperty("look", "title");
    titles->addWidget(title);
    titles->addWidget(
        new GlyphLabel(QStringLiteral("Comprehensive Banking Transaction Management")));
    row->addLayout(titles, 1);
    m_count = statTile(QStringLiteral("Transactions"), QStringLiteral("bankStatCount"), row);
    // A debit to the bank is money coming in, a credit money going out.
    m_debits = statTile(QStringLiteral("▲ Money In"), QStringLiteral("bankStatDebits"), row);
    AppStyleSheet::setState(m_debits, "ink", "positive");
    m_credits = statTile(QStringLiteral("▼ Money Out"), QStringLiteral("bankStatCredits"), row);
    AppStyleSheet::setState(m_credits, "ink", "negative");
    return banner;
}

QWidget *BankTransactionListTab::filterCard()
{
    m_bankField = tapField(QStringLiteral("Bank Account"), QStringLiteral("Select account"),
        QStringLiteral("bankFilterBank"), [this] { chooseBank(); });
    m_typeField = tapField(QStringLiteral("Transaction Type"), QStringLiteral("Select type"),
        QStringLiteral("bankFilterType"), [this] { chooseType(); });
    m_rangeField = tapField(QStringLiteral("Date Range"), QStringLiteral("Select date range"),
        QStringLiteral("bankFilterRange"), [this] { chooseRange(); });
    CentralizedTextField::Options search;
    search.label = QStringLiteral("Search Transactions");
    search.hint = QStringLiteral("Search by description or reference...");
    search.objectName = QStringLiteral("bankFilterSearch");
    // Text equal to the stored search is ignored, so storeFilterChanged goes out only for a real
    // change. setSearch and clearFilters count on this when they set the field's text themselves.
    search.onChanged = [this](const QString &text) {
        if (text == m_filter.search)
            return;
        m_filter.search = text;
        emit storeFilterChanged();
    };
    m_searchField = new CentralizedTextField(search);
    auto *fields = new QWidget;
    auto *row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_bankField, 1);
    row->addWidget(m_typeField, 1);
    row->addWidget(m_rangeField, 1);
    row->addWidget(m_searchField, 2);

    m_clear = new QPushButton(QStringLiteral("Clear Filters"));
    m_clear->setObjectName("bankClearFilters");
    m_clear->setProperty("look", "bankWarnOutline");
    m_refresh = new QPushButton(QStringLiteral("Refresh"));
    m_refresh->setObjectName("bankRefresh");
    connect(m_clear, &QPushButton::clicked, this, &BankTransactionListTab::clearFilters);
    connect(m_refresh, &QPushButton::clicked, this, &BankTransactionListTab::refreshRequested);
    auto *buttons = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_clear);
    buttonRow->addWidget(m_refresh);
    // The bank, type and range fields have to exist by now, as refreshFields writes to all three.
    refreshFields();
    return new SectionBodyContainer(QStringLiteral("Transaction Filters"), {}, {fields, buttons});
}

QWidget *BankTransactionListTab::emptyState()
{
    auto *empty = new QWidget;
    empty->setObjectName("bankEmptyState");
    auto *column = new QVBoxLayout(empty);
    column->addStretch(1);
    auto *title = new GlyphLabel(QStringLiteral("No Transactions Found"));
    TextLook::set(title, TypeScale::Size::Subtitle, "text", true);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(
        new GlyphLabel(QStringLiteral("Add your first bank transaction to get started")), 0,
        Qt::AlignHCenter);
    auto *add = new QPushButton(QStringLiteral("Add Transaction"));
    add->setObjectName("bankEmptyAdd");
    connect(add, &QPushButton::clicked, this, &BankTransactionListTab::addRequested);
    column->addWidget(add, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return empty;
}

void BankTransactionListTab::setData(
    const QList<AccountModel> &bankAccounts, const RowList &rows, bool more)
{
    // Replaces the banks and all rows, which starts the list again from its first page; appendRows
    // adds a later page and leaves the banks alone.
    m_banks = bankAccounts;
    m_rows = rows;
    m_more = more;
    applyFilters();
}

void BankTransactionListTab::appendRows(const RowList &rows, bool more)
{
    m_rows += rows;
    m_more = more;
    applyFilters();
}

void BankTransactionListTab::setLoading(bool loading)
{
    // The loading state is part of the table's configuration, so changing it means building that
    // configuration again.
    m_loading = loading;
    applyFilters();
}

void BankTransactionListTab::setSelectedBank(const std::optional<AccountModel> &bank)
{
    // Sets the account without touching m_filter.bankId or the rows, and without emitting
    // bankChosen, so a bankChosen listener can call it without starting a loop. While bankId is
    // empty the field goes on reading All Accounts.
    m_bank = bank;
    refreshFields();
}

void BankTransactionListTab::setType(const QString &type)
{
    m_filter.type = type;
    applyFilters();
}

void BankTransactionListTab::setRange(const std::optional<DateRange> &range)
{
    // Both ends are set or cleared together. The table is not rebuilt here, because applyFilters
    // leaves the days to the store.
    m_filter.from = range ? std::optional(range->from) : std::nullopt;
    m_filter.to = range ? std::optional(range->to) : std::nullopt;
    refreshFields();
    emit storeFilterChanged();
}

void BankTransactionListTab::setSearch(const QString &text)
{
    // If setting the text triggers onChanged, that handler has already stored the search and
    // emitted, and the comparison below returns. If it does not, the lines after it do the same
    // work. Either way the signal goes out once.
    m_searchField->setText(text);
    if (text == m_filter.search)
        return;
    m_filter.search = text;
    emit storeFilterChanged();
}

void BankTransactionListTab::clearFilters()
{
    // Has to be read before m_filter is reset. Bank and type are left out because they only narrow
    // rows already here, so clearing them needs no new read.
    const bool storeFiltered = !m_filter.search.isEmpty() || m_filter.from || m_filter.to;
    m_filter = {};
    m_bank.reset();
    // m_filter is already empty at this point, so an onChanged call with the empty text finds no
    // difference and emits nothing. Emptying the field before the reset could announce the change
    // twice.
    m_searchField->setText({});
    applyFilters();
    emit bankChosen(std::nullopt);
    if (storeFiltered)
        emit storeFilterChanged();
}

void BankTransactionListTab::chooseBank()
{
    BankingSelectionBottomSheet::show(
        this, m_banks,
        [this](const AccountModel &bank) {
            m_bank = bank;
            // The filter holds the id as text, so id 7 becomes "7". An account without an id gives
            // an empty bankId, and refreshFields then shows All Accounts even though m_bank is
            // set.
            m_filter.bankId = bank.id ? QString::number(*bank.id) : QString();
            // Runs before the signal, so a listener that reads filter() or shownRows() gets the
            // new state.
            applyFilters();
            emit bankChosen(bank);
        },
        m_bank, QStringLiteral("Bank Account"));
}

void BankTransactionListTab::chooseType()
{
    // These are the stored values; typeText turns them into the words the sheet shows, and setType
    // receives the value itself.
    const QVariantList types
        = {QStringLiteral("All"), QStringLiteral("CREDIT"), QStringLiteral("DEBIT")};
    GenericSelectionBottomSheet::show(
        this, [](const QVariant &v) { return typeText(v.toString()); }, {}, types,
        [this](const QVariant &v) { setType(v.toString()); }, QVariant(m_filter.type),
        QStringLiteral("Transaction Type"));
}

void BankTransactionListTab::chooseRange()
{
    const QDate today = QDate::currentDate();
    DateRange initial;
    // The sheet opens on the current range only when both ends are known; otherwise it gets a
    // default DateRange.
    if (m_filter.from && m_filter.to)
        initial = {*m_filter.from, *m_filter.to};
    // The last argument runs from 365 days back to 30 days ahead: on 15 June 2025 that is 15 June
    // 2024 to 15 July 2025.
    BottomSheet *sheet = DatePickerBottomSheet::showRange(
        this, initial, QStringLiteral("Date Range"), {today.addDays(-365), today.addDays(30)});
    if (!sheet)
        return;
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &value) {
        // An invalid value means the sheet closed without a range, and the filter stays as it was.
        if (value.isValid())
            setRange(value.value<DateRange>());
    });
}

void BankTransactionListTab::refreshFields()
{
    // The name needs both a bank in the filter and an account with a name, so an account set
    // through setSelectedBank alone does not make the list look narrowed.
    const bool named = !m_filter.bankId.isEmpty() && m_bank && !m_bank->accountName.isEmpty();
    m_bankField->setText(named ? m_bank->accountName : QStringLiteral("All Accounts"));
    m_typeField->setText(typeText(m_filter.type));
    // With both ends set the text is like "01/04/24 - 31/03/25"; with one end missing the prompt
    // is shown.
    m_rangeField->setText(m_filter.from && m_filter.to
            ? m_filter.from->toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" - ")
                + m_filter.to->toString(QStringLiteral("dd/MM/yy"))
            : QStringLiteral("Select Date Range"));
}

void BankTransactionListTab::applyFilters()
{
    // The rows are what the store found for the search and the days.
    BankVoucherFilter here = m_filter;
    // Only the copy loses its search and days. m_filter keeps them for the owner, who reads them
    // through filter() when asking the store.
    here.search.clear();
    here.from.reset();
    here.to.reset();
    m_shown = BankVoucherList::filtered(m_rows, here);
    // The figures come from the rows shown, not from everything in the store, so they can grow as
    // further pages are appended.
    const BankVoucherTotals totals = BankVoucherList::totals(m_shown);
    m_count->setText(QString::number(totals.count));
    m_credits->setText(NumberText::indianRupees(totals.credits.toDouble()));
    m_debits->setText(NumberText::indianRupees(totals.debits.toDouble()));
    refreshFields();

    CentralizedDataTable::Config config;
    config.columns = bankListColumns();
    for (const Row &row : std::as_const(m_shown))
        config.rows.append(shownRow(row));
    config.isLoading = m_loading;
    // Without further pages the callback stays unset.
    if (m_more)
        config.onLoadMore = [this] {
            // Cleared before the table is rebuilt, so the new configuration has no callback and
            // the same page is not asked for twice. The signal comes last, so a listener that
            // answers at once with appendRows can set m_more again without it being overwritten.
            m_more = false;
            applyFilters();
            emit loadMoreRequested();
        };
    config.emptyWidget = emptyState();
    // Shared by View and Edit, which both emit editRequested.
    auto edit = [this](const Row &row) { emit editRequested(row); };
    // White on the button's colour, as on every other list: an icon in the button's own
    // colour cannot be seen.
    const auto icon
        = [](LineIcon::Kind kind) { return LineIcon::icon(kind, AppTheme::Role::OnFill); };
    const BankRole blue = BankRole::Selection;
    const BankRole grey = BankRole::MutedText;
    config.actions = {
        {icon(LineIcon::Kind::Eye), blue, edit, QStringLiteral("View")},
        {icon(LineIcon::Kind::Share), grey,
            [](const Row &row) { announce(QStringLiteral("Share"), row); },
            QStringLiteral("Share")},
        {icon(LineIcon::Kind::Printer), grey,
            [](const Row &row) { announce(QStringLiteral("Print"), row); },
            QStringLiteral("Print")},
        {icon(LineIcon::Kind::Pencil), blue, edit, QStringLiteral("Edit")},
        {icon(LineIcon::Kind::Trash), BankRole::Negative,
            [this](const Row &row) { emit deleteRequested(row); }, QStringLiteral("Delete")},
    };
    m_table->setConfig(config);
}

QString BankTransactionListTab::figure(const QString &label) const
{
    // Labels are matched without the arrows the banner shows. Any label other than Transactions
    // and Money Out returns the Money In figure.
    if (label == QLatin1String("Transactions"))
        return m_count->text();
    return label == QLatin1String("Money Out") ? m_credits->text() : m_debits->text();
}

} // namespace torvane
