/*
 * Runs the account budget screen, from reading the accounts to writing one budget. Loads,
 * refreshes and stores do their reading or writing in the first lambda given to runAsync; the
 * second takes the result, puts it into the shared AppState::account() and ends in
 * adoptBudgetRows. That method rebuilds m_budgetRows from the accounts and the shared state, then
 * redraws the account field and both lists. The form keeps its choice as an account id in
 * m_selectedId, and names are looked up from it when needed. The pages have to be built before
 * anything is redrawn, since they create the widgets and layouts the redraws use.
 */
#include "ui/budgets/window_budget_management.h"

#include "core/console.h"
#include "core/money.h"
#include "core/number_text.h"
#include "services/ledger/account_service.h"
#include "services/state/account_state.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/budgets/account_budget_details_dialog.h"
#include "ui/budgets/budget_entries.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/stock/lazy_card_list.h"
#include "ui/tables/section_body_container.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

constexpr int kMessageMs = 4000;

// Both parts of one background read, carried together so that the screen adopts an account list
// and the books that were read for exactly that list.
struct BudgetScreenRead
{
    RowList accounts;
    AccountState::Books books;
};

// Runs as the background part of runAsync, so it must not touch widgets or members. The accounts
// come first because the books are read for them.
BudgetScreenRead readBudgetScreen()
{
    RowList accounts = AccountService::getAccounts();
    AccountState::Books books = AccountState::readBudgetedBooks(accounts);
    return {std::move(accounts), std::move(books)};
}

// What one write hands back to the screen. The spending is keyed by account id and stays empty
// when the stored budget is zero or less.
struct StoredBudget
{
    Money budget;
    QHash<QString, AccountState::Spending> spending;
};

// The budget written, and what the account has spent when it now has a budget to spend.
StoredBudget storeAndRead(const QString &accountId, double amount)
{
    // The value returned by the write, not the amount asked for, decides the next step and is what
    // the screen adopts.
    const Money budget = AccountState::writeBudget(accountId, amount);
    if (budget <= Money())
        return {budget, {}};
    // Read only for the account just written, so a store doesn't have to read the books of all the
    // others again.
    return {budget, AccountState::readSpending(QStringList {accountId})};
}

// The organization that is current in the app state wins over the row the screen was opened with.
// The result is empty when neither has an id, so callers check for that before they read.
QString organizationIdOf(const Row &organization)
{
    const std::optional<QString> current = AppState::organization()->currentOrganizationId();
    if (current && !current->isEmpty())
        return *current;
    return organization.value("organizationId").toString();
}

// The fixed-height place of a budget list; the list itself is replaced at each redraw.
QWidget *listHolder(QVBoxLayout **rows, int height)
{
    // The layout goes out through `rows` and belongs to the holder. The caller's pointer therefore
    // stays usable through redraws, as long as the holder itself lives.
    auto *holder = new QWidget;
    holder->setFixedHeight(height);
    *rows = new QVBoxLayout(holder);
    (*rows)->setContentsMargins(0, 0, 0, 0);
    return holder;
}

QWidget *scrolledPage(const QList<QWidget *> &cards)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(20);
    for (QWidget *card : cards)
        column->addWidget(card);
    // Takes up the spare height, so that a few short cards stay at the top instead of being spread
    // over the page.
    column->addStretch(1);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

// Stands in a list's place when there are no budgets. The equal stretches above and below keep the
// glyph and its caption in the middle of the fixed-height holder.
QWidget *emptyState(const QString &text)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    auto *icon = new GlyphLabel(QStringLiteral("👛"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setProperty("look", "analysisBigGlyph");
    auto *caption = new GlyphLabel(text);
    caption->setObjectName("budgetEmpty");
    caption->setAlignment(Qt::AlignCenter);
    caption->setProperty("look", "budgetEmpty");
    column->addStretch(1);
    column->addWidget(icon);
    column->addWidget(caption);
    column->addStretch(1);
    return box;
}

QPushButton *purpleButton(const QString &text, const char *name, bool filled)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    button->setProperty("look", "budgetButton");
    button->setProperty("filled", filled);
    return button;
}

} // namespace

