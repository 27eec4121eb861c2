#pragma once

#include "core/row.h"
#include "services/trade/trade_draft.h"
#include "services/trade/trade_list_query.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/type_ahead_buffer.h"
#include "ui/tables/table_column_config.h"
#include "ui/trade/trade_entry_form.h"
#include "ui/trade/trade_form_state.h"
#include "ui/trade/trade_list_figures.h"
#include "ui/trade/trade_screen_traits.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace torvane {

struct AccountPickerOptions;
class BottomSheet;
class CentralizedExistingTab;
class CentralizedTabBarView;
class TradeItemPickers;
class WorkingScreenFrame;

// The screen of one kind of trade voucher (sales, purchase): the form tab that enters or edits
// one voucher and the list of saved ones, in the working-screen frame. It owns the form state,
// the list, the row pickers, the voucher-number check and the save, edit and delete of a
// voucher. The kind's words and flags come from its TradeScreenTraits, its list figures from
// TradeListFigures, and what differs beyond them from the subclass (the hooks below). It posts
// nothing itself: the trade services do.
//
// The subclass builds its own members first and then calls buildScreen().
class TradeVoucherScreen : public QWidget
{
    Q_OBJECT
public:
    ~TradeVoucherScreen() override;

    const TradeScreenTraits &traits() const { return m_traits; }
    const Row &organization() const { return m_organization; }
    // True while a load, check, look-up or save is under way (tests wait on it).
    bool isBusy() const { return m_pending > 0; }
    TradeFormState &formState() { return *m_form; }
    CentralizedTabBarView *tabs() const { return m_tabs; }
    CentralizedExistingTab *listTab() const { return m_list; }
    TradeEntryForm *form() const { return m_entry; }
    TradeItemPickers *itemPickers() const { return m_pickers; }
    // Keys typed while a picker or sheet of the form is on its way wait for it: held from now
    // until the next sheet is up, or until released because no sheet came after all.
    void holdKeysForSheet();
    void releaseKeysUnlessSheet();
    // The vouchers as loaded, and those the list shows: every voucher of a short list, the
    // pages read so far of a long one.
    const RowList &loadedVouchers() const { return m_loaded; }
    const RowList &shownVouchers() const { return m_shown; }
    // A long list shows its first page and reads the next ones as the user scrolls; its
    // search, sorts, filters and totals are the store's (TradeListPages). A list that fits in
    // one page is held whole and searched, sorted and totalled here.
    bool listIsPaged() const { return m_paged; }
    // What the store is asked for the rows of a long list.
    const TradeListQuery &shownQuery() const { return m_query; }
    bool showsTotalRow() const { return m_showTotalRow; }

    // What the form's parts and sheets call back.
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
    // The header pickers of both forms: a chosen nature rebuilds the GST rows and moves on to
    // Notes; a chosen centre fills its box.
    void pickGstNature(const QStringList &natures);
    void pickMaterialCentre(
        const QStringList &names, const QString &title, const AccountPickerOptions &options);
    void selectVoucherDate(bool openPartyAfter);
    void loadBillSundry();
    // Checks the form and saves it (after asking, where the kind asks).
    void submit();
    void clearForm();
    void editVoucher(const Row &voucher);
    // Asks first, then performActualDelete().
    void deleteVoucher(const Row &voucher);
    void performActualDelete(const Row &voucher);
    void reloadList(std::function<void()> then = {});
    void searchList(const QString &text);
    void sortList(const QString &key, bool ascending);
    void setShowTotalRow(bool on);

protected:
    TradeVoucherScreen(TradeKind kind, const Row &organization,
        std::unique_ptr<TradeFormState> form, QWidget *parent = nullptr);

