/*
 * Collects the data of one employee and hands it on as a draft, without saving anything itself.
 * Typed texts live in their fields, while choices live in optional members that pickers, load()
 * and clear() change; refresh() then copies those members into the read-only fields and decides
 * which rows show. It needs the cards to exist, so the constructor builds them before calling it.
 * Saving is driven from outside: the button emits saveRequested(), and startSaving(), showSaved()
 * and stopSaving() move its label through the stages.
 */
#include "ui/workforce/employee_form.h"

#include "core/number_text.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/clock_animation.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/generic_selection_bottom_sheet.h"
#include "ui/pickers/group_selection_bottom_sheet.h"
#include "ui/tables/section_body_container.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The keys of the fields made by typed(), which clear() empties one by one. A new typed field has
// to be added here as well, or its text survives a clear.
const QStringList kTypedKeys {"name", "email", "phone", "salary", "paymentTerms"};

QString choiceText(const std::optional<QString> &choice)
{
    return choice.value_or(QString());
}

// Null and empty both become "no choice", so a loaded choice is never an empty string and testing
// the optional is enough.
std::optional<QString> employeeTextOf(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty() ? std::nullopt
                                                        : std::optional(value.toString());
}

// A white rounded card around the titled section.
QWidget *card(const QString &title, const QList<QWidget *> &children)
{
    auto *frame = new QFrame;
    frame->setObjectName("employeeCard");
    frame->setProperty("look", "card");
    auto *column = new QVBoxLayout(frame);
    column->addWidget(new SectionBodyContainer(title, {}, children));
    return frame;
}

} // namespace

// refresh() compares the chosen type with these exact strings to pick the row to show, so a
// renamed type must be renamed there too.
const QStringList &EmployeeForm::employeeTypes()
{
    static const QStringList types {"Under Contractor", "Self"};
    return types;
}

const QStringList &EmployeeForm::positions()
{
    static const QStringList positions {
        "Admin", "Manager", "Supervisor", "Team Lead", "Senior", "Junior"};
    return positions;
}

// perDayShown() looks for the exact string "Monthly".
const QStringList &EmployeeForm::salaryTypes()
{
    static const QStringList types {"Monthly", "Daily"};
    return types;
}

const QStringList &EmployeeForm::calculationTypes()
{
    static const QStringList types {"Fixed", "Attendance Based"};
    return types;
}

EmployeeForm::EmployeeForm(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("employeeForm");
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(20);
    // The scroll page may not squeeze the cards below their natural height.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    // The typed fields hand the focus on in this order, so the last one is made first.
    typed("paymentTerms", "Payment Terms", "Enter payment terms", nullptr);
    // Each call passes on the field made just before it, so changing the order of these calls
    // breaks the focus chain.
    typed("salary", "Salary", "Enter salary amount", field("paymentTerms"),
        Qt::ImhFormattedNumbersOnly);
    typed("phone", "Phone", "Enter phone number", field("salary"), Qt::ImhDialableCharactersOnly);
    typed("email", "Email", "Enter email address", field("phone"), Qt::ImhEmailCharactersOnly);
    typed("name", "Full Name *", "Enter employee name", field("email"));
    // The per-day figure follows each keystroke. refresh() never writes the salary field, so this
    // connection cannot trigger itself.
    connect(field("salary")->lineEdit(), &QLineEdit::textChanged, this, [this] { refresh(); });
    // The cards are built in the order listed, which is also their order on the page.
    for (QWidget *part :
        {employeeCard(), contactCard(), financialCard(), calculationCard(), buttonRow()})
        column->addWidget(part);
    column->addStretch(1);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(LedgerMasterParts::scrollPage(content));
    // Only now do all pickers, rows and labels exist that refresh() writes to. With nothing chosen
    // yet, it hides the group, contractor and per-day rows.
    refresh();
}

// Creates the field and registers it under its key; a card places it in a layout later. The object
// name is the key plus "Field", as in "salaryField". Without a next field, the focus is not handed
// on.
CentralizedTextField *EmployeeForm::typed(const QString &key, const QString &label,
    const QString &hint, CentralizedTextField *next, Qt::InputMethodHints hints)
{
    auto *field = new CentralizedTextField({.label = label,
        .hint = hint,
        .nextFocus = next ? next->editor() : nullptr,
        .inputHints = hints,
        .objectName = key + "Field"});
    m_fields.insert(key, field);
    return field;
}