WindowBudgetManagement::WindowBudgetManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("windowBudgetManagement");
    // Both pages come first: they create the spinner, the field and the two row layouts, which
    // redrawAccountField and redrawLists below use without a null check.
    QWidget *create = createPage();
    QWidget *reports = reportsPage();
    MasterFrame::Layout layout {.shortTitle = QStringLiteral("Budget Management"),
        .wideMargin = 24,
        .sidebarOrganizationWhenEmpty
        = Row {{"organizationName", QStringLiteral("Zamko")}, {"dataPath", QString()}},
        .wideHeaderToggles = false};
    // The page order has to match kCreateTab (0) and kReportsTab (1).
    m_frame = new MasterFrame(organization, layout,
        {QStringLiteral("Create Budget"), style()->standardIcon(QStyle::SP_FileDialogNewFolder),
            create},
        {QStringLiteral("Budget Reports"), style()->standardIcon(QStyle::SP_FileDialogDetailedView),
            reports},
        this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    // Nothing has been read at this point, so this first draw shows "No accounts found" and the
    // two empty states until loadAccounts delivers.
    redrawAccountField();
    redrawLists();
    MasterScreenLifecycle::attach(this,
        // Loaded once the screen stands in the navigator, which shows its messages.
        {.afterFirstFrame = {[this] { loadAccounts(); }},
            .onSave = [this] { setAccountBudget(); },
            .onRefresh = [this] { refreshBudgetData(); }});
}

void WindowBudgetManagement::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("WindowBudgetManagement"),
        [](const DestinationArgs &args) { return new WindowBudgetManagement(args.organization); });
}

QWidget *WindowBudgetManagement::createPage()
{
    m_accountSpinner = new QProgressBar;
    m_accountSpinner->setObjectName("budgetAccountSpinner");
    // An empty range makes the bar a busy indicator without a percentage, as the length of the
    // read is not known.
    m_accountSpinner->setRange(0, 0);
    // Read-only, so it works as a button: a tap opens the picker, and its text is set by
    // redrawAccountField rather than typed.
    m_accountField = new CentralizedTextField({.label = QStringLiteral("Select Account *"),
        .hint = QStringLiteral("Choose account for budget"),
        .prefixIcon = style()->standardIcon(QStyle::SP_DirHomeIcon),
        .readOnly = true,
        .suffixIcon = style()->standardIcon(QStyle::SP_ArrowDown),
        .suffixIconColor = std::nullopt,
        .onTap = [this] { showAccountPicker(); },
        .objectName = QStringLiteral("budgetAccountField")});
    // The input hint only steers on-screen keyboards; other text can still be typed or pasted,
    // which is why setAccountBudget parses it. Pressing Enter takes the same path as the button
    // and the save action.
    m_amount = new CentralizedTextField({.label = QStringLiteral("Budget Amount *"),
        .hint = QStringLiteral("Enter budget amount"),
        .onSubmitted = [this](const QString &) { setAccountBudget(); },
        .inputHints = Qt::ImhFormattedNumbersOnly,
        .objectName = QStringLiteral("budgetAmountField")});
    m_amount->lineEdit()->setPlaceholderText(QStringLiteral("₹ Enter budget amount"));
    auto *fields = new QWidget;
    auto *row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    // The spinner and the field share one column because redrawAccountField shows one and hides
    // the other, so the amount beside them keeps its place.
    auto *account = new QVBoxLayout;
    account->addWidget(m_accountSpinner);
    account->addWidget(m_accountField);
    // Stretch 2 to 1: when the row is wide enough, the account gets about two thirds of it and the
    // amount one third.
    row->addLayout(account, 2);
    row->addWidget(m_amount, 1);
    m_setBudget = purpleButton(QStringLiteral("👛  Set Budget"), "budgetSetButton", true);
    connect(m_setBudget, &QPushButton::clicked, this, [this] { setAccountBudget(); });
    auto *setCard = new SectionBodyContainer(QStringLiteral("Set Account Budget"),
        style()->standardIcon(QStyle::SP_DriveHDIcon), {fields, m_setBudget});
    return scrolledPage({setCard, listCard(QStringLiteral("Account Budgets"), &m_createRows)});
}

// Used once on each page. Either refresh button reloads both lists, since refreshBudgetData ends
// in a redraw of the two together.
QWidget *WindowBudgetManagement::listCard(const QString &title, QVBoxLayout **rows)
{
    auto *refresh = new QToolButton;
    refresh->setObjectName("budgetRefresh");
    refresh->setText(QStringLiteral("⟳"));
    refresh->setToolTip(QStringLiteral("Refresh Data"));
    connect(refresh, &QToolButton::clicked, this, [this] { refreshBudgetData(); });
    return new SectionBodyContainer(title, style()->standardIcon(QStyle::SP_FileDialogListView),
        {listHolder(rows, 400)}, refresh);
}

