/*
 * Builds the form that creates a bank account or updates an existing one. The constructor makes
 * the fields and then calls clear(), so the form starts in create mode; edit() copies an account
 * into the fields and into m_editing, which is what marks the form as updating. save() checks the
 * fields, copies their values into a BankSave and hands that to BankAccountService through
 * runAsync. The result handler either reports the error and leaves the typed values alone, or
 * clears the form and emits saved. redrawButtons() derives the captions and colours from
 * m_editing, m_saving and the active box, so a change to one of these has to be followed by a call
 * to it.
 */
#include "ui/banking/bank_account_form.h"

#include "core/money.h"
#include "services/banking/bank_account_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Validator for the mandatory fields: the returned text is the error to show, and an empty result
// means the value is accepted.
QString accountRequired(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("Required") : QString();
}

// The label doubles as the hint. Without isRequired no validator is set, which is how the branch
// name and the opening balance stay optional.
CentralizedTextField *field(const QString &label, const char *name, bool isRequired)
{
    CentralizedTextField::Options options {.label = label, .hint = label, .objectName = name};
    if (isRequired)
        options.validator = accountRequired;
    return new CentralizedTextField(options);
}

QLabel *heading(const QString &text)
{
    auto *label = new GlyphLabel(text);
    label->setProperty("look", "bankFormHeading");
    return label;
}

// Goes through Money so that the opening balance is shown in Money's own text form, the type
// save() uses to parse it back.
QString plainNumber(double value)
{
    return Money::fromDouble(value).toString();
}

// Everything one save needs, copied out of the widgets beforehand so that the background work does
// not touch the form. An empty id means create, a filled one means update.
struct BankSave
{
    std::optional<qint64> id;
    BankAccountDraft draft;
};

} // namespace

BankAccountForm::BankAccountForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("bankAccountForm");
    m_name = field(QStringLiteral("Account Name *"), "bankAccountName", true);
    m_bank = field(QStringLiteral("Bank Name *"), "bankName", true);
    m_number = field(QStringLiteral("Account Number *"), "bankAccountNumber", true);
    m_ifsc = field(QStringLiteral("IFSC Code *"), "bankIfscCode", true);
    m_branch = field(QStringLiteral("Branch Name"), "bankBranchName", false);
    m_opening = field(QStringLiteral("Opening Balance"), "bankOpeningBalance", false);
    // This is a hint for on-screen keyboards and does not reject letters from a real one, so
    // save() still has to parse the text.
    m_opening->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_group = new CentralizedTextField({.label = QStringLiteral("Account Group"),
        .readOnly = true,
        .objectName = QStringLiteral("bankAccountGroup")});
    // Display text that the user cannot change; save() does not put it in the draft.
    m_group->setText(BankAccountService::kGroup);
    m_type = new QComboBox;
    m_type->setObjectName("bankAccountType");
    m_type->addItems(kTypes);
    m_currency = new QComboBox;
    m_currency->setObjectName("bankCurrency");
    m_currency->addItem(QStringLiteral("₹  INR - Indian Rupee"), QStringLiteral("INR"));
    m_active = new QCheckBox(QStringLiteral("Account is Active"));
    m_active->setObjectName("bankAccountActive");
    m_activeMark = new GlyphLabel;
    m_activeMark->setProperty("textSize", "title");
    m_clear = new QPushButton;
    m_clear->setObjectName("bankFormClear");
    m_clear->setFlat(true);
    m_save = new QPushButton;
    m_save->setObjectName("bankFormSave");
    m_save->setProperty("look", "primary");

    auto *badge = new GlyphLabel(QStringLiteral("Default"));
    badge->setProperty("look", "bankDefaultBadge");
    auto *groupBox = new QWidget;
    auto *groupRow = new QHBoxLayout(groupBox);
    groupRow->setContentsMargins(0, 0, 0, 0);
    groupRow->addWidget(m_group, 1);
    groupRow->addWidget(badge, 0, Qt::AlignBottom);

    auto *typeBox = new QWidget;
    auto *typeColumn = new QVBoxLayout(typeBox);
    typeColumn->setContentsMargins(0, 0, 0, 0);
    typeColumn->addWidget(new GlyphLabel(QStringLiteral("Bank Account Type")));
    typeColumn->addWidget(m_type);
    auto *currencyBox = new QWidget;
    auto *currencyColumn = new QVBoxLayout(currencyBox);
    currencyColumn->setContentsMargins(0, 0, 0, 0);
    currencyColumn->addWidget(new GlyphLabel(QStringLiteral("Currency")));
    currencyColumn->addWidget(m_currency);

    auto *card = new QWidget;
    card->setObjectName("bankFormCard");
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "bankFormCard");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(heading(QStringLiteral("Account Information")));
    column->addWidget(section({}, m_name, m_bank));
    column->addWidget(section({}, m_number, m_ifsc));
    column->addWidget(section({}, groupBox, nullptr));
    column->addWidget(heading(QStringLiteral("Additional Details")));
    column->addWidget(section({}, m_branch, typeBox));
    column->addWidget(section({}, m_opening, currencyBox));
    auto *activeRow = new QHBoxLayout;
    activeRow->addWidget(m_active);
    activeRow->addStretch();
    activeRow->addWidget(m_activeMark);
    column->addLayout(activeRow);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_clear);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    column->addStretch();

    auto *scroll = new QScrollArea;
    // Lets the card follow the width of the viewport; without it the card would keep its own
    // preferred size inside the scroll area.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(card);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // toggled fires when the state really changes, so edit() and clear() also call redrawButtons()
    // themselves.
    connect(m_active, &QCheckBox::toggled, this, [this] { redrawButtons(); });
    connect(m_clear, &QPushButton::clicked, this, &BankAccountForm::clear);
    connect(m_save, &QPushButton::clicked, this, &BankAccountForm::save);
    // Has to come last: it writes to the fields and reaches redrawButtons(), which uses both
    // buttons and the mark. The captions of the two buttons are first set here.
    clear();
}

