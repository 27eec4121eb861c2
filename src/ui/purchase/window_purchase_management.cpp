#include "ui/purchase/window_purchase_management.h"

#include "core/console.h"
#include "core/models/model_fields.h"
#include "core/number_text.h"
#include "services/activity/activity_screens.h"
#include "services/activity/supabase_recent_activities_service.h"
#include "services/documents/unified_sharing_service.h"
#include "services/ledger/account_service.h"
#include "services/masters/broker_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/purchase_service.h"
#include "ui/documents/unified_sharing_widget.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/bill_sundry_selection_bottom_sheet.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/product_selection_bottom_sheet.h"
#include "ui/pickers/quantity_controller_bottom_sheet.h"
#include "ui/purchase/purchase_entry_form.h"
#include "ui/purchase/purchase_filter_sheets.h"
#include "ui/purchase/purchase_list_figures.h"
#include "ui/purchase/purchase_masters.h"
#include "ui/purchase/purchase_rules.h"
#include "ui/sales/sales_item_pickers.h"
#include "ui/sales/sales_item_table.h"
#include "ui/sales/sales_list_tab.h"
#include "ui/sales/sales_masters.h"
#include "ui/sales/sales_purchase_invoice_panel.h"
#include "ui/tables/centralized_add_tab.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QApplication>
#include <QShortcut>
#include <QVBoxLayout>

namespace torvane {

namespace {

const QColor kPurple(0x6A, 0x0D, 0xAD);

QString numberOf(const Row &purchase)
{
    return ModelFields::first(purchase, {"voucher_number", "voucherNumber"}).toString();
}

// The item rows handed to the panel, the printer and the share sheet, with their quantity texts.
RowList itemRowsOf(const Row &purchase)
{
    RowList rows;
    for (const QVariant &entry : PurchaseListFigures::itemsOf(
             Row {{QStringLiteral("items"), purchase.value(QStringLiteral("items"))}})) {
        Row item = entry.toMap();
        item.insert(QStringLiteral("quantityExpression"),
            ModelFields::first(item, {"quantityExpression", "quantity_expression"}).toString());
        item.insert(QStringLiteral("quantityTerms"),
            ModelFields::first(item, {"quantityTerms", "quantity_terms"}).toString());
        item.insert(QStringLiteral("quantityDescription"),
            ModelFields::first(item, {"quantityDescription", "quantity_description"}).toString());
        rows.append(item);
    }
    return rows;
}

std::optional<QString> marked(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

WindowPurchaseManagement::WindowPurchaseManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("windowPurchaseManagement"));
    setFocusPolicy(Qt::StrongFocus);
    m_tabs = new CentralizedTabBarView(
        {
            {QStringLiteral("Add Purchase"), masterGlyphIcon(QStringLiteral("🛒"), kPurple),
                [this]() -> QWidget * {
                    m_entry = new PurchaseEntryForm(&m_form,
                        {.selectVoucherDate = [this] { selectVoucherDate(); },
                            .selectParty = [this] { selectParty(true); },
                            .selectGstNature = [this] { selectGstNature(); },
                            .selectMaterialCentre = [this] { selectMaterialCentre(); },
                            .selectBroker = [this] { selectBroker(); },
                            .selectProduct = [this](int row) { selectProduct(row); },
                            .openQuantity = [this](int row) { showQuantityDialog(row); },
                            .selectUnit = [this](int row) { selectUnit(row); },
                            .selectBillSundry
                            = [this](int index) { showBillSundryDropdown(index); },
                            .save = [this] { submitPurchase(); },
                            .cancel = [this] { clearForm(); }});
                    return new CentralizedAddTab(m_entry);
                }},
            {QStringLiteral("Purchase List"), masterGlyphIcon(QStringLiteral("🧾"), kPurple),
                [this]() -> QWidget * {
                    m_list = new CentralizedExistingTab(ExistingTabConfig {});
                    return m_list;
                }},
        },
        CentralizedTabBarView::Pages::Kept);
    connect(m_tabs, &CentralizedTabBarView::currentChanged, this, [this] { redrawList(); });
    m_frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QString::fromLatin1(ActivityScreens::kPurchase),
            .shortTitle = QStringLiteral("Purchase Management"),
            .collapsibleSidebar = true},
        m_tabs, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    ShortcutActionManager::registerHandler(ShortcutIntent::Back, this, [this] {
        if (Navigator *navigator = Navigator::of(this); navigator && navigator->canPop())
            navigator->pop();
    });
    // F2 saves the voucher on the form, as its button does.
    ShortcutActionManager::registerPageHandler(ShortcutIntent::Save, this, [this] {
        if (!isVisible()) // a page pushed over this one took the key
            return;
        m_tabs->setCurrentIndex(0);
        submitPurchase();
    });
    // The screen's own keys, outside the application's key table.
    m_enterFullScreen = new QShortcut(QKeySequence(QStringLiteral("Ctrl+F")), this);
    m_exitFullScreen = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+F")), this);
    for (QShortcut *key : {m_enterFullScreen, m_exitFullScreen})
        key->setContext(Qt::WidgetWithChildrenShortcut);
    m_exitFullScreen->setEnabled(false);
    connect(m_enterFullScreen, &QShortcut::activated, this, [this] { setFullScreen(true); });
    connect(m_exitFullScreen, &QShortcut::activated, this, [this] { setFullScreen(false); });
    connect(&m_form.voucherNumberController, &TextController::changed, this,
        [this](const QString &text) {
            const QString number = text.trimmed();
            if (!number.isEmpty()) {
                validateVoucherNumber(number);
                return;
            }
            ++m_checkGeneration;
            m_form.isVoucherNumberValid = false;
            m_form.isValidatingVoucher = false;
            redrawForm();
        });
    loadInitialData();
    redrawList();
}

