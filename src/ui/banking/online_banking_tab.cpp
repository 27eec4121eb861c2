/*
 * Fills a scrolling column with four sections: connected accounts, banks on offer and two blocks
 * of sample figures. setAccounts stores the list and rebuilds the whole column, but just the
 * connected section and the choice in the connect dialog depend on the accounts; the rest is fixed
 * text. isConnected splits the accounts between those two places. The actions end in notAvailable,
 * which shows an info message, so nothing here changes an account.
 */
#include "ui/banking/online_banking_tab.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/look_markup.h"
#include "ui/foundation/message_component.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// One entry of the fixed bank table. The name is a plain UTF-8 literal so that the table can be
// constexpr; it becomes a QString when the tile is built.
struct AvailableBank
{
    const char *name;
    bool supported;
};

// The order here is the order on screen, four tiles to a row, so these eight entries fill two
// rows.
constexpr AvailableBank kBanks[] = {{"State Bank of India", true}, {"HDFC Bank", true},
    {"ICICI Bank", true}, {"Axis Bank", true}, {"Punjab National Bank", true},
    {"Bank of Baroda", false}, {"Canara Bank", false}, {"Union Bank", false}};

// Without a look the property stays unset, which is not the same as setting it to an empty text.
QLabel *bankingLabel(const QString &text, const char *look = nullptr)
{
    auto *l = new GlyphLabel(text);
    if (look)
        l->setProperty("look", look);
    return l;
}

// Marks figures that are literals in this code and not measured, so a section with such figures
// needs this badge.
QLabel *sampleBadge()
{
    auto *badge = bankingLabel(QStringLiteral("Sample"), "bankSampleBadge");
    badge->setObjectName("sampleBadge");
    return badge;
}

// Callers fetch the layout with a static_cast to QVBoxLayout, so the type created here must stay
// the same.
QWidget *sectionBox(const char *name)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    // Has the box drawn with a styled background, so a style sheet can colour it.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "card");
    new QVBoxLayout(box);
    return box;
}

} // namespace

// The content gets its layout before setWidget, since QScrollArea would not show a widget whose
// layout is added later. m_column must exist before rebuild, which writes into it; with no
// accounts yet, the first build shows "No Connected Banks".
OnlineBankingTab::OnlineBankingTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("onlineBankingTab");
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    rebuild();
}

// Keeps its own copy, which the connect dialog also reads when it opens, so the dialog offers the
// accounts of the latest call.
void OnlineBankingTab::setAccounts(const QList<AccountModel> &accounts)
{
    m_accounts = accounts;
    rebuild();
}

// A missing id and an empty one both count as not connected. The connected section and the dialog
// both ask here, so an account turns up in one of them and not in both.
bool OnlineBankingTab::isConnected(const AccountModel &account)
{
    return !account.onlineBankingId.value_or(QString()).isEmpty();
}

void OnlineBankingTab::notAvailable()
{
    MessageComponent::info(this, kNotAvailable);
}

// The column is cleared first, as otherwise a second setAccounts would add the four sections again
// below the old ones. The order of the calls is the order on screen, and the closing stretch keeps
// the sections at the top.
void OnlineBankingTab::rebuild()
{
    clearLayout(m_column);
    m_column->addWidget(connectedSection());
    m_column->addWidget(availableBanksSection());
    m_column->addWidget(sampleSection(QStringLiteral("Synchronization Status"),
        QStringLiteral("Sync All"), "onlineSyncAll",
        {{"Last Sync", "2 hours ago"}, {"Transactions Synced", "1,247"}, {"Pending Sync", "23"},
            {"Sync Errors", "0"}}));
    m_column->addWidget(sampleSection(QStringLiteral("API Configuration & Settings"),
        QStringLiteral("Configure"), "onlineConfigure",
        {{"Auto Sync", "Every 30 minutes"}, {"API Rate Limit", "1000/hour"},
            {"Data Retention", "12 months"}}));
    m_column->addStretch();
}

