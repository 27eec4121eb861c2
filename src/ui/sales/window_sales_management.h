#pragma once

#include "core/row.h"
#include "ui/sales/sales_form_state.h"
#include "ui/trade/trade_voucher_screen.h"

#include <functional>

namespace torvane {

class SalesEntryForm;
class SalesHeaderSheets;

// The sales voucher screen: "Add Sales", the form that enters or edits one sale, and "Sales
// List", the saved sales. Its own are the billing and shipping, transport, broker and e-way
// sheets, the party's state behind the GST rows, and the sales list's row actions, printing and
// list document; the rest is the trade voucher screen's. The finished voucher goes to
// SalesService, which stores it with its stock and ledger postings.
//
//   Navigator::of(this)->push(new WindowSalesManagement(organization));
class WindowSalesManagement : public TradeVoucherScreen
{
    Q_OBJECT
public:
    explicit WindowSalesManagement(const Row &organization, QWidget *parent = nullptr);
    ~WindowSalesManagement() override;

    static void registerDestination();

    SalesFormState &state() { return static_cast<SalesFormState &>(formState()); }
    SalesEntryForm *entryForm() const;
    SalesHeaderSheets *headerSheets() const { return m_headerSheets; }
    const RowList &existingSales() const { return loadedVouchers(); }
    const RowList &filteredSales() const { return shownVouchers(); }

    // Stores the named account's state and details as the party's and re-derives the GST rows.
    void updatePartyState(const QString &accountName);
    void updateShippingPartyDetails(const QString &accountName, std::function<void()> then = {});
    // The party picker from the debtor and creditor accounts, or the no-account dialog.
    void accountFieldTapped();
    void selectAccount();
    // Enter in Notes: the first row's product, then its quantity.
    void quickEntryFromNotes();

    void showSaveOptions() { submit(); }
    void refreshSalesList() { reloadList(); }
    void showSalesFilterOptions();
    void showSalesInvoiceBottomSheet(const Row &sale);
    // A sale as listed (items under `sale_items`) or as the panel loaded it (under `items`).
    void shareSpecificSale(const Row &sale);
    void printSpecificSale(const Row &sale);
    // The sales shown, as a PDF under the export folder.
    void generateSalesListPDF();
    // The item rows of a sale map: `sale_items`, else `items`, else none.
    static RowList itemsOf(const Row &sale);

protected:
    void showEvent(QShowEvent *event) override;

    TradeEntryForm *createEntryForm() override;
    void loadInitialData() override;
    void openPartyPicker() override { accountFieldTapped(); }
    bool gstNeedsAccounts(const QString &gstNature) const override;
    void rebuildGstRows(const RowList &accounts, const QString &gstNature) override;
    bool readyToSave() override;
    std::optional<TradeDraft::Maps> saveMaps() override;
    void loadForEditing(const Row &sale) override;
    QString deleteQuestion(const Row &sale) const override;
    std::function<Row()> deleteJob(const QString &id) const override;
    QList<TableAction> rowActions() override;
    void openVoucher(const Row &sale) override { showSalesInvoiceBottomSheet(sale); }
    void showFilterOptions() override { showSalesFilterOptions(); }
    void exportList() override { generateSalesListPDF(); }

private:
    bool m_shown = false;
    SalesHeaderSheets *m_headerSheets = nullptr;
};

} // namespace torvane