WindowPurchaseManagement::~WindowPurchaseManagement() = default;

void WindowPurchaseManagement::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("WindowPurchaseManagement"), [](const DestinationArgs &args) {
            return new WindowPurchaseManagement(args.organization);
        });
}

void WindowPurchaseManagement::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The screen's keys answer while the focus is inside it.
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus();
}

void WindowPurchaseManagement::after(int milliseconds, std::function<void()> step)
{
    const Navigator *navigator = Navigator::of(this);
    Clock::orSystem(navigator ? navigator->clock() : nullptr)
        ->after(milliseconds, this, std::move(step));
}

void WindowPurchaseManagement::redrawForm()
{
    if (m_entry)
        m_entry->sync();
}

void WindowPurchaseManagement::loadInitialData()
{
    track([] { return PurchaseMasters::load(); },
        [this](const AsyncResult<PurchaseMasters::Lists> &result) {
            if (!result.ok()) {
                Console::failure(
                    QStringLiteral("Error loading purchase data: %1").arg(result.error()));
                MessageComponent::error(
                    this, QStringLiteral("Failed to load purchase data. Please refresh."));
                return;
            }
            const PurchaseMasters::Lists &lists = result.value();
            m_form.products = lists.products;
            m_form.partyAccounts = lists.partyAccounts;
            m_form.materialCentres = lists.materialCentres;
            m_form.gstNatures = lists.gstNatures;
            m_form.units = lists.units;
            if (!m_form.gstNatures.isEmpty())
                m_form.gstNature = m_form.defaultNature();
            if (!m_form.materialCentres.isEmpty())
                m_form.materialCentreController.setText(m_form.materialCentres.first());
            redrawForm();
            loadExistingPurchases([this] {
                loadBillSundry();
                after(500, [this] {
                    if (!m_form.gstNature.isEmpty()
                        && m_form.gstNature != QLatin1String("GST-Applicable"))
                        autoAddGstAccounts(m_form.gstNature);
                });
            });
        });
}

void WindowPurchaseManagement::loadBillSundry()
{
    track([] { return SalesMasters::loadBillSundry(); },
        [this](const AsyncResult<SalesMasters::SundryLists> &result) {
            const SalesMasters::SundryLists lists = result.valueOr({});
            m_form.billSundryAccounts = lists.billSundries;
            m_form.billSundryPositivity = lists.positivity;
            m_form.taxAccounts = lists.taxAccounts;
            redrawForm();
        });
}

