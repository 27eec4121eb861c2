/*
 * Runs the account list and the form that adds and edits accounts. Service calls go through
 * runAsync: the first callable does the work, and the second takes the result and updates members
 * and widgets. m_accounts holds the last rows read, and refreshList() derives the shown rows from
 * it, the type filter and the search text, so a change to one of these needs a refreshList() to
 * become visible. The form serves both add and edit; m_isEditMode together with
 * m_editingAccountName decides which of the two submitForm() performs.
 */
#include "ui/masters/window_account_management.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "services/activity/supabase_recent_activities_service.h"
#include "services/base/indian_state.h"
#include "services/ledger/account_service.h"
#include "services/masters/account_list_rules.h"
#include "services/masters/account_master_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/masters/window_account_management_form.h"
#include "ui/masters/window_account_management_list.h"
#include "ui/navigation/destination_registry.h"
#include "ui/onboarding/state_selection_bottom_sheet.h"
#include "ui/pickers/group_selection_bottom_sheet.h"
#include "ui/tables/centralized_existing_tab.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Stored with each activity this screen records, for creating, updating and deleting alike.
const QString kScreenName = QStringLiteral("Account Management");

// The kind word of an update message, from the name the edit began with.
QString kindOf(const QString &name)
{
    // Looks for the words anywhere in the name and minds case: "Petty Cash" gives "System", while
    // "petty cash" gives "User". "System" is listed in both spellings for that reason.
    for (const char *word : {"System", "system", "Cash", "Bank"}) {
        if (name.contains(QLatin1String(word)))
            return QStringLiteral("System");
    }
    return QStringLiteral("User");
}

} // namespace

WindowAccountManagement::WindowAccountManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("windowAccountManagement");
    MasterFrame::Layout layout {.headerTitle = kTitle,
        .shortTitle = QStringLiteral("Account Manager"),
        .narrowHeaderTitle = QStringLiteral("Account Management"),
        .narrowHeaderShowsOrganization = false,
        .collapsibleSidebar = true};
    // The tabs get callables instead of widgets, so the form and the list come from formTab() and
    // listTab() when a page is asked for. The order fixes the page numbers used below: 0 is the
    // form, 1 the list.
    m_frame = new MasterFrame(organization, layout,
        {QStringLiteral("Add New"), {}, nullptr, QStringLiteral("👤"),
            QStringLiteral("accountTabAddNew"), [this] { return formTab(); }},
        {QStringLiteral("All Accounts"), {}, nullptr, QStringLiteral("🏦"),
            QStringLiteral("accountTabAll"), [this] { return listTab(); }},
        this);
    // form(), listTab() and the hooks below all work through m_tabs, so it has to be set before
    // them.
    m_tabs = m_frame->tabPages();
    // This button takes the path that refuses a second refresh while one runs and reports success.
    // The onRefresh hook below uses forceRefreshAccounts(), which empties the list first.
    connect(m_frame->addAppBarAction(QStringLiteral("⟳"), QStringLiteral("Refresh Accounts"),
                QStringLiteral("accountRefreshButton")),
        &QToolButton::clicked, this, [this] { refreshAccounts(); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);

    MasterScreenHooks hooks;
    hooks.onOpen = {[this] { fetchGroupAccounts(); }, [this] { loadExistingAccounts(); }};
    hooks.afterFirstFrame = {[this] { loadExistingAccounts(); }};
    hooks.onResume = {[this] { loadExistingAccounts(); }};
    using L = MasterScreenLifecycle;
    // Handed over as a callable because listTab() builds the list on its first call; calling it
    // here would build the list along with the screen.
    const auto table = [this] { return listTab()->table(); };
    // Starting an add also drops an edit in progress. If the two edit marks stayed, the next save
    // would update the earlier account instead of creating one.
    hooks.onAdd = L::openForm(m_tabs, [this] {
        form()->clear();
        m_isEditMode = false;
        m_editingAccountName.reset();
    });
    hooks.onSave = [this] { submitForm(); };
    hooks.onEdit = L::onHighlightedRow(table, [this](const Row &row) { editAccount(row); });
    hooks.onDelete = L::onHighlightedRow(table, [this](const Row &row) { deleteAccount(row); });
    hooks.onRefresh = [this] { forceRefreshAccounts(); };
    hooks.onSearch = L::openSearch(m_tabs, [this] { return listTab()->searchField(); });
    hooks.claimsBack = true;
    MasterScreenLifecycle::attach(this, hooks);
}

