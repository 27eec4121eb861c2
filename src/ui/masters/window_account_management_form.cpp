/*
 * Builds a scrolling account form and turns its fields into an AccountForm and back. values() is
 * the one reading of the form: it feeds the save, the GSTIN check and the comparison with m_saved,
 * the snapshot that the constructor, fill() and clear() take as their last reading step. The group
 * and state fields only emit a signal when tapped; the owner answers through setGroup() or
 * setStateName(). The group then decides which sections show. The submit button likewise only
 * emits submitRequested(), and the owner reports progress back through setSaving().
 */
#include "ui/masters/window_account_management_form.h"

#include "services/organization/gstin_check.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/unsaved_work_guard.h"
#include "ui/tables/section_body_container.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

CentralizedTextField *field(const QString &label, const QString &hint, const QString &name)
{
    CentralizedTextField::Options o;
    o.label = label;
    o.hint = hint;
    o.objectName = name;
    return new CentralizedTextField(o);
}

// Read-only, so its text changes through setGroup() and setStateName() and not by typing. The tap
// callback is what leads the user to a choice.
CentralizedTextField *pickerField(
    const QString &label, const QString &hint, const QString &name, std::function<void()> onTap)
{
    CentralizedTextField::Options o;
    o.label = label;
    o.hint = hint;
    o.readOnly = true;
    o.suffixIcon = LineIcon::icon(LineIcon::Kind::DropDown, AppTheme::Role::MutedText);
    o.onTap = std::move(onTap);
    o.objectName = name;
    return new CentralizedTextField(o);
}

} // namespace

// The order of the steps matters: the fields must exist before the Enter chain and the sections
// use them, and the labels and buttons before the setters at the end write to them.
WindowAccountManagementForm::WindowAccountManagementForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("accountForm");
    auto *scroll = new QScrollArea(this);
    // Lets the inner widget follow the width of the viewport; otherwise it would keep its own size
    // and leave the fields narrow or cut off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    auto *heading = new QWidget(inner);
    auto *headingColumn = new QVBoxLayout(heading);
    m_title = MasterWidgets::formTitle("accountFormTitle", heading);
    m_subtitle = MasterWidgets::formSubtitle("accountFormSubtitle", heading);
    headingColumn->addWidget(m_title);
    headingColumn->addWidget(m_subtitle);
    column->addWidget(heading);

    m_groupField
        = pickerField(QStringLiteral("Group Account *"), QStringLiteral("Select group account"),
            QStringLiteral("accountGroupField"), [this] { emit groupTapped(); });
    m_name = field(QStringLiteral("Account Name *"), QStringLiteral("Enter account name"),
        QStringLiteral("accountNameField"));
    m_opening = field(QStringLiteral("Opening Balance *"), QStringLiteral("Enter opening balance"),
        QStringLiteral("openingBalanceField"));
    m_phone = field(QStringLiteral("Phone Number"), QStringLiteral("Enter phone number"),
        QStringLiteral("phoneNumberField"));
    m_email = field(QStringLiteral("Email"), QStringLiteral("Enter email address"),
        QStringLiteral("emailField"));
    m_address = field(QStringLiteral("Address Line 1"), QStringLiteral("Enter street address"),
        QStringLiteral("addressLine1Field"));
    m_city
        = field(QStringLiteral("City"), QStringLiteral("Enter city"), QStringLiteral("cityField"));
    m_state = pickerField(QStringLiteral("State"), QStringLiteral("Select state"),
        QStringLiteral("stateField"), [this] { emit stateTapped(); });
    m_zip = field(QStringLiteral("ZIP Code"), QStringLiteral("Enter ZIP code"),
        QStringLiteral("zipCodeField"));
    // Built by hand because field() takes neither a validator nor a change callback. Both
    // callbacks read m_gstin, so they may run only once the new field has been assigned to it.
    CentralizedTextField::Options gstin;
    gstin.label = QStringLiteral("GSTIN (Optional)");
    gstin.hint = QStringLiteral("Enter GSTIN");
    gstin.objectName = QStringLiteral("gstinField");
    // The argument is ignored in favour of gstinText(), so the check sees the same trimmed
    // capitals that a save writes. An empty result means no problem. The state comes from
    // values(), which falls back to the stored state when none has been chosen.
    gstin.validator = [this](const QString &) {
        const QString number = gstinText();
        return number.isEmpty() ? QString()
                                : GstinCheck::problem(number, values().state).value_or(QString());
    };
    // A well-formed GSTIN names the party's state in its first two digits.
    gstin.onChanged = [this](const QString &) {
        // Until a state is recognised the present one stays. Once it is, it replaces even a state
        // picked by hand.
        if (const auto state = GstinCheck::stateOf(gstinText()))
            setStateName(state->name);
    };
    m_gstin = new CentralizedTextField(gstin);

    // Enter moves on through the typed fields in reading order.
    const QList<CentralizedTextField *> chain
        = {m_name, m_opening, m_phone, m_email, m_address, m_city, m_zip, m_gstin};
    // Stops one short of the end, so Enter in the GSTIN field leads nowhere. The group and state
    // pickers are left out because nothing is typed in them.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        // A field may have no QLineEdit; it then gets no link, and the chain stops there.
        if (QLineEdit *line = chain[i]->lineEdit()) {
            CentralizedTextField *next = chain[i + 1];
            connect(line, &QLineEdit::returnPressed, next, [next] {
                // The contact and address sections can be hidden. With such a group chosen, Enter
                // in the opening balance leaves the focus where it is, since the phone field is
                // not visible.
                if (next->isVisible())
                    next->editor()->setFocus();
            });
        }
    }

    auto *sideBox = new QWidget;
    auto *sideColumn = new QVBoxLayout(sideBox);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->addWidget(new GlyphLabel(QStringLiteral("Balance Type")));
    auto *switchRow = new QHBoxLayout;
    switchRow->setSpacing(0);
    m_debit = new QPushButton(QStringLiteral("Debit (D)"));
    m_debit->setObjectName("balanceTypeDebit");
    m_credit = new QPushButton(QStringLiteral("Credit (C)"));
    m_credit->setObjectName("balanceTypeCredit");
    for (QPushButton *button : {m_debit, m_credit}) {
        button->setCheckable(true);
        button->setMinimumHeight(40);
        switchRow->addWidget(button, 1);
    }
    // A click on a checkable button toggles it first, so clicking the chosen side would switch it
    // off; setBalanceType() checks it again. It listens to clicked and not toggled because
    // setChecked() emits only the latter, which keeps the setter from calling itself.
    connect(m_debit, &QPushButton::clicked, this, [this] { setBalanceType(QStringLiteral("D")); });
    connect(m_credit, &QPushButton::clicked, this, [this] { setBalanceType(QStringLiteral("C")); });
    sideColumn->addLayout(switchRow);

    column->addWidget(new SectionBodyContainer(QStringLiteral("Account Details"), {},
        {m_groupField, m_name, MasterWidgets::sideBySide(sideBox, m_opening)}));
    // Kept as members, like the address section, so that refreshSections() can show or hide them
    // whole.
    m_contactSection
        = new SectionBodyContainer(QStringLiteral("Account Details"), {}, {m_phone, m_email});
    m_contactSection->setObjectName("accountContactSection");
    column->addWidget(m_contactSection);
    m_addressSection = new SectionBodyContainer(QStringLiteral("Account Details"), {},
        {m_address, MasterWidgets::sideBySide(m_city, m_state),
            MasterWidgets::sideBySide(m_zip, m_gstin)});
    m_addressSection->setObjectName("accountAddressSection");
    column->addWidget(m_addressSection);

    m_submit = MasterWidgets::submitButton("accountSubmitButton");
    connect(m_submit, &QPushButton::clicked, this, [this] { emit submitRequested(); });
    column->addWidget(m_submit);
    column->addStretch(1);

    scroll->setWidget(inner);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    setBalanceType(QStringLiteral("D"));
    setEditMode(false);
    setSaving(false);
    // Taken after the defaults are set. Taken earlier, the snapshot would lack them and an
    // untouched form could count as unsaved work.
    m_saved = values();
    new UnsavedWorkGuard(this, [this] { return holdsUnsavedWork(); });
}

