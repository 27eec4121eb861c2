/*
 * Declares a form that holds its entry in members and uses most of its fields only to show them.
 * The owner feeds it lists with setLists, may then load a saved cheque with edit, and listens to
 * its two signals for the outcome of save. The setters are what the pickers call too, so code that
 * drives the form gets the same side effects as a user.
 */
#pragma once

#include "core/cheque_book_model.h"
#include "core/cheque_model.h"
#include "core/models/account_model.h"
#include "core/row.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace torvane {

class CentralizedTextField;

// The "Issue Cheque" tab: type, book and number (outgoing) or bank account (incoming), payee,
// amount, date, status and remarks. A save issues the cheque, or rewrites the one being edited,
// through ChequeService, each with its voucher in one unit.
class ChequeIssueForm : public QWidget
{
    Q_OBJECT

public:
    explicit ChequeIssueForm(const Row &organization, QWidget *parent = nullptr);

    // Has to come before edit, which finds the cheque's book and bank in these lists.
    void setLists(const QList<AccountModel> &bankAccounts, const QList<ChequeBookModel> &books,
        const RowList &accounts);
    // Fills the form from a saved cheque and enters edit mode.
    void edit(const ChequeModel &cheque);
    bool isEditMode() const { return m_editing.has_value(); }

    void setType(const QString &type);
    // Also clears the number, so the book has to be set first.
    void setBook(const std::optional<ChequeBookModel> &book);
    void setNumber(const QString &number);
    void setBankAccount(const std::optional<AccountModel> &account);
    void setPayee(const QString &payee);
    void save();
    // The cheque the fields describe.
    ChequeModel cheque() const;

    CentralizedTextField *typeField() const { return m_typeField; }
    CentralizedTextField *bookField() const { return m_bookField; }
    CentralizedTextField *numberField() const { return m_numberField; }
    CentralizedTextField *bankField() const { return m_bankField; }
    CentralizedTextField *payeeField() const { return m_payeeField; }
    CentralizedTextField *amountField() const { return m_amountField; }
    CentralizedTextField *statusField() const { return m_statusField; }
    QPushButton *saveButton() const { return m_save; }

signals:
    // Sent after a successful write only, before saveFinished, with a text ready to show.
    void saved(const QString &message);
    // Follows refused input as well as a write; a call during a running save gives no signal.
    void saveFinished(bool written);

private:
    CentralizedTextField *tapField(const QString &label, const QString &hint,
        const QString &objectName, std::function<void()> tap);
    void chooseFrom(const QStringList &items, const QString &title, const QString &current,
        std::function<void(const QString &)> chosen, bool withOrganization = false);
    void chooseBook();
    void chooseNumber();
    void chooseBank();
    void chooseDate();
    void refresh();
    void setSaving(bool saving);

    Row m_organization;
    QList<AccountModel> m_banks;
    QList<ChequeBookModel> m_books;
    QStringList m_accountNames;
    QHash<QString, QString> m_groups;
    QHash<QString, double> m_balances;
    QString m_type = QStringLiteral("OUTGOING");
    QString m_status = QStringLiteral("ISSUED");
    // Used for outgoing cheques; a change to incoming empties it.
    std::optional<ChequeBookModel> m_book;
    QString m_number;
    // Used for incoming cheques; it may stay set while the type is outgoing.
    std::optional<AccountModel> m_bank;
    QString m_payee;
    QDate m_date;
    // The saved cheque being edited, empty while a new one is entered. It also supplies the values
    // that have no field.
    std::optional<ChequeModel> m_editing;
    // True from the start of a write until its result.
    bool m_saving = false;
    CentralizedTextField *m_typeField;
    CentralizedTextField *m_bookField;
    CentralizedTextField *m_numberField;
    CentralizedTextField *m_bankField;
    CentralizedTextField *m_payeeField;
    CentralizedTextField *m_amountField;
    CentralizedTextField *m_dateField;
    CentralizedTextField *m_statusField;
    QPlainTextEdit *m_remarks;
    QPushButton *m_save;
};

} // namespace torvane
