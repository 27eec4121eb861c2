/*
 * Runs a two-tab voucher screen: a form to enter or change a voucher, and the list of stored ones.
 * Input lives in m_form and rows in m_loaded and m_shown; user actions change that state and then
 * redraw the form or the list from it. Slow work goes through track(), and counters such as
 * m_checkGeneration and m_queries tell a late answer from the current one. A list that fits one
 * page is searched and sorted in memory, while for a longer one the store does both. buildScreen()
 * has to run before anything that uses the tabs.
 */
#include "ui/trade/trade_voucher_screen.h"

#include "core/console.h"
#include "core/row_values.h"
#include "services/activity/supabase_recent_activities_service.h"
#include "services/base/financial_year_service.h"
#include "services/ledger/account_service.h"
#include "services/ledger/unknown_account.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "services/trade/trade_list_pages.h"
#include "services/trade/trade_lookups.h"
#include "services/trade/trade_posting.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/unsaved_work_guard.h"
#include "ui/tables/centralized_add_tab.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"
#include "ui/trade/trade_entry_form.h"
#include "ui/trade/trade_item_pickers.h"
#include "ui/trade/trade_item_table.h"
#include "ui/trade/trade_list_tab.h"
#include "ui/trade/trade_masters.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace torvane {

// Sets up the state only. The widgets come from buildScreen(), and the form and the list not
// before their tabs build them, which is why m_entry and m_list are tested before use.
TradeVoucherScreen::TradeVoucherScreen(
    TradeKind kind, const Row &organization, std::unique_ptr<TradeFormState> form, QWidget *parent)
    : QWidget(parent)
    , m_traits(TradeScreenTraits::of(kind))
    , m_organization(organization)
    , m_form(std::move(form))
    , m_listFigures(kind)
{ }

TradeVoucherScreen::~TradeVoucherScreen() = default;

QString TradeVoucherScreen::voucherNumberOf(const Row &voucher)
{
    return RowValues::first(voucher, {"voucher_number", "voucherNumber"}).toString();
}

void TradeVoucherScreen::buildScreen()
{
    m_pickers = new TradeItemPickers(this);
    // The rest of the code relies on the order of the pages: index 0 is the form and index 1 the
    // list.
    m_tabs = new CentralizedTabBarView(
        {
            {m_traits.formTab, masterGlyphIcon(QStringLiteral("🛒"), AppTheme::Role::BrandText),
                [this]() -> QWidget * {
                    m_entry = createEntryForm();
                    return new CentralizedAddTab(m_entry);
                }},
            {m_traits.listTab, masterGlyphIcon(QStringLiteral("🧾"), AppTheme::Role::BrandText),
                [this]() -> QWidget * {
                    m_list = new CentralizedExistingTab(ExistingTabConfig {});
                    return m_list;
                }},
        },
        CentralizedTabBarView::Pages::KeptOnceShown);
    // The form may be built after the screen is shown, when showEvent() found no box to focus. A
    // screen not yet visible is left to showEvent().
    connect(m_tabs, &CentralizedTabBarView::pageBuilt, this, [this](int index) {
        if (index == 0 && isVisible())
            focusFirstBox();
    });
    // The list is read when its tab is first shown, not with the form.
    connect(m_tabs, &CentralizedTabBarView::currentChanged, this, [this](int index) {
        // Going back to the form also comes through here and merely redraws the list.
        if (index == 1 && (m_traits.listReloadsOnItsTab || !m_listRead))
            reloadList();
        else
            redrawList();
    });
    m_frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = m_traits.headerTitle,
            .shortTitle = m_traits.shortTitle,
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
        // The key works from the list tab too, so the form is brought up first and a refusal's
        // focus lands on a box in view.
        m_tabs->setCurrentIndex(0);
        submit();
    });
    connect(&m_form->voucherNumberController, &TextController::changed, this,
        [this](const QString &text) {
            // Spaces alone count as an empty box, and a number is checked without the spaces
            // around it.
            const QString number = text.trimmed();
            if (!number.isEmpty()) {
                validateVoucherNumber(number);
                return;
            }
            // Outdates a check still under way: if 12 is typed and then erased, the answer for 12
            // must not mark the empty box.
            ++m_checkGeneration;
            m_form->isVoucherNumberValid = false;
            m_form->isValidatingVoucherNumber = false;
            if (m_entry)
                m_entry->showNumberTaken(false);
            redrawForm();
        });
    new UnsavedWorkGuard(this, [this] { return m_form->holdsUnsavedWork(); });
    // Takes the new form as the saved state before the first data is asked for, so that an
    // untouched form does not count as unsaved work.
    formFilled();
    loadInitialData();
    redrawList();
}

void TradeVoucherScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    focusFirstBox();
}

// Puts the cursor in the voucher-number box, but leaves alone a box that already has the focus, so
// showing the screen again does not pull the user out of it. Does nothing on the list tab or
// before the form is built.
void TradeVoucherScreen::focusFirstBox()
{
    // The screen itself may hold the focus until its form is built, so that its keys answer.
    const QWidget *focused = QApplication::focusWidget();
    const bool inside = focused && focused != this && isAncestorOf(focused);
    if (m_entry && !inside && m_tabs->currentIndex() == 0)
        m_entry->focusBox(QStringLiteral("voucherNumberField"));
}

// Pairs with releaseKeysUnlessSheet(), which ends the hold when no sheet came up.
void TradeVoucherScreen::holdKeysForSheet()
{
    m_typeAhead.holdUntilSheet(Navigator::of(this));
}

void TradeVoucherScreen::releaseKeysUnlessSheet()
{
    const Navigator *navigator = Navigator::of(this);
    if (!navigator || navigator->openSheets().isEmpty())
        m_typeAhead.release();
}

// To be called after code, not the user, has filled the form: what it holds now becomes the saved
// state.
void TradeVoucherScreen::formFilled()
{
    m_form->markSaved();
}

// The actions hold the screen itself and look up m_pickers when they fire, not here.
TradeEntryForm::Actions TradeVoucherScreen::formActions()
{
    TradeEntryForm::Actions actions;
    actions.selectVoucherDate = [this](bool openPartyAfter) { selectVoucherDate(openPartyAfter); };
    actions.selectProduct = [this](int row) { m_pickers->selectProduct(row); };
    actions.openQuantity = [this](int row) { m_pickers->showQuantityDialog(row); };
    actions.selectUnit = [this](int row) { m_pickers->selectUnit(row); };
    actions.selectBillSundry = [this](int index) { m_pickers->showBillSundryDropdown(index); };
    actions.save = [this] { submit(); };
    return actions;
}

QDateTime TradeVoucherScreen::now() const
{
    return QDateTime::currentDateTime();
}

// Delays run on the navigator's clock where there is a navigator that brings one, not on a timer
// of the screen's own.
void TradeVoucherScreen::after(int milliseconds, std::function<void()> step)
{
    const Navigator *navigator = Navigator::of(this);
    Clock::orSystem(navigator ? navigator->clock() : nullptr)
        ->after(milliseconds, this, std::move(step));
}

void TradeVoucherScreen::redrawForm()
{
    if (m_entry)
        m_entry->sync();
}

// Looks up whether a number is in use, once per change of the box. Each call takes a new
// generation, so if 1 and then 12 are typed quickly, an answer for 1 that comes last is ignored.
void TradeVoucherScreen::validateVoucherNumber(const QString &number)
{
    const int generation = ++m_checkGeneration;
    m_form->isValidatingVoucherNumber = true;
    // The message about the former number goes at once, not when the new answer comes.
    if (m_entry)
        m_entry->showNumberTaken(false);
    redrawForm();
    const TradeKind kind = m_traits.kind;
    // Copied here because the job runs off the UI thread and must not read the form.
    const std::optional<QString> editing = m_form->editingId();
    const std::optional<QString> own = m_form->ownNumber();
    track([kind, number, editing,
              own] { return TradeLookups::numberTaken(kind, number, editing, own); },
        [this, generation](const AsyncResult<bool> &taken) {
            // Only the answer for the number now in the field counts.
            if (generation != m_checkGeneration)
                return;
            if (!taken.ok())
                Console::print(
                    QStringLiteral("Error checking voucher existence: %1").arg(taken.error()));
            m_form->isValidatingVoucherNumber = false;
            // A failed check leaves the number not valid, yet does not show it as taken, since
            // nothing is known about it.
            m_form->isVoucherNumberValid = taken.ok() && !taken.value();
            m_form->voucherNumberChecked = true;
            if (m_entry)
                m_entry->showNumberTaken(taken.ok() && taken.value());
            redrawForm();
        });
}

