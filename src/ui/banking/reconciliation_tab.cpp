/*
 * Shows a bank account's ledger beside the imported lines of its statement, both drawn from member
 * state by rebuild(). The methods that change what is shown set the members first and then redraw.
 * Choosing an account starts a background read of its ledger, whose answer fills m_rows and emits
 * ledgerLoaded(). reconcile() compares the lines and rows already in memory, and its result refers
 * to both by index, so it has meaning only for the lists it was made from. The statement must
 * therefore be set and the ledger read before a match says anything.
 */
#include "ui/banking/reconciliation_tab.h"

#include "core/console.h"
#include "core/money.h"
#include "core/number_text.h"
#include "services/ledger/ledger_statement.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/pickers/banking_selection_bottom_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Without a look the property stays unset, so the label keeps its default appearance.
QLabel *text(const QString &value, const char *look = nullptr)
{
    auto *label = new GlyphLabel(value);
    if (look)
        label->setProperty("look", look);
    return label;
}

// The sign is asked of the Money value and not of the raw double. What Money does not call
// negative gets the positive look.
const char *signLook(double amount)
{
    return Money::fromDouble(amount).isNegative() ? "negative" : "positive";
}

// Makes an empty card for the ledger and statement builders to fill. Both cast its layout to
// QVBoxLayout without a check, so the layout made here must stay of that type.
QFrame *card(bool matched)
{
    auto *frame = new QFrame;
    frame->setObjectName(matched ? "matchedCard" : "card");
    frame->setProperty("look", "bankMatchCard");
    frame->setProperty("matched", matched);
    // The constructor installs the layout on the frame, which then owns it, so the pointer need
    // not be kept.
    new QVBoxLayout(frame);
    return frame;
}

// Lays the widgets side by side with equal stretch, so the columns share the width. A null entry
// stands for empty space, and the box becomes the parent of the widgets given.
QWidget *row(std::initializer_list<QWidget *> widgets)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets) {
        if (widget)
            layout->addWidget(widget, 1);
        else
            layout->addStretch();
    }
    return box;
}

// The area takes ownership of the content. Without the resizable flag the content would keep its
// own size instead of following the panel's width.
QScrollArea *scrolled(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

} // namespace

// The default reader asks the ledger service directly; setLedgerReader() can replace it before an
// account is chosen.
ReconciliationTab::ReconciliationTab(QWidget *parent)
    : QWidget(parent)
    , m_reader([](const QString &name, const QDateTime &from, const QDateTime &to) {
        return AccountLedgerService::getAccountStatement(name, from, to);
    })
{
    setObjectName("reconciliationTab");
    auto *column = new QVBoxLayout(this);
    m_reconcile = new QPushButton(QStringLiteral("⟳  Reconcile"));
    m_reconcile->setObjectName("reconcileButton");
    connect(m_reconcile, &QPushButton::clicked, this, &ReconciliationTab::reconcile);
    auto *title = new QHBoxLayout;
    title->addWidget(text(QStringLiteral("Bank Reconciliation"), "title"));
    title->addStretch();
    title->addWidget(m_reconcile);
    column->addLayout(title);
    m_selector = new QPushButton;
    m_selector->setObjectName("reconciliationAccount");
    m_selector->setProperty("look", "bankSelector");
    connect(m_selector, &QPushButton::clicked, this, &ReconciliationTab::openAccountPicker);
    column->addWidget(m_selector);
    m_header = text({}, "bankHeader");
    m_header->setObjectName("reconciliationHeader");
    column->addWidget(m_header);
    m_ledger = new QWidget;
    m_ledger->setObjectName("reconciliationLedger");
    m_ledgerLayout = new QVBoxLayout(m_ledger);
    m_statement = new QWidget;
    m_statement->setObjectName("reconciliationStatement");
    m_statementLayout = new QVBoxLayout(m_statement);
    auto *panels = new QHBoxLayout;
    panels->addWidget(scrolled(m_ledger), 1);
    panels->addWidget(scrolled(m_statement), 1);
    column->addLayout(panels, 1);
    // Must come last, since rebuild() writes to the selector, the header and both panel layouts
    // made above.
    rebuild();
}

// Replaces just the accounts on offer. The chosen account, its rows, the statement lines and the
// result stay as they were.
void ReconciliationTab::setAccounts(const QList<AccountModel> &accounts)
{
    m_accounts = accounts;
    rebuild();
}

