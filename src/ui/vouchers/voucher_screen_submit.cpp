/*
 * Takes a voucher form through validation, a fresh read of the books, budget questions and
 * posting, then reports the outcome. A shared Submission carries the rows, date, number and
 * narration copied at the start through each asynchronous step, so later edits to the form do not
 * reach the posting. The read must finish before the budget questions, since it supplies the
 * account ids and the spending they are judged by. Failures return to the form without resetting
 * it; success resets it and reloads what the next number follows. The submitting flag spans the
 * whole chain and turns away a second save meanwhile.
 */
#include "ui/vouchers/voucher_screen.h"

#include "core/console.h"
#include "services/activity/voucher_activity_trail.h"
#include "services/base/financial_year_service.h"
#include "services/ledger/account_service.h"
#include "services/ledger/cash_voucher_posting.h"
#include "services/ledger/unknown_account.h"
#include "services/state/account_state.h"
#include "services/state/app_state.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_frame.h"
#include "ui/vouchers/budget_checker_bottom_sheet.h"
#include "ui/vouchers/validation_error_sheet.h"
#include "ui/vouchers/voucher_entries_card.h"
#include "ui/vouchers/voucher_list_tab.h"
#include "ui/vouchers/voucher_summary_card.h"

namespace torvane {

// What one save works on: the form as it was when the save began.
struct VoucherScreen::Submission
{
    // One over-budget question. The name stays empty unless the kind's traits ask for the account
    // to be named.
    struct Ask
    {
        QString accountId;
        QString accountName;
        Money amount;
    };

