/*
 * Keeps the cheque being entered in members and paints the fields from them. A tapped field opens
 * a picker, its answer goes into a member, and refresh rewrites texts, visibility and the button;
 * amount and remarks are typed, so they are read from their widgets when the cheque is built.
 * setLists supplies what the pickers offer and has to run before edit, which looks up the saved
 * cheque's book and bank there. save checks the input, takes a snapshot through cheque and passes
 * it to ChequeService by way of runAsync.
 */
#include "ui/banking/cheque_issue_form.h"

#include "core/console.h"
#include "core/number_text.h"
#include "services/banking/cheque_service.h"
#include "services/ledger/voucher_form_rules.h"
#include "ui/banking/cheques_tab.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/banking_selection_bottom_sheet.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/tables/centralized_add_tab.h"
#include "ui/tables/section_body_container.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Serves both as the visible text and as the picker's selected value, so the two must come from
// here: book 12 with 30 cheques left reads "Book #12 (30 remaining)".
QString bookText(const ChequeBookModel &book)
{
    return QStringLiteral("Book #%1 (%2 remaining)")
        .arg(book.bookNumber)
        .arg(book.remainingCheques);
}

} // namespace

ChequeIssueForm::ChequeIssueForm(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("chequeIssueForm");
    m_typeField = tapField(QStringLiteral("Cheque Type"), QStringLiteral("Select cheque type"),
        QStringLiteral("chequeTypeField"), [this] {
            // The answer goes through setType and not straight into the member, because a change
            // to incoming also has to drop the book and the number.
            chooseFrom(
                {QStringLiteral("OUTGOING"), QStringLiteral("INCOMING")},
                QStringLiteral("Cheque Type"), m_type,
                [this](const QString &type) { setType(type); }, true);
        });
    m_bookField = tapField(QStringLiteral("Cheque Book *"), QStringLiteral("Select cheque book"),
        QStringLiteral("chequeBookField"), [this] { chooseBook(); });
    m_numberField
        = tapField(QStringLiteral("Cheque Number *"), QStringLiteral("Select cheque number"),
            QStringLiteral("chequeNumberField"), [this] { chooseNumber(); });
    // An incoming cheque has no book of this firm: it names the account it is paid into.
    m_bankField = tapField(QStringLiteral("Bank Account *"), QStringLiteral("Select Bank Account"),
        QStringLiteral("chequeBankField"), [this] { chooseBank(); });
    m_payeeField = tapField(QStringLiteral("Payee Name *"),
        QStringLiteral("Select or enter payee name"), QStringLiteral("chequePayeeField"), [this] {
            // The options are built at each tap, so they carry the groups and balances of the
            // latest setLists.
            AccountPickerOptions options;
            options.accountGroups = m_groups;
            options.accountBalances = m_balances;
            if (!m_payee.isEmpty())
                options.selectedValue = m_payee;
            AccountSelectionBottomSheet::show(
                this, m_accountNames, [this](const QString &name) { setPayee(name); },
                QStringLiteral("Payee Name"), options);
        });
    CentralizedTextField::Options amount;
    amount.label = QStringLiteral("Amount *");
    amount.hint = QStringLiteral("Enter amount");
    amount.objectName = QStringLiteral("chequeAmountField");
    // Unlike the tap fields this one is typed into, so no member mirrors it and refresh leaves its
    // text alone.
    m_amountField = new CentralizedTextField(amount);
    m_dateField = tapField(QStringLiteral("Cheque Date *"), QStringLiteral("Select date"),
        QStringLiteral("chequeDateField"), [this] { chooseDate(); });
    m_statusField = tapField(QStringLiteral("Status"), QStringLiteral("Select status"),
        QStringLiteral("chequeStatusField"), [this] {
            chooseFrom(
                {QStringLiteral("ISSUED"), QStringLiteral("PRESENTED"), QStringLiteral("CLEARED"),
                    QStringLiteral("BOUNCED"), QStringLiteral("CANCELLED")},
                QStringLiteral("Status"), m_status, [this](const QString &status) {
                    // The status has no setter: the choice is stored here, and refresh makes the
                    // field show it.
                    m_status = status;
                    refresh();
                });
        });
    auto *remarksLabel = new GlyphLabel(QStringLiteral("Remarks"));
    m_remarks = new QPlainTextEdit;
    m_remarks->setObjectName("chequeRemarksField");
    m_remarks->setPlaceholderText(QStringLiteral("Enter remarks (optional)"));
    // Room for three lines of text plus 20 pixels: a line spacing of 16 gives a height of 68.
    m_remarks->setFixedHeight(m_remarks->fontMetrics().lineSpacing() * 3 + 20);
    m_save = MasterWidgets::submitButton(QStringLiteral("chequeSaveButton"));
    connect(m_save, &QPushButton::clicked, this, &ChequeIssueForm::save);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(new SectionBodyContainer(QStringLiteral("Cheque Details"), {},
        {m_typeField, m_bookField, m_numberField, m_bankField, m_payeeField,
            MasterWidgets::sideBySide(m_amountField, m_dateField), m_statusField, remarksLabel,
            m_remarks}));
    column->addWidget(m_save);
    column->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CentralizedAddTab(page));
    m_date = QDate::currentDate();
    // refresh writes to the tap fields and the save button, so it can run only once they exist and
    // the date is set.
    refresh();
}

