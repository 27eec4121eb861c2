#pragma once

#include "core/row.h"
#include "ui/foundation/app_theme.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace torvane {

class CentralizedDataTable;
class WorkingScreenFrame;

// The debtor and creditor accounts (or those of a chosen group) with their entries, debits,
// credits and closing balance, narrowed by name and two switches, with the sums of the debit
// and credit balances shown; a row opens the account's monthly ledger. Escape closes it.
class WindowLedgersAccountList : public QWidget
{
    Q_OBJECT

public:
    explicit WindowLedgersAccountList(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();
    // The badge glyph and colour of an account, by the words in its name.
    static QString badgeGlyph(const QString &accountName);
    static AppTheme::Role badgeColor(const QString &accountName);

    bool isLoading() const { return m_loading; }
    const RowList &accounts() const { return m_accounts; }
    RowList shownAccounts() const;
    QString selectedGroup() const { return m_group; }
    CentralizedDataTable *table() const { return m_table; }
    WorkingScreenFrame *frame() const { return m_frame; }

    void setSearchText(const QString &text);
    void setShowWithoutEntries(bool show);
    void setShowZeroBalances(bool show);
    void chooseGroup(const QString &group);
    void resetFilters();
    void reload();
    void openFilterSheet();
    void openLedger(const QString &accountName);

signals:
    void loaded();

protected:
    // The list opens with the keyboard in its search field, so typing narrows it at once.
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody();
    QWidget *summaryCard();
    QWidget *searchBar();
    void refresh();

    Row m_organization;
    RowList m_accounts;
    QString m_search;
    QString m_group = QStringLiteral("All");
    bool m_withoutEntries = false;
    bool m_zeroBalances = false;
    bool m_loading = true;
    int m_loadSerial = 0;
    WorkingScreenFrame *m_frame;
    QWidget *m_summary = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_debit = nullptr;
    QLabel *m_credit = nullptr;
    QLineEdit *m_searchField = nullptr;
    QStackedWidget *m_area = nullptr;
    QLabel *m_emptyText = nullptr;
    QWidget *m_clearSearch = nullptr;
    CentralizedDataTable *m_table = nullptr;
};

} // namespace torvane
