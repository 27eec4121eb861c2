/*
 * Runs the purchase screen on top of TradeVoucherScreen: the entry form with its pickers, the
 * checks and data for saving, the list's row actions and filters, and printing and sharing. Slow
 * reads go through track(), which takes a job and a callback that receives its AsyncResult; the
 * job works on captured copies, and the callback updates the form or shows a message. The filter
 * sheets write into m_filters, and applyFilters() turns that into a store query for a paged list
 * or a pass over the loaded rows otherwise.
 */
#include "ui/purchase/window_purchase_management.h"

#include "core/console.h"
#include "core/json_text.h"
#include "core/models/model_fields.h"
#include "core/number_text.h"
#include "core/row_values.h"
#include "services/documents/unified_sharing_service.h"
#include "services/masters/broker_service.h"
#include "services/trade/purchase_service.h"
#include "services/trade/trade_list_pages.h"
#include "ui/documents/unified_sharing_widget.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/purchase/purchase_entry_form.h"
#include "ui/purchase/purchase_filter_sheets.h"
#include "ui/purchase/purchase_masters.h"
#include "ui/purchase/purchase_rules.h"
#include "ui/trade/sales_purchase_invoice_panel.h"
#include "ui/trade/trade_item_pickers.h"
#include "ui/trade/trade_masters.h"

#include <QApplication>
#include <QShortcut>

namespace torvane {

namespace {

// The item rows handed to the panel, the printer and the share sheet, with their quantity texts.
RowList itemRowsOf(const Row &purchase)
{
    RowList rows;
    for (const QVariant &entry : JsonText::listOf(purchase.value(QStringLiteral("items")))) {
        // An entry that is not a map becomes an empty one here, and still gives a row holding just
        // the three texts below.
        Row item = entry.toMap();
        // The text is stored under the camel-case key whichever spelling the item came with, so
        // readers need to know one name. An item without it gets an empty text.
        item.insert(QStringLiteral("quantityExpression"),
            RowValues::first(item, {"quantityExpression", "quantity_expression"}).toString());
        item.insert(QStringLiteral("quantityTerms"),
            RowValues::first(item, {"quantityTerms", "quantity_terms"}).toString());
        item.insert(QStringLiteral("quantityDescription"),
            RowValues::first(item, {"quantityDescription", "quantity_description"}).toString());
        rows.append(item);
    }
    return rows;
}

// The filters as the store's list procedure takes them.
TradeListQuery storeQuery(const PurchaseListFilters &filters)
{
    // These fields must cover the same filters as PurchaseListFilters::apply(); otherwise a paged
    // list and a fully loaded one would keep different purchases under the same choice.
    TradeListQuery query;
    query.from = filters.startDate;
    query.through = filters.endDate;
    query.minimumTotal = filters.minimumAmount;
    query.maximumTotal = filters.maximumAmount;
    query.parties = filters.parties;
    query.gstNatures = filters.gstNatures;
    query.materialCentres = filters.materialCentres;
    return query;
}

QString choiceColumn(PurchaseListFilters::Field field)
{
    switch (field) {
    case PurchaseListFilters::Field::Party:
        return QStringLiteral("party");
    case PurchaseListFilters::Field::GstNature:
        return QStringLiteral("gst_nature");
    case PurchaseListFilters::Field::MaterialCentre:
        // Leaves the switch for the return below, so that the function ends in a return whatever
        // value comes in.
        break;
    }
    return QStringLiteral("mat_centre");
}

} // namespace

WindowPurchaseManagement::WindowPurchaseManagement(const Row &organization, QWidget *parent)
    : TradeVoucherScreen(
        TradeKind::Purchase, organization, std::make_unique<PurchaseFormState>(), parent)
{
    setObjectName(QStringLiteral("windowPurchaseManagement"));
    // Lets the screen itself hold the focus, which showEvent() relies on when no child has it.
    setFocusPolicy(Qt::StrongFocus);
    // The screen's own keys, outside the application's key table.
    m_enterFullScreen = new QShortcut(QKeySequence(QStringLiteral("Ctrl+F")), this);
    m_exitFullScreen = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+F")), this);
    // With this context the two keys answer while the focus is on the screen or one of its
    // children, and not elsewhere in the window.
    for (QShortcut *key : {m_enterFullScreen, m_exitFullScreen})
        key->setContext(Qt::WidgetWithChildrenShortcut);
    // The screen starts outside full screen, so there is nothing to leave yet; setFullScreen()
    // swaps the two keys from then on.
    m_exitFullScreen->setEnabled(false);
    connect(m_enterFullScreen, &QShortcut::activated, this, [this] { setFullScreen(true); });
    connect(m_exitFullScreen, &QShortcut::activated, this, [this] { setFullScreen(false); });
    // Called from this constructor because virtual calls made in the base constructor would not
    // yet reach this class's overrides.
    buildScreen();
}

WindowPurchaseManagement::~WindowPurchaseManagement() = default;

void WindowPurchaseManagement::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("WindowPurchaseManagement"), [](const DestinationArgs &args) {
            // Created without a parent, so whoever receives the widget has to give it an owner.
            return new WindowPurchaseManagement(args.organization);
        });
}

