/*
 * Builds a form for entering a loan as a column of cards and keeps its answers in two places:
 * typed text stays in the text fields, while picks from the sheets and the lender switch live in
 * m_state. A pick goes through a choose or set method that changes m_state and then calls
 * refreshChoices, which writes the state back into the widgets. The draft method joins both halves
 * into one LoanDraft, and recalculate feeds that draft to LoanTerms to fill or hide the EMI card.
 * Account lists and the voucher number arrive through setters, and the Preview and Save buttons
 * emit signals after a fresh recalculation.
 */
#include "ui/loans/loan_entry_form.h"

#include "core/date_format.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/loans/loan_option_sheets.h"
#include "ui/loans/loan_types.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/tables/section_body_container.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

using Options = CentralizedTextField::Options;

// A free text field. Callers pass onChanged only where the text feeds the EMI figures; the other
// fields leave it empty and are read when draft runs.
CentralizedTextField *typed(const QString &label, const QString &hint, const QString &name,
    std::function<void(const QString &)> onChanged = {})
{
    return new CentralizedTextField(Options {
        .label = label, .hint = hint, .onChanged = std::move(onChanged), .objectName = name});
}

// A read-only field that acts as a button: the user taps it to open a sheet, and the text changes
// only when refreshChoices sets it. An empty glyph leaves out the prefix icon.
CentralizedTextField *choice(const QString &label, const QString &hint, const QString &name,
    std::function<void()> onTap, const QString &glyph = {})
{
    // A braced list is evaluated in written order, so the arrow icon's test of onTap runs before
    // onTap is moved from.
    return new CentralizedTextField(Options {.label = label,
        .hint = hint,
        .prefixIcon
        = glyph.isEmpty() ? QIcon() : masterGlyphIcon(glyph, AppTheme::Role::PurpleAccent),
        .readOnly = true,
        .suffixIcon
        = onTap ? masterGlyphIcon(QStringLiteral("▾"), AppTheme::Role::MutedText) : QIcon(),
        .onTap = std::move(onTap),
        .objectName = name});
}

QWidget *card(const QString &glyph, const QString &title, const QList<QWidget *> &rows)
{
    return new SectionBodyContainer(
        title, masterGlyphIcon(glyph, AppTheme::Role::PurpleAccent), rows);
}

// Sets the look along with the state, so the code that creates the buttons need not style them.
void showLoanSwitch(QPushButton *button, bool active)
{
    button->setProperty("look", "loanSwitch");
    AppStyleSheet::setState(button, "on", active);
}

} // namespace

// The order matters: the build methods create the widgets that refreshChoices and recalculate
// dereference, so both calls come after the last card. The layout belongs to the form, and adding
// a card to it makes the form the card's parent.
LoanEntryForm::LoanEntryForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("loanEntryForm");
    m_state.startDate = QDate::currentDate();
    auto *column = new QVBoxLayout(this);
    column->setSpacing(16);
    column->addWidget(buildLoanCard());
    column->addWidget(buildLenderCard());
    column->addWidget(buildAmountCard());
    column->addWidget(buildTenureCard());
    column->addWidget(buildDepositCard());
    column->addWidget(buildEmiCard());
    column->addWidget(buildButtons());
    column->addStretch(1);
    refreshChoices();
    recalculate();
}

QWidget *LoanEntryForm::buildLoanCard()
{
    // Read-only for the user, yet draft takes the voucher number from this field, as m_state gets
    // no copy when it is set.
    m_voucher = new CentralizedTextField(Options {.label = "Voucher No.",
        .hint = "Auto generated",
        .readOnly = true,
        .objectName = "voucherNoField"});
    m_startDate = choice(
        "Loan Start Date", {}, "loanStartDateField", [this] { openStartDatePicker(); },
        QStringLiteral("📅"));
    // The lambda reads m_state when tapped, not when built, so the sheet opens on the current
    // pick. The choice comes back through chooseLoanType; the other choice fields follow the same
    // round trip.
    m_loanType = choice("Loan Type", {}, "loanTypeField", [this] {
        LoanOptionSheets::showLoanType(
            this, m_state.loanType, [this](const QString &type) { chooseLoanType(type); });
    });
    m_securityType = choice("Security Type", {}, "securityTypeField", [this] {
        LoanOptionSheets::showSecurityType(
            this, m_state.securityType, [this](const QString &type) { chooseSecurityType(type); });
    });
    return card(QStringLiteral("🧾"), QStringLiteral("Loan Details"),
        {MasterWidgets::sideBySide(m_voucher, m_startDate),
            MasterWidgets::sideBySide(m_loanType, m_securityType)});
}

