/*
 * Runs the voucher screen: a form tab and a list tab that are built when first needed, and the
 * state both depend on. The date, number, edit mode and accounts live in members, so they can be
 * set before the form exists, and buildForm() brings the widgets up to date with them. Entry rows
 * report through the entries card, and the screen answers with totals, pickers and focus moves.
 * Reads go through runAsync() and come back to update the number or the accounts. ensureForm() has
 * to run before form widgets are used without a null check.
 */
#include "ui/vouchers/voucher_screen.h"

#include "core/console.h"
#include "services/ledger/account_service.h"
#include "services/ledger/cash_voucher_posting.h"
#include "services/ledger/voucher_list_rules.h"
#include "services/state/account_state.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/documents/voucher_view_screen.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/unsaved_work_guard.h"
#include "ui/tables/centralized_add_tab.h"
#include "ui/tables/section_body_container.h"
#include "ui/vouchers/validation_error_sheet.h"
#include "ui/vouchers/voucher_entries_card.h"
#include "ui/vouchers/voucher_entry.h"
#include "ui/vouchers/voucher_list_tab.h"
#include "ui/vouchers/voucher_summary_card.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

namespace torvane {

namespace {

constexpr int kNoticeMs = 4000;

QLabel *modeBadge(const QString &text, const QString &objectName)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(objectName);
    label->setProperty("look", "bankEditBadge");
    label->setProperty("fill", "warning");
    return label;
}

QWidget *card(QWidget *content)
{
    auto *frame = new QWidget;
    frame->setObjectName("voucherCard");
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setProperty("look", "voucherCard");
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(content);
    return frame;
}

} // namespace

// Sets the initial number and the present date first; a handed-over voucher then replaces both.
VoucherScreen::VoucherScreen(
    CashVoucherKind kind, const Row &organization, const VoucherHandOver &handOver, QWidget *parent)
    : QWidget(parent)
    , m_traits(CashVoucherTraits::of(kind))
    , m_organization(organization)
{
    setObjectName("voucherScreen");
    m_number = m_traits.initialNumber;
    MasterFrame::Layout layout {.headerTitle = m_traits.headerTitle,
        .shortTitle = m_traits.managementTitle(),
        .collapsibleSidebar = true};
    // A screen turned to its list as it opens never builds its form.
    m_frame = new MasterFrame(organization, layout,
        {QStringLiteral("Add ") + m_traits.word, {}, nullptr, QStringLiteral("⊕"),
            QStringLiteral("voucherTabAdd"), [this] { return buildForm(); }},
        {m_traits.word + QStringLiteral(" List"), {}, nullptr, QStringLiteral("☰"),
            QStringLiteral("voucherTabList"), [this] { return listPage(); }},
        this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);

    setDate(QDateTime::currentDateTime());
    // All three must hold: the kind accepts a hand-over, it is meant for editing, and it carries
    // data.
    if (m_traits.takesHandOver && handOver.editMode && !handOver.voucherData.isEmpty()) {
        Console::print(
            QStringLiteral("📝 Loading voucher data for editing: %1")
                .arg(handOver.voucherData.value(QStringLiteral("voucher_no")).toString()));
        loadVoucherForEdit(handOver.voucherData);
    }
    setFocusPolicy(Qt::StrongFocus);
    bindKeys();
    MasterScreenHooks hooks;
    hooks.onOpen = {[this] { fetchAccounts(); }, [this] { readNewestNumbers(); }};
    // F1 on the journal adds an entry row.
    if (m_traits.kind == CashVoucherKind::Journal)
        hooks.onAdd = [this] { addEntryRow(); };
    hooks.claimsBack = true;
    MasterScreenLifecycle::attach(this, hooks);
    markSaved();
    // The guard compares the form's present content with the last saved snapshot, so typing
    // something and taking it back leaves nothing unsaved.
    new UnsavedWorkGuard(this, [this] { return entries() != m_savedEntries; });
}

QWidget *VoucherScreen::listPage()
{
    if (!m_list)
        loadList();
    return m_list;
}

// A list that exists is only reloaded. Otherwise it is made, asked for its rows and placed in tab
// 1. In both cases `done` is passed on to the list's own load().
void VoucherScreen::loadList(std::function<void()> done)
{
    if (m_list) {
        m_list->load(std::move(done));
        return;
    }
    // A new list is set up and asked for its rows before it joins its tab, so what it draws
    // meanwhile is styled once, with the tab.
    makeList();
    m_list->load(std::move(done));
    m_frame->tabPages()->keepBuilt(1, m_list);
}

