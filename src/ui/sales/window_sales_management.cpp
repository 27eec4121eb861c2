#include "ui/sales/window_sales_management.h"

#include "core/console.h"
#include "core/models/model_fields.h"
#include "services/documents/unified_sharing_service.h"
#include "services/ledger/account_service.h"
#include "services/trade/sales_service.h"
#include "ui/documents/unified_sharing_widget.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/pickers/eway_einvoice_details_bottom_sheet.h"
#include "ui/sales/sales_bill_sundry_rules.h"
#include "ui/sales/sales_entry_form.h"
#include "ui/sales/sales_header_sheets.h"
#include "ui/sales/sales_item_pickers.h"
#include "ui/sales/sales_list_figures.h"
#include "ui/sales/sales_list_tab.h"
#include "ui/sales/sales_masters.h"
#include "ui/sales/sales_purchase_invoice_panel.h"
#include "ui/sales/sales_save_request.h"
#include "ui/tables/centralized_add_tab.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QDir>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <memory>

namespace torvane {

namespace {

const QColor kPurple(0x6A, 0x0D, 0xAD);

QString numberOf(const Row &sale)
{
    const QString number = ModelFields::first(sale, {"voucher_number", "voucherNumber"}).toString();
    return number.isEmpty() ? QStringLiteral("N/A") : number;
}

} // namespace

WindowSalesManagement::WindowSalesManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("windowSalesManagement"));
    m_itemPickers = new SalesItemPickers(this);
    m_headerSheets = new SalesHeaderSheets(this);
    m_tabs = new CentralizedTabBarView(
        {
            {QStringLiteral("Add Sales"), masterGlyphIcon(QStringLiteral("🛒"), kPurple),
                [this]() -> QWidget * {
                    m_entry = new SalesEntryForm(&m_form,
                        {.selectVoucherDate
                            = [this](bool chain) { m_headerSheets->selectVoucherDate(chain); },
                            .selectAccount = [this] { m_itemPickers->accountFieldTapped(); },
                            .selectGstNature = [this] { m_headerSheets->selectGstNature(); },
                            .selectMaterialCenter
                            = [this] { m_headerSheets->selectMaterialCenter(); },
                            .openBillingShipping
                            = [this] { m_headerSheets->openBillingShippingController(); },
                            .openTransport = [this] { m_headerSheets->openTransportController(); },
                            .openBroker = [this] { m_headerSheets->openBrokerController(); },
                            .notesSubmitted = [this] { m_itemPickers->quickEntryFromNotes(); },
                            .selectProduct = [this](int row) { m_itemPickers->selectProduct(row); },
                            .openQuantity
                            = [this](int row) { m_itemPickers->showQuantityDialog(row); },
                            .selectUnit = [this](int row) { m_itemPickers->selectUnit(row); },
                            .selectBillSundry
                            = [this](int index) { m_itemPickers->showBillSundryDropdown(index); },
                            .save = [this] { showSaveOptions(); }});
                    return new CentralizedAddTab(m_entry);
                }},
            {QStringLiteral("Sales List"), masterGlyphIcon(QStringLiteral("🧾"), kPurple),
                [this]() -> QWidget * {
                    m_list = new CentralizedExistingTab(ExistingTabConfig {});
                    return m_list;
                }},
        },
        CentralizedTabBarView::Pages::Kept);
    connect(m_tabs, &CentralizedTabBarView::currentChanged, this, [this](int index) {
        if (index == 1)
            refreshSalesList();
    });
    m_frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Dud - Sales Management"),
            .shortTitle = QStringLiteral("Sales Management"),
            .collapsibleSidebar = true},
        m_tabs, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    ShortcutActionManager::registerHandler(ShortcutIntent::Back, this, [this] {
        if (Navigator *navigator = Navigator::of(this); navigator && navigator->canPop())
            navigator->pop();
    });
    // F2 asks to save the voucher on the form, as its button does.
    ShortcutActionManager::registerPageHandler(ShortcutIntent::Save, this, [this] {
        if (!isVisible()) // a page pushed over this one took the key
            return;
        m_tabs->setCurrentIndex(0);
        showSaveOptions();
    });
    initializeScreen();
    redrawList();
}