// Makes a field whose value comes from a picker: it is read-only, so typing can't put a text in it
// that the members don't hold, and a tap runs the given function.
CentralizedTextField *ChequeIssueForm::tapField(
    const QString &label, const QString &hint, const QString &objectName, std::function<void()> tap)
{
    CentralizedTextField::Options options;
    options.label = label;
    options.hint = hint;
    options.readOnly = true;
    options.suffixIcon = LineIcon::icon(LineIcon::Kind::DropDown, AppTheme::Role::MutedText);
    options.onTap = std::move(tap);
    options.objectName = objectName;
    return new CentralizedTextField(options);
}

// Shows a plain list of texts with the current one selected. The organization is passed on only
// when asked for, which the type picker does and the status picker doesn't.
void ChequeIssueForm::chooseFrom(const QStringList &items, const QString &title,
    const QString &current, std::function<void(const QString &)> chosen, bool withOrganization)
{
    AccountPickerOptions options;
    options.selectedValue = current;
    if (withOrganization)
        options.company = m_organization;
    AccountSelectionBottomSheet::show(this, items, std::move(chosen), title, options);
}

// Replaces the lists the pickers offer and keeps what has been entered so far. It has to be called
// again after a write, since the books carry their counts of remaining cheques.
void ChequeIssueForm::setLists(const QList<AccountModel> &bankAccounts,
    const QList<ChequeBookModel> &books, const RowList &accounts)
{
    m_banks = bankAccounts;
    m_books = books;
    // The payee picker offers the accounts that VoucherFormRules gives for a journal voucher;
    // names, groups and balances come from one result, so they describe the same accounts.
    const VoucherAccounts offered
        = VoucherFormRules::accountsOf(CashVoucherTraits::of(CashVoucherKind::Journal), accounts);
    m_accountNames = offered.names;
    m_groups = offered.groups;
    m_balances = offered.balances;
    // The chosen book shows its fresh count.
    if (m_book)
        for (const ChequeBookModel &book : books)
            if (book.id == m_book->id)
                m_book = book;
    refresh();
}

// An incoming cheque has no book, so its book and number go. The bank account survives a switch
// back to outgoing, where cheque() ignores it and takes the book's account.
void ChequeIssueForm::setType(const QString &type)
{
    m_type = type;
    if (type == QLatin1String("INCOMING")) {
        m_book.reset();
        m_number.clear();
    }
    refresh();
}

// A number belongs to the book it was picked from, so setting a book clears it; setNumber has to
// come after setBook.
void ChequeIssueForm::setBook(const std::optional<ChequeBookModel> &book)
{
    m_book = book;
    m_number.clear();
    refresh();
}

void ChequeIssueForm::setNumber(const QString &number)
{
    m_number = number;
    refresh();
}

void ChequeIssueForm::setBankAccount(const std::optional<AccountModel> &account)
{
    m_bank = account;
    refresh();
}

void ChequeIssueForm::setPayee(const QString &payee)
{
    m_payee = payee;
    refresh();
}

// The setters end here, so what is shown follows from the members alone. The number field needs
// both an outgoing type and a chosen book, the bank field an incoming type.
void ChequeIssueForm::refresh()
{
    const bool outgoing = m_type != QLatin1String("INCOMING");
    m_typeField->setText(m_type);
    m_bookField->setVisible(outgoing);
    m_bookField->setText(m_book ? bookText(*m_book) : QString());
    m_numberField->setVisible(outgoing && m_book);
    m_numberField->setText(m_number.isEmpty() ? QString() : QStringLiteral("Cheque #") + m_number);
    m_bankField->setVisible(!outgoing);
    m_bankField->setText(
        m_bank ? ChequesTab::bankAccountLabel(m_banks, m_bank->id.value_or(0)) : QString());
    m_payeeField->setText(m_payee);
    m_dateField->setText(m_date.toString(QStringLiteral("dd/MM/yyyy")));
    m_statusField->setText(m_status);
    // The button's text depends on m_editing as well as on m_saving, so it is redone here with the
    // saving state unchanged.
    setSaving(m_saving);
}

