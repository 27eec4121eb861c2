/*
 * Shows the bank accounts as three summary figures and a table, with a spinner or an empty-list
 * page in the table's place when needed. setAccounts() stores the list and rebuild() derives the
 * figures and rows from it, while setLoading() picks the visible body from m_loading and the list.
 * The row buttons work on a copy of their account: edit is passed on as a signal, delete and the
 * status switch write through BankAccountService in runAsync. After a successful write the tab
 * does not alter its own list but emits changed(), and the new state appears once setAccounts() is
 * called again.
 */
#include "ui/banking/bank_accounts_tab.h"

#include "core/number_text.h"
#include "services/banking/bank_account_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/pickers/confirmation_sheet.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The values are page indexes of m_body, so they must match the positions used when the pages are
// inserted.
enum Body { Loading, Empty, Table };

// rebuild() fills the cells by column number: 0 to 3 are plain texts, 4 the type chip, 5 the
// balance, 6 the status chip and 7 the buttons. Reordering the titles means changing those numbers
// too.
const QStringList kColumns {"Account Name", "Bank Name", "Account Number", "IFSC Code",
    "Bank Account Type", "Balance", "Status", "Actions"};

// Without a look the property stays unset, and the caller can set others, as the arrow on the
// summary cards does with its ink.
QLabel *label(const QString &text, const char *look = nullptr)
{
    auto *l = new GlyphLabel(text);
    if (look)
        l->setProperty("look", look);
    return l;
}

// The label sits in a box with a stretch behind it, so the coloured badge keeps the width of its
// text instead of filling the table cell.
QWidget *chip(const QString &text, const char *tone)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 2);
    auto *l = label(text, "toneBadge");
    l->setProperty("tone", tone);
    l->setObjectName("chip");
    row->addWidget(l);
    row->addStretch();
    return box;
}

// A drawn icon rather than a glyph, which a font without it shows as a blank square.
QPushButton *smallButton(LineIcon::Kind kind, const QString &tip, AppTheme::Role colour,
    const char *tone, const char *name)
{
    auto *button = new QPushButton;
    button->setIcon(LineIcon::icon(kind, colour));
    button->setObjectName(name);
    button->setToolTip(tip);
    // The button has an icon and no text, so the tip is also given as the name that screen readers
    // announce.
    button->setAccessibleName(tip);
    button->setFixedSize(30, 26);
    button->setProperty("look", "bankSmallButton");
    button->setProperty("tone", tone);
    return button;
}

QWidget *emptyBody(BankAccountsTab *tab)
{
    auto *box = new QWidget;
    box->setObjectName("bankAccountsEmpty");
    auto *column = new QVBoxLayout(box);
    column->addStretch();
    column->addWidget(label(QStringLiteral("🏦"), "bankEmptyGlyph"), 0, Qt::AlignHCenter);
    column->addWidget(
        label(QStringLiteral("No Bank Accounts Found"), "bankEmptyTitle"), 0, Qt::AlignHCenter);
    column->addWidget(label(QStringLiteral("Add your first bank account to get started"), "muted"),
        0, Qt::AlignHCenter);
    auto *add = new QPushButton(QStringLiteral("Add Bank Account"));
    add->setObjectName("bankAccountsEmptyAdd");
    // Connects the click straight to the tab's signal, so this button and the "Add Account" button
    // in the bar reach the same listeners.
    QObject::connect(add, &QPushButton::clicked, tab, &BankAccountsTab::addRequested);
    column->addWidget(add, 0, Qt::AlignHCenter);
    column->addStretch();
    return box;
}

} // namespace

