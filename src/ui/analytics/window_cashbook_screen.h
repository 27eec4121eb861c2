#pragma once

#include "services/reports/cash_book_service.h"
#include "ui/foundation/app_theme.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace torvane {

class CentralizedDataTable;

// The cash book of one cash account over whole days: the balance brought forward, the receipts
// and the payments side by side with the account on the other side of each voucher, each side's
// total and the closing balance. Opens on today; only the latest load started is shown.
class WindowCashbookScreen : public QWidget
{
    Q_OBJECT

public:
    using BookReader = std::function<CashBook(const QString &account, QDate from, QDate to)>;

    explicit WindowCashbookScreen(QWidget *parent = nullptr);

    static void registerDestination();

    // Where the book comes from (tests slow it down); by default CashBookService::load.
    void setBookReader(BookReader reader);
    void reload();
    void setRange(const QDate &from, const QDate &to);
    void chooseAccount(const QString &name);
    void pickRange();
    void download();

    bool isLoading() const { return m_loading; }
    const CashBook &book() const { return m_book; }
    QDate from() const { return m_from; }
    QDate to() const { return m_to; }
    bool showsVoucherNo() const { return m_showVoucherNo; }

    // "Today - 5/4/2025" for today alone, else "5/4/2025 - 30/4/2025".
    static QString rangeText(const QDate &from, const QDate &to, const QDate &today);

signals:
    void loaded();

private:
    QWidget *pageBar();
    QWidget *content();
    QWidget *rangeCard();
    QWidget *accountCard();
    QWidget *band(const QString &name, const QString &glyph, const QString &caption,
        AppTheme::Role color, QLabel **value);
    QWidget *sideTable(bool receipts);
    void show(const CashBook &book);
    void fillTables();

    BookReader m_reader;
    QDate m_from;
    QDate m_to;
    QString m_account = CashBookService::kDefaultAccount;
    CashBook m_book;
    bool m_loading = true;
    bool m_showVoucherNo = false;
    int m_loadSerial = 0;

    QStackedWidget *m_stack;
    QToolButton *m_voucherToggle;
    QLabel *m_range;
    QComboBox *m_accounts;
    QLabel *m_opening;
    CentralizedDataTable *m_receipts;
    CentralizedDataTable *m_payments;
    QLabel *m_totalReceipts;
    QLabel *m_totalPayments;
    QLabel *m_closing;
};

} // namespace torvane
