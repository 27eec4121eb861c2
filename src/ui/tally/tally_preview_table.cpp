/*
 * Shows one table of preview records at a time under a title bar of view buttons, chips and count
 * badges. A change of data, kind or voucher type passes through rebuildRows, which derives the
 * rows, and then refreshView, which picks the page, redraws the title bar and hands the table a
 * new configuration. That order matters, since both the badges and the configuration read the
 * fresh rows. The view buttons lead back into setKind, directly or through a choice sheet, so a
 * click runs the same path again. Column layouts are chosen by the exact text of the kind.
 */
#include "ui/tally/tally_preview_table.h"

#include "core/number_text.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tally/tally_preview_rows.h"
#include "ui/tally/tally_sync_sheets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

using PreviewRole = AppTheme::Role;
// Different names may share a role: kLead and kDarkGrey are both Text and look alike. kGrey also
// decides the font weight in columnOf, so giving another name the MutedText role would lighten its
// columns too.
constexpr PreviewRole kLead = PreviewRole::Text;
constexpr PreviewRole kGrey = PreviewRole::MutedText;
constexpr PreviewRole kDarkGrey = PreviewRole::Text;
constexpr PreviewRole kDarkBlue = PreviewRole::Link;
constexpr PreviewRole kGreen = PreviewRole::Emerald;
constexpr PreviewRole kPink = PreviewRole::Pink;
constexpr PreviewRole kPurple = PreviewRole::AnalysisPurple;
constexpr PreviewRole kBlue = PreviewRole::Accent;
constexpr PreviewRole kBlueGrey = PreviewRole::BlueGrey;
constexpr PreviewRole kLeaf = PreviewRole::SuccessFill;
constexpr PreviewRole kOrange = PreviewRole::WarningFill;
constexpr PreviewRole kDeepOrange = PreviewRole::DeepOrange;
constexpr PreviewRole kBrown = PreviewRole::AnalysisBrown;
constexpr PreviewRole kViolet = PreviewRole::BrandText;

// One column as a literal: heading, the row key it reads, relative width, the text for a missing
// value, and colour. Headings and fallbacks are read as UTF-8, since some hold the rupee sign,
// while keys are read as Latin-1.
struct Column
{
    const char *label;
    const char *key;
    int flex;
    const char *fallback;
    PreviewRole color;
    bool chip = false;
};

// A missing value shows the column's fallback; an empty text stays empty.
TableColumnConfig columnOf(const Column &column)
{
    TableColumnConfig out;
    out.label = QString::fromUtf8(column.label);
    out.key = QString::fromLatin1(column.key);
    out.flex = column.flex;
    out.textRole = column.color;
    out.chip = column.chip;
    // Plain grey text is the quiet case and gets normal weight; every other colour is semi-bold. A
    // chip stays semi-bold even in grey, as the Type column of summaryColumns shows.
    out.fontWeight = column.color == kGrey && !column.chip ? QFont::Normal : QFont::DemiBold;
    // Converted once and captured by value, so the formatter does not depend on the Column, which
    // is gone once the list has been built.
    const QString fallback = QString::fromUtf8(column.fallback);
    out.formatter = [fallback](const QVariant &value) {
        const QString text = value.toString();
        // An absent value converts to a null string and a stored empty text to a non-null one, so
        // isNull tells them apart where isEmpty could not.
        return text.isNull() ? fallback : text;
    };
    return out;
}

// The order given is the order kept, and code elsewhere relies on it: summaryColumns changes
// columns 1 and 3 by position, and refreshView changes column 8 of the trade layout.
QList<TableColumnConfig> columnsOf(std::initializer_list<Column> columns)
{
    QList<TableColumnConfig> out;
    for (const Column &column : columns)
        out.append(columnOf(column));
    return out;
}

