#pragma once

#include "core/row.h"
#include "services/masters/employee_service.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace torvane {

class CentralizedTextField;
class ClockAnimation;

// The "Add Employee" tab: the employee, contact, salary and calculation cards and the button
// row. It holds what is typed and chosen; the screen saves it.
class EmployeeForm : public QWidget
{
    Q_OBJECT

public:
    static const QStringList &employeeTypes();
    static const QStringList &positions();
    static const QStringList &salaryTypes();
    static const QStringList &calculationTypes();
    static constexpr int kSaveAnimationMs = 1500;

    explicit EmployeeForm(const Row &organization, QWidget *parent = nullptr);

    EmployeeDraft draft() const;
    // Fills every field and choice from an employee display map.
    void load(const Row &employee);
    void clear();
    void setContractors(const RowList &contractors);
    // A chosen group that the organization no longer has is dropped.
    void setGroupNames(const QStringList &names);

    // While a save runs the button is disabled and its label moves on with the animation, up to
    // "Almost Done..."; "Success!" shows only once the save has succeeded.
    void startSaving();
    void showSaved();
    void stopSaving();
    QString saveButtonText() const;
    bool isSaving() const { return m_saving; }

    CentralizedTextField *field(const QString &key) const { return m_fields.value(key); }
    std::optional<QString> employeeType() const { return m_employeeType; }
    std::optional<QString> contractor() const { return m_contractor; }
    bool perDayShown() const;
    QString perDayText() const;

    void chooseEmployeeType(const QString &type);
    void choosePosition(const QString &position);
    void chooseSalaryType(const QString &type);
    void chooseCalculationType(const QString &type);
    void chooseGroup(const QString &group);
    void chooseContractor(const QString &name);
    void chooseSalaryDate(const QDateTime &date);

    // "<name> (<company>)", "No Company" standing in for a blank.
    static QString contractorLabel(const Row &contractor);

signals:
    void saveRequested();
    void cancelRequested();
    void contractorsRefreshRequested();

private:
    QWidget *employeeCard();
    QWidget *contactCard();
    QWidget *financialCard();
    QWidget *calculationCard();
    QWidget *buttonRow();
    QWidget *contractorBox();
    CentralizedTextField *typed(const QString &key, const QString &label, const QString &hint,
        CentralizedTextField *next, Qt::InputMethodHints hints = Qt::ImhNone);
    CentralizedTextField *picker(
        const QString &key, const QString &label, const QString &hint, std::function<void()> onTap);
    void openOptions(const QString &title, const QStringList &options,
        const std::optional<QString> &current, std::function<void(const QString &)> onChosen);
    void openSalaryDatePicker();
    void refresh();
    void showSaveProgress();

    Row m_organization;
    QHash<QString, CentralizedTextField *> m_fields;
    std::optional<QString> m_employeeType;
    std::optional<QString> m_group;
    std::optional<QString> m_position;
    std::optional<QString> m_contractor;
    std::optional<QString> m_salaryType;
    std::optional<QDateTime> m_salaryDate;
    std::optional<QString> m_calculationType;
    RowList m_contractors;
    QWidget *m_selfRow = nullptr;
    QWidget *m_contractorRow = nullptr;
    QComboBox *m_contractorChoice = nullptr;
    QWidget *m_noContractors = nullptr;
    QWidget *m_perDayRow = nullptr;
    QLabel *m_perDay = nullptr;
    QPushButton *m_save = nullptr;
    ClockAnimation *m_saveAnimation = nullptr;
    bool m_saving = false;
    bool m_saved = false;
};

} // namespace torvane
