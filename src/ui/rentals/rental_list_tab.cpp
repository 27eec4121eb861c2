#include "ui/rentals/rental_list_tab.h"

#include "services/trade/rental_figures.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/masters/master_widgets.h"
#include "ui/tables/table_chip.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

const QColor kPurple(0x6A, 0x0D, 0xAD);

bool isNumber(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong
        || type == QMetaType::Float || type == QMetaType::UInt || type == QMetaType::ULongLong;
}

// -1, 0 or 1 in one total order: numbers (by value) before texts (by character codes).
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = isNumber(a);
    const bool bn = isNumber(b);
    if (an != bn)
        return an ? -1 : 1;
    if (an) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int order = a.toString().compare(b.toString(), Qt::CaseSensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

QWidget *emptyState(const std::function<void()> &create)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("rentalEmptyState"));
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    for (const auto &[text, style] : {std::pair {QStringLiteral("No Rental Agreements Found"),
                                          QStringLiteral("font-size:18px;font-weight:700;")},
             std::pair {QStringLiteral("Create your first rental agreement to see it here"),
                 QStringLiteral("color:#757575;")}}) {
        auto *label = new QLabel(text);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(style);
        column->addWidget(label);
    }
    auto *button = new QPushButton(QStringLiteral("Create Rental"));
    button->setObjectName(QStringLiteral("createRentalButton"));
    button->setStyleSheet(
        QStringLiteral("background:#6A0DAD;color:white;padding:8px 16px;border-radius:8px;"));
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
    std::stable_sort(out.begin(), out.end(), [&](const Row &a, const Row &b) {
        const int order = compareValues(a.value(key, QString()), b.value(key, QString()));
        return ascending ? order < 0 : order > 0;
    });
    return out;
}

RowList RentalListTab::matching(const RowList &rentals, const QString &search)
{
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
    c.rows = matching(rentals, search);
    c.onRowTap = actions.view;
    c.loadingRowId = deletingId;
    c.onRefresh = actions.refresh;
    c.onExport = actions.exportList;
    c.onFilter = actions.filter;
    c.onSort = actions.sort;
    c.onSearch = actions.search;
    c.searchHint = QStringLiteral("Search rentals by voucher, tenant, or property...");
    const auto create = actions.create;
    // A search that matches nothing keeps the table (its own empty line), not the first-use view.
    if (rentals.isEmpty())
        c.emptyWidget = [create] { return emptyState(create); };
    c.actions = {{masterGlyphIcon(QStringLiteral("👁"), Qt::white), kPurple, actions.view,
                     QStringLiteral("View")},
        {masterGlyphIcon(QStringLiteral("✎"), Qt::white), QColor(0xFF, 0x98, 0x00), actions.edit,
            QStringLiteral("Edit")},
        {masterGlyphIcon(QStringLiteral("🗑"), Qt::white), QColor(0xF4, 0x43, 0x36),
            actions.remove, QStringLiteral("Delete")}};

    TableColumnConfig date {QStringLiteral("Date"), QStringLiteral("voucher_date"), 2};
    date.formatter = [](const QVariant &v) { return RentalFigures::displayDate(v); };
    TableColumnConfig voucher {QStringLiteral("Voucher No."), QStringLiteral("voucher_no"), 2};
    voucher.textColor = kPurple;
    voucher.fontWeight = QFont::DemiBold;
    TableColumnConfig tenant {QStringLiteral("Tenant"), QStringLiteral("account_name"), 3};
    TableColumnConfig details {
        QStringLiteral("Additional Details"), QStringLiteral("additional_details"), 2};
    details.cellBuilder
        = TableChip::cell(QStringLiteral("5 Details"), kPurple, actions.showAdditional);
    TableColumnConfig pricing {
        QStringLiteral("Pricing Config"), QStringLiteral("pricing_config"), 2};
    pricing.cellBuilder
        = TableChip::cell(QStringLiteral("Pricing"), QColor(0x43, 0xA0, 0x47), actions.showPricing);
    TableColumnConfig product {
        QStringLiteral("Product Detail"), QStringLiteral("product_detail"), 2};
    product.cellBuilder
        = TableChip::cell(QStringLiteral("Product"), QColor(0x1E, 0x88, 0xE5), actions.showProduct);
    TableColumnConfig deposit {QStringLiteral("Deposit"), QStringLiteral("deposit_detail"), 2};
    const auto showDeposit = actions.showDeposit;
    deposit.cellBuilder = [showDeposit](const Row &row) -> QWidget * {
        const bool taken = row.value(QStringLiteral("debit_amount")).toDouble() > 0
            || row.value(QStringLiteral("credit_amount")).toDouble() > 0;
        return taken
            ? TableChip::cell(QStringLiteral("Deposit"), kPurple, showDeposit)(row)
            : TableChip::cell(QStringLiteral("No Deposit"), QColor(0x9E, 0x9E, 0x9E), {})(row);
    };
    TableColumnConfig status {QStringLiteral("Status"), QStringLiteral("status"), 2};
    status.useTableTextColor = false; // white on the status colour
    status.cellBuilder = [now](const Row &row) -> QWidget * {
        auto *label = new QLabel(RentalFigures::timeStatus(row, now));
        label->setObjectName(QStringLiteral("rentalTimeStatus"));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(
            QStringLiteral("background:%1;color:white;border-radius:10px;"
                           "padding:2px 8px;")
                .arg(QColor::fromRgba(RentalFigures::timeStatusColor(row, now)).name()));
        return label;
    };
    c.columns = {date, voucher, tenant, details, pricing, product, deposit, status};
    return c;
}

} // namespace torvane