// Bill Sundry has to stay at index 8, counting from 0, because refreshView turns that position
// into a link. A column inserted before it would move the link onto the wrong cells.
QList<TableColumnConfig> tradeColumns(const QString &kind)
{
    // Only the heading differs for purchases; both variants read the same partyName key.
    const char *party = kind == QLatin1String("Purchase") ? "Supplier Name" : "Party Name";
    return columnsOf({{"Voucher Type", "voucherType", 1, "N/A", kLead},
        {"Voucher Date", "voucherDate", 1, "N/A", kGrey},
        {"Voucher No.", "voucherNo", 1, "N/A", kDarkGrey},
        {party, "partyName", 2, "N/A", kDarkBlue}, {"Item", "item", 1, "N/A", kGrey},
        {"Quantity", "quantity", 1, "1", kBlueGrey}, {"Price", "price", 1, "N/A", kBlue},
        {"Amount", "amount", 1, "N/A", kGreen}, {"Bill Sundry", "sundry", 1, "₹0.00", kBlueGrey},
        {"Final Amount", "finalAmount", 1, "N/A", kPurple},
        {"Balance", "balance", 1, "N/A", kDeepOrange}});
}

QList<TableColumnConfig> cashColumns(const QString &kind)
{
    // The chip colour follows the chosen kind and not the single row, so all rows of one table
    // share it: brown for Journal, blue-grey for Contra and leaf for the rest.
    const PreviewRole badge = kind == QLatin1String("Journal") ? kBrown
        : kind == QLatin1String("Contra")                      ? kBlueGrey
                                                               : kLeaf;
    return columnsOf({{"Voucher Type", "voucherType", 1, "N/A", badge, true},
        {"Voucher Date", "voucherDate", 1, "N/A", kGrey},
        {"Voucher No.", "voucherNo", 1, "N/A", kDarkGrey},
        {"Credit Party", "creditParty", 2, "N/A", kGreen},
        {"Debit Party", "debitParty", 2, "N/A", kPink},
        {"Credit Amount", "creditAmount", 1, "N/A", kGreen},
        {"Debit Amount", "debitAmount", 1, "N/A", kPink},
        {"Narration", "narration", 2, "N/A", kGrey}, {"Balance", "balance", 1, "N/A", kPurple}});
}

// The general layout that columnsFor falls back to. Two columns are adjusted by position after the
// list is made, so the indexes 1 and 3 must follow any reordering of Type and Amount.
QList<TableColumnConfig> summaryColumns()
{
    QList<TableColumnConfig> out = columnsOf({{"Name", "name", 3, "N/A", kLead},
        {"Type", "type", 2, "N/A", kGrey, true}, {"Category", "category", 2, "N/A", kGrey},
        {"Amount", "amount", 2, "₹0", kGreen}, {"Details", "details", 2, "N/A", kGrey}});
    // Here the colour is chosen row by row from the type text. A type outside the four gives
    // nullopt, meaning that the row asks for no colour of its own.
    out[1].cellRole = [](const Row &row) -> std::optional<PreviewRole> {
        const QString type = row.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("Group"))
            return kViolet;
        if (type == QLatin1String("Ledger"))
            return kBlue;
        if (type == QLatin1String("Voucher"))
            return kGreen;
        if (type == QLatin1String("Item"))
            return kOrange;
        return std::nullopt;
    };
    // This replaces the formatter made by columnOf, so the fallback for a missing amount has to be
    // repeated here. A text that already starts with the sign is kept, so 1,200 becomes ₹1,200 and
    // ₹1,200 does not get a second sign.
    out[3].formatter = [](const QVariant &value) {
        const QString text = value.toString();
        if (text.isNull())
            return QStringLiteral("₹0");
        return text.startsWith(QStringLiteral("₹")) ? text : QStringLiteral("₹") + text;
    };
    return out;
}