// Connects the list before its first load, so the first loaded() already reaches the screen. The
// view opener is set while nothing is drawn yet and causes no extra redraw.
void VoucherScreen::makeList()
{
    m_list = new VoucherListTab(m_traits);
    // m_listRead has to be set first: it makes proposeNumber() use the list's newest vouchers in
    // place of m_newestNumbers.
    connect(m_list, &VoucherListTab::loaded, this, [this] {
        m_listRead = true;
        proposeNumber();
        emit newestNumbersRead();
    });
    connect(m_list, &VoucherListTab::editRequested, this, &VoucherScreen::editSavedVoucher);
    connect(m_list, &VoucherListTab::deleted, this, &VoucherScreen::afterListDelete);
    connect(
        m_list, &VoucherListTab::createRequested, this, [this] { m_frame->setCurrentIndex(0); });
    m_list->setViewOpener([this](const Row &record) {
        // The sheet finishes with true once it has deleted the voucher; closed otherwise, the
        // voucher and the pages loaded stay as they are.
        const QString id = record.value(QStringLiteral("transactionId")).toString();
        if (BottomSheet *sheet = VoucherViewScreen::showAsBottomSheet(this, record, m_organization))
            connect(sheet, &BottomSheet::finished, m_list, [this, id](const QVariant &deleted) {
                if (!deleted.toBool())
                    return;
                m_list->forget(id);
                afterListDelete(id);
            });
    });
}

// Gets the next number without loading the list tab. A failed read counts as an empty result.
void VoucherScreen::readNewestNumbers(std::function<void()> done)
{
    // If read 2 starts before read 1 answers, only the answer to 2 is used.
    const int serial = ++m_numbersSerial;
    runAsync(
        this, [kind = m_traits.kind] { return CashVoucherPosting::newestNumbers(kind); },
        [this, serial, done](const AsyncResult<RowList> &result) {
            // Once the list is read, or a later read has answered, this answer is behind.
            if (serial == m_numbersSerial && !m_listRead) {
                m_newestNumbers = result.valueOr({});
                proposeNumber();
                emit newestNumbersRead();
            }
            // Unlike the result, `done` is not tied to the serial and runs for a late answer too.
            if (done)
                done();
        });
}

// Flattens the form into strings for comparison with m_savedEntries: narration and date, then five
// strings per row, so two rows give 2 + 10 = 12. The voucher number is left out, so a newly
// proposed one does not count as unsaved work.
QStringList VoucherScreen::entries() const
{
    // A form not yet built holds nothing typed.
    if (!m_entries)
        return m_savedEntries;
    QStringList out {narration(), m_date ? m_date->toString(Qt::ISODate) : QString()};
    for (const VoucherRowDraft &row : m_entries->drafts())
        out << QString::number(row.side ? int(*row.side) : -1) << row.account << row.debitText
            << row.creditText << row.narration;
    return out;
}

// Page 0 is the form, and asking for it runs buildForm() when it has not been built. m_entries
// serves as the sign that it has.
void VoucherScreen::ensureForm()
{
    if (!m_entries)
        m_frame->tabPages()->keptPage(0);
}

VoucherEntriesCard *VoucherScreen::entriesCard()
{
    ensureForm();
    return m_entries;
}

VoucherSummaryCard *VoucherScreen::summaryCard()
{
    ensureForm();
    return m_summary;
}

CentralizedTextField *VoucherScreen::dateField()
{
    ensureForm();
    return m_dateField;
}

