#pragma once

#include "core/models/account_model.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace torvane {

class CentralizedTextField;

// The banking screen's "Add Account" tab: creates a bank account, or changes the one being
// edited. The opening balance is the account's opening, posted as its voucher; the running
// balance follows the vouchers.
class BankAccountForm : public QWidget
{
    Q_OBJECT

public:
    static inline const QStringList kTypes {QStringLiteral("SAVINGS"), QStringLiteral("CURRENT"),
        QStringLiteral("FIXED_DEPOSIT"), QStringLiteral("RECURRING_DEPOSIT")};

    explicit BankAccountForm(QWidget *parent = nullptr);

    // Fills the form from the account and saves as an update of it.
    void edit(const AccountModel &account);
    // Back to an empty form that creates.
    void clear();
    void save();
    bool isEditing() const { return m_editing.has_value(); }

    CentralizedTextField *nameField() const { return m_name; }
    CentralizedTextField *bankField() const { return m_bank; }
    CentralizedTextField *numberField() const { return m_number; }
    CentralizedTextField *ifscField() const { return m_ifsc; }
    CentralizedTextField *branchField() const { return m_branch; }
    CentralizedTextField *openingField() const { return m_opening; }
    QComboBox *typeBox() const { return m_type; }
    QCheckBox *activeBox() const { return m_active; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *clearButton() const { return m_clear; }

signals:
    // The save succeeded; the text is the message to show.
    void saved(const QString &message);
    void saveFinished(bool saved);

private:
    QWidget *section(const QString &title, QWidget *first, QWidget *second);
    void setSaving(bool saving);
    void redrawButtons();

    std::optional<AccountModel> m_editing;
    bool m_saving = false;
    CentralizedTextField *m_name;
    CentralizedTextField *m_bank;
    CentralizedTextField *m_number;
    CentralizedTextField *m_ifsc;
    CentralizedTextField *m_branch;
    CentralizedTextField *m_opening;
    CentralizedTextField *m_group;
    QComboBox *m_type;
    QComboBox *m_currency;
    QCheckBox *m_active;
    QLabel *m_activeMark;
    QPushButton *m_clear;
    QPushButton *m_save;
};

} // namespace torvane
