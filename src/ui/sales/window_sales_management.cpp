/*
 * Ties the sales form and the sales list to the services behind them. Slow reads and writes go
 * through track(): the first function does the work on values it has captured, and the second
 * takes the result and touches the form state and widgets. Choosing a party, by hand or by loading
 * a sale for editing, leads to updatePartyState(), which stores the party's state and details,
 * redraws and then has the GST rows worked out again. Sharing, printing and the invoice panel
 * start from a sale's map, with its items read by itemsOf() where a document needs them.
 */
#include "ui/sales/window_sales_management.h"

#include "core/console.h"
#include "core/models/model_fields.h"
#include "core/row_values.h"
#include "services/documents/unified_sharing_service.h"
#include "services/ledger/account_service.h"
#include "services/trade/sales_service.h"
#include "services/trade/trade_list_pages.h"
#include "ui/documents/unified_sharing_widget.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/eway_einvoice_details_bottom_sheet.h"
#include "ui/sales/sales_bill_sundry_rules.h"
#include "ui/sales/sales_entry_form.h"
#include "ui/sales/sales_header_sheets.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/trade/sales_purchase_invoice_panel.h"
#include "ui/trade/trade_item_pickers.h"
#include "ui/trade/trade_list_tab.h"
#include "ui/trade/trade_masters.h"

#include <QDir>
#include <QElapsedTimer>

#include <memory>

namespace torvane {

// The base class takes ownership of the form state. It must be a SalesFormState, because state()
// casts to that type without a check.
WindowSalesManagement::WindowSalesManagement(const Row &organization, QWidget *parent)
    : TradeVoucherScreen(TradeKind::Sale, organization, std::make_unique<SalesFormState>(), parent)
{
    setObjectName(QStringLiteral("windowSalesManagement"));
    // Made before buildScreen(), because the form's header actions call through this pointer,
    // which is null until now.
    m_headerSheets = new SalesHeaderSheets(this);
    buildScreen();
}

WindowSalesManagement::~WindowSalesManagement() = default;

void WindowSalesManagement::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("WindowSalesManagement"),
        [](const DestinationArgs &args) { return new WindowSalesManagement(args.organization); });
}

// The unchecked cast holds because createEntryForm() builds a SalesEntryForm and nothing else. A
// null form comes back as null, so callers test the result.
SalesEntryForm *WindowSalesManagement::entryForm() const
{
    return static_cast<SalesEntryForm *>(form());
}

TradeEntryForm *WindowSalesManagement::createEntryForm()
{
    // Starts from the shared actions and replaces four of them. The callbacks look up
    // m_headerSheets when they run, not when they are set.
    TradeEntryForm::Actions actions = formActions();
    actions.selectParty = [this] { accountFieldTapped(); };
    actions.selectGstNature = [this] { m_headerSheets->selectGstNature(); };
    actions.selectMaterialCentre = [this] { m_headerSheets->selectMaterialCenter(); };
    actions.notesSubmitted = [this] { quickEntryFromNotes(); };
    return new SalesEntryForm(&state(), actions,
        {.openBillingShipping = [this] { m_headerSheets->openBillingShippingController(); },
            .openTransport = [this] { m_headerSheets->openTransportController(); },
            .openBroker = [this] { m_headerSheets->openBrokerController(); }});
}

void WindowSalesManagement::showEvent(QShowEvent *event)
{
    TradeVoucherScreen::showEvent(event);
    // A widget gets a show event each time it is shown again, so the flag keeps the timer to the
    // first one.
    if (m_shown)
        return;
    // Armed once shown, so the delay runs on the clock of the navigator the screen lies in.
    m_shown = true;
    // The GST nature is tested when the half second is over, so one set in the meantime counts and
    // an exempt or empty one adds nothing.
    after(500, [this] {
        if (!state().gstNature.isEmpty() && state().gstNature != SalesFormState::kExempt)
            autoAddGstAccounts(state().gstNature);
    });
}

void WindowSalesManagement::loadInitialData()
{
    // The form needs the masters only; the list is read when its tab is shown.
    auto clock = std::make_shared<QElapsedTimer>();
    // The clock is held by a shared pointer because the callback that reads it runs on after this
    // function's locals are gone.
    clock->start();
    track([] { return TradeMasters::loadAllData(); },
        [this, clock](const AsyncResult<TradeMasters::Lists> &result) {
            // A failed load gives empty lists. With no accounts in the state, accountFieldTapped()
            // then shows the no-account dialog instead of the picker.
            const TradeMasters::Lists masters = result.valueOr({});
            state().products = masters.products;
            state().accounts = masters.accounts;
            state().units = masters.units;
            Console::done(QStringLiteral("Data loaded in %1ms").arg(clock->elapsed()));
        });
    loadBillSundry();
}