void WindowPurchaseManagement::loadExistingPurchases(std::function<void()> then)
{
    m_loadingPurchases = true;
    redrawList();
    track([] { return PurchaseService::loadExistingPurchase(); },
        [this, then](const AsyncResult<RowList> &result) {
            m_purchases = result.valueOr({});
            m_shown = m_purchases;
            m_loadingPurchases = false;
            redrawList();
            if (then)
                then();
        });
}

void WindowPurchaseManagement::validateVoucherNumber(const QString &number)
{
    const int generation = ++m_checkGeneration;
    m_form.isValidatingVoucher = true;
    redrawForm();
    std::optional<QString> exclude;
    if (m_form.isEditMode && m_form.editingPurchase)
        exclude = PurchaseFormState::purchaseIdOf(*m_form.editingPurchase);
    track([number, exclude] { return PurchaseService::voucherExists(number, exclude); },
        [this, generation](const AsyncResult<bool> &taken) {
            if (generation != m_checkGeneration)
                return;
            m_form.isVoucherNumberValid = taken.ok() && !taken.value();
            m_form.isValidatingVoucher = false;
            m_form.voucherNumberChecked = true;
            redrawForm();
        });
}

void WindowPurchaseManagement::selectVoucherDate()
{
    BottomSheet *sheet = DatePickerBottomSheet::show(
        this, m_form.voucherDate.isValid() ? m_form.voucherDate : QDateTime::currentDateTime());
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &value) {
        if (!value.isValid())
            return;
        m_form.voucherDate = value.toDateTime();
        redrawForm();
        after(300, [this] { selectParty(false); });
    });
}

void WindowPurchaseManagement::selectParty(bool withCompany)
{
    AccountPickerOptions options;
    QStringList names;
    QHash<QString, QString> groups;
    QHash<QString, double> balances;
    for (const Row &party : m_form.partyAccounts) {
        const QString name = party.value(QStringLiteral("name")).toString();
        names << name;
        groups.insert(name, party.value(QStringLiteral("groupAccount")).toString());
        balances.insert(name, party.value(QStringLiteral("balance")).toDouble());
    }
    options.accountGroups = groups;
    options.accountBalances = balances;
    if (withCompany)
        options.company = m_organization;
    AccountSelectionBottomSheet::show(
        this, names,
        [this](const QString &name) {
            m_form.partyController.setText(name);
            redrawForm();
            // The split between CGST with SGST and IGST follows the party's state.
            if (PurchaseRules::extractGstRate(m_form.gstNature) > 0)
                autoAddGstAccounts(m_form.gstNature);
        },
        QStringLiteral("Select Party"), options);
}

void WindowPurchaseManagement::selectGstNature()
{
    if (m_form.gstNatures.isEmpty()) {
        MessageComponent::warning(
            this, QStringLiteral("No GST rates found. Please add GST rates first."));
        return;
    }
    AccountPickerOptions options;
    options.selectedValue = marked(m_form.gstNature);
    AccountSelectionBottomSheet::show(
        this, m_form.gstNatures,
        [this](const QString &nature) {
            m_form.gstNature = nature;
            redrawForm();
            after(100, [this, nature] { autoAddGstAccounts(nature); });
        },
        QStringLiteral("GST Nature"), options);
}

void WindowPurchaseManagement::selectMaterialCentre()
{
    AccountSelectionBottomSheet::show(
        this, m_form.materialCentres,
        [this](const QString &name) {
            m_form.materialCentreController.setText(name);
            redrawForm();
        },
        QStringLiteral("Material Centre"));
}

void WindowPurchaseManagement::selectBroker()
{
    const QString organizationId
        = m_organization.value(QStringLiteral("organizationId")).toString();
    track(
        [organizationId] {
            QStringList names;
            for (const Row &broker : BrokerService::getBrokers()) {
                const QString name = broker.value(QStringLiteral("broker_name")).toString();
                if (broker.value(QStringLiteral("organization_id")).toString() == organizationId
                    && !name.isEmpty())
                    names << name;
            }
            return names;
        },
        [this](const AsyncResult<QStringList> &names) {
            if (!names.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error loading brokers: %1").arg(names.error()));
                return;
            }
            if (names.value().isEmpty()) {
                MessageComponent::warning(
                    this, QStringLiteral("No brokers found. Please add brokers first."));
                return;
            }
            AccountPickerOptions options;
            options.selectedValue = marked(m_form.brokerController.text());
            AccountSelectionBottomSheet::show(
                this, names.value(),
                [this](const QString &name) { m_form.brokerController.setText(name); },
                QStringLiteral("Broker"), options);
        });
}