// The cast holds because createEntryForm() makes a PurchaseEntryForm and nothing else; keep the
// two in step. The result can be null, which callers here test for.
PurchaseEntryForm *WindowPurchaseManagement::entryForm() const
{
    return static_cast<PurchaseEntryForm *>(form());
}

TradeEntryForm *WindowPurchaseManagement::createEntryForm()
{
    // Starts from the actions common to the trade forms and sets the three that open this screen's
    // own pickers. The form is given a pointer to the screen's state, so both work on the same
    // data.
    TradeEntryForm::Actions actions = formActions();
    actions.selectParty = [this] { selectParty(true); };
    actions.selectGstNature = [this] { selectGstNature(); };
    actions.selectMaterialCentre = [this] { selectMaterialCentre(); };
    return new PurchaseEntryForm(
        &state(), actions, [this] { selectBroker(); }, [this] { clearForm(); });
}

// A child that already has the focus keeps it. If the focus is elsewhere, or no widget has it, the
// screen takes it, since its shortcuts would not answer otherwise.
void WindowPurchaseManagement::showEvent(QShowEvent *event)
{
    TradeVoucherScreen::showEvent(event);
    // The screen's keys answer while the focus is inside it.
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus();
}

void WindowPurchaseManagement::loadInitialData()
{
    track([] { return PurchaseMasters::load(); },
        [this](const AsyncResult<PurchaseMasters::Lists> &result) {
            // On failure the form keeps the lists it had; the details go to the console and the
            // user gets a short message.
            if (!result.ok()) {
                Console::failure(
                    QStringLiteral("Error loading purchase data: %1").arg(result.error()));
                MessageComponent::error(
                    this, QStringLiteral("Failed to load purchase data. Please refresh."));
                return;
            }
            const PurchaseMasters::Lists &lists = result.value();
            PurchaseFormState &form = state();
            form.products = lists.products;
            form.partyAccounts = lists.partyAccounts;
            form.materialCentres = lists.materialCentres;
            form.gstNatures = lists.gstNatures;
            form.units = lists.units;
            keepingSaved([&form] {
                // The default is chosen from the natures just stored, so the lists have to be in
                // the state before this runs.
                if (!form.gstNatures.isEmpty())
                    form.gstNature = form.defaultNature();
                // first() must not be called on an empty list, so without material centres the
                // field stays as it is.
                if (!form.materialCentres.isEmpty())
                    form.materialCentreController.setText(form.materialCentres.first());
            });
            redrawForm();
            // The list is read when its tab is shown.
            loadBillSundry();
            after(500, [this] {
                // Read when the delay is over and not captured before it, so a nature picked in
                // the meantime is the one used.
                const QString nature = state().gstNature;
                // "GST-Applicable" has no bracketed rate, so it would give no GST rows to add.
                if (!nature.isEmpty() && nature != QLatin1String("GST-Applicable"))
                    autoAddGstAccounts(nature);
            });
        });
}

void WindowPurchaseManagement::selectParty(bool withCompany)
{
    AccountPickerOptions options;
    const TradeMasters::PartyChoices choices = TradeMasters::partyChoices(state().partyAccounts);
    options.accountGroups = choices.groups;
    options.accountBalances = choices.balances;
    // The organization goes along just when the caller asks for it, as the form's own party action
    // does.
    if (withCompany)
        options.company = organization();
    AccountSelectionBottomSheet::show(
        this, choices.names,
        [this](const QString &name) {
            // Set before the GST rows are rebuilt, because PurchaseRules::isInterState() reads the
            // party's name from this controller.
            state().partyController.setText(name);
            redrawForm();
            // The split between CGST with SGST and IGST follows the party's state.
            if (PurchaseRules::extractGstRate(state().gstNature) > 0)
                autoAddGstAccounts(state().gstNature);
            // Moves the user on to the next field of the form, if there is a form.
            if (entryForm())
                entryForm()->focusBox(QStringLiteral("gstNatureField"));
        },
        QStringLiteral("Select Party"), options);
}

