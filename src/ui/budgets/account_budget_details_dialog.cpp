/*
 * Builds a modal dialog from cards whose figures come from the shared AccountState and whose
 * contact details come from the row given at construction. The constructor draws once with
 * whatever the state already holds, connects the state's changed signal to redraw, and only then
 * starts the read, so newly adopted figures reach the screen through that signal. The read hands
 * its results to the state and never to the widgets. Each redraw throws the cards away and builds
 * them again, so no member points at a single label.
 */
#include "ui/budgets/account_budget_details_dialog.h"

#include "core/console.h"
#include "services/ledger/ledger_statement.h"
#include "services/state/account_state.h"
#include "services/state/app_state.h"
#include "ui/budgets/budget_entries.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/run_async.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The sheet's tones the figures take.
const char *const kPurple = "hub";
// These strings go into the dynamic properties "ink", "edge", "fill" and "wash", so they have to
// match the values the style sheet selects on.
const char *const kRed = "negative";
const char *const kGreen = "positive";
const char *const kOrange = "warning";
const char *const kGrey = "muted";

// The label is returned without a parent; the layout it is added to gives it one. Passing null for
// `look` or `ink` leaves that property unset, as totalColumn does for its captions, while the
// object name is set even when empty.
QLabel *text(
    const QString &value, const char *look, const char *name = "", const char *ink = nullptr)
{
    auto *label = new GlyphLabel(value);
    label->setObjectName(name);
    if (look)
        label->setProperty("look", look);
    if (ink)
        label->setProperty("ink", ink);
    return label;
}

// The heading is the first item of the card's column, and callers append their content below it
// through columnOf. The title takes the stretch, which pushes `trailing`, when given, to the right
// edge.
QWidget *card(const QString &title, QWidget *trailing = nullptr)
{
    auto *box = new QFrame;
    box->setObjectName("budgetDetailsCard");
    box->setProperty("look", "budgetCard");
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    auto *head = new QHBoxLayout;
    auto *icon = text(QStringLiteral("◔"), "budgetCardIcon");
    head->addWidget(icon);
    head->addWidget(text(title, "budgetCardTitle"), 1);
    if (trailing)
        head->addWidget(trailing);
    column->addLayout(head);
    return box;
}

// The unchecked cast holds only for a box made by card(), which installs a QVBoxLayout; a widget
// with another kind of layout must not be passed here.
QVBoxLayout *columnOf(QWidget *box)
{
    return static_cast<QVBoxLayout *>(box->layout());
}

// One tone colours the edge, the glyph and the value together. `name` goes to the value label
// alone, so the figure can be found by object name, while the tiles share "budgetTile".
QWidget *tile(const QString &title, const QString &value, const QString &glyph, const char *tone,
    const char *name)
{
    auto *box = new QFrame;
    box->setObjectName("budgetTile");
    box->setProperty("look", "budgetTile");
    box->setProperty("edge", tone);
    auto *column = new QVBoxLayout(box);
    column->addWidget(text(glyph, "budgetTileGlyph", "", tone));
    column->addWidget(text(title, "budgetSmallMuted"));
    column->addWidget(text(value, "budgetTileValue", name, tone));
    return box;
}

// A value whose text is empty shows as N/A, so a detail keeps its place in the grid instead of
// leaving a blank.
QString shownOrNa(const Row &row, const char *key)
{
    const QString value = row.value(key).toString();
    return value.isEmpty() ? QStringLiteral("N/A") : value;
}

QWidget *totalColumn(const QString &title, const QString &value, const char *tone, const char *name)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->addWidget(text(QStringLiteral("● ") + title, nullptr, "", tone));
    column->addWidget(text(value, "budgetTotalValue", name, tone));
    return box;
}