void WindowSalesManagement::accountFieldTapped()
{
    if (state().accounts.isEmpty())
        itemPickers()->showNoAccountDialog();
    else
        selectAccount();
}

void WindowSalesManagement::selectAccount()
{
    if (!isVisible())
        return;
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // Pairs with releaseKeysUnlessSheet(), which both ways out of the callback below call. A new
    // early return there must call it as well.
    holdKeysForSheet();
    track(
        [] {
            // The choices are read afresh for each opening, so the picker doesn't depend on the
            // account names loaded with the form.
            return TradeMasters::partyChoices(
                AccountService::loadGroupAccounts(), AccountService::getAccounts());
        },
        [this](const AsyncResult<TradeMasters::PartyChoices> &result) {
            const TradeMasters::PartyChoices choices = result.valueOr({});
            if (choices.names.isEmpty()) {
                itemPickers()->showNoAccountDialog();
                releaseKeysUnlessSheet();
                return;
            }
            AccountPickerOptions options;
            options.accountBalances = choices.balances;
            options.accountGroups = choices.groups;
            options.company = organization();
            options.isSalesScreen = true;
            // The current party is preselected only when there is one; otherwise the option stays
            // unset rather than holding an empty name.
            const QString current = state().partyController.text();
            if (!current.isEmpty())
                options.selectedValue = current;
            options.openAccountMaster = [this](QWidget *, const Row &) {
                TradeItemPickers::openMaster(this, organization(),
                    QStringLiteral("WindowAccountManagement"),
                    QStringLiteral("Account Management"));
            };
            AccountSelectionBottomSheet::show(
                this, choices.names,
                [this](const QString &name) {
                    state().partyController.setText(name);
                    updatePartyState(name);
                    // After the party comes its GST nature.
                    if (entryForm())
                        entryForm()->focusBox(QStringLiteral("gstNatureField"));
                },
                QStringLiteral("Account"), options);
            releaseKeysUnlessSheet();
        });
}

void WindowSalesManagement::quickEntryFromNotes()
{
    // Row 0 is opened below, so there must be at least one item row.
    if (state().saleItems.isEmpty())
        return;
    itemPickers()->selectProduct(0);
}

bool WindowSalesManagement::gstNeedsAccounts(const QString &gstNature) const
{
    // A nature whose extracted rate is zero needs no tax accounts; one with a rate of 18 does.
    return SalesBillSundryRules::extractGstRate(gstNature) > 0;
}

void WindowSalesManagement::rebuildGstRows(const RowList &accounts, const QString &gstNature)
{
    SalesBillSundryRules::rebuildGstRows(state(), organization(), gstNature, accounts);
}

void WindowSalesManagement::updatePartyState(const QString &accountName)
{
    // The lookup has three outcomes: a failure is logged, an unknown name changes nothing, and a
    // found account updates the state. In the first two the earlier party's state and details stay
    // in place.
    track([accountName] { return TradeMasters::accountNamed(accountName); },
        [this](const AsyncResult<std::optional<Row>> &result) {
            if (!result.ok()) {
                Console::failure(
                    QStringLiteral("Failed to update party state: %1").arg(result.error()));
                return;
            }
            if (!result.value())
                return;
            const Row &account = *result.value();
            // The state and details are stored before the redraw and before the GST rows are
            // worked out, so both see the new party.
            state().setPartyState(account.value(QStringLiteral("state")).toString());
            state().selectedPartyDetails = SalesFormState::partyDetails(account);
            redrawForm();
            // The nature is tested here but read again after 100 ms, so the call gets the one that
            // is set by then.
            if (!state().gstNature.isEmpty() && state().gstNature != SalesFormState::kExempt)
                after(100, [this] { autoAddGstAccounts(state().gstNature); });
        });
}

void WindowSalesManagement::updateShippingPartyDetails(
    const QString &accountName, std::function<void()> then)
{
    // The continuation is moved into the callback because it runs after this function has
    // returned. It is called whatever the lookup gave, even a failure or no account, and always
    // after the redraw, so a caller can rely on it to go on.
    track([accountName] { return TradeMasters::accountNamed(accountName); },
        [this, then = std::move(then)](const AsyncResult<std::optional<Row>> &result) {
            if (!result.ok())
                Console::failure(QStringLiteral("Failed to update shipping party details: %1")
                                     .arg(result.error()));
            else if (result.value())
                state().shippingPartyDetails = SalesFormState::partyDetails(*result.value());
            redrawForm();
            if (then)
                then();
        });
}