BankAccountsTab::BankAccountsTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("bankAccountsTab");
    auto *column = new QVBoxLayout(this);
    auto *cards = new QHBoxLayout;
    cards->addWidget(
        summaryCard(QStringLiteral("Total Accounts"), "🏦", "link", "totalAccountsCard", &m_total));
    cards->addWidget(summaryCard(
        QStringLiteral("Active Accounts"), "✔", "positive", "activeAccountsCard", &m_active));
    cards->addWidget(
        summaryCard(QStringLiteral("Total Balance"), "₹", "brand", "totalBalanceCard", &m_balance));
    column->addLayout(cards);

    auto *bar = new QHBoxLayout;
    bar->addWidget(label(QStringLiteral("🏦  Bank Accounts"), "bankSectionTitle"));
    m_count = label({}, "bankCount");
    m_count->setObjectName("bankAccountsCount");
    bar->addWidget(m_count);
    bar->addStretch();
    auto *add = new QPushButton(QStringLiteral("+  Add Account"));
    add->setObjectName("bankAccountsAdd");
    connect(add, &QPushButton::clicked, this, &BankAccountsTab::addRequested);
    bar->addWidget(add);
    column->addLayout(bar);

    auto *spinner = new QProgressBar;
    spinner->setObjectName("bankAccountsLoading");
    // An equal minimum and maximum of 0 turns the progress bar into a busy indicator with no
    // percentage.
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(200);
    m_table = new QTableWidget(0, int(kColumns.size()));
    m_table->setObjectName("bankAccountsTable");
    m_table->setHorizontalHeaderLabels(kColumns);
    m_table->verticalHeader()->hide();
    // The cells are for display; changes to an account go through the buttons in the last column.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_body = new QStackedWidget;
    // The pages go in by ascending index, so each one lands on the position its enum value names.
    m_body->insertWidget(Loading, spinner);
    m_body->insertWidget(Empty, emptyBody(this));
    m_body->insertWidget(Table, m_table);
    column->addWidget(m_body, 1);
    // Sets the first figures and body. The list is empty and m_loading is false at this point, so
    // the empty page shows until setLoading() or setAccounts() is called.
    rebuild();
}

// Builds one card and hands its figure label back through `value`, which must not be null;
// rebuild() writes to that label later. The label's object name is the card's plus "Value", so
// "totalAccountsCard" gives "totalAccountsCardValue".
QWidget *BankAccountsTab::summaryCard(
    const QString &title, const QString &icon, const char *tone, const char *name, QLabel **value)
{
    auto *card = new QWidget;
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "card");
    auto *column = new QVBoxLayout(card);
    auto *top = new QHBoxLayout;
    QLabel *tile = label(icon, "bankIconTile");
    tile->setProperty("wash", tone);
    tile->setProperty("ink", tone);
    top->addWidget(tile);
    top->addStretch();
    QLabel *arrow = label(QStringLiteral("↗"));
    arrow->setProperty("ink", tone);
    top->addWidget(arrow);
    column->addLayout(top);
    *value = label({}, "bankFigure");
    (*value)->setObjectName(QString::fromLatin1(name) + "Value");
    column->addWidget(*value);
    column->addWidget(label(title, "muted"));
    return card;
}

// Leaves the loading flag as it is: if loading is on, the spinner stays in front of the new rows
// until setLoading(false).
void BankAccountsTab::setAccounts(const QList<AccountModel> &accounts)
{
    m_accounts = accounts;
    rebuild();
}

void BankAccountsTab::setLoading(bool loading)
{
    m_loading = loading;
    // Loading wins over the content of the list: an empty list shows the spinner while loading and
    // the empty page afterwards.
    m_body->setCurrentIndex(m_loading ? Loading : m_accounts.isEmpty() ? Empty : Table);
}

// Relies on the object names given to the three pages, so renaming a page changes what callers get
// here.
QString BankAccountsTab::shownBody() const
{
    return m_body->currentWidget()->objectName();
}

// Writes the figures and the whole table anew from m_accounts. Rows are reused: the table owns its
// items and cell widgets and deletes the old one when another is set in its cell, and a shorter
// list drops the surplus rows.
void BankAccountsTab::rebuild()
{
    const BankAccountTotals totals = BankAccountService::totals(m_accounts);
    m_total->setText(QString::number(totals.accounts));
    m_active->setText(QString::number(totals.active));
    m_balance->setText(
        QStringLiteral("₹") + NumberText::indianTwoDecimals(totals.balance.toDouble()));
    m_count->setText(QString::number(totals.accounts));
    m_table->setRowCount(int(m_accounts.size()));
    for (int r = 0; r < m_accounts.size(); ++r) {
        const AccountModel &a = m_accounts[r];
        const Money balance = Money::fromDouble(a.balance);
        // An absent IFSC code and an empty one are treated alike, and both show as "N/A".
        const QString ifsc = a.ifscCode.value_or(QString());
        const QStringList texts {a.accountName, a.bankName.value_or(QString()),
            a.accountNumber.value_or(QString()), ifsc.isEmpty() ? QStringLiteral("N/A") : ifsc};
        for (int c = 0; c < texts.size(); ++c)
            m_table->setItem(r, c, new QTableWidgetItem(texts[c]));
        m_table->item(r, 0)->setForeground(AppTheme::color(AppTheme::Role::Selection, this));
        m_table->setCellWidget(r, 4, chip(a.bankAccountType.value_or(QString()), "link"));
        auto *amount
            = new QTableWidgetItem(QStringLiteral("₹") + NumberText::indianTwoDecimals(a.balance));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The colour depends on the sign of the Money value; a zero balance is not negative and
        // takes the positive colour.
        amount->setForeground(balance.isNegative()
                ? AppTheme::color(AppTheme::Role::NegativeFill, this)
                : AppTheme::color(AppTheme::Role::PositiveFill, this));
        m_table->setItem(r, 5, amount);
        m_table->setCellWidget(r, 6,
            a.isEnabled ? chip(QStringLiteral("Active"), "positive")
                        : chip(QStringLiteral("Inactive"), "negative"));
        m_table->setCellWidget(r, 7, actions(a));
    }
    // Applies the unchanged flag again so that the body switches between the empty page and the
    // table when the list has gained its first row or lost its last.
    setLoading(m_loading);
}