// Makes the cards, then connects them, then copies in the state set earlier. The connections wait
// until both m_entries and m_summary exist, and the unsaved check gets its baseline last, so the
// starting rows do not count as typed.
QWidget *VoucherScreen::buildForm()
{
    auto *form = new QWidget;
    form->setObjectName("voucherForm");
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(headerCard());
    column->addWidget(detailsCard());
    m_entries = new VoucherEntriesCard(m_traits);
    column->addWidget(m_entries);
    column->addWidget(narrationCard());
    m_summary = new VoucherSummaryCard(m_traits);
    column->addWidget(m_summary);
    column->addStretch(1);

    connect(m_entries, &VoucherEntriesCard::totalsChanged, this, &VoucherScreen::refreshTotals);
    connect(m_entries, &VoucherEntriesCard::accountRequested, this, [this](VoucherEntry *entry) {
        if (m_accounts.names.isEmpty() && !m_traits.pickerWhenNoAccounts) {
            MessageComponent::warning(this, QStringLiteral("No accounts available"), kNoticeMs);
            return;
        }
        openAccountPicker(entry);
    });
    connect(
        m_entries, &VoucherEntriesCard::narrationEntered, this, &VoucherScreen::narrationEntered);
    connect(m_entries, &VoucherEntriesCard::removeRefused, this,
        [this] { ValidationErrorSheet::show(this, m_traits.onlyRowMessage); });
    connect(m_summary, &VoucherSummaryCard::saveClicked, this, &VoucherScreen::submitForm);
    connect(m_summary, &VoucherSummaryCard::clearClicked, this, &VoucherScreen::clearForm);
    // Both ways leave edit mode. Where a reset ends the edit itself, clearForm() is enough;
    // otherwise clearEditMode() drops the mode before clearing.
    connect(m_summary, &VoucherSummaryCard::cancelEditClicked, this, [this] {
        if (m_traits.resetEndsEdit)
            clearForm();
        else
            clearEditMode();
    });
    setDate(m_date);
    refreshHeader();
    refreshTotals();
    markSaved();
    return new CentralizedAddTab(form);
}

QWidget *VoucherScreen::headerCard()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = new GlyphLabel;
    icon->setFixedSize(48, 48);
    icon->setAlignment(Qt::AlignCenter);
    RoleIcon::show(icon, LineIcon::icon(LineIcon::Kind::Wallet, AppTheme::Role::Brand), 28);
    icon->setProperty("look", "voucherFormIcon");
    auto *titles = new QVBoxLayout;
    m_title = MasterWidgets::formTitle(QStringLiteral("voucherFormTitle"), content);
    m_subtitle = MasterWidgets::formSubtitle(QStringLiteral("voucherFormSubtitle"), content);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    m_editBadge = modeBadge(QStringLiteral("EDIT MODE"), QStringLiteral("editModeBadge"));
    row->addWidget(icon);
    row->addLayout(titles, 1);
    row->addWidget(m_editBadge);
    return card(content);
}

QWidget *VoucherScreen::detailsCard()
{
    CentralizedTextField::Options date;
    date.label = m_traits.dateLabel();
    date.hint = QStringLiteral("Select date");
    date.prefixIcon = LineIcon::icon(LineIcon::Kind::Info, AppTheme::Role::MutedText);
    date.readOnly = true;
    date.suffixIcon = LineIcon::icon(LineIcon::Kind::DropDown, AppTheme::Role::MutedText);
    date.onTap = [this] { chooseDate(); };
    date.objectName = QStringLiteral("voucherDateField");
    m_dateField = new CentralizedTextField(date);
    CentralizedTextField::Options number;
    number.label = QStringLiteral("Voucher Number");
    number.hint = QStringLiteral("Auto-generated");
    number.readOnly = true;
    number.objectName = QStringLiteral("voucherNumberField");
    m_numberField = new CentralizedTextField(number);
    // A number proposed or loaded before the form was built is waiting in m_number.
    m_numberField->setText(m_number);
    return new SectionBodyContainer(
        m_traits.detailsTitle, {}, {MasterWidgets::sideBySide(m_dateField, m_numberField)});
}

QWidget *VoucherScreen::narrationCard()
{
    auto *label = new GlyphLabel(QStringLiteral("Long Narration"));
    m_narration = new QPlainTextEdit;
    m_narration->setObjectName("voucherNarrationField");
    m_narration->setPlaceholderText(
        QStringLiteral("Enter %1 description...").arg(m_traits.lower()));
    // Three lines and 20 more: at a line spacing of 16 that is 3 * 16 + 20 = 68.
    m_narration->setFixedHeight(m_narration->fontMetrics().lineSpacing() * 3 + 20);
    return new SectionBodyContainer(
        m_traits.word + QStringLiteral(" Description"), {}, {label, m_narration});
}

// Ctrl+F enters full screen and Ctrl+Alt+F leaves it, for Payment only. Both work only while the
// focus is within this screen, which is what showEvent() provides.
void VoucherScreen::bindKeys()
{
    if (m_traits.kind != CashVoucherKind::Payment)
        return;
    auto *enter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    enter->setContext(Qt::WidgetWithChildrenShortcut);
    connect(enter, &QShortcut::activated, this, [this] { setFullScreen(true); });
    auto *leave = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F), this);
    leave->setContext(Qt::WidgetWithChildrenShortcut);
    connect(leave, &QShortcut::activated, this, [this] { setFullScreen(false); });
}