// A field that cannot be typed into: a tap runs onTap, and the text changes only when refresh()
// copies the chosen value into it.
CentralizedTextField *EmployeeForm::picker(
    const QString &key, const QString &label, const QString &hint, std::function<void()> onTap)
{
    auto *field = new CentralizedTextField({.label = label,
        .hint = hint,
        .readOnly = true,
        .onTap = std::move(onTap),
        .objectName = key + "Field"});
    m_fields.insert(key, field);
    return field;
}

QWidget *EmployeeForm::employeeCard()
{
    auto *type = picker("employeeType", "Employee Type", "Select employee type", [this] {
        // The lambda runs at the tap, so the sheet opens with the choice of that moment and not
        // with the one from when the card was built.
        openOptions("Employee Type", employeeTypes(), m_employeeType,
            [this](const QString &chosen) { chooseEmployeeType(chosen); });
    });
    auto *group = picker("group", "Group Account", "Select group account", [this] {
        GroupPickerOptions options;
        options.organization = m_organization;
        options.selectedValue = m_group;
        GroupSelectionBottomSheet::show(
            this, [this](const QString &chosen) { chooseGroup(chosen); }, "Group Account", options);
    });
    auto *position = picker("position", "Position", "Select position", [this] {
        openOptions("Position", positions(), m_position,
            [this](const QString &chosen) { choosePosition(chosen); });
    });
    // Both rows are always built and refresh() shows at most one of them: group and position for
    // "Self", the contractor for "Under Contractor".
    m_selfRow = MasterWidgets::sideBySide(group, position);
    m_contractorRow = MasterWidgets::sideBySide(contractorBox());
    return card("Employee Details",
        {MasterWidgets::sideBySide(field("name"), type), m_selfRow, m_contractorRow});
}

// Holds both the contractor list and the notice for an empty one; refresh() shows exactly one of
// the two, depending on m_contractors.
QWidget *EmployeeForm::contractorBox()
{
    auto *box = new QFrame;
    box->setObjectName("contractorChoiceBox");
    box->setProperty("look", "docInfo");
    auto *column = new QVBoxLayout(box);
    m_contractorChoice = new QComboBox;
    m_contractorChoice->setObjectName("contractorChoice");
    m_contractorChoice->setPlaceholderText(QStringLiteral("Select contractor"));
    // activated fires only when the user picks an item, not when code sets the index. refresh()
    // can therefore set the index without coming back here.
    connect(m_contractorChoice, &QComboBox::activated, this,
        [this](int index) { chooseContractor(m_contractorChoice->itemData(index).toString()); });
    m_noContractors = new QWidget;
    auto *none = new QHBoxLayout(m_noContractors);
    none->setContentsMargins(0, 0, 0, 0);
    auto *text = new GlyphLabel(QStringLiteral("👷 No contractors available"));
    text->setObjectName("noContractorsLabel");
    text->setProperty("look", "muted");
    none->addWidget(text, 1);
    auto *refresh = new QToolButton;
    refresh->setObjectName("refreshContractorsButton");
    refresh->setText(QStringLiteral("⟳"));
    refresh->setToolTip(QStringLiteral("Refresh contractors"));
    refresh->setAccessibleName(refresh->toolTip());
    connect(refresh, &QToolButton::clicked, this, [this] { emit contractorsRefreshRequested(); });
    none->addWidget(refresh);
    column->addWidget(m_contractorChoice);
    column->addWidget(m_noContractors);
    return box;
}

QWidget *EmployeeForm::contactCard()
{
    return card("Contact Details", {MasterWidgets::sideBySide(field("email"), field("phone"))});
}