void WindowPurchaseManagement::selectProduct(int index)
{
    if (index < 0 || index >= m_form.purchaseItems.size())
        return;
    if (m_form.products.isEmpty()) {
        SalesItemPickers::showNoProductDialog(this, m_organization);
        return;
    }
    const std::shared_ptr<PurchaseItem> row = m_form.purchaseItems.at(index);
    std::optional<ProductModel> selected;
    if (!row->item.isEmpty()) {
        selected = m_form.products.first();
        for (const ProductModel &product : m_form.products)
            if (product.productName == row->item) {
                selected = product;
                break;
            }
    }
    ProductSelectionBottomSheet::show(
        this, m_form.products,
        [this, weak = std::weak_ptr<PurchaseItem>(row)](const ProductModel &product) {
            const QString name = product.productName;
            track([name] { return CentralizedStockService::getCurrentStockBalance(name); },
                [this, weak, product](const AsyncResult<double> &stock) {
                    const auto live = weak.lock();
                    if (!live)
                        return;
                    PurchaseRules::applyProduct(m_form, *live, product);
                    redrawForm();
                    MessageComponent::info(
                        this, PurchaseRules::stockMessage(product, stock.valueOr(0.0)));
                    after(300, [this, weak] {
                        if (const auto again = weak.lock())
                            showQuantityDialog(int(m_form.purchaseItems.indexOf(again)));
                    });
                });
        },
        selected, QStringLiteral("Item"));
}

void WindowPurchaseManagement::showQuantityDialog(int index)
{
    if (index < 0 || index >= m_form.purchaseItems.size())
        return;
    const std::shared_ptr<PurchaseItem> row = m_form.purchaseItems.at(index);
    QuantityControllerBottomSheet::show(
        this,
        [this, weak = std::weak_ptr<PurchaseItem>(row), index](
            const QString &terms, const QString &value, const QString &description) {
            const auto live = weak.lock();
            if (!live)
                return;
            PurchaseRules::applyQuantitySheet(m_form, *live, terms, value, description);
            redrawForm();
            after(300, [this, index] {
                if (!m_entry || !m_entry->itemTable())
                    return;
                if (auto *price = m_entry->itemTable()->field(index, QStringLiteral("priceField")))
                    price->lineEdit()->setFocus();
            });
        },
        PurchaseRules::quantitySheetValue(*row), QStringLiteral("Quantity Controller"),
        row->quantityDescription.value_or(QString()), row->quantityTerms.value_or(QString()));
}

void WindowPurchaseManagement::selectUnit(int index)
{
    if (index < 0 || index >= m_form.purchaseItems.size())
        return;
    const std::shared_ptr<PurchaseItem> row = m_form.purchaseItems.at(index);
    AccountPickerOptions options;
    options.company = m_organization;
    options.selectedValue = marked(row->unit);
    AccountSelectionBottomSheet::show(
        this, m_form.units,
        [this, weak = std::weak_ptr<PurchaseItem>(row)](const QString &unit) {
            if (const auto live = weak.lock()) {
                live->unit = unit;
                live->unitController.setText(unit);
            }
            redrawForm();
        },
        QStringLiteral("Unit"), options);
}

void WindowPurchaseManagement::showBillSundryDropdown(int index)
{
    if (index < 0 || index >= m_form.billSundryItems.size())
        return;
    const std::shared_ptr<BillSundryItem> row = m_form.billSundryItems.at(index);
    BillSundrySelectionBottomSheet::show(this, m_form.allBillSundryAccounts(), marked(row->label),
        [this, weak = std::weak_ptr<BillSundryItem>(row)](const QString &name) {
            const int at = int(m_form.billSundryItems.indexOf(weak.lock()));
            if (at >= 0) {
                m_form.billSundryRules().chooseLabel(at, name);
                m_form.billSundryRules().recalculateAll();
            }
            redrawForm();
        },
        {m_form.billSundryAccounts, m_form.taxAccounts, m_form.billSundryPositivity});
}