QWidget *OnlineBankingTab::connectedSection()
{
    QWidget *box = sectionBox("connectedBanksSection");
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    // Holds pointers into m_accounts, valid because the list doesn't change during this method.
    // They must not be captured by the menu's connections, which live on after it returns.
    // std::as_const keeps the loop from detaching a shared list.
    QList<const AccountModel *> connected;
    for (const AccountModel &account : std::as_const(m_accounts)) {
        if (isConnected(account))
            connected.append(&account);
    }
    auto *header = new QHBoxLayout;
    header->addWidget(bankingLabel(QStringLiteral("🔗  Connected Bank Accounts"), "bankBold"));
    QLabel *count = bankingLabel(QString::number(connected.size()), "bankCount");
    count->setObjectName("connectedCount");
    header->addWidget(count);
    header->addStretch();
    column->addLayout(header);
    // The header still shows a count of 0 in this case, and the loop below then adds no rows.
    if (connected.isEmpty()) {
        column->addWidget(
            bankingLabel(QStringLiteral("⛓\nNo Connected Banks"), "bankBold"), 0, Qt::AlignHCenter);
        column->addWidget(
            bankingLabel(
                QStringLiteral("Connect your bank accounts to enable automatic sync"), "muted"),
            0, Qt::AlignHCenter);
    }
    for (const AccountModel *account : connected) {
        auto *row = new QHBoxLayout;
        row->addWidget(bankingLabel(QStringLiteral("🏦")));
        // The text is rich text, so the account's own values are escaped; a name holding a
        // less-than sign would otherwise be read as a tag. A missing bank or number becomes empty
        // and leaves just the dot between them.
        row->addWidget(
            bankingLabel(QStringLiteral("<b>%1</b><br>%2 • %3")
                             .arg(account->accountName.toHtmlEscaped(),
                                 account->bankName.value_or(QString()).toHtmlEscaped(),
                                 account->accountNumber.value_or(QString()).toHtmlEscaped())),
            1);
        row->addWidget(bankingLabel(QStringLiteral("⟳ Connected"), "positive"));
        auto *menuButton = new QToolButton;
        menuButton->setObjectName("connectedAccountMenu");
        menuButton->setText(QStringLiteral("⋮"));
        menuButton->setPopupMode(QToolButton::InstantPopup);
        // The button is the menu's parent because setMenu doesn't take ownership; this way the
        // menu is deleted along with its row.
        auto *menu = new QMenu(menuButton);
        for (const QString &entry :
            {QStringLiteral("Sync Now"), QStringLiteral("Settings"), QStringLiteral("Disconnect")})
            connect(
                menu->addAction(entry), &QAction::triggered, this, &OnlineBankingTab::notAvailable);
        menuButton->setMenu(menu);
        row->addWidget(menuButton);
        column->addLayout(row);
    }
    return box;
}

QWidget *OnlineBankingTab::availableBanksSection()
{
    QWidget *box = sectionBox("availableBanksSection");
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    auto *header = new QHBoxLayout;
    header->addWidget(bankingLabel(QStringLiteral("Connect New Bank Account"), "bankBold"));
    header->addStretch();
    auto *connectBank = new QPushButton(QStringLiteral("Connect Bank"));
    connectBank->setObjectName("onlineConnectBank");
    connect(connectBank, &QPushButton::clicked, this, &OnlineBankingTab::showConnectDialog);
    header->addWidget(connectBank);
    column->addLayout(header);
    auto *grid = new QGridLayout;
    int index = 0;
    for (const AvailableBank &bank : kBanks) {
        // A bank that isn't supported gets a third line of text, and its tile is disabled and has
        // no connection.
        auto *tile = new QPushButton(QStringLiteral("🏛\n") + QString::fromUtf8(bank.name)
            + (bank.supported ? QString() : QStringLiteral("\nOnline Banking Integration")));
        tile->setObjectName("bankTile");
        // Carries the bare name, since the tile's text also holds the symbol and perhaps the extra
        // line.
        tile->setProperty("bankName", QString::fromUtf8(bank.name));
        tile->setEnabled(bank.supported);
        tile->setMinimumHeight(72);
        tile->setProperty("look", "bankTile");
        if (bank.supported)
            connect(tile, &QPushButton::clicked, this, &OnlineBankingTab::notAvailable);
        // Index 5, Bank of Baroda, lands in row 5 / 4 = 1 and column 5 % 4 = 1.
        grid->addWidget(tile, index / 4, index % 4);
        ++index;
    }
    column->addLayout(grid);
    return box;
}