void TradeVoucherScreen::loadBillSundry()
{
    track([] { return TradeMasters::loadBillSundry(); },
        [this](const AsyncResult<TradeMasters::SundryLists> &result) {
            if (!result.ok())
                Console::failure(
                    QStringLiteral("Error loading bill sundries: %1").arg(result.error()));
            // A failed load gives empty lists, which replace those the form had.
            const TradeMasters::SundryLists lists = result.valueOr({});
            m_form->billSundryAccounts = lists.billSundries;
            m_form->billSundryPositivity = lists.positivity;
            m_form->taxAccounts = lists.taxAccounts;
            m_form->allBillSundryAccounts = lists.billSundries + lists.taxAccounts;
            keepingSaved([this] { redrawForm(); });
        });
}

// Here each nature needs the account list. An answer of false makes autoAddGstAccounts() rebuild
// at once, with an empty list and no load.
bool TradeVoucherScreen::gstNeedsAccounts(const QString &) const
{
    return true;
}

// Rebuilds the GST rows for a nature, loading the accounts first where they are needed. If the
// nature changes from A to B while A's accounts load, only B's answer builds rows. A failed load
// leaves the rows as they are.
void TradeVoucherScreen::autoAddGstAccounts(const QString &gstNature)
{
    // Raised before the branch below, so that a rebuild without a load also outdates a load still
    // running.
    const int generation = ++m_gstGeneration;
    if (!gstNeedsAccounts(gstNature)) {
        keepingSaved([this, &gstNature] { rebuildGstRows({}, gstNature); });
        redrawForm();
        return;
    }
    track([] { return AccountService::getAccounts(); },
        [this, generation, gstNature](const AsyncResult<RowList> &accounts) {
            if (generation != m_gstGeneration)
                return; // a later rebuild owns the GST rows
            if (!accounts.ok()) {
                Console::failure(
                    QStringLiteral("Error auto-adding GST accounts: %1").arg(accounts.error()));
                return;
            }
            keepingSaved([&] { rebuildGstRows(accounts.value(), gstNature); });
            redrawForm();
        });
}

void TradeVoucherScreen::pickGstNature(const QStringList &natures)
{
    AccountPickerOptions options;
    options.selectedValue = TradeItemPickers::marked(m_form->gstNature);
    AccountSelectionBottomSheet::show(
        this, natures,
        [this](const QString &nature) {
            m_form->gstNature = nature;
            redrawForm();
            // The choice is drawn first and the rows follow 100 ms later. The nature is copied
            // because the argument is gone by then.
            after(100, [this, nature] { autoAddGstAccounts(nature); });
            if (m_entry)
                m_entry->focusBox(QStringLiteral("notesField"));
        },
        QStringLiteral("GST Nature"), options);
}

void TradeVoucherScreen::pickMaterialCentre(
    const QStringList &names, const QString &title, const AccountPickerOptions &options)
{
    AccountSelectionBottomSheet::show(
        this, names,
        [this](const QString &name) {
            m_form->materialCentreController.setText(name);
            redrawForm();
        },
        title, options);
}

// Opens the picker on the form's date, or on today when it has no valid one. With openPartyAfter,
// choosing a date leads on to the party picker.
void TradeVoucherScreen::selectVoucherDate(bool openPartyAfter)
{
    BottomSheet *sheet = DatePickerBottomSheet::show(
        this, m_form->voucherDate.isValid() ? m_form->voucherDate : now(), m_traits.dateTitle);
    if (!sheet)
        return;
    connect(sheet, &BottomSheet::finished, this, [this, openPartyAfter](const QVariant &date) {
        // A sheet closed without a choice brings no valid date: the old one stays and the party
        // picker is not opened.
        if (!date.isValid())
            return;
        m_form->voucherDate = date.toDateTime();
        redrawForm();
        if (!openPartyAfter)
            return;
        // What is typed before the party picker is up goes into its search.
        holdKeysForSheet();
        after(300, [this] {
            openPartyPicker();
            // While work is under way the picker may still come, so the keys stay held; otherwise
            // they are released if no sheet is open.
            if (!isBusy())
                releaseKeysUnlessSheet();
        });
    });
}

