/*
 * Entry form for a bank transaction: a bank row, an opposite row and further rows the user adds,
 * with date, voucher number and description. The form does not save or open pickers itself; it
 * emits signals for those, and its owner answers through setters such as setDate() and
 * setBankAccount() and reads the input with draft(). The bank row's amount lives in that widget's
 * "amount" property, which lets it survive a change of side. m_editing tells an update from a new
 * entry: loadForEdit() sets it, reset() empties it, and both end in refreshHead() so that titles,
 * badge and buttons agree with it.
 */
#include "ui/banking/bank_transaction_form.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/masters/master_widgets.h"
#include "ui/tables/centralized_add_tab.h"
#include "ui/tables/section_body_container.h"
#include "ui/vouchers/voucher_entry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Returns the label so that the caller can still fix its width, as the first two columns do.
QLabel *columnTitle(const QString &text, int stretch, QHBoxLayout *row, const char *ink = "text")
{
    auto *label = new GlyphLabel(text);
    label->setProperty("look", "strong");
    label->setProperty("ink", ink);
    row->addWidget(label, stretch);
    return label;
}

// "#" and "D/C" have fixed widths, and the other four share the rest in the ratio 2:1:1:2. With
// 600 pixels to share, Account and Reference get about 200 each, Debit and Credit about 100.
QWidget *columnTitles()
{
    auto *titles = new QWidget;
    auto *row = new QHBoxLayout(titles);
    row->setContentsMargins(8, 0, 8, 0);
    columnTitle(QStringLiteral("#"), 0, row)->setFixedWidth(24);
    columnTitle(QStringLiteral("D/C"), 0, row)->setFixedWidth(72);
    columnTitle(QStringLiteral("Account"), 2, row);
    columnTitle(QStringLiteral("Debit"), 1, row, "positive");
    columnTitle(QStringLiteral("Credit"), 1, row, "negative");
    columnTitle(QStringLiteral("Reference"), 2, row);
    row->addSpacing(40);
    return titles;
}

} // namespace

BankTransactionForm::BankTransactionForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("bankTransactionForm");
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(headCard());
    column->addWidget(detailsCard());
    column->addWidget(entriesCard());
    auto *descriptionLabel = new GlyphLabel(QStringLiteral("Description"));
    m_description = new QPlainTextEdit;
    m_description->setObjectName("bankDescriptionField");
    m_description->setPlaceholderText(QStringLiteral("Enter transaction description..."));
    // Room for three lines of the current font plus 20 pixels: a line spacing of 16 gives 68.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 3 + 20);
    column->addWidget(new SectionBodyContainer(
        QStringLiteral("Description"), {}, {descriptionLabel, m_description}));
    column->addWidget(actionCard());
    column->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CentralizedAddTab(page));
    // These two come after the cards because they write to widgets the cards create: the date
    // field, the titles, the badge and the save and cancel buttons.
    setDate(QDateTime::currentDateTime());
    refreshHead();
}

// The titles stay without text here and the badge without a decision on its visibility;
// refreshHead() settles both.
QWidget *BankTransactionForm::headCard()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 16, 16, 16);
    auto *titles = new QVBoxLayout;
    m_title = MasterWidgets::formTitle(QStringLiteral("bankFormTitle"), content);
    m_subtitle = MasterWidgets::formSubtitle(QStringLiteral("bankFormSubtitle"), content);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    m_editBadge = new GlyphLabel(QStringLiteral("EDIT MODE"));
    m_editBadge->setObjectName("bankEditBadge");
    m_editBadge->setProperty("look", "bankEditBadge");
    m_editBadge->setProperty("fill", "warning");
    row->addLayout(titles, 1);
    row->addWidget(m_editBadge);
    return content;
}