// Takes the focus unless the screen or a child already has it, so a field focused earlier keeps
// it. With no focused widget at all the test is false and the screen takes it.
void VoucherScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus();
}

void VoucherScreen::setNumber(const QString &number)
{
    m_number = number;
    if (m_numberField)
        m_numberField->setText(number);
}

QString VoucherScreen::narration() const
{
    return m_narration ? m_narration->toPlainText() : QString();
}

void VoucherScreen::setNarration(const QString &text)
{
    ensureForm();
    m_narration->setPlainText(text);
}

bool VoucherScreen::isFullScreen() const
{
    return m_frame->isFullScreen();
}

void VoucherScreen::setFullScreen(bool fullScreen)
{
    m_frame->setFullScreen(fullScreen);
}

// Banner and focus delays run on this clock: the navigator's if the screen sits in one, else the
// system clock.
Clock *VoucherScreen::clock() const
{
    const Navigator *navigator = Navigator::of(this);
    return navigator ? navigator->clock() : Clock::system();
}

// The organization the screen was opened with wins; the app's current one is the fallback, and the
// result is empty when neither is set.
QString VoucherScreen::organizationId() const
{
    const QString own = m_organization.value(QStringLiteral("organizationId")).toString();
    if (!own.isEmpty())
        return own;
    return AppState::organization()->currentOrganizationId().value_or(QString());
}

// One flag stops a second read while the first is running, the other stops further reads once it
// has answered, so callers need not check before calling.
void VoucherScreen::fetchAccounts()
{
    if (m_accountsLoaded || m_accountsLoading)
        return;
    m_accountsLoading = true;
    runAsync(
        this, [] { return AccountService::getAccounts(); },
        [this](const AsyncResult<RowList> &result) {
            m_accountsLoading = false;
            m_accountsLoaded = true;
            m_accounts = VoucherFormRules::accountsOf(m_traits, result.valueOr({}));
            if (!result.ok()) {
                Console::print(QStringLiteral("Error fetching accounts: ") + result.error());
                if (m_traits.kind == CashVoucherKind::Payment)
                    ValidationErrorSheet::show(
                        this, QStringLiteral("Unable to load accountserror"));
                else if (m_traits.kind != CashVoucherKind::Receipt)
                    MessageComponent::error(
                        this, QStringLiteral("Error fetching accounts: ") + result.error());
            }
            emit accountsChanged();
        });
}

// Rereads the books of the accounts in spendingAccounts(), plus touched accounts that have a
// budget. Does nothing if the account state belongs to another organization.
void VoucherScreen::refreshSpending(const QStringList &touched)
{
    const QString organization = organizationId();
    const AccountState *state = AppState::account();
    if (state->organizationId() != organization)
        return;
    // With a and b listed and b, c and d touched, where b and c have budgets, the result is a, b,
    // c: b is already there and d has no budget.
    QStringList accounts = state->spendingAccounts();
    for (const QString &id : touched)
        if (state->hasBudget(id) && !accounts.contains(id))
            accounts.append(id);
    if (accounts.isEmpty())
        return;
    runAsync(
        this, [accounts] { return AccountState::readBooksOf(accounts); },
        [organization](const AsyncResult<AccountState::Books> &result) {
            if (!result.ok()) {
                Console::print(QStringLiteral("Error loading account budgets: ") + result.error());
                return;
            }
            AppState::account()->mergeBooks(organization, result.value());
        });
}

// In edit mode the voucher keeps its own number, so a late answer from either read must not
// replace it.
void VoucherScreen::proposeNumber()
{
    if (m_editMode)
        return;
    const RowList &newest = m_listRead ? m_list->newest() : m_newestNumbers;
    setNumber(VoucherFormRules::proposedNumber(m_traits, newest));
}

// m_title stands for the whole form here: m_editBadge and m_summary are used unchecked, so while
// the form is being built this may run only once the summary card exists.
void VoucherScreen::refreshHeader()
{
    if (!m_title)
        return;
    if (!m_editMode) {
        m_title->setText(QStringLiteral("New %1 Voucher").arg(m_traits.word));
        m_subtitle->setText(m_traits.createSubtitle);
    } else {
        const QString number
            = m_editing ? m_editing->value(QStringLiteral("voucher_no")).toString() : QString();
        m_title->setText(QStringLiteral("Edit %1 Voucher").arg(m_traits.word));
        m_subtitle->setText(QStringLiteral("Editing %1")
                                .arg(number.isEmpty() ? QStringLiteral("Unknown") : number));
    }
    m_editBadge->setVisible(m_editMode);
    m_summary->setEditMode(m_editMode);
}