// The entry has three parts: the type's icon, a middle column with label, badge, description and
// voucher, and a right column with amount and date. The middle takes the stretch, so amounts line
// up at the right edge.
QWidget *movementEntry(const Row &movement)
{
    const QVariant type = movement.value("type");
    // A null type becomes "unknown", which typeLook matches to no case and so gives the plain
    // "Transaction" look. Lower case is needed here for the credit test below as well.
    const QString kind = type.isNull() ? QStringLiteral("unknown") : type.toString().toLower();
    const AccountBudgetDetailsDialog::TypeLook look = AccountBudgetDetailsDialog::typeLook(kind);
    // Only a receipt is badged CREDIT. The badge and the type's tone are chosen separately: a
    // journal movement has an orange icon and amount but a red DEBIT badge.
    const bool credit = kind == QLatin1String("receipt");
    auto *entry = new QFrame;
    entry->setObjectName("budgetMovement");
    entry->setProperty("look", "budgetMovement");
    auto *line = new QHBoxLayout(entry);
    QLabel *icon = text(look.glyph, "budgetMovementIcon", "budgetMovementIcon", look.tone);
    icon->setProperty("wash", look.tone);
    line->addWidget(icon);
    auto *middle = new QVBoxLayout;
    auto *title = new QHBoxLayout;
    title->addWidget(text(look.label, "budgetMovementLabel", "budgetMovementLabel"));
    QLabel *badge = text(credit ? QStringLiteral("CREDIT") : QStringLiteral("DEBIT"), "smallBadge",
        "budgetMovementBadge");
    badge->setProperty("fill", credit ? kGreen : kRed);
    title->addWidget(badge);
    title->addStretch(1);
    middle->addLayout(title);
    const QString description = movement.value("description").toString();
    if (!description.isEmpty()) {
        QLabel *about = text(description, "muted", "budgetMovementText");
        about->setMaximumWidth(600);
        // The description is cut by the label's own font metrics to the same 600 pixels as its
        // maximum width, so a long one ends in an ellipsis. An empty description adds no label at
        // all.
        about->setText(about->fontMetrics().elidedText(description, Qt::ElideRight, 600));
        middle->addWidget(about);
    }
    const QString voucher = movement.value("voucherNumber").toString();
    middle->addWidget(text(QStringLiteral("Voucher: ") + (voucher.isEmpty() ? "N/A" : voucher),
        "budgetSmallMuted", "budgetMovementVoucher"));
    line->addLayout(middle, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(text(BudgetEntries::amount(movement.value("amount").toDouble()), "budgetBold",
        "budgetMovementAmount", look.tone));
    // The date may come back empty, and then N/A is shown; the optional must be tested before it
    // is dereferenced.
    const std::optional<QDateTime> date = LedgerStatement::parseDate(movement.value("date"));
    right->addWidget(
        text(date ? date->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("N/A"),
            "budgetSmallMuted", "budgetMovementDate"));
    line->addLayout(right);
    return entry;
}

} // namespace

// `context` must not be null, as its window gives the size and it becomes the parent. A window of
// 1000 by 700 gives a dialog of 800 by 560. open() returns at once, so the caller gets the pointer
// while the dialog is still showing and must not use it after the close.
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
    // This applies to dialogs built directly through the constructor too, so they have to be
    // created with new and never on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(accountName);
    setProperty("look", "budgetDialog");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *header = new QFrame;
    header->setObjectName("budgetDetailsHeader");
    header->setProperty("look", "budgetHeader");
    auto *band = new QHBoxLayout(header);
    band->setContentsMargins(24, 20, 24, 20);
    band->addWidget(text(QStringLiteral("👛"), "budgetHeaderIcon"));
    auto *titles = new QVBoxLayout;
    titles->addWidget(text(accountName, "budgetHeaderName", "budgetDetailsName"));
    titles->addWidget(
        text(QStringLiteral("Account ID: ") + accountId, "budgetHeaderNote", "budgetDetailsId"));
    band->addLayout(titles, 1);
    auto *close = new QPushButton(QStringLiteral("✕"));
    close->setObjectName("budgetDetailsClose");
    close->setFlat(true);
    close->setProperty("look", "budgetHeaderClose");
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    band->addWidget(close);
    column->addWidget(header);

    auto *body = new QWidget;
    // The layout is set on the body before the scroll area takes the body, which Qt needs to size
    // and show the content properly. The area then owns the body, and with it this layout.
    m_cards = new QVBoxLayout(body);
    m_cards->setContentsMargins(24, 24, 24, 24);
    m_cards->setSpacing(24);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(body);
    column->addWidget(area, 1);
    // The order matters: the first draw shows what the state already knows, and the connection
    // must exist before the read starts so that its results are drawn.
    redraw();
    connect(AppState::account(), &AccountState::changed, this, &AccountBudgetDetailsDialog::redraw);
    loadAccount();
}

// Spending and movements are read together in one job and adopted together, so a failure in either
// leaves both as they were in the state.
void AccountBudgetDetailsDialog::loadAccount()
{
    struct AccountRead
    {
        AccountState::Spending spending;
        RowList movements;
    };
    // The id is copied so that the reading function captures no dialog member; only the result
    // handler uses `this`.
    const QString id = m_accountId;
    runAsync(
        this,
        [id] {
            return AccountRead {AccountState::readSpending(QStringList {id}).value(id),
                AccountState::readMovements(id)};
        },
        [this, id](const AsyncResult<AccountRead> &result) {
            // On failure the cards keep their present figures and loaded() is not emitted, so code
            // waiting for that signal hears nothing.
            if (!result.ok()) {
                Console::print(
                    QStringLiteral("Error loading account transactions: ") + result.error());
                return;
            }
            AccountState *state = AppState::account();
            // Both parts go into the state before loaded() is emitted, so a listener finds
            // spending and movements already there.
            state->adoptAccountSpending({{id, result.value().spending}});
            state->adoptMovements(id, result.value().movements);
            emit loaded();
        });
}