QWidget *WindowBudgetManagement::reportsPage()
{
    m_budgetChoice = new QComboBox;
    m_budgetChoice->setObjectName("budgetChoice");
    // No budget periods are kept yet: the choices are examples and say so.
    for (const char *name :
        {"Annual Budget 2023-24", "Quarterly Budget Q1 2023", "Monthly Budget April 2023"})
        m_budgetChoice->addItem(QString::fromUtf8(name) + QStringLiteral(" (Sample)"));
    auto *choiceLabel = new GlyphLabel(QStringLiteral("Select Budget"));
    auto *generate = purpleButton(QStringLiteral("Generate Report"), "budgetGenerate", true);
    auto *exportButton = purpleButton(QStringLiteral("Export"), "budgetExport", false);
    connect(generate, &QPushButton::clicked, this, [this] {
        MessageComponent::warning(this,
            QStringLiteral("Report generation is not available yet: no report was made"),
            kMessageMs);
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        MessageComponent::warning(
            this, QStringLiteral("Export is not available yet: nothing was exported"), kMessageMs);
    });
    auto *buttons = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch(1);
    buttonRow->addWidget(generate);
    buttonRow->addWidget(exportButton);
    auto *reportCard = new SectionBodyContainer(QStringLiteral("Budget Reports"),
        style()->standardIcon(QStyle::SP_FileDialogDetailedView),
        {choiceLabel, m_budgetChoice, buttons});

    auto *placeholder = new GlyphLabel(QStringLiteral("▦\nChart will be displayed here"));
    placeholder->setObjectName("budgetChartPlaceholder");
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setFixedHeight(200);
    placeholder->setProperty("look", "budgetPlaceholder");
    auto *chartCard = new SectionBodyContainer(QStringLiteral("Budget vs Actual"),
        style()->standardIcon(QStyle::SP_FileDialogInfoView), {placeholder});
    return scrolledPage(
        {reportCard, chartCard, listCard(QStringLiteral("Budget Summary"), &m_summaryRows)});
}

void WindowBudgetManagement::loadAccounts()
{
    // Set before the redraw, which reads it to swap the field for the spinner. While it is true,
    // showAccountPicker also refuses to open.
    m_loading = true;
    redrawAccountField();
    const QString organizationId = organizationIdOf(m_organization);
    // Ends the load as a failed read would: the spinner goes, the error shows, and budgetsLoaded
    // still fires for whoever waits on it.
    if (organizationId.isEmpty()) {
        m_loading = false;
        redrawAccountField();
        MessageComponent::error(this, QStringLiteral("Organization ID not found"), kMessageMs);
        emit budgetsLoaded();
        return;
    }
    // The organization id is captured by value, so the books are adopted under the organization
    // the read was started for, even if another has become current since then.
    runAsync(
        this, [] { return readBudgetScreen(); },
        [this, organizationId](const AsyncResult<BudgetScreenRead> &result) {
            m_loading = false;
            if (!result.ok()) {
                // Needed here because a failure never reaches adoptBudgetRows, which redraws the
                // field otherwise. The accounts and rows shown so far are kept.
                redrawAccountField();
                MessageComponent::error(
                    this, QStringLiteral("Error loading accounts: ") + result.error(), kMessageMs);
                emit budgetsLoaded();
                return;
            }
            m_accounts = result.value().accounts;
            // Has to come before adoptBudgetRows, which asks this same state for the budget
            // information of each account.
            AppState::account()->adoptBooks(organizationId, result.value().books);
            adoptBudgetRows(m_accounts);
        });
}

// The quiet counterpart of loadAccounts: m_loading is left alone, so the field stays usable, and a
// failed read goes to the console while the lists keep their last rows.
void WindowBudgetManagement::refreshBudgetData()
{
    const QString organizationId = organizationIdOf(m_organization);
    if (organizationId.isEmpty())
        return;
    runAsync(
        this, [] { return readBudgetScreen(); },
        [this, organizationId](const AsyncResult<BudgetScreenRead> &result) {
            if (!result.ok()) {
                Console::print(QStringLiteral("Error refreshing budget data: ") + result.error());
                emit budgetsLoaded();
                return;
            }
            m_accounts = result.value().accounts;
            AppState::account()->adoptBooks(organizationId, result.value().books);
            adoptBudgetRows(m_accounts);
        });
}