// Offers the books that still have cheques, grouped by bank account and with that bank's balance;
// with none left it warns and opens no picker.
void ChequeIssueForm::chooseBook()
{
    QStringList labels;
    QHash<QString, QString> groups;
    QHash<QString, double> balances;
    QList<ChequeBookModel> offered;
    for (const ChequeBookModel &book : std::as_const(m_books)) {
        if (book.remainingCheques <= 0)
            continue;
        const QString label = bookText(book);
        // labels and offered grow together, so a label's index in one finds its book in the other.
        // The callback holds copies of both, which a later setLists can't shift.
        labels << label;
        offered << book;
        groups.insert(label, ChequesTab::bankAccountLabel(m_banks, book.bankAccountId));
        for (const AccountModel &bank : std::as_const(m_banks))
            if (bank.id == book.bankAccountId)
                balances.insert(label, bank.balance);
    }
    if (labels.isEmpty()) {
        MessageComponent::warning(this, QStringLiteral("No cheque books available"));
        return;
    }
    AccountPickerOptions options;
    options.accountGroups = groups;
    options.accountBalances = balances;
    if (m_book)
        options.selectedValue = bookText(*m_book);
    AccountSelectionBottomSheet::show(
        this, labels,
        [this, labels, offered](
            const QString &label) { setBook(offered.value(labels.indexOf(label))); },
        QStringLiteral("Cheque Book"), options);
}

// Reads the book's used numbers first, then lists its numbers, used ones included. With 101 to 105
// in the book and 102 used, the labels run "✅ Cheque #101", "❌ Cheque #102 (USED)" and so on, in
// two groups.
void ChequeIssueForm::chooseNumber()
{
    // The used numbers are looked up by the book's id, so a book without one can't be asked about.
    if (!m_book || !m_book->id) {
        MessageComponent::warning(this, QStringLiteral("Please select a cheque book first"));
        return;
    }
    // A copy, so the list is built from the book whose used numbers were asked for, even if m_book
    // changes before the answer comes.
    const ChequeBookModel book = *m_book;
    runAsync(
        this, [id = *book.id] { return ChequeService::usedNumbers(id); },
        [this, book](const AsyncResult<QList<qint64>> &result) {
            const QList<qint64> used = result.valueOr({});
            QStringList labels;
            QHash<QString, QString> groups;
            for (qint64 number : ChequeService::bookNumbers(book)) {
                const bool taken = used.contains(number);
                const QString label = taken ? QStringLiteral("❌ Cheque #%1 (USED)").arg(number)
                                            : QStringLiteral("✅ Cheque #%1").arg(number);
                labels << label;
                groups.insert(label,
                    taken ? QStringLiteral("🚫 Used Cheques")
                          : QStringLiteral("✅ Available Cheques"));
            }
            AccountPickerOptions options;
            options.accountGroups = groups;
            AccountSelectionBottomSheet::show(
                this, labels,
                [this](const QString &label) {
                    // The picker hands back only the label, so its mark tells a used number from a
                    // free one. A used one is refused and the earlier choice stays.
                    if (label.contains(QStringLiteral("❌"))) {
                        MessageComponent::error(
                            this, QStringLiteral("This cheque is already used"));
                        return;
                    }
                    // Removing the prefix leaves the bare number, "✅ Cheque #101" becoming "101";
                    // the text here must match the label built above.
                    setNumber(QString(label).remove(QStringLiteral("✅ Cheque #")));
                },
                QStringLiteral("Select Cheque"), options);
        });
}

void ChequeIssueForm::chooseBank()
{
    BankingSelectionBottomSheet::show(
        this, m_banks, [this](const AccountModel &bank) { setBankAccount(bank); }, m_bank,
        QStringLiteral("Bank Account"));
}

void ChequeIssueForm::chooseDate()
{
    BottomSheet *sheet = DatePickerBottomSheet::show(this, QDate::currentDate().startOfDay(),
        QStringLiteral("Cheque Date"), {QDate(2020, 1, 1), QDate(2030, 1, 1)});
    if (!sheet)
        return;
    // The choice arrives through the sheet's signal; an invalid value leaves the earlier date in
    // place.
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &value) {
        if (value.isValid()) {
            m_date = value.toDateTime().date();
            refresh();
        }
    });
}