void WindowPurchaseManagement::selectGstNature()
{
    // An empty picker would tell the user nothing, so the missing rates are named instead.
    if (state().gstNatures.isEmpty()) {
        MessageComponent::warning(
            this, QStringLiteral("No GST rates found. Please add GST rates first."));
        return;
    }
    pickGstNature(state().gstNatures);
}

void WindowPurchaseManagement::selectMaterialCentre()
{
    pickMaterialCentre(state().materialCentres, QStringLiteral("Material Centre"), {});
}

void WindowPurchaseManagement::selectBroker()
{
    // Copied out before the job starts, so that the job does not reach into the screen from its
    // own thread.
    const QString organizationId
        = organization().value(QStringLiteral("organizationId")).toString();
    track(
        [organizationId] {
            QStringList names;
            for (const Row &broker : BrokerService::getBrokers()) {
                const QString name = broker.value(QStringLiteral("broker_name")).toString();
                // Brokers of other organizations and those without a name are left out of the
                // picker.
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
            // An empty result is not an error: it gets a warning that says what to do, and no
            // picker opens.
            if (names.value().isEmpty()) {
                MessageComponent::warning(
                    this, QStringLiteral("No brokers found. Please add brokers first."));
                return;
            }
            AccountPickerOptions options;
            // Hands the picker the broker now in the form as its selected value.
            options.selectedValue = TradeItemPickers::marked(state().brokerController.text());
            AccountSelectionBottomSheet::show(
                this, names.value(),
                [this](const QString &name) { state().brokerController.setText(name); },
                QStringLiteral("Broker"), options);
        });
}

// The accounts come in as a parameter because the rules look up the party's state and GSTIN in
// them, which the picker's {name, groupAccount, balance} rows do not hold.
void WindowPurchaseManagement::rebuildGstRows(const RowList &accounts, const QString &gstNature)
{
    PurchaseRules::rebuildGstRows(state(), organization(), accounts, gstNature);
}

// The checks run in order and the first that fails shows its message and stops the save, so the
// user sees one message at a time.
bool WindowPurchaseManagement::readyToSave()
{
    if (entryForm() && !entryForm()->validate()) {
        MessageComponent::warning(this, QStringLiteral("Please fill all required fields"));
        return false;
    }
    // An empty optional means the state has no objection; otherwise it holds the text to show.
    if (const auto refusal = state().submitRefusal()) {
        MessageComponent::error(this, *refusal);
        return false;
    }
    // An edited purchase without an id leaves the update no row to aim at. After afterDelete() has
    // cleared editingPurchase this test does not apply, and the save goes ahead.
    if (state().isEditMode && state().editingPurchase && !state().editingId()) {
        MessageComponent::error(this,
            QStringLiteral(
                "Error saving purchase: Purchase ID not found in selected purchase object"));
        return false;
    }
    return true;
}

std::optional<TradeDraft::Maps> WindowPurchaseManagement::saveMaps()
{
    TradeDraft::Maps maps = state().draftMaps(organization(), now());
    // The form's item rows and transport details are set over whatever draftMaps() left in these
    // two members.
    maps.items = state().itemMaps();
    maps.transport = state().transportDetails();
    return maps;
}

void WindowPurchaseManagement::loadForEditing(const Row &purchase)
{
    // Edit mode first: the number check that filling the number starts then leaves this
    // purchase's own number out, as the update will.
    state().isEditMode = true;
    // Kept beyond the filling of the form: readyToSave() needs it to check for an id, and
    // afterDelete() to tell whether the deleted purchase is the one being edited.
    state().editingPurchase = purchase;
    // The state is filled before redrawForm(), which has to show the new values.
    state().fillFromPurchase(purchase);
    redrawForm();
    formFilled();
    const QString number = voucherNumberOf(purchase);
    MessageComponent::info(this,
        QStringLiteral("Editing voucher: %1 - Switch to Add Purchase tab")
            .arg(number.isEmpty() ? QStringLiteral("Unknown Voucher") : number));
    loadBillSundry();
}

QString WindowPurchaseManagement::deleteQuestion(const Row &purchase) const
{
    const QString number = voucherNumberOf(purchase);
    const QString party = RowValues::first(purchase, {"party", "account"}).toString();
    // The amount is the list's own row total, not a stored field. The three texts go into one
    // arg() call, so a "%3" within a party name stays as it is.
    return QStringLiteral("Are you sure you want to delete this purchase entry?\n\n"
                          "Voucher: %1\nParty: %2\nAmount: %3\n\n"
                          "This will:\n• Delete the purchase voucher\n• Restore stock quantities\n"
                          "• Remove all related entries\n\nThis action cannot be undone.")
        .arg(number.isEmpty() ? QStringLiteral("Unknown") : number,
            party.isEmpty() ? QStringLiteral("Unknown") : party,
            NumberText::rupees(listFigures().rowTotal(purchase).toDouble()));
}

std::function<Row()> WindowPurchaseManagement::deleteJob(const QString &id) const
{
    // Captures the id by value and nothing of the screen, so the job can run on its own.
    return [id] { return PurchaseService::deletePurchase(id); };
}

void WindowPurchaseManagement::afterDelete(const QString &id)
{
    // The form forgets a deleted purchase, so its next save stores it anew.
    PurchaseFormState &form = state();
    // The ids are compared so that deleting some other purchase leaves the one in the form alone.
    if (form.editingPurchase && PurchaseFormState::purchaseIdOf(*form.editingPurchase) == id)
        form.editingPurchase.reset();
}

QList<TableAction> WindowPurchaseManagement::rowActions()
{
    const QList<TableAction> own {
        rowAction(
            QStringLiteral("👁"), AppTheme::Role::Brand,
            [this](const Row &purchase) { showPurchaseInvoiceBottomSheet(purchase); },
            QStringLiteral("View")),
        rowAction(
            QStringLiteral("⤴"), AppTheme::Role::AnalysisTeal,
            [this](const Row &purchase) { sharePurchase(purchase); }, QStringLiteral("Share")),
        rowAction(
            QStringLiteral("🖨"), AppTheme::Role::Accent,
            [this](const Row &purchase) { printPurchase(purchase); }, QStringLiteral("Print"))};
    // Sets the order of the buttons: View, Share and Print, then the shared edit and delete
    // actions.
    return own + editAndDeleteActions();
}

void WindowPurchaseManagement::applyFilters()
{
    // A paged list has read just part of the purchases, so the store must do the filtering.
    // Otherwise the filter starts from the loaded vouchers and not from those shown, so that
    // loosening a filter brings rows back.
    if (listIsPaged())
        showQuery(storeQuery(m_filters));
    else
        setShown(m_filters.apply(loadedVouchers()));
}

void WindowPurchaseManagement::clearAllFilters()
{
    // Resets the stored choice along with the list, so that the sheets opened next start without
    // filters.
    m_filters = {};
    if (listIsPaged())
        showQuery({});
    else
        setShown(loadedVouchers());
    MessageComponent::success(this, QStringLiteral("All filters cleared"));
}

void WindowPurchaseManagement::showPurchaseFilterOptions()
{
    PurchaseFilterSheets::Options options;
    // These three values are taken as the sheet opens, while the actions below look at the screen
    // when they are chosen.
    options.showTotalRow = showsTotalRow();
    options.fullScreen = isFullScreen();
    options.hasActiveFilters = m_filters.hasActiveFilters();
    options.dateRange = [this] {
        // The first callback stores one end of the range as it is picked, without touching the
        // list; the second filters once the range is applied.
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
                // Both bounds arrive together, and an empty one removes that side of the filter.
                m_filters.minimumAmount = low;
                m_filters.maximumAmount = high;
                applyFilters();
                MessageComponent::success(this, QStringLiteral("Amount filter applied"));
            });
    };
    options.party = [this] {
        // The field says which text of a purchase to offer, and the member pointer which list in
        // m_filters takes the choice; the two must name the same filter.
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
    // Asks for the current mode at the moment of the click, not for the value put into the options
    // above.
    options.toggleFullScreen = [this] { setFullScreen(!isFullScreen()); };
    options.clearAll = [this] { clearAllFilters(); };
    PurchaseFilterSheets::showOptions(this, options);
}

