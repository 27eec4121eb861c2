#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class CentralizedTextField;
class MasterFrame;

// Electricity bills entered by hand: "Add Bill" takes one bill, "Existing Bills" shows the bills
// entered since the screen opened after two example bills marked "Sample". Nothing is read or
// stored, so the list lasts only while the screen is open.
class WindowElectricityBillScreen : public QWidget
{
    Q_OBJECT

public:
    static const QStringList &expenseAccounts();
    static const QString &defaultExpenseAccount();

    explicit WindowElectricityBillScreen(const Row &organization, QWidget *parent = nullptr);

    // The validation messages of the form's fields; empty text when the value passes.
    static QString nameError(const QString &text);
    static QString mobileError(const QString &text);
    static QString emailError(const QString &text);
    // The days typed while the reminder is on (1 when they are no whole number); none when off.
    static std::optional<int> reminderDays(bool enabled, const QString &text);

    MasterFrame *frame() const { return m_frame; }
    CentralizedTextField *field(const QString &key) const { return m_fields.value(key); }
    const RowList &bills() const { return m_bills; }
    QDateTime billDate() const { return m_billDate; }
    QDateTime dueDate() const { return m_dueDate; }
    QString expenseAccount() const;
    void setExpenseAccount(const QString &account);
    bool reminderEnabled() const;
    void setReminderEnabled(bool enabled);
    bool addSectionShown() const { return m_addOpen; }
    // The section switches act as a pair: turning the closed one on opens it and closes the
    // other; turning the open one off is ignored.
    void switchAddSection(bool on);
    void switchPaySection(bool on);

    void submitBill();
    void loadOrganizationDetails();

private:
    QWidget *addBillPage();
    QWidget *existingBillsPage();
    QWidget *addCard();
    QWidget *payCard();
    QWidget *dateBox(const QString &label, const QString &objectName, QDateTime *date);
    QWidget *billCard(const Row &bill, bool sample);
    CentralizedTextField *text(const QString &key, const QString &label, const QString &hint,
        std::function<QString(const QString &)> validator = {},
        Qt::InputMethodHints hints = Qt::ImhNone);
    void openDatePicker(QDateTime *date);
    void redrawDates();
    void redrawSections();
    void redrawBills();
    Row billFromForm() const;
    void resetForm();

    Row m_organization;
    MasterFrame *m_frame;
    QHash<QString, CentralizedTextField *> m_fields;
    QDateTime m_billDate;
    QDateTime m_dueDate;
    RowList m_bills;
    int m_sampleCount = 0;
    bool m_addOpen = true;
    QCheckBox *m_addSwitch = nullptr;
    QCheckBox *m_paySwitch = nullptr;
    QWidget *m_addBody = nullptr;
    QWidget *m_payBody = nullptr;
    QComboBox *m_expense = nullptr;
    QCheckBox *m_reminder = nullptr;
    QHash<QString, QPushButton *> m_dateBoxes;
    QVBoxLayout *m_billColumn = nullptr;
};

} // namespace torvane
