/*
 * Collects the data of a new team member and hands it to the role service. The picks live in plain
 * fields (role, employee, expiry, expense group and account); the setters change those fields and
 * then call refresh(), which writes them to the buttons and shows or hides the rows. The name and
 * the access choices live in their widgets. Each picker sheet reports back through one of the
 * setters. submit() checks the form, takes a draft() snapshot, stores it asynchronously and, on
 * success, clears part of the form and emits added with the key.
 */
#include "team_member_form.h"

#include "services/ledger/account_service.h"
#include "services/organization/role_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/pickers/account_selection_bottom_sheet.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/generic_selection_bottom_sheet.h"
#include "ui/pickers/group_selection_bottom_sheet.h"
#include "ui/tables/section_body_container.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QPushButton *pickerButton(const QString &objectName)
{
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    button->setProperty("look", "pickerLine");
    return button;
}

// Adding the field to the layout makes the box its parent, so a field made without one, such as
// those from pickerButton(), is owned from here on.
QWidget *labelled(const QString &label, QWidget *field)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlyphLabel(label, box));
    layout->addWidget(field);
    return box;
}

} // namespace

TeamMemberForm::TeamMemberForm(QString kbzId, Row organization, QWidget *parent)
    : QWidget(parent)
    , m_kbzId(std::move(kbzId))
    , m_organization(std::move(organization))
{
    setObjectName(QStringLiteral("teamMemberForm"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(memberCard());
    column->addWidget(detailsCard());
    column->addWidget(permissionsCard());
    auto *buttons = new QHBoxLayout;
    auto *clear = new QPushButton(QStringLiteral("Clear Form"), content);
    clear->setObjectName(QStringLiteral("clearFormButton"));
    connect(clear, &QPushButton::clicked, this, &TeamMemberForm::clearForm);
    m_add = new QPushButton(QStringLiteral("Add Team Member"), content);
    m_add->setObjectName(QStringLiteral("addTeamMemberButton"));
    m_add->setProperty("look", "primary");
    connect(m_add, &QPushButton::clicked, this, &TeamMemberForm::submit);
    buttons->addWidget(clear, 1);
    buttons->addWidget(m_add, 2);
    column->addLayout(buttons);
    column->addStretch(1);
    setScrolledContent(this, content);
    // Must come last: it uses the widgets that the three cards and the button row have made, and
    // they need their parents by now, since showing a widget without one opens it as a window.
    // With no roles set yet, it shows "No roles available" and disables the add button.
    refresh();
}

QWidget *TeamMemberForm::memberCard()
{
    auto *body = new QWidget;
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    m_roleButton = pickerButton(QStringLiteral("roleField"));
    connect(m_roleButton, &QPushButton::clicked, this, &TeamMemberForm::openRoleSheet);
    m_noRoles = new GlyphLabel(QStringLiteral("No roles available"), body);
    m_noRoles->setObjectName(QStringLiteral("noRolesLabel"));
    auto *roleBox = new QWidget(body);
    auto *roleLayout = new QVBoxLayout(roleBox);
    roleLayout->setContentsMargins(0, 0, 0, 0);
    roleLayout->addWidget(m_roleButton);
    roleLayout->addWidget(m_noRoles);
    m_name = new QLineEdit(body);
    m_name->setObjectName(QStringLiteral("fullNameField"));
    m_name->setPlaceholderText(QStringLiteral("Enter full name"));
    grid->addWidget(labelled(QStringLiteral("Select Role *"), roleBox), 0, 0);
    grid->addWidget(labelled(QStringLiteral("Full Name *"), m_name), 0, 1);
    m_employeeButton = pickerButton(QStringLiteral("employeeField"));
    connect(m_employeeButton, &QPushButton::clicked, this, &TeamMemberForm::openEmployeeSheet);
    m_noEmployees = new GlyphLabel(
        QStringLiteral("No employees available. Please add employees first."), body);
    m_noEmployees->setProperty("look", "warmNote");
    // The caption, button and note share one widget, so that refresh() can hide the whole row for
    // other roles. Inside it, either the button or the note shows, depending on whether there are
    // employees.
    m_employeeRow = new QWidget(body);
    auto *employeeLayout = new QVBoxLayout(m_employeeRow);
    employeeLayout->setContentsMargins(0, 0, 0, 0);
    employeeLayout->addWidget(labelled(QStringLiteral("Select Employee *"), m_employeeButton));
    employeeLayout->addWidget(m_noEmployees);
    grid->addWidget(m_employeeRow, 1, 0, 1, 2);
    return new SectionBodyContainer(QStringLiteral("Member Information"), {}, {body});
}

QWidget *TeamMemberForm::detailsCard()
{
    auto *body = new QWidget;
    auto *layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *keyNote = new GlyphLabel(QStringLiteral("The access key is made when the member is added "
                                                  "and shown once, to copy or share."),
        body);
    keyNote->setWordWrap(true);
    layout->addWidget(labelled(QStringLiteral("Access Key (Auto Generated)"), keyNote), 1);
    m_expiryButton = pickerButton(QStringLiteral("expiryField"));
    connect(m_expiryButton, &QPushButton::clicked, this, &TeamMemberForm::openExpirySheet);
    layout->addWidget(labelled(QStringLiteral("Key Expire On"), m_expiryButton), 1);
    return new SectionBodyContainer(QStringLiteral("Additional Details"), {}, {body});
}

QWidget *TeamMemberForm::permissionsCard()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GlyphLabel(QStringLiteral("Choose Access Permissions"), body));
    auto *chips = new QHBoxLayout;
    const QStringList labels {
        "View Ledger [ Self ]", "Add Record", "Delete Records", "Update Records", "View Profile"};
    // The position in this list is the meaning of a choice: draft() reads chips 0 to 3 by index,
    // and the links below use 0, 1 and 4. A label put in the middle would shift them.
    for (int i = 0; i < labels.size(); ++i) {
        auto *chip = new QPushButton(labels[i], body);
        chip->setObjectName(QStringLiteral("accessChoice%1").arg(i));
        chip->setCheckable(true);
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);
    // "View Profile" is the same choice as "View Ledger [ Self ]".
    for (int pair : {0, 4}) {
        // setChecked() emits toggled only on a real change, which ends the loop: chip 0 on turns 4
        // on, 4 then asks 0 to be on, which it already is, and nothing more is emitted.
        connect(m_chips[pair], &QPushButton::toggled, this,
            [this, pair](bool on) { m_chips[pair == 0 ? 4 : 0]->setChecked(on); });
    }
    connect(m_chips[1], &QPushButton::toggled, this, [this] { refresh(); });
    m_expenseRows = new QWidget(body);
    auto *expense = new QHBoxLayout(m_expenseRows);
    expense->setContentsMargins(0, 0, 0, 0);
    m_groupButton = pickerButton(QStringLiteral("expenseGroupField"));
    connect(m_groupButton, &QPushButton::clicked, this, &TeamMemberForm::openGroupSheet);
    m_accountButton = pickerButton(QStringLiteral("expenseAccountField"));
    connect(m_accountButton, &QPushButton::clicked, this, &TeamMemberForm::openAccountSheet);
    expense->addWidget(labelled(QStringLiteral("Select Expense Account Group"), m_groupButton));
    expense->addWidget(labelled(QStringLiteral("Select Expense Account"), m_accountButton));
    column->addWidget(m_expenseRows);
    return new SectionBodyContainer(QStringLiteral("Access Control & Permissions"), {}, {body});
}

