/*
 * Hosts the banking screen: six tabs in a working frame, all fed from one set of loaded lists.
 * loadData reads banks, cheque books and cheques together, stores them in members and passes them
 * to the tabs built so far; a tab built later is filled from the same members by buildTab. The
 * tabs do not call each other: a saved account, an edit request or an imported statement comes
 * here as a signal, and this class switches tabs and passes the data on.
 */
#include "ui/banking/banking_management.h"

#include "core/console.h"
#include "services/banking/bank_account_service.h"
#include "services/banking/cheque_service.h"
#include "ui/banking/bank_account_form.h"
#include "ui/banking/bank_accounts_tab.h"
#include "ui/banking/cheques_tab.h"
#include "ui/banking/online_banking_tab.h"
#include "ui/banking/reconciliation_tab.h"
#include "ui/banking/statement_import_tab.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Carries the result of one read from readBanking to the callback in loadData, so the members
// change together and only after the read has succeeded.
struct BankingData
{
    QList<AccountModel> banks;
    QList<ChequeBookModel> books;
    QList<ChequeModel> cheques;
};

// Each list is read on its own: one that fails is empty and the others still load.
template <typename T> QList<T> readOrEmpty(const char *what, const std::function<QList<T>()> &read)
{
    // Only exceptions derived from std::exception become an empty list; anything else thrown
    // passes through to the caller.
    try {
        QList<T> list = read();
        Console::print(QStringLiteral("Loaded %1 %2").arg(list.size()).arg(what));
        return list;
    } catch (const std::exception &error) {
        Console::warning(
            QStringLiteral("Error loading %1: %2").arg(what, QString::fromUtf8(error.what())));
        return {};
    }
}

BankingData readBanking()
{
    BankingData data;
    // The banks are read without readOrEmpty on purpose of effect: an exception here leaves
    // readBanking before the cheque lists are read, while a failure in either cheque list still
    // lets the banks through.
    data.banks = BankAccountService::getBankAccounts();
    data.books = readOrEmpty<ChequeBookModel>("cheque books", &ChequeService::getChequeBooks);
    data.cheques = readOrEmpty<ChequeModel>("cheques", &ChequeService::getCheques);
    return data;
}

} // namespace

BankingManagement::BankingManagement(const Row &organization, bool sidebarCollapsed,
    std::function<void(bool)> onToggleSidebar, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_onToggleSidebar(std::move(onToggleSidebar))
{
    setObjectName("bankingManagement");
    // The labels are looked up by tab value, so their order must follow the Tab values from
    // AddAccount to Online. A new tab needs its label at the same position.
    const QStringList labels {QStringLiteral("Add Account"), QStringLiteral("Accounts"),
        QStringLiteral("Reconciliation"), QStringLiteral("Cheques"),
        QStringLiteral("Import/Export"), QStringLiteral("Online")};
    QList<TabConfig> tabs;
    for (int tab = AddAccount; tab <= Online; ++tab)
        tabs.append({labels.at(tab), {}, [this, tab] { return buildTab(Tab(tab)); }});
    // Each tab is built when first shown, the form at once; what was loaded fills it then.
    m_tabs = new CentralizedTabBarView(tabs, CentralizedTabBarView::Pages::KeptOnceShown);
    // The form has to exist from the start because editAccount uses m_form without a check, and an
    // edit can be asked for before the user has ever opened the form's tab.
    m_tabs->keepBuilt(AddAccount, buildTab(AddAccount));

    auto *panel = new QWidget;
    panel->setObjectName("bankingPanel");
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty("look", "bankingPanel");
    auto *column = new QVBoxLayout(panel);
    column->addWidget(banner());
    column->addWidget(m_tabs, 1);
    m_frame = new WorkingScreenFrame(organization,
        {.headerTitle = QStringLiteral("Dud - Banking Management"),
            .shortTitle = QStringLiteral("Banking Management"),
            .collapsibleSidebar = true},
        panel, this);
    // Set before the connection below, so applying the starting state does not call
    // m_onToggleSidebar.
    m_frame->setSidebarCollapsed(sidebarCollapsed);
    connect(m_frame, &WorkingScreenFrame::sidebarCollapsedChanged, this, [this](bool collapsed) {
        if (m_onToggleSidebar)
            m_onToggleSidebar(collapsed);
    });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    // Comes last, once the tabs and the frame are in place to receive the lists.
    loadData();
}

void BankingManagement::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("BankingManagement"), [](const DestinationArgs &args) {
            // The screen is created without a parent, so the code that opens the destination has
            // to place it.
            return new BankingManagement(args.organization, args.isCollapsed, args.onToggleSidebar);
        });
}

