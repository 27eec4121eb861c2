#pragma once

#include "core/row.h"

#include <QWidget>

namespace torvane {

class CentralizedTabBarView;
class RoleTemplatesPage;
class TeamMemberForm;
class TeamMemberList;

// The team members screen: "Add User", "Existing Roles", "Role Templates" and "Permissions".
// Members are the organization's `access_keys` rows; each add shows its new key once.
class RoleAndPermission : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAddTab = 0;
    static constexpr int kMembersTab = 1;

    explicit RoleAndPermission(const Row &organization, QWidget *parent = nullptr);
    // Under "RoleAndPermission", opened with the organization.
    static void registerDestination();

    void loadData();
    CentralizedTabBarView *tabs() const { return m_tabs; }
    TeamMemberForm *form() const { return m_form; }
    // The pages of the members' and templates' tabs, once shown.
    TeamMemberList *list() const { return m_list; }
    RoleTemplatesPage *templates() const { return m_templates; }

signals:
    void loaded();

private:
    QWidget *buildList();

    QString m_kbzId;
    TeamMemberForm *m_form;
    TeamMemberList *m_list = nullptr;
    RoleTemplatesPage *m_templates = nullptr;
    RowList m_members;
    RowList m_roles;
    CentralizedTabBarView *m_tabs;
    bool m_announceRefresh = false;
};

} // namespace torvane