bool WindowSalesManagement::readyToSave()
{
    // The form state decides whether the sale can be saved and words the reason; an empty optional
    // means there is nothing to refuse.
    if (const auto refusal = state().saveRefusal()) {
        MessageComponent::error(this, *refusal);
        return false;
    }
    return true;
}

std::optional<TradeDraft::Maps> WindowSalesManagement::saveMaps()
{
    SalesFormState &form = state();
    // Trimmed before the test, so a number of blanks only counts as missing. The party is tested
    // the same way below, and each refusal shows its message before returning no maps.
    const QString number = form.voucherNumberController.text().trimmed();
    if (number.isEmpty()) {
        MessageComponent::error(this, QStringLiteral("Please enter Voucher Number"));
        return std::nullopt;
    }
    if (form.partyController.text().trimmed().isEmpty()) {
        MessageComponent::error(this, QStringLiteral("Please fill required fields"));
        return std::nullopt;
    }
    // draftMaps() gives the base set; the items, e-invoice, e-way bill and transport are then set
    // from the form, so they must come after it.
    TradeDraft::Maps maps = form.draftMaps(organization(), now());
    maps.items = form.itemMaps();
    maps.eInvoice = form.eInvoiceMap();
    maps.eWayBill = form.eWayBillMap();
    maps.transport = form.transportMap();
    return maps;
}

void WindowSalesManagement::loadForEditing(const Row &sale)
{
    // Only the id goes into the job, while the whole sale is kept for the callback that fills the
    // form.
    const QString id = sale.value(QStringLiteral("id")).toString();
    track(
        [id] {
            RowList sundries;
            // Without an id there is nothing to look up, and the form is filled with no
            // bill-sundry rows. A sale that is not found ends the same way, with a line in the
            // console, and is not treated as a failure.
            if (id.isEmpty())
                return sundries;
            if (const auto stored = SalesService::getSaleById(id)) {
                for (const QVariant &row :
                    stored->value(QStringLiteral("bill_sundry_items")).toList())
                    sundries.append(row.toMap());
            } else {
                Console::print(
                    QStringLiteral("Error loading bill sundry: sale %1 not found").arg(id));
            }
            return sundries;
        },
        [this, sale](const AsyncResult<RowList> &sundries) {
            // Returns before the state is touched, so a failed read leaves the form as it was.
            if (!sundries.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Failed to load voucher for editing. Please try again."));
                return;
            }
            // The state is filled first, since the redraw and the party names read below come from
            // it.
            state().loadForEditing(sale, sundries.value(), now());
            redrawForm();
            formFilled();
            const QString shipping = state().shippingPartyController.text();
            // Shipping details are looked up only for the billing type that uses a shipping party
            // and only when one is named.
            if (state().billingType == SalesFormState::kBillingShipping && !shipping.isEmpty())
                updateShippingPartyDetails(shipping);
            const QString party = state().partyController.text();
            // Runs the same path as picking the party by hand, so the GST rows are worked out
            // again for a loaded sale with a taxable nature.
            if (!party.isEmpty())
                updatePartyState(party);
            const QString number = voucherNumberOf(sale);
            MessageComponent::success(this,
                QStringLiteral("Voucher loaded for editing: %1")
                    .arg(number.isEmpty() ? QStringLiteral("N/A") : number));
        });
}

QString WindowSalesManagement::deleteQuestion(const Row &sale) const
{
    const QString number = sale.value(QStringLiteral("voucher_number")).toString();
    return QStringLiteral("Are you sure you want to delete voucher %1? This will delete the sale "
                          "voucher, restore stock quantities, and remove all related entries. This "
                          "action cannot be undone.")
        .arg(number.isEmpty() ? QStringLiteral("N/A") : number);
}

std::function<Row()> WindowSalesManagement::deleteJob(const QString &id) const
{
    // The id is captured by value, as the job is run after this function has returned. The
    // service's answer is wrapped in a map under "success".
    return [id] { return Row {{QStringLiteral("success"), SalesService::deleteSale(id)}}; };
}

QList<TableAction> WindowSalesManagement::rowActions()
{
    const QList<TableAction> own {
        rowAction(
            QStringLiteral("🧾"), AppTheme::Role::Brand,
            [this](const Row &sale) { EwayEinvoiceDetailsBottomSheet::show(this, sale); },
            QStringLiteral("E-way & E-invoice Details")),
        rowAction(
            QStringLiteral("⤴"), AppTheme::Role::AnalysisTeal,
            [this](const Row &sale) { shareSpecificSale(sale); }, QStringLiteral("Share"))};
    // The two sales actions come first, followed by the shared edit and delete actions.
    return own + editAndDeleteActions();
}

