/*
 * Runs the rental screen, with one tab holding the form for adding or editing and another holding
 * the list. Service calls go through runAsync: the first function works on values copied
 * beforehand, and the second takes the result and is the place where members and widgets are
 * touched. The loaded rows, the search text and the id of a row being deleted are shared state,
 * and refreshList must follow each change to them, since it rebuilds the table's configuration. A
 * new rental passes validation, a stock check with a possible question, the write and a reload of
 * the rows before the form is reset and success is reported; an update skips the stock check.
 */
#include "ui/rentals/window_rental_management.h"

#include "core/console.h"
#include "services/activity/supabase_recent_activities_service.h"
#include "services/ledger/account_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/product_service.h"
#include "services/trade/rental_figures.h"
#include "services/trade/rental_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/rentals/rental_agreement_form.h"
#include "ui/rentals/rental_detail_sheets.h"
#include "ui/rentals/rental_list_tab.h"
#include "ui/tables/centralized_add_tab.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QSet>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

// Carries the results of two service calls out of one background task, so the form receives
// products and accounts together.
struct RentalLookups
{
    QList<ProductModel> products;
    RowList accounts;
};

const QSet<QString> &nonPartyGroups()
{
    // Names must match exactly, including case. An account in a group not listed here, or in no
    // group, counts as a possible party, so a new internal group has to be added to keep its
    // accounts out of the party list.
    static const QSet<QString> groups {"Bank Accounts", "Cash-in-hand", "Stock-in-hand",
        "Duties & Taxes", "Fixed Assets", "Current Assets", "Current Liabilities",
        "Capital Account", "Loans & Advances (Asset)", "Loans (Liability)",
        "Securities & Deposits (Asset)", "Suspense Account", "Provisions/Expenses Payable",
        "Opening Stock", "Closing Stock", "Expenses (Admin)", "Expenses (Mfg/Development)",
        "Expenses (Indirect)", "Profit", "Loss", "Income (By Admin)", "Income (Indirect)",
        "Profit & Loss", "Purchase", "Sale"};
    return groups;
}

QString orEmpty(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

// The order matters: widgets first, then the signal connections, then an initial table
// configuration, and last the loads whose results go into the form and the list.
WindowRentalManagement::WindowRentalManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_form(new RentalAgreementForm)
{
    setObjectName(QStringLiteral("windowRentalManagement"));
    m_list = new CentralizedExistingTab(ExistingTabConfig {});
    // The pages wrap m_form and m_list, which this window goes on using whichever tab is shown.
    // They therefore have to stay alive across tab changes. The order here also fixes the indexes
    // used elsewhere: 0 for the form, 1 for the list.
    m_tabs = new CentralizedTabBarView(
        {
            {QStringLiteral("Add Rental"), QIcon(),
                [this]() -> QWidget * { return new CentralizedAddTab(m_form); }},
            {QStringLiteral("Rental List"), QIcon(), [this]() -> QWidget * { return m_list; }},
        },
        CentralizedTabBarView::Pages::Kept);
    m_frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Dud - Rental Management"),
            .shortTitle = QStringLiteral("Rental Management"),
            .collapsibleSidebar = true},
        m_tabs, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    connect(m_form, &RentalAgreementForm::saveRequested, this, &WindowRentalManagement::save);
    connect(
        m_form, &RentalAgreementForm::cleared, this, &WindowRentalManagement::proposeVoucherNumber);
    connect(m_form, &RentalAgreementForm::creditAccountRequested, this,
        &WindowRentalManagement::pickCreditAccount);
    // Gives the table its columns and actions at once; m_rentals is still empty at this point and
    // is filled when loadRentals delivers.
    refreshList();
    loadRentals();
    loadLookups();
    proposeVoucherNumber();
}

void WindowRentalManagement::registerDestination()
{
    // The window is made without a parent, so whoever calls the factory has to take it over.
    DestinationRegistry::registerDestination(QStringLiteral("WindowRentalManagement"),
        [](const DestinationArgs &args) { return new WindowRentalManagement(args.organization); });
}

RowList WindowRentalManagement::partyEntries(const RowList &accounts)
{
    RowList entries;
    QSet<QString> seen;
    for (const Row &account : accounts) {
        const QString name = account.value(QStringLiteral("account_name")).toString();
        // The first account with a given name wins and the incoming order is kept. A name is
        // remembered only once it is accepted, so one met first in an excluded group can still
        // come in from a later row in another group.
        if (name.isEmpty() || seen.contains(name)
            || nonPartyGroups().contains(account.value(QStringLiteral("group_account")).toString()))
            continue;
        seen.insert(name);
        entries.append(account);
    }
    return entries;
}

