#pragma once

#include "core/row.h"
#include "ui/foundation/run_async.h"
#include "ui/purchase/purchase_form_state.h"
#include "ui/purchase/purchase_list_filters.h"

#include <QWidget>

#include <functional>

class QShortcut;

namespace torvane {

class CentralizedExistingTab;
class CentralizedTabBarView;
class PurchaseEntryForm;
class WorkingScreenFrame;

// The purchase voucher screen: "Add Purchase", the form that enters or edits one purchase, and
// "Purchase List", the saved purchases, in the working-screen frame. It posts nothing itself:
// the finished voucher goes to PurchaseService, which stores it with its stock and ledger
// postings; each save and delete leaves a row in the activity trail.
//
//   Navigator::of(this)->push(new WindowPurchaseManagement(organization));
class WindowPurchaseManagement : public QWidget
{
    Q_OBJECT
public:
    explicit WindowPurchaseManagement(const Row &organization, QWidget *parent = nullptr);
    ~WindowPurchaseManagement() override;

    static void registerDestination();

    // True while a load, check, look-up or save is under way (tests wait on it).
    bool isBusy() const { return m_pending > 0; }
    PurchaseFormState &state() { return m_form; }
    CentralizedTabBarView *tabs() const { return m_tabs; }
    PurchaseEntryForm *entryForm() const { return m_entry; }
    CentralizedExistingTab *listTab() const { return m_list; }
    const RowList &shownPurchases() const { return m_shown; }
    PurchaseListFilters &filters() { return m_filters; }

    void submitPurchase();
    void clearForm();
    void editPurchase(const Row &purchase);
    void deletePurchase(const Row &purchase);
    void performActualPurchaseDelete(const Row &purchase);
    // The input GST rows for the nature; the latest call wins when answers overlap.
    void autoAddGstAccounts(const QString &gstNature);
    void searchPurchases(const QString &text);
    void sortPurchases(const QString &key, bool ascending);
    void applyFilters();
    void clearAllFilters();
    void setShowTotalRow(bool on);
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

private:
    template <typename Work, typename Done> void track(Work work, Done done)
    {
        ++m_pending;
        runAsync(this, std::move(work), [this, done = std::move(done)](const auto &result) mutable {
            --m_pending;
            done(result);
        });
    }
    void after(int milliseconds, std::function<void()> step);
    void redrawForm();
    void redrawList();
    void loadInitialData();
    void loadBillSundry();
    void loadExistingPurchases(std::function<void()> then = {});
    void validateVoucherNumber(const QString &number);
    void selectVoucherDate();
    void selectParty(bool withCompany);
    void selectGstNature();
    void selectMaterialCentre();
    void selectBroker();
    void selectProduct(int row);
    void showQuantityDialog(int row);
    void selectUnit(int row);
    void showBillSundryDropdown(int index);
    void applySaveResult(const Row &result, bool editing, const QString &number);
    void addActivity(const QString &changeType, const QString &number);
    void showChoiceFilter(const QString &title, PurchaseListFilters::Field field,
        QStringList PurchaseListFilters::*selection, const QString &applied);

    Row m_organization;
    PurchaseFormState m_form;
    RowList m_purchases;
    RowList m_shown;
    PurchaseListFilters m_filters;
    std::optional<QString> m_deletingId;
    bool m_loadingPurchases = false;
    bool m_showTotalRow = false;
    bool m_quantityExpressions = false;
    int m_gstGeneration = 0;
    int m_checkGeneration = 0;
    int m_pending = 0;
    WorkingScreenFrame *m_frame = nullptr;
    CentralizedTabBarView *m_tabs = nullptr;
    PurchaseEntryForm *m_entry = nullptr;
    CentralizedExistingTab *m_list = nullptr;
    QShortcut *m_enterFullScreen = nullptr;
    QShortcut *m_exitFullScreen = nullptr;
};

} // namespace torvane
