#pragma once

#include "core/row.h"
#include "ui/foundation/run_async.h"
#include "ui/sales/sales_form_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace torvane {

class BottomSheet;
class CentralizedExistingTab;
class CentralizedTabBarView;
class SalesEntryForm;
class SalesHeaderSheets;
class SalesItemPickers;
class WorkingScreenFrame;

// The sales voucher screen: "Add Sales", the form that enters or edits one sale, and "Sales
// List", the saved sales, in the working-screen frame. It posts nothing itself: the finished
// voucher goes to SalesService, which stores it with its stock and ledger postings.
//
//   Navigator::of(this)->push(new WindowSalesManagement(organization));
class WindowSalesManagement : public QWidget
{
    Q_OBJECT
public:
    explicit WindowSalesManagement(const Row &organization, QWidget *parent = nullptr);
    ~WindowSalesManagement() override;

    static void registerDestination();

    // True while a load, check, look-up or save is under way (tests wait on it).
    bool isBusy() const { return m_pending > 0; }
    SalesFormState &state() { return m_form; }
    const Row &organization() const { return m_organization; }
    CentralizedTabBarView *tabs() const { return m_tabs; }
    SalesEntryForm *entryForm() const { return m_entry; }
    CentralizedExistingTab *listTab() const { return m_list; }
    const RowList &existingSales() const { return m_existingSales; }
    const RowList &filteredSales() const { return m_filteredSales; }
    bool showsTotalRow() const { return m_showTotalRow; }
    SalesItemPickers *itemPickers() const { return m_itemPickers; }
    SalesHeaderSheets *headerSheets() const { return m_headerSheets; }

    // What the form's parts call back.
    void redrawForm();
    void after(int milliseconds, std::function<void()> step);
    QDateTime now() const;
    template <typename Work, typename Done> void track(Work work, Done done)
    {
        ++m_pending;
        runAsync(this, std::move(work), [this, done = std::move(done)](const auto &result) mutable {
            --m_pending;
            done(result);
        });
    }

    // Rebuilds the GST rows for a nature; the latest call wins when answers overlap.
    void autoAddGstAccounts(const QString &gstNature);
    // Stores the named account's state and details as the party's and re-derives the GST rows.
    void updatePartyState(const QString &accountName);
    void updateShippingPartyDetails(const QString &accountName, std::function<void()> then = {});

    void showSaveOptions();
    void editVoucher(const Row &sale);
    void deleteVoucher(const Row &sale);

    void refreshSalesList();
    void searchSales(const QString &text);
    void sortSales(const QString &key, bool ascending);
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

private:
    void initializeScreen();
    void loadInitialData();
    void loadBillSundry();
    void validateVoucherNumber(const QString &number);
    void saveSalesEntry();
    void applySaved(const Row &result);
    void performActualDelete(const Row &sale);
    void setSales(const RowList &sales);
    void redrawList();
    void reloadSales(std::function<void()> then = {});

    Row m_organization;
    SalesFormState m_form;
    RowList m_existingSales;
    RowList m_filteredSales;
    QString m_search;
    bool m_showTotalRow = false;
    bool m_quantityExpressions = false;
    int m_gstGeneration = 0;
    bool m_shown = false;
    int m_pending = 0;
    QPointer<BottomSheet> m_saveSheet;
    WorkingScreenFrame *m_frame = nullptr;
    CentralizedTabBarView *m_tabs = nullptr;
    SalesEntryForm *m_entry = nullptr;
    CentralizedExistingTab *m_list = nullptr;
    SalesItemPickers *m_itemPickers = nullptr;
    SalesHeaderSheets *m_headerSheets = nullptr;
};

} // namespace torvane