// Where the form's save button and F2 meet. It checks in order that no save is running or awaiting
// confirmation, that no quantity is refused and that readyToSave() agrees, and then saves or asks
// first, as the kind wants.
void TradeVoucherScreen::submit()
{
    if (m_form->isSaving || m_saveSheet)
        return;
    if (const auto refusal = m_form->quantityRefusal()) {
        MessageComponent::error(this, *refusal);
        // The focus goes to the quantity box of the first row lacking one. Without a form, a table
        // or such a box, the message alone is shown.
        if (m_entry && m_entry->itemTable())
            if (auto *box = m_entry->itemTable()->field(
                    m_form->firstRowWithoutQuantity(), QStringLiteral("qtyField")))
                box->editor()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!readyToSave())
        return;
    if (m_traits.confirmsSave)
        m_saveSheet = ConfirmationSheet::showSave(this, [this] { save(); });
    else
        save();
}

// Writes the voucher in a job that ends in one of three ways: an error that was raised, a refused
// date, or a result handed to applySaveResult().
void TradeVoucherScreen::save()
{
    // Tested again, as the confirmation sheet calls this some time after submit() made its test.
    if (m_form->isSaving)
        return;
    // Without maps there is nothing to save. isSaving is not set yet, so the form stays usable.
    const std::optional<TradeDraft::Maps> maps = saveMaps();
    if (!maps)
        return;
    // This and the values below are copied on the UI thread, so that the job reads neither the
    // form nor the screen.
    const std::optional<QString> editingId = m_form->editingId();
    const std::optional<QString> ownNumber = m_form->ownNumber();
    const bool editing = editingId.has_value();
    const QString number = m_form->voucherNumberController.text().trimmed();
    const QDate day = (m_form->voucherDate.isValid() ? m_form->voucherDate : now()).date();
    const TradeKind kind = m_traits.kind;
    m_form->isSaving = true;
    redrawForm();
    // The date is asked before the save, which refuses such a date too, so the form shows the
    // year's dates rather than the kind's failure text.
    struct Outcome
    {
        std::optional<QString> refusal; // shown instead; nothing was written
        Row result;
    };
    const auto job = [kind, draft = *maps, editingId, ownNumber, day] {
        if (const auto refusal = FinancialYearService::voucherDateRefusal(day))
            return Outcome {refusal, {}};
        return Outcome {std::nullopt, TradePosting::save(kind, draft, editingId, ownNumber)};
    };
    track(job, [this, editing, number](const AsyncResult<Outcome> &outcome) {
        // Cleared ahead of the three cases, so that the form can be saved again after a failure
        // too.
        m_form->isSaving = false;
        if (!outcome.ok()) {
            const QString error = m_traits.saveErrorText.arg(outcome.error());
            Console::failure(error);
            MessageComponent::error(this, error);
        } else if (outcome.value().refusal) {
            MessageComponent::error(this, *outcome.value().refusal);
        } else {
            applySaveResult(outcome.value().result, editing, number);
        }
        redrawForm();
    });
}

// On failure the form is kept, so the entry can be corrected and sent again. The text shown is the
// first there is of what UnknownAccount finds in the error, the service's message and the kind's
// saveFailedText.
void TradeVoucherScreen::applySaveResult(const Row &result, bool editing, const QString &number)
{
    const QString message = result.value(QStringLiteral("message")).toString();
    if (!result.value(QStringLiteral("success")).toBool()) {
        // A party or sundry the books no longer hold is told by name, whatever the kind says.
        const auto missing = UnknownAccount::in(result.value(QStringLiteral("error")).toString());
        MessageComponent::error(
            this, missing.value_or(message.isEmpty() ? m_traits.saveFailedText : message));
        return;
    }
    addActivity(editing ? QStringLiteral("UPDATE") : QStringLiteral("CREATE"), number);
    clearForm();
    MessageComponent::success(this, message.isEmpty() ? m_traits.savedText : message);
    // The step runs after the reload's answer, so the tab opens on a list that has been read anew
    // rather than on the rows from before the save.
    if (m_traits.afterSaveShowsList)
        reloadList([this] { m_tabs->setCurrentIndex(1); });
    else
        reloadList();
}