QWidget *EmployeeForm::financialCard()
{
    auto *type = picker("salaryType", "Salary Type", "Select salary type", [this] {
        openOptions("Salary Type", salaryTypes(), m_salaryType,
            [this](const QString &chosen) { chooseSalaryType(chosen); });
    });
    auto *date = picker(
        "salaryDate", "Salary Date", "Select salary date", [this] { openSalaryDatePicker(); });
    date->setSuffixIcon(QIcon::fromTheme(QStringLiteral("x-office-calendar")));
    // The figure is derived from the salary and is never part of the draft, so it is a label and
    // not a field.
    m_perDayRow = new QWidget;
    m_perDayRow->setObjectName("perDayRow");
    auto *perDay = new QVBoxLayout(m_perDayRow);
    perDay->setContentsMargins(0, 0, 0, 0);
    perDay->addWidget(new GlyphLabel(QStringLiteral("Per Day Salary (Auto)")));
    m_perDay = new GlyphLabel;
    m_perDay->setObjectName("perDaySalary");
    m_perDay->setProperty("look", "perDayFigure");
    perDay->addWidget(m_perDay);
    return card("Employee Details",
        {MasterWidgets::sideBySide(type, date),
            MasterWidgets::sideBySide(field("salary"), field("paymentTerms")),
            MasterWidgets::sideBySide(m_perDayRow)});
}

QWidget *EmployeeForm::calculationCard()
{
    auto *type = picker("calculationType", "Calculation Type", "Select calculation type", [this] {
        openOptions("Salary Calculation Type", calculationTypes(), m_calculationType,
            [this](const QString &chosen) { chooseCalculationType(chosen); });
    });
    return card("Employee Details", {MasterWidgets::sideBySide(type)});
}

QWidget *EmployeeForm::buttonRow()
{
    auto *row = new QWidget;
    auto *buttons = new QHBoxLayout(row);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("cancelEmployeeButton");
    cancel->setProperty("look", "secondary");
    m_save = LedgerMasterParts::saveButton("saveEmployeeButton");
    connect(cancel, &QPushButton::clicked, this, [this] { emit cancelRequested(); });
    connect(m_save, &QPushButton::clicked, this, [this] {
        // The flag is tested in addition to the disabled button, so a click during a save never
        // asks for a second one.
        if (!m_saving)
            emit saveRequested();
    });
    buttons->addWidget(cancel, 1);
    // The stretch factors 1 and 2 share the width so that saving gets about twice the room of
    // cancelling.
    buttons->addWidget(m_save, 2);
    // Gives the button its first label and state, which is possible only once m_save is set.
    showSaveProgress();
    return row;
}

// Wraps the plain strings as variants for the generic sheet and unwraps the chosen one again.
// Without a current choice the sheet gets no selected value, which differs from an empty string.
void EmployeeForm::openOptions(const QString &title, const QStringList &options,
    const std::optional<QString> &current, std::function<void(const QString &)> onChosen)
{
    QVariantList items;
    for (const QString &option : options)
        items.append(option);
    GenericSelectionBottomSheet::show(
        this, [](const QVariant &v) { return v.toString(); },
        [](const QVariant &) { return QString(); }, items,
        [onChosen](const QVariant &v) { onChosen(v.toString()); },
        current ? std::optional<QVariant>(*current) : std::nullopt, title);
}

// Starts at the chosen date, or at the present moment if there is none. The two fixed dates are
// handed to the picker as its limits.
void EmployeeForm::openSalaryDatePicker()
{
    BottomSheet *sheet
        = DatePickerBottomSheet::show(this, m_salaryDate.value_or(QDateTime::currentDateTime()),
            QStringLiteral("Salary Date"), {QDate(2020, 1, 1), QDate(2030, 1, 1)});
    if (sheet)
        connect(sheet, &BottomSheet::finished, this, [this](const QVariant &value) {
            // An invalid value means the sheet ended without a date, and the earlier choice then
            // stays.
            if (value.isValid())
                chooseSalaryDate(value.toDateTime());
        });
}

// A daily salary needs no conversion, so the row shows for monthly pay only. The test is for a
// non-empty text, not for a valid number.
bool EmployeeForm::perDayShown() const
{
    return m_salaryType == QLatin1String("Monthly") && !field("salary")->text().isEmpty();
}

// Calculated from the field's text at each call, so there is no stored figure that could fall out
// of step.
QString EmployeeForm::perDayText() const
{
    return QStringLiteral("₹ ")
        + NumberText::twoDecimals(EmployeeService::perDaySalary(field("salary")->text()));
}