// Builds the cheque without checking it: missing choices come out as 0 or empty, which is why save
// does its checks first.
ChequeModel ChequeIssueForm::cheque() const
{
    ChequeModel cheque;
    // Starting from the saved cheque keeps its creation time and whatever else the form has no
    // field for; the lines below overwrite the rest.
    if (m_editing)
        cheque = *m_editing;
    const bool outgoing = m_type != QLatin1String("INCOMING");
    cheque.chequeNumber = m_number;
    cheque.chequeBookId = outgoing && m_book ? m_book->id : std::nullopt;
    // An outgoing cheque takes the account of its book, an incoming one the chosen bank account; 0
    // stands for no account.
    cheque.bankAccountId
        = outgoing ? (m_book ? m_book->bankAccountId : 0) : (m_bank ? m_bank->id.value_or(0) : 0);
    cheque.payeeName = m_payee;
    cheque.amount = NumberText::read(m_amountField->text());
    cheque.chequeDate = m_date.startOfDay();
    cheque.status = m_status;
    cheque.type = m_type;
    cheque.remarks = m_remarks->toPlainText();
    if (!m_editing)
        cheque.createdAt = QDateTime::currentDateTime();
    return cheque;
}

// Writes the members directly and refreshes once at the end; going through setBook would clear the
// cheque's number.
void ChequeIssueForm::edit(const ChequeModel &cheque)
{
    m_editing = cheque;
    m_payee = cheque.payeeName;
    m_amountField->setText(NumberText::shortForm(cheque.amount));
    m_date = cheque.chequeDate.date();
    m_remarks->setPlainText(cheque.remarks.value_or(QString()));
    m_status = cheque.status;
    m_type = cheque.type;
    m_book.reset();
    // The cheque refers to its book and bank by id, so both are found again in the lists from
    // setLists.
    for (const ChequeBookModel &book : std::as_const(m_books))
        if (book.id == cheque.chequeBookId)
            m_book = book;
    if (!m_book && !m_books.isEmpty() && cheque.type != QLatin1String("INCOMING"))
        m_book = m_books.first();
    m_bank.reset();
    for (const AccountModel &bank : std::as_const(m_banks))
        if (bank.id == cheque.bankAccountId)
            m_bank = bank;
    m_number = cheque.chequeNumber;
    refresh();
}

// Past the guard against a running save, each outcome is reported by saveFinished: false for
// missing input or a failed write, true once the cheque is written.
void ChequeIssueForm::save()
{
    // A second call during a write is dropped without a signal, so a double press can't issue the
    // cheque twice.
    if (m_saving)
        return;
    const bool outgoing = m_type == QLatin1String("OUTGOING");
    // A number is demanded of an outgoing cheque only, a bank account of an incoming one only.
    if (outgoing && m_number.isEmpty()) {
        MessageComponent::warning(this, QStringLiteral("Please select a cheque number"));
        emit saveFinished(false);
        return;
    }
    if (m_payee.isEmpty() || m_amountField->text().trimmed().isEmpty() || (!outgoing && !m_bank)) {
        MessageComponent::warning(this, QStringLiteral("Please fill all required fields"));
        emit saveFinished(false);
        return;
    }
    // The cheque and the mode are fixed before the write starts, so changes to the fields or to
    // m_editing meanwhile can't alter what is written or which message follows.
    const ChequeModel cheque = this->cheque();
    const bool updating = m_editing.has_value();
    setSaving(true);
    runAsync(
        this,
        [cheque, updating] {
            return updating ? ChequeService::updateCheque(cheque)
                            : ChequeService::issueCheque(cheque);
        },
        [this, updating](const AsyncResult<ChequeModel> &result) {
            setSaving(false);
            if (!result.ok()) {
                Console::print(QStringLiteral("❌ Error saving cheque: ") + result.error());
                MessageComponent::error(this, QStringLiteral("Error: ") + result.error());
                emit saveFinished(false);
                return;
            }
            const QString number = result.value().chequeNumber;
            // Only a successful write leaves edit mode; after an error the mode and the fields
            // stay, so save can be tried again. The reset comes before refresh so that the button
            // reads "Issue Cheque" again.
            m_editing.reset();
            refresh();
            emit saved(updating ? QStringLiteral("Cheque #%1 updated successfully!").arg(number)
                                : QStringLiteral("Cheque #%1 issued successfully!").arg(number));
            emit saveFinished(true);
        });
}

// The saving text wins over the other two, and the button is disabled with it; otherwise the text
// tells whether a press updates or issues.
void ChequeIssueForm::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setEnabled(!saving);
    m_save->setText(saving ? QStringLiteral("Saving...")
            : m_editing    ? QStringLiteral("Update Cheque")
                           : QStringLiteral("Issue Cheque"));
}

} // namespace torvane
