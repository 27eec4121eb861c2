#pragma once

#include "core/row.h"
#include "services/masters/loan_service.h"

#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace torvane {

// The "Existing Loans" tab: the portfolio header with its actions, the three figures the store
// sums, and one card per loan (a tap selects it, a second tap lets go) or the empty state.
class LoanListTab : public QWidget
{
    Q_OBJECT

public:
    explicit LoanListTab(QWidget *parent = nullptr);

    void setLoans(const RowList &loans, const LoanService::Totals &totals);
    const RowList &loans() const { return m_loans; }
    std::optional<QString> selectedVoucher() const { return m_selected; }
    // The listed loan whose number is selected.
    std::optional<Row> selectedLoan() const;
    void toggleSelection(const QString &voucherNo);
    void clearSelection();

    // The fill tone of the application's sheet a loan's state is shown in.
    static const char *statusTone(const QString &status);
    // "₹<whole rupees>", no grouping.
    static QString rupees(double amount);

signals:
    void refreshRequested();
    void deleteRequested(const Row &loan);
    void modifyRequested();
    void addRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *statTile(const QString &glyph, const QString &label, QLabel **value);
    QWidget *loanCard(const Row &loan);
    QWidget *emptyState();
    void rebuild();

    RowList m_loans;
    LoanService::Totals m_totals;
    std::optional<QString> m_selected;
    QToolButton *m_delete = nullptr;
    QToolButton *m_modify = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_amount = nullptr;
    QLabel *m_emi = nullptr;
    QVBoxLayout *m_cards = nullptr;
};

} // namespace torvane
