#pragma once

#include "core/row.h"
#include "services/ledger/party_dues_service.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace torvane {

class WorkingScreenFrame;

// What parties owe the organization (WindowReceivableAmount) or what it owes them
// (WindowPayableAmount): summary cards, a search, filter and sort bar, and one tile per
// account (a DuesTile) with its amount, due date and priority, and the ways to act on it.
class PartyDuesScreen : public QWidget
{
    Q_OBJECT

public:
    using Side = PartyDuesService::Side;

    PartyDuesScreen(Side side, const Row &organization, QWidget *parent = nullptr);

    static void registerDestinations();

    bool isLoading() const { return m_loading; }
    const RowList &allAccounts() const { return m_all; }
    const RowList &shownAccounts() const { return m_shown; }
    WorkingScreenFrame *frame() const { return m_frame; }

    void setSearchText(const QString &text);
    void setFilter(const QString &filter);
    void setSort(const QString &sortBy);
    void flipSortDirection();
    void reload();
    void viewHistory(const Row &entry);
    void sendReminder(const Row &entry);
    void settle(const Row &entry);

signals:
    void loaded();

private:
    // Tiles are made a batch at a time: what fills the page, then more as it scrolls near the end.
    void buildTilesWhileNeeded();
    QWidget *buildBody();
    QWidget *summaryCards();
    QWidget *filterBar();
    QWidget *tile(const Row &entry);
    QWidget *tileActions(const Row &entry, QWidget *tile);
    void applyFiltersAndSort();
    void showSummary();
    QString word(const char *receivable, const char *payable) const;

    Side m_side;
    Row m_organization;
    RowList m_all;
    RowList m_shown;
    PartyDuesService::Summary m_summary;
    QString m_search;
    QString m_filter = QStringLiteral("All");
    QString m_sortBy = QStringLiteral("Amount");
    bool m_ascending = false;
    bool m_loading = true;
    int m_loadSerial = 0;
    WorkingScreenFrame *m_frame;
    QStackedWidget *m_area = nullptr;
    QList<QLabel *> m_cards;
    QLineEdit *m_searchField = nullptr;
    QComboBox *m_filterBox = nullptr;
    QComboBox *m_sortBox = nullptr;
    QToolButton *m_direction = nullptr;
    QLabel *m_listCount = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    QScrollArea *m_scroll = nullptr;
    int m_tilesBuilt = 0; // tiles of m_shown made so far, from the first
    int m_tilesHeight = 0; // what they take in the list
};

} // namespace torvane