// Does nothing for a kind without an activity type, such as sales. An organization without a name
// or an owner is logged with empty texts, and a missing number as Unknown.
void TradeVoucherScreen::addActivity(const QString &changeType, const QString &number)
{
    if (m_traits.activityType.isEmpty())
        return;
    const OrganizationState *state = AppState::organization();
    const QString organization = state ? state->organizationName().value_or(QString()) : QString();
    const QString owner = state ? state->ownerName().value_or(QString()) : QString();
    const QString account = number.isEmpty() ? QStringLiteral("Unknown") : number;
    // Local copies, so that the job's [=] captures the texts and not the screen.
    const QString type = m_traits.activityType;
    const QString screen = m_traits.activityScreen;
    // Off the UI thread; a failure is only logged by the activity trail.
    track(
        [=] {
            SupabaseRecentActivitiesService::addRecentActivity(
                type, changeType, account, organization, owner, screen);
        },
        [](const AsyncResult<void> &) {});
}

void TradeVoucherScreen::clearForm()
{
    m_form->resetForm(now());
    redrawForm();
    // The mark comes last, so that it covers the empty form as the redraw left it.
    formFilled();
}

void TradeVoucherScreen::editVoucher(const Row &voucher)
{
    m_tabs->setCurrentIndex(0);
    loadForEditing(voucher);
}

// The row is copied into the confirmation's step, as a reload may replace the list while the
// question is open.
void TradeVoucherScreen::deleteVoucher(const Row &voucher)
{
    ConfirmationSheet::showDelete(this, m_traits.deleteTitle, deleteQuestion(voucher),
        [this, voucher] { performActualDelete(voucher); });
}

void TradeVoucherScreen::performActualDelete(const Row &voucher)
{
    QString id;
    for (const QString &key : m_traits.idKeys)
        if (id = voucher.value(key).toString(); !id.isEmpty())
            break;
    // With no id there is nothing to send the delete to, so it ends before a job starts.
    if (id.isEmpty()) {
        MessageComponent::error(this, m_traits.missingIdText);
        return;
    }
    const QString number = voucherNumberOf(voucher);
    if (m_traits.marksDeletingRow) {
        // redrawList() passes this id on as the loading row until the answer clears it.
        m_deletingId = id;
        redrawList();
    }
    track(deleteJob(id), [this, id, number](const AsyncResult<Row> &result) {
        m_deletingId.reset();
        // An error that was raised is given the same shape as the service's own refusal, so one
        // branch shows both.
        const Row answer = result.valueOr(
            {{QStringLiteral("success"), false}, {QStringLiteral("error"), result.error()}});
        if (!answer.value(QStringLiteral("success")).toBool()) {
            const QString error = answer.value(QStringLiteral("error")).toString();
            MessageComponent::error(this, error.isEmpty() ? m_traits.deleteFailedText : error);
            redrawList();
            return;
        }
        addActivity(QStringLiteral("DELETE"), number);
        MessageComponent::success(this, m_traits.deletedText.arg(number));
        afterDelete(id);
        reloadList();
    });
}

// Called after a successful delete and before the list is read again; here there is nothing more
// to do.
void TradeVoucherScreen::afterDelete(const QString &) { }

TableAction TradeVoucherScreen::rowAction(const QString &glyph, AppTheme::Role fill,
    std::function<void(const Row &voucher)> action, const QString &label)
{
    return {masterGlyphIcon(glyph, AppTheme::Role::OnFill), fill, std::move(action), label};
}

QList<TableAction> TradeVoucherScreen::editAndDeleteActions()
{
    return {rowAction(
                QStringLiteral("✎"), AppTheme::Role::WarningFill,
                [this](const Row &voucher) { editVoucher(voucher); }, QStringLiteral("Edit")),
        rowAction(
            QStringLiteral("🗑"), AppTheme::Role::NegativeFill,
            [this](const Row &voucher) { deleteVoucher(voucher); }, QStringLiteral("Delete"))};
}