// The one place where the choices reach the screen, so each method that changes a choice or the
// contractor list ends with it. It rewrites everything each time and can be called repeatedly
// without harm.
void EmployeeForm::refresh()
{
    field("employeeType")->setText(choiceText(m_employeeType));
    field("group")->setText(choiceText(m_group));
    field("position")->setText(choiceText(m_position));
    field("salaryType")->setText(choiceText(m_salaryType));
    field("salaryDate")
        ->setText(
            m_salaryDate ? m_salaryDate->date().toString(QStringLiteral("d/M/yyyy")) : QString());
    field("calculationType")->setText(choiceText(m_calculationType));
    // An employee type that is unset or matches neither string hides both rows.
    m_selfRow->setVisible(m_employeeType == QLatin1String("Self"));
    m_contractorRow->setVisible(m_employeeType == QLatin1String("Under Contractor"));
    m_contractorChoice->setVisible(!m_contractors.isEmpty());
    m_noContractors->setVisible(m_contractors.isEmpty());
    // A contractor that is not in the list gives index -1, which shows the placeholder but leaves
    // m_contractor alone. An employee loaded before the contractors thus keeps the name, and it is
    // selected once setContractors() brings the list.
    const int index = m_contractor ? m_contractorChoice->findData(*m_contractor) : -1;
    m_contractorChoice->setCurrentIndex(index);
    m_perDayRow->setVisible(perDayShown());
    m_perDay->setText(QStringLiteral("📅 ") + perDayText() + QStringLiteral("  🔒"));
}

// Texts are handed over exactly as typed, with no trimming or checking. Choices are included even
// when their row is hidden, since changing the employee type does not reset the others.
EmployeeDraft EmployeeForm::draft() const
{
    EmployeeDraft draft;
    draft.name = field("name")->text();
    draft.email = field("email")->text();
    draft.phone = field("phone")->text();
    draft.salary = field("salary")->text();
    draft.paymentTerms = field("paymentTerms")->text();
    draft.employeeType = m_employeeType;
    draft.contractor = m_contractor;
    draft.group = m_group;
    draft.position = m_position;
    draft.salaryType = m_salaryType;
    draft.salaryDate = m_salaryDate;
    draft.calculationType = m_calculationType;
    return draft;
}

// Replaces all typed texts and choices with those of the row, so nothing of a previously edited
// employee remains. The row uses its own key names, such as "payment_terms" for the field
// "paymentTerms". The choices are set directly and not through the choose methods, which leaves
// one closing refresh() to show them together.
void EmployeeForm::load(const Row &employee)
{
    field("name")->setText(employee.value("name").toString());
    field("email")->setText(employee.value("email").toString());
    field("phone")->setText(employee.value("phone").toString());
    field("paymentTerms")->setText(employee.value("payment_terms").toString());
    const QVariant salary = employee.value("salary");
    // A missing salary becomes "0" and not an empty text, so a monthly employee still gets the
    // per-day row.
    field("salary")->setText(salary.isNull() ? QStringLiteral("0") : salary.toString());
    m_employeeType = employeeTextOf(employee.value("employee_type"));
    m_contractor = employeeTextOf(employee.value("contractor"));
    m_group = employeeTextOf(employee.value("group_account"));
    m_position = employeeTextOf(employee.value("position"));
    m_salaryType = employeeTextOf(employee.value("salary_type"));
    m_calculationType = employeeTextOf(employee.value("salary_calculation_type"));
    const QDateTime date
        = QDateTime::fromString(employee.value("salary_date").toString(), Qt::ISODate);
    // A missing or unreadable date counts as no date, which leaves the field empty.
    m_salaryDate = date.isValid() ? std::optional(date) : std::nullopt;
    refresh();
}

// Empties what was entered and nothing else: the contractor list stays available for the next
// employee, and a running save keeps its state.
void EmployeeForm::clear()
{
    for (const QString &key : kTypedKeys)
        field(key)->setText({});
    m_employeeType.reset();
    m_contractor.reset();
    m_group.reset();
    m_position.reset();
    m_salaryType.reset();
    m_salaryDate.reset();
    m_calculationType.reset();
    refresh();
}

// Rebuilding the combo box loses its current item. The closing refresh() looks m_contractor up
// again by name, so the choice survives if the new list still has it.
void EmployeeForm::setContractors(const RowList &contractors)
{
    m_contractors = contractors;
    m_contractorChoice->clear();
    for (const Row &contractor : contractors)
        m_contractorChoice->addItem(contractorLabel(contractor), contractor.value("name"));
    refresh();
}

