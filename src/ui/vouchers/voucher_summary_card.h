#pragma once

#include "core/money.h"
#include "services/ledger/cash_voucher_traits.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace torvane {

// The foot of a voucher form: the debit and credit totals (green while equal, red while not),
// the unequal-totals banner, the save button and the reset buttons. The reset buttons are
// disabled while a save runs, so a save never meets a form emptied under it.
class VoucherSummaryCard : public QWidget
{
    Q_OBJECT

public:
    explicit VoucherSummaryCard(const CashVoucherTraits &traits, QWidget *parent = nullptr);

    void setTotals(Money debit, Money credit);
    void setBannerShown(bool shown);
    void setEditMode(bool editing);
    void setSubmitting(bool submitting);

    QLabel *debitTotal() const { return m_debit; }
    QLabel *creditTotal() const { return m_credit; }
    QWidget *banner() const { return m_banner; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelEditButton() const { return m_cancelEdit; }
    QPushButton *clearButton() const { return m_clear; }

signals:
    void saveClicked();
    void cancelEditClicked();
    void clearClicked();

private:
    void refreshSave();

    const CashVoucherTraits &m_traits;
    QLabel *m_debit;
    QLabel *m_credit;
    QWidget *m_banner;
    QPushButton *m_save;
    QProgressBar *m_spinner;
    QPushButton *m_cancelEdit;
    QPushButton *m_clear;
    bool m_editing = false;
    bool m_submitting = false;
};

} // namespace torvane