QWidget *LoanEntryForm::buildLenderCard()
{
    // The two buttons work as one switch over useExistingAccount. Neither holds a state of its
    // own; refreshChoices marks the active one.
    m_newLender = new QPushButton(QStringLiteral("➕  Create New Account"));
    m_newLender->setObjectName("createNewAccountButton");
    m_existingLenderMode = new QPushButton(QStringLiteral("👥  Use Existing Account"));
    m_existingLenderMode->setObjectName("useExistingAccountButton");
    connect(m_newLender, &QPushButton::clicked, this, [this] { setUseExistingAccount(false); });
    connect(
        m_existingLenderMode, &QPushButton::clicked, this, [this] { setUseExistingAccount(true); });
    m_existingLender = choice("Select Existing Lender", "Choose from existing accounts",
        "existingLenderField", [this] { openLenderSheet(); });
    m_lenderName = typed("Lender Name", "Bank/Institution/Person name", "lenderNameField");
    m_lenderPhone = typed("Lender Phone", "Contact number", "lenderPhoneField");
    m_lenderEmail = typed("Lender Email", "Email address", "lenderEmailField");
    m_lenderAddress = typed("Lender Address", "Complete address", "lenderAddressField");
    // Groups the four typed lender fields so that refreshChoices can show or hide them with a
    // single call.
    m_typedLender = new QWidget;
    auto *typedColumn = new QVBoxLayout(m_typedLender);
    typedColumn->setContentsMargins(0, 0, 0, 0);
    typedColumn->addWidget(MasterWidgets::sideBySide(m_lenderName, m_lenderPhone));
    typedColumn->addWidget(m_lenderEmail);
    typedColumn->addWidget(m_lenderAddress);
    return card(QStringLiteral("🏢"), QStringLiteral("Lender Details"),
        {MasterWidgets::sideBySide(m_newLender, m_existingLenderMode), m_existingLender,
            m_typedLender});
}

QWidget *LoanEntryForm::buildAmountCard()
{
    // Amount and rate both feed the figures, so each edit recalculates and the EMI card follows
    // the typing.
    const auto changed = [this](const QString &) { recalculate(); };
    m_amount = typed("Loan Amount", "Enter loan amount", "loanAmountField", changed);
    m_rate = typed("Interest Rate (%)", "Enter interest rate", "interestRateField", changed);
    return card(QStringLiteral("💰"), QStringLiteral("Amount & Interest"),
        {MasterWidgets::sideBySide(m_amount, m_rate)});
}

QWidget *LoanEntryForm::buildTenureCard()
{
    m_tenureType = choice("Tenure Type", {}, "tenureTypeField", [this] {
        LoanOptionSheets::showTenureType(
            this, m_state.tenureType, [this](const QString &type) { chooseTenureType(type); });
    });
    m_customTenure = typed("Custom Tenure", "e.g., 18 months or 1.5 years", "customTenureField",
        [this](const QString &) { recalculate(); });
    // Shared by the months and years fields. Both edit the same tenureValue, and the sheet is told
    // the tenure type in force at the tap. With a custom tenure both fields are hidden, so this is
    // not reached.
    const auto valueSheet = [this] {
        LoanOptionSheets::showTenureValue(this, m_state.tenureType, m_state.tenureValue,
            [this](const QString &value) { chooseTenureValue(value); });
    };
    m_months = choice("Months", {}, "tenureMonthsField", valueSheet);
    m_years = choice("Years", {}, "tenureYearsField", valueSheet);
    // Holds three alternatives in one place; refreshChoices keeps just one of them visible, so the
    // row beside the tenure type does not need rebuilding.
    auto *values = new QWidget;
    auto *valueColumn = new QVBoxLayout(values);
    valueColumn->setContentsMargins(0, 0, 0, 0);
    valueColumn->addWidget(m_customTenure);
    valueColumn->addWidget(m_months);
    valueColumn->addWidget(m_years);
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(16);
    rowLayout->addWidget(m_tenureType, 2);
    rowLayout->addWidget(values, 3);
    m_purpose = typed("Purpose of Loan", "e.g., Home renovation, personal use", "purposeField");
    return card(QStringLiteral("🕒"), QStringLiteral("Tenure & Purpose"), {row, m_purpose});
}