void WindowPurchaseManagement::autoAddGstAccounts(const QString &gstNature)
{
    const int generation = ++m_gstGeneration;
    track([] { return AccountService::getAccounts(); },
        [this, generation, gstNature](const AsyncResult<RowList> &accounts) {
            if (generation != m_gstGeneration)
                return;
            if (!accounts.ok()) {
                Console::failure(QStringLiteral("Error in GST accounts: %1").arg(accounts.error()));
                return;
            }
            PurchaseRules::rebuildGstRows(m_form, m_organization, accounts.value(), gstNature);
            redrawForm();
        });
}

void WindowPurchaseManagement::submitPurchase()
{
    if (m_form.isSaving)
        return;
    if (m_entry && !m_entry->validate()) {
        MessageComponent::warning(this, QStringLiteral("Please fill all required fields"));
        return;
    }
    if (const auto refusal = m_form.submitRefusal()) {
        MessageComponent::error(this, *refusal);
        return;
    }
    const bool editing = m_form.isEditMode && m_form.editingPurchase.has_value();
    const std::optional<QString> id
        = editing ? PurchaseFormState::purchaseIdOf(*m_form.editingPurchase) : std::nullopt;
    if (editing && !id) {
        MessageComponent::error(this,
            QStringLiteral(
                "Error saving purchase: Purchase ID not found in selected purchase object"));
        return;
    }
    m_form.isSaving = true;
    redrawForm();
    const RowList sundries = m_form.billSundryMaps();
    const RowList items = m_form.itemMaps();
    const Row organization = m_organization;
    const QString nature = m_form.gstNature.trimmed();
    const QString centre = m_form.materialCentreController.text().trimmed();
    const QString notes = m_form.notesController.text().trimmed();
    const QString party = m_form.partyController.text().trimmed();
    const QString number = m_form.voucherNumberController.text().trimmed();
    const QDateTime date = m_form.voucherDate;
    const Row transport = m_form.transportDetails();
    track(
        [=] {
            return id ? PurchaseService::updatePurchase(sundries, organization, nature, items,
                       centre, notes, party, *id, transport, date, number)
                      : PurchaseService::savePurchase(sundries, organization, nature, items, centre,
                          notes, party, QStringLiteral("WindowsApp"), date, number, std::nullopt,
                          transport);
        },
        [this, editing, number](const AsyncResult<Row> &result) {
            m_form.isSaving = false;
            if (!result.ok()) {
                Console::failure(QStringLiteral("Error saving purchase: %1").arg(result.error()));
                MessageComponent::error(
                    this, QStringLiteral("Error saving purchase: %1").arg(result.error()));
                redrawForm();
                return;
            }
            applySaveResult(result.value(), editing, number);
        });
}

void WindowPurchaseManagement::applySaveResult(
    const Row &result, bool editing, const QString &number)
{
    if (!result.value(QStringLiteral("success")).toBool()) {
        const QString message = result.value(QStringLiteral("message")).toString();
        MessageComponent::error(
            this, message.isEmpty() ? QStringLiteral("Failed to save purchase") : message);
        redrawForm();
        return;
    }
    addActivity(editing ? QStringLiteral("UPDATE") : QStringLiteral("CREATE"), number);
    const QString message = result.value(QStringLiteral("message")).toString();
    MessageComponent::success(
        this, message.isEmpty() ? QStringLiteral("Purchase saved successfully!") : message);
    clearForm();
    loadExistingPurchases([this] { m_tabs->setCurrentIndex(1); });
}