WindowSalesManagement::~WindowSalesManagement() = default;

void WindowSalesManagement::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("WindowSalesManagement"),
        [](const DestinationArgs &args) { return new WindowSalesManagement(args.organization); });
}

QDateTime WindowSalesManagement::now() const
{
    return QDateTime::currentDateTime();
}

void WindowSalesManagement::after(int milliseconds, std::function<void()> step)
{
    const Navigator *navigator = Navigator::of(this);
    Clock::orSystem(navigator ? navigator->clock() : nullptr)
        ->after(milliseconds, this, std::move(step));
}

void WindowSalesManagement::redrawForm()
{
    if (m_entry)
        m_entry->sync();
}

void WindowSalesManagement::initializeScreen()
{
    connect(&m_form.voucherNumberController, &TextController::changed, this,
        [this](const QString &text) {
            const QString number = text.trimmed();
            if (!number.isEmpty()) {
                validateVoucherNumber(number);
                return;
            }
            m_form.isVoucherNumberValid = false;
            m_form.isValidatingVoucherNumber = false;
            redrawForm();
        });
    loadInitialData();
}

void WindowSalesManagement::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    // Armed once shown, so the delay runs on the clock of the navigator the screen lies in.
    m_shown = true;
    after(500, [this] {
        if (!m_form.gstNature.isEmpty() && m_form.gstNature != SalesFormState::kExempt)
            autoAddGstAccounts(m_form.gstNature);
    });
}

void WindowSalesManagement::loadInitialData()
{
    // Masters and sales load side by side and are applied together.
    struct Join
    {
        QElapsedTimer clock;
        std::optional<SalesMasters::Lists> masters;
        std::optional<RowList> sales;
    };
    auto join = std::make_shared<Join>();
    join->clock.start();
    const auto apply = [this, join] {
        if (!join->masters || !join->sales)
            return;
        m_form.products = join->masters->products;
        m_form.accounts = join->masters->accounts;
        m_form.units = join->masters->units;
        setSales(*join->sales);
        Console::done(QStringLiteral("Data loaded in %1ms").arg(join->clock.elapsed()));
    };
    track([] { return SalesMasters::loadAllData(); },
        [join, apply](const AsyncResult<SalesMasters::Lists> &result) {
            join->masters = result.valueOr({});
            apply();
        });
    track([] { return SalesService::loadExistingSales(); },
        [join, apply](const AsyncResult<RowList> &result) {
            join->sales = result.valueOr({});
            apply();
        });
    loadBillSundry();
}

void WindowSalesManagement::loadBillSundry()
{
    track([] { return SalesMasters::loadBillSundry(); },
        [this](const AsyncResult<SalesMasters::SundryLists> &result) {
            if (!result.ok()) {
                Console::failure(
                    QStringLiteral("Error loading bill sundries: %1").arg(result.error()));
                m_form.billSundryAccounts.clear();
                m_form.taxAccounts.clear();
                m_form.allBillSundryAccounts.clear();
                return;
            }
            m_form.billSundryAccounts = result.value().billSundries;
            m_form.billSundryPositivity = result.value().positivity;
            m_form.taxAccounts = result.value().taxAccounts;
            m_form.allBillSundryAccounts = m_form.billSundryAccounts + m_form.taxAccounts;
            redrawForm();
        });
}

