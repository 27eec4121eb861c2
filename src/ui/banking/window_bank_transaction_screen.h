#pragma once

#include "core/models/account_model.h"
#include "core/row.h"
#include "services/banking/bank_voucher_list.h"

#include <QList>
#include <QWidget>

namespace torvane {

class BankTransactionForm;
class BankTransactionListTab;
class MasterFrame;
class VoucherEntry;

// The bank voucher screen: the "Add" form and the "Transactions" list. It loads the accounts,
// the bank vouchers the list's search and days find (a page at a time) and the next number
// through BankVoucherList, and saves and deletes through TransactionService.
class WindowBankTransactionScreen : public QWidget
{
    Q_OBJECT

public:
    explicit WindowBankTransactionScreen(const Row &organization, QWidget *parent = nullptr);
    // Under "WindowBankTransactionScreen", opened with the organization.
    static void registerDestination();

    MasterFrame *frame() const { return m_frame; }
    BankTransactionForm *form() const { return m_form; }
    // The list, made when its tab is first shown or a caller asks for it.
    BankTransactionListTab *listTab();
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }

    void loadData();
    void save();
    void editTransaction(const Row &row);
    void deleteTransaction(const Row &row);
    void openBankPicker();
    void openAccountPicker(VoucherEntry *row);
    void chooseDate();

signals:
    void loaded();
    void saveFinished(bool saved);

private:
    void adopt(const BankVoucherScreenData &data);
    // The list's filters, or none while the list is not yet made.
    BankVoucherFilter listFilter() const;
    void setListLoading(bool loading);
    // Hands a list made after the read what it found.
    void showRead();
    // The first page of what the store finds for the list's search and days, or (`more`) the
    // next one.
    void loadRows(bool more);
    void afterSave(bool updated);
    std::optional<AccountModel> bankNamed(const QString &name) const;

    Row m_organization;
    MasterFrame *m_frame;
    BankTransactionForm *m_form;
    BankTransactionListTab *m_list = nullptr;
    QList<AccountModel> m_banks;
    RowList m_bankRows;
    // The list's page as last read, and the bank it shows, kept for a list made later.
    std::optional<BankVoucherPage> m_read;
    std::optional<AccountModel> m_listBank;
    int m_vouchersRead = 0;
    int m_loadSerial = 0;
    QStringList m_accountNames;
    QHash<QString, QString> m_groups;
    QHash<QString, double> m_balances;
    bool m_loading = false;
    bool m_saving = false;
};

} // namespace torvane
