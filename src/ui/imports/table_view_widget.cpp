/*
 * Shows one kind of record from a read batch as a table under a bar of view buttons, badges and
 * chips. setData and setKind store their input, then rebuildRows shapes the rows and refreshView
 * rebuilds the bar and gives the table a new configuration, in that order because the record
 * count, the chips and the fallback columns read the fresh rows. Sales and Purchase rows live in a
 * shared RowTable, those of other kinds in a plain list. Progress marks skip this path: setMarks
 * stores them and has the table ask again. Picking a kind or a parent, or starting the import,
 * only invokes a callback.
 */
#include "ui/imports/table_view_widget.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/text_look.h"
#include "ui/imports/busy_cash_rows.h"
#include "ui/imports/busy_line_sheets.h"
#include "ui/imports/busy_review_rows.h"
#include "ui/imports/busy_trade_rows.h"
#include "ui/imports/busy_voucher_sheet.h"
#include "ui/imports/import_choice_sheet.h"
#include "ui/imports/stock_journal_detail_widget.h"
#include "ui/imports/voucher_detail_widget.h"
#include "ui/pickers/group_selection_bottom_sheet.h"
#include "ui/tables/centralized_data_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The tones of the review table: debits, credits, balances, running balances and notes.
constexpr AppTheme::Role kDebitRole = AppTheme::Role::BrandText;
constexpr AppTheme::Role kCreditRole = AppTheme::Role::Positive;
constexpr AppTheme::Role kBalanceRole = AppTheme::Role::Link;
constexpr AppTheme::Role kRunningRole = AppTheme::Role::Series1;
constexpr AppTheme::Role kNoteRole = AppTheme::Role::MutedText;

// The style sheet's tone of a role the table's link cells take.
const char *tableInk(AppTheme::Role role)
{
    // Only the debit and credit roles have a tone of their own here; any other role, such as the
    // plain Text of the trade links, becomes "text".
    return role == kDebitRole ? "brand" : role == kCreditRole ? "positive" : "text";
}

// One entry of the compact layouts below. The colour comes last and has a default, so a plain
// column is written with three values and only a tinted one needs a fourth.
struct Column
{
    const char *label;
    const char *key;
    int flex;
    AppTheme::Role color = AppTheme::Role::Text;
};

// Keeps the order of the entries, and callers rely on it: they attach cell builders by position,
// so out[4] in cashColumns is "Debit Amount" only as long as it stays the fifth entry. Labels are
// decoded as UTF-8, keys as Latin-1.
QList<TableColumnConfig> columnsOf(std::initializer_list<Column> columns)
{
    QList<TableColumnConfig> out;
    for (const Column &column : columns) {
        TableColumnConfig config;
        config.label = QString::fromUtf8(column.label);
        config.key = QString::fromLatin1(column.key);
        config.flex = column.flex;
        config.textRole = column.color;
        out.append(config);
    }
    return out;
}

// Underlined text that opens a sheet on the cell's own page; an empty text takes no tap.
QWidget *linkCell(const QString &text, const QString &objectName, AppTheme::Role color, bool bold,
    std::function<void(QWidget *)> open, bool smaller = false)
{
    if (text.isEmpty())
        return new GlyphLabel;
    auto *cell = new QPushButton(text);
    cell->setObjectName(objectName);
    cell->setFlat(true);
    cell->setCursor(Qt::PointingHandCursor);
    cell->setProperty("look", "linkCell");
    TextLook::set(cell, tableInk(color), bold);
    // The size is taken from the cell's own font and lowered by one point, so a subdued row's link
    // follows whatever base size the button has.
    if (smaller) {
        QFont font = cell->font();
        font.setPointSizeF(font.pointSizeF() - 1);
        cell->setFont(font);
    }
    // The button is also the context of its own connection, so the handler ends with the cell and
    // the captured pointer is not used after it. The handler passes the cell on because the sheets
    // open relative to a widget on the page.
    QObject::connect(cell, &QPushButton::clicked, cell, [cell, open] { open(cell); });
    return cell;
}

// Alpha runs from 0 to 255, so the washes used for the row marks, 26 and 51, are about a tenth and
// a fifth opaque and leave the row's text readable.
QColor tableWash(AppTheme::Role role, int alpha)
{
    QColor wash = AppTheme::color(role);
    wash.setAlpha(alpha);
    return wash;
}

// A payment or receipt row without a voucher number is drawn subdued.
bool subduedCashRow(const QString &kind, const Row &row)
{
    // A missing voucherNo counts as empty, since the value of an absent key turns into an empty
    // string. Journal and Contra rows are not subdued, whatever their number.
    return (kind == QLatin1String("Payment") || kind == QLatin1String("Receipt"))
        && row.value(QStringLiteral("voucherNo")).toString().isEmpty();
}

