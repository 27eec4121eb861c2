#pragma once

#include "core/row.h"

#include <QWidget>

namespace torvane {

class CentralizedDataTable;

// "Security Audit": the logins and password changes of the activity trail, exported as CSV or
// seen in full in the activity log. The overview tiles and the scan panel are not measured by
// the system and are marked "Sample".
class SecurityAuditTab : public QWidget
{
    Q_OBJECT

public:
    explicit SecurityAuditTab(Row organization = {}, QWidget *parent = nullptr);

    void load();
    CentralizedDataTable *events() const { return m_events; }

signals:
    void loaded();
    void exported(bool ok);

private:
    QWidget *logButtons();
    void exportLogs();

    Row m_organization;
    RowList m_rows;
    CentralizedDataTable *m_events;
};

} // namespace torvane
