#pragma once

#include "core/row.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimeEdit;
class QVBoxLayout;

namespace torvane {

class Clock;

// What the panel hands back on "Confirm Return".
struct RentalReturnValues
{
    QDateTime returnDate;
    QTime returnTime;
    double damageCharges = 0;
    double overdueCharge = 0;
    QString remarks;
};

// Taking one rental back: its term and time status, tenant, product and deposit, the return
// date, time and charges, a preview of the rental's ledger and the billing that gives the final
// amount. Reads and writes nothing itself; the screen posts what it hands back.
class GetRentalBackPanel : public QWidget
{
    Q_OBJECT

public:
    using ReturnFn = std::function<void(const Row &rental, const RentalReturnValues &values)>;
    GetRentalBackPanel(const Row &rental, const Row &organization, Clock *clock, ReturnFn onReturn,
        QWidget *parent = nullptr);
    static QWidget *show(
        QWidget *context, const Row &rental, const Row &organization, ReturnFn onReturn);

    QLineEdit *overdueField() const { return m_overdue; }
    QLineEdit *damageField() const { return m_damage; }
    QPushButton *confirmButton() const { return m_confirm; }
    QLabel *finalAmountLabel() const { return m_final; }
    QLabel *countdownLabel() const { return m_countdown; }
    // The charge fields read as numbers (0 when they hold none); empty when both are 0 or more.
    QString chargeError() const;
    // The time-used bar's band as a tone: "positive" up to a half, "warning" up to 0.8,
    // "negative" beyond.
    static const char *progressTone(double used);

private:
    QWidget *header();
    QWidget *periodCard();
    QWidget *detailsRow();
    QWidget *returnCard();
    QWidget *billingCard();
    QWidget *ledgerCard();
    QWidget *footer();
    qint64 overdueMs() const;
    double overdueValue() const;
    double damageValue() const;
    void refresh();
    void tick();
    void confirm();

    Row m_rental;
    Row m_organization;
    Clock *m_clock;
    ReturnFn m_onReturn;
    QDateTime m_start;
    QDateTime m_end;
    bool m_isOverdue;
    QDateTime m_returnDate;
    QPushButton *m_returnDateButton = nullptr;
    QTimeEdit *m_returnTime = nullptr;
    QLineEdit *m_overdue = nullptr;
    QLineEdit *m_damage = nullptr;
    QLineEdit *m_remarks = nullptr;
    QLabel *m_chargeError = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_progress = nullptr;
    QLabel *m_countdown = nullptr;
    QLabel *m_overdueTime = nullptr;
    QLabel *m_overdueRow = nullptr;
    QLabel *m_damageRow = nullptr;
    QLabel *m_calculation = nullptr;
    QLabel *m_final = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace torvane