// A voucher's amount opens its sheet.
std::function<QWidget *(const Row &)> cashAmountCell(
    const QString &kind, const QString &key, AppTheme::Role color)
{
    // Everything is captured by value because the table builds cells after this function has
    // returned. The row is copied once more into the click handler, so the sheet shows the row the
    // cell was built from. The object name comes from the key, as in "debitAmountCell".
    return [kind, key, color](const Row &row) -> QWidget * {
        return linkCell(
            row.value(key).toString(), key + QStringLiteral("Cell"), color, true,
            [kind, row](QWidget *cell) { BusyVoucherSheet::open(cell, kind, row); },
            subduedCashRow(kind, row));
    };
}

// A sale's or purchase's cell that opens one of its line sheets.
std::function<QWidget *(const Row &)> tradeLinkCell(
    const QString &key, const QString &fallback, std::function<void(QWidget *, const Row &)> open)
{
    // The fallback stands in only for a missing key. A key that is present with an empty text
    // stays empty, and linkCell then gives a plain label that opens nothing. The object name is
    // the key plus "Link", as in "itemLink".
    return [key, fallback, open](const Row &row) -> QWidget * {
        return linkCell(row.value(key, fallback).toString(), key + QStringLiteral("Link"),
            AppTheme::Role::Text, false, [open, row](QWidget *cell) { open(cell, row); });
    };
}

QLabel *tradeLabel(const QString &text)
{
    auto *label = new GlyphLabel(text);
    label->setProperty("look", "text");
    return label;
}

// A voucher's line rows read as one bracket: a bar capped at the first and last line, and the
// count of lines after the number on the first.
QWidget *tradeNumberCell(const Row &row)
{
    auto *cell = new QWidget;
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    // A voucher with a single line gets neither bar nor badge, only its number.
    if (row.value(QStringLiteral("hasMultipleItems")).toBool()) {
        const bool top = row.value(QStringLiteral("isFirstItem")).toBool();
        const bool bottom = row.value(QStringLiteral("isLastItem")).toBool();
        auto *bar = new QWidget;
        bar->setObjectName(QStringLiteral("lineGroupBar"));
        bar->setFixedWidth(3);
        bar->setAttribute(Qt::WA_StyledBackground);
        bar->setProperty("look", "lineGroupBar");
        // The cap tells the style sheet which ends of the bar to close. Over a voucher of three
        // lines the values are "top", an empty text and "bottom", so the bars of neighbouring rows
        // read as one.
        bar->setProperty(
            "cap", QStringLiteral("%1%2").arg(top ? "top" : "").arg(bottom ? "bottom" : ""));
        line->addWidget(bar);
    }
    // A continuation row still gets its number label, but an empty one, so the cell has the same
    // make-up on each row. "N/A" appears only on a first row that has no voucherNo key.
    const bool continuation = BusyTradeRows::isContinuation(row);
    auto *number = tradeLabel(continuation
            ? QString()
            : row.value(QStringLiteral("voucherNo"), QStringLiteral("N/A")).toString());
    number->setObjectName(QStringLiteral("tradeVoucherNo"));
    line->addWidget(number);
    // The count belongs beside the visible number, so continuation rows go without it. A row
    // lacking totalItems shows 1.
    if (row.value(QStringLiteral("hasMultipleItems")).toBool() && !continuation) {
        auto *badge = new GlyphLabel(row.value(QStringLiteral("totalItems"), 1).toString());
        badge->setObjectName(QStringLiteral("lineCountBadge"));
        badge->setProperty("look", "lineCountBadge");
        line->addWidget(badge);
    }
    line->addStretch(1);
    return cell;
}

// The date and party show on a voucher's first row only.
std::function<QWidget *(const Row &)> tradeVoucherCell(const QString &key)
{
    // The continuation test comes before the lookup, so a later line of a voucher stays blank
    // instead of showing "N/A".
    return [key](const Row &row) -> QWidget * {
        return tradeLabel(BusyTradeRows::isContinuation(row)
                ? QString()
                : row.value(key, QStringLiteral("N/A")).toString());
    };
}

// The trade rows reach the cells from a table, a column a row has no value for as null; the
// cells and sheets read such a key as missing, as in the row the table was made from.
Row writtenOnly(const Row &row)
{
    // Dropping null values lets the fallbacks work. With billSundry present but null, value(key,
    // "₹0.00") would return the null and the cell would be an empty label; once the key is gone,
    // the same call returns "₹0.00" and the link appears.
    Row out;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.value().isValid())
            out.insert(it.key(), it.value());
    return out;
}

