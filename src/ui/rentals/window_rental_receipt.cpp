/*
 * Shows rental agreements in a searchable, sortable table and turns a confirmed return into a
 * posted receipt. The rows live in m_rentals, and each load, search or sort changes that state and
 * then calls refreshList, which hands the table a whole new configuration. A row tap or the action
 * chip goes to openReturn, which adds deposit details to the row before showing the panel. The
 * panel calls back into processReturn, which works out the final amount, posts the receipt and
 * reloads the list on success. Service calls go through runAsync, and signals report when each
 * stage ends.
 */
#include "ui/rentals/window_rental_receipt.h"

#include "services/trade/rental_calculator_service.h"
#include "services/trade/rental_figures.h"
#include "services/trade/rental_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/rentals/get_rental_back_panel.h"
#include "ui/rentals/rental_list_tab.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/table_chip.h"

#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The status pill's fill tone in the application's sheet.
const char *receiptStatusTone(const QString &status)
{
    // Lower-casing first lets "Overdue" and "OVERDUE" both give "negative". A blank or unlisted
    // status falls through to "muted".
    const QString s = status.toLower();
    if (s == u"active")
        return "positive";
    if (s == u"completed")
        return "accent";
    if (s == u"overdue")
        return "negative";
    return "muted";
}

// Builds a new widget without a parent on each call, so whoever receives it must take ownership.
// The equal stretches above and below keep the three labels vertically centred.
QWidget *emptyReceipts()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("rentalReceiptEmptyState"));
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    for (QLabel *label : {TextLook::label(QStringLiteral("🧾"), TypeScale::Size::Glyph, "muted"),
             TextLook::label(QStringLiteral("No Rental Receipts Found"), TypeScale::Size::Title),
             TextLook::label(QStringLiteral("Rental receipts will appear here"),
                 TypeScale::Size::Body, "muted")}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    column->addStretch(1);
    return box;
}

// A column whose missing value reads `absent` rather than a blank cell.
TableColumnConfig column(const char *label, const char *key, const char *absent = nullptr)
{
    // With no `absent` text the formatter stays unset, and the table's own default applies.
    // Otherwise the lambda keeps a QString copy of the text, since it is called long after this
    // function has returned.
    TableColumnConfig c {QString::fromUtf8(label), QString::fromLatin1(key), 1};
    if (absent)
        c.formatter = [fallback = QString::fromLatin1(absent)](const QVariant &v) {
            return v.toString().isEmpty() ? fallback : v.toString();
        };
    return c;
}

} // namespace

WindowRentalReceipt::WindowRentalReceipt(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_list(new CentralizedExistingTab(ExistingTabConfig {}))
{
    // The list is created without a parent in the initialiser and handed to the frame here, while
    // m_list keeps a plain pointer for later refreshes.
    setObjectName(QStringLiteral("windowRentalReceipt"));
    auto *frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Dud - Rental Receipt"),
            .shortTitle = QStringLiteral("Rental Receipt"),
            .collapsibleSidebar = true},
        m_list, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    // Configure the table before fetching, so its columns and callbacks are in place while the
    // request runs. m_rentals is still empty here, so this first pass supplies the empty view.
    refreshList();
    loadRentals();
}

// Registers a factory under the name "WindowRentalReceipt"; a screen is built only when the
// factory is called, with the organization from its arguments.
void WindowRentalReceipt::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("WindowRentalReceipt"),
        [](const DestinationArgs &args) { return new WindowRentalReceipt(args.organization); });
}

QString WindowRentalReceipt::overdueTimeText(const Row &rental, const QDateTime &now)
{
    const QDateTime end = RentalCalculatorService::parseToLocal(
        rental.value(QStringLiteral("rental_end_time")).toString());
    // The exact end moment still counts as on time. For an end of 10:00, a `now` of 10:00 returns
    // "On Time", while 10:01 goes on with 60,000 milliseconds. The span handed to RentalFigures is
    // therefore positive.
    if (!(now > end))
        return QStringLiteral("On Time");
    // A blank period counts as "Per Month", the same fallback the Period column shows, so the
    // table and the overdue text agree.
    const QString period = rental.value(QStringLiteral("rental_period")).toString();
    return RentalFigures::overdueTimeText(
        period.isEmpty() ? QStringLiteral("Per Month") : period, end.msecsTo(now));
}

