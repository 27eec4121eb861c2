#pragma once

#include "core/row.h"
#include "services/ledger/account_ledger_service.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace torvane {

class LedgerStatementModel;
class WorkingScreenFrame;

// One account's statement over a period: its lines in voucher order with the other side, debit,
// credit and a running balance that starts from the balance before the period, above them the
// opening, debits, credits and closing balance. Opened with a period, or on the current
// financial year up to now. Keys at 900 px and wider: Up/Down move the highlight, Enter opens
// the voucher, F2 chooses the start; Escape closes the page.
//
//   navigator->push(new WindowAccountLedgerScreen(organization, "Cash"));
class WindowAccountLedgerScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowExtent = 55;
    // The voucher-type sheet's labels, in order.
    static const QStringList &voucherTypes();

    WindowAccountLedgerScreen(const Row &organization, const QString &accountName,
        const std::optional<QDateTime> &fromDate = std::nullopt,
        const std::optional<QDateTime> &toDate = std::nullopt, QWidget *parent = nullptr);

    // Registered under "WindowAccountLedgerScreen"; the account comes as args.accountName, or
    // as "accountName" inside args.organization, which is handed on without it; a period as
    // "initialFromDate" and "initialToDate" in args.arguments.
    static void registerDestination();

    // Where the list must scroll so row `index` (of kRowExtent px) is seen in a view `view` px
    // high scrolled to `offset`; nothing when it is seen already.
    static std::optional<int> scrollTarget(int index, int offset, int view);
    // Which rows a search text and a voucher-type label keep.
    static RowList filtered(const RowList &rows, const QString &search, const QString &type);

    bool isLoading() const { return m_loading; }
    const AccountLedgerService::Statement &statement() const { return m_statement; }
    // The rows the table holds: those the filters keep, or the pages of a long statement read
    // so far.
    const RowList &filteredEntries() const;
    int selectedIndex() const { return m_selected; }
    std::optional<QDateTime> fromDate() const { return m_from; }
    std::optional<QDateTime> toDate() const { return m_to; }
    int rowPadding() const { return m_rowPadding; }
    WorkingScreenFrame *frame() const { return m_frame; }
    QTableView *table() const { return m_table; }

    void setSearchText(const QString &text);
    void setVoucherType(const QString &label);
    void setPeriodStart(const std::optional<QDateTime> &from);
    void setPeriodEnd(const std::optional<QDateTime> &to);
    void clearPeriod();
    void reload();
    void moveUp();
    void moveDown();
    void openSelectedRow();
    void openVoucher(const Row &row);

signals:
    void loaded();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildBody();
    QWidget *topCard();
    QWidget *actionsRow();
    QWidget *tableArea();
    void registerKeys();
    bool keysActive() const;
    void load(bool announce = false);
    bool filtering() const;
    void refilter();
    void applyFilters();
    void showFigures();
    void showPeriod();
    void scrollToSelected();
    void chooseDate(bool start);
    void chooseVoucherType();
    void changePadding(int step);
    void exportCsv();
    void share();
    void openAnalysis();
    void openBill(const Row &row, bool sale);

    Row m_organization;
    QString m_accountName;
    std::optional<QDateTime> m_from;
    std::optional<QDateTime> m_to;
    AccountLedgerService::Statement m_statement;
    QString m_search;
    QString m_voucherType = QStringLiteral("All");
    int m_selected = 0;
    int m_rowPadding = 12;
    bool m_loading = true;
    int m_loadSerial = 0;
    WorkingScreenFrame *m_frame;
    QLabel *m_subtitle = nullptr;
    QLabel *m_opening = nullptr;
    QLabel *m_debits = nullptr;
    QLabel *m_credits = nullptr;
    QLabel *m_balance = nullptr;
    QLineEdit *m_searchField = nullptr;
    QPushButton *m_fromButton = nullptr;
    QPushButton *m_toButton = nullptr;
    QStackedWidget *m_area = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptyHint = nullptr;
    QTableView *m_table = nullptr;
    LedgerStatementModel *m_model = nullptr;
};

} // namespace torvane