// Sales and purchases share ten columns and differ in two places: the item is a link only for
// purchases, and the additional details sheet is told which side it serves. The builders are set
// by index, so moving an entry in the list means changing the indices below it.
QList<TableColumnConfig> tradeColumns(bool purchase)
{
    QList<TableColumnConfig> out
        = columnsOf({{"Voucher No", "voucherNo", 2}, {"Voucher Date", "date", 2},
            {"Party Name", "partyName", 3}, {"Item", "item", 2}, {"Quantity", "quantity", 1},
            {"Price", "price", 2}, {"Amount", "amount", 2}, {"Bill Sundry", "billSundry", 2},
            {"Additional Detail", "", 2}, {"Final Amount", "finalAmount", 2}});
    out[0].cellBuilder = tradeNumberCell;
    out[1].cellBuilder = tradeVoucherCell(QStringLiteral("date"));
    out[2].cellBuilder = [](const Row &row) -> QWidget * {
        // tradeLinkCell knows nothing of continuation rows, so the party is blanked here, before
        // it could fall back to "N/A" on each further line.
        if (BusyTradeRows::isContinuation(row))
            return tradeLabel(QString());
        return tradeLinkCell(QStringLiteral("partyName"), QStringLiteral("N/A"),
            BusyLineSheets::billingDetails)(row);
    };
    if (purchase)
        out[3].cellBuilder = tradeLinkCell(
            QStringLiteral("item"), QStringLiteral("Purchase Item"), BusyLineSheets::itemDetails);
    out[4].cellBuilder = tradeLinkCell(
        QStringLiteral("quantity"), QStringLiteral("0"), BusyLineSheets::itemDescription);
    // The cell shows the sundry total, but its sheet gets the separate sundryDetails list of the
    // same row. A row without that list passes an empty one.
    out[7].cellBuilder = tradeLinkCell(
        QStringLiteral("billSundry"), QStringLiteral("₹0.00"), [](QWidget *cell, const Row &row) {
            BusyLineSheets::sundryDetails(
                cell, row.value(QStringLiteral("sundryDetails")).toList());
        });
    // This column has no key, because its text is the fixed word "More". The link therefore
    // appears on continuation rows as well, each opening the details of its own line.
    out[8].cellBuilder = [purchase](const Row &row) -> QWidget * {
        return linkCell(QStringLiteral("More"), QStringLiteral("moreLink"), AppTheme::Role::Text,
            false, [purchase, row](QWidget *cell) {
                BusyLineSheets::additionalDetails(cell, row, !purchase);
            });
    };
    out[9].fontWeight = QFont::Bold;
    // This wrapping must come after the last builder is assigned, or a builder set later would see
    // null values. The old builder is copied into the new one's capture, so the wrapper calls the
    // original and not itself. Click handlers keep the filtered row too, which is how the sheets
    // also get it.
    for (TableColumnConfig &column : out)
        if (column.cellBuilder)
            column.cellBuilder
                = [build = column.cellBuilder](const Row &row) { return build(writtenOnly(row)); };
    return out;
}

// The kind is passed on to the cells because the amount link needs it to open the right sheet and
// to decide whether the row is subdued.
QList<TableColumnConfig> cashColumns(const QString &kind)
{
    QList<TableColumnConfig> out = columnsOf({{"Voucher No", "voucherNo", 2}, {"Date", "date", 2},
        {"Debit Account", "debitAccount", 3, kDebitRole},
        {"Credit Account", "creditAccount", 3, kCreditRole}, {"Debit Amount", "debitAmount", 2},
        {"Credit Amount", "creditAmount", 2}, {"Narration", "narration", 3, kNoteRole}});
    out[4].cellBuilder = cashAmountCell(kind, QStringLiteral("debitAmount"), kDebitRole);
    out[5].cellBuilder = cashAmountCell(kind, QStringLiteral("creditAmount"), kCreditRole);
    // Only the number and the date are muted through a role. The two amounts of a subdued row keep
    // their colour and are shown one point smaller by linkCell instead.
    for (int i : {0, 1})
        out[i].cellRole = [kind](const Row &row) -> std::optional<AppTheme::Role> {
            if (subduedCashRow(kind, row))
                return AppTheme::Role::MutedText;
            return std::nullopt;
        };
    return out;
}

// A note's row opens its document as a whole, so its amounts are plain.
QList<TableColumnConfig> noteColumns()
{
    // With no cell builders here, the amounts take their colour from the column entries and their
    // weight from the two lines below, where the cash layout gets both from linkCell.
    QList<TableColumnConfig> out = columnsOf({{"Voucher No", "voucherNo", 2}, {"Date", "date", 2},
        {"Debit Account", "debitAccount", 3, kDebitRole},
        {"Credit Account", "creditAccount", 3, kCreditRole},
        {"Debit Amount", "debitAmount", 2, kDebitRole},
        {"Credit Amount", "creditAmount", 2, kCreditRole},
        {"Narration", "narration", 3, kNoteRole}});
    out[4].fontWeight = QFont::Bold;
    out[5].fontWeight = QFont::Bold;
    return out;
}