// The common end of a load, a refresh and a store. A store therefore emits budgetsLoaded too, just
// before its budgetSaved(true).
void WindowBudgetManagement::adoptBudgetRows(const RowList &accounts)
{
    // Rebuilt from nothing, so a removed budget drops out and a new one appears. The old lists
    // still look up rows here by index until redrawLists replaces them, so the clearing and the
    // redraw belong in one call.
    m_budgetRows.clear();
    for (const Row &row : AppState::account()->withBudgetInfo(accounts))
        if (row.value("hasBudget").toBool())
            m_budgetRows.append(row);
    Console::done(
        QStringLiteral("Filtered to %1 accounts with budget > 0").arg(m_budgetRows.size()));
    redrawAccountField();
    redrawLists();
    emit budgetsLoaded();
}

void WindowBudgetManagement::redrawAccountField()
{
    m_accountSpinner->setVisible(m_loading);
    m_accountField->setVisible(!m_loading);
    if (m_accounts.isEmpty()) {
        m_accountField->setText(QStringLiteral("No accounts found"));
        return;
    }
    // Looked up by id at each redraw, so a renamed account shows its new name after a refresh.
    // Without a selection, or when its id is not in the list, the name stays empty and the field
    // is blanked.
    QString name;
    for (const Row &account : std::as_const(m_accounts))
        if (m_selectedId && account.value("id").toString() == *m_selectedId)
            name = account.value("account_name").toString();
    m_accountField->setText(name);
}

void WindowBudgetManagement::redrawLists()
{
    // Only the contents go; the two layouts stay in their holders and are filled again below.
    clearLayout(m_createRows);
    clearLayout(m_summaryRows);
    if (m_budgetRows.isEmpty()) {
        m_createRows->addWidget(emptyState(QStringLiteral("No budgets set yet")));
        m_summaryRows->addWidget(emptyState(QStringLiteral("No accounts with budgets found")));
        return;
    }
    // Entries are built as they scroll into view, so a thousand budgets open at once.
    const auto rowAt = [this](int index) { return m_budgetRows.value(index); };
    // The entry count is fixed when the list is made, while the rows are looked up later, so each
    // change to m_budgetRows needs new lists.
    m_createRows->addWidget(new LazyCardList(int(m_budgetRows.size()), [this, rowAt](int index) {
        // Copied into the handlers below, so an entry's clicks act on the row it was drawn from,
        // whatever m_budgetRows holds by then.
        const Row row = rowAt(index);
        QPushButton *entry = BudgetEntries::budgetEntry(
            row, [this, row] { editBudget(row); }, [this, row] { deleteAccountBudget(row); });
        connect(entry, &QPushButton::clicked, this, [this, row] { showAccountDetails(row); });
        return entry;
    }));
    m_summaryRows->addWidget(new LazyCardList(int(m_budgetRows.size()), [this, rowAt](int index) {
        const Row row = rowAt(index);
        QPushButton *summary = BudgetEntries::summaryEntry(row);
        connect(summary, &QPushButton::clicked, this, [this, row] { showAccountDetails(row); });
        return summary;
    }));
}

void WindowBudgetManagement::showAccountPicker()
{
    if (m_loading)
        return;
    QStringList names;
    AccountPickerOptions options;
    // Both maps are optional and must exist before the loop inserts into them.
    options.accountGroups.emplace();
    options.accountBalances.emplace();
    for (const Row &account : std::as_const(m_accounts)) {
        const QString name = account.value("account_name").toString();
        names << name;
        const QString group = account.value("group_account").toString();
        options.accountGroups->insert(name, group.isEmpty() ? QStringLiteral("No Group") : group);
        options.accountBalances->insert(name, account.value("balance").toDouble());
        // The picker works with names while the screen keeps an id, so the selection is translated
        // to a name here and back again in chooseAccount.
        if (m_selectedId && account.value("id").toString() == *m_selectedId)
            options.selectedValue = name;
    }
    options.company = m_organization;
    AccountSelectionBottomSheet::show(
        this, names, [this](const QString &name) { chooseAccount(name); },
        QStringLiteral("Account"), options);
}

