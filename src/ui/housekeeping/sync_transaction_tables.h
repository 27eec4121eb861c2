#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QPushButton;
class QStackedWidget;

namespace torvane {

// The pending and completed transactions of the synchronization screen behind their two tab
// buttons. The rows are samples held here; accepting or rejecting one marks it for a moment
// and then takes it off the table, and nothing is sent anywhere.
class SyncTransactionTables : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHandlingMs = 800;

    explicit SyncTransactionTables(QWidget *parent = nullptr);

    int pendingRows() const { return int(m_pending.size()); }
    // The figures the two tab buttons show.
    void setCounts(int pending, int synced);

signals:
    // A row was taken off the table; `message` says what was done with it.
    void rowHandled(const QString &message, int rowsLeft);

private:
    struct SampleRow
    {
        int key;
        QString type;
        QString amount;
        QString org;
        QString date;
        QString status; // "accepted" or "rejected" while it is being handled
    };

    QWidget *buildCompletedTable();
    void selectSyncTab(const QString &tab);
    void showPending();
    void handleTransaction(int key, const QString &status);

    QString m_selectedSyncTab = QStringLiteral("pending");
    QList<SampleRow> m_pending;
    QPushButton *m_pendingTab = nullptr;
    QPushButton *m_completeTab = nullptr;
    QStackedWidget *m_syncTables = nullptr;
    QWidget *m_pendingTable = nullptr;
    QBoxLayout *m_pendingColumn = nullptr;
};

} // namespace torvane
