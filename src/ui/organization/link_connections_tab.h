#pragma once

#include "core/row.h"

#include <QSet>
#include <QWidget>

class QVBoxLayout;

namespace torvane {

// The Connections tab of the linking screen: one card per link of the open organization with
// the partner's public details; opened, a card shows the two accounts acceptance opened: the
// partner's in the own books (with its group and balance) and the own organization's in the
// partner's books, whose figures stay with the partner.
class LinkConnectionsTab : public QWidget
{
    Q_OBJECT

public:
    LinkConnectionsTab(const QString &kbzId, const QString &ownName, QWidget *parent = nullptr);

    void load();
    const RowList &connections() const { return m_connections; }
    const QSet<QString> &connectedNames() const { return m_connectedNames; }
    void toggle(const QString &key);
    // "₹1250.50 (Debit)" for a positive balance, "(Credit)" for a negative one.
    static QString balanceText(const QVariant &balance);

signals:
    void loaded();

private:
    void redraw();
    QWidget *card(const Row &entry);
    QWidget *accountRow(
        const QString &label, const QString &name, bool accessible, const Row &account);
    static QString keyOf(const Row &entry);

    QString m_kbzId;
    QString m_ownName;
    RowList m_connections;
    QSet<QString> m_connectedNames;
    QSet<QString> m_expanded;
    QWidget *m_list;
};

} // namespace torvane