// The name goes to the action button, not to the box: both sample boxes are called
// "sampleSection", so they can be told apart by their button. Each pair in cards holds the caption
// first and the value second.
QWidget *OnlineBankingTab::sampleSection(const QString &title, const QString &button,
    const char *name, const QList<std::pair<QString, QString>> &cards)
{
    QWidget *box = sectionBox("sampleSection");
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    auto *header = new QHBoxLayout;
    header->addWidget(bankingLabel(title, "bankBold"));
    header->addWidget(sampleBadge());
    header->addStretch();
    auto *action = new QPushButton(button);
    action->setObjectName(name);
    connect(action, &QPushButton::clicked, this, &OnlineBankingTab::notAvailable);
    header->addWidget(action);
    column->addLayout(header);
    auto *row = new QHBoxLayout;
    for (const auto &[caption, value] : cards) {
        QLabel *card = bankingLabel({}, "bankSampleCard");
        // The value goes into %1 and the caption into %2, the reverse of the pair's order:
        // {"Pending Sync", "23"} shows a bold 23 above the caption. Size and colour are written as
        // names and not as fixed values, which is why the text goes through LookMarkup::set.
        LookMarkup::set(card,
            QStringLiteral("<b style='font-size:@{subtitle}'>%1</b><br>"
                           "<span style='color:${mutedText}'>%2</span>")
                .arg(LookMarkup::escaped(value), LookMarkup::escaped(caption)));
        // An equal stretch gives the cards equal shares of the width, whether the section has four
        // or three.
        row->addWidget(card, 1);
    }
    column->addLayout(row);
    return box;
}

// Offers the accounts that have no online banking id yet. Cancel and Connect both close the sheet
// and differ just in the answer they pass to finish.
void OnlineBankingTab::showConnectDialog()
{
    auto *content = new QWidget;
    content->setObjectName("connectBankDialog");
    auto *column = new QVBoxLayout(content);
    column->addWidget(bankingLabel(QStringLiteral("Connect Bank Account"), "bankSectionTitle"));
    auto *accounts = new QComboBox;
    accounts->setObjectName("connectAccountChoice");
    accounts->setPlaceholderText(QStringLiteral("Select Bank Account"));
    for (const AccountModel &account : std::as_const(m_accounts)) {
        if (!isConnected(account))
            accounts->addItem(QStringLiteral("%1 (%2)").arg(
                account.accountName, account.accountNumber.value_or(QString())));
    }
    column->addWidget(accounts);
    auto *id = new QLineEdit;
    id->setObjectName("connectOnlineId");
    id->setPlaceholderText(QStringLiteral("Online Banking ID"));
    column->addWidget(id);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("connectCancel");
    auto *go = new QPushButton(QStringLiteral("Connect"));
    go->setObjectName("connectConfirm");
    buttons->addWidget(cancel);
    buttons->addWidget(go);
    column->addLayout(buttons);
    BottomSheet *sheet = BottomSheet::open(
        this, content, {.dismissible = true, .placement = BottomSheet::Placement::Center});
    // Without a sheet there is nothing to connect to, so the method stops before the connections
    // below use the pointer.
    if (!sheet)
        return;
    connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    connect(go, &QPushButton::clicked, sheet, [sheet] { sheet->finish(true); });
    // An answer of true leads to the message; false, or an empty QVariant, which toBool also reads
    // as false, does nothing. The tab is the context, so the message belongs to it and not to the
    // sheet that has just finished.
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &answer) {
        if (answer.toBool())
            notAvailable();
    });
}

} // namespace torvane