// Lays out one row of two equal columns. With a null second widget the right column stays empty
// but keeps its stretch, so the first widget takes half the width, as the account group does. An
// empty title adds no heading.
QWidget *BankAccountForm::section(const QString &title, QWidget *first, QWidget *second)
{
    auto *row = new QWidget;
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    if (!title.isEmpty())
        grid->addWidget(heading(title), 0, 0, 1, 2);
    grid->addWidget(first, 1, 0);
    if (second)
        grid->addWidget(second, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return row;
}

// Keeps a copy of the account, of which save() needs the id, and shows missing optional texts as
// empty fields.
void BankAccountForm::edit(const AccountModel &account)
{
    m_editing = account;
    m_name->setText(account.accountName);
    m_bank->setText(account.bankName.value_or(QString()));
    m_number->setText(account.accountNumber.value_or(QString()));
    m_ifsc->setText(account.ifscCode.value_or(QString()));
    m_branch->setText(account.branchName.value_or(QString()));
    m_opening->setText(plainNumber(account.openingBalance));
    // indexOf gives -1 for a missing or unknown type, and the box then shows the first entry.
    // "CURRENT" gives 1, while an absent type gives -1 and so index 0, SAVINGS.
    const int type = kTypes.indexOf(account.bankAccountType.value_or(QString()));
    m_type->setCurrentIndex(type < 0 ? 0 : type);
    m_active->setChecked(account.isEnabled);
    redrawButtons();
}

void BankAccountForm::clear()
{
    // Dropping the account is what turns the next save into a create; it must happen before
    // redrawButtons() picks the captions.
    m_editing.reset();
    for (CentralizedTextField *text : {m_name, m_bank, m_number, m_ifsc, m_branch})
        text->setText({});
    m_opening->setText(QStringLiteral("0.00"));
    m_type->setCurrentIndex(0);
    m_currency->setCurrentIndex(0);
    m_active->setChecked(true);
    redrawButtons();
}

void BankAccountForm::save()
{
    // A call made while a save is running is dropped without a saveFinished signal.
    if (m_saving)
        return;
    bool valid = true;
    // validate() stands on the left of && so that it runs for all four fields. With the operands
    // swapped, an empty account name would stop the bank name from being checked.
    for (CentralizedTextField *text : {m_name, m_bank, m_number, m_ifsc})
        valid = text->validate() && valid;
    if (!valid) {
        emit saveFinished(false);
        return;
    }
    const auto opening = Money::parse(m_opening->text());
    if (!opening) {
        MessageComponent::error(
            this, QStringLiteral("Error: the opening balance is not a number; nothing was saved"));
        emit saveFinished(false);
        return;
    }
    BankSave request;
    // The id is itself optional, so an edited account that has none goes down the create path.
    request.id = m_editing ? m_editing->id : std::nullopt;
    // The values are matched by position, so their order has to follow the members of
    // BankAccountDraft.
    request.draft = {m_name->text(), m_bank->text(), m_number->text(), m_ifsc->text(),
        m_branch->text(), m_type->currentText(), *opening, m_active->isChecked()};
    setSaving(true);
    // The work gets its own copy of request. The handler takes `updating` by value because clear()
    // has reset m_editing by the time the message is chosen.
    runAsync(
        this,
        [request] {
            if (request.id)
                BankAccountService::update(*request.id, request.draft);
            else
                BankAccountService::create(request.draft);
        },
        [this, updating = request.id.has_value()](const AsyncResult<void> &result) {
            // Comes first so that the button is usable again after success and failure alike;
            // after a failure the fields and m_editing are unchanged and the user can retry.
            setSaving(false);
            if (!result.ok()) {
                MessageComponent::error(this, QStringLiteral("Error: ") + result.error());
                emit saveFinished(false);
                return;
            }
            // Runs before the signals, so listeners find the form already empty and back in create
            // mode.
            clear();
            emit saved(updating ? QStringLiteral("Account updated successfully!")
                                : QStringLiteral("Account created successfully!"));
            emit saveFinished(true);
        });
}

void BankAccountForm::setSaving(bool saving)
{
    m_saving = saving;
    redrawButtons();
}

// A running save takes precedence over the mode: while saving, the caption is "Saving..." for a
// create and an update alike, and the editing flag still decides the tone.
void BankAccountForm::redrawButtons()
{
    const bool editing = isEditing();
    m_clear->setText(editing ? QStringLiteral("Cancel Edit") : QStringLiteral("Clear Form"));
    m_save->setEnabled(!m_saving);
    m_save->setText(m_saving ? QStringLiteral("Saving...")
            : editing        ? QStringLiteral("💾  Update Account")
                             : QStringLiteral("+  Create Account"));
    AppStyleSheet::setState(m_save, "tone", editing ? "warning" : "indigo");
    m_activeMark->setText(m_active->isChecked() ? QStringLiteral("✔") : QStringLiteral("✖"));
    AppStyleSheet::setState(m_activeMark, "ink", m_active->isChecked() ? "positive" : "negative");
}

} // namespace torvane