// Shows the current state and changes none of it, so it can be called after each change and in any
// order. A setter that skipped it would leave old text on the buttons.
void TeamMemberForm::refresh()
{
    const bool hasRoles = !m_roles.isEmpty();
    m_roleButton->setVisible(hasRoles);
    m_noRoles->setVisible(!hasRoles);
    m_roleButton->setText(m_role.isEmpty() ? QStringLiteral("Select role") : m_role);
    // Only this role shows the employee row; with the others, the name is typed.
    const bool employeeRole = m_role == QLatin1String(RoleService::kEmployeeManager);
    m_employeeRow->setVisible(employeeRole);
    m_employeeButton->setVisible(!m_employees.isEmpty());
    m_noEmployees->setVisible(m_employees.isEmpty());
    m_employeeButton->setText(
        m_employee ? m_employee->value("label").toString() : QStringLiteral("Select employee"));
    // Once an employee is picked, the name is theirs and is locked. Before the pick it can still
    // be typed.
    m_name->setReadOnly(employeeRole && m_employee);
    m_expiryButton->setText(m_expiry ? m_expiry->toString(QStringLiteral("d/M/yyyy"))
                                     : QStringLiteral("Select expiry date"));
    m_expenseRows->setVisible(m_chips[1]->isChecked());
    m_groupButton->setText(
        m_expenseGroup.isEmpty() ? QStringLiteral("Select expense group") : m_expenseGroup);
    m_accountButton->setText(!m_expenseAccount.isEmpty() ? m_expenseAccount
            : m_expenseAccounts.isEmpty() ? QStringLiteral("Select expense group first")
                                          : QStringLiteral("Select expense account"));
    m_add->setEnabled(!m_role.isEmpty() && !m_submitting);
}

