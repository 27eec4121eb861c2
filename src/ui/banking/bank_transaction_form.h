#pragma once

#include "core/models/account_model.h"
#include "services/banking/bank_voucher_form.h"
#include "ui/vouchers/voucher_entry.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class CentralizedTextField;

// The "Add" tab of the bank transaction screen: row 1 on the bank account (its Reference cell
// holds the voucher number), row 2 on the other account taking row 1's amount on the opposite
// side, added rows under them, the date, the description and the buttons. It keeps what is
// typed; the screen checks, saves and picks accounts.
class BankTransactionForm : public QWidget
{
    Q_OBJECT

public:
    explicit BankTransactionForm(QWidget *parent = nullptr);

    BankVoucherDraft draft() const;
    // Fills the form from a listed voucher and enters edit mode with it.
    void loadForEdit(const Row &listed, const std::optional<AccountModel> &bank);
    // Empties everything and leaves edit mode; `bankSide` is row 1's side afterwards.
    void reset(std::optional<DCOption> bankSide);
    bool isEditMode() const { return m_editing.has_value(); }
    const std::optional<Row> &editingRow() const { return m_editing; }

    void setBankAccount(const std::optional<AccountModel> &bank);
    const std::optional<AccountModel> &bankAccount() const { return m_bank; }
    QString bankAccountId() const { return m_bankId; }
    void setOtherAccount(const QString &name);
    void setVoucherNumber(const QString &number);
    QString voucherNumber() const;
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    void setSaving(bool saving);
    BankEntry *addRow();

    VoucherEntry *bankRow() const { return m_bankRow; }
    VoucherEntry *otherRow() const { return m_otherRow; }
    const QList<BankEntry *> &addedRows() const { return m_added; }
    CentralizedTextField *dateField() const { return m_dateField; }
    QPlainTextEdit *descriptionField() const { return m_description; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelEditButton() const { return m_cancelEdit; }
    QPushButton *clearButton() const { return m_clear; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }

signals:
    void saveClicked();
    void bankAccountRequested();
    void accountRequested(VoucherEntry *row);
    void dateRequested();

private:
    QWidget *headCard();
    QWidget *detailsCard();
    QWidget *entriesCard();
    QWidget *actionCard();
    VoucherEntry *newRow(std::optional<DCOption> side, int position);
    void clearAddedRows();
    void renumber();
    void refreshHead();
    void showBankAmount(const QString &amount);

    std::optional<AccountModel> m_bank;
    QString m_bankId;
    QDateTime m_date;
    std::optional<Row> m_editing;
    bool m_saving = false;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QLabel *m_editBadge = nullptr;
    CentralizedTextField *m_dateField = nullptr;
    CentralizedTextField *m_numberField = nullptr;
    VoucherEntry *m_bankRow = nullptr;
    VoucherEntry *m_otherRow = nullptr;
    QList<BankEntry *> m_added;
    QVBoxLayout *m_rows = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancelEdit = nullptr;
    QPushButton *m_clear = nullptr;
};

} // namespace torvane
