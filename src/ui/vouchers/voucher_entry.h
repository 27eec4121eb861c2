#pragma once

#include "services/ledger/dc_option.h"
#include "services/ledger/voucher_form_rules.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torvane {

// One entry row of a voucher form: its number, the D/C switch, the account, the debit and credit
// amounts and a short narration. Only the amount of the row's own side takes typing; choosing a
// side empties the other amount. An amount keeps only its leading number as it is typed.
class VoucherEntry : public QWidget
{
    Q_OBJECT

public:
    explicit VoucherEntry(std::optional<DCOption> side = std::nullopt, QWidget *parent = nullptr);

    std::optional<DCOption> side() const { return m_side; }
    void setSide(DCOption side);
    QString account() const { return m_account; }
    QString accountId() const { return m_accountId; }
    void setAccount(const QString &name, const QString &id);
    void setPosition(int position);

    VoucherRowDraft draft() const;
    // Takes side, account, amounts and narration from a saved line.
    void fill(const VoucherRowDraft &draft);
    // The amount field of the row's side, or none.
    QLineEdit *sideField() const;

    QPushButton *debitButton() const { return m_debitButton; }
    QPushButton *creditButton() const { return m_creditButton; }
    QPushButton *accountButton() const { return m_accountButton; }
    QLineEdit *debitField() const { return m_debit; }
    QLineEdit *creditField() const { return m_credit; }
    QLineEdit *narrationField() const { return m_narration; }
    QPushButton *removeButton() const { return m_remove; }

signals:
    void sideChanged();
    void amountEdited();
    void accountTapped();
    void narrationEntered();
    void removeTapped();

private:
    void applySide();
    void keepAmount(QLineEdit *field, const QString &text);

    std::optional<DCOption> m_side;
    QString m_account;
    QString m_accountId;
    QLabel *m_number;
    QPushButton *m_debitButton;
    QPushButton *m_creditButton;
    QPushButton *m_accountButton;
    QLineEdit *m_debit;
    QLineEdit *m_credit;
    QLineEdit *m_narration;
    QPushButton *m_remove;
};

using ReceiptEntry = VoucherEntry;
using PaymentEntry = VoucherEntry;
using JournalEntry = VoucherEntry;
using ContraEntry = VoucherEntry;
// The bank form's added rows (row 3 on).
using BankEntry = VoucherEntry;

} // namespace torvane