void WindowPurchaseManagement::showChoiceFilter(const QString &title,
    PurchaseListFilters::Field field, QStringList PurchaseListFilters::*selection,
    const QString &applied)
{
    // Captured by value because, for a paged list, it runs after this function has returned. The
    // sheet gets a pointer to the list inside m_filters, so its choices land there directly and
    // applyFilters() finds them.
    const auto show = [this, title, selection, applied](const QStringList &options) {
        PurchaseFilterSheets::showChoices(
            this, title, options, &(m_filters.*selection), [this, applied] {
                applyFilters();
                MessageComponent::success(this, applied);
            });
    };
    if (!listIsPaged()) {
        show(PurchaseListFilters::options(loadedVouchers(), field));
        return;
    }
    // A long list's choices are the store's: its pages read so far hold only some.
    const QString column = choiceColumn(field);
    track([column] { return TradeListPages::choices(TradeKind::Purchase, column); },
        [show](const AsyncResult<QStringList> &choices) {
            // A failed read is logged and the sheet still opens, with no choices in it.
            if (!choices.ok())
                Console::failure(
                    QStringLiteral("Error loading filter choices: %1").arg(choices.error()));
            show(choices.valueOr({}));
        });
}

bool WindowPurchaseManagement::isFullScreen() const
{
    // The frame holds the mode, and the screen keeps no flag of its own that could differ from it.
    return frame()->isFullScreen();
}