void WindowRentalReceipt::loadRentals()
{
    runAsync(
        this, [] { return RentalService::getRentals(); },
        [this](const AsyncResult<RowList> &result) {
            // A failed fetch becomes an empty list, and rentalsLoaded is emitted either way. The
            // signal means the attempt has ended, not that rows arrived.
            m_rentals = result.valueOr({});
            refreshList();
            emit rentalsLoaded();
        });
}

void WindowRentalReceipt::refreshList()
{
    ExistingTabConfig c;
    c.title = QStringLiteral("Rental Receipts");
    c.subtitle = QStringLiteral("View and manage rental payment receipts");
    // The search only narrows what the table receives. m_rentals keeps the full set, so clearing
    // the text brings every row back without another fetch.
    c.rows = RentalListTab::matching(m_rentals, m_search);
    c.onRowTap = [this](const Row &row) { openReturn(row); };
    // A search that matches nothing keeps the table (its own empty line), not the empty view.
    if (m_rentals.isEmpty())
        c.emptyWidget = [] { return emptyReceipts(); };
    c.onRefresh = [this] { loadRentals(); };
    c.onExport = [this] {
        MessageComponent::info(
            this, QStringLiteral("PDF export functionality will be implemented soon!"));
    };
    c.onFilter = [this] {
        MessageComponent::info(this, QStringLiteral("Filter options will be implemented soon!"));
    };
    c.searchHint = QStringLiteral("Search rentals...");
    // The text is stored in m_search rather than applied once, so the filter survives sorting and
    // reloading, which both pass through refreshList.
    c.onSearch = [this](const QString &text) {
        m_search = text;
        refreshList();
    };
    // Sorting reorders m_rentals itself, so the order holds through later searches. A reload
    // replaces the list and with it this order.
    c.onSort = [this](const QString &key, bool ascending) {
        m_rentals = RentalListTab::sorted(m_rentals, key, ascending);
        refreshList();
    };
    TableColumnConfig date = column("Date", "voucher_date");
    // The table hands a missing date over as empty text: it reads "Unknown", as no value does.
    date.formatter = [](const QVariant &v) {
        return v.toString().isEmpty() ? QStringLiteral("Unknown") : RentalFigures::displayDate(v);
    };
    TableColumnConfig voucher = column("Voucher No.", "voucher_no");
    voucher.textRole = AppTheme::Role::PurpleAccent;
    voucher.fontWeight = QFont::DemiBold;
    // Missing or non-numeric text converts to 0, so these columns format a zero amount instead of
    // failing.
    const auto rupees
        = [](const QVariant &v) { return RentalFigures::rupees(v.toString().toDouble()); };
    TableColumnConfig rent = column("Rent Amount", "rent_amount");
    rent.formatter = rupees;
    TableColumnConfig total = column("Total Amount", "total_rental_amount");
    total.formatter = rupees;
    total.textRole = AppTheme::Role::Positive;
    total.fontWeight = QFont::DemiBold;
    TableColumnConfig status = column("Status", "status");
    status.useTableTextColor = false; // white on the status colour
    // Uses a cell builder because the pill needs both a text and a fill; the fill is passed as a
    // property for the style sheet to pick up.
    status.cellBuilder = [](const Row &row) -> QWidget * {
        const QString text = row.value(QStringLiteral("status")).toString();
        auto *pill = new GlyphLabel(text.isEmpty() ? QStringLiteral("Active") : text);
        pill->setAlignment(Qt::AlignCenter);
        pill->setProperty("look", "rentalChip");
        pill->setProperty("fill", receiptStatusTone(text));
        return pill;
    };
    TableColumnConfig action = column("Action", "action");
    // Dereferences the role assigned to the voucher column above, so that assignment must stay
    // before this line. The chip opens the same return flow as tapping the row.
    action.cellBuilder = TableChip::cell(QStringLiteral("↩ Get Receipt"), *voucher.textRole,
        [this](const Row &row) { openReturn(row); });
    // The order here is the order of the columns on screen. The columns are copied into the
    // configuration, so adjust their formatters and roles before this point.
    c.columns = {date, voucher, column("Tenant", "account_name"),
        column("Product", "product_name", "N/A"), column("Quantity", "product_quantity", "0"),
        column("Period", "rental_period", "Per Month"), rent, total, status, action};
    m_list->setConfig(c);
}

