#pragma once

#include "core/models/account_model.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace torvane {

class CentralizedTextField;

// The "Add Cheque Book" tab: book number, bank account, the cheque range with its count, the
// issue date and remarks. A save goes through ChequeService::addChequeBook; the fields are kept.
class AddChequeBookForm : public QWidget
{
    Q_OBJECT

public:
    explicit AddChequeBookForm(QWidget *parent = nullptr);

    // The accounts offered; a rebuild of the screen keeps what is typed.
    void setBankAccounts(const QList<AccountModel> &accounts);
    void setBankAccount(const std::optional<AccountModel> &account);
    void setIssuedDate(const QDate &date);
    int totalCheques() const { return m_total; }
    void save();
    void chooseBankAccount();
    void chooseDate();

    CentralizedTextField *bookNumberField() const { return m_book; }
    CentralizedTextField *bankField() const { return m_bank; }
    CentralizedTextField *startField() const { return m_start; }
    CentralizedTextField *endField() const { return m_end; }
    CentralizedTextField *dateField() const { return m_date; }
    QPlainTextEdit *remarksField() const { return m_remarks; }
    QLabel *totalLabel() const { return m_totalLabel; }
    QPushButton *saveButton() const { return m_save; }

signals:
    void saved(const QString &bookNumber);
    // A save ended; `written` when the book went in.
    void saveFinished(bool written);

private:
    void recount();
    void setSaving(bool saving);

    QList<AccountModel> m_accounts;
    std::optional<AccountModel> m_account;
    QDate m_issued;
    int m_total = 0;
    bool m_saving = false;
    CentralizedTextField *m_book;
    CentralizedTextField *m_bank;
    CentralizedTextField *m_start;
    CentralizedTextField *m_end;
    CentralizedTextField *m_date;
    QPlainTextEdit *m_remarks;
    QLabel *m_totalLabel;
    QPushButton *m_save;
};

} // namespace torvane
