/*
 * Joins the entry form and the transaction list to the ledger services. loadData() reads in the
 * background and adopt() spreads the answer over the members, the form and the list, which is
 * built later and catches up from those members. Each read takes a new m_loadSerial, and an answer
 * that is no longer the newest is dropped. Saving goes through a check, a background post and a
 * full reload, and ends when loaded() arrives. An edit moves a list row into the form, and a
 * delete ends in a reload too.
 */
#include "ui/banking/window_bank_transaction_screen.h"

#include "core/console.h"
#include "services/ledger/transaction_service.h"
#include "ui/banking/bank_transaction_form.h"
#include "ui/banking/bank_transaction_list_tab.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/banking_selection_bottom_sheet.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/vouchers/voucher_entry.h"

#include <QPointer>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Holds what the background save needs, copied out of the form beforehand so that the work reads
// no widget.
struct BankSaveRequest
{
    BankVoucherPosting posting;
    QString description;
    QDateTime date;
    QString number;
    QString voucherId; // empty: a new voucher
};

} // namespace

WindowBankTransactionScreen::WindowBankTransactionScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("windowBankTransactionScreen");
    m_form = new BankTransactionForm;
    MasterFrame::Layout layout {.headerTitle = QStringLiteral("Dud - Bank Transactions"),
        .shortTitle = QStringLiteral("Bank Transactions")};
    // The order sets the tab indexes used below: 0 is the form, 1 the list. The list page gets no
    // widget here but a function that makes it when it is needed.
    m_frame = new MasterFrame(organization, layout,
        {QStringLiteral("Add"), {}, m_form, QStringLiteral("⊕"), QStringLiteral("bankTabAdd")},
        {QStringLiteral("Transactions"), {}, nullptr, QStringLiteral("☰"),
            QStringLiteral("bankTabList"), [this] { return listTab(); }},
        this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);

    connect(m_form, &BankTransactionForm::saveClicked, this, &WindowBankTransactionScreen::save);
    connect(m_form, &BankTransactionForm::bankAccountRequested, this,
        &WindowBankTransactionScreen::openBankPicker);
    connect(m_form, &BankTransactionForm::accountRequested, this,
        &WindowBankTransactionScreen::openAccountPicker);
    connect(m_form, &BankTransactionForm::dateRequested, this,
        &WindowBankTransactionScreen::chooseDate);

    // Reading is tied to the open hook, so constructing the screen alone loads nothing.
    MasterScreenHooks hooks;
    hooks.onOpen = {[this] { loadData(); }};
    MasterScreenLifecycle::attach(this, hooks);
}

// The factory makes the screen without a parent, so whoever asks for the destination has to take
// it over.
void WindowBankTransactionScreen::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("WindowBankTransactionScreen"), [](const DestinationArgs &args) {
            return new WindowBankTransactionScreen(args.organization);
        });
}

// Makes the list on the first call and returns the same one afterwards, so its signals are
// connected once. Until then m_list is null, which the other methods check for.
BankTransactionListTab *WindowBankTransactionScreen::listTab()
{
    if (m_list)
        return m_list;
    m_list = new BankTransactionListTab;
    // A bank chosen in the list also becomes the form's bank, so a new entry starts with the
    // account being looked at.
    connect(m_list, &BankTransactionListTab::bankChosen, this,
        [this](const std::optional<AccountModel> &bank) { m_form->setBankAccount(bank); });
    connect(m_list, &BankTransactionListTab::refreshRequested, this,
        &WindowBankTransactionScreen::loadData);
    // A changed store filter starts again from the first voucher, while "Load more" goes on from
    // where the last read ended.
    connect(m_list, &BankTransactionListTab::storeFilterChanged, this, [this] { loadRows(false); });
    connect(m_list, &BankTransactionListTab::loadMoreRequested, this, [this] { loadRows(true); });
    connect(m_list, &BankTransactionListTab::addRequested, this,
        [this] { m_frame->setCurrentIndex(0); });
    connect(m_list, &BankTransactionListTab::editRequested, this,
        &WindowBankTransactionScreen::editTransaction);
    connect(m_list, &BankTransactionListTab::deleteRequested, this,
        &WindowBankTransactionScreen::deleteTransaction);
    // Given what was read by now before it joins its tab, so what it shows is styled once.
    m_list->setLoading(m_loading);
    // Unset until a load has succeeded; before that the list has just the loading state to show.
    if (m_read)
        showRead();
    m_frame->tabPages()->keepBuilt(1, m_list);
    return m_list;
}