WindowAccountManagementForm *WindowAccountManagement::form()
{
    // Asking for page 0 makes the tab build its content through formTab(), which sets m_form as a
    // side effect. The page that comes back is not needed.
    if (!m_form)
        m_tabs->keptPage(0);
    return m_form;
}

QWidget *WindowAccountManagement::formTab()
{
    // The form only reports what was tapped. The pickers and the save live in this class, which
    // writes the chosen values back into the form.
    m_form = new WindowAccountManagementForm;
    connect(
        m_form, &WindowAccountManagementForm::groupTapped, this, [this] { openGroupPicker(true); });
    connect(m_form, &WindowAccountManagementForm::stateTapped, this, [this] { openStatePicker(); });
    connect(m_form, &WindowAccountManagementForm::submitRequested, this, [this] { submitForm(); });
    return m_form;
}

RowList WindowAccountManagement::filteredAccounts() const
{
    // Worked out anew on each call, so it reflects the current filter and search text without a
    // cached copy to keep in step.
    return AccountListRules::filtered(m_accounts, m_typeFilter, m_searchQuery);
}

void WindowAccountManagement::fetchGroupAccounts()
{
    // Signed out, no request is made and the names of an earlier session are dropped.
    if (!SupabaseService::isAuthenticated()) {
        m_groupNames.clear();
        return;
    }
    runAsync(
        this, [] { return AccountService::loadGroupAccounts(); },
        [this](const AsyncResult<RowList> &result) {
            if (!result.ok())
                Console::failure(
                    QStringLiteral("Error fetching group accounts: ") + result.error());
            // The names are replaced as a whole, and rows without a group name are skipped. A
            // failed read yields no rows, so the names end up empty.
            m_groupNames.clear();
            for (const Row &row : result.valueOr({})) {
                const QString name = row.value(QStringLiteral("group_name")).toString();
                if (!name.isEmpty())
                    m_groupNames.append(name);
            }
            // A form built later starts with no group.
            if (m_form && !m_form->group().isEmpty() && !m_groupNames.contains(m_form->group()))
                form()->setGroup({});
        });
}

// Whichever way it ends, the load updates m_accounts, emits accountsLoaded and then calls `done`
// if one was given. Callers that hold a flag during the load rely on that call to release it.
void WindowAccountManagement::loadExistingAccounts(std::function<void(bool)> done)
{
    if (!SupabaseService::isAuthenticated()) {
        // Without a session the list is emptied at once, and `done` is called before this method
        // returns, not later as after a read.
        m_accounts.clear();
        refreshList();
        emit accountsLoaded();
        if (done)
            done(false);
        return;
    }
    runAsync(
        // The rows become the list's maps on the worker: the screen only shows them.
        this, [] { return AccountListRules::displayMaps(AccountService::getAccounts()); },
        [this, done](const AsyncResult<RowList> &result) {
            if (!result.ok())
                Console::failure(QStringLiteral("Error loading accounts: ") + result.error());
            RowList read = result.valueOr({});
            Console::print(QStringLiteral("Account Found %1").arg(read.size()));
            // The read after the first frame mostly finds what the first one did: the list is
            // not filled again with the same rows.
            const bool same = m_accountsRead && read == m_accounts;
            // The comparison above has to come before this move, because afterwards `read` no
            // longer holds the rows.
            m_accounts = std::move(read);
            // Until this is set, a read never counts as unchanged, so the first one fills the list
            // even when it finds no accounts and m_accounts is empty too.
            m_accountsRead = true;
            if (!same)
                refreshList();
            emit accountsLoaded();
            if (done)
                done(result.ok());
        });
}

void WindowAccountManagement::refreshAccounts()
{
    if (m_isRefreshing)
        return;
    // Set before the load starts, because a signed-out load calls back immediately. Set
    // afterwards, the flag would stay true and block later refreshes.
    m_isRefreshing = true;
    loadExistingAccounts([this](bool ok) {
        m_isRefreshing = false;
        // A failed read leaves the list empty; saying it was refreshed would be false.
        if (ok)
            MessageComponent::success(this, QStringLiteral("Accounts refreshed!"));
    });
}