void VoucherScreen::refreshTotals()
{
    if (!m_summary)
        return;
    m_summary->setTotals(m_entries->totalDebit(), m_entries->totalCredit());
}

void VoucherScreen::setDate(const std::optional<QDateTime> &date)
{
    m_date = date;
    if (m_dateField)
        m_dateField->setText(date ? date->toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// The voucher is kept only while editing; leaving edit mode drops it, so afterListDelete() cannot
// match an old one.
void VoucherScreen::setEditMode(bool editing, const std::optional<Row> &voucher)
{
    m_editMode = editing;
    m_editing = editing ? voucher : std::nullopt;
    refreshHeader();
}

// Fills the form from a voucher handed to the screen as it opens. Edit mode is set first, so a
// number read that answers later leaves the voucher's number alone.
void VoucherScreen::loadVoucherForEdit(const Row &handed)
{
    Console::print(QStringLiteral("🔄 Pre-populating form with voucher data"));
    ensureForm();
    // The values below are looked up by the stored keys, so the conversion has to come first.
    const Row voucher = VoucherListRules::storedKeys(handed);
    setEditMode(true, voucher);
    setNumber(voucher.value(QStringLiteral("voucher_no")).toString());
    setNarration(voucher.value(QStringLiteral("long_narration")).toString());
    const auto date = VoucherListRules::readDate(CashVoucherTraits::DateReading::IsoOnly,
        voucher.value(QStringLiteral("transaction_date")).toString());
    setDate(date.value_or(QDateTime::currentDateTime()));
    const auto rows = VoucherFormRules::handOverRows(voucher.value(QStringLiteral("entries")));
    m_entries->replaceRows(rows);
    m_frame->setCurrentIndex(0);
    // Comes after the rows are replaced, or the loaded voucher would count as unsaved typing.
    markSaved();
    Console::done(QStringLiteral("Voucher loaded for editing: %1 entries").arg(rows.size()));
}

// The counterpart for a row of the list: its keys are used as they are, and the date and entries
// go through the readers for saved vouchers.
void VoucherScreen::editSavedVoucher(const Row &voucher)
{
    ensureForm();
    setEditMode(true, voucher);
    setNumber(voucher.value(QStringLiteral("voucher_no")).toString());
    setNarration(voucher.value(QStringLiteral("long_narration")).toString());
    setDate(VoucherListRules::editDate(m_traits, voucher));
    m_entries->replaceRows(VoucherFormRules::savedRows(voucher.value(QStringLiteral("entries"))));
    m_frame->setCurrentIndex(0);
    markSaved();
}

// Reached from the list's own delete and from the view sheet. No account is named as touched, so
// refreshSpending() rereads just the spending accounts.
void VoucherScreen::afterListDelete(const QString &voucherId)
{
    // The voucher the form edits is gone: the next save makes a new one from what is typed.
    if (m_editing && m_editing->value(QStringLiteral("id")).toString() == voucherId)
        setEditMode(false, std::nullopt);
    refreshSpending({});
}

void VoucherScreen::clearForm()
{
    resetForm();
    if (!m_traits.resetNotice.isEmpty())
        MessageComponent::success(this, m_traits.resetNotice,
            m_traits.kind == CashVoucherKind::Contra ? kNoticeMs : MessageComponent::kSuccessMs);
}

// Empties the form to one new debit and one new credit row with the present date. The kind decides
// whether this also ends an edit.
void VoucherScreen::resetForm()
{
    ensureForm();
    m_narration->clear();
    setDate(QDateTime::currentDateTime());
    if (m_bannerTimer)
        clock()->cancel(*m_bannerTimer);
    m_summary->setBannerShown(false);
    m_entries->resetRows();
    // Has to come before proposeNumber(), which does nothing in edit mode. Where the reset keeps
    // the edit, the voucher's number stays as well.
    if (m_traits.resetEndsEdit)
        setEditMode(false, std::nullopt);
    proposeNumber();
    markSaved();
}

// Drops the mode first so that the reset proposes a fresh number even for kinds whose reset keeps
// the edit.
void VoucherScreen::clearEditMode()
{
    setEditMode(false, std::nullopt);
    clearForm();
}

void VoucherScreen::addEntryRow()
{
    ensureForm();
    m_entries->addEntryRow();
}

// Expects a built form, since m_summary is used directly. Calling it again while the banner shows
// restarts the full delay.
void VoucherScreen::showBalanceBanner()
{
    m_summary->setBannerShown(true);
    if (m_bannerTimer)
        clock()->cancel(*m_bannerTimer);
    m_bannerTimer = clock()->after(kBannerMs, this, [this] {
        m_bannerTimer.reset();
        m_summary->setBannerShown(false);
    });
}

// Opens the account picker for one row and writes the choice back to it. A row without a side is
// treated like a credit row.
void VoucherScreen::openAccountPicker(VoucherEntry *entry)
{
    const bool debit = entry->side() == DCOption::Debit;
    if (m_traits.cashBankGate) {
        const bool waiting
            = debit ? m_accounts.cashBankNames.isEmpty() : m_accounts.names.isEmpty();
        if (waiting) {
            MessageComponent::warning(this,
                debit ? QStringLiteral("Loading contra accounts... Please try again.")
                      : QStringLiteral("Loading accounts... Please try again."),
                kNoticeMs);
            fetchAccounts();
            return;
        }
    }
    AccountPickerOptions options;
    options.accountGroups = m_accounts.groups;
    options.accountBalances = m_accounts.balances;
    if (!entry->account().isEmpty())
        options.selectedValue = entry->account();
    if (m_traits.pickerGetsOrganization || (m_traits.cashBankGate && debit))
        options.company = m_organization;
    const QString label = m_traits.cashBankGate && debit ? QStringLiteral("Debit Account")
                                                         : QStringLiteral("Account");
    // The row may be removed while the sheet is open; once it is destroyed the guarded pointer is
    // null and the choice is dropped.
    QPointer<VoucherEntry> row(entry);
    AccountSelectionBottomSheet::show(
        this, m_accounts.names,
        [this, row](const QString &name) {
            if (!row)
                return;
            row->setAccount(name, m_accounts.ids.value(name));
            if (m_traits.focusAfterChoice)
                focusSideLater(row);
        },
        label, options);
}

void VoucherScreen::focusSideLater(VoucherEntry *entry)
{
    QPointer<VoucherEntry> row(entry);
    // The row and its side are looked at again after the delay, as either may have changed by
    // then.
    clock()->after(kFocusDelayMs, this, [row] {
        if (row && row->sideField())
            row->sideField()->setFocus();
    });
}

// Enter in a narration moves on to the next row, or adds one after the last. With three rows,
// Enter at position 0 leads to position 1, and Enter at position 2 adds position 3.
void VoucherScreen::narrationEntered(VoucherEntry *entry)
{
    const QList<VoucherEntry *> &rows = m_entries->entries();
    const qsizetype position = rows.indexOf(entry);
    if (position >= 0 && position + 1 < rows.size()) {
        VoucherEntry *next = rows[position + 1];
        if (m_traits.narrationEnterOpensPicker)
            openAccountPicker(next);
        else if (next->sideField())
            next->sideField()->setFocus();
        return;
    }
    addEntryRow();
    clock()->after(kFocusDelayMs, this, [this] {
        // Looked up after the delay, so it is whichever row is last by then. value() returns null
        // for an empty list, where index -1 would be out of range.
        VoucherEntry *last = m_entries->entries().value(m_entries->entries().size() - 1);
        if (!last)
            return;
        if (m_traits.narrationEnterOpensPicker)
            openAccountPicker(last);
        else if (last->sideField())
            last->sideField()->setFocus();
    });
}

void VoucherScreen::chooseDate()
{
    // For Contra and Payment the bounds end on the first day of 2101, for the others on the first
    // day of 2100.
    const bool wider
        = m_traits.kind == CashVoucherKind::Contra || m_traits.kind == CashVoucherKind::Payment;
    const DatePickerBottomSheet::Bounds bounds {
        QDate(2000, 1, 1), wider ? QDate(2101, 1, 1) : QDate(2100, 1, 1)};
    BottomSheet *sheet = DatePickerBottomSheet::show(
        this, m_date.value_or(QDateTime::currentDateTime()), m_traits.dateLabel(), bounds);
    if (!sheet)
        return;
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &value) {
        // An invalid value means no date was chosen; the traits decide whether that keeps the old
        // date or empties it.
        if (value.isValid())
            setDate(value.toDateTime());
        else if (m_traits.dateCancelUnsets)
            setDate(std::nullopt);
    });
}

} // namespace torvane