    // Builds the frame, the tabs and the keys, then loads the screen's data.
    void buildScreen();
    // The keyboard starts on the form's first box, not in the sidebar.
    void showEvent(QShowEvent *event) override;
    // What the form holds now counts as saved: it was cleared, filled by the screen or loaded
    // for editing. A change made to a form holding nothing keeps it that way.
    void formFilled();
    template <typename Change> void keepingSaved(Change change)
    {
        const bool clean = !m_form->holdsUnsavedWork();
        change();
        if (clean)
            formFilled();
    }
    // `voucher_number`, else `voucherNumber`; empty without either.
    static QString voucherNumberOf(const Row &voucher);
    WorkingScreenFrame *frame() const { return m_frame; }
    const TradeListFigures &listFigures() const { return m_listFigures; }
    // The form's date, row pickers and save, as both forms wire them.
    TradeEntryForm::Actions formActions();
    void setLoaded(const RowList &vouchers);
    void setShown(const RowList &vouchers);
    // A long list: the vouchers of `query` from the store, its first page now.
    void showQuery(const TradeListQuery &query);
    void redrawList();
    void addActivity(const QString &changeType, const QString &number);

    virtual TradeEntryForm *createEntryForm() = 0;
    virtual void loadInitialData() = 0;
    // The party picker that follows a chosen voucher date.
    virtual void openPartyPicker() = 0;
    // False when the nature's rows need no accounts read first.
    virtual bool gstNeedsAccounts(const QString &gstNature) const;
    virtual void rebuildGstRows(const RowList &accounts, const QString &gstNature) = 0;
    // Shows the form's refusal and answers false, or answers true.
    virtual bool readyToSave() = 0;
    // What the form holds now, as the posting takes it; empty when the form refuses at this
    // point. Taken on the UI thread, saved off it.
    virtual std::optional<TradeDraft::Maps> saveMaps() = 0;
    virtual void loadForEditing(const Row &voucher) = 0;
    virtual QString deleteQuestion(const Row &voucher) const = 0;
    // {success, error} of removing the voucher with that id.
    virtual std::function<Row()> deleteJob(const QString &id) const = 0;
    virtual void afterDelete(const QString &id);
    virtual QList<TableAction> rowActions() = 0;
    // A list row's action: its glyph in white on the role's fill, and its tooltip.
    TableAction rowAction(const QString &glyph, AppTheme::Role fill,
        std::function<void(const Row &voucher)> action, const QString &label);
    // Edit and Delete, the last actions of both kinds' rows.
    QList<TableAction> editAndDeleteActions();
    virtual void openVoucher(const Row &voucher) = 0;
    virtual void showFilterOptions() = 0;
    virtual void exportList() = 0;

private:
    // The keyboard goes to the form's first box unless it is already in one of the screen's boxes.
    void focusFirstBox();
    void validateVoucherNumber(const QString &number);
    void readFirstPage();
    void readNextPage();
    void readTotals();
    void save();
    void applySaveResult(const Row &result, bool editing, const QString &number);

    const TradeScreenTraits &m_traits;
    Row m_organization;
    std::unique_ptr<TradeFormState> m_form;
    TradeListFigures m_listFigures;
    RowList m_loaded;
    RowList m_shown;
    QString m_search;
    bool m_listRead = false;
    bool m_listLoading = false;
    bool m_paged = false;
    bool m_morePages = false;
    bool m_readingPage = false;
    bool m_appending = false; // the redraw under way adds a page to the rows shown
    int m_reloads = 0; // a reload answered after a later one is dropped
    int m_queries = 0; // so is a page or totals read for an earlier query
    TradeListQuery m_query;
    QList<TradeListQuery::Sort> m_wholeSorts; // the sorts a search starts from
    std::optional<Row> m_storeTotals;
    bool m_showTotalRow = false;
    bool m_quantityExpressions = false;
    std::optional<QString> m_deletingId;
    int m_gstGeneration = 0;
    int m_checkGeneration = 0;
    int m_pending = 0;
    QPointer<BottomSheet> m_saveSheet;
    TypeAheadBuffer m_typeAhead;
    WorkingScreenFrame *m_frame = nullptr;
    CentralizedTabBarView *m_tabs = nullptr;
    TradeEntryForm *m_entry = nullptr;
    CentralizedExistingTab *m_list = nullptr;
    TradeItemPickers *m_pickers = nullptr;
};

} // namespace torvane
