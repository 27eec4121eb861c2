#pragma once

#include "core/row.h"
#include "ui/tables/table_column_config.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace torvane {

class CentralizedDataTable;

// The "Existing Roles" page: the organization's members with search, counters and, per row,
// switching active and deleting (asked first). A failed change says so.
class TeamMemberList : public QWidget
{
    Q_OBJECT

public:
    explicit TeamMemberList(QWidget *parent = nullptr);

    void setMembers(const RowList &members);
    // Members whose name or role holds the search text, without regard to case.
    RowList filteredMembers() const;
    QLineEdit *searchField() const { return m_search; }
    CentralizedDataTable *table() const { return m_table; }
    QString countersText() const;
    // "Active", "Expired" or "Inactive" for the status RoleService gives a member or key.
    static QString statusText(const QString &status);

    void toggle(const Row &member);
    void confirmDelete(const Row &member);
    // Asks, deletes the member {id, name} and tells `done` whether a row went.
    static void confirmDeletion(
        QWidget *context, const Row &member, std::function<void(bool)> done);

signals:
    void refreshRequested();
    // A change was stored (true) or refused (false); the screen reloads either way.
    void changed(bool ok);

private:
    void rebuild();
    TableColumnConfig permissionsColumn();
    void showPermissions(const QStringList &permissions);

    RowList m_members;
    QLineEdit *m_search;
    QLabel *m_counters;
    CentralizedDataTable *m_table;
};

} // namespace torvane