// Kinds are matched by exact text, so PeriodWise has no space while Voucher Wise has one. Single
// kinds are tested first, then the trade and cash families, and anything left gets the summary
// layout. The keys named here must be the ones the rows from TallyPreviewRows::tableFor carry.
QList<TableColumnConfig> columnsFor(const QString &kind)
{
    if (kind == QLatin1String("PeriodWise"))
        return columnsOf({{"Period", "period", 2, "N/A", kLead},
            {"Total Voucher", "totalVoucher", 2, "N/A", kGrey},
            {"Credit Amount", "creditAmount", 2, "N/A", kGreen},
            {"Debit Amount", "debitAmount", 2, "N/A", kPink},
            {"Balance", "balance", 2, "N/A", kBlue},
            {"Running Balance", "runningBalance", 2, "N/A", kPurple}});
    if (kind == QLatin1String("Voucher Wise"))
        return columnsOf({{"Voucher Type", "voucherType", 1, "N/A", kLead},
            {"Entry Date", "entryDate", 1, "N/A", kGrey},
            {"Debit Account", "debitAccount", 2, "N/A", kGrey},
            {"Debit Amount", "debitAmount", 1, "N/A", kPink},
            {"Credit Account", "creditAccount", 2, "N/A", kGrey},
            {"Credit Amount", "creditAmount", 1, "N/A", kGreen},
            {"Balance", "balance", 1, "N/A", kBlue},
            {"Running Balance", "runningBalance", 1, "N/A", kPurple}});
    if (kind == QLatin1String("Accounts"))
        return columnsOf({{"Account Name", "accountName", 2, "N/A", kDarkBlue},
            {"Group Account", "groupAccount", 2, "N/A", kGrey},
            {"Entry Created", "entryCreated", 1, "N/A", kGrey},
            {"Ledger Amount", "ledgerAmount", 1, "N/A", kGreen},
            {"GST NO.", "gstNo", 2, "N/A", kGrey}, {"Address", "address", 2, "N/A", kGrey},
            {"Running Balance", "runningBalance", 1, "N/A", kPurple}});
    if (kind == QLatin1String("Group Accounts"))
        return columnsOf({{"Group Name", "groupName", 3, "N/A", kLead},
            {"Parent Group", "parentGroup", 3, "N/A", kGrey},
            {"Account In Group", "accountInGroup", 2, "N/A", kGreen}});
    if (kind == QLatin1String("Items"))
        return columnsOf({{"Item Name", "itemName", 3, "N/A", kLead},
            {"Category", "category", 2, "N/A", kGrey}, {"Unit", "unit", 1, "N/A", kGrey},
            {"Opening Stock", "openingStock", 2, "N/A", kBlue}, {"Rate", "rate", 2, "N/A", kGreen},
            {"Value", "value", 2, "N/A", kPurple}});
    if (kind == QLatin1String("Units"))
        return columnsOf(
            {{"Unit Name", "unitName", 3, "N/A", kLead}, {"Symbol", "symbol", 2, "N/A", kGrey},
                {"Decimal Places", "decimalPlaces", 2, "2", kBlue},
                {"Unit Type", "unitType", 2, "Simple", kGreen}});
    // Fallbacks such as Active are for display alone: a row without a status shows that word, yet
    // the row itself still lacks the value.
    if (kind == QLatin1String("Employees"))
        return columnsOf({{"Employee Name", "employeeName", 3, "N/A", kLead},
            {"Department", "department", 2, "N/A", kGrey},
            {"Designation", "designation", 2, "N/A", kGrey}, {"Salary", "salary", 2, "₹0", kGreen},
            {"Status", "status", 1, "Active", kLeaf, true}});
    if (kind == QLatin1String("Godowns"))
        return columnsOf({{"Godown Name", "godownName", 3, "N/A", kLead},
            {"Parent Godown", "parentGodown", 2, "N/A", kGrey},
            {"Address", "address", 3, "N/A", kGrey},
            {"Type", "godownType", 2, "Warehouse", kBrown, true}});
    if (kind == QLatin1String("Cost Centers"))
        return columnsOf({{"Cost Center Name", "costCenterName", 3, "N/A", kLead},
            {"Parent Cost Center", "parentCostCenter", 2, "N/A", kGrey},
            {"Category", "category", 2, "N/A", kGrey},
            {"Status", "status", 1, "Active", kLeaf, true}});
    if (kind == QLatin1String("Payroll"))
        return columnsOf({{"Employee Name", "employeeName", 2, "N/A", kLead},
            {"Basic Salary", "basicSalary", 1, "₹0", kBlue},
            {"Allowances", "allowances", 1, "₹0", kLeaf},
            {"Deductions", "deductions", 1, "₹0", kPink},
            {"Net Salary", "netSalary", 1, "₹0", kGreen}, {"Date", "payrollDate", 1, "N/A", kGrey},
            {"Status", "status", 1, "Processed", kLeaf, true},
            {"Running Total", "runningTotal", 1, "₹0", kPurple}});
    if (kind == QLatin1String("Attendance"))
        return columnsOf({{"Employee Name", "employeeName", 3, "N/A", kLead},
            {"Date", "attendanceDate", 2, "N/A", kGrey},
            {"Hours Worked", "hoursWorked", 2, "8.0 hrs", kBlue},
            {"Overtime", "overtime", 2, "0.0 hrs", kOrange},
            {"Status", "status", 1, "Present", kLeaf, true}});
    if (TallyPreviewRows::tradeKinds().contains(kind))
        return tradeColumns(kind);
    if (TallyPreviewRows::cashKinds().contains(kind))
        return cashColumns(kind);
    return summaryColumns();
}

