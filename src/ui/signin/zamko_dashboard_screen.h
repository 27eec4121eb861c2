#pragma once

#include "core/row.h"

#include <QWidget>

namespace torvane {

// The page an opened organization ends on until the dashboard is built; it holds the
// organization map the dashboard will receive.
class ZamkoDashboardScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ZamkoDashboardScreen(
        Row organization, int ownerPosition, QString ownerId, QWidget *parent = nullptr);

    const Row &organization() const { return m_organization; }
    int ownerPosition() const { return m_ownerPosition; }
    const QString &ownerId() const { return m_ownerId; }

private:
    Row m_organization;
    int m_ownerPosition;
    QString m_ownerId;
};

} // namespace torvane