void WindowSalesManagement::validateVoucherNumber(const QString &number)
{
    m_form.isValidatingVoucherNumber = true;
    redrawForm();
    const bool ownNumber = m_form.editingVoucherNumber && *m_form.editingVoucherNumber == number;
    const std::optional<QString> editing = m_form.editingSaleId;
    track([number, ownNumber,
              editing] { return !ownNumber && SalesService::voucherNumberTaken(number, editing); },
        [this, number](const AsyncResult<bool> &result) {
            // Only the answer for the number now in the field counts.
            if (m_form.voucherNumberController.text().trimmed() != number)
                return;
            if (!result.ok())
                Console::print(
                    QStringLiteral("Error checking voucher existence: %1").arg(result.error()));
            m_form.isValidatingVoucherNumber = false;
            m_form.isVoucherNumberValid = result.ok() && !result.value();
            redrawForm();
        });
}

void WindowSalesManagement::autoAddGstAccounts(const QString &gstNature)
{
    const int generation = ++m_gstGeneration;
    if (SalesBillSundryRules::extractGstRate(gstNature) <= 0) {
        Console::print(QStringLiteral("No GST rate found in: %1").arg(gstNature));
        SalesBillSundryRules::removeGstRows(m_form);
        redrawForm();
        return;
    }
    track([] { return AccountService::getAccounts(); },
        [this, generation, gstNature](const AsyncResult<RowList> &result) {
            if (generation != m_gstGeneration)
                return; // a later rebuild owns the GST rows
            if (!result.ok()) {
                Console::failure(
                    QStringLiteral("Error auto-adding GST accounts: %1").arg(result.error()));
                return;
            }
            SalesBillSundryRules::rebuildGstRows(m_form, m_organization, gstNature, result.value());
            redrawForm();
        });
}

void WindowSalesManagement::updatePartyState(const QString &accountName)
{
    track([accountName] { return SalesMasters::accountNamed(accountName); },
        [this](const AsyncResult<std::optional<Row>> &result) {
            if (!result.ok()) {
                Console::failure(
                    QStringLiteral("Failed to update party state: %1").arg(result.error()));
                return;
            }
            if (!result.value())
                return;
            const Row &account = *result.value();
            m_form.setPartyState(account.value(QStringLiteral("state")).toString());
            m_form.selectedPartyDetails = SalesFormState::partyDetails(account);
            redrawForm();
            if (!m_form.gstNature.isEmpty() && m_form.gstNature != SalesFormState::kExempt)
                after(100, [this] { autoAddGstAccounts(m_form.gstNature); });
        });
}

void WindowSalesManagement::updateShippingPartyDetails(
    const QString &accountName, std::function<void()> then)
{
    track([accountName] { return SalesMasters::accountNamed(accountName); },
        [this, then = std::move(then)](const AsyncResult<std::optional<Row>> &result) {
            if (!result.ok())
                Console::failure(QStringLiteral("Failed to update shipping party details: %1")
                                     .arg(result.error()));
            else if (result.value())
                m_form.shippingPartyDetails = SalesFormState::partyDetails(*result.value());
            redrawForm();
            if (then)
                then();
        });
}

void WindowSalesManagement::showSaveOptions()
{
    if (m_form.isSaving || m_saveSheet)
        return;
    if (const auto refusal = m_form.saveRefusal()) {
        MessageComponent::error(this, *refusal);
        return;
    }
    m_saveSheet = ConfirmationSheet::showSave(this, [this] { saveSalesEntry(); });
}

void WindowSalesManagement::saveSalesEntry()
{
    if (m_form.isSaving)
        return;
    const QString number = m_form.voucherNumberController.text().trimmed();
    if (number.isEmpty()) {
        MessageComponent::error(this, QStringLiteral("Please enter Voucher Number"));
        return;
    }
    if (m_form.partyController.text().trimmed().isEmpty()) {
        MessageComponent::error(this, QStringLiteral("Please fill required fields"));
        return;
    }
    m_form.isSaving = true;
    redrawForm();
    const SalesSaveRequest draft {m_form.partyController.text(), m_form.billSundryMaps(),
        m_organization, m_form.eInvoiceMap(), m_form.eWayBillMap(), m_form.gstNature,
        m_form.itemMaps(), m_form.materialCentreController.text(), m_form.notesController.text(),
        m_form.transportMap(), m_form.voucherDate.isValid() ? m_form.voucherDate : now(), number,
        m_form.editingVoucherNumber, m_form.editingSaleId};
    track([draft] { return SalesSaveRequest::run(draft); },
        [this](const AsyncResult<SalesSaveRequest::Outcome> &outcome) {
            m_form.isSaving = false;
            if (!outcome.ok())
                MessageComponent::error(
                    this, QStringLiteral("Failed to save sales entry: %1").arg(outcome.error()));
            else if (outcome.value().refusal)
                MessageComponent::error(this, *outcome.value().refusal);
            else
                applySaved(outcome.value().result);
            redrawForm();
        });
}

