#pragma once

#include "core/row.h"

#include <QWidget>

namespace torvane {

class CentralizedDataTable;

// "Security Audit": the logins and password changes of the activity trail. The overview tiles
// and the scan panel are not measured by the system and are marked "Sample".
class SecurityAuditTab : public QWidget
{
    Q_OBJECT

public:
    explicit SecurityAuditTab(QWidget *parent = nullptr);

    void load();
    CentralizedDataTable *events() const { return m_events; }

signals:
    void loaded();

private:
    CentralizedDataTable *m_events;
};

} // namespace torvane
