#pragma once

#include "core/row.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

// The Requests tab of the linking screen: the open organization's incoming requests that wait
// for an answer and every request it sent, with their counts. Incoming cards accept (through the
// accept sheet) or reject; a pending sent card can be withdrawn.
class LinkRequestsTab : public QWidget
{
    Q_OBJECT

public:
    explicit LinkRequestsTab(const QString &kbzId, QWidget *parent = nullptr);

    void load();
    void showSubTab(const QString &key); // "incoming" or "sent"
    QString subTab() const { return m_subTab; }
    int pendingIncoming() const { return m_incoming.size(); }
    int pendingSent() const;
    const RowList &incoming() const { return m_incoming; }
    const RowList &sent() const { return m_sent; }
    bool isLoading() const { return m_loading; }
    // "<n>d ago", "<n>h ago", "<n>m ago", "Just now" (also for a moment ahead), or "Unknown
    // time" for a value that is not a date and time.
    static QString ageText(const QVariant &value, const QDateTime &now);

signals:
    void countsChanged();
    void loaded();
    // A connection was accepted, so the connections need reloading.
    void connectionAccepted();

private:
    void redraw();
    void fillList(QVBoxLayout *column, const RowList &rows, bool incoming);
    QWidget *incomingCard(const Row &request);
    QWidget *sentCard(const Row &request);
    void addMessage(QVBoxLayout *card, const Row &request);
    QString age(const Row &request) const;
    void accept(const Row &request);
    void reject(const Row &request);
    void withdraw(const Row &request);

    QString m_kbzId;
    QString m_subTab = QStringLiteral("incoming");
    RowList m_incoming;
    RowList m_sent;
    bool m_loading = false;
    QPushButton *m_incomingButton;
    QPushButton *m_sentButton;
    QLabel *m_incomingBubble;
    QLabel *m_sentBubble;
    QWidget *m_list;
};

} // namespace torvane