void WindowRentalManagement::loadRentals()
{
    runAsync(
        this, [] { return RentalService::getRentals(); },
        [this](const AsyncResult<RowList> &result) {
            // A failed load leaves an empty list instead of the former rows. New rows come in the
            // order the service gives, so an earlier sort is not carried over.
            m_rentals = result.valueOr({});
            refreshList();
            // Sent after a failed load as well. finishSave depends on this, since its waiting
            // handler would otherwise not run.
            emit rentalsLoaded();
        });
}

void WindowRentalManagement::loadLookups()
{
    runAsync(
        this,
        [] {
            // Runs as the work function, so it fills a local value and leaves the form alone; the
            // second function below passes the result on.
            RentalLookups lookups;
            for (const Row &row : ProductService::getAllProducts())
                lookups.products.append(ProductModel::fromMap(row));
            lookups.accounts = AccountService::getAccounts();
            return lookups;
        },
        [this](const AsyncResult<RentalLookups> &result) {
            // A failed result stands for both lookups: the form then gets no products and no
            // parties.
            const RentalLookups lookups = result.valueOr({});
            m_form->setProducts(lookups.products);
            m_form->setParties(partyEntries(lookups.accounts));
            emit lookupsLoaded();
        });
}

void WindowRentalManagement::proposeVoucherNumber()
{
    // Read before the task starts, so that the work function receives a plain number and does not
    // reach into m_rentals.
    const int listed = m_rentals.size();
    runAsync(
        this, [listed] { return RentalService::nextVoucherNumber(listed); },
        [this](const AsyncResult<QString> &result) {
            // On failure the form keeps the number it has. The signal below is sent either way, so
            // it reports the end of the attempt and not its success.
            if (result.ok())
                m_form->setVoucherNumber(result.value());
            emit voucherNumberProposed();
        });
}

void WindowRentalManagement::refreshList()
{
    // All callbacks are made anew on each call and capture `this`; they can rely on it because the
    // list is part of this window.
    RentalListTab::Actions actions;
    actions.view = [this](const Row &row) { RentalDetailSheets::showDetails(this, row); };
    actions.edit = [this](const Row &row) { editRental(row); };
    actions.remove = [this](const Row &row) { deleteRental(row); };
    actions.showAdditional
        = [this](const Row &row) { RentalDetailSheets::showAdditional(this, row); };
    actions.showPricing = [this](const Row &row) { RentalDetailSheets::showPricing(this, row); };
    actions.showProduct = [this](const Row &row) { RentalDetailSheets::showProduct(this, row); };
    actions.showDeposit = [this](const Row &row) { RentalDetailSheets::showDeposit(this, row); };
    actions.refresh = [this] { loadRentals(); };
    actions.exportList = [this] {
        MessageComponent::info(
            this, QStringLiteral("PDF export functionality will be implemented soon!"));
    };
    actions.filter = [this] {
        MessageComponent::info(this, QStringLiteral("Filter options will be implemented soon!"));
    };
    // The sorted rows replace m_rentals itself, so the order holds through later searches and
    // deletions until the next reload.
    actions.sort = [this](const QString &key, bool ascending) {
        m_rentals = RentalListTab::sorted(m_rentals, key, ascending);
        refreshList();
    };
    // Only the text is stored, and m_rentals stays complete. Clearing the search therefore brings
    // all rows back without another load.
    actions.search = [this](const QString &text) {
        m_search = text;
        refreshList();
    };
    actions.create = [this] { m_tabs->setCurrentIndex(0); };
    // The current time is taken anew on each rebuild, so status chips move on only when the list
    // is refreshed, not while it merely stays on screen.
    m_list->setConfig(RentalListTab::config(
        m_rentals, m_search, actions, QDateTime::currentDateTime(), m_deletingId));
}