QWidget *LoanEntryForm::buildDepositCard()
{
    m_depositType = choice("Deposit To", {}, "depositTypeField", [this] {
        LoanOptionSheets::showDepositType(this, m_state.depositAccountType,
            [this](const QString &type) { chooseDepositType(type); });
    });
    m_depositAccount = choice("Select Account", "Choose account to deposit to",
        "depositAccountField", [this] { openDepositAccountSheet(); });
    return card(QStringLiteral("👛"), QStringLiteral("Deposit Details"),
        {MasterWidgets::sideBySide(m_depositType, m_depositAccount)});
}

QWidget *LoanEntryForm::buildEmiCard()
{
    m_emiCard = new QWidget;
    m_emiCard->setObjectName("emiCard");
    // Asks Qt to paint the style sheet background for this plain container widget.
    m_emiCard->setAttribute(Qt::WA_StyledBackground);
    m_emiCard->setProperty("look", "loanEmiCard");
    auto *column = new QVBoxLayout(m_emiCard);
    auto *title = new GlyphLabel(QStringLiteral("EMI Calculation"));
    TextLook::set(title, TypeScale::Size::Subtitle, "text", true);
    column->addWidget(title);
    auto *figures = new QHBoxLayout;
    // Appends a caption and value pair to the figures row and returns only the value label, since
    // the caption never changes. Pairs appear in the order of the calls, which is why the dividing
    // rule is added between the two.
    const auto figure = [&](const QString &caption, const QString &name, const char *tone) {
        auto *box = new QVBoxLayout;
        auto *label = new GlyphLabel(caption);
        label->setProperty("look", "muted");
        auto *value = new GlyphLabel;
        value->setObjectName(name);
        value->setProperty("look", "loanEmiValue");
        value->setProperty("tone", tone);
        box->addWidget(label);
        box->addWidget(value);
        figures->addLayout(box, 1);
        return value;
    };
    m_emi = figure(QStringLiteral("Monthly EMI"), "monthlyEmiLabel", "hub");
    auto *rule = new GlyphLabel;
    rule->setFixedWidth(1);
    rule->setProperty("look", "loanRule");
    figures->addWidget(rule);
    m_total = figure(QStringLiteral("Total Payable"), "totalPayableLabel", "positive");
    column->addLayout(figures);
    return m_emiCard;
}

QWidget *LoanEntryForm::buildButtons()
{
    auto *preview = new QPushButton(QStringLiteral("Preview"));
    preview->setObjectName("previewLoanButton");
    preview->setMinimumHeight(44);
    auto *save = MasterWidgets::submitButton("saveLoanButton");
    save->setText(QStringLiteral("💾  Save Loan"));
    // Recalculates before the signal, so a receiver finds m_figures worked out from the inputs as
    // they stand at the click. Saving below does the same.
    connect(preview, &QPushButton::clicked, this, [this] {
        recalculate();
        emit previewRequested();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        recalculate();
        emit saveRequested();
    });
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(preview);
    layout->addWidget(save);
    return row;
}