void WindowPurchaseManagement::setFullScreen(bool on)
{
    frame()->setFullScreen(on);
    // Exactly one of the two shortcuts is enabled at a time. Changes of mode must come through
    // here, as the menu's toggle does, or the keys would no longer match the frame.
    m_enterFullScreen->setEnabled(!on);
    m_exitFullScreen->setEnabled(on);
}

void WindowPurchaseManagement::showPurchaseInvoiceBottomSheet(const Row &purchase)
{
    Row voucher = purchase;
    // Works on a copy, and replaces the items just when the key is there, so a purchase without it
    // is passed on without one.
    if (voucher.contains(QStringLiteral("items")))
        voucher.insert(QStringLiteral("items"), QVariant::fromValue(itemRowsOf(purchase)));
    const QString id = RowValues::first(purchase, {"id", "purchase_id"}).toString();
    // Both callbacks ignore the row they are given and use the purchase as it came in, since
    // printing and sharing prepare the item rows themselves. An empty id is passed as no id.
    SalesPurchaseInvoicePanel::show(
        this, [this, purchase](const Row &) { printPurchase(purchase); },
        [this, purchase](const Row &) { sharePurchase(purchase); }, voucher,
        id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

void WindowPurchaseManagement::printPurchase(const Row &purchase)
{
    // Built before the job starts and copied into it, so the job needs nothing from the screen.
    const DocumentRequest request {.shareType = ShareType::purchaseVoucher,
        .voucherData = purchase,
        .items = itemRowsOf(purchase),
        .companyInfo = organization()};
    track([request] { UnifiedSharingService::print(request); },
        [this](const AsyncResult<void> &result) {
            // Success is silent here; failures go to both the console and the user.
            if (result.ok())
                return;
            Console::failure(QStringLiteral("Error printing purchase: %1").arg(result.error()));
            MessageComponent::error(
                this, QStringLiteral("Error printing purchase: %1").arg(result.error()));
        });
}

void WindowPurchaseManagement::sharePurchase(const Row &purchase)
{
    UnifiedSharingWidget::showPurchase(this, organization(), purchase, itemRowsOf(purchase));
}

void WindowPurchaseManagement::generatePurchaseListPdf()
{
    // A long list's document holds every purchase its query keeps, read for it.
    std::optional<TradeListQuery> query;
    // Left empty for a list that is not paged, which tells the job to use the rows shown.
    if (listIsPaged())
        query = shownQuery();
    // The rows, query, company and time are captured as they stand at the request, so later
    // changes to the list do not alter the document.
    const auto job = [shown = shownVouchers(), query, company = organization(),
                         generated = QDateTime::currentDateTime().toString(Qt::ISODate)] {
        // Reading a long list happens inside the job, so the screen does not wait for it.
        const RowList purchases = query ? TradeListPages::all(TradeKind::Purchase, *query) : shown;
        const DocumentRequest request {.shareType = ShareType::purchaseList,
            .voucherData = Row {{QStringLiteral("purchases"), QVariant::fromValue(purchases)},
                {QStringLiteral("title"), QStringLiteral("Purchase List Report")},
                {QStringLiteral("generated_date"), generated},
                {QStringLiteral("total_purchases"), purchases.size()}},
            .items = purchases,
            .companyInfo = company};
        UnifiedSharingService::print(request);
    };
    track(job, [this](const AsyncResult<void> &result) {
        // Reports both outcomes, unlike printPurchase(), which speaks up on failure alone.
        if (result.ok())
            MessageComponent::success(
                this, QStringLiteral("Purchase list PDF generated successfully!"));
        else
            MessageComponent::error(
                this, QStringLiteral("Error generating PDF: %1").arg(result.error()));
    });
}

} // namespace torvane
