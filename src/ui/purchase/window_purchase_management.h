#pragma once

#include "core/row.h"
#include "ui/purchase/purchase_form_state.h"
#include "ui/purchase/purchase_list_filters.h"
#include "ui/trade/trade_voucher_screen.h"

class QShortcut;

namespace torvane {

class PurchaseEntryForm;

// The purchase voucher screen: "Add Purchase", the form that enters or edits one purchase, and
// "Purchase List", the saved purchases. Its own are the broker, the parties, natures and
// centres loaded with the screen, the list's five filters and natural order, and the
// full-screen mode; the rest is the trade voucher screen's. The finished voucher goes to
// PurchaseService, which stores it with its stock and ledger postings; each save and delete
// leaves a row in the activity trail.
//
//   Navigator::of(this)->push(new WindowPurchaseManagement(organization));
class WindowPurchaseManagement : public TradeVoucherScreen
{
    Q_OBJECT
public:
    explicit WindowPurchaseManagement(const Row &organization, QWidget *parent = nullptr);
    ~WindowPurchaseManagement() override;

    static void registerDestination();

    PurchaseFormState &state() { return static_cast<PurchaseFormState &>(formState()); }
    PurchaseEntryForm *entryForm() const;
    const RowList &shownPurchases() const { return shownVouchers(); }
    PurchaseListFilters &filters() { return m_filters; }

    void submitPurchase() { submit(); }
    void editPurchase(const Row &purchase) { editVoucher(purchase); }
    void deletePurchase(const Row &purchase) { deleteVoucher(purchase); }
    void performActualPurchaseDelete(const Row &purchase) { performActualDelete(purchase); }
    void applyFilters();
    void clearAllFilters();
    void showPurchaseFilterOptions();
    // Ctrl+F enters and Ctrl+Alt+F leaves; each key only in its mode.
    void setFullScreen(bool on);
    bool isFullScreen() const;
    void printPurchase(const Row &purchase);
    void sharePurchase(const Row &purchase);
    void showPurchaseInvoiceBottomSheet(const Row &purchase);
    // The list document of the rows shown; its message once the file is written.
    void generatePurchaseListPdf();

protected:
    void showEvent(QShowEvent *event) override;

    TradeEntryForm *createEntryForm() override;
    void loadInitialData() override;
    void openPartyPicker() override { selectParty(false); }
    void rebuildGstRows(const RowList &accounts, const QString &gstNature) override;
    bool readyToSave() override;
    std::optional<TradeDraft::Maps> saveMaps() override;
    void loadForEditing(const Row &purchase) override;
    QString deleteQuestion(const Row &purchase) const override;
    std::function<Row()> deleteJob(const QString &id) const override;
    void afterDelete(const QString &id) override;
    QList<TableAction> rowActions() override;
    void openVoucher(const Row &purchase) override { showPurchaseInvoiceBottomSheet(purchase); }
    void showFilterOptions() override { showPurchaseFilterOptions(); }
    void exportList() override { generatePurchaseListPdf(); }

private:
    void selectParty(bool withCompany);
    void selectGstNature();
    void selectMaterialCentre();
    void selectBroker();
    void showChoiceFilter(const QString &title, PurchaseListFilters::Field field,
        QStringList PurchaseListFilters::*selection, const QString &applied);

    PurchaseListFilters m_filters;
    QShortcut *m_enterFullScreen = nullptr;
    QShortcut *m_exitFullScreen = nullptr;
};

} // namespace torvane