void WindowAccountManagement::forceRefreshAccounts()
{
    // The old rows vanish right away and the read follows 100 ms later. Clearing m_accounts also
    // makes a read that finds rows differ from it, so the list is filled again even if nothing
    // changed in the store. m_isRefreshing is not touched on this path.
    m_accounts.clear();
    refreshList();
    // With `this` as the timer's context, Qt drops the call if the screen is destroyed during the
    // wait.
    QTimer::singleShot(100, this, [this] {
        loadExistingAccounts();
        Console::done(QStringLiteral("Accounts refreshed successfully. Total accounts: %1")
                          .arg(m_accounts.size()));
    });
}

void WindowAccountManagement::setTypeFilter(const QString &option)
{
    // Filters the rows already in memory; no new read is started.
    m_typeFilter = option;
    refreshList();
}

CentralizedExistingTab *WindowAccountManagement::listTab()
{
    if (!m_list) {
        // m_list is assigned before refreshList(), which returns at once while it is null.
        // Accounts read before the tab was first shown appear now, since they waited in
        // m_accounts.
        m_list = new CentralizedExistingTab({});
        m_list->setObjectName("accountListTab");
        // Filled before it joins its tab, so what it shows is styled once, with the tab.
        refreshList();
        m_tabs->keepBuilt(1, m_list);
    }
    return m_list;
}

void WindowAccountManagement::refreshList()
{
    // Loads may finish before the list tab exists. Returning here keeps them from building it;
    // listTab() fills it later.
    if (!m_list)
        return;
    // The whole configuration is made anew and set each time, callbacks included, so a change to
    // rows or actions belongs here and not on m_list directly.
    ExistingTabConfig c;
    c.title = QStringLiteral("Account Management");
    c.subtitle = QStringLiteral("Manage and track all your accounts");
    c.columns = WindowAccountManagementList::columns();
    c.rows = filteredAccounts();
    c.onRowTap = [this](const Row &row) { navigateToVoucherView(row); };
    c.actions = {
        {masterGlyphIcon(QStringLiteral("✎"), AppTheme::Role::OnFill), AppTheme::Role::Accent,
            [this](const Row &row) { guarded(row, "edit", &WindowAccountManagement::editAccount); },
            QStringLiteral("Edit")},
        {masterGlyphIcon(QStringLiteral("🗑"), AppTheme::Role::OnFill),
            AppTheme::Role::NegativeFill,
            [this](const Row &row) {
                guarded(row, "delete", &WindowAccountManagement::deleteAccount);
            },
            QStringLiteral("Delete")},
        {masterGlyphIcon(QStringLiteral("⇄"), AppTheme::Role::OnFill), AppTheme::Role::WarningFill,
            [this](const Row &row) {
                // The status switch does its own check instead of using guarded(), because it
                // needs the new state as a second argument, which guarded()'s method pointer has
                // no room for.
                if (AccountListRules::isProtected(row)) {
                    WindowAccountManagementList::showNotAllowed(this, "toggle status of");
                    return;
                }
                // A row without isEnabled counts as enabled, so its first switch sends false.
                toggleAccountStatus(row, !row.value("isEnabled", true).toBool());
            },
            QStringLiteral("Switch on or off")},
    };
    c.onRefresh = [this] { forceRefreshAccounts(); };
    c.onFilter = [this] {
        WindowAccountManagementList::showTypeFilter(
            this, m_typeFilter, [this](const QString &option) { setTypeFilter(option); });
    };
    c.searchHint = QStringLiteral("Search accounts...");
    // The text is kept in m_searchQuery, so it still applies when a later load or a filter change
    // refreshes the list.
    c.onSearch = [this](const QString &text) {
        m_searchQuery = text;
        refreshList();
    };
    m_list->setConfig(c);
}

void WindowAccountManagement::guarded(
    const Row &display, const QString &action, void (WindowAccountManagement::*run)(const Row &))
{
    // One check shared by the edit and delete buttons: a protected account gets the notice with
    // `action` as its word, and `run` is not called.
    if (AccountListRules::isProtected(display)) {
        WindowAccountManagementList::showNotAllowed(this, action);
        return;
    }
    (this->*run)(display);
}