    QList<VoucherRowDraft> rows;
    QDateTime date;
    QString number;
    QString narration;
    std::optional<QString> voucherId; // set: an update of this voucher
    // Filled from the accounts read during this save, not from the screen's earlier m_accounts;
    // both the budget check and the posting lines resolve names through it.
    QHash<QString, QString> idOfName;
    QList<Ask> asks;
};

namespace {

// Result of the read that precedes posting. `books` is unset for a kind without a budget question,
// and a set `dateRefusal` ends the save before the account state is touched.
struct AccountsRead
{
    RowList accounts;
    std::optional<AccountState::Books> books;
    std::optional<QString> dateRefusal;
};

// Returns the first match, or an empty string when no account has the id; the caller then
// substitutes "Unknown Account".
QString nameOf(const RowList &accounts, const QString &id)
{
    for (const Row &account : accounts) {
        if (account.value(QStringLiteral("id")).toString() == id)
            return account.value(QStringLiteral("account_name")).toString();
    }
    return {};
}

// The accounts, whether `day` falls outside the financial years, and with `budgets` the budgets
// and what the debited accounts that have one have spent, as the books stand now.
AccountsRead readAccounts(const QList<VoucherRowDraft> &rows, const QDate &day, bool budgets)
{
    AccountsRead read {
        AccountService::getAccounts(), std::nullopt, FinancialYearService::voucherDateRefusal(day)};
    if (!budgets)
        return read;
    AccountState::Books books {AccountState::budgetsOf(read.accounts), {}};
    QStringList budgeted;
    // Debits are grouped by account, so each account is looked up once however many rows debit it.
    // Spending is read just for those whose budget exceeds the default Money().
    for (const auto &[id, amount] :
        VoucherFormRules::debitsByAccount(rows, VoucherFormRules::idsByName(read.accounts)))
        if (books.budgets.value(id) > Money())
            budgeted.append(id);
    books.spending = AccountState::readSpending(budgeted);
    read.books = books;
    return read;
}

} // namespace

void VoucherScreen::submitForm()
{
    if (m_submitting)
        return;
    ensureForm();
    const QList<VoucherRowDraft> rows = m_entries->drafts();
    // An invalid form ends here, before the submitting flag is raised, so submitFinished is
    // emitted directly and there is nothing to lower. The date dereferenced below relies on this
    // check refusing a form without one.
    const auto failure
        = VoucherFormRules::check(m_traits, !m_accounts.names.isEmpty(), m_date.has_value(), rows);
    if (failure) {
        if (failure->unbalanced)
            showBalanceBanner();
        ValidationErrorSheet::show(this, failure->message);
        emit submitFinished(false);
        return;
    }
    m_submitting = true;
    m_summary->setSubmitting(true);
    auto submission = std::make_shared<Submission>();
    submission->rows = rows;
    submission->date = *m_date;
    submission->number = voucherNumber().trimmed();
    submission->narration = narration().trimmed();
    // Fixing the id here makes the save an update of this voucher even if the edit state changes
    // while it runs; without an id, post() creates a voucher.
    if (m_editMode && m_editing)
        submission->voucherId = m_editing->value(QStringLiteral("id")).toString();

    const bool budgets = m_traits.budgetQuestion;
    const QString organization = organizationId();
    // The work gets copies of the rows and day instead of reading the screen; widgets and the
    // shared account state are used only in the callback.
    runAsync(
        this,
        [budgets, rows = submission->rows, day = submission->date.date()] {
            return readAccounts(rows, day, budgets);
        },
        [this, submission, organization](const AsyncResult<AccountsRead> &result) {
            if (!result.ok())
                return finishFailed(result.error());
            if (result.value().dateRefusal) {
                ValidationErrorSheet::show(this, *result.value().dateRefusal);
                return endSubmission(false);
            }
            AccountState *state = AppState::account();
            // Merging comes before the loop below because getAccountRemainingBudget() and
            // hasBudget() answer from this state; asked earlier, they would not reflect the
            // spending just read.
            if (result.value().books)
                state->mergeBooks(organization, *result.value().books);
            submission->idOfName = VoucherFormRules::idsByName(result.value().accounts);
            if (m_traits.budgetQuestion) {
                for (const auto &[id, amount] :
                    VoucherFormRules::debitsByAccount(submission->rows, submission->idOfName)) {
                    const Money remaining = Money::fromDouble(state->getAccountRemainingBudget(id));
                    // A debit that exactly uses up the budget raises no question: with 500
                    // remaining, 500 passes and 501 is asked about.
                    if (!state->hasBudget(id) || amount <= remaining)
                        continue;
                    QString name;
                    if (m_traits.budgetNamesAccount) {
                        name = nameOf(result.value().accounts, id);
                        if (name.isEmpty())
                            name = QStringLiteral("Unknown Account");
                    }
                    submission->asks.append({id, name, amount});
                }
            }
            askBudgets(submission, 0);
        });
}

// Asks one question at a time, each approval calling this again with the next index. With two
// asks, indexes 0 and 1 show sheets and index 2 posts; with none, index 0 posts at once. Any
// refusal ends the whole save with nothing posted.
void VoucherScreen::askBudgets(std::shared_ptr<Submission> submission, int next)
{
    if (next >= submission->asks.size())
        return post(submission);
    const Submission::Ask &ask = submission->asks.at(next);
    BottomSheet *sheet = BudgetCheckerBottomSheet::show(
        this, ask.accountId, ask.accountName, ask.amount.toDouble());
    if (!sheet)
        return endSubmission(false);
    connect(sheet, &BottomSheet::finished, this, [this, submission, next](const QVariant &answer) {
        // An invalid QVariant converts to false, so a sheet that finishes without an answer counts
        // as a refusal.
        if (answer.toBool())
            askBudgets(submission, next + 1);
        else
            endSubmission(false);
    });
}

void VoucherScreen::post(std::shared_ptr<Submission> submission)
{
    // Binding a local reference lets the work below reach the traits without capturing the screen.
    const CashVoucherTraits &traits = m_traits;
    const RowList lines
        = VoucherFormRules::postingLines(traits, submission->rows, submission->idOfName);
    const double debit = VoucherFormRules::totalDebit(submission->rows).toDouble();
    const double credit = VoucherFormRules::totalCredit(submission->rows).toDouble();
    const VoucherActivityTrail trail = VoucherActivityTrail::current();
    runAsync(
        this,
        [&traits, submission, lines, debit, credit, trail] {
            const Submission &s = *submission;
            if (s.voucherId)
                CashVoucherPosting::update(
                    traits.kind, lines, s.narration, s.date, *s.voucherId, s.number, credit, debit);
            else
                CashVoucherPosting::create(
                    traits.kind, lines, s.narration, s.date, s.number, credit, debit);
            // Recorded after the posting call, so a posting that throws leaves no activity entry.
            trail.record(traits, s.voucherId ? QStringLiteral("UPDATE") : QStringLiteral("CREATE"),
                s.number);
        },
        [this, submission](const AsyncResult<void> &result) {
            if (!result.ok())
                return finishFailed(result.error());
            QStringList accounts;
            for (const VoucherRowDraft &row : std::as_const(submission->rows))
                if (const auto id = submission->idOfName.constFind(row.account);
                    id != submission->idOfName.constEnd())
                    accounts.append(*id);
            finishSaved(accounts);
        });
}

// Does the work of endSubmission() itself because submitFinished(true) must wait until the list or
// the newest numbers have been read, while the form is released at once.
void VoucherScreen::finishSaved(const QStringList &savedAccounts)
{
    m_submitting = false;
    m_summary->setSubmitting(false);
    if (m_traits.afterSaveShowsList && !m_traits.savedMessage.isEmpty())
        MessageComponent::success(this, m_traits.savedMessage);
    // A fresh form, without "Form cleared!": the message says what happened, the save.
    setEditMode(false, std::nullopt);
    // Edit mode is left first, since a form that still edits a voucher is not offered the next
    // number.
    resetForm();
    // What the budgets have spent follows what was just posted.
    refreshSpending(savedAccounts);
    // Runs once the reload is done. Kinds that turn to the list have already shown their message
    // above, so only the others show it here.
    const auto shown = [this] {
        if (m_traits.afterSaveShowsList)
            m_frame->setCurrentIndex(1);
        else if (!m_traits.savedMessage.isEmpty())
            MessageComponent::success(this, m_traits.savedMessage);
        emit submitFinished(true);
    };
    // The list is read only where it is or is about to be shown; the number follows either way.
    if (m_list || m_traits.afterSaveShowsList)
        loadList(shown);
    else
        readNewestNumbers(shown);
}

// Handles errors from both the read and the posting. An unknown account takes precedence over the
// kind's own text, and the form keeps its entries so the user can correct them and save again.
void VoucherScreen::finishFailed(const QString &error)
{
    Console::failure(QStringLiteral("Error: ") + error);
    // A line on an account the books no longer hold is told by name, whatever the kind says.
    const std::optional<QString> missing = UnknownAccount::in(error);
    if (m_traits.failureAsMessage) {
        MessageComponent::error(this, missing.value_or(m_traits.failureText));
    } else if (missing) {
        ValidationErrorSheet::show(this, *missing);
    } else {
        const QString lower = error.toLower();
        // Recognises a number clash by the error's wording, in any letter case: "UNIQUE constraint
        // failed" matches through "unique". Other errors show the kind's failure text, or the raw
        // error where that is empty.
        const bool taken
            = lower.contains(QLatin1String("duplicate")) || lower.contains(QLatin1String("unique"));
        ValidationErrorSheet::show(this,
            taken ? QStringLiteral("Voucher number already exists. Please use a different number.")
                : m_traits.failureText.isEmpty() ? error
                                                 : m_traits.failureText);
    }
    endSubmission(false);
}

void VoucherScreen::endSubmission(bool saved)
{
    // The flag drops before the signal, so a slot that calls submitForm() in response is not
    // turned away.
    m_submitting = false;
    m_summary->setSubmitting(false);
    emit submitFinished(saved);
}

} // namespace torvane
