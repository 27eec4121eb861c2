/*
 * Collects the details of a cheque book and hands them to ChequeService as one draft. The book and
 * cheque numbers live in their text fields, while the account and the date are held in members
 * that the read-only fields merely display. Each edit of a cheque number recomputes the total,
 * which save() also uses as a check. While a save runs, m_saving blocks a second one; an attempt
 * that gets past that guard ends with saveFinished.
 */
#include "ui/banking/add_cheque_book_form.h"

#include "services/banking/cheque_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/banking_selection_bottom_sheet.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/tables/centralized_add_tab.h"
#include "ui/tables/section_body_container.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace torvane {

namespace {

// An empty result means the text is accepted; anything else is the message to show.
QString chequeFieldRequired(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("Required") : QString();
}

// A cheque number is digits only; leading zeros are kept as typed.
QString chequeNumberError(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Required");
    // The anchors make the whole text count: "000123" passes, while "12A" and "-5" do not.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch() ? QString()
                                         : QStringLiteral("Please enter a valid number");
}

CentralizedTextField *typedField(const QString &label, const QString &hint,
    const QString &objectName, std::function<QString(const QString &)> validator,
    std::function<void(const QString &)> onChanged = {})
{
    CentralizedTextField::Options options;
    options.label = label;
    options.hint = hint;
    options.objectName = objectName;
    options.validator = std::move(validator);
    options.onChanged = std::move(onChanged);
    return new CentralizedTextField(options);
}

// Either match is enough, and both comparisons are exact, including case.
bool isBankAccount(const AccountModel &account)
{
    return account.accountType == QLatin1String("Bank")
        || account.groupAccount == QLatin1String("Bank Accounts");
}

} // namespace

AddChequeBookForm::AddChequeBookForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("addChequeBookForm");
    m_book = typedField(QStringLiteral("Book Number *"), QStringLiteral("Enter book number"),
        QStringLiteral("chequeBookNumberField"), chequeFieldRequired);
    CentralizedTextField::Options bank;
    bank.label = QStringLiteral("Bank Account *");
    bank.hint = QStringLiteral("Select Bank Account");
    // The field is read-only because save() needs an account id, which typed text could not
    // supply. A tap opens the chooser instead.
    bank.readOnly = true;
    bank.suffixIcon = LineIcon::icon(LineIcon::Kind::DropDown, AppTheme::Role::MutedText);
    bank.onTap = [this] { chooseBankAccount(); };
    bank.objectName = QStringLiteral("chequeBookBankField");
    m_bank = new CentralizedTextField(bank);
    m_start = typedField(QStringLiteral("Start Cheque No. *"), QStringLiteral("Enter start number"),
        QStringLiteral("chequeBookStartField"), chequeNumberError,
        [this](const QString &) { recount(); });
    m_end = typedField(QStringLiteral("End Cheque No. *"), QStringLiteral("Enter end number"),
        QStringLiteral("chequeBookEndField"), chequeNumberError,
        [this](const QString &) { recount(); });
    m_totalLabel = new GlyphLabel;
    m_totalLabel->setObjectName("chequeBookTotal");
    m_totalLabel->setProperty("look", "bankTotal");
    CentralizedTextField::Options date;
    date.label = QStringLiteral("Issued Date *");
    date.hint = QStringLiteral("Select date");
    date.readOnly = true;
    date.suffixIcon = bank.suffixIcon;
    date.onTap = [this] { chooseDate(); };
    date.objectName = QStringLiteral("chequeBookDateField");
    m_date = new CentralizedTextField(date);
    auto *remarksLabel = new GlyphLabel(QStringLiteral("Remarks"));
    m_remarks = new QPlainTextEdit;
    m_remarks->setObjectName("chequeBookRemarksField");
    m_remarks->setPlaceholderText(QStringLiteral("Enter remarks (optional)"));
    // Room for three lines of text plus 20 pixels; a line spacing of 16 gives a height of 68.
    m_remarks->setFixedHeight(m_remarks->fontMetrics().lineSpacing() * 3 + 20);
    m_save = MasterWidgets::submitButton(QStringLiteral("chequeBookSaveButton"));
    connect(m_save, &QPushButton::clicked, this, &AddChequeBookForm::save);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(new SectionBodyContainer(QStringLiteral("Cheque Details"), {},
        {m_book, m_bank, MasterWidgets::sideBySide(m_start, m_end), m_totalLabel, m_date,
            remarksLabel, m_remarks}));
    column->addWidget(m_save);
    column->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CentralizedAddTab(page));
    // The starting state goes through the same setters as later changes. They write to the fields,
    // the total label and the button, so they run after all of those exist.
    setIssuedDate(QDate::currentDate());
    setBankAccount(std::nullopt);
    recount();
    setSaving(false);
}