// Reads the first page with an empty query and decides whether the list is paged. If two reloads
// overlap, only the later one's answer fills the list, but the step in `then` runs for both.
void TradeVoucherScreen::reloadList(std::function<void()> then)
{
    // Set at the start, not on success, so that where listReloadsOnItsTab is false a failed read
    // is not repeated at each tab switch.
    m_listRead = true;
    m_listLoading = true;
    const int reload = ++m_reloads;
    // Outdates the answers to pages and totals asked for before the reload.
    ++m_queries;
    redrawList();
    const TradeKind kind = m_traits.kind;
    track([kind] { return TradeListPages::page(kind, {}, 0); },
        [this, reload, then = std::move(then)](const AsyncResult<TradeListPages::Page> &result) {
            if (reload == m_reloads) {
                m_listLoading = false;
                // A reload shows every voucher again, whatever was searched.
                if (m_traits.reloadClearsSearch) {
                    m_search.clear();
                    if (m_list) {
                        // Signals are blocked so that emptying the box does not start a search of
                        // its own.
                        const QSignalBlocker quiet(m_list->searchField());
                        m_list->searchField()->clear();
                    }
                }
                const TradeListPages::Page page = result.valueOr({});
                // m_paged holds until the next reload and tells that the store has more than one
                // page of vouchers, while m_morePages changes with each page read.
                m_paged = m_morePages = page.more;
                m_query = {};
                m_wholeSorts.clear();
                m_storeTotals.reset();
                // Raised a second time to outdate a search or sort started while the reload ran.
                // It must come before readTotals(), which remembers the counter's value.
                ++m_queries;
                setLoaded(page.vouchers);
                if (m_paged && m_showTotalRow)
                    readTotals();
            }
            if (then)
                then();
        });
}

// The totals belong to the former query, so they are dropped, and the totals row stays away from
// the next redraw until new figures arrive.
void TradeVoucherScreen::showQuery(const TradeListQuery &query)
{
    m_query = query;
    m_storeTotals.reset();
    readFirstPage();
}

// Reads from offset 0 for m_query and replaces the rows. m_paged is left alone even if the matches
// fit one page: memory then holds just those matches, so the next search has to go to the store
// again.
void TradeVoucherScreen::readFirstPage()
{
    const int query = ++m_queries;
    m_readingPage = true;
    const TradeKind kind = m_traits.kind;
    track([kind, asked = m_query] { return TradeListPages::page(kind, asked, 0); },
        [this, query](const AsyncResult<TradeListPages::Page> &result) {
            if (query != m_queries)
                return;
            m_readingPage = false;
            if (!result.ok())
                Console::failure(QStringLiteral("Error loading the list: %1").arg(result.error()));
            const TradeListPages::Page page = result.valueOr({});
            m_morePages = page.more;
            setLoaded(page.vouchers);
            if (m_showTotalRow)
                readTotals();
        });
}

// The count of loaded rows is the offset: with 50 loaded, the next page starts at 50. m_queries is
// not raised, so totals being read for the same query still count.
void TradeVoucherScreen::readNextPage()
{
    // A page already being read stops a second call, which would ask for the same offset and show
    // its rows twice.
    if (!m_paged || !m_morePages || m_readingPage)
        return;
    const int query = m_queries;
    m_readingPage = true;
    const TradeKind kind = m_traits.kind;
    const int offset = int(m_loaded.size());
    track([kind, asked = m_query, offset] { return TradeListPages::page(kind, asked, offset); },
        [this, query](const AsyncResult<TradeListPages::Page> &result) {
            if (query != m_queries)
                return;
            m_readingPage = false;
            if (!result.ok())
                Console::failure(QStringLiteral("Error loading the list: %1").arg(result.error()));
            // A failed read ends the paging rather than asking again and again.
            const TradeListPages::Page page = result.valueOr({});
            m_morePages = page.more;
            m_loaded.append(page.vouchers);
            // The store has done the searching and sorting, so the loaded rows are the shown ones.
            m_shown = m_loaded;
            // True for this one redraw, so that rows added at the end are told apart from a new
            // list.
            m_appending = true;
            redrawList();
            m_appending = false;
        });
}

// Asks the store for sums over the whole query, as the rows in memory may be just a part of it.
// The answer counts only while m_queries is unchanged, so figures of an older search never stand
// under a newer one.
void TradeVoucherScreen::readTotals()
{
    const int query = m_queries;
    const TradeKind kind = m_traits.kind;
    track([kind, asked = m_query] { return TradeListPages::totals(kind, asked); },
        [this, query](const AsyncResult<TradeListPages::Totals> &result) {
            if (query != m_queries)
                return;
            if (!result.ok()) {
                Console::failure(
                    QStringLiteral("Error loading the list's totals: %1").arg(result.error()));
                return;
            }
            const TradeListPages::Totals &totals = result.value();
            // The party column's words, as the kind's totals row of no vouchers has them.
            const QString partyKey = m_traits.listTexts.partyKey;
            const QString party = m_listFigures.totalRow({}).value(partyKey).toString();
            m_storeTotals = TradeListRow::totalsRow(
                totals.vouchers, partyKey, party, totals.quantities, totals.items, totals.sundries);
            redrawList();
        });
}