// Serves the picker's answer as well as fill() and clear(). The sections are refreshed here, so
// each change of group must come this way.
void WindowAccountManagementForm::setGroup(const QString &group)
{
    m_group = group;
    m_groupField->setText(group);
    refreshSections();
}

// An empty name means that nothing is chosen, and the field then shows the stored state. values()
// falls back in the same way: with "Kerala" stored and an empty name set, the form both shows and
// saves "Kerala". Keep the two in step.
void WindowAccountManagementForm::setStateName(const QString &state)
{
    m_stateName = state;
    m_state->setText(state.isEmpty() ? m_storedState : state);
}

// Anything other than exactly "C" becomes "D", so m_balanceType holds one of the two whatever a
// row or caller passes in.
void WindowAccountManagementForm::setBalanceType(const QString &type)
{
    m_balanceType = type == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("D");
    m_debit->setChecked(m_balanceType == QLatin1String("D"));
    m_credit->setChecked(m_balanceType == QLatin1String("C"));
    // Both sides are restyled each time, because choosing one must also take the chosen state off
    // the other.
    for (QPushButton *side : {m_debit, m_credit}) {
        side->setProperty("look", "balanceSide");
        AppStyleSheet::setState(side, "chosen", side->isChecked());
    }
}

// The text as typed, spaces included, unlike the trimmed accountName in values().
QString WindowAccountManagementForm::accountNameText() const
{
    return m_name->text();
}