void AddChequeBookForm::setBankAccounts(const QList<AccountModel> &accounts)
{
    // The list is replaced, not extended. The account already chosen in m_account is left as it
    // is.
    m_accounts.clear();
    for (const AccountModel &account : accounts)
        if (isBankAccount(account))
            m_accounts.append(account);
}

void AddChequeBookForm::setBankAccount(const std::optional<AccountModel> &account)
{
    // The member and the shown text change together, and an empty value clears both. save() reads
    // only the member.
    m_account = account;
    m_bank->setText(account
            ? account->accountName + QStringLiteral(" • ") + account->bankName.value_or(QString())
            : QString());
}

void AddChequeBookForm::setIssuedDate(const QDate &date)
{
    m_issued = date;
    m_date->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
}

void AddChequeBookForm::recount()
{
    // When the service gives no total the count becomes 0, which save() refuses.
    m_total = ChequeService::totalCheques(m_start->text(), m_end->text()).value_or(0);
    m_totalLabel->setText(QStringLiteral("Total Cheques: %1").arg(m_total));
}

void AddChequeBookForm::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setEnabled(!saving);
    m_save->setText(saving ? QStringLiteral("Saving...") : QStringLiteral("Add Cheque Book"));
}

void AddChequeBookForm::chooseBankAccount()
{
    BankingSelectionBottomSheet::show(
        this, m_accounts, [this](const AccountModel &account) { setBankAccount(account); },
        m_account, QStringLiteral("Select Bank Account"));
}

void AddChequeBookForm::chooseDate()
{
    BottomSheet *sheet = DatePickerBottomSheet::show(
        this, QDate::currentDate().startOfDay(), QStringLiteral("Issued Date"));
    if (!sheet)
        return;
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &value) {
        // An invalid value means no date was delivered, and the earlier one stays.
        if (value.isValid())
            setIssuedDate(value.toDateTime().date());
    });
}

void AddChequeBookForm::save()
{
    // This returns without emitting saveFinished, because the save already running will emit it.
    if (m_saving)
        return;
    bool valid = true;
    // validate() stands to the left of && so that it runs for each field. With the operands
    // swapped, an empty book number would stop the check there and the cheque numbers would not be
    // validated.
    for (CentralizedTextField *field : {m_book, m_start, m_end})
        valid = field->validate() && valid;
    // The bank field has no validator, so a missing account is reported by a message instead.
    if (!m_account) {
        MessageComponent::warning(this, QStringLiteral("Please select a bank account"));
        emit saveFinished(false);
        return;
    }
    // The total catches what the fields cannot see one by one: two numbers that are each plain
    // digits but give no positive count together.
    if (!valid || m_total <= 0) {
        emit saveFinished(false);
        return;
    }
    // The values are copied before the work starts, so edits made during the save do not reach it
    // and the task touches no widgets. The cheque numbers stay text, which keeps "000101" whole.
    const ChequeBookDraft draft {m_book->text(), m_account->id, m_start->text(), m_end->text(),
        m_issued.startOfDay(), m_remarks->toPlainText()};
    setSaving(true);
    runAsync(
        this, [draft] { return ChequeService::addChequeBook(draft); },
        [this, number = draft.bookNumber](const AsyncResult<ChequeBookModel> &result) {
            // The form is released before any signal goes out, so a listener may start another
            // save. After an error the entries remain for another try.
            setSaving(false);
            if (!result.ok()) {
                MessageComponent::error(this, QStringLiteral("Error: ") + result.error());
                emit saveFinished(false);
                return;
            }
            emit saved(number);
            emit saveFinished(true);
        });
}

} // namespace torvane