// Starts from a copy of m_state for the picks, then overlays the nine values held only in text
// fields. Picked values are not read back from their widgets, because those texts can carry a
// glyph: a field showing "💵 Cash" stands for the plain state "Cash". The typed lender is copied in
// both lender modes, so a reader must check useExistingAccount.
LoanDraft LoanEntryForm::draft() const
{
    LoanDraft d = m_state;
    d.voucherNo = m_voucher->text();
    d.amountText = m_amount->text();
    d.rateText = m_rate->text();
    d.customTenure = m_customTenure->text();
    d.purpose = m_purpose->text();
    d.lenderName = m_lenderName->text();
    d.lenderPhone = m_lenderPhone->text();
    d.lenderEmail = m_lenderEmail->text();
    d.lenderAddress = m_lenderAddress->text();
    return d;
}

// Copies m_state into the widgets, one way only. It redraws every choice rather than just the
// changed one, so a setter can change any part of the state and call this once.
void LoanEntryForm::refreshChoices()
{
    m_startDate->setText(DateFormat::dashed(m_state.startDate));
    m_loanType->setText(LoanTypes::glyph(m_state.loanType) + u' ' + m_state.loanType);
    m_securityType->setText(
        (m_state.securityType == QLatin1String("Secured") ? QStringLiteral("🛡 ")
                                                          : QStringLiteral("🔓 "))
        + m_state.securityType);
    showLoanSwitch(m_newLender, !m_state.useExistingAccount);
    showLoanSwitch(m_existingLenderMode, m_state.useExistingAccount);
    m_existingLender->setVisible(m_state.useExistingAccount);
    m_typedLender->setVisible(!m_state.useExistingAccount);
    // An unset lender gives an empty text, which clears a name shown earlier. The deposit account
    // below works the same way.
    m_existingLender->setText(m_state.existingLender.value_or(QString()));
    m_tenureType->setText(m_state.tenureType);
    // Exactly one tenure field is visible: "Custom" shows the typed one, "Months" the months
    // field, and any other type the years field. For "Years", custom is false and the type is not
    // "Months", so only m_years appears.
    const bool custom = m_state.tenureType == QLatin1String("Custom");
    m_customTenure->setVisible(custom);
    m_months->setVisible(m_state.tenureType == QLatin1String("Months"));
    m_years->setVisible(!custom && m_state.tenureType != QLatin1String("Months"));
    // Both fields get the value, though at most one is visible, so switching type needs no extra
    // copying.
    m_months->setText(m_state.tenureValue);
    m_years->setText(m_state.tenureValue);
    m_depositType->setText(
        (m_state.depositAccountType == QLatin1String("Cash") ? QStringLiteral("💵 ")
                                                             : QStringLiteral("🏦 "))
        + m_state.depositAccountType);
    m_depositAccount->setText(m_state.depositAccount.value_or(QString()));
}

// Works from a full draft, so typed and picked inputs are taken at the same moment. The tenure is
// first turned into months from its type, value and custom text.
void LoanEntryForm::recalculate()
{
    const LoanDraft d = draft();
    m_figures = LoanTerms::figures(d.loanType, d.amountText, d.rateText,
        LoanTerms::monthsOf(d.tenureType, d.tenureValue, d.customTenure));
    // Without a result the card is hidden and both labels are emptied, so no figure from earlier
    // inputs lingers.
    m_emiCard->setVisible(m_figures.has_value());
    m_emi->setText(m_figures ? QStringLiteral("₹") + m_figures->emi.toString() : QString());
    m_total->setText(
        m_figures ? QStringLiteral("₹") + m_figures->totalPayable.toString() : QString());
}

void LoanEntryForm::setVoucherNumber(const QString &number)
{
    m_voucher->setText(number);
}

// Only stores the lists; the lender and deposit sheets choose from them when they are opened.
void LoanEntryForm::setAccountChoices(const LoanService::AccountChoices &choices)
{
    m_choices = choices;
}

void LoanEntryForm::setStartDate(const QDate &date)
{
    m_state.startDate = date;
    refreshChoices();
}

void LoanEntryForm::chooseLoanType(const QString &type)
{
    m_state.loanType = type;
    refreshChoices();
}