// Both fields are read-only. A tap on the date emits dateRequested and the answer comes back
// through setDate(); the number changes through setVoucherNumber() or by typing in the Reference
// cell of the bank row.
QWidget *BankTransactionForm::detailsCard()
{
    CentralizedTextField::Options date;
    date.label = QStringLiteral("Transaction Date *");
    date.hint = QStringLiteral("Select date");
    date.prefixIcon = LineIcon::icon(LineIcon::Kind::Info, AppTheme::Role::MutedText);
    date.readOnly = true;
    date.suffixIcon = LineIcon::icon(LineIcon::Kind::DropDown, AppTheme::Role::MutedText);
    date.onTap = [this] { emit dateRequested(); };
    date.objectName = QStringLiteral("bankDateField");
    m_dateField = new CentralizedTextField(date);
    CentralizedTextField::Options number;
    number.label = QStringLiteral("Voucher Number");
    number.hint = QStringLiteral("Auto-generated");
    number.readOnly = true;
    number.objectName = QStringLiteral("bankNumberField");
    m_numberField = new CentralizedTextField(number);
    return new SectionBodyContainer(QStringLiteral("Voucher Detail"), {},
        {MasterWidgets::sideBySide(m_dateField, m_numberField)});
}

// Creates the two fixed rows, hides their remove buttons and wires them up. Positions count from
// 0, so these rows hold 0 and 1 and added rows start at 2.
QWidget *BankTransactionForm::entriesCard()
{
    auto *rows = new QWidget;
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_bankRow = newRow(DCOption::Debit, 0);
    m_bankRow->setObjectName("bankEntryRow");
    m_bankRow->narrationField()->setPlaceholderText(QStringLiteral("Voucher No."));
    m_otherRow = newRow(DCOption::Credit, 1);
    m_otherRow->setObjectName("otherEntryRow");
    m_bankRow->setAccount({}, {});
    m_bankRow->removeButton()->hide();
    m_otherRow->removeButton()->hide();

    // Row 1 keeps its amount across a change of side; its Reference cell is the voucher number.
    connect(m_bankRow, &VoucherEntry::sideChanged, this,
        [this] { showBankAmount(m_bankRow->property("amount").toString()); });
    // Copies the typed amount into the property, which is what draft() reads. sideField() can be
    // null, and the stored amount is then left as it was.
    connect(m_bankRow, &VoucherEntry::amountEdited, this, [this] {
        if (QLineEdit *field = m_bankRow->sideField())
            m_bankRow->setProperty("amount", field->text());
    });
    // textEdited reports typing but not setText(), so setVoucherNumber() can write to both fields
    // without setting this off.
    connect(m_bankRow->narrationField(), &QLineEdit::textEdited, this,
        [this](const QString &text) { m_numberField->setText(text); });
    connect(
        m_bankRow, &VoucherEntry::accountTapped, this, &BankTransactionForm::bankAccountRequested);
    // Row 2 always takes row 1's amount on the other side: what is typed into it is dropped.
    connect(m_otherRow, &VoucherEntry::amountEdited, this, [this] {
        m_otherRow->debitField()->clear();
        m_otherRow->creditField()->clear();
    });
    m_otherRow->narrationField()->setReadOnly(true);
    m_otherRow->narrationField()->setPlaceholderText(QString());
    // The signal carries the row, so the listener knows which one to fill; added rows use the same
    // signal.
    connect(m_otherRow, &VoucherEntry::accountTapped, this,
        [this] { emit accountRequested(m_otherRow); });

    auto *add = new QPushButton(QStringLiteral("Add Entry"));
    add->setObjectName("bankAddEntryButton");
    connect(add, &QPushButton::clicked, this, [this] { addRow(); });
    return new SectionBodyContainer(
        QStringLiteral("Transaction Details"), {}, {columnTitles(), rows, add});
}