// Each handler captures its own copy of the account, so a click does not depend on m_accounts,
// which may have been replaced. The toggle offers the opposite of the state at the time the row
// was built and has one object name in both forms.
QWidget *BankAccountsTab::actions(const AccountModel &account)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(2, 2, 2, 2);
    using Role = AppTheme::Role;
    auto *edit = smallButton(
        LineIcon::Kind::Pencil, QStringLiteral("Edit"), Role::Link, "link", "bankAccountEdit");
    auto *remove = smallButton(LineIcon::Kind::Trash, QStringLiteral("Delete"), Role::Negative,
        "negative", "bankAccountDelete");
    auto *toggle = account.isEnabled
        ? smallButton(LineIcon::Kind::Close, QStringLiteral("Deactivate"), Role::Warning, "warning",
            "bankAccountToggle")
        : smallButton(LineIcon::Kind::Check, QStringLiteral("Activate"), Role::Positive, "positive",
            "bankAccountToggle");
    connect(edit, &QPushButton::clicked, this, [this, account] { emit editRequested(account); });
    connect(remove, &QPushButton::clicked, this, [this, account] { confirmDelete(account); });
    connect(toggle, &QPushButton::clicked, this, [this, account] { toggleStatus(account); });
    for (QPushButton *button : {edit, remove, toggle})
        row->addWidget(button);
    row->addStretch();
    return box;
}

// The delete sits in the callback given to the sheet, so this call alone removes nothing.
void BankAccountsTab::confirmDelete(const AccountModel &account)
{
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Bank Account"),
        QStringLiteral("Are you sure you want to delete \"%1\"? This action cannot be undone.")
            .arg(account.accountName),
        [this, account] {
            // The id and the name are copied into the closures; an account without an id is passed
            // on as 0.
            runAsync(
                this, [id = account.id.value_or(0)] { BankAccountService::remove(id); },
                [this, name = account.accountName](const AsyncResult<void> &result) {
                    if (result.ok())
                        MessageComponent::success(this, name + " deleted successfully");
                    else
                        MessageComponent::error(
                            this, QStringLiteral("Error deleting account: ") + result.error());
                    // Sent for both outcomes and ahead of changed(), which follows on success
                    // alone. The row stays in the table until the list is set again.
                    emit deleteFinished(result.ok());
                    if (result.ok())
                        emit changed();
                });
        });
}

// Runs without a confirmation. The target is the reverse of the state in the copied account: an
// enabled account gives enable = false and the message ends in "is now Inactive".
void BankAccountsTab::toggleStatus(const AccountModel &account)
{
    const bool enable = !account.isEnabled;
    runAsync(
        this, [id = account.id.value_or(0), enable] { BankAccountService::setEnabled(id, enable); },
        [this, name = account.accountName, enable](const AsyncResult<void> &result) {
            if (!result.ok()) {
                MessageComponent::error(this, QStringLiteral("Error: ") + result.error());
                return;
            }
            // Both values go into one arg() call, which replaces the markers in a single pass; an
            // account name that contains "%2" is therefore shown as it is.
            MessageComponent::success(
                this, QStringLiteral("%1 is now %2").arg(name, enable ? "Active" : "Inactive"));
            emit changed();
        });
}

} // namespace torvane