void WindowSalesManagement::applySaved(const Row &result)
{
    const QString message = result.value(QStringLiteral("message")).toString();
    if (!result.value(QStringLiteral("success")).toBool()) {
        MessageComponent::error(
            this, message.isEmpty() ? QStringLiteral("Failed to save sale") : message);
        return;
    }
    m_form.resetForm(now());
    MessageComponent::success(this,
        message.isEmpty() ? QStringLiteral("Sale saved & stock updated successfully!") : message);
    reloadSales();
}

void WindowSalesManagement::editVoucher(const Row &sale)
{
    m_tabs->setCurrentIndex(0);
    const QString id = sale.value(QStringLiteral("id")).toString();
    track(
        [id] {
            RowList sundries;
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
            if (!sundries.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Failed to load voucher for editing. Please try again."));
                return;
            }
            m_form.loadForEditing(sale, sundries.value(), now());
            redrawForm();
            const QString shipping = m_form.shippingPartyController.text();
            if (m_form.billingType == SalesFormState::kBillingShipping && !shipping.isEmpty())
                updateShippingPartyDetails(shipping);
            const QString party = m_form.partyController.text();
            if (!party.isEmpty())
                updatePartyState(party);
            MessageComponent::success(
                this, QStringLiteral("Voucher loaded for editing: %1").arg(numberOf(sale)));
        });
}

void WindowSalesManagement::deleteVoucher(const Row &sale)
{
    const QString number = sale.value(QStringLiteral("voucher_number")).toString();
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Sales Voucher"),
        QStringLiteral("Are you sure you want to delete voucher %1? This will delete the sale "
                       "voucher, restore stock quantities, and remove all related entries. This "
                       "action cannot be undone.")
            .arg(number.isEmpty() ? QStringLiteral("N/A") : number),
        [this, sale] { performActualDelete(sale); });
}

void WindowSalesManagement::performActualDelete(const Row &sale)
{
    const QString id = sale.value(QStringLiteral("id")).toString();
    const QString number = sale.value(QStringLiteral("voucher_number")).toString();
    track([id] { return !id.isEmpty() && SalesService::deleteSale(id); },
        [this, number](const AsyncResult<bool> &deleted) {
            if (!deleted.ok() || !deleted.value()) {
                MessageComponent::error(
                    this, QStringLiteral("Failed to delete voucher. Please try again."));
                return;
            }
            MessageComponent::success(
                this, QStringLiteral("Voucher %1 deleted successfully!").arg(number));
            reloadSales();
        });
}

void WindowSalesManagement::setSales(const RowList &sales)
{
    m_existingSales = sales;
    m_filteredSales = SalesListFigures::search(m_existingSales, m_search);
    redrawList();
}

void WindowSalesManagement::reloadSales(std::function<void()> then)
{
    track([] { return SalesService::loadExistingSales(); },
        [this, then = std::move(then)](const AsyncResult<RowList> &result) {
            m_form.isLoadingSales = false;
            // A reload shows every sale again, whatever was searched.
            m_search.clear();
            if (m_list)
                m_list->searchField()->clear();
            setSales(result.valueOr({}));
            if (then)
                then();
        });
}

void WindowSalesManagement::refreshSalesList()
{
    m_form.isLoadingSales = true;
    redrawList();
    reloadSales();
}