// Kinds that get a fifth view button of their own name.
bool hasOwnButton(const QString &kind)
{
    // Built on the first call and reused. PeriodWise is left out because it has a fixed button and
    // would otherwise appear twice. A kind in neither place, such as Units, is shown with no view
    // button checked.
    static const QStringList kinds {QStringLiteral("Sales"), QStringLiteral("Purchase"),
        QStringLiteral("Payment"), QStringLiteral("Receipt"), QStringLiteral("Journal"),
        QStringLiteral("Contra"), QStringLiteral("Debit Note"), QStringLiteral("Credit Note"),
        QStringLiteral("Accounts"), QStringLiteral("Group Accounts"), QStringLiteral("Items"),
        QStringLiteral("Voucher Wise")};
    return kinds.contains(kind);
}

QLabel *emptyBox(const QString &text, const QString &objectName)
{
    auto *box = new GlyphLabel(text);
    box->setObjectName(objectName);
    box->setAlignment(Qt::AlignCenter);
    // The same height refreshView gives a table without rows, so the box fills it.
    box->setFixedHeight(200);
    box->setProperty("look", "muted");
    return box;
}

} // namespace

// Members are initialised in the order the header declares them, so m_titleBar has to stay
// declared before m_titleRow, which is built on it.
TallyPreviewTable::TallyPreviewTable(QWidget *parent)
    : QWidget(parent)
    , m_pages(new QStackedWidget(this))
    , m_titleBar(new QWidget)
    , m_titleRow(new QHBoxLayout(m_titleBar))
    , m_table(new CentralizedDataTable)
{
    setObjectName(QStringLiteral("tallyPreviewTable"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_pages);
    // Pages are addressed by number in refreshView: this message is page 0 and the card added
    // below is page 1, so the order of the two addWidget calls matters.
    m_pages->addWidget(
        emptyBox(QStringLiteral("No preview data available"), QStringLiteral("noPreviewData")));
    auto *card = new QWidget;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    m_titleRow->setContentsMargins(12, 8, 12, 8);
    column->addWidget(m_titleBar);
    column->addWidget(m_table);
    m_pages->addWidget(card);
    refreshView();
}

void TallyPreviewTable::setPreview(const std::optional<Row> &data, bool loading)
{
    m_data = data;
    m_loading = loading;
    rebuildRows();
    refreshView();
}

// The import screen calls this on each of its refreshes, including every progress tick. Without
// the early return, each of those would rebuild the title bar and configure the table again for an
// unchanged flag.
void TallyPreviewTable::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    refreshView();
}