void TradeVoucherScreen::setLoaded(const RowList &vouchers)
{
    m_loaded = vouchers;
    setShown(vouchers);
}

// Changes the shown rows only; m_loaded keeps the whole list for the next search.
void TradeVoucherScreen::setShown(const RowList &vouchers)
{
    m_shown = vouchers;
    redrawList();
}

// A short list is filtered from m_loaded, not m_shown, so going from "ab" back to "a" brings rows
// back. A paged one asks the store, with the sorting kept in m_wholeSorts; a sorting chosen during
// a search is dropped at the next keystroke.
void TradeVoucherScreen::searchList(const QString &text)
{
    m_search = text;
    if (m_paged) {
        TradeListQuery query;
        query.search = text;
        query.sorts = m_wholeSorts;
        showQuery(query);
        return;
    }
    setShown(m_listFigures.search(m_loaded, text));
}

// A short list is sorted in place, while a paged one is read again from its first page in the new
// order.
void TradeVoucherScreen::sortList(const QString &key, bool ascending)
{
    if (m_paged) {
        const TradeListQuery sorted = m_query.sortedBy(key, ascending);
        if (m_traits.sortKeepsWholeList && m_search.isEmpty())
            m_wholeSorts = sorted.sorts;
        showQuery(sorted);
        return;
    }
    m_listFigures.sort(m_shown, key, ascending);
    // Not during a search: m_shown then has just the matches, and copying it back would lose the
    // other vouchers.
    if (m_traits.sortKeepsWholeList && m_search.isEmpty())
        m_loaded = m_shown;
    redrawList();
}

void TradeVoucherScreen::setShowTotalRow(bool on)
{
    m_showTotalRow = on;
    // Only a paged list needs the store's figures, and those already held for the query are used
    // again. A short list's totals are worked out from its shown rows.
    if (on && m_paged && !m_storeTotals)
        readTotals();
    redrawList();
}

// Builds the list's whole configuration anew from the screen's state, so a change to that state
// shows only after this is called. Does nothing before the list tab has been built.
void TradeVoucherScreen::redrawList()
{
    if (!m_list)
        return;
    // A long list's totals row waits for the store's figures.
    const bool totals = m_showTotalRow && (!m_paged || m_storeTotals);
    const TradeListFigures &figures = m_listFigures;
    std::function<Row(const RowList &)> totalRow
        = [figures](const RowList &shown) { return figures.totalRow(shown); };
    // The rows passed in are just the loaded part of a paged list, so they are ignored and the
    // store's row is returned.
    if (m_paged)
        totalRow = [kept = m_storeTotals.value_or(Row())](const RowList &) { return kept; };
    TradeListTab::View view {m_shown, m_listLoading, totals, m_quantityExpressions,
        m_traits.listTexts,
        [figures](const Row &voucher, qsizetype at) { return figures.listRow(voucher, at); },
        totalRow};
    TradeListTab::Actions actions;
    actions.open = [this](const Row &voucher) { openVoucher(voucher); };
    actions.rowActions = rowActions();
    actions.refresh = [this] { reloadList(); };
    actions.exportList = [this] { exportList(); };
    actions.filter = [this] { showFilterOptions(); };
    actions.search = [this](const QString &text) { searchList(text); };
    actions.sort = [this](const QString &key, bool ascending) { sortList(key, ascending); };
    actions.swapQuantity = [this] {
        m_quantityExpressions = !m_quantityExpressions;
        redrawList();
    };
    actions.create = [this] { m_tabs->setCurrentIndex(0); };
    ExistingTabConfig config = TradeListTab::config(view, actions);
    if (m_deletingId)
        config.loadingRowId = m_deletingId;
    // Left unset after the last page, so the list has nothing to call for more rows.
    if (m_paged && m_morePages)
        config.onFetchMore = [this] { readNextPage(); };
    config.rowsAppended = m_appending;
    m_list->setConfig(config);
}

} // namespace torvane
