/*
 * Turns rental rows into the configuration of the rental table, and supplies the search and the
 * sort that decide which rows appear and in what order. Nothing is loaded or changed here: the
 * callbacks in Actions are copied into the row tap, the buttons and the chips, and the work behind
 * them stays with the caller. The caller keeps the rows and the search text, and builds a new
 * configuration whenever one of them changes. Status cells use the time passed in, so all rows of
 * one configuration are judged at the same moment.
 */
#include "ui/rentals/rental_list_tab.h"

#include "services/trade/rental_figures.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/masters/master_widgets.h"
#include "ui/tables/table_chip.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

using RentalRole = AppTheme::Role;

// The status colour the rental rules give, as a fill tone of the application's sheet.
const char *timeStatusTone(quint32 argb)
{
    // The match is on the whole value, alpha included. A colour without a case here ends up as
    // "positive", so a new status colour in the rental rules needs its own case.
    switch (argb) {
    case 0xFF2196F3:
        return "accent";
    case 0xFFF44336:
        return "negative";
    case 0xFFFF9800:
        return "warning";
    default:
        return "positive";
    }
}

bool isNumber(const QVariant &value)
{
    // Goes by the stored type, not by the content: the text "12" is not a number here and sorts
    // among the texts, and so does a bool.
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong
        || type == QMetaType::Float || type == QMetaType::UInt || type == QMetaType::ULongLong;
}

// -1, 0 or 1 in one total order: numbers (by value) before texts (by character codes).
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = isNumber(a);
    const bool bn = isNumber(b);
    // Keeping the kinds apart is what makes the order consistent. If mixed pairs were compared as
    // text, 9 < 10 by value, 10 < "5" and "5" < 9 by characters would form a circle, which
    // std::stable_sort does not allow.
    if (an != bn)
        return an ? -1 : 1;
    if (an) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Character codes put "Z" before "a" and "10" before "9".
    const int order = a.toString().compare(b.toString(), Qt::CaseSensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

QWidget *emptyState(const std::function<void()> &create)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("rentalEmptyState"));
    auto *column = new QVBoxLayout(box);
    // Equal stretches above and below hold the message and the button in the middle of the free
    // height.
    column->addStretch(1);
    for (QLabel *label : {TextLook::label(QStringLiteral("No Rental Agreements Found"),
                              TypeScale::Size::Title, "text", true),
             TextLook::label(QStringLiteral("Create your first rental agreement to see it here"),
                 TypeScale::Size::Body, "muted")}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    auto *button = new QPushButton(QStringLiteral("Create Rental"));
    button->setObjectName(QStringLiteral("createRentalButton"));
    button->setProperty("look", "rentalCreate");
    // The callback is copied into the handler, which outlives this call. The test matters because
    // calling an empty std::function throws std::bad_function_call.
    QObject::connect(button, &QPushButton::clicked, button, [create] {
        if (create)
            create();
    });
    column->addWidget(button, 0, Qt::AlignCenter);
    column->addStretch(1);
    return box;
}

} // namespace

RowList RentalListTab::sorted(const RowList &rentals, const QString &key, bool ascending)
{
    RowList out = rentals;
    // Descending order reverses the comparison and not the finished list, so rows that tie keep
    // their incoming order in both directions.
    std::stable_sort(out.begin(), out.end(), [&](const Row &a, const Row &b) {
        // A missing value is compared as empty text, which comes after the numbers and before
        // other texts. Ascending gives 5, missing, "a"; descending gives "a", missing, 5.
        const int order = compareValues(a.value(key, QString()), b.value(key, QString()));
        return ascending ? order < 0 : order > 0;
    });
    return out;
}

RowList RentalListTab::matching(const RowList &rentals, const QString &search)
{
    // Spaces around the search text are dropped, so a search of blanks alone acts like an empty
    // one. A new searchable column has to be added to this list of keys.
    return MasterWidgets::rowsHolding(rentals, search.trimmed(),
        {QStringLiteral("voucher_no"), QStringLiteral("account_name"),
            QStringLiteral("product_name"), QStringLiteral("rental_period"),
            QStringLiteral("status")});
}