void WindowPurchaseManagement::addActivity(const QString &changeType, const QString &number)
{
    const OrganizationState *state = AppState::organization();
    const QString organization = state ? state->organizationName().value_or(QString()) : QString();
    const QString owner = state ? state->ownerName().value_or(QString()) : QString();
    const QString account = number.isEmpty() ? QStringLiteral("Unknown") : number;
    // Off the UI thread; a failure is only logged by the activity trail.
    track(
        [=] {
            SupabaseRecentActivitiesService::addRecentActivity(
                QStringLiteral("Purchase Transaction"), changeType, account, organization, owner,
                QString::fromLatin1(ActivityScreens::kPurchase));
        },
        [](const AsyncResult<void> &) {});
}

void WindowPurchaseManagement::clearForm()
{
    m_form.resetForm(QDateTime::currentDateTime());
    redrawForm();
}

void WindowPurchaseManagement::editPurchase(const Row &purchase)
{
    m_tabs->setCurrentIndex(0);
    // Edit mode first: the number check that filling the number starts then leaves this
    // purchase's own number out, as the update will.
    m_form.isEditMode = true;
    m_form.editingPurchase = purchase;
    m_form.fillFromPurchase(purchase);
    redrawForm();
    const QString number = numberOf(purchase);
    MessageComponent::info(this,
        QStringLiteral("Editing voucher: %1 - Switch to Add Purchase tab")
            .arg(number.isEmpty() ? QStringLiteral("Unknown Voucher") : number));
    loadBillSundry();
}

void WindowPurchaseManagement::deletePurchase(const Row &purchase)
{
    const QString number = numberOf(purchase);
    const QString party = ModelFields::first(purchase, {"party", "account"}).toString();
    const QString message
        = QStringLiteral("Are you sure you want to delete this purchase entry?\n\n"
                         "Voucher: %1\nParty: %2\nAmount: %3\n\n"
                         "This will:\n• Delete the purchase voucher\n• Restore stock quantities\n"
                         "• Remove all related entries\n\nThis action cannot be undone.")
              .arg(number.isEmpty() ? QStringLiteral("Unknown") : number,
                  party.isEmpty() ? QStringLiteral("Unknown") : party,
                  NumberText::rupees(PurchaseListFigures::rowTotal(purchase).toDouble()));
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Purchase"), message,
        [this, purchase] { performActualPurchaseDelete(purchase); });
}

void WindowPurchaseManagement::performActualPurchaseDelete(const Row &purchase)
{
    const std::optional<QString> id = PurchaseFormState::purchaseIdOf(purchase);
    if (!id) {
        MessageComponent::error(this, QStringLiteral("Invalid purchase ID"));
        return;
    }
    const QString number = numberOf(purchase);
    m_deletingId = id;
    redrawList();
    track([id] { return PurchaseService::deletePurchase(*id); },
        [this, id, number](const AsyncResult<Row> &result) {
            m_deletingId.reset();
            const Row answer = result.valueOr(
                {{QStringLiteral("success"), false}, {QStringLiteral("error"), result.error()}});
            if (!answer.value(QStringLiteral("success")).toBool()) {
                const QString error = answer.value(QStringLiteral("error")).toString();
                MessageComponent::error(
                    this, error.isEmpty() ? QStringLiteral("Failed to delete purchase") : error);
                redrawList();
                return;
            }
            addActivity(QStringLiteral("DELETE"), number);
            MessageComponent::success(
                this, QStringLiteral("Purchase voucher \"%1\" deleted successfully!").arg(number));
            // The form forgets a deleted purchase, so its next save stores it anew.
            if (m_form.editingPurchase
                && PurchaseFormState::purchaseIdOf(*m_form.editingPurchase) == id)
                m_form.editingPurchase.reset();
            loadExistingPurchases();
        });
}

void WindowPurchaseManagement::searchPurchases(const QString &text)
{
    m_shown = PurchaseListFigures::search(m_purchases, text);
    redrawList();
}

void WindowPurchaseManagement::sortPurchases(const QString &key, bool ascending)
{
    PurchaseListFigures::sort(m_shown, key, ascending);
    redrawList();
}

void WindowPurchaseManagement::applyFilters()
{
    m_shown = m_filters.apply(m_purchases);
    redrawList();
}

void WindowPurchaseManagement::clearAllFilters()
{
    m_filters = {};
    m_shown = m_purchases;
    redrawList();
    MessageComponent::success(this, QStringLiteral("All filters cleared"));
}

