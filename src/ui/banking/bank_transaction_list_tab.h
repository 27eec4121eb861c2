#pragma once

#include "core/date_range.h"
#include "core/models/account_model.h"
#include "core/row.h"
#include "services/banking/bank_voucher_list.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace torvane {

class CentralizedDataTable;
class CentralizedTextField;

// The "Transactions" tab of the bank transaction screen: the banner figures, the filter card and
// the list of the bank vouchers the filters keep. The screen loads what the store finds for the
// search and the days (a page at a time), edits and deletes; the tab narrows that to the bank
// and the type.
class BankTransactionListTab : public QWidget
{
    Q_OBJECT

public:
    explicit BankTransactionListTab(QWidget *parent = nullptr);

    // `more`: the store may hold further pages, which "Load more" asks for.
    void setData(const QList<AccountModel> &bankAccounts, const RowList &rows, bool more);
    void appendRows(const RowList &rows, bool more);
    void setLoading(bool loading);
    const BankVoucherFilter &filter() const { return m_filter; }
    // The bank filter's account, shared with the form's row 1.
    void setSelectedBank(const std::optional<AccountModel> &bank);
    const std::optional<AccountModel> &selectedBank() const { return m_bank; }
    const RowList &shownRows() const { return m_shown; }

    void setType(const QString &type);
    void setRange(const std::optional<DateRange> &range);
    void setSearch(const QString &text);
    void clearFilters();
    void chooseBank();
    void chooseType();
    void chooseRange();

    CentralizedDataTable *table() const { return m_table; }
    CentralizedTextField *bankField() const { return m_bankField; }
    CentralizedTextField *typeField() const { return m_typeField; }
    CentralizedTextField *rangeField() const { return m_rangeField; }
    CentralizedTextField *searchField() const { return m_searchField; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *refreshButton() const { return m_refresh; }
    // The banner's figure under a label: "Transactions", "Money In" (the bank debited) or
    // "Money Out" (the bank credited).
    QString figure(const QString &label) const;

signals:
    void bankChosen(const std::optional<AccountModel> &bank);
    // The search or the days changed: the store is to be asked again.
    void storeFilterChanged();
    void loadMoreRequested();
    void refreshRequested();
    void addRequested();
    void editRequested(const Row &row);
    void deleteRequested(const Row &row);

private:
    QWidget *banner();
    QWidget *filterCard();
    QWidget *emptyState();
    void applyFilters();
    void refreshFields();

    QList<AccountModel> m_banks;
    RowList m_rows;
    RowList m_shown;
    BankVoucherFilter m_filter;
    std::optional<AccountModel> m_bank;
    bool m_loading = false;
    bool m_more = false;
    QLabel *m_count = nullptr;
    QLabel *m_credits = nullptr;
    QLabel *m_debits = nullptr;
    CentralizedTextField *m_bankField = nullptr;
    CentralizedTextField *m_typeField = nullptr;
    CentralizedTextField *m_rangeField = nullptr;
    CentralizedTextField *m_searchField = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_refresh = nullptr;
    CentralizedDataTable *m_table = nullptr;
};

} // namespace torvane