void ReconciliationTab::openAccountPicker()
{
    BankingSelectionBottomSheet::show(
        this, m_accounts, [this](const AccountModel &account) { choose(account); }, m_account,
        QStringLiteral("Bank Account"));
}

// Choosing the same account again keeps the imported lines and reads the ledger afresh; the old
// result goes in either case.
void ReconciliationTab::choose(const AccountModel &account)
{
    // Another account's statement does not read against this ledger.
    if (!m_account || m_account->id != account.id)
        m_lines.clear();
    m_account = account;
    // The result marks rows by index, and the rows are about to be replaced, so old marks would
    // land on the wrong cards.
    m_result.reset();
    loadLedger();
}

void ReconciliationTab::setStatement(
    const AccountModel &account, const QList<BankStatementModel> &lines)
{
    // Comes before the lines are stored, because choose() clears m_lines when the account changes
    // and would wipe the new ones.
    choose(account);
    m_lines = lines;
    // choose() has already redrawn once, but without the new lines. This second pass shows them
    // while the ledger is still being read.
    rebuild();
}

// Needs m_account to be set, since its name is read without a check; choose() sees to that.
void ReconciliationTab::loadLedger()
{
    // Numbers the reads so that just the newest answer counts. If account A starts load 1 and B
    // then starts load 2, A's answer finds 1 != 2 and is dropped, and the spinner stays until B's
    // answer comes.
    const int load = ++m_load;
    m_loading = true;
    rebuild();
    const QDateTime to = QDateTime::currentDateTime();
    const QDateTime from = to.addDays(-kWindowDays);
    // The work gets copies of the reader, the name and the dates, so it touches no member while
    // the user goes on using the tab.
    runAsync(
        this,
        [reader = m_reader, name = m_account->accountName, from, to] {
            return reader(name, from, to).rows;
        },
        [this, load](const AsyncResult<RowList> &result) {
            // A load for an account chosen before the last choice is stale.
            if (load != m_load)
                return;
            m_loading = false;
            if (!result.ok())
                Console::print(QStringLiteral("Error loading account ledger: ") + result.error());
            // A failed read gives an empty list, so the rows of the account chosen before do not
            // stay under the new name. ledgerLoaded() is emitted after a failure too.
            m_rows = result.valueOr({});
            rebuild();
            emit ledgerLoaded();
        });
}

// Both refusals leave an earlier result and the cards untouched.
void ReconciliationTab::reconcile()
{
    if (!m_account) {
        MessageComponent::info(this, QStringLiteral("Select a bank account first"));
        return;
    }
    if (m_lines.isEmpty()) {
        MessageComponent::info(this,
            QStringLiteral("Import the bank's statement on the Import/Export tab to reconcile"));
        return;
    }
    m_result = BankReconciliation::match(m_lines, m_rows);
    rebuild();
    MessageComponent::success(this, BankReconciliation::summary(*m_result));
}

// Ledger rows carry their date as a QVariant, so it has to be parsed before it can be formatted.
QString ReconciliationTab::formatDate(const QVariant &value)
{
    const auto date = LedgerStatement::parseDate(value);
    return date ? date->toString(QStringLiteral("dd MMM yyyy")) : QStringLiteral("N/A");
}