ExistingTabConfig RentalListTab::config(const RowList &rentals, const QString &search,
    const Actions &actions, const QDateTime &now, const std::optional<QString> &deletingId)
{
    ExistingTabConfig c;
    c.title = QStringLiteral("Rental Management");
    c.subtitle = QStringLiteral("Manage and track all your rental agreements");
    // Filtering happens on each build and from the full list; the rows are taken in the order the
    // caller gives, as no sorting is done here.
    c.rows = matching(rentals, search);
    c.onRowTap = actions.view;
    // Empty unless a deletion is running; then it holds the id of the row being deleted.
    c.loadingRowId = deletingId;
    c.onRefresh = actions.refresh;
    c.onExport = actions.exportList;
    c.onFilter = actions.filter;
    c.onSort = actions.sort;
    c.onSearch = actions.search;
    c.searchHint = QStringLiteral("Search rentals by voucher, tenant, or property...");
    // Copied out of `actions`, because the lambda below is called after this function has returned
    // and the reference may be gone by then.
    const auto create = actions.create;
    // A search that matches nothing keeps the table (its own empty line), not the first-use view.
    if (rentals.isEmpty())
        c.emptyWidget = [create] { return emptyState(create); };
    // "View" shares its callback with the tap on a row, so both lead to the same result.
    c.actions = {{masterGlyphIcon(QStringLiteral("👁"), AppTheme::Role::OnFill),
                     RentalRole::HubFill, actions.view, QStringLiteral("View")},
        {masterGlyphIcon(QStringLiteral("✎"), AppTheme::Role::OnFill), RentalRole::WarningFill,
            actions.edit, QStringLiteral("Edit")},
        {masterGlyphIcon(QStringLiteral("🗑"), AppTheme::Role::OnFill), RentalRole::NegativeFill,
            actions.remove, QStringLiteral("Delete")}};
    const RentalRole purple = RentalRole::PurpleAccent;

    TableColumnConfig date {QStringLiteral("Date"), QStringLiteral("voucher_date"), 2};
    date.formatter = [](const QVariant &v) { return RentalFigures::displayDate(v); };
    TableColumnConfig voucher {QStringLiteral("Voucher No."), QStringLiteral("voucher_no"), 2};
    voucher.textRole = purple;
    voucher.fontWeight = QFont::DemiBold;
    TableColumnConfig tenant {QStringLiteral("Tenant"), QStringLiteral("account_name"), 3};
    TableColumnConfig details {
        QStringLiteral("Additional Details"), QStringLiteral("additional_details"), 2};
    details.cellBuilder
        = TableChip::cell(QStringLiteral("5 Details"), purple, actions.showAdditional);
    TableColumnConfig pricing {
        QStringLiteral("Pricing Config"), QStringLiteral("pricing_config"), 2};
    pricing.cellBuilder
        = TableChip::cell(QStringLiteral("Pricing"), RentalRole::Positive, actions.showPricing);
    TableColumnConfig product {
        QStringLiteral("Product Detail"), QStringLiteral("product_detail"), 2};
    product.cellBuilder
        = TableChip::cell(QStringLiteral("Product"), RentalRole::Link, actions.showProduct);
    TableColumnConfig deposit {QStringLiteral("Deposit"), QStringLiteral("deposit_detail"), 2};
    const auto showDeposit = actions.showDeposit;
    deposit.cellBuilder = [showDeposit](const Row &row) -> QWidget * {
        // One amount above zero is enough: debit 0 and credit 500 show the "Deposit" chip. With
        // both at zero or missing, the muted chip appears and is given no callback, so there is no
        // sheet to open from it.
        const bool taken = row.value(QStringLiteral("debit_amount")).toDouble() > 0
            || row.value(QStringLiteral("credit_amount")).toDouble() > 0;
        return taken
            ? TableChip::cell(QStringLiteral("Deposit"), purple, showDeposit)(row)
            : TableChip::cell(QStringLiteral("No Deposit"), RentalRole::MutedText, {})(row);
    };
    TableColumnConfig status {QStringLiteral("Status"), QStringLiteral("status"), 2};
    status.useTableTextColor = false; // white on the status colour
    // `now` is captured by value, and text and colour are both taken from it, so they cannot
    // disagree however late the cell is built.
    status.cellBuilder = [now](const Row &row) -> QWidget * {
        auto *label = new GlyphLabel(RentalFigures::timeStatus(row, now));
        label->setObjectName(QStringLiteral("rentalTimeStatus"));
        label->setAlignment(Qt::AlignCenter);
        label->setProperty("look", "rentalChip");
        label->setProperty("fill", timeStatusTone(RentalFigures::timeStatusColor(row, now)));
        return label;
    };
    // The order in this list is the order of the columns in the table.
    c.columns = {date, voucher, tenant, details, pricing, product, deposit, status};
    return c;
}

} // namespace torvane