void WindowAccountManagement::submitForm()
{
    // The checks run in a fixed order and stop at the first problem, so one message shows at a
    // time. They come before m_isSaving is set, so these early returns have nothing to undo, and
    // they do not emit actionFinished.
    if (m_isSaving)
        return;
    const AccountForm values = form()->values();
    if (values.group.isEmpty()) {
        MessageComponent::error(
            this, QStringLiteral("Please select a group account before saving"));
        return;
    }
    if (values.accountName.isEmpty()) {
        MessageComponent::error(this, QStringLiteral("Please enter account name before saving"));
        return;
    }
    // gstinProblem() gives a message only when there is something to report; an empty optional
    // lets the save go on.
    if (const auto problem = form()->gstinProblem()) {
        MessageComponent::error(this, *problem);
        return;
    }
    if (!SupabaseService::isAuthenticated()) {
        MessageComponent::error(this, QStringLiteral("Not authenticated. Please login again."));
        return;
    }
    m_isSaving = true;
    form()->setSaving(true);
    // Copies are taken now because the edit marks may change while the save runs. The worker's
    // callable uses only these copies and does not touch the screen's members.
    const bool editing = m_isEditMode && m_editingAccountName.has_value();
    const QString original = m_editingAccountName.value_or(QString());
    const QString organization = organizationName();
    const QString owner = ownerName();
    runAsync(
        this,
        [=] {
            // `original` is the name the edit began with and can differ from values.accountName
            // when the user renames the account, so an update needs both.
            if (editing)
                AccountMasterService::updateAccount(original, values);
            else
                AccountMasterService::createAccount(values);
            // Comes after the account call, so a save that throws leaves no activity behind.
            SupabaseRecentActivitiesService::addRecentActivity(
                editing ? QStringLiteral("ACCOUNT_UPDATED") : QStringLiteral("ACCOUNT_CREATED"),
                editing ? QStringLiteral("UPDATE") : QStringLiteral("CREATE"), values.accountName,
                organization, owner, kScreenName);
        },
        [=, this](const AsyncResult<void> &result) {
            // Released before the result is looked at, so a failed save can be tried again. On
            // failure the form and the edit marks are left as they are, and the next attempt is
            // still the same add or edit.
            m_isSaving = false;
            form()->setSaving(false);
            if (!result.ok()) {
                MessageComponent::error(this,
                    (editing ? QStringLiteral("Error updating account: ")
                             : QStringLiteral("Error creating account: "))
                        + result.error(),
                    5000);
                emit actionFinished();
                return;
            }
            // Form and edit marks are reset together, so the next submit creates an account. The
            // list is then read again to pick up the saved row before page 1 is brought forward.
            form()->clear();
            m_isEditMode = false;
            m_editingAccountName.reset();
            form()->setEditMode(false);
            forceRefreshAccounts();
            m_tabs->setCurrentIndex(1);
            // The kind word comes from the old name: renaming "Cash" to "Till" reports System
            // Account "Till" updated successfully! The two-argument arg() replaces both places in
            // one pass, so a "%2" typed in a name stays as typed.
            MessageComponent::success(this,
                editing
                    ? QStringLiteral("%1 Account \"%2\" updated successfully!")
                          .arg(kindOf(original), values.accountName)
                    : QStringLiteral("Account \"%1\" added successfully!").arg(values.accountName));
            emit actionFinished();
        });
}

void WindowAccountManagement::editAccount(const Row &display)
{
    // Transport and bank accounts are turned away with a notice before the form is touched, so
    // values being typed there survive.
    if (AccountListRules::isTransport(display)) {
        WindowAccountManagementList::showTransportRedirect(this, QStringLiteral("edit"));
        return;
    }
    if (AccountListRules::isBank(display)) {
        WindowAccountManagementList::showBankRedirect(this, QStringLiteral("edit"));
        return;
    }
    form()->fill(display);
    // Kept apart from the form's own name field, which the user may change before saving.
    // submitForm() treats the save as an update only when this name and m_isEditMode are both set.
    m_editingAccountName = display.value(QStringLiteral("accountName")).toString();
    m_isEditMode = true;
    form()->setEditMode(true);
    m_tabs->setCurrentIndex(0);
}