void WindowSalesManagement::searchSales(const QString &text)
{
    m_search = text;
    m_filteredSales = SalesListFigures::search(m_existingSales, text);
    redrawList();
}

void WindowSalesManagement::sortSales(const QString &key, bool ascending)
{
    SalesListFigures::sort(m_filteredSales, key, ascending);
    if (m_search.isEmpty())
        m_existingSales = m_filteredSales;
    redrawList();
}

void WindowSalesManagement::showSalesFilterOptions()
{
    SalesListTab::showFilterOptions(this, m_showTotalRow, [this](bool on) {
        m_showTotalRow = on;
        redrawList();
    });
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
    SalesPurchaseInvoicePanel::show(
        this, [this](const Row &data) { printSpecificSale(data); },
        [this](const Row &data) { shareSpecificSale(data); }, sale, std::nullopt,
        id.isNull() ? std::nullopt : std::optional<QString>(id.toString()));
}

RowList WindowSalesManagement::itemsOf(const Row &sale)
{
    for (const char *key : {"sale_items", "items"}) {
        const QVariant items = sale.value(QString::fromLatin1(key));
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
    UnifiedSharingWidget::showSales(this, m_organization, sale, itemsOf(sale));
}

void WindowSalesManagement::printSpecificSale(const Row &sale)
{
    const QString number = ModelFields::first(sale, {"voucher_number", "voucher_no"}).toString();
    MessageComponent::success(this,
        QStringLiteral("Printing voucher: %1")
            .arg(number.isEmpty() ? QStringLiteral("N/A") : number));
    DocumentRequest request {.shareType = ShareType::salesVoucher};
    request.voucherData = sale;
    request.items = itemsOf(sale);
    request.companyInfo = m_organization;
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
    request.items = m_filteredSales;
    request.companyInfo = m_organization;
    track([request] { return UnifiedSharingService::exportToDevice(request); },
        [this](const AsyncResult<QString> &written) {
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

void WindowSalesManagement::redrawList()
{
    if (!m_list)
        return;
    SalesListTab::View view {
        m_filteredSales, m_form.isLoadingSales, m_showTotalRow, m_quantityExpressions};
    SalesListTab::Actions actions;
    actions.open = [this](const Row &sale) { showSalesInvoiceBottomSheet(sale); };
    actions.rowActions = {
        {masterGlyphIcon(QStringLiteral("🧾"), Qt::white), QColor(0x8E, 0x24, 0xAA),
            [this](const Row &sale) { EwayEinvoiceDetailsBottomSheet::show(this, sale); },
            QStringLiteral("E-way & E-invoice Details")},
        {masterGlyphIcon(QStringLiteral("⤴"), Qt::white), QColor(0x00, 0x89, 0x7B),
            [this](const Row &sale) { shareSpecificSale(sale); }, QStringLiteral("Share")},
        {masterGlyphIcon(QStringLiteral("✎"), Qt::white), QColor(0xFB, 0x8C, 0x00),
            [this](const Row &sale) { editVoucher(sale); }, QStringLiteral("Edit")},
        {masterGlyphIcon(QStringLiteral("🗑"), Qt::white), QColor(0xE5, 0x39, 0x35),
            [this](const Row &sale) { deleteVoucher(sale); }, QStringLiteral("Delete")},
    };
    actions.refresh = [this] { refreshSalesList(); };
    actions.exportList = [this] { generateSalesListPDF(); };
    actions.filter = [this] { showSalesFilterOptions(); };
    actions.search = [this](const QString &text) { searchSales(text); };
    actions.sort = [this](const QString &key, bool ascending) { sortSales(key, ascending); };
    actions.swapQuantity = [this] {
        m_quantityExpressions = !m_quantityExpressions;
        redrawList();
    };
    actions.createSale = [this] { m_tabs->setCurrentIndex(0); };
    m_list->setConfig(SalesListTab::config(view, actions));
}

} // namespace torvane
