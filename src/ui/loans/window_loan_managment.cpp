/*
 * Runs the loan screen: reads loans, account choices and a voucher number in the background, and
 * saves or deletes loans on request. The tab pages are built on demand, so a read may finish
 * before its page exists; results are stored in members first, then passed to the page if it is
 * there, and a page built later picks them up. A save goes from the form's draft through the
 * service to the success overlay, which ends by reloading the loans and opening the list tab.
 * Signals report the end of the background steps.
 */
#include "ui/loans/window_loan_managment.h"

#include "services/masters/loan_service.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/loans/loan_entry_form.h"
#include "ui/loans/loan_list_tab.h"
#include "ui/loans/loan_preview_sheet.h"
#include "ui/loans/loan_success_overlay.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/confirmation_sheet.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Carries the loans and their totals back from one background read, so the list receives the two
// together.
struct LoanList
{
    RowList loans;
    LoanService::Totals totals;
};

} // namespace

WindowLoanManagment::WindowLoanManagment(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("windowLoanManagment");
    // The callbacks build the pages: formPage() sets m_form and list() sets m_list, which is why
    // both pointers stay null until a tab is shown or asked for.
    m_tabs = new MasterTabPages({
        {QStringLiteral("Add Loan"), QStringLiteral("➕"), nullptr, QStringLiteral("addLoanTab"), {},
            [this] { return formPage(); }},
        {QStringLiteral("Existing Loans"), QStringLiteral("📋"), nullptr,
            QStringLiteral("existingLoansTab"), {}, [this] { return list(); }},
    });
    m_frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Loan Management"),
            .shortTitle = QStringLiteral("Loan Management"),
            .collapsibleSidebar = true,
            .sidebarOrganizationWhenEmpty = Row {{"organizationName", "Zamko"}, {"dataPath", ""}}},
        m_tabs, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // Created after the frame, so it stacks above it, and left out of the layout so that it can
    // cover the whole screen.
    m_success = new LoanSuccessOverlay(this);

    // These reads come last because their callbacks work with the members and widgets set up
    // above.
    proposeVoucherNumber();
    loadLoans();
    loadAccounts();
}

LoanEntryForm *WindowLoanManagment::form()
{
    // keptPage(0) leads to formPage(), which sets m_form; the page it returns is the scroll
    // wrapper, so the form is taken from the member.
    if (!m_form)
        m_tabs->keptPage(0);
    return m_form;
}

QWidget *WindowLoanManagment::formPage()
{
    m_form = new LoanEntryForm;
    connect(m_form, &LoanEntryForm::saveRequested, this, &WindowLoanManagment::save);
    connect(m_form, &LoanEntryForm::previewRequested, this, &WindowLoanManagment::preview);
    // What the reads found before the form was built.
    if (!m_voucherNumber.isEmpty())
        m_form->setVoucherNumber(m_voucherNumber);
    // Tested by flag, since an empty set of choices can also be the outcome of a finished read.
    if (m_accountsRead)
        m_form->setAccountChoices(m_accountChoices);
    return LedgerMasterParts::scrollPage(m_form);
}

LoanListTab *WindowLoanManagment::list()
{
    // Reached both from the tab's build callback and from direct callers, so a second call must
    // return the same list.
    if (m_list)
        return m_list;
    m_list = new LoanListTab;
    connect(m_list, &LoanListTab::addRequested, this, [this] { setCurrentTab(0); });
    connect(m_list, &LoanListTab::deleteRequested, this, &WindowLoanManagment::deleteLoan);
    connect(m_list, &LoanListTab::modifyRequested, this, [this] {
        MessageComponent::warning(this, QStringLiteral("Modify functionality coming soon!"), 4000);
    });
    connect(m_list, &LoanListTab::refreshRequested, this, [this] {
        // Connected before the load starts and dropped after one signal, so the message follows a
        // refresh and not later reloads. loadLoans() fills the list before it emits, so the count
        // is the new one.
        connect(
            this, &WindowLoanManagment::loansLoaded, this,
            [this] {
                MessageComponent::success(this,
                    QStringLiteral("Loans refreshed! Found %1 loans").arg(m_list->loans().size()));
            },
            Qt::SingleShotConnection);
        loadLoans();
    });
    // Shows what the last read found, before it joins its tab.
    if (m_loansRead)
        m_list->setLoans(m_loans, m_totals);
    m_tabs->keepBuilt(1, m_list);
    return m_list;
}

int WindowLoanManagment::currentTab() const
{
    return m_tabs->currentIndex();
}

void WindowLoanManagment::setCurrentTab(int index)
{
    m_tabs->setCurrentIndex(index);
}

QString WindowLoanManagment::organizationId() const
{
    return m_organization.value(QStringLiteral("organizationId")).toString();
}

void WindowLoanManagment::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the overlay, so its size has to follow the window by hand while it is
    // showing.
    if (m_success->isVisible())
        m_success->setGeometry(rect());
}