// There is no early return for an unchanged kind. The view buttons are checkable, so a click on
// the current one unchecks it, and the rebuilt title bar restores its state. Passing nullopt as
// voucher type also removes the chip.
void TallyPreviewTable::setKind(const QString &kind, const std::optional<QString> &voucherType)
{
    m_kind = kind;
    m_voucherType = voucherType;
    rebuildRows();
    refreshView();
}

void TallyPreviewTable::rebuildRows()
{
    // A new table is made instead of changing the old one, so a configuration that still shares
    // the old rows keeps them intact. Without data the pointer holds an empty table and not null,
    // which lets rows() and the badges dereference it freely. A reference taken from rows() should
    // not be kept across this call.
    m_rows = std::make_shared<const RowTable>(
        m_data ? TallyPreviewRows::tableFor(m_kind, m_voucherType, *m_data) : RowTable());
}

void TallyPreviewTable::refreshView()
{
    m_pages->setCurrentIndex(m_data ? 1 : 0);
    // Without data, the title bar and table keep their former content; they are out of sight on
    // page 1.
    if (!m_data)
        return;
    rebuildTitleBar();
    CentralizedDataTable::Config config;
    config.columns = columnsFor(m_kind);
    config.showIndexColumn = false;
    config.rowTable = m_rows;
    // Placeholder rows stand in for existing rows only. A table that is empty while loading shows
    // its empty box instead.
    config.isLoading = m_loading && !m_rows->isEmpty();
    config.shimmerRowCount = 10;
    config.height = m_rows->isEmpty() ? 200 : 1000;
    config.emptyWidget
        = emptyBox(QStringLiteral("▦  No data available"), QStringLiteral("noTableData"));
    if (m_kind == QLatin1String("Accounts"))
        config.onRowTap = [this](const Row &row) {
            const QString name = row.value(QStringLiteral("accountName")).toString();
            TallySyncSheets::ledgerDetails(this, name.isNull() ? QStringLiteral("N/A") : name,
                m_data ? TallyPreviewRows::listOf(*m_data, QStringLiteral("ledgers")) : RowList {});
        };
    if (TallyPreviewRows::tradeKinds().contains(m_kind)) {
        // Relies on columnsFor having returned the trade layout for this kind, where index 8 is
        // Bill Sundry.
        TableColumnConfig &sundry = config.columns[8];
        sundry.cellBuilder = [this](const Row &row) {
            auto *link = new QPushButton(row.value(QStringLiteral("sundry")).toString());
            link->setObjectName(QStringLiteral("sundryLink"));
            link->setCursor(Qt::PointingHandCursor);
            link->setProperty("look", "tallyLink");
            // The row is passed by reference for building the cell, so the entries are copied out
            // of it and into the click handler, which may run much later.
            const QVariantList entries = row.value(QStringLiteral("sundryDetails")).toList();
            connect(link, &QPushButton::clicked, this,
                [this, entries] { TallySyncSheets::sundryDetails(this, entries); });
            return link;
        };
        sundry.useTableTextColor = false;
    }
    m_table->setConfig(config);
}

// Label, object name suffix and, for most buttons, the kind are one and the same text. A button is
// checked when its label equals the current kind, so it shows the state at the time the title bar
// was built.
QWidget *TallyPreviewTable::viewButton(const QString &label)
{
    auto *button = new QPushButton(label);
    button->setObjectName(QStringLiteral("view") + label);
    button->setCheckable(true);
    button->setChecked(label == m_kind);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", "tallyView");
    connect(button, &QPushButton::clicked, this, [this, label] {
        // Transactions and Master open a sheet and leave the kind alone until something is picked.
        // Other labels are used as the kind directly and drop the voucher type, so pressing the
        // Voucher Wise button clears its chip.
        if (label == QLatin1String("Transactions"))
            TallySyncSheets::transactionKinds(
                this, [this](const QString &kind) { chooseTransaction(kind); });
        else if (label == QLatin1String("Master"))
            TallySyncSheets::masterKinds(
                this, [this](const QString &kind) { setKind(kind, std::nullopt); });
        else
            setKind(label, std::nullopt);
    });
    return button;
}