// Cancel and clear both run the same reset to a debit bank row. They differ in caption and in
// visibility, since refreshHead() shows the cancel button during an edit alone.
QWidget *BankTransactionForm::actionCard()
{
    m_save = MasterWidgets::submitButton(QStringLiteral("bankSaveButton"));
    connect(m_save, &QPushButton::clicked, this, &BankTransactionForm::saveClicked);
    m_cancelEdit = new QPushButton(QStringLiteral("Cancel Edit"));
    m_cancelEdit->setObjectName("bankCancelEditButton");
    m_clear = new QPushButton(QStringLiteral("Clear Form"));
    m_clear->setObjectName("bankClearButton");
    connect(m_cancelEdit, &QPushButton::clicked, this, [this] { reset(DCOption::Debit); });
    connect(m_clear, &QPushButton::clicked, this, [this] { reset(DCOption::Debit); });
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_cancelEdit);
    row->addWidget(m_clear);
    return new SectionBodyContainer(QStringLiteral("Invoice Details"), {}, {m_save, buttons});
}

// Needs m_rows to exist. Adding the row to that layout makes it a child of the rows widget, which
// then owns it. The row is not entered in m_added; addRow() does that for the removable ones.
VoucherEntry *BankTransactionForm::newRow(std::optional<DCOption> side, int position)
{
    auto *row = new VoucherEntry(side);
    row->setPosition(position);
    m_rows->addWidget(row);
    return row;
}

BankEntry *BankTransactionForm::addRow()
{
    // The position is taken before the row joins the list: the first added row gets 0 + 2 = 2, the
    // fourth 3 + 2 = 5.
    BankEntry *row = newRow(DCOption::Debit, static_cast<int>(m_added.size()) + 2);
    m_added.append(row);
    connect(row, &VoucherEntry::accountTapped, this, [this, row] { emit accountRequested(row); });
    // The row leaves m_added first, so draft() and renumber() no longer see it. It is deleted
    // later because the signal comes from the row itself, which must outlive its own emission.
    connect(row, &VoucherEntry::removeTapped, this, [this, row] {
        m_added.removeOne(row);
        row->deleteLater();
        renumber();
    });
    return row;
}

// Deletes the rows at once, unlike the remove button, so it must not be called from a signal of an
// added row. The list is emptied afterwards so that no dangling pointers remain.
void BankTransactionForm::clearAddedRows()
{
    for (BankEntry *row : std::as_const(m_added))
        delete row;
    m_added.clear();
}

// Closes the gap after a removal: of the positions 2, 3 and 4, removing 3 leaves the last row at
// list index 1, which becomes 1 + 2 = 3.
void BankTransactionForm::renumber()
{
    for (int i = 0; i < m_added.size(); ++i)
        m_added[i]->setPosition(i + 2);
}

// Brings everything that depends on m_editing up to date, so it has to run after that member
// changes.
void BankTransactionForm::refreshHead()
{
    const bool editing = m_editing.has_value();
    m_title->setText(
        editing ? QStringLiteral("Edit Bank Transaction") : QStringLiteral("New Bank Transaction"));
    if (editing) {
        const QString number = m_editing->value(QStringLiteral("referenceNumber")).toString();
        m_subtitle->setText(
            QStringLiteral("Editing ") + (number.isEmpty() ? QStringLiteral("Unknown") : number));
    } else {
        m_subtitle->setText(QStringLiteral("Create a new bank transaction entry"));
    }
    m_editBadge->setVisible(editing);
    m_cancelEdit->setVisible(editing);
    // Passes the current flag again to refresh the save button's caption, which depends on
    // m_editing as well.
    setSaving(m_saving);
}

// The caption for a running save takes precedence over the one for editing.
void BankTransactionForm::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setEnabled(!saving);
    m_save->setText(saving ? QStringLiteral("Saving...")
            : m_editing    ? QStringLiteral("Update Transaction")
                           : QStringLiteral("Save Transaction"));
}

// Stores the amount, empties both cells and writes to the one that belongs to the current side.
// With "500" under Debit, a switch to Credit comes here with the stored "500", clears Debit and
// fills Credit. When the row has no side field, the amount is kept in the property and not shown.
void BankTransactionForm::showBankAmount(const QString &amount)
{
    m_bankRow->setProperty("amount", amount);
    m_bankRow->debitField()->clear();
    m_bankRow->creditField()->clear();
    if (QLineEdit *field = m_bankRow->sideField())
        field->setText(amount);
}