void WindowRentalReceipt::openReturn(const Row &rental)
{
    // Both conditions must hold: a rental flagged as having a deposit but with a credit amount of
    // 0 has no details fetched.
    const bool deposit = rental.value(QStringLiteral("deposit_expanded")).toBool()
        && rental.value(QStringLiteral("credit_amount")).toDouble() > 0;
    const QVariant id = rental.value(QStringLiteral("id"));
    // Without a deposit the task returns an empty row, so both cases reach the panel through one
    // path. The lambdas hold copies of the rental and its id because m_rentals may be reloaded or
    // re-sorted before the result arrives.
    runAsync(
        this, [deposit, id] { return deposit ? RentalService::getDepositDetails(id) : Row {}; },
        [this, rental](const AsyncResult<Row> &result) {
            Row map = rental;
            // A failed lookup gives an empty row too, and the panel then opens with the rental's
            // own values. On success, a detail with the same key replaces the rental's value.
            const Row details = result.valueOr({});
            for (auto it = details.cbegin(); it != details.cend(); ++it)
                map.insert(it.key(), it.value());
            // Showing the panel posts nothing; processReturn runs only when the panel invokes this
            // callback with the entered values.
            QWidget *panel = GetRentalBackPanel::show(this, map, m_organization,
                [this](const Row &r, const RentalReturnValues &v) { processReturn(r, v); });
            emit returnPanelOpened(panel);
        });
}

void WindowRentalReceipt::processReturn(const Row &rental, const RentalReturnValues &values)
{
    const double total = rental.value(QStringLiteral("total_rental_amount")).toDouble();
    const double deposit = RentalFigures::deposit(rental);
    // Computed once and used for both the posted receipt and the success message, so the two
    // figures can't differ.
    const double finalAmount
        = RentalFigures::returnAmount(total, deposit, values.overdueCharge, values.damageCharges);
    // Read from the clock before the task starts, so time spent waiting on the service doesn't
    // change the overdue text.
    const QString overdue = overdueTimeText(rental, QDateTime::currentDateTime());
    runAsync(
        this,
        [rental, values, total, deposit, finalAmount, overdue] {
            // The arguments are matched by position. The deposit, final amount and total are
            // neighbouring doubles, so swapping them would still compile and post wrong figures.
            return RentalService::createRentalReceipt(overdue,
                rental.value(QStringLiteral("account_name")).toString(),
                rental.value(QStringLiteral("product_name")).toString(),
                rental.value(QStringLiteral("product_quantity")).toDouble(), values.remarks,
                rental.value(QStringLiteral("id")).toLongLong(), values.damageCharges, deposit,
                finalAmount, total, values.overdueCharge, values.returnDate,
                values.returnTime.toString(QStringLiteral("HH:mm")),
                rental.value(QStringLiteral("voucher_no")).toString());
        },
        [this, finalAmount](const AsyncResult<Row> &result) {
            // A failed call is reshaped into an outcome row holding only a message. It has no
            // "success" key, which reads as false, so service errors and refused receipts share
            // the error branch below.
            const Row outcome = result.valueOr({{"message", result.error()}});
            if (outcome.value(QStringLiteral("success")).toBool()) {
                MessageComponent::success(this,
                    QStringLiteral("Rental return processed successfully! Final Amount: %1")
                        .arg(RentalFigures::rupees(finalAmount)));
                // The reload goes through runAsync, so code that needs the updated rows should
                // wait for rentalsLoaded rather than returnFinished.
                loadRentals();
                emit returnFinished(true);
                return;
            }
            const QString message = outcome.value(QStringLiteral("message")).toString();
            MessageComponent::error(
                this, message.isEmpty() ? QStringLiteral("Failed to process return") : message);
            emit returnFinished(false);
        });
}

} // namespace torvane