// Before the list exists there are no filters to ask, so the default filter stands in.
BankVoucherFilter WindowBankTransactionScreen::listFilter() const
{
    return m_list ? m_list->filter() : BankVoucherFilter {};
}

// The flag is kept as well as passed on, so a list built in the middle of a load starts out in the
// right state.
void WindowBankTransactionScreen::setListLoading(bool loading)
{
    m_loading = loading;
    if (m_list)
        m_list->setLoading(loading);
}

// Needs m_read to be set. The data goes in before the selected bank, so the banks are there when
// one is selected.
void WindowBankTransactionScreen::showRead()
{
    m_list->setData(m_banks, m_read->rows, m_read->more);
    if (m_listBank)
        m_list->setSelectedBank(m_listBank);
}

void WindowBankTransactionScreen::loadData()
{
    // The counter is shared with loadRows(), so a newer read of either kind replaces this one. If
    // read 4 is followed by read 5, answer 4 returns without touching the loading state, which
    // answer 5 clears.
    const int serial = ++m_loadSerial;
    setListLoading(true);
    // The search is worked out while the lambda is being made, on the calling thread, because the
    // filter comes from a widget.
    runAsync(
        this,
        [search = BankVoucherList::storeSearch(listFilter())] {
            return BankVoucherList::load(search);
        },
        [this, serial](const AsyncResult<BankVoucherScreenData> &result) {
            if (serial != m_loadSerial)
                return; // a later load is under way
            setListLoading(false);
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error loading data: ") + result.error());
                // Emitted after a failure as well, since afterSave() waits for it to enable the
                // form again. The data read earlier stays in place.
                emit loaded();
                return;
            }
            adopt(result.value());
            emit loaded();
        });
}

// Asked for by the list's filters and its "Load more", so the list is made by then.
void WindowBankTransactionScreen::loadRows(bool more)
{
    const int serial = ++m_loadSerial;
    // The offset counts vouchers read, not rows shown.
    const int offset = more ? m_vouchersRead : 0;
    if (!more)
        setListLoading(true);
    runAsync(
        this,
        [banks = m_bankRows, search = BankVoucherList::storeSearch(listFilter()), offset] {
            return BankVoucherList::page(banks, search, offset);
        },
        [this, serial, more](const AsyncResult<BankVoucherPage> &result) {
            if (serial != m_loadSerial)
                return;
            setListLoading(false);
            const BankVoucherPage page = result.valueOr({});
            // A further page adds to the count and a fresh read restarts it. After pages of 50 and
            // 30 vouchers the next offset is 80; a changed filter that reads 20 sets it to 20.
            m_vouchersRead = (more ? m_vouchersRead : 0) + page.vouchersRead;
            if (more)
                m_list->appendRows(page.rows, page.more);
            else
                m_list->setData(m_banks, page.rows, page.more);
            emit loaded();
        });
}