void WindowRentalManagement::pickCreditAccount()
{
    // Accounts are read again on each opening instead of reusing those from loadLookups, so one
    // added in the meantime is offered too.
    runAsync(
        this, [] { return AccountService::getAccounts(); },
        [this](const AsyncResult<RowList> &result) {
            // A failure is written to the console only: no message appears, no picker opens and
            // the chosen account stays as it was.
            if (!result.ok()) {
                Console::print(
                    QStringLiteral("Error loading credit accounts: %1").arg(result.error()));
                return;
            }
            QStringList names;
            // `names` is handed over by address to be filled, so this call has to come before the
            // picker is shown with it.
            AccountPickerOptions options = RentalAgreementForm::pickerOptions(
                result.value(), m_form->values().creditAccount, &names);
            options.company = m_organization;
            AccountSelectionBottomSheet::show(
                this, names, [this](const QString &name) { m_form->setCreditAccount(name); },
                QStringLiteral("Credit Account"), options);
        });
}

// The member and the form must change together: m_saving is what turns away a second save, and the
// form is told so that it can follow. Each path that ends a save has to call this with false, or
// no further save can start.
void WindowRentalManagement::setSaving(bool saving)
{
    m_saving = saving;
    m_form->setSaving(saving);
}

void WindowRentalManagement::save()
{
    // A request during a running save is dropped without a saveFinished signal; the running save
    // sends its own.
    if (m_saving)
        return;
    const RentalFormValues &v = m_form->values();
    const bool editing = v.editMode;
    // The result is not used yet. The refusals below go first with their own messages, and only
    // when none applies does the second call decide whether the save goes on.
    m_form->validate();
    QString refusal;
    // The first match wins, so a new rental without product and party reports only the product.
    // The rent test is written as !(x > 0), which refuses NaN as well as zero and negative
    // amounts. An empty text from depositError means there is nothing to refuse.
    if (editing && v.editedVoucherNo.isEmpty())
        refusal = QStringLiteral("No rental selected for update");
    else if (!v.product)
        refusal = editing ? QStringLiteral("Please select a product before updating")
                          : QStringLiteral("Please select a product before saving");
    else if (v.party.trimmed().isEmpty())
        refusal = QStringLiteral("Please select a party name");
    else if (!(m_form->rentValue() > 0))
        refusal = QStringLiteral("Please enter a valid rent amount greater than 0");
    else
        refusal = m_form->depositError();
    if (!refusal.isEmpty()) {
        MessageComponent::error(this, refusal);
        emit saveFinished(false);
        return;
    }
    if (!m_form->validate()) {
        emit saveFinished(false);
        return;
    }
    // Set before any task starts, so a second request is turned away even while the stock question
    // is open.
    setSaving(true);
    if (editing)
        update();
    else
        create();
}

void WindowRentalManagement::create()
{
    // `product` can be dereferenced here because save() has already refused a form without one.
    const QString product = m_form->values().product->productName;
    const double required = m_form->quantityValue();
    runAsync(
        this, [product] { return CentralizedStockService::getCurrentStockBalance(product); },
        [this, product, required](const AsyncResult<double> &result) {
            // The balance already counts every rental's stock-out and return.
            const double available = result.valueOr(0.0);
            // A balance that could not be read counts as 0, so any positive quantity then leads to
            // the question. Equal amounts pass: 5 required with 5 available is posted without
            // asking.
            if (!(required > available)) {
                postCreate();
                return;
            }
            BottomSheet *sheet
                = RentalDetailSheets::showInsufficientStock(this, product, available, required);
            // Without a sheet nobody could answer, so the save ends here as refused and the form
            // is released.
            if (!sheet) {
                setSaving(false);
                emit saveFinished(false);
                return;
            }
            // Anything but a true answer cancels. A sheet that finishes with an invalid QVariant
            // counts as "Stop", because toBool() then gives false.
            connect(sheet, &BottomSheet::finished, this, [this](const QVariant &answer) {
                if (answer.toBool()) {
                    postCreate();
                    return;
                }
                setSaving(false);
                emit saveFinished(false);
            });
        });
}