// Trimming also affects the comparison with m_saved: a space added at the end of a name is no
// unsaved work. A new entry in the form has to be read here, or it is neither saved nor noticed as
// a change.
AccountForm WindowAccountManagementForm::values() const
{
    AccountForm form;
    form.group = m_group;
    form.accountName = m_name->text().trimmed();
    form.balanceType = m_balanceType;
    form.openingAmount = AccountMasterService::parseOpeningAmount(m_opening->text());
    form.phoneNumber = m_phone->text().trimmed();
    form.email = m_email->text().trimmed();
    form.accountNumber = m_accountNumber.trimmed();
    form.ifscCode = m_ifscCode.trimmed();
    form.branchName = m_branchName.trimmed();
    form.branchAddress = m_branchAddress.trimmed();
    form.addressLine1 = m_address->text().trimmed();
    form.city = m_city->text().trimmed();
    form.state = m_stateName.isEmpty() ? m_storedState.trimmed() : m_stateName;
    form.zipCode = m_zip->text().trimmed();
    form.gstin = gstinText();
    return form;
}

// The validator, the state lookup and values() all read the number through here, so what is
// checked is what is saved. The field itself keeps the text as typed.
QString WindowAccountManagementForm::gstinText() const
{
    return m_gstin->text().trimmed().toUpper();
}

// Not const, because validate() also updates the error shown at the field; the text returned is
// that same error.
std::optional<QString> WindowAccountManagementForm::gstinProblem()
{
    if (m_gstin->validate())
        return std::nullopt;
    return m_gstin->errorText();
}

// Replaces the whole content. The stored state must be in place before setStateName(), and the
// snapshot comes last so that a freshly filled form counts as unchanged.
void WindowAccountManagementForm::fill(const Row &d)
{
    // A key missing from the row gives an empty string, so nothing of the account shown before is
    // left behind.
    auto text = [&d](const char *key) { return d.value(QLatin1String(key)).toString(); };
    m_name->setText(text("accountName"));
    // The form edits the opening amount; the running balance follows from it.
    const QVariant opening = d.value(
        QStringLiteral("stored_opening_balance"), d.value(QStringLiteral("opening_balance"), 0.0));
    // The fallbacks apply only to absent keys: a stored_opening_balance that is present but null
    // reads as 0 and shows "0.0".
    m_opening->setText(numberText(opening.toDouble()));
    m_phone->setText(text("phoneNumber"));
    m_email->setText(text("email"));
    m_accountNumber = text("accountNumber");
    m_ifscCode = text("ifscCode");
    m_branchName = text("branchName");
    m_branchAddress = text("branchAddress");
    m_address->setText(text("addressLine1"));
    m_city->setText(text("city"));
    m_storedState = text("state");
    m_zip->setText(text("zipCode"));
    m_gstin->setText(text("gstin"));
    setGroup(text("groupAccount"));
    setBalanceType(text("balanceType").isEmpty() ? QStringLiteral("D") : text("balanceType"));
    // Comes after the GSTIN is set, so the stored state has the last word even if the number's
    // change callback has put in another.
    setStateName(m_storedState);
    m_saved = values();
}

// Empties the entries but leaves the title and button text alone; those follow setEditMode().
void WindowAccountManagementForm::clear()
{
    for (CentralizedTextField *f :
        {m_name, m_opening, m_phone, m_email, m_address, m_city, m_zip, m_gstin})
        f->setText({});
    m_accountNumber.clear();
    m_ifscCode.clear();
    m_branchName.clear();
    m_branchAddress.clear();
    // Must precede setStateName({}), which would otherwise put the previous account's state back
    // into the field.
    m_storedState.clear();
    setGroup({});
    setStateName({});
    setBalanceType(QStringLiteral("D"));
    m_saved = values();
}

void WindowAccountManagementForm::setEditMode(bool editing)
{
    m_title->setText(
        editing ? QStringLiteral("Edit Account") : QStringLiteral("Create New Account"));
    m_subtitle->setText(editing ? QStringLiteral("Update account details")
                                : QStringLiteral("Add a new account with complete details"));
    // The button carries the mode as a property, and setSaving() reads it from there, so it has to
    // be set first.
    m_submit->setProperty("editing", editing);
    // A disabled button is the only record of a save in progress. Passing it on keeps "Saving..."
    // in place when the mode changes during a save.
    setSaving(!m_submit->isEnabled());
}

// Saving takes precedence over the mode in the button's text, and the disabled button keeps a
// second click from submitting again.
void WindowAccountManagementForm::setSaving(bool saving)
{
    const bool editing = m_submit->property("editing").toBool();
    m_submit->setEnabled(!saving);
    m_submit->setText(saving ? QStringLiteral("Saving...")
            : editing        ? QStringLiteral("Update Account")
                             : QStringLiteral("Add Account"));
}

void WindowAccountManagementForm::focusAccountName()
{
    m_name->editor()->setFocus();
}

QString WindowAccountManagementForm::numberText(double value)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3".
    QString text = QString::number(value, 'g', 15);
    // 1500 comes out as "1500" and gets ".0", while 1250.5 already has its point. 1e15 is written
    // "1e+15", where a ".0" at the end would spoil the number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

void WindowAccountManagementForm::refreshSections()
{
    // Bank and cash accounts carry no contact or address; what was typed is still written.
    const bool plain = !AccountMasterService::isSpecialGroup(m_group);
    m_contactSection->setVisible(plain);
    m_addressSection->setVisible(plain);
}

} // namespace torvane