// Drops a chosen group that no longer exists. An empty list therefore clears whatever group was
// chosen.
void EmployeeForm::setGroupNames(const QStringList &names)
{
    if (m_group && !names.contains(*m_group))
        m_group.reset();
    refresh();
}

// A contractor without a company gives, for a name "A", the label "A (No Company)".
QString EmployeeForm::contractorLabel(const Row &contractor)
{
    const QString company = contractor.value("company").toString();
    return QStringLiteral("%1 (%2)").arg(contractor.value("name").toString(),
        company.isEmpty() ? QStringLiteral("No Company") : company);
}

// Locks the button and starts the timed labels. Call it before showSaved(), and end each save with
// stopSaving(), successful or not, because nothing here unlocks the button on its own.
void EmployeeForm::startSaving()
{
    m_saving = true;
    m_saved = false;
    // The animation is made on the first save and reused later, so its signal is connected only
    // once. Without a navigator above the form it runs on the system clock.
    if (!m_saveAnimation) {
        Navigator *navigator = Navigator::of(this);
        m_saveAnimation = new ClockAnimation(kSaveAnimationMs, QEasingCurve::InOutQuad,
            navigator ? navigator->clock() : Clock::system(), this);
        connect(
            m_saveAnimation, &ClockAnimation::valueChanged, this, [this] { showSaveProgress(); });
    }
    m_saveAnimation->forward();
    showSaveProgress();
}

// Takes effect only during a save, because showSaveProgress() looks at m_saving first. The button
// stays disabled while it shows success.
void EmployeeForm::showSaved()
{
    m_saved = true;
    showSaveProgress();
}

void EmployeeForm::stopSaving()
{
    // The flags are cleared before the animation is reset, so a value change caused by the reset
    // already finds the form idle and cannot bring back a progress label.
    m_saving = false;
    m_saved = false;
    if (m_saveAnimation) {
        m_saveAnimation->stop();
        // Back to the start, so that the next save begins again with "Saving...".
        m_saveAnimation->setValue(0);
    }
    showSaveProgress();
}

QString EmployeeForm::saveButtonText() const
{
    return m_save->text();
}

// Derives the label from the two flags and the animation value, in that order: idle wins over
// saved, and saved wins over the timed stages.
void EmployeeForm::showSaveProgress()
{
    m_save->setEnabled(!m_saving);
    if (!m_saving) {
        m_save->setText(QStringLiteral("Save Employee"));
        return;
    }
    if (m_saved) {
        m_save->setText(QStringLiteral("Success! ✔"));
        return;
    }
    // The label moves on with time but never claims success before the save has ended.
    const qreal v = m_saveAnimation ? m_saveAnimation->value() : 0.0;
    // Each limit belongs to the later stage: 0.29 reads "Saving...", 0.3 reads "Processing..." and
    // 0.6 reads "Almost Done...". The last one stays for as long as the save takes.
    m_save->setText(v < 0.3 ? QStringLiteral("Saving...")
            : v < 0.6       ? QStringLiteral("Processing...")
                            : QStringLiteral("Almost Done..."));
}

// Only the type changes. A contractor, group or position chosen earlier is kept, so switching back
// shows it again.
void EmployeeForm::chooseEmployeeType(const QString &type)
{
    m_employeeType = type;
    refresh();
}

void EmployeeForm::choosePosition(const QString &position)
{
    m_position = position;
    refresh();
}

// Besides the field, this can show or hide the per-day row, which depends on both the type and the
// salary text.
void EmployeeForm::chooseSalaryType(const QString &type)
{
    m_salaryType = type;
    refresh();
}

void EmployeeForm::chooseCalculationType(const QString &type)
{
    m_calculationType = type;
    refresh();
}

// The name is taken as given; only a later setGroupNames() compares it with the existing groups.
void EmployeeForm::chooseGroup(const QString &group)
{
    m_group = group;
    refresh();
}

// Expects the plain name, not the label with the company, since refresh() searches the item data
// for it.
void EmployeeForm::chooseContractor(const QString &name)
{
    m_contractor = name;
    refresh();
}

// The full date and time is kept for the draft, while the field shows only the day, month and
// year.
void EmployeeForm::chooseSalaryDate(const QDateTime &date)
{
    m_salaryDate = date;
    refresh();
}

} // namespace torvane