// The type is lowered here as well, so callers may pass any case: "Receipt" gives the green
// receipt look. The returned tone points at a string literal, so a copied TypeLook stays valid for
// as long as the program runs.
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

// Clearing comes first, or each state change would add a second set of cards. The closing stretch
// is added anew each time and keeps short content at the top.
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
    // Exactly zero left still counts as green; only a negative remainder turns the tile red.
    tiles->addWidget(tile(QStringLiteral("Remaining"), BudgetEntries::amount(remaining),
        QStringLiteral("↗"), remaining < 0 ? kRed : kGreen, "budgetDetailsRemaining"));
    // The colour is decided on the unrounded figure: 100.04 reads "100.0%" but is red, while
    // exactly 100 stays purple.
    tiles->addWidget(tile(QStringLiteral("Utilization"),
        QString::number(utilization, 'f', 1) + QStringLiteral("%"), QStringLiteral("◔"),
        utilization > 100 ? kRed : kPurple, "budgetDetailsUtilization"));
    columnOf(box)->addLayout(tiles);
    return box;
}

// The values come from m_row, the copy taken at construction, so a redraw repeats them unchanged
// even when the shared state has moved on.
QWidget *AccountBudgetDetailsDialog::detailsCard() const
{
    QWidget *box = card(QStringLiteral("Account Details"));
    auto *grid = new QGridLayout;
    // Each `side` covers two grid columns, caption then value: side 0 uses columns 0 and 1, side 1
    // uses 2 and 3. The address value spans three columns, 1 to 3, so it must be alone on its
    // line.
    const auto add = [this, grid](int line, int side, const QString &label, const char *key) {
        auto *caption = text(label + QStringLiteral(":"), "muted");
        caption->setFixedWidth(100);
        grid->addWidget(caption, line, side * 2);
        QLabel *value = text(shownOrNa(m_row, key), "budgetValue");
        // The name is built from the key at run time, for example "budgetDetail_city", so it
        // replaces the empty one text() has set.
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

// Count, totals and movements are three separate queries on the state for the same account, made
// within one redraw.
QWidget *AccountBudgetDetailsDialog::transactionsCard() const
{
    const AccountState *state = AppState::account();
    const RowList movements = state->movementsNewestFirst(m_accountId);
    const qsizetype moved = state->movementCount(m_accountId);
    QLabel *count = text(QString::number(moved) + QStringLiteral(" transactions"), "budgetCount",
        "budgetDetailsCount");
    QWidget *box = card(QStringLiteral("Recent Transactions"), count);
    const AccountState::MovementTotals totals = state->movementTotals(m_accountId);
    auto *panel = new QFrame;
    panel->setObjectName("budgetTotals");
    panel->setProperty("look", "budgetTotals");
    auto *row = new QHBoxLayout(panel);
    row->addWidget(
        totalColumn(QStringLiteral("Total Debits"), BudgetEntries::amount(totals.debits.toDouble()),
            kRed, "budgetDetailsDebits"),
        1);
    row->addWidget(
        totalColumn(QStringLiteral("Total Credits"),
            BudgetEntries::amount(totals.credits.toDouble()), kGreen, "budgetDetailsCredits"),
        1);
    // The colours run opposite to a balance: a net below zero is green, and zero or more is red.
    row->addWidget(
        totalColumn(QStringLiteral("Net Spent"), BudgetEntries::amount(totals.net().toDouble()),
            totals.net().isNegative() ? kGreen : kRed, "budgetDetailsNet"),
        1);
    QVBoxLayout *column = columnOf(box);
    column->addWidget(panel);
    // The totals panel stays even with no movements; the notice is added beneath it.
    if (moved == 0) {
        auto *empty = text(
            QStringLiteral("🧾\nNo transactions found"), "budgetEmpty", "budgetDetailsEmpty");
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
    }
    // Entries are added in the order the state returned them, so any change of sorting belongs
    // there and not in this loop.
    for (const Row &movement : movements)
        column->addWidget(movementEntry(movement));
    return box;
}

} // namespace torvane
