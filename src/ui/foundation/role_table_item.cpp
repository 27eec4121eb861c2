/*
 * Answers a table's request for text and ground brushes from colour roles looked up at that
 * moment, and leaves the other data roles to the base item.
 */
#include "ui/foundation/role_table_item.h"

#include <QBrush>
#include <QTableWidget>

namespace torvane {

RoleTableItem::RoleTableItem(const QString &text)
    : QTableWidgetItem(text)
{ }

void RoleTableItem::setInk(AppTheme::Role role)
{
    m_ink = role;
    // Tells the table the cell changed, so it is drawn again.
    setData(Qt::ForegroundRole, QVariant());
}

void RoleTableItem::setGround(AppTheme::Role role)
{
    m_ground = role;
    setData(Qt::BackgroundRole, QVariant());
}

QVariant RoleTableItem::data(int role) const
{
    if (role == Qt::ForegroundRole && m_ink)
        return QBrush(AppTheme::color(*m_ink, tableWidget()));
    if (role == Qt::BackgroundRole && m_ground)
        return QBrush(AppTheme::color(*m_ground, tableWidget()));
    // A colour whose role was never set also comes from here, so a brush stored the usual way
    // still works.
    return QTableWidgetItem::data(role);
}

QTableWidgetItem *RoleTableItem::clone() const
{
    // Copies both colour roles along with the cell's data.
    return new RoleTableItem(*this);
}

} // namespace torvane
