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

struct BankingData
{
    QList<AccountModel> banks;
    QList<ChequeBookModel> books;
    QList<ChequeModel> cheques;
};

// Each list is read on its own: one that fails is empty and the others still load.
template <typename T> QList<T> readOrEmpty(const char *what, const std::function<QList<T>()> &read)
{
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
    m_form = new BankAccountForm;
    m_accountsTab = new BankAccountsTab;
    m_reconciliation = new ReconciliationTab;
    m_cheques = new ChequesTab(organization);
    m_import = new StatementImportTab;
    m_online = new OnlineBankingTab;
    const QList<std::pair<QString, QWidget *>> pages {{QStringLiteral("Add Account"), m_form},
        {QStringLiteral("Accounts"), m_accountsTab},
        {QStringLiteral("Reconciliation"), m_reconciliation},
        {QStringLiteral("Cheques"), m_cheques}, {QStringLiteral("Import/Export"), m_import},
        {QStringLiteral("Online"), m_online}};
    QList<TabConfig> tabs;
    for (const auto &[label, page] : pages)
        tabs.append({label, {}, [page = page] { return page; }});
    m_tabs = new CentralizedTabBarView(tabs, CentralizedTabBarView::Pages::Kept);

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
    m_frame->setSidebarCollapsed(sidebarCollapsed);
    connect(m_frame, &WorkingScreenFrame::sidebarCollapsedChanged, this, [this](bool collapsed) {
        if (m_onToggleSidebar)
            m_onToggleSidebar(collapsed);
    });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    connect(m_form, &BankAccountForm::saved, this, [this](const QString &message) {
        MessageComponent::success(this, message);
        loadData();
        m_tabs->setCurrentIndex(Accounts);
    });
    connect(m_accountsTab, &BankAccountsTab::addRequested, this,
        [this] { m_tabs->setCurrentIndex(AddAccount); });
    connect(m_accountsTab, &BankAccountsTab::editRequested, this, &BankingManagement::editAccount);
    connect(m_accountsTab, &BankAccountsTab::changed, this, &BankingManagement::loadData);
    connect(m_import, &StatementImportTab::statementRead, this,
        [this](const AccountModel &account, const BankStatementCsv::Read &read) {
            m_reconciliation->setStatement(account, read.lines);
            m_tabs->setCurrentIndex(Reconciliation);
        });
    loadData();
}

void BankingManagement::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("BankingManagement"), [](const DestinationArgs &args) {
            return new BankingManagement(args.organization, args.isCollapsed, args.onToggleSidebar);
        });
}

QWidget *BankingManagement::banner()
{
    auto *box = new QWidget;
    box->setObjectName("bankingBanner");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "bankingBanner");
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(20, 14, 20, 14);
    auto *icon = new QLabel(QStringLiteral("🏦"));
    icon->setProperty("textSize", "display");
    row->addWidget(icon);
    auto *titles = new QVBoxLayout;
    auto *title = new QLabel(QStringLiteral("Banking Management"));
    TextLook::set(title, TypeScale::Size::Headline, "onFill", true);
    titles->addWidget(title);
    const QString name = m_organization.value(QStringLiteral("organizationName")).toString();
    m_subtitle = new QLabel(QStringLiteral("Professional Banking Solutions for ")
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
    ++m_loads;
    m_accountsTab->setLoading(true);
    runAsync(
        this, [] { return readBanking(); },
        [this](const AsyncResult<BankingData> &result) {
            if (--m_loads == 0)
                m_accountsTab->setLoading(false);
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error loading data: ") + result.error());
                return;
            }
            const BankingData &data = result.value();
            m_banks = data.banks;
            m_accountsTab->setAccounts(m_banks);
            m_reconciliation->setAccounts(m_banks);
            m_import->setAccounts(m_banks);
            m_online->setAccounts(m_banks);
            m_cheques->setLists(m_banks, data.books, data.cheques);
            emit loaded();
        });
}

void BankingManagement::editAccount(const AccountModel &account)
{
    m_form->edit(account);
    m_tabs->setCurrentIndex(AddAccount);
    MessageComponent::info(this, QStringLiteral("Editing: ") + account.accountName);
}

} // namespace torvane