void WindowRentalManagement::postCreate()
{
    // Everything the task needs is copied now, so changes made in the form while it runs do not
    // reach the rental being written.
    const Row rental = m_form->rentalRow();
    const RentalFormValues v = m_form->values();
    const double quantity = m_form->quantityValue();
    runAsync(
        this,
        [rental, v, quantity] {
            // The number is checked in the same task, directly before the write. "taken" marks
            // this refusal so that its message is shown as it stands, without the "Failed to
            // create rental:" prefix.
            if (RentalService::voucherNumberExists(rental.value("voucher_no").toString()))
                return Row {{QStringLiteral("success"), false},
                    {QStringLiteral("message"), QStringLiteral("Voucher number already exists!")},
                    {QStringLiteral("taken"), true}};
            return RentalService::createRentalTransaction(rental, v.party, v.product, quantity);
        },
        [this](const AsyncResult<Row> &result) {
            // A task that failed becomes a row with only a message. The missing "success" reads as
            // false, so it takes the same path as a refusal from the service.
            const Row outcome = result.valueOr({{"message", result.error()}});
            if (outcome.value(QStringLiteral("success")).toBool()) {
                finishSave(QStringLiteral(
                    "Rental agreement created successfully with stock & accounting updates!"));
                return;
            }
            setSaving(false);
            const QString message = outcome.value(QStringLiteral("message")).toString();
            MessageComponent::error(this,
                outcome.value(QStringLiteral("taken")).toBool()
                    ? message
                    : QStringLiteral("Failed to create rental: %1").arg(message));
            emit saveFinished(false);
        });
}

void WindowRentalManagement::update()
{
    // The rental is addressed by the number it had when it was opened for editing, not by the one
    // in the voucher field, so the stored rental is still found if the two differ.
    const QString voucherNo = m_form->values().editedVoucherNo;
    const Row changes = m_form->updateRow();
    runAsync(
        this, [voucherNo, changes] { return RentalService::updateRental(voucherNo, changes); },
        [this](const AsyncResult<Row> &result) {
            const Row outcome = result.valueOr({{"message", result.error()}});
            if (outcome.value(QStringLiteral("success")).toBool()) {
                finishSave(QStringLiteral("Rental updated successfully!"));
                return;
            }
            setSaving(false);
            MessageComponent::error(this, outcome.value(QStringLiteral("message")).toString());
            emit saveFinished(false);
        });
}

void WindowRentalManagement::finishSave(const QString &message)
{
    setSaving(false);
    // Connected before the reload starts, so the signal cannot be missed. Waiting for it means the
    // list is already reloaded when its tab comes up. The single-shot connection keeps later
    // reloads from resetting the form and repeating the message.
    connect(
        this, &WindowRentalManagement::rentalsLoaded, this,
        [this, message] {
            m_form->reset();
            MessageComponent::success(this, message);
            m_tabs->setCurrentIndex(1);
            emit saveFinished(true);
        },
        Qt::SingleShotConnection);
    loadRentals();
}

void WindowRentalManagement::editRental(const Row &rental)
{
    // Tests the stored status, not the one the list works out from the time. A rental whose end
    // date has passed can still be edited as long as it is not stored as "Completed".
    if (rental.value(QStringLiteral("status")).toString() == u"Completed") {
        RentalDetailSheets::showRestriction(this);
        return;
    }
    // Starts from what the form holds now, so a field not assigned below carries over.
    RentalFormValues v = m_form->values();
    v.editMode = true;
    v.editedVoucherNo = rental.value(QStringLiteral("voucher_no")).toString();
    v.voucherNo = v.editedVoucherNo;
    // The first ten characters are the date part: "2024-03-05T10:30:00" gives 5 March 2024. Text
    // in another form gives an invalid QDate.
    v.voucherDate = QDate::fromString(
        rental.value(QStringLiteral("voucher_date")).toString().left(10), Qt::ISODate);
    v.party = rental.value(QStringLiteral("account_name")).toString();
    // Only a missing or null value takes the fallback; a stored 0 is kept as a real amount.
    const auto stored = [&](const char *key, const QString &fallback) {
        const QVariant value = rental.value(QLatin1String(key));
        return value.isValid() && !value.isNull() ? RentalFigures::storedNumber(value) : fallback;
    };
    v.rent = stored("rent_amount", QStringLiteral("0.0"));
    v.securityDeposit = stored("security_deposit", QStringLiteral("0.0"));
    // An empty model is set first, so the form has a product value even when no loaded product
    // bears the rental's name. Among products with the same name the first is taken.
    v.product = ProductModel {};
    for (const ProductModel &p : m_form->products()) {
        if (p.productName == rental.value(QStringLiteral("product_name")).toString()) {
            v.product = p;
            break;
        }
    }
    v.quantity = stored("product_quantity", QStringLiteral("1.0"));
    const QString period = rental.value(QStringLiteral("rental_period")).toString();
    v.period = period.isEmpty() ? QStringLiteral("Per Month") : period;
    const double total = rental.value(QStringLiteral("total_rental_amount")).toDouble();
    v.finalAmount = RentalFigures::rupees(total);
    // The number of periods is worked back from rent, quantity and total, so the rent and the
    // quantity must already be set at this point.
    v.periods = RentalFigures::periodsOf(v.rent.toDouble(), v.quantity.toDouble(), total);
    v.description = rental.value(QStringLiteral("description")).toString();
    v.deposit = rental.value(QStringLiteral("deposit_expanded")).toBool();
    // The deposit amounts and the account are read from the row only when its deposit section is
    // marked as open.
    if (v.deposit) {
        v.debitAmount = stored("debit_amount", QStringLiteral("0.0"));
        v.creditAmount = stored("credit_amount", QStringLiteral("0.0"));
        v.creditAccount = rental.value(QStringLiteral("credit_account")).toString();
    }
    m_form->setValues(v);
    m_tabs->setCurrentIndex(0);
}