// Kinds are matched by their exact text, and the cash test runs first, so a kind it accepts does
// not reach the later branches. The keys must be the ones the rows of that kind carry, or the
// column finds no value.
QList<TableColumnConfig> columnsFor(const QString &kind)
{
    if (BusyReviewRows::isCashKind(kind))
        return cashColumns(kind);
    if (kind == QLatin1String("Credit Note") || kind == QLatin1String("Debit Note"))
        return noteColumns();
    // The general layout's three columns, over the journal's number, date and store.
    if (kind == QLatin1String("Stock Journal"))
        return columnsOf({{"Name", "voucherNo", 3}, {"Type", "date", 2},
            {"Amount", "debitAccount", 2, kCreditRole}});
    if (kind == QLatin1String("Sales") || kind == QLatin1String("Purchase"))
        return tradeColumns(kind == QLatin1String("Purchase"));
    if (kind == QLatin1String("Sales Return"))
        return columnsOf({{"Voucher No", "voucherNo", 2}, {"Date", "date", 2},
            {"Customer", "customer", 3}, {"Amount", "amount", 2}, {"Price", "price", 1},
            {"Qty", "qty", 1}, {"GST", "gst", 1}, {"Bill Sundry", "billSundry", 2},
            {"Original Invoice", "originalInvoice", 2}, {"Items", "items", 1}});
    if (kind == QLatin1String("PeriodWise"))
        return columnsOf({{"Period", "period", 1}, {"Total Voucher", "totalVoucher", 1},
            {"Credit Amount", "creditAmount", 1, kCreditRole},
            {"Debit Amount", "debitAmount", 1, kDebitRole}, {"Balance", "balance", 1, kBalanceRole},
            {"Running Balance", "runningBalance", 1, kRunningRole}});
    if (kind == QLatin1String("Accounts"))
        return columnsOf({{"Account Name", "accountName", 2}, {"Group Account", "groupAccount", 2},
            {"Entry Created", "entryCreated", 1}, {"Ledger Amount", "ledgerAmount", 1},
            {"GST NO.", "gstNo", 2}, {"Address", "address", 2},
            {"Running Balance", "runningBalance", 1}});
    if (kind == QLatin1String("Group Accounts"))
        return columnsOf({{"Group Name", "groupName", 2}, {"Parent Group", "parentGroup", 2},
            {"Entry Created", "entryCreated", 1}, {"Ledger Amount", "ledgerAmount", 1},
            {"GST NO.", "gstNo", 2}, {"Address", "address", 2},
            {"Running Balance", "runningBalance", 1}});
    if (kind == QLatin1String("Material Centers"))
        return columnsOf({{"Center Name", "name", 2}, {"Parent Group", "parentGroup", 2},
            {"Code", "tmpCode", 1}, {"Purchase A/c", "purchaseAccount", 2, kDebitRole},
            {"Sales A/c", "salesAccount", 2, kCreditRole}});
    if (kind == QLatin1String("Products"))
        return columnsOf({{"Item Name", "itemName", 3}, {"Category", "category", 2},
            {"Unit", "unit", 1}, {"HSN Code", "hsnCode", 2}, {"Opening Stock", "openingStock", 2},
            {"Rate", "rate", 2}});
    if (kind == QLatin1String("Brokers"))
        return columnsOf({{"Broker Name", "brokerName", 2}, {"Code", "brokerCode", 1},
            {"Contact Person", "contactPerson", 2}, {"Phone Number", "phoneNumber", 2},
            {"Address", "address", 3}, {"Commission", "commission", 1},
            {"GST Number", "gstNumber", 2}});
    if (kind == QLatin1String("Units"))
        return columnsOf({{"Unit Name", "unitName", 2}, {"Print Name", "printName", 2},
            {"Code", "tmpCode", 1}, {"UQC", "uqc", 2}, {"E-Way Bill", "uqcEWayBill", 2},
            {"E-Invoice", "uqcEInvoice", 2}});
    if (kind == QLatin1String("Bill Sundries"))
        return columnsOf({{"Name", "name", 2}, {"Print Name", "printName", 2},
            {"Nature", "nature", 2}, {"Type", "type", 1}, {"Calculation", "calculation", 2},
            {"Sales A/c", "salesAccount", 2, kCreditRole},
            {"Purchase A/c", "purchaseAccount", 2, kDebitRole}});
    // An empty list is the signal for refreshView to use the general layout, so a new kind still
    // shows something before it has columns here.
    return {};
}

