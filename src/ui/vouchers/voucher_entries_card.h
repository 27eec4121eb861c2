#pragma once

#include "core/clock.h"
#include "core/money.h"
#include "services/ledger/cash_voucher_traits.h"
#include "services/ledger/voucher_form_rules.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class VoucherEntry;

// The "Transaction Entries" card of a voucher form: the heading with the row count, the column
// titles, one line per entry row and "Add Entry". The totals it reports follow a side change, an
// added or removed row at once, and typed amounts 150 ms after the last keystroke.
class VoucherEntriesCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTotalsDelayMs = 150;

    VoucherEntriesCard(const CashVoucherTraits &traits, QWidget *parent = nullptr);

    const QList<VoucherEntry *> &entries() const { return m_entries; }
    QList<VoucherRowDraft> drafts() const;
    // The totals as last refreshed.
    Money totalDebit() const { return m_debit; }
    Money totalCredit() const { return m_credit; }

    // Appends a row on the kind's side for added rows.
    VoucherEntry *addEntryRow();
    // Takes out the row; refused (removeRefused) when it is the only one.
    void removeEntryRow(int position);
    // One new debit row and one new credit row in place of all rows.
    void resetRows();
    void replaceRows(const QList<VoucherRowDraft> &rows);
    QPushButton *addButton() const { return m_add; }

signals:
    void totalsChanged();
    void accountRequested(VoucherEntry *entry);
    void narrationEntered(VoucherEntry *entry);
    void removeRefused();

private:
    VoucherEntry *appendRow(std::optional<DCOption> side);
    void clearRows();
    void rowsChanged();
    void refreshTotals();
    void scheduleTotals();
    Clock *clock() const;

    const CashVoucherTraits &m_traits;
    QList<VoucherEntry *> m_entries;
    QVBoxLayout *m_rows;
    QLabel *m_count;
    QPushButton *m_add;
    Money m_debit;
    Money m_credit;
    std::optional<Clock::TimerId> m_pendingTotals;
};

} // namespace torvane