void WindowPurchaseManagement::setShowTotalRow(bool on)
{
    m_showTotalRow = on;
    redrawList();
}

void WindowPurchaseManagement::redrawList()
{
    if (!m_list)
        return;
    SalesListTab::View view;
    view.shown = m_shown;
    view.isLoading = m_loadingPurchases;
    view.showTotalRow = m_showTotalRow;
    view.quantityExpressions = m_quantityExpressions;
    view.texts = {.title = QStringLiteral("Purchase Management"),
        .subtitle = QStringLiteral("Manage and track all your purchase transactions"),
        .searchHint = QStringLiteral("Search purchases by voucher, party, or notes..."),
        .partyKey = QStringLiteral("party"),
        .emptyTitle = QStringLiteral("No Purchase Records Found"),
        .emptyLine = QStringLiteral("Create your first purchase voucher to see it here"),
        .createText = QStringLiteral("+ Create Purchase")};
    view.listRow = &PurchaseListFigures::listRow;
    view.totalRow = &PurchaseListFigures::totalRow;
    SalesListTab::Actions actions;
    actions.open = [this](const Row &purchase) { showPurchaseInvoiceBottomSheet(purchase); };
    actions.rowActions = {
        {masterGlyphIcon(QStringLiteral("👁"), Qt::white), kPurple,
            [this](const Row &purchase) { showPurchaseInvoiceBottomSheet(purchase); },
            QStringLiteral("View")},
        {masterGlyphIcon(QStringLiteral("⤴"), Qt::white), QColor(0x00, 0x89, 0x7B),
            [this](const Row &purchase) { sharePurchase(purchase); }, QStringLiteral("Share")},
        {masterGlyphIcon(QStringLiteral("🖨"), Qt::white), QColor(0x1E, 0x88, 0xE5),
            [this](const Row &purchase) { printPurchase(purchase); }, QStringLiteral("Print")},
        {masterGlyphIcon(QStringLiteral("✎"), Qt::white), QColor(0xFB, 0x8C, 0x00),
            [this](const Row &purchase) { editPurchase(purchase); }, QStringLiteral("Edit")},
        {masterGlyphIcon(QStringLiteral("🗑"), Qt::white), QColor(0xE5, 0x39, 0x35),
            [this](const Row &purchase) { deletePurchase(purchase); }, QStringLiteral("Delete")},
    };
    actions.refresh = [this] { loadExistingPurchases(); };
    actions.filter = [this] { showPurchaseFilterOptions(); };
    actions.exportList = [this] { generatePurchaseListPdf(); };
    actions.search = [this](const QString &text) { searchPurchases(text); };
    actions.sort = [this](const QString &key, bool ascending) { sortPurchases(key, ascending); };
    actions.swapQuantity = [this] {
        m_quantityExpressions = !m_quantityExpressions;
        redrawList();
    };
    actions.createSale = [this] { m_tabs->setCurrentIndex(0); };
    ExistingTabConfig config = SalesListTab::config(view, actions);
    if (m_deletingId)
        config.loadingRowId = m_deletingId;
    m_list->setConfig(config);
}