void WindowBudgetManagement::chooseAccount(const QString &name)
{
    // Cleared first, so a name that matches no account leaves nothing selected instead of the
    // previous choice.
    m_selectedId.reset();
    for (const Row &account : std::as_const(m_accounts))
        if (account.value("account_name").toString() == name) {
            m_selectedId = account.value("id").toString();
            // The first match wins when two accounts share a name.
            break;
        }
    redrawAccountField();
}

// Checks the account, then the text, then its value. Each refusal shows its own message, emits
// budgetSaved(false) and leaves the form as it was; nothing is written until all the checks have
// passed.
void WindowBudgetManagement::setAccountBudget()
{
    if (!m_selectedId) {
        MessageComponent::error(this, QStringLiteral("Please select an account"), kMessageMs);
        emit budgetSaved(false);
        return;
    }
    const QString text = m_amount->text();
    if (text.isEmpty()) {
        MessageComponent::error(this, QStringLiteral("Please enter an amount"), kMessageMs);
        emit budgetSaved(false);
        return;
    }
    const std::optional<Money> amount = Money::parse(text);
    if (!amount) {
        MessageComponent::error(this,
            QStringLiteral("Error setting budget: \"%1\" is not an amount").arg(text), kMessageMs);
        emit budgetSaved(false);
        return;
    }
    // Zero passes and is written as 0, the same value deleteAccountBudget stores.
    if (amount->isNegative()) {
        MessageComponent::error(this, QStringLiteral("Budget cannot be negative"), kMessageMs);
        emit budgetSaved(false);
        return;
    }
    Console::print(QStringLiteral("💰 Setting budget for account: %1, amount: %2")
                       .arg(*m_selectedId, amount->toString()));
    storeBudget(*m_selectedId, amount->toDouble(), QStringLiteral("Budget set successfully"),
        QStringLiteral("Error setting budget: "), true);
}

// Only fills the form with the row's account and budget; nothing is stored until the form is
// submitted.
void WindowBudgetManagement::editBudget(const Row &row)
{
    m_selectedId = row.value("id").toString();
    const QString amount = NumberText::twoDecimals(row.value("budget").toDouble());
    // Like a decimal number written plainly: 5000.0, 1234.5, 0.01.
    QString text = amount;
    // Drops trailing zeros but keeps one digit after the point: "1234.50" loses one and becomes
    // "1234.5", "5000.00" stops at "5000.0", and "0.01" is left alone.
    while (text.endsWith('0') && !text.endsWith(".0"))
        text.chop(1);
    m_amount->setText(text);
    redrawAccountField();
}

// A delete is a write of 0 through the same path as a set. The form isn't cleared, so an entry in
// progress there survives it.
void WindowBudgetManagement::deleteAccountBudget(const Row &row)
{
    storeBudget(row.value("id").toString(), 0, QStringLiteral("Budget deleted successfully"),
        QStringLiteral("Error deleting budget: "), false);
}

void WindowBudgetManagement::storeBudget(const QString &accountId, double amount,
    const QString &success, const QString &failure, bool clearsForm)
{
    // The arguments are captured by value because they arrive as references, and the id may refer
    // to m_selectedId itself, which the callback resets before it is done.
    runAsync(
        this, [accountId, amount] { return storeAndRead(accountId, amount); },
        [this, accountId, success, failure, clearsForm](const AsyncResult<StoredBudget> &result) {
            if (!result.ok()) {
                Console::failure(failure + result.error());
                MessageComponent::error(this, failure + result.error(), kMessageMs);
                emit budgetSaved(false);
                return;
            }
            AccountState *state = AppState::account();
            // The spending and the budget both go into the shared state before adoptBudgetRows
            // builds the rows from it.
            state->adoptAccountSpending(result.value().spending);
            state->adoptBudget(accountId, result.value().budget);
            // Cleared only after a successful store, so a failed one leaves the entry there to be
            // tried again. The selection is reset before adoptBudgetRows, whose redraw then blanks
            // the account field.
            if (clearsForm) {
                m_amount->setText(QString());
                m_selectedId.reset();
                Console::done(QStringLiteral("Budget set successfully, refreshing data..."));
            }
            // The accounts already in memory are enough, as only this one account's budget and
            // spending changed in the state.
            adoptBudgetRows(m_accounts);
            MessageComponent::success(this, success, kMessageMs);
            emit budgetSaved(true);
        });
}

void WindowBudgetManagement::showAccountDetails(const Row &row)
{
    AccountBudgetDetailsDialog::show(
        this, row, row.value("id").toString(), BudgetEntries::accountName(row));
}

} // namespace torvane