// Works in three steps, each started from the one before: ask the service whether the account is
// in use, show the dialog with that answer, and delete once the dialog calls back. If it never
// calls back, nothing is deleted and actionFinished is not emitted.
void WindowAccountManagement::deleteAccount(const Row &display)
{
    if (AccountListRules::isTransport(display)) {
        WindowAccountManagementList::showTransportRedirect(this, QStringLiteral("delete"));
        return;
    }
    if (AccountListRules::isBank(display)) {
        WindowAccountManagementList::showBankRedirect(this, QStringLiteral("delete"));
        return;
    }
    const QString name = display.value(QStringLiteral("accountName")).toString();
    runAsync(
        this, [name] { return AccountMasterService::isAccountInUse(name); },
        [this, display, name](const AsyncResult<bool> &inUse) {
            if (!inUse.ok()) {
                // A check that cannot be made never lets the delete through.
                MessageComponent::error(
                    this, QStringLiteral("Error deleting account: ") + inUse.error());
                emit actionFinished();
                return;
            }
            // Here the kind comes from the row itself, not from words in the name as kindOf() does
            // for updates.
            const QString kind = AccountListRules::isSystem(display) ? QStringLiteral("System")
                                                                     : QStringLiteral("User");
            // Both names are read before the worker starts, which then gets plain copies instead
            // of reaching into the screen or the app state.
            const QString organization = organizationName();
            const QString owner = ownerName();
            WindowAccountManagementList::showDeleteDialog(
                this, display, inUse.value(), [this, name, kind, organization, owner] {
                    runAsync(
                        this,
                        [=] {
                            AccountMasterService::deleteAccount(name);
                            SupabaseRecentActivitiesService::addRecentActivity(
                                QStringLiteral("ACCOUNT_DELETED"), QStringLiteral("DELETE"), name,
                                organization, owner, kScreenName);
                        },
                        [this, name, kind](const AsyncResult<void> &result) {
                            if (result.ok()) {
                                // A plain reload, not the forced one: the rows stay on screen
                                // until the new read arrives without the deleted account.
                                loadExistingAccounts();
                                MessageComponent::success(this,
                                    QStringLiteral("%1 account \"%2\" deleted successfully!")
                                        .arg(kind, name));
                            } else {
                                MessageComponent::error(this,
                                    QStringLiteral("Error deleting account: ") + result.error());
                            }
                            emit actionFinished();
                        });
                });
        });
}

// The store is changed first and the row in memory after it, so a failed write leaves the list
// showing the state it had.
void WindowAccountManagement::toggleAccountStatus(const Row &display, bool enabled)
{
    const qint64 id = display.value(QStringLiteral("id")).toLongLong();
    const QString name = display.value(QStringLiteral("accountName")).toString();
    runAsync(
        this, [id, enabled] { AccountMasterService::setAccountEnabled(id, enabled); },
        [this, name, enabled](const AsyncResult<void> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error updating account status: ") + result.error());
                emit actionFinished();
                return;
            }
            // Looked up again by name because a read may have replaced m_accounts while the write
            // ran. If the row is gone, nothing is changed; otherwise the first match is updated,
            // which spares a new read.
            for (Row &row : m_accounts) {
                if (row.value(QStringLiteral("accountName")).toString() == name) {
                    row.insert(QStringLiteral("isEnabled"), enabled);
                    break;
                }
            }
            refreshList();
            MessageComponent::success(this,
                QStringLiteral("%1 %2 successfully!")
                    .arg(name, enabled ? QStringLiteral("enabled") : QStringLiteral("disabled")));
            emit actionFinished();
        });
}

void WindowAccountManagement::chooseGroup(const QString &group, bool moveFocus)
{
    // An exact, case-sensitive match. This group never reaches the form from here; the suggestion
    // dialog opens instead, and the form keeps the group it had.
    if (group == QLatin1String("Bank Accounts")) {
        showBankSuggestion();
        return;
    }
    form()->setGroup(group);
    if (moveFocus)
        QTimer::singleShot(100, this, [this] { form()->focusAccountName(); });
}

void WindowAccountManagement::openGroupPicker(bool withSelection)
{
    GroupPickerOptions options;
    options.organization = m_organization;
    // withSelection decides two things: whether the current group is marked in the picker, and,
    // passed on as moveFocus, whether the cursor goes to the account name after a choice.
    if (withSelection && !form()->group().isEmpty())
        options.selectedValue = form()->group();
    GroupSelectionBottomSheet::show(
        this, [this, withSelection](const QString &group) { chooseGroup(group, withSelection); },
        QStringLiteral("Group Account"), options);
}