void TeamMemberForm::setRoles(const RowList &roles)
{
    m_roles = roles;
    // With no role chosen yet, m_role is empty and matches no named role, so the first one is
    // taken. An empty list leaves the role empty, which keeps the add button disabled.
    const bool listed = std::any_of(roles.cbegin(), roles.cend(),
        [this](const Row &role) { return role.value("role_name").toString() == m_role; });
    if (!listed)
        m_role = roles.isEmpty() ? QString() : roles.first().value("role_name").toString();
    refresh();
}

void TeamMemberForm::setEmployees(const RowList &employees)
{
    m_employees = employees;
    refresh();
}

// The employee and name go too, since the name may have come from an employee picked for the
// former role. Choosing the same role again clears them as well.
void TeamMemberForm::chooseRole(const QString &role)
{
    m_role = role;
    m_employee.reset();
    m_name->clear();
    refresh();
}

void TeamMemberForm::chooseEmployee(const Row &employee)
{
    Row chosen = employee;
    // The label is for the button and the draft's selectedEmployee; the plain name goes to the
    // name field. The caller's row is left as it was.
    chosen.insert("label", employee.value("name").toString() + QStringLiteral(" (No Email)"));
    m_employee = chosen;
    m_name->setText(employee.value("name").toString());
    refresh();
}

void TeamMemberForm::setExpiry(const std::optional<QDate> &expiry)
{
    m_expiry = expiry;
    refresh();
}

// The old account goes first, as it belonged to the former group. The new group's accounts arrive
// later, through a second refresh() when the load is done.
void TeamMemberForm::setExpenseGroup(const QString &group)
{
    m_expenseGroup = group;
    m_expenseAccount.clear();
    refresh();
    loadExpenseAccounts(group);
}

void TeamMemberForm::setExpenseAccount(const QString &account)
{
    m_expenseAccount = account;
    refresh();
}

void TeamMemberForm::loadExpenseAccounts(const QString &group)
{
    runAsync(
        this,
        [group] {
            QStringList names;
            for (const Row &row : AccountService::getAccounts()) {
                if (row.value("group_account").toString() == group)
                    names << row.value("account_name").toString();
            }
            return names;
        },
        [this](const AsyncResult<QStringList> &result) {
            // A failed load counts as an empty list, and openAccountSheet() then opens nothing.
            m_expenseAccounts = result.valueOr({});
            refresh();
        });
}

// The role goes back to the first one listed, not to none, so the form is ready to be used again.
// The lists of roles and employees stay.
void TeamMemberForm::clearForm()
{
    m_name->clear();
    m_expiry.reset();
    m_employee.reset();
    m_role = m_roles.isEmpty() ? QString() : m_roles.first().value("role_name").toString();
    for (QPushButton *chip : std::as_const(m_chips))
        chip->setChecked(false);
    m_expenseGroup.clear();
    m_expenseAccount.clear();
    m_expenseAccounts.clear();
    refresh();
}

// A plain copy of what is on the form, with no checks. The fifth chip is not read, as it mirrors
// the first.
TeamMemberDraft TeamMemberForm::draft() const
{
    TeamMemberDraft draft;
    draft.kbzId = m_kbzId;
    draft.name = m_name->text();
    draft.role = m_role;
    draft.expiry = m_expiry;
    draft.viewLedger = m_chips[0]->isChecked();
    draft.addRecord = m_chips[1]->isChecked();
    draft.deleteRecords = m_chips[2]->isChecked();
    draft.updateRecords = m_chips[3]->isChecked();
    if (m_employee) {
        draft.employeeAccountId = m_employee->value("id").toLongLong();
        draft.selectedEmployee = m_employee->value("label").toString();
    }
    draft.expenseGroup = m_expenseGroup;
    draft.expenseAccount = m_expenseAccount;
    return draft;
}