// The general layout: the first three values of a row, whatever their keys.
QList<TableColumnConfig> generalColumns(const RowList &rows)
{
    // The keys are taken from the first row alone and used for the whole table, in the order that
    // row lists them. Without rows the three headings still stand over the empty box.
    QList<TableColumnConfig> out
        = columnsOf({{"Name", "", 3}, {"Type", "", 2}, {"Amount", "", 2, kCreditRole}});
    const QStringList keys = rows.isEmpty() ? QStringList() : rows.first().keys();
    for (int i = 0; i < out.size(); ++i) {
        // When the first row has fewer than three keys, the spare columns get a control character
        // as a key that no record is expected to use. With two keys, the first two columns read
        // them and "Amount" gets the placeholder.
        out[i].key = i < keys.size() ? keys[i] : QStringLiteral("\x1f");
        out[i].formatter = [](const QVariant &value) {
            const QString text = value.toString();
            return text.isEmpty() ? QStringLiteral("N/A") : text;
        };
    }
    return out;
}

// Kinds that get a fifth view button of their own name.
bool hasOwnButton(const QString &kind)
{
    // These are the kinds of both choice sheets except Stock Journal. PeriodWise is left out
    // because the title bar already has a fixed button for it, and adding it would show that
    // button twice.
    static const QStringList kinds {QStringLiteral("Sales"), QStringLiteral("Sales Return"),
        QStringLiteral("Purchase"), QStringLiteral("Payment"), QStringLiteral("Receipt"),
        QStringLiteral("Journal"), QStringLiteral("Contra"), QStringLiteral("Debit Note"),
        QStringLiteral("Credit Note"), QStringLiteral("Accounts"), QStringLiteral("Group Accounts"),
        QStringLiteral("Products"), QStringLiteral("Material Centers"), QStringLiteral("Brokers"),
        QStringLiteral("Units"), QStringLiteral("Bill Sundries")};
    return kinds.contains(kind);
}

// The options keep the order of the names, because the sheets answer with an index that is looked
// up in the same list.
QList<ImportChoiceSheet::Option> optionsOf(const QStringList &names)
{
    QList<ImportChoiceSheet::Option> out;
    for (const QString &name : names)
        out.append({name, {}, QStringLiteral("▦"), "positive"});
    return out;
}

// The list is built once and returned by reference. It both fills the sheet and decodes its
// answer, so entries can be reordered here without touching the handler.
const QStringList &masterKinds()
{
    static const QStringList kinds {QStringLiteral("Accounts"), QStringLiteral("Group Accounts"),
        QStringLiteral("Products"), QStringLiteral("Material Centers"), QStringLiteral("Brokers"),
        QStringLiteral("Units"), QStringLiteral("Bill Sundries")};
    return kinds;
}

// As with the master kinds, the position in this list is the answer of the sheet. A kind added
// here also needs rows and, unless the general layout will do, a branch in columnsFor.
const QStringList &transactionKinds()
{
    static const QStringList kinds {QStringLiteral("Sales"), QStringLiteral("Sales Return"),
        QStringLiteral("Purchase"), QStringLiteral("Payment"), QStringLiteral("Receipt"),
        QStringLiteral("Journal"), QStringLiteral("Contra"), QStringLiteral("Debit Note"),
        QStringLiteral("Credit Note"), QStringLiteral("Stock Journal")};
    return kinds;
}

// The fixed height equals the table height that refreshView chooses for zero rows, so the message
// fills that space. A new box is made for each configuration.
QLabel *emptyBox()
{
    auto *box = new GlyphLabel(QStringLiteral("No data available"));
    box->setObjectName(QStringLiteral("noReviewData"));
    box->setAlignment(Qt::AlignCenter);
    box->setFixedHeight(200);
    box->setProperty("look", "muted");
    return box;
}

} // namespace