// Collects the input without checking it; the amount is handed over as typed text. The opposite
// row contributes its account name and no amount, because it mirrors the bank row.
BankVoucherDraft BankTransactionForm::draft() const
{
    BankVoucherDraft draft;
    draft.voucherNumber = voucherNumber();
    draft.bankAccountId = m_bankId;
    draft.bankAccountName = m_bank ? m_bank->accountName : QString();
    draft.bankSide = m_bankRow->side();
    draft.amountText = m_bankRow->property("amount").toString();
    draft.otherAccountName = m_otherRow->account();
    draft.description = m_description->toPlainText();
    for (const BankEntry *row : m_added)
        draft.added.append(row->draft());
    return draft;
}

void BankTransactionForm::loadForEdit(const Row &listed, const std::optional<AccountModel> &bank)
{
    m_editing = listed;
    // Must precede draftOf(), which is given the m_bankId that this call sets.
    setBankAccount(bank);
    const BankVoucherDraft loaded = BankVoucherForm::draftOf(listed, m_bankId);
    m_description->setPlainText(loaded.description);
    setVoucherNumber(loaded.voucherNumber);
    const QDateTime date = listed.value(QStringLiteral("transactionDate")).toDateTime();
    // A missing or unreadable date in the listed row falls back to the current time.
    setDate(date.isValid() ? date : QDateTime::currentDateTime());
    // Puts the side in place before showBankAmount(), which uses it to choose the cell. The
    // account is read back from the row, where setBankAccount() has just written it.
    m_bankRow->fill({loaded.bankSide, m_bankRow->account(), {}, {}, {}, loaded.voucherNumber});
    showBankAmount(loaded.amountText);
    setOtherAccount(loaded.otherAccountName);
    // Rows left from earlier input go first, so the loaded ones are numbered from 2 again.
    clearAddedRows();
    for (const VoucherRowDraft &added : loaded.added)
        addRow()->fill(added);
    refreshHead();
}

// Returns the form to a new entry. `bankSide` may be empty, which leaves the bank row without a
// chosen side.
void BankTransactionForm::reset(std::optional<DCOption> bankSide)
{
    m_description->clear();
    setVoucherNumber({});
    setBankAccount(std::nullopt);
    // setBankAccount() with no account leaves the id untouched, so it is cleared separately.
    m_bankId.clear();
    setOtherAccount({});
    m_bankRow->fill({bankSide, {}, {}, {}, {}, {}});
    showBankAmount({});
    setDate(QDateTime::currentDateTime());
    clearAddedRows();
    // Has to come before refreshHead(), which would otherwise still show the edit titles and
    // buttons.
    m_editing.reset();
    refreshHead();
}

// The id is kept as text, so 42 becomes "42". It is replaced when the account has an id, while the
// name in the row is rewritten in either case.
void BankTransactionForm::setBankAccount(const std::optional<AccountModel> &bank)
{
    m_bank = bank;
    if (bank && bank->id)
        m_bankId = QString::number(*bank->id);
    m_bankRow->setAccount(bank ? bank->accountName : QString(), {});
}

void BankTransactionForm::setOtherAccount(const QString &name)
{
    m_otherRow->setAccount(name, {});
}

// The number is shown in two places, the voucher field and the bank row's Reference cell, and both
// are written here to keep them equal; voucherNumber() reads the first.
void BankTransactionForm::setVoucherNumber(const QString &number)
{
    m_numberField->setText(number);
    m_bankRow->narrationField()->setText(number);
}

QString BankTransactionForm::voucherNumber() const
{
    return m_numberField->text();
}

// The time of day stays in m_date although the field shows just day, month and year.
void BankTransactionForm::setDate(const QDateTime &date)
{
    m_date = date;
    m_dateField->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace torvane