// Takes over a complete read. The form's own entries are touched only outside edit mode, so a
// reload does not disturb a voucher being edited.
void WindowBankTransactionScreen::adopt(const BankVoucherScreenData &data)
{
    m_bankRows = data.bankAccounts;
    m_vouchersRead = data.page.vouchersRead;
    m_banks.clear();
    for (const Row &row : data.bankAccounts)
        m_banks.append(AccountModel::fromMap(row));
    m_accountNames.clear();
    m_groups.clear();
    m_balances.clear();
    for (const Row &row : data.accounts) {
        const AccountModel account = AccountModel::fromMap(row);
        // Disabled accounts are left out of the names, groups and balances, and so are not offered
        // by the account picker.
        if (!account.isEnabled)
            continue;
        m_accountNames.append(account.accountName);
        // Groups and balances are keyed by account name, so of two accounts with the same name the
        // later one counts.
        m_groups.insert(account.accountName, account.groupAccount);
        m_balances.insert(account.accountName, account.balance);
    }
    // Kept for a list that is built later; an existing list gets the page directly below.
    m_read = data.page;
    if (m_list)
        m_list->setData(m_banks, data.page.rows, data.page.more);
    // The first bank is preset when no bank filter is set and no voucher is being edited;
    // otherwise it would override that choice. m_listBank remembers it for a list not yet built.
    if (!m_banks.isEmpty() && listFilter().bankId.isEmpty() && !m_form->isEditMode()) {
        m_form->setBankAccount(m_banks.first());
        m_listBank = m_banks.first();
        if (m_list)
            m_list->setSelectedBank(m_banks.first());
    }
    // The next free number is for a new voucher; one being edited keeps its own.
    if (!m_form->isEditMode())
        m_form->setVoucherNumber(data.nextNumber);
}

// A second call does nothing while a save is running, and that lasts until the reload after it has
// finished. A refused draft is reported before anything is locked or posted.
void WindowBankTransactionScreen::save()
{
    if (m_saving)
        return;
    const BankVoucherDraft draft = m_form->draft();
    const auto checked = BankVoucherForm::check(draft);
    // The check yields either a text saying why the draft is refused or the posting to store, so
    // std::get below is reached only with a posting.
    if (const QString *refusal = std::get_if<QString>(&checked)) {
        MessageComponent::error(this, *refusal);
        emit saveFinished(false);
        return;
    }
    // The id comes from the row being edited. Without one it stays empty, which makes the work
    // below create a voucher instead of updating one.
    BankSaveRequest request {std::get<BankVoucherPosting>(checked), draft.description,
        m_form->date(), draft.voucherNumber.trimmed(),
        m_form->editingRow() ? m_form->editingRow()->value(QStringLiteral("id")).toString()
                             : QString()};
    m_saving = true;
    m_form->setSaving(true);
    runAsync(
        this,
        [request] {
            const double credit = request.posting.credit.toDouble();
            const double debit = request.posting.debit.toDouble();
            if (request.voucherId.isEmpty())
                return TransactionService::createBankTransaction(request.posting.lines,
                    request.description, request.date, request.number, credit, debit);
            return TransactionService::updateBankTransaction(request.posting.lines,
                request.description, request.date, request.voucherId, request.number, credit,
                debit);
        },
        [this, updated = !request.voucherId.isEmpty()](const AsyncResult<Row> &result) {
            if (!result.ok()) {
                // No reload follows a failure, so the lock is released here. The form is not reset
                // and keeps what was typed.
                m_saving = false;
                m_form->setSaving(false);
                MessageComponent::error(
                    this, QStringLiteral("Error adding transaction: ") + result.error());
                emit saveFinished(false);
                return;
            }
            afterSave(updated);
        });
}

// Ends a successful save. The form is reset before the reload, so that adopt() can then fill in
// the bank and the next number.
void WindowBankTransactionScreen::afterSave(bool updated)
{
    m_form->reset(std::nullopt);
    // The button stays disabled until the reload is in.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(this, &WindowBankTransactionScreen::loaded, this, [this, updated, once] {
        // Makes the handler run once; otherwise each later load would repeat the success message.
        // The connection sits in a shared pointer because the lambda is made before connect()
        // returns it.
        disconnect(*once);
        m_saving = false;
        m_form->setSaving(false);
        m_frame->setCurrentIndex(1);
        MessageComponent::success(this,
            updated ? QStringLiteral("Bank transaction updated successfully!")
                    : QStringLiteral("Bank transaction created successfully!"));
        emit saveFinished(true);
    });
    // Started after the connection is made, so its loaded() cannot be missed. If a newer read
    // overtakes it, that read's signal ends the save instead.
    loadData();
}