// Members are initialised in the order the header declares them, so m_titleBar must stay declared
// before m_titleRow, which is built on it. The bar and the table get their parent when they are
// added to the column.
TableViewWidget::TableViewWidget(Callbacks callbacks, QWidget *parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
    , m_titleBar(new QWidget)
    , m_titleRow(new QHBoxLayout(m_titleBar))
    , m_table(new CentralizedDataTable)
{
    setObjectName(QStringLiteral("busyReviewTable"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_titleRow->setContentsMargins(12, 8, 12, 8);
    column->addWidget(m_titleBar);
    column->addWidget(m_table);
    // The first pass runs on an empty batch with the default kind PeriodWise, so the widget
    // already has its buttons and columns before setData is called.
    rebuildRows();
    refreshView();
}

// The whole batch is replaced and the rows are made again for the current kind. The marks are left
// as they are, so a caller that starts over with another batch has to set them too.
void TableViewWidget::setData(const BusyExport &records, const QStringList &contraNumbers,
    const std::optional<QString> &financialYear)
{
    m_records = records;
    m_contraNumbers = contraNumbers;
    m_financialYear = financialYear;
    rebuildRows();
    refreshView();
}

// Does not invoke selectKind, so a handler of that callback can call this without starting a loop.
void TableViewWidget::setKind(const QString &kind)
{
    m_kind = kind;
    rebuildRows();
    refreshView();
}

// The marks must be stored before the table is refreshed, because its rowMark function asks
// markOf, which reads m_marks at that moment. No rows, columns or title widgets are made again,
// which keeps frequent progress updates cheap.
void TableViewWidget::setMarks(const Marks &marks)
{
    m_marks = marks;
    m_table->refreshMarks();
}

void TableViewWidget::rebuildRows()
{
    // Both stores are emptied first, so at most one holds rows afterwards. m_tradeRows is set
    // exactly when the kind is Sales or Purchase; rowCount, markOf and chipTexts depend on this,
    // so m_kind must not change without a call to this method.
    m_tradeRows.reset();
    m_rows.clear();
    if (m_kind == QLatin1String("Sales"))
        m_tradeRows = std::make_shared<const RowTable>(BusyTradeRows::salesTable(m_records.sales));
    else if (m_kind == QLatin1String("Purchase"))
        m_tradeRows
            = std::make_shared<const RowTable>(BusyTradeRows::purchaseTable(m_records.purchases));
    else
        m_rows = BusyReviewRows::rowsFor(m_kind, m_records, m_contraNumbers, m_financialYear);
}

int TableViewWidget::rowCount() const
{
    return int(m_tradeRows ? m_tradeRows->size() : m_rows.size());
}

// With three records of the list handled and position 3 current, rows from positions 0 to 2 are
// Done, position 3 is Current and position 4 has no mark. Current is tested first, so it wins if a
// position fits both.
TableViewWidget::Mark TableViewWidget::markOf(int row) const
{
    const QString list = BusyReviewRows::listOf(m_kind);
    // The range check must precede the lookups below, which index the rows directly. A kind
    // without a batch list of its own has nothing to compare against and stays unmarked.
    if (!m_marks.running || list.isEmpty() || row < 0 || row >= rowCount())
        return Mark::None;
    // Progress is counted in batch records, not in table rows, so each row is traced back to the
    // record it came from. Rows that share a source position change their mark together. A row in
    // the plain list without a kept position counts as its own index.
    const QVariant kept = m_tradeRows
        ? m_tradeRows->at(row, m_tradeRows->column(BusyReviewRows::kSourcePosition))
        : m_rows[row].value(BusyReviewRows::kSourcePosition, row);
    const int position = kept.toInt();
    if (list == m_marks.currentList && position == m_marks.currentPosition)
        return Mark::Current;
    // A list with no entry in the handled hash reads as 0, so none of its rows is Done.
    return position < m_marks.handled.value(list) ? Mark::Done : Mark::None;
}

bool TableViewWidget::validateGroupAccountsParentGroups() const
{
    // Reads the groups of the batch rather than the shown rows. An empty group list passes, and
    // the first group without a usable parent settles the answer.
    if (m_kind != QLatin1String("Group Accounts"))
        return true;
    for (const Row &group : m_records.groups)
        if (!BusyReviewRows::hasParent(group))
            return false;
    return true;
}

// Starts from a blank configuration each time, so no tap handler or look of the previous kind
// carries over. The closures capture this widget and read its members when called, not when set.
void TableViewWidget::refreshView()
{
    rebuildTitleBar();
    CentralizedDataTable::Config config;
    config.columns = columnsFor(m_kind);
    if (config.columns.isEmpty())
        config.columns = generalColumns(m_rows);
    // The second column of this kind is "Parent Group". Its builder is attached here and not in
    // columnsFor because it needs the widget to open the picker, and the cell brings its own ink
    // to show whether the parent is usable.
    if (m_kind == QLatin1String("Group Accounts")) {
        config.columns[1].cellBuilder = [this](const Row &row) { return parentCell(row); };
        config.columns[1].useTableTextColor = false;
    }
    // The row carries its whole document under kVoucher, so the sheet needs no search through the
    // batch.
    if (m_kind == QLatin1String("Credit Note"))
        config.onRowTap = [this](const Row &row) {
            VoucherDetailWidget::open(this, row.value(BusyCashRows::kVoucher).toMap());
        };
    if (m_kind == QLatin1String("Stock Journal"))
        config.onRowTap = [this](const Row &row) {
            StockJournalDetailWidget::open(this, row.value(BusyCashRows::kVoucher).toMap());
        };
    config.showIndexColumn = false;
    // Both stores are handed over, but rebuildRows has filled only one: for Sales and Purchase the
    // list is empty, for other kinds the table pointer is null.
    config.rows = m_rows;
    config.rowTable = m_tradeRows;
    config.height = rowCount() == 0 ? 200 : 600;
    config.emptyWidget = emptyBox();
    config.rowMark = [this](int position) -> std::optional<CentralizedDataTable::RowMark> {
        switch (markOf(position)) {
        case Mark::Done:
            return CentralizedDataTable::RowMark {
                tableWash(AppTheme::Role::SuccessFill, 26), QStringLiteral("✔")};
        case Mark::Current:
            return CentralizedDataTable::RowMark {
                tableWash(AppTheme::Role::Positive, 51), QStringLiteral("⟳")};
        case Mark::None:
            break;
        }
        return std::nullopt;
    };
    if (BusyReviewRows::isCashKind(m_kind))
        config.rowLook = [this](int position) {
            // A position outside the list gives an empty row here instead of failing, and such a
            // row counts as unnumbered.
            const Row row = m_rows.value(position);
            const bool numbered = !row.value(QStringLiteral("voucherNo")).toString().isEmpty();
            // Each journal's numbered row opens a box the rows after it would continue.
            if (m_kind == QLatin1String("Journal"))
                return CentralizedDataTable::RowLook {false, true, numbered};
            return CentralizedDataTable::RowLook {subduedCashRow(m_kind, row), false, false};
        };
    m_table->setConfig(config);
}

// The mark follows hasParent and not whether the text is empty, so a group can name a parent and
// still show the cross. The source position is captured because the callback identifies the group
// by its place in the batch.
QWidget *TableViewWidget::parentCell(const Row &row)
{
    const QString parent = row.value(QStringLiteral("parentGroup")).toString();
    const bool missing = !BusyReviewRows::hasParent(row);
    auto *cell
        = new QPushButton(parent + (missing ? QStringLiteral("  ✗") : QStringLiteral("  ✔")));
    cell->setObjectName(QStringLiteral("parentGroupCell"));
    cell->setCursor(Qt::PointingHandCursor);
    cell->setProperty("look", "plainCell");
    cell->setProperty("ink", missing ? "negative" : "positive");
    const int position = row.value(BusyReviewRows::kSourcePosition).toInt();
    connect(cell, &QPushButton::clicked, this,
        [this, position, parent] { showParentPicker(position, parent); });
    return cell;
}

// The choice is only passed on. The records, the mark in the cell and the badge stay as they were
// until setData brings a batch with the new parent.
void TableViewWidget::showParentPicker(int position, const QString &current)
{
    GroupSelectionBottomSheet::Options options;
    options.selectedValue = current;
    GroupSelectionBottomSheet::show(
        this,
        [this, position](const QString &parent) {
            if (m_callbacks.chooseParent)
                m_callbacks.chooseParent(position, parent);
        },
        QStringLiteral("Parent Group"), options);
}

// Spaces are removed for the object name, so "Sales Return" becomes "viewSalesReturn". The label
// doubles as the kind, both for the checked state and for the callback.
QWidget *TableViewWidget::viewButton(const QString &label)
{
    auto *button = new QPushButton(label);
    button->setObjectName(QStringLiteral("view") + QString(label).remove(QLatin1Char(' ')));
    button->setCheckable(true);
    button->setChecked(label == m_kind);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", "viewChip");
    // Two labels stand for groups of kinds and open a sheet to choose from. Any other label is
    // itself sent as the kind.
    connect(button, &QPushButton::clicked, this, [this, label] {
        if (label == QLatin1String("Transactions"))
            showTransactionsSheet();
        else if (label == QLatin1String("Master"))
            showMasterSheet();
        else if (m_callbacks.selectKind)
            m_callbacks.selectKind(label);
    });
    return button;
}

BottomSheet *TableViewWidget::showMasterSheet()
{
    BottomSheet *sheet = ImportChoiceSheet::open(
        this, QStringLiteral("Master Data"), optionsOf(masterKinds()), -1, 60);
    // The sheet may be null, so it is tested before connecting. An invalid answer means nothing
    // was chosen; a valid one is an index into masterKinds, where 2 is "Products".
    if (sheet)
        connect(sheet, &BottomSheet::finished, this, [this](const QVariant &answer) {
            if (answer.isValid() && m_callbacks.selectKind)
                m_callbacks.selectKind(masterKinds().at(answer.toInt()));
        });
    return sheet;
}

BottomSheet *TableViewWidget::showTransactionsSheet()
{
    BottomSheet *sheet = ImportChoiceSheet::open(
        this, QStringLiteral("Transaction Types"), optionsOf(transactionKinds()), -1, 70);
    // Must decode with the same list that filled the sheet: an answer of 3 is "Payment" here but
    // would be "Material Centers" among the master kinds.
    if (sheet)
        connect(sheet, &BottomSheet::finished, this, [this](const QVariant &answer) {
            if (answer.isValid() && m_callbacks.selectKind)
                m_callbacks.selectKind(transactionKinds().at(answer.toInt()));
        });
    return sheet;
}

void TableViewWidget::showValidationError()
{
    MessageComponent::error(this, kParentMessage, 3000);
}

// While Group Accounts is shown with a parent still to be chosen, the message appears in place of
// the sheet. Other kinds go straight to the configuration.
void TableViewWidget::openSettings()
{
    if (!validateGroupAccountsParentGroups())
        return showValidationError();
    showTableConfiguration();
}

// Being public, this can be reached without the check in openSettings, which is why the start
// button runs through startFromSheet and is checked there.
BottomSheet *TableViewWidget::showTableConfiguration()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("tableConfigurationSheet"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 24);
    auto *title = new GlyphLabel(QStringLiteral("⚙  Table Configuration"), content);
    title->setProperty("look", "title");
    column->addWidget(title);
    auto *speed = new GlyphLabel(QStringLiteral("⚡  Import Speed\nNormal Mode"), content);
    speed->setObjectName(QStringLiteral("importSpeed"));
    speed->setProperty("look", "outlineNote");
    column->addWidget(speed);
    auto *start = new QPushButton(QStringLiteral("▶  Start Import"), content);
    start->setObjectName(QStringLiteral("tableStartImport"));
    start->setMinimumHeight(44);
    start->setProperty("look", "goButton");
    column->addWidget(start);
    BottomSheet *sheet = BottomSheet::open(this, content);
    // Connected only after opening, since the handler needs the sheet in order to close it.
    if (sheet)
        connect(start, &QPushButton::clicked, this, [this, sheet] { startFromSheet(sheet); });
    return sheet;
}

// The sheet is finished first, so the error message or the import starts with the page in view.
// The parents are checked again because the sheet can be opened without openSettings.
void TableViewWidget::startFromSheet(BottomSheet *sheet)
{
    sheet->finish(QVariant());
    if (!validateGroupAccountsParentGroups())
        return showValidationError();
    if (m_callbacks.startImport)
        m_callbacks.startImport();
}

void TableViewWidget::rebuildTitleBar()
{
    // A view button may be the sender of the click that got here.
    clearLayout(m_titleRow);
    auto *title = new GlyphLabel(QStringLiteral("▦  Data Preview Table"));
    title->setProperty("look", "sheetTitle");
    m_titleRow->addWidget(title);
    for (const QString &label : {QStringLiteral("PeriodWise"), QStringLiteral("Transactions"),
             QStringLiteral("Master"), QStringLiteral("Options")})
        m_titleRow->addWidget(viewButton(label));
    // Shows the current kind as a checked chip, since "Transactions" and "Master" name only the
    // sheet it was picked from.
    if (hasOwnButton(m_kind))
        m_titleRow->addWidget(viewButton(m_kind));
    m_titleRow->addStretch(1);
    // Uses the same check that holds back the settings and the start, so the badge and those
    // refusals agree.
    if (m_kind == QLatin1String("Group Accounts")) {
        const bool ready = validateGroupAccountsParentGroups();
        auto *badge = new GlyphLabel(ready ? QStringLiteral("✔  Ready to Import")
                                           : QStringLiteral("⚠  Select Parent Groups"));
        badge->setObjectName(QStringLiteral("parentGroupBadge"));
        badge->setProperty("look", "ringBadge");
        badge->setProperty("ink", ready ? "positive" : "negative");
        m_titleRow->addWidget(badge);
    }
    auto *settings = new QToolButton;
    settings->setObjectName(QStringLiteral("tableSettings"));
    settings->setText(QStringLiteral("⚙"));
    settings->setToolTip(QStringLiteral("Table Configuration"));
    settings->setAccessibleName(settings->toolTip());
    connect(settings, &QToolButton::clicked, this, [this] { openSettings(); });
    m_titleRow->addWidget(settings);
    // Counts table rows, so a voucher laid out over three lines adds three here.
    auto *records = new GlyphLabel(QStringLiteral("%1 Records").arg(rowCount()));
    records->setObjectName(QStringLiteral("recordsChip"));
    records->setProperty("look", "recordsChip");
    m_titleRow->addWidget(records);
    for (const QString &text : chipTexts()) {
        // Chips starting with "Dr:" take the tone of the debit columns; the others take the tone
        // of the credit columns.
        const char *tone = text.startsWith(QLatin1String("Dr:")) ? "brand" : "positive";
        auto *chip = new GlyphLabel(text);
        chip->setObjectName(QStringLiteral("summaryChip"));
        chip->setProperty("look", "summaryChip");
        chip->setProperty("tint", tone);
        chip->setProperty("ink", tone);
        m_titleRow->addWidget(chip);
    }
}

// The trade branch reads through m_tradeRows without a null test, relying on rebuildRows having
// run for the current kind. The cash chips are computed from the vouchers of the batch, not from
// the displayed rows.
QStringList TableViewWidget::chipTexts() const
{
    if (m_kind == QLatin1String("Sales") || m_kind == QLatin1String("Purchase"))
        return BusyTradeRows::tableChips(*m_tradeRows);
    if (BusyReviewRows::isCashKind(m_kind))
        return BusyCashRows::chips(m_kind, m_records.vouchers);
    return {};
}

} // namespace torvane
