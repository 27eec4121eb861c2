#include "ui/budgets/account_budget_details_dialog.h"

#include "core/console.h"
#include "services/ledger/ledger_statement.h"
#include "services/state/account_state.h"
#include "services/state/app_state.h"
#include "ui/budgets/budget_entries.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/run_async.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

const QString kPurple = QStringLiteral("#6A0DAD");
const QString kRed = QStringLiteral("#D32F2F");
const QString kGreen = QStringLiteral("#2E7D32");
const QString kOrange = QStringLiteral("#EF6C00");
const QString kGrey = QStringLiteral("#757575");

QLabel *text(const QString &value, const QString &style, const char *name = "")
{
    auto *label = new QLabel(value);
    label->setObjectName(name);
    label->setStyleSheet(style);
    return label;
}

QWidget *card(const QString &title, QWidget *trailing = nullptr)
{
    auto *box = new QFrame;
    box->setObjectName("budgetDetailsCard");
    box->setStyleSheet(
        QStringLiteral("#budgetDetailsCard { background: white; border-radius: 12px; }"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    auto *head = new QHBoxLayout;
    auto *icon = text(QStringLiteral("◔"),
        QStringLiteral("background: rgba(106, 13, 173, 0.1); color: %1; border-radius: 8px; "
                       "padding: 6px; font-size: 18px;")
            .arg(kPurple));
    head->addWidget(icon);
    head->addWidget(text(title, QStringLiteral("font-size: 22px; font-weight: 600;")), 1);
    if (trailing)
        head->addWidget(trailing);
    column->addLayout(head);
    return box;
}

QVBoxLayout *columnOf(QWidget *box)
{
    return static_cast<QVBoxLayout *>(box->layout());
}

QWidget *tile(const QString &title, const QString &value, const QString &glyph,
    const QString &colour, const char *name)
{
    auto *box = new QFrame;
    box->setObjectName("budgetTile");
    box->setStyleSheet(
        QStringLiteral("#budgetTile { border: 1px solid %1; border-radius: 10px; }").arg(colour));
    auto *column = new QVBoxLayout(box);
    column->addWidget(text(glyph, QStringLiteral("color: %1; font-size: 20px;").arg(colour)));
    column->addWidget(text(title, QStringLiteral("color: #757575; font-size: 12px;")));
    column->addWidget(text(
        value, QStringLiteral("color: %1; font-weight: bold; font-size: 18px;").arg(colour), name));
    return box;
}

QString shownOrNa(const Row &row, const char *key)
{
    const QString value = row.value(key).toString();
    return value.isEmpty() ? QStringLiteral("N/A") : value;
}

QWidget *totalColumn(
    const QString &title, const QString &value, const QString &colour, const char *name)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->addWidget(text(QStringLiteral("● ") + title, QStringLiteral("color: %1;").arg(colour)));
    column->addWidget(text(
        value, QStringLiteral("color: %1; font-weight: bold; font-size: 16px;").arg(colour), name));
    return box;
}

QWidget *movementEntry(const Row &movement)
{
    const QVariant type = movement.value("type");
    const QString kind = type.isNull() ? QStringLiteral("unknown") : type.toString().toLower();
    const AccountBudgetDetailsDialog::TypeLook look = AccountBudgetDetailsDialog::typeLook(kind);
    const bool credit = kind == QLatin1String("receipt");
    auto *entry = new QFrame;
    entry->setObjectName("budgetMovement");
    entry->setStyleSheet(
        QStringLiteral("#budgetMovement { border: 1px solid #EEEEEE; border-radius: 10px; }"));
    auto *line = new QHBoxLayout(entry);
    const QColor tint(look.colour);
    line->addWidget(text(look.glyph,
        QStringLiteral("color: %1; background: rgba(%2, %3, %4, 0.1); border-radius: 8px; "
                       "padding: 8px;")
            .arg(look.colour)
            .arg(tint.red())
            .arg(tint.green())
            .arg(tint.blue()),
        "budgetMovementIcon"));
    auto *middle = new QVBoxLayout;
    auto *title = new QHBoxLayout;
    title->addWidget(text(
        look.label, QStringLiteral("font-size: 14px; font-weight: 600;"), "budgetMovementLabel"));
    title->addWidget(text(credit ? QStringLiteral("CREDIT") : QStringLiteral("DEBIT"),
        QStringLiteral("color: white; background: %1; border-radius: 4px; padding: 1px 6px; "
                       "font-size: 10px;")
            .arg(credit ? kGreen : kRed),
        "budgetMovementBadge"));
    title->addStretch(1);
    middle->addLayout(title);
    const QString description = movement.value("description").toString();
    if (!description.isEmpty()) {
        QLabel *about = text(description, QStringLiteral("color: #616161;"), "budgetMovementText");
        about->setMaximumWidth(600);
        about->setText(about->fontMetrics().elidedText(description, Qt::ElideRight, 600));
        middle->addWidget(about);
    }
    const QString voucher = movement.value("voucherNumber").toString();
    middle->addWidget(text(QStringLiteral("Voucher: ") + (voucher.isEmpty() ? "N/A" : voucher),
        QStringLiteral("color: #9E9E9E; font-size: 12px;"), "budgetMovementVoucher"));
    line->addLayout(middle, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(text(BudgetEntries::amount(movement.value("amount").toDouble()),
        QStringLiteral("color: %1; font-weight: bold;").arg(look.colour), "budgetMovementAmount"));
    const std::optional<QDateTime> date = LedgerStatement::parseDate(movement.value("date"));
    right->addWidget(
        text(date ? date->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("N/A"),
            QStringLiteral("color: #9E9E9E; font-size: 12px;"), "budgetMovementDate"));
    line->addLayout(right);
    return entry;
}

} // namespace

AccountBudgetDetailsDialog *AccountBudgetDetailsDialog::show(
    QWidget *context, const Row &accountRow, const QString &accountId, const QString &accountName)
{
    auto *dialog = new AccountBudgetDetailsDialog(accountRow, accountId, accountName, context);
    const QSize room = context->window()->size();
    dialog->resize(room.width() * 4 / 5, room.height() * 4 / 5);
    dialog->open();
    return dialog;
}

AccountBudgetDetailsDialog::AccountBudgetDetailsDialog(
    const Row &accountRow, const QString &accountId, const QString &accountName, QWidget *parent)
    : QDialog(parent)
    , m_row(accountRow)
    , m_accountId(accountId)
{
    setObjectName("accountBudgetDetailsDialog");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(accountName);
    setStyleSheet(QStringLiteral("#accountBudgetDetailsDialog { background: #F5F5F5; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *header = new QFrame;
    header->setObjectName("budgetDetailsHeader");
    header->setStyleSheet(QStringLiteral("#budgetDetailsHeader { background: qlineargradient(x1:0, "
                                         "y1:0, x2:1, y2:0, stop:0 #6A0DAD, stop:1 #8A2BE2); "
                                         "border-top-left-radius: 16px; "
                                         "border-top-right-radius: 16px; }"));
    auto *band = new QHBoxLayout(header);
    band->setContentsMargins(24, 20, 24, 20);
    band->addWidget(text(QStringLiteral("👛"),
        QStringLiteral("background: rgba(255, 255, 255, 0.2); border-radius: 10px; padding: 10px; "
                       "font-size: 22px;")));
    auto *titles = new QVBoxLayout;
    titles->addWidget(text(accountName,
        QStringLiteral("color: white; font-size: 24px; "
                       "font-weight: bold;"),
        "budgetDetailsName"));
    titles->addWidget(text(QStringLiteral("Account ID: ") + accountId,
        QStringLiteral("color: rgba(255, 255, 255, 0.8);"), "budgetDetailsId"));
    band->addLayout(titles, 1);
    auto *close = new QPushButton(QStringLiteral("✕"));
    close->setObjectName("budgetDetailsClose");
    close->setFlat(true);
    close->setStyleSheet(QStringLiteral("color: white; font-size: 20px; border: none;"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    band->addWidget(close);
    column->addWidget(header);

    auto *body = new QWidget;
    m_cards = new QVBoxLayout(body);
    m_cards->setContentsMargins(24, 24, 24, 24);
    m_cards->setSpacing(24);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(body);
    column->addWidget(area, 1);
    redraw();
    connect(AppState::account(), &AccountState::changed, this, &AccountBudgetDetailsDialog::redraw);
    loadAccount();
}

void AccountBudgetDetailsDialog::loadAccount()
{
    struct AccountRead
    {
        AccountState::Spending spending;
        RowList movements;
    };
    const QString id = m_accountId;
    runAsync(
        this,
        [id] {
            return AccountRead {AccountState::readSpending(QStringList {id}).value(id),
                AccountState::readMovements(id)};
        },
        [this, id](const AsyncResult<AccountRead> &result) {
            if (!result.ok()) {
                Console::print(
                    QStringLiteral("Error loading account transactions: ") + result.error());
                return;
            }
            AccountState *state = AppState::account();
            state->adoptAccountSpending({{id, result.value().spending}});
            state->adoptMovements(id, result.value().movements);
            emit loaded();
        });
}

AccountBudgetDetailsDialog::TypeLook AccountBudgetDetailsDialog::typeLook(const QString &type)
{
    const QString kind = type.toLower();
    if (kind == QLatin1String("sale"))
        return {QStringLiteral("Sale Transaction"), QStringLiteral("🛒"), kRed};
    if (kind == QLatin1String("payment"))
        return {QStringLiteral("Payment Transaction"), QStringLiteral("💳"), kRed};
    if (kind == QLatin1String("journal"))
        return {QStringLiteral("Journal Transaction"), QStringLiteral("📝"), kOrange};
    if (kind == QLatin1String("receipt"))
        return {QStringLiteral("Receipt/Return Transaction"), QStringLiteral("🧾"), kGreen};
    return {QStringLiteral("Transaction"), QStringLiteral("🧾"), kGrey};
}

void AccountBudgetDetailsDialog::redraw()
{
    clearLayout(m_cards);
    m_cards->addWidget(overviewCard());
    m_cards->addWidget(detailsCard());
    m_cards->addWidget(transactionsCard());
    m_cards->addStretch(1);
}

QWidget *AccountBudgetDetailsDialog::overviewCard() const
{
    const AccountState *state = AppState::account();
    const double remaining = state->getAccountRemainingBudget(m_accountId);
    const double utilization = state->getBudgetUtilizationPercentage(m_accountId);
    QWidget *box = card(QStringLiteral("Budget Overview"));
    auto *tiles = new QHBoxLayout;
    tiles->addWidget(tile(QStringLiteral("Total Budget"),
        BudgetEntries::amount(state->getAccountBudget(m_accountId)), QStringLiteral("🏦"), kPurple,
        "budgetDetailsBudget"));
    tiles->addWidget(tile(QStringLiteral("Spent Amount"),
        BudgetEntries::amount(state->getAccountSpent(m_accountId)), QStringLiteral("↘"), kOrange,
        "budgetDetailsSpent"));
    tiles->addWidget(tile(QStringLiteral("Remaining"), BudgetEntries::amount(remaining),
        QStringLiteral("↗"), remaining < 0 ? kRed : kGreen, "budgetDetailsRemaining"));
    tiles->addWidget(tile(QStringLiteral("Utilization"),
        QString::number(utilization, 'f', 1) + QStringLiteral("%"), QStringLiteral("◔"),
        utilization > 100 ? kRed : kPurple, "budgetDetailsUtilization"));
    columnOf(box)->addLayout(tiles);
    return box;
}

QWidget *AccountBudgetDetailsDialog::detailsCard() const
{
    QWidget *box = card(QStringLiteral("Account Details"));
    auto *grid = new QGridLayout;
    const auto add = [this, grid](int line, int side, const QString &label, const char *key) {
        auto *caption = text(label + QStringLiteral(":"), QStringLiteral("color: #757575;"));
        caption->setFixedWidth(100);
        grid->addWidget(caption, line, side * 2);
        QLabel *value = text(shownOrNa(m_row, key), QStringLiteral("font-weight: 500;"));
        value->setObjectName(QStringLiteral("budgetDetail_") + QString::fromLatin1(key));
        grid->addWidget(value, line, side * 2 + 1, 1, label == QLatin1String("Address") ? 3 : 1);
    };
    add(0, 0, QStringLiteral("Group Account"), "group_account");
    add(0, 1, QStringLiteral("Phone"), "phone_number");
    add(1, 0, QStringLiteral("Email"), "email");
    add(1, 1, QStringLiteral("GSTIN"), "gstin");
    add(2, 0, QStringLiteral("City"), "city");
    add(2, 1, QStringLiteral("State"), "state");
    add(3, 0, QStringLiteral("Address"), "address_line1");
    columnOf(box)->addLayout(grid);
    return box;
}

QWidget *AccountBudgetDetailsDialog::transactionsCard() const
{
    const AccountState *state = AppState::account();
    const RowList movements = state->movementsNewestFirst(m_accountId);
    const qsizetype moved = state->movementCount(m_accountId);
    QLabel *count = text(QString::number(moved) + QStringLiteral(" transactions"),
        QStringLiteral("color: white; background: %1; border-radius: 10px; padding: 2px 10px;")
            .arg(kPurple),
        "budgetDetailsCount");
    QWidget *box = card(QStringLiteral("Recent Transactions"), count);
    const AccountState::MovementTotals totals = state->movementTotals(m_accountId);
    auto *panel = new QFrame;
    panel->setObjectName("budgetTotals");
    panel->setStyleSheet(
        QStringLiteral("#budgetTotals { background: #F5F5F5; border-radius: 10px; }"));
    auto *row = new QHBoxLayout(panel);
    row->addWidget(
        totalColumn(QStringLiteral("Total Debits"), BudgetEntries::amount(totals.debits.toDouble()),
            kRed, "budgetDetailsDebits"),
        1);
    row->addWidget(
        totalColumn(QStringLiteral("Total Credits"),
            BudgetEntries::amount(totals.credits.toDouble()), kGreen, "budgetDetailsCredits"),
        1);
    row->addWidget(
        totalColumn(QStringLiteral("Net Spent"), BudgetEntries::amount(totals.net().toDouble()),
            totals.net().isNegative() ? kGreen : kRed, "budgetDetailsNet"),
        1);
    QVBoxLayout *column = columnOf(box);
    column->addWidget(panel);
    if (moved == 0) {
        auto *empty = text(QStringLiteral("🧾\nNo transactions found"),
            QStringLiteral("color: #9E9E9E; font-size: 15px;"), "budgetDetailsEmpty");
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
    }
    for (const Row &movement : movements)
        column->addWidget(movementEntry(movement));
    return box;
}

} // namespace torvane