// Compares names exactly and returns a copy of the first match.
std::optional<AccountModel> WindowBankTransactionScreen::bankNamed(const QString &name) const
{
    for (const AccountModel &bank : m_banks)
        if (bank.accountName == name)
            return bank;
    return std::nullopt;
}

void WindowBankTransactionScreen::editTransaction(const Row &row)
{
    // The row is matched to its bank by name, so a bank that is not among those loaded reaches the
    // form as nullopt.
    m_form->loadForEdit(row, bankNamed(row.value(QStringLiteral("bankAccountName")).toString()));
    m_frame->setCurrentIndex(0);
}

void WindowBankTransactionScreen::deleteTransaction(const Row &row)
{
    const QString description = row.value(QStringLiteral("description")).toString();
    // "No description" is for a row without the key; a description that is present but empty
    // leaves the space blank.
    const QString message = QStringLiteral("Are you sure you want to delete this transaction?\n\n")
        + (row.contains(QStringLiteral("description")) ? description
                                                       : QStringLiteral("No description"));
    const QString id = row.value(QStringLiteral("id")).toString();
    // The id is copied into the callbacks because the row is just a reference that may be gone
    // once the user confirms.
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Transaction"), message, [this, id] {
        runAsync(
            this, [id] { TransactionService::deleteBankTransaction(id); },
            [this](const AsyncResult<void> &result) {
                if (!result.ok()) {
                    MessageComponent::error(
                        this, QStringLiteral("Error deleting transaction: ") + result.error());
                    return;
                }
                // The list is read again rather than having the row taken out, so balances and
                // paging come fresh from the store. A failed delete leaves it as it is.
                loadData();
                MessageComponent::success(this, QStringLiteral("Transaction deleted successfully"));
            });
    });
}

void WindowBankTransactionScreen::openBankPicker()
{
    BankingSelectionBottomSheet::show(
        this, m_banks, [this](const AccountModel &bank) { m_form->setBankAccount(bank); },
        m_form->bankAccount(), QStringLiteral("Bank Account"));
}

// Offers the enabled accounts gathered by adopt(), with their groups and balances, and writes the
// chosen name into the row that asked.
void WindowBankTransactionScreen::openAccountPicker(VoucherEntry *row)
{
    AccountPickerOptions options;
    options.accountGroups = m_groups;
    options.accountBalances = m_balances;
    if (!row->account().isEmpty())
        options.selectedValue = row->account();
    // Only row 2 offers to add an account.
    if (row == m_form->otherRow())
        options.company = m_organization;
    // The row may be destroyed while the sheet is open. The pointer then becomes null and the
    // choice is dropped.
    QPointer<VoucherEntry> target(row);
    AccountSelectionBottomSheet::show(
        this, m_accountNames,
        [target](const QString &name) {
            if (target)
                target->setAccount(name, {});
        },
        QStringLiteral("Account"), options);
}

void WindowBankTransactionScreen::chooseDate()
{
    // Dates from 1 January 2000 to 1 January 2100 are offered, starting at the form's present
    // date.
    BottomSheet *sheet = DatePickerBottomSheet::show(this, m_form->date(),
        QStringLiteral("Transaction Date"), {QDate(2000, 1, 1), QDate(2100, 1, 1)});
    if (!sheet)
        return;
    // An invalid value means that no date was chosen, so the form keeps the one it has.
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &value) {
        if (value.isValid())
            m_form->setDate(value.toDateTime());
    });
}

} // namespace torvane