void WindowRentalManagement::deleteRental(const Row &rental)
{
    // Prefers the product name and turns to the account name when that is empty; "Unknown" is used
    // only if the row has no account name at all.
    const QString name = rental.value(QStringLiteral("product_name")).toString().isEmpty()
        ? rental.value(QStringLiteral("account_name"), QStringLiteral("Unknown")).toString()
        : rental.value(QStringLiteral("product_name")).toString();
    const QString voucher
        = rental.value(QStringLiteral("voucher_no"), QStringLiteral("Unknown")).toString();
    // Nothing is deleted before the user confirms. The callback holds its own copy of the row,
    // because the reference may be gone by then. Passing both texts to one arg() call keeps a "%2"
    // inside a name from being replaced.
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Rental Agreement"),
        QStringLiteral("Are you sure you want to delete rental \"%1\" (Voucher: %2)? This will "
                       "restore stock and reverse journal entries.")
            .arg(name, voucher),
        [this, rental] { performDelete(rental); });
}

void WindowRentalManagement::performDelete(const Row &rental)
{
    const QString voucherNo = rental.value(QStringLiteral("voucher_no")).toString();
    // Marks the row as busy; the refresh that follows passes the id on to the table.
    m_deletingId = rental.value(QStringLiteral("id")).toString();
    refreshList();
    // Read before the task starts, so the work function gets plain strings. Without an
    // organization state both names are empty.
    const OrganizationState *state = AppState::organization();
    const QString organizationName = state ? orEmpty(state->organizationName()) : QString();
    const QString ownerName = state ? orEmpty(state->ownerName()) : QString();
    runAsync(
        this,
        [voucherNo, organizationName, ownerName] {
            // A rental without a number is refused before the service is asked. The removal after
            // success also goes by this number, and an empty one would match all rows that lack
            // one.
            if (voucherNo.isEmpty())
                return Row {{QStringLiteral("success"), false},
                    {QStringLiteral("message"),
                        QStringLiteral("Failed to delete rental: no voucher number")}};
            const Row outcome = RentalService::deleteRental(voucherNo);
            // The trail is a record of the deletion; failing to write it undoes nothing.
            if (outcome.value(QStringLiteral("success")).toBool()) {
                // An exception that left the task here would make a deletion that has already
                // happened look like a failure.
                try {
                    SupabaseRecentActivitiesService::addRecentActivity(
                        QStringLiteral("Rental Transaction"), QStringLiteral("DELETE"), voucherNo,
                        organizationName, ownerName, QStringLiteral("Dud - Rental Management"));
                } catch (const std::exception &) { }
            }
            return outcome;
        },
        [this, voucherNo](const AsyncResult<Row> &result) {
            // Cleared ahead of both outcomes, so whichever refreshList follows shows the row as no
            // longer busy.
            m_deletingId.reset();
            const Row outcome = result.valueOr(
                {{"message", QStringLiteral("Error deleting rental: %1").arg(result.error())}});
            if (!outcome.value(QStringLiteral("success")).toBool()) {
                refreshList();
                MessageComponent::error(this, outcome.value(QStringLiteral("message")).toString());
                emit deleteFinished(false);
                return;
            }
            // The row is taken out of the loaded list instead of loading again, which keeps the
            // current sort order. Matching by voucher number and not by position still works if
            // the rows were sorted or reloaded meanwhile.
            m_rentals.removeIf([&](const Row &row) {
                return row.value(QStringLiteral("voucher_no")).toString() == voucherNo;
            });
            refreshList();
            MessageComponent::success(this,
                QStringLiteral("Rental deleted successfully with stock & accounting updates!"));
            emit deleteFinished(true);
        });
}

} // namespace torvane
