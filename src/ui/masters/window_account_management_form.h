#pragma once

#include "core/row.h"
#include "services/masters/account_master_service.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace torvane {

class CentralizedTextField;

// The "Add New" tab of the account master: group and state pickers, the account's name, side
// and opening amount, contact and address. It holds what is typed; the screen saves it.
class WindowAccountManagementForm : public QWidget
{
    Q_OBJECT

public:
    explicit WindowAccountManagementForm(QWidget *parent = nullptr);

    QString group() const { return m_group; }
    void setGroup(const QString &group);
    QString stateName() const { return m_stateName; }
    void setStateName(const QString &state);
    QString balanceType() const { return m_balanceType; }
    void setBalanceType(const QString &type);
    QString accountNameText() const;

    // What a save writes: trimmed texts, the opening amount read as a number (0 when not one),
    // the chosen state or else the stored one.
    AccountForm values() const;
    // True while the form holds entries made since it was last cleared or filled; leaving the
    // screen then asks first.
    bool holdsUnsavedWork() const { return values() != m_saved; }
    // The GSTIN check of the organization wizard, against the form's state; the problem also
    // shows under the field. Nothing for an empty or valid GSTIN.
    std::optional<QString> gstinProblem();
    // Fills the form from an account display map for an edit.
    void fill(const Row &display);
    void clear();
    void setEditMode(bool editing);
    void setSaving(bool saving);
    void focusAccountName();

    // "1500.0" for 1500, "1250.5" for 1250.5.
    static QString numberText(double value);

signals:
    void groupTapped();
    void stateTapped();
    void submitRequested();

private:
    void refreshSections();
    // Trimmed and in capitals: a GSTIN typed in lower case is no mistake.
    QString gstinText() const;

    QString m_group;
    QString m_stateName;
    QString m_balanceType = QStringLiteral("D");
    // Kept for an edit and written back unchanged; the form does not show them.
    QString m_accountNumber;
    QString m_ifscCode;
    QString m_branchName;
    QString m_branchAddress;
    QString m_storedState;
    AccountForm m_saved;

    QLabel *m_title;
    QLabel *m_subtitle;
    CentralizedTextField *m_groupField;
    CentralizedTextField *m_name;
    CentralizedTextField *m_opening;
    QPushButton *m_debit;
    QPushButton *m_credit;
    CentralizedTextField *m_phone;
    CentralizedTextField *m_email;
    CentralizedTextField *m_address;
    CentralizedTextField *m_city;
    CentralizedTextField *m_state;
    CentralizedTextField *m_zip;
    CentralizedTextField *m_gstin;
    QWidget *m_contactSection;
    QWidget *m_addressSection;
    QPushButton *m_submit;
};

} // namespace torvane