// Voucher Wise takes two choices, the kind and then a voucher type, while the other kinds are done
// after the first.
void TallyPreviewTable::chooseTransaction(const QString &kind)
{
    if (kind != QLatin1String("Voucher Wise"))
        return setKind(kind, std::nullopt);
    // The table switches at once with the type held so far, so it already shows voucher rows
    // behind the type sheet and keeps them if no type is picked.
    setKind(kind, m_voucherType);
    TallySyncSheets::voucherTypes(
        this, [this](const QString &type) { setKind(QStringLiteral("Voucher Wise"), type); });
}

QWidget *TallyPreviewTable::badge(const QString &text, const QString &objectName, const char *tone)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(objectName);
    label->setProperty("look", "tallyCount");
    label->setProperty("tone", tone);
    return label;
}

// Called by refreshView once data is present. The whole bar is made anew from m_kind,
// m_voucherType and m_rows, so no pointer to a button or badge in it should be kept.
void TallyPreviewTable::rebuildTitleBar()
{
    // A view button may be the sender of the click that got here.
    clearLayout(m_titleRow);
    auto *title = new GlyphLabel(QStringLiteral("▦  Data Preview Table"));
    TextLook::set(title, TypeScale::Size::Subtitle, "text", true);
    m_titleRow->addWidget(title);
    for (const QString &label : {QStringLiteral("PeriodWise"), QStringLiteral("Transactions"),
             QStringLiteral("Master"), QStringLiteral("Options")})
        m_titleRow->addWidget(viewButton(label));
    if (hasOwnButton(m_kind))
        m_titleRow->addWidget(viewButton(m_kind));
    // The voucher type starts as All, so the chip is there from the first preview until a kind is
    // chosen without a type.
    if (m_voucherType) {
        auto *chip = new GlyphLabel(*m_voucherType);
        chip->setObjectName(QStringLiteral("voucherTypeChip"));
        chip->setProperty("look", "tallyChip");
        m_titleRow->addWidget(chip);
    }
    m_titleRow->addStretch(1);
    auto *more = new QToolButton;
    more->setObjectName(QStringLiteral("tableConfiguration"));
    more->setText(QStringLiteral("⋮"));
    more->setAccessibleName(QStringLiteral("Table configuration"));
    connect(
        more, &QToolButton::clicked, this, [this] { TallySyncSheets::tableConfiguration(this); });
    m_titleRow->addWidget(more);
    // Totals belong to these four kinds. Others, Journal and Contra among them, get just the
    // record count, although they share the cash layout.
    const bool trade = m_kind == QLatin1String("Sales") || m_kind == QLatin1String("Purchase");
    const bool cash = m_kind == QLatin1String("Payment") || m_kind == QLatin1String("Receipt");
    if ((trade || cash) && !m_rows->isEmpty()) {
        m_titleRow->addWidget(badge(QStringLiteral("Total: ")
                + NumberText::wholeRupees(TallyPreviewRows::amountTotal(*m_rows)),
            QStringLiteral("totalBadge"), "emerald"));
        // Quantities borrow the rupee formatting for their digits, and mid(1) cuts off the first
        // character. This relies on wholeRupees putting a one-character currency sign first.
        if (trade)
            m_titleRow->addWidget(badge(QStringLiteral("Qty: ")
                    + NumberText::wholeRupees(TallyPreviewRows::quantityTotal(*m_rows)).mid(1),
                QStringLiteral("quantityBadge"), "blueGrey"));
        else
            m_titleRow->addWidget(badge(QStringLiteral("Transactions: %1").arg(m_rows->size()),
                QStringLiteral("transactionsBadge"), "blueGrey"));
    }
    m_titleRow->addWidget(badge(
        QStringLiteral("%1 Records").arg(m_rows->size()), QStringLiteral("recordsBadge"), "link"));
}

} // namespace torvane