QWidget *BankingManagement::buildTab(Tab tab)
{
    switch (tab) {
    case AddAccount:
        m_form = new BankAccountForm;
        // After a save the lists are read again and the Accounts tab is shown straight away,
        // without waiting for the result; the new account appears when loadData's callback fills
        // the tab.
        connect(m_form, &BankAccountForm::saved, this, [this](const QString &message) {
            MessageComponent::success(this, message);
            loadData();
            m_tabs->setCurrentIndex(Accounts);
        });
        return m_form;
    case Accounts:
        m_accountsTab = new BankAccountsTab;
        connect(m_accountsTab, &BankAccountsTab::addRequested, this,
            [this] { m_tabs->setCurrentIndex(AddAccount); });
        connect(
            m_accountsTab, &BankAccountsTab::editRequested, this, &BankingManagement::editAccount);
        connect(m_accountsTab, &BankAccountsTab::changed, this, &BankingManagement::loadData);
        // A read may already be running when this tab is first opened; loadData could not mark it
        // as loading then, so it is done here.
        m_accountsTab->setLoading(m_loads > 0);
        break;
    case Reconciliation:
        m_reconciliation = new ReconciliationTab;
        break;
    case Cheques:
        m_cheques = new ChequesTab(m_organization);
        break;
    case ImportExport:
        m_import = new StatementImportTab;
        connect(m_import, &StatementImportTab::statementRead, this,
            [this](const AccountModel &account, const BankStatementCsv::Read &read) {
                // The switch must come first: it builds the Reconciliation tab if it has not been
                // shown yet, and until then m_reconciliation has nothing to receive the statement.
                m_tabs->setCurrentIndex(Reconciliation);
                m_reconciliation->setStatement(account, read.lines);
            });
        break;
    case Online:
        m_online = new OnlineBankingTab;
        break;
    }
    // Before the first successful load there is nothing to give, and the callback in loadData
    // fills the tab when the lists arrive.
    if (m_loaded)
        fill(tab);
    return page(tab);
}

QWidget *BankingManagement::page(Tab tab) const
{
    // A null result means the tab has not been built yet; loadData relies on that to skip it.
    switch (tab) {
    case AddAccount:
        return m_form;
    case Accounts:
        return m_accountsTab;
    case Reconciliation:
        return m_reconciliation;
    case Cheques:
        return m_cheques;
    case ImportExport:
        return m_import;
    case Online:
        return m_online;
    }
    return nullptr;
}

// Gives a built tab what was loaded last.
void BankingManagement::fill(Tab tab)
{
    // Call it only for a built tab, since the pointers are used unchecked. The form takes none of
    // the loaded lists.
    switch (tab) {
    case AddAccount:
        break;
    case Accounts:
        m_accountsTab->setAccounts(m_banks);
        break;
    case Reconciliation:
        m_reconciliation->setAccounts(m_banks);
        break;
    case Cheques:
        m_cheques->setLists(m_banks, m_books, m_chequeList);
        break;
    case ImportExport:
        m_import->setAccounts(m_banks);
        break;
    case Online:
        m_online->setAccounts(m_banks);
        break;
    }
}

QWidget *BankingManagement::banner()
{
    auto *box = new QWidget;
    box->setObjectName("bankingBanner");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "bankingBanner");
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(20, 14, 20, 14);
    auto *icon = new GlyphLabel(QStringLiteral("🏦"));
    icon->setProperty("textSize", "display");
    row->addWidget(icon);
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Banking Management"));
    TextLook::set(title, TypeScale::Size::Headline, "onFill", true);
    titles->addWidget(title);
    // A missing or empty organization name shows as Company.
    const QString name = m_organization.value(QStringLiteral("organizationName")).toString();
    m_subtitle = new GlyphLabel(QStringLiteral("Professional Banking Solutions for ")
        + (name.isEmpty() ? QStringLiteral("Company") : name));
    m_subtitle->setObjectName("bankingSubtitle");
    titles->addWidget(m_subtitle);
    row->addLayout(titles, 1);
    auto *refresh = new QPushButton(QStringLiteral("⟳  Refresh"));
    refresh->setObjectName("bankingRefresh");
    refresh->setProperty("look", "bankingRefresh");
    connect(refresh, &QPushButton::clicked, this, &BankingManagement::loadData);
    row->addWidget(refresh);
    return box;
}

void BankingManagement::loadData()
{
    Console::print(QStringLiteral("🔍 Debug: Organization ID: ")
        + m_organization.value(QStringLiteral("organizationId")).toString());
    // Counts the reads under way, as Refresh, a save or a changed account can start one before the
    // last has ended. With two running, the first result brings the count from 2 to 1 and the
    // Accounts tab stays in its loading state; the second brings it to 0 and ends it.
    ++m_loads;
    if (m_accountsTab)
        m_accountsTab->setLoading(true);
    runAsync(
        this, [] { return readBanking(); },
        [this](const AsyncResult<BankingData> &result) {
            // The decrement stands first in the condition so it happens even when the Accounts tab
            // does not exist. It also comes before the error check, so a failed read cannot leave
            // the tab loading.
            if (--m_loads == 0 && m_accountsTab)
                m_accountsTab->setLoading(false);
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error loading data: ") + result.error());
                // On failure the lists from the last good read stay in place, and loaded is not
                // emitted.
                return;
            }
            const BankingData &data = result.value();
            m_banks = data.banks;
            m_books = data.books;
            m_chequeList = data.cheques;
            // Set before any later buildTab call looks at it, and never cleared here, so tabs
            // opened after a failed refresh still get the earlier lists.
            m_loaded = true;
            for (int tab = AddAccount; tab <= Online; ++tab)
                if (page(Tab(tab)))
                    fill(Tab(tab));
            emit loaded();
        });
}

void BankingManagement::editAccount(const AccountModel &account)
{
    // The form is filled before its tab comes to the front, so it appears with the account already
    // in it.
    m_form->edit(account);
    m_tabs->setCurrentIndex(AddAccount);
    MessageComponent::info(this, QStringLiteral("Editing: ") + account.accountName);
}

} // namespace torvane