void WindowSalesManagement::showSalesFilterOptions()
{
    TradeListTab::showFilterOptions(
        this, showsTotalRow(), [this](bool on) { setShowTotalRow(on); });
}

void WindowSalesManagement::showSalesInvoiceBottomSheet(const Row &sale)
{
    const QVariant id = sale.value(QStringLiteral("id"));
    Console::print(QStringLiteral("🔍 DEBUG: Opening invoice panel for sale"));
    Console::print(QStringLiteral("   - Sale ID: %1").arg(id.toString()));
    Console::print(QStringLiteral("   - Voucher Number: %1")
                       .arg(sale.value(QStringLiteral("voucher_number")).toString()));
    Console::print(QStringLiteral("   - Sale data keys: [%1]")
                       .arg(QStringList(sale.keys()).join(QStringLiteral(", "))));
    // The panel's print and share buttons hand back a sale map, which may hold its items under
    // another key than the listed sale; itemsOf() accepts both. A null id is passed as no id, not
    // as an empty text.
    SalesPurchaseInvoicePanel::show(
        this, [this](const Row &data) { printSpecificSale(data); },
        [this](const Row &data) { shareSpecificSale(data); }, sale, std::nullopt,
        id.isNull() ? std::nullopt : std::optional<QString>(id.toString()));
}

RowList WindowSalesManagement::itemsOf(const Row &sale)
{
    for (const char *key : {"sale_items", "items"}) {
        const QVariant items = sale.value(QString::fromLatin1(key));
        // A missing key gives an invalid variant, which fails this test, so the next key is tried.
        // A key that holds an empty list passes it: with an empty "sale_items" and two rows under
        // "items", the result is empty.
        if (items.typeId() != QMetaType::QVariantList)
            continue;
        RowList rows;
        for (const QVariant &item : items.toList())
            rows.append(item.toMap());
        return rows;
    }
    return {};
}

void WindowSalesManagement::shareSpecificSale(const Row &sale)
{
    UnifiedSharingWidget::showSales(this, organization(), sale, itemsOf(sale));
}

void WindowSalesManagement::printSpecificSale(const Row &sale)
{
    const QString number = RowValues::first(sale, {"voucher_number", "voucher_no"}).toString();
    MessageComponent::success(this,
        QStringLiteral("Printing voucher: %1")
            .arg(number.isEmpty() ? QStringLiteral("N/A") : number));
    DocumentRequest request {.shareType = ShareType::salesVoucher};
    request.voucherData = sale;
    request.items = itemsOf(sale);
    request.companyInfo = organization();
    // The request is captured by value, so the job works on its own copy of the sale and never
    // reads the screen.
    track([request] { UnifiedSharingService::print(request); },
        [this](const AsyncResult<void> &printed) {
            if (!printed.ok())
                MessageComponent::error(
                    this, QStringLiteral("Print failed: %1").arg(printed.error()));
        });
}

void WindowSalesManagement::generateSalesListPDF()
{
    DocumentRequest request {.shareType = ShareType::salesList};
    request.items = shownVouchers();
    request.companyInfo = organization();
    // A long list's document holds every sale its query keeps, read for it.
    std::optional<TradeListQuery> query;
    // The query is taken here, before the job starts, because it comes from the screen. An unset
    // query tells the job to keep the rows already in the request.
    if (listIsPaged())
        query = shownQuery();
    // The lambda is mutable because it replaces the items in its own captured request.
    track(
        [request, query]() mutable {
            if (query)
                request.items = TradeListPages::all(TradeKind::Sale, *query);
            return UnifiedSharingService::exportToDevice(request);
        },
        [this](const AsyncResult<QString> &written) {
            // Returns on failure, so the path in the messages below is read only from a result
            // that holds one.
            if (!written.ok()) {
                MessageComponent::error(this,
                    QStringLiteral("Failed to generate sales list PDF: %1").arg(written.error()));
                return;
            }
            Console::done(QStringLiteral("Sales list PDF written to %1").arg(written.value()));
            // The file is saved, not opened: the message says where it went.
            MessageComponent::success(this,
                QStringLiteral("Sales list PDF generated successfully! Saved to %1")
                    .arg(QDir::toNativeSeparators(written.value())));
        });
}

} // namespace torvane