void WindowPurchaseManagement::showPurchaseFilterOptions()
{
    PurchaseFilterSheets::Options options;
    options.showTotalRow = m_showTotalRow;
    options.fullScreen = isFullScreen();
    options.hasActiveFilters = m_filters.hasActiveFilters();
    options.dateRange = [this] {
        PurchaseFilterSheets::showDateRange(
            this, m_filters.startDate, m_filters.endDate,
            [this](bool start, const QDateTime &day) {
                (start ? m_filters.startDate : m_filters.endDate) = day;
            },
            [this] {
                applyFilters();
                MessageComponent::success(this, QStringLiteral("Date filter applied"));
            });
    };
    options.amountRange = [this] {
        PurchaseFilterSheets::showAmountRange(this, m_filters.minimumAmount,
            m_filters.maximumAmount, [this](std::optional<double> low, std::optional<double> high) {
                m_filters.minimumAmount = low;
                m_filters.maximumAmount = high;
                applyFilters();
                MessageComponent::success(this, QStringLiteral("Amount filter applied"));
            });
    };
    options.party = [this] {
        showChoiceFilter(QStringLiteral("Filter by Party"), PurchaseListFilters::Field::Party,
            &PurchaseListFilters::parties, QStringLiteral("Party filter applied"));
    };
    options.gstNature = [this] {
        showChoiceFilter(QStringLiteral("Filter by GST Nature"),
            PurchaseListFilters::Field::GstNature, &PurchaseListFilters::gstNatures,
            QStringLiteral("GST Nature filter applied"));
    };
    options.materialCentre = [this] {
        showChoiceFilter(QStringLiteral("Filter by Material Centre"),
            PurchaseListFilters::Field::MaterialCentre, &PurchaseListFilters::materialCentres,
            QStringLiteral("Material Centre filter applied"));
    };
    options.setShowTotalRow = [this](bool on) { setShowTotalRow(on); };
    options.toggleFullScreen = [this] { setFullScreen(!isFullScreen()); };
    options.clearAll = [this] { clearAllFilters(); };
    PurchaseFilterSheets::showOptions(this, options);
}

void WindowPurchaseManagement::showChoiceFilter(const QString &title,
    PurchaseListFilters::Field field, QStringList PurchaseListFilters::*selection,
    const QString &applied)
{
    PurchaseFilterSheets::showChoices(this, title, PurchaseListFilters::options(m_purchases, field),
        &(m_filters.*selection), [this, applied] {
            applyFilters();
            MessageComponent::success(this, applied);
        });
}

bool WindowPurchaseManagement::isFullScreen() const
{
    return m_frame->isFullScreen();
}

void WindowPurchaseManagement::setFullScreen(bool on)
{
    m_frame->setFullScreen(on);
    m_enterFullScreen->setEnabled(!on);
    m_exitFullScreen->setEnabled(on);
}

void WindowPurchaseManagement::showPurchaseInvoiceBottomSheet(const Row &purchase)
{
    Row voucher = purchase;
    if (voucher.contains(QStringLiteral("items")))
        voucher.insert(QStringLiteral("items"), QVariant::fromValue(itemRowsOf(purchase)));
    const QString id = ModelFields::first(purchase, {"id", "purchase_id"}).toString();
    SalesPurchaseInvoicePanel::show(
        this, [this, purchase](const Row &) { printPurchase(purchase); },
        [this, purchase](const Row &) { sharePurchase(purchase); }, voucher,
        id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

void WindowPurchaseManagement::printPurchase(const Row &purchase)
{
    const DocumentRequest request {.shareType = ShareType::purchaseVoucher,
        .voucherData = purchase,
        .items = itemRowsOf(purchase),
        .companyInfo = m_organization};
    track([request] { UnifiedSharingService::print(request); },
        [this](const AsyncResult<void> &result) {
            if (result.ok())
                return;
            Console::failure(QStringLiteral("Error printing purchase: %1").arg(result.error()));
            MessageComponent::error(
                this, QStringLiteral("Error printing purchase: %1").arg(result.error()));
        });
}

void WindowPurchaseManagement::sharePurchase(const Row &purchase)
{
    UnifiedSharingWidget::showPurchase(this, m_organization, purchase, itemRowsOf(purchase));
}

void WindowPurchaseManagement::generatePurchaseListPdf()
{
    const DocumentRequest request {.shareType = ShareType::purchaseList,
        .voucherData = Row {{QStringLiteral("purchases"), QVariant::fromValue(m_shown)},
            {QStringLiteral("title"), QStringLiteral("Purchase List Report")},
            {QStringLiteral("generated_date"), QDateTime::currentDateTime().toString(Qt::ISODate)},
            {QStringLiteral("total_purchases"), m_shown.size()}},
        .items = m_shown,
        .companyInfo = m_organization};
    track([request] { UnifiedSharingService::print(request); },
        [this](const AsyncResult<void> &result) {
            if (result.ok())
                MessageComponent::success(
                    this, QStringLiteral("Purchase list PDF generated successfully!"));
            else
                MessageComponent::error(
                    this, QStringLiteral("Error generating PDF: %1").arg(result.error()));
        });
}

} // namespace torvane