void LoanEntryForm::chooseSecurityType(const QString &type)
{
    m_state.securityType = type;
    // Secured and unsecured loans offer different lender lists, so a lender picked from one must
    // not carry over to the other. Picking the same type again also drops the lender.
    m_state.existingLender.reset();
    refreshChoices();
}

// The type decides both which tenure field is visible and how the months are counted, so the
// widgets and the figures are both updated.
void LoanEntryForm::chooseTenureType(const QString &type)
{
    m_state.tenureType = type;
    refreshChoices();
    recalculate();
}

void LoanEntryForm::chooseTenureValue(const QString &value)
{
    m_state.tenureValue = value;
    refreshChoices();
    recalculate();
}

void LoanEntryForm::chooseDepositType(const QString &type)
{
    m_state.depositAccountType = type;
    m_state.depositAccount.reset();
    refreshChoices();
}

// The name is what the field displays; the id is kept beside it and reaches the outside through
// draft.
void LoanEntryForm::chooseDepositAccount(const Row &account)
{
    m_state.depositAccount = account.value("account_name").toString();
    m_state.depositAccountId = account.value("account_id").toString();
    refreshChoices();
}

// The lender has no part in the EMI figures, so refreshing the widgets is enough.
void LoanEntryForm::chooseExistingLender(const QString &name)
{
    m_state.existingLender = name;
    refreshChoices();
}

// Changes only which inputs are visible. The typed details and the picked lender are both kept, so
// switching back brings them up again.
void LoanEntryForm::setUseExistingAccount(bool useExisting)
{
    m_state.useExistingAccount = useExisting;
    refreshChoices();
}

// The date becomes a start-of-day time for the picker, and only the date part of the answer is
// used. An invalid answer leaves the start date as it was.
void LoanEntryForm::openStartDatePicker()
{
    BottomSheet *sheet = DatePickerBottomSheet::show(this, m_state.startDate.startOfDay(),
        QStringLiteral("Loan Start Date"), {QDate(2020, 1, 1), QDate(2030, 1, 1)});
    if (!sheet)
        return;
    // The form is the context object, so Qt drops the connection if the form is destroyed before
    // the sheet finishes.
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &picked) {
        if (picked.isValid())
            setStartDate(picked.toDateTime().date());
    });
}

void LoanEntryForm::openLenderSheet()
{
    // Only "Unsecured" selects the unsecured list; any other type gets the secured one.
    const bool unsecured = m_state.securityType == QLatin1String("Unsecured");
    LoanOptionSheets::showLender(this, m_state.securityType,
        unsecured ? m_choices.unsecuredLenders : m_choices.securedLenders, m_state.existingLender,
        [this](const QString &name) { chooseExistingLender(name); });
}

void LoanEntryForm::openDepositAccountSheet()
{
    // "Cash" selects the cash accounts, and any other deposit type the bank accounts.
    const bool cash = m_state.depositAccountType == QLatin1String("Cash");
    LoanOptionSheets::showDepositAccount(this, m_state.depositAccountType,
        cash ? m_choices.cash : m_choices.bank, m_state.depositAccount,
        [this](const Row &account) { chooseDepositAccount(account); });
}

// Empties the typed fields and puts the listed picks back, leaving the voucher number and the
// account lists in place.
void LoanEntryForm::clear()
{
    for (CentralizedTextField *field : {m_amount, m_rate, m_purpose, m_lenderName, m_lenderPhone,
             m_lenderEmail, m_lenderAddress, m_customTenure})
        field->setText({});
    m_state.securityType = QStringLiteral("Unsecured");
    m_state.tenureType = QStringLiteral("Months");
    m_state.startDate = QDate::currentDate();
    m_state.useExistingAccount = false;
    m_state.existingLender.reset();
    m_state.depositAccount.reset();
    m_state.depositAccountId.reset();
    // Both calls come last, so the widgets and the figures reflect the finished reset and not a
    // half-cleared form.
    refreshChoices();
    recalculate();
}

} // namespace torvane
