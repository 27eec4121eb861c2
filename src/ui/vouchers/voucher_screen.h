#pragma once

#include "core/clock.h"
#include "core/row.h"
#include "services/ledger/cash_voucher_traits.h"
#include "services/ledger/voucher_form_rules.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace torvane {

class CentralizedTextField;
class MasterFrame;
class VoucherEntriesCard;
class VoucherEntry;
class VoucherListTab;
class VoucherSummaryCard;

// What a voucher screen is opened with besides the organization.
struct VoucherHandOver
{
    bool editMode = false;
    Row voucherData; // the saved voucher with its `entries`
};

// The screen of one kind of cash voucher (receipt, payment, journal, contra): the form tab
// (header, date and number, entry rows, narration, totals and save), built when its tab is first
// shown, and the list of saved vouchers, built and read when its tab is first shown (or a save
// turns to it); until then the next number follows the store's newest numbers alone. The kind's
// differences come from its CashVoucherTraits; everything else is shared.
//
// A save checks the form, asks about debits beyond an account's budget, posts the rows taken when
// it started and resets the form; an update rewrites the voucher loaded into the form, whatever
// the list has selected since.
class VoucherScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBannerMs = 3000;
    static constexpr int kFocusDelayMs = 100;

    VoucherScreen(CashVoucherKind kind, const Row &organization, const VoucherHandOver &handOver,
        QWidget *parent = nullptr);

    const CashVoucherTraits &traits() const { return m_traits; }
    MasterFrame *frame() const { return m_frame; }
    // The form's parts, the form built first where its tab has not shown yet.
    VoucherEntriesCard *entriesCard();
    VoucherSummaryCard *summaryCard();
    CentralizedTextField *dateField();
    // The list, once its tab has been shown or a save has read it; none before.
    VoucherListTab *listTab() const { return m_list; }
    QString voucherNumber() const { return m_number; }
    QString narration() const;
    void setNarration(const QString &text);
    std::optional<QDateTime> selectedDate() const { return m_date; }
    bool isEditMode() const { return m_editMode; }
    // The saved voucher an update rewrites.
    const std::optional<Row> &editingVoucher() const { return m_editing; }
    bool isSubmitting() const { return m_submitting; }
    bool accountsLoaded() const { return m_accountsLoaded; }
    const VoucherAccounts &accounts() const { return m_accounts; }
    bool isFullScreen() const;

    void submitForm();
    // Empties the form and says "Form cleared!" where the kind has that notice.
    void clearForm();
    void clearEditMode();
    void addEntryRow();
    // Fills the form from a voucher handed over for editing.
    void loadVoucherForEdit(const Row &voucher);
    // Fills the form from a voucher picked in the list.
    void editSavedVoucher(const Row &voucher);
    void openAccountPicker(VoucherEntry *entry);
    void chooseDate();
    void setFullScreen(bool fullScreen);

signals:
    void accountsChanged();
    // The numbers of the newest vouchers have been read, and the form proposes the next one
    // unless it edits a voucher.
    void newestNumbersRead();
    // A save has ended; `saved` when it posted.
    void submitFinished(bool saved);

protected:
    // The page takes the keyboard focus when shown, so its own keys reach it.
    void showEvent(QShowEvent *event) override;

private:
    // The form tab's page, built when its tab is first shown or the screen first needs it.
    QWidget *buildForm();
    void ensureForm();
    void setNumber(const QString &number);
    QWidget *headerCard();
    QWidget *detailsCard();
    QWidget *narrationCard();
    void bindKeys();
    void fetchAccounts();
    // The list tab's page, read when first built for its tab.
    QWidget *listPage();
    // Reads the list's first page, making the list first where there is none yet.
    void loadList(std::function<void()> done = {});
    void makeList();
    // Reads what the next number follows without the list; `done` runs once it is proposed.
    void readNewestNumbers(std::function<void()> done = {});
    // Reads again what the budgeted accounts among `touched`, and those whose spending the
    // shared account state holds, have spent, while the state is of this organization.
    void refreshSpending(const QStringList &touched);
    void proposeNumber();
    // Empties the form and proposes the next number, saying nothing.
    void resetForm();
    void refreshHeader();
    void refreshTotals();
    void setDate(const std::optional<QDateTime> &date);
    void setEditMode(bool editing, const std::optional<Row> &voucher);
    void narrationEntered(VoucherEntry *entry);
    void focusSideLater(VoucherEntry *entry);
    void showBalanceBanner();
    void afterListDelete(const QString &voucherId);
    QString organizationId() const;
    Clock *clock() const;
    // What the user has put into the form, as text: the form holds unsaved work while it
    // differs from what it was when last reset or filled.
    QStringList entries() const;
    void markSaved() { m_savedEntries = entries(); }

    // The save, step by step (voucher_screen_submit.cpp).
    struct Submission;
    void askBudgets(std::shared_ptr<Submission> submission, int next);
    void post(std::shared_ptr<Submission> submission);
    void finishSaved(const QStringList &savedAccounts);
    void finishFailed(const QString &error);
    void endSubmission(bool saved);

    const CashVoucherTraits &m_traits;
    Row m_organization;
    MasterFrame *m_frame;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QLabel *m_editBadge = nullptr;
    CentralizedTextField *m_dateField = nullptr;
    CentralizedTextField *m_numberField = nullptr;
    QPlainTextEdit *m_narration = nullptr;
    VoucherEntriesCard *m_entries = nullptr;
    VoucherSummaryCard *m_summary = nullptr;
    VoucherListTab *m_list = nullptr;
    // The list's first page has been read: its newest vouchers are those the number follows.
    bool m_listRead = false;
    RowList m_newestNumbers;
    int m_numbersSerial = 0;

    // What the read-only number field shows, kept while the form is not built.
    QString m_number;
    std::optional<QDateTime> m_date;
    VoucherAccounts m_accounts;
    bool m_accountsLoaded = false;
    bool m_accountsLoading = false;
    bool m_editMode = false;
    std::optional<Row> m_editing;
    bool m_submitting = false;
    std::optional<Clock::TimerId> m_bannerTimer;
    QStringList m_savedEntries;
};

} // namespace torvane