void WindowLoanManagment::loadLoans()
{
    // Without an organization id nothing is read and loansLoaded is not emitted.
    if (organizationId().isEmpty())
        return;
    runAsync(
        this,
        [] {
            return LoanList {LoanService::getLoans(), LoanService::getLoanTotals()};
        },
        [this](const AsyncResult<LoanList> &result) {
            // A failed read counts as an empty list with default totals, and still marks the loans
            // as read and emits the signal.
            const LoanList list = result.valueOr({});
            m_loans = list.loans;
            m_totals = list.totals;
            m_loansRead = true;
            if (m_list)
                m_list->setLoans(m_loans, m_totals);
            emit loansLoaded();
        });
}

void WindowLoanManagment::loadAccounts()
{
    runAsync(
        this, [] { return LoanService::getAccountChoices(); },
        [this](const AsyncResult<LoanService::AccountChoices> &result) {
            m_accountChoices = result.valueOr({});
            m_accountsRead = true;
            if (m_form)
                m_form->setAccountChoices(m_accountChoices);
            emit accountsLoaded();
        });
}

void WindowLoanManagment::proposeVoucherNumber()
{
    runAsync(
        this, [] { return LoanService::proposeVoucherNumber(); },
        [this](const AsyncResult<QString> &result) {
            // When no number can be proposed, the form starts from "LV-01".
            m_voucherNumber = result.valueOr(QStringLiteral("LV-01"));
            if (m_form)
                m_form->setVoucherNumber(m_voucherNumber);
            emit voucherNumberProposed();
        });
}

void WindowLoanManagment::preview()
{
    LoanPreviewSheet::show(this, form()->draft(), form()->figures());
}

void WindowLoanManagment::save()
{
    // A second request while a save is running is dropped, so a double click does not record the
    // loan twice.
    if (m_saving)
        return;
    if (organizationId().isEmpty()) {
        MessageComponent::error(
            this, QStringLiteral("No organization is open, so the loan was not saved"), 4000);
        emit saveFinished(false);
        return;
    }
    m_saving = true;
    // The draft is copied before the background work starts, so later edits in the form do not
    // reach the saved loan; the copy also supplies the voucher number for the message.
    const LoanDraft draft = form()->draft();
    runAsync(
        this, [draft] { return LoanService::saveLoan(draft); },
        [this, draft](const AsyncResult<Row> &result) {
            // Reset ahead of the error test, so that a failed save can be tried again.
            m_saving = false;
            if (!result.ok()) {
                MessageComponent::error(this, result.error(), 4000);
                emit saveFinished(false);
                return;
            }
            finishSave(draft.voucherNo.trimmed());
        });
}

void WindowLoanManagment::finishSave(const QString &voucherNo)
{
    // The form is emptied before the next number is requested, so the number arrives in a cleared
    // form.
    form()->clear();
    proposeVoucherNumber();
    Navigator *navigator = Navigator::of(this);
    // Uses the navigator's clock when the screen sits in one, otherwise the system clock. The
    // reload and the switch to tab 1 wait for the overlay to end, whereas saveFinished(true) is
    // emitted without waiting for them.
    m_success->show(QStringLiteral("Loan voucher \"%1\" saved successfully!").arg(voucherNo),
        navigator ? navigator->clock() : Clock::system(), [this] {
            form()->clear();
            loadLoans();
            setCurrentTab(1);
        });
    emit saveFinished(true);
}

void WindowLoanManagment::deleteLoan(const Row &loan)
{
    const QString voucher = loan.value(QStringLiteral("voucher_no")).toString();
    // The row is captured by value because the answer arrives after this method has returned.
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Loan"),
        QStringLiteral("Are you sure you want to delete loan %1?\n\nThis action cannot be undone.")
            .arg(voucher),
        [this, loan] { performDelete(loan); });
}

// Deletes without asking; deleteLoan() is the path that confirms first. On failure the shown list
// and its selection stay as they were.
void WindowLoanManagment::performDelete(const Row &loan)
{
    const QVariant id = loan.value(QStringLiteral("id"));
    const QString voucher = loan.value(QStringLiteral("voucher_no")).toString();
    runAsync(
        this, [id] { LoanService::deleteLoan(id); },
        [this, voucher](const AsyncResult<void> &result) {
            if (!result.ok()) {
                MessageComponent::error(this,
                    QStringLiteral("Loan %1 was not deleted: %2").arg(voucher, result.error()),
                    4000);
                emit deleteFinished(false);
                return;
            }
            // The selected loan no longer exists, so the selection is cleared before the reload.
            // The list may not have been built yet.
            if (m_list)
                m_list->clearSelection();
            loadLoans();
            emit deleteFinished(true);
        });
}

void WindowLoanManagment::registerDestination()
{
    // The screen is created without a parent, so whoever calls the factory has to place or own it.
    DestinationRegistry::registerDestination("WindowLoanManagment",
        [](const DestinationArgs &args) { return new WindowLoanManagment(args.organization); });
}

} // namespace torvane