// Redraws from the members alone and can be called at any time after construction. The cards hold
// no state of their own, so they are thrown away and made again.
void ReconciliationTab::rebuild()
{
    m_selector->setVisible(!m_accounts.isEmpty());
    QString selector = QStringLiteral("🏦  ")
        + (m_account ? m_account->accountName : QStringLiteral("Select Bank Account"));
    // A missing bank name or account number leaves its side of the bullet blank.
    if (m_account)
        selector += QStringLiteral("\n      %1 • %2")
                        .arg(m_account->bankName.value_or(QString()),
                            m_account->accountNumber.value_or(QString()));
    m_selector->setText(selector + QStringLiteral("  ▾"));
    m_header->setText(
        m_account ? QStringLiteral("Reconciliation for ") + m_account->accountName : QString());
    m_header->setVisible(m_account.has_value());
    clearLayout(m_ledgerLayout);
    clearLayout(m_statementLayout);
    if (!m_account) {
        m_ledgerLayout->addWidget(
            text(QStringLiteral("🏦\nSelect a bank account to view reconciliation details"),
                "bankHint"),
            0, Qt::AlignCenter);
        // Returns before the stretch is added, so the hint keeps the whole panel to be centred in.
        m_statement->hide();
        return;
    }
    // Tested before the rows, because m_rows still holds the previous read until the new one is
    // in.
    if (m_loading) {
        auto *spinner = new QProgressBar;
        spinner->setObjectName("reconciliationLoading");
        // Equal minimum and maximum of 0 make the bar a busy indicator without a percentage.
        spinner->setRange(0, 0);
        m_ledgerLayout->addWidget(spinner);
    } else if (m_rows.isEmpty()) {
        m_ledgerLayout->addWidget(
            text(QStringLiteral("No transactions found for this account"), "muted"));
    } else {
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            m_ledgerLayout->addWidget(ledgerCard(i));
    }
    m_ledgerLayout->addStretch();
    m_statement->setVisible(!m_lines.isEmpty());
    if (!m_lines.isEmpty()) {
        m_statementLayout->addWidget(
            text(QStringLiteral("Bank statement: %1 lines").arg(m_lines.size()), "bankBold"));
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            m_statementLayout->addWidget(statementCard(i));
        m_statementLayout->addStretch();
    }
}

QWidget *ReconciliationTab::ledgerCard(qsizetype index)
{
    const Row &r = m_rows[index];
    // value() gives false for an index the result does not know, so such a row counts as
    // unmatched.
    const bool matched = m_result && m_result->ledgerMatched.value(index);
    QFrame *frame = card(matched);
    auto *column = static_cast<QVBoxLayout *>(frame->layout());
    column->addWidget(
        row({text(formatDate(r.value("date"))), text(r.value("voucherType").toString(), "bankLink"),
            text(r.value("voucherNo").toString())}));
    column->addWidget(text(r.value("particulars").toString(), "bankBold"));
    const double debit = r.value("debit").toDouble();
    const double credit = r.value("credit").toDouble();
    const double balance = r.value("balance").toDouble();
    auto *amounts = new QHBoxLayout;
    // Compared in paise, so an amount too small to be one, such as 0.001, gets no label. A row
    // normally shows just the side that has an amount.
    if (Money::fromDouble(debit).paise() > 0)
        amounts->addWidget(text("Dr: " + NumberText::rupees(debit), "negative"));
    if (Money::fromDouble(credit).paise() > 0)
        amounts->addWidget(text("Cr: " + NumberText::rupees(credit), "positive"));
    amounts->addStretch();
    if (matched)
        amounts->addWidget(text(QStringLiteral("✔ Matched"), "positive"));
    QLabel *bal = text("Bal: " + NumberText::rupees(balance), signLook(balance));
    bal->setObjectName("ledgerBalance");
    amounts->addWidget(bal);
    column->addLayout(amounts);
    const QString narration = r.value("narration").toString();
    if (!narration.isEmpty())
        column->addWidget(text(narration, "bankNote"));
    return frame;
}

QWidget *ReconciliationTab::statementCard(qsizetype index)
{
    const BankStatementModel &line = m_lines[index];
    // A line is matched when the result holds a ledger position for it; a missing or empty entry
    // both read as unmatched.
    const bool matched = m_result && m_result->ledgerOfLine.value(index).has_value();
    QFrame *frame = card(matched);
    auto *column = static_cast<QVBoxLayout *>(frame->layout());
    column->addWidget(row({text(line.transactionDate.toString(QStringLiteral("dd MMM yyyy"))),
        text(line.reference)}));
    column->addWidget(text(line.description, "bankBold"));
    auto *amounts = new QHBoxLayout;
    if (line.debit > 0)
        amounts->addWidget(text("Withdrawal: " + NumberText::rupees(line.debit), "negative"));
    if (line.credit > 0)
        amounts->addWidget(text("Deposit: " + NumberText::rupees(line.credit), "positive"));
    amounts->addStretch();
    if (matched)
        amounts->addWidget(text(QStringLiteral("✔ Matched"), "positive"));
    // Tests whether the line has a balance, not its amount, so a balance of 0 is still shown.
    if (line.balance)
        amounts->addWidget(text("Bal: " + NumberText::rupees(*line.balance)));
    column->addLayout(amounts);
    return frame;
}

} // namespace torvane