void WindowAccountManagement::openStatePicker()
{
    // Stays empty when the form has no state yet, so the picker is told of no current choice
    // instead of an empty name.
    std::optional<QString> current;
    if (!form()->stateName().isEmpty())
        current = form()->stateName();
    showStateSelectionBottomSheet(
        this, IndianState::names(), [this](const QString &name) { form()->setStateName(name); },
        current);
}

void WindowAccountManagement::showBankSuggestion()
{
    auto *content = new QWidget;
    content->setObjectName("bankSuggestionDialog");
    content->setMaximumWidth(500);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    auto *close = new QPushButton(QStringLiteral("✕"), content);
    close->setObjectName("bankSuggestionClose");
    close->setFlat(true);
    column->addWidget(close, 0, Qt::AlignRight);
    auto *title = new GlyphLabel(QStringLiteral("🏦  Banking Suggestion"), content);
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    column->addWidget(title);
    auto *suggestion
        = new GlyphLabel(QStringLiteral("💡 Our Suggestion!\nCreate Bank Account in Banking "
                                        "Management Screen! Get more features and unlock "
                                        "the complete power of Banking."),
            content);
    suggestion->setWordWrap(true);
    suggestion->setProperty("look", "brandNote");
    column->addWidget(suggestion);
    auto *benefits = new GlyphLabel(QStringLiteral("Benefits\n🏦  Advanced Banking Features\n💳  "
                                                   "Transaction Management\n📊  Detailed Reports"),
        content);
    benefits->setProperty("look", "plainNote");
    column->addWidget(benefits);
    auto *go = new QPushButton(QStringLiteral("🏦  Banking Management"), content);
    go->setObjectName("bankSuggestionGo");
    go->setMinimumHeight(44);
    go->setProperty("look", "noticeButton");
    go->setProperty("fill", "brand");
    column->addWidget(go);
    // The sheet is opened only further down, so the buttons find it when clicked. Both close it
    // and differ only in the answer: false for the cross, true for the banking button.
    connect(close, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(false);
    });
    connect(go, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(true);
    });
    BottomSheet *sheet = BottomSheet::open(
        this, content, {.dismissible = true, .placement = BottomSheet::Placement::Center});
    // Without a sheet there is no answer to wait for.
    if (!sheet)
        return;
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &answer) {
        // Only an answer that converts to true leads to banking. An invalid QVariant converts to
        // false, so a sheet that finishes without an answer is treated like the cross.
        if (answer.toBool()) {
            // Bank accounts are made on the banking screen, which takes this screen's place.
            if (Navigator *navigator = Navigator::of(this)) {
                DestinationArgs args;
                args.organization = m_organization;
                navigator->replace(
                    DestinationRegistry::build("BankingManagement", "Banks Accounts", args));
            }
            return;
        }
        // Back to choosing a group, this time with no group marked and no focus move afterwards.
        // Picking "Bank Accounts" again shows the suggestion again.
        QTimer::singleShot(100, this, [this] { openGroupPicker(false); });
    });
}

void WindowAccountManagement::navigateToVoucherView(const Row &display)
{
    // Rows open their ledger whether protected or not, as no check is made here. Without a
    // navigator around the screen, the tap does nothing.
    if (Navigator *navigator = Navigator::of(this)) {
        DestinationArgs args;
        args.organization = m_organization;
        args.accountName = display.value(QStringLiteral("accountName")).toString();
        navigator->push(
            DestinationRegistry::build("WindowAccountLedgerScreen", "Account Ledger", args));
    }
}

QString WindowAccountManagement::organizationName() const
{
    const QString name = m_organization.value(QStringLiteral("organizationName")).toString();
    // The fallback keeps the recorded activity from carrying an empty organization name.
    return name.isEmpty() ? QStringLiteral("Unknown Company") : name;
}

QString WindowAccountManagement::ownerName() const
{
    const auto *state = AppState::organization();
    // Falls back both when there is no organization state and when that state has no owner name;
    // the tests come first because the name is dereferenced.
    return state && state->ownerName() ? *state->ownerName() : QStringLiteral("Unknown Owner");
}

} // namespace torvane
