#pragma once

#include "core/row.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

class WorkingScreenFrame;

// The entry to the account analysis: every ledger account of the organization with its group,
// number of entries and closing balance, searched by name or group as the user types. A card
// opens the account's analysis above the list, which is there unchanged on the way back.
class AccountSelectionScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AccountSelectionScreen(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    WorkingScreenFrame *frame() const { return m_frame; }
    QLineEdit *searchField() const { return m_search; }
    bool isLoading() const { return m_loading; }
    // The names of the accounts on show, in order: the cards are made as they scroll into view.
    QStringList shownAccounts() const;

    // "₹ 12345.50": two decimals and no grouping.
    static QString balanceText(double balance);

signals:
    void loaded();

private:
    QWidget *buildBody();
    void loadAccounts();
    void showAccounts(const RowList &accounts);
    void onSearchChanged(const QString &text);
    void openAccountAnalysis(const QString &name);
    QPushButton *accountCard(const Row &account);
    void refreshListArea();

    Row m_organization;
    RowList m_accounts;
    QList<qsizetype> m_shown; // the accounts the search keeps, by their place in m_accounts
    bool m_loading = true;
    QString m_searchQuery;
    WorkingScreenFrame *m_frame;
    QLineEdit *m_search;
    QStackedWidget *m_listArea;
    QVBoxLayout *m_cardPage;
    QLabel *m_empty;
};

} // namespace torvane