void TeamMemberForm::submit()
{
    if (m_submitting || m_role.isEmpty())
        return;
    // Blanks alone do not count as a name, but the draft carries the text as typed, outer blanks
    // included.
    if (m_name->text().trimmed().isEmpty()) {
        MessageComponent::error(this, QStringLiteral("Please fill in the name field"), 2000);
        return;
    }
    // Set before the work starts, so that a second click finds the button disabled and a second
    // call returns at once instead of storing the same member again.
    m_submitting = true;
    refresh();
    // A copy is taken now, as the fields can still be edited while the work runs.
    const TeamMemberDraft draft = this->draft();
    runAsync(
        this, [draft] { return RoleService::addMember(draft); },
        [this, name = draft.name](const AsyncResult<QString> &result) {
            m_submitting = false;
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error adding team member: ") + result.error());
                refresh();
                return;
            }
            // Less is reset than in clearForm(): the access choices and the expense group and
            // account stay for the next member.
            m_name->clear();
            m_expiry.reset();
            m_employee.reset();
            m_role = m_roles.isEmpty() ? QString() : m_roles.first().value("role_name").toString();
            refresh();
            emit added(name, result.value());
        });
}

void TeamMemberForm::openRoleSheet()
{
    // The sheet takes QVariant items, so each row is wrapped here and unwrapped with toMap() in
    // the functions that give the title, the description and the choice.
    QVariantList items;
    for (const Row &role : std::as_const(m_roles))
        items.append(role);
    GenericSelectionBottomSheet::show(
        this, [](const QVariant &item) { return item.toMap().value("role_name").toString(); },
        [](const QVariant &item) { return item.toMap().value("description").toString(); }, items,
        [this](const QVariant &item) { chooseRole(item.toMap().value("role_name").toString()); },
        std::nullopt, QStringLiteral("Role"));
}

void TeamMemberForm::openEmployeeSheet()
{
    QVariantList items;
    for (const Row &employee : std::as_const(m_employees))
        items.append(employee);
    GenericSelectionBottomSheet::show(
        this,
        [](const QVariant &item) {
            const QString name = item.toMap().value("name").toString();
            return name.isEmpty() ? QStringLiteral("Unknown") : name;
        },
        [](const QVariant &) { return QString(); }, items,
        [this](const QVariant &item) { chooseEmployee(item.toMap()); }, std::nullopt,
        QStringLiteral("Employee"));
}

void TeamMemberForm::openExpirySheet()
{
    const QDate today = QDate::currentDate();
    // Opens 30 days ahead, and allows from today up to 1825 days (5 × 365) ahead. The empty time
    // becomes midnight, and only the date is read back.
    BottomSheet *sheet = DatePickerBottomSheet::show(this, QDateTime(today.addDays(30), QTime()),
        QStringLiteral("Key Expire On"), {today, today.addDays(1825)});
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &result) {
        // An invalid result means nothing was picked, and the former expiry is kept.
        if (result.isValid())
            setExpiry(result.toDateTime().date());
    });
}

void TeamMemberForm::openGroupSheet()
{
    GroupPickerOptions options;
    options.parentGroupFilter = QStringLiteral("Expenses");
    if (!m_expenseGroup.isEmpty())
        options.selectedValue = m_expenseGroup;
    options.organization = m_organization;
    GroupSelectionBottomSheet::show(
        this, [this](const QString &group) { setExpenseGroup(group); },
        QStringLiteral("Expense Group"), options);
}

void TeamMemberForm::openAccountSheet()
{
    if (m_expenseAccounts.isEmpty())
        return;
    AccountPickerOptions options;
    options.company = m_organization;
    if (!m_expenseAccount.isEmpty())
        options.selectedValue = m_expenseAccount;
    QHash<QString, QString> groups;
    // Every name gets the same group, because loadExpenseAccounts() keeps only the accounts of the
    // chosen one.
    for (const QString &name : std::as_const(m_expenseAccounts))
        groups.insert(name, m_expenseGroup);
    options.accountGroups = groups;
    AccountSelectionBottomSheet::show(
        this, m_expenseAccounts, [this](const QString &account) { setExpenseAccount(account); },
        QStringLiteral("Expense Account"), options);
}

} // namespace torvane
