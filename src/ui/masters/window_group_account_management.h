#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace torvane {

class CentralizedExistingTab;
class CentralizedTextField;
class MasterTabPages;

// The group account master: the form that adds a group under a parent or renames and moves one,
// and the list of the user's and the protected groups with filter, order and search.
class WindowGroupAccountManagement : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Dud - Group Account Management");
    static inline const QString kTag = QStringLiteral("group_account_management");

    explicit WindowGroupAccountManagement(const Row &organization, QWidget *parent = nullptr);
    ~WindowGroupAccountManagement() override;

    const Row &organization() const { return m_organization; }
    MasterTabPages *tabs() const { return m_tabs; }
    CentralizedExistingTab *listTab() const { return m_list; }
    const RowList &existingGroups() const { return m_existingGroups; }
    const RowList &systemGroups() const { return m_systemGroups; }
    RowList filteredGroups() const;
    bool isSaving() const { return m_isSaving; }
    bool isEditing() const { return m_editingGroup.has_value(); }

    void setParentGroup(const QString &parent);
    void setFilters(const QString &type, const QString &status, const QString &sortBy);
    void submitForm();
    void editGroup(const Row &display);
    void deleteGroup(const Row &display);
    void loadExistingGroups();
    void loadSystemGroups();

signals:
    void groupsLoaded();
    void actionFinished();

private:
    QWidget *buildForm();
    void refreshList();
    void refreshForm();
    void clearForm();
    void showNotEditable();
    void finishSave(const QString &error, const std::optional<QString> &refusal, bool editing);

    Row m_organization;
    MasterTabPages *m_tabs;
    CentralizedExistingTab *m_list;
    QLabel *m_formTitle = nullptr;
    QLabel *m_formSubtitle = nullptr;
    CentralizedTextField *m_name = nullptr;
    CentralizedTextField *m_parent = nullptr;
    QPushButton *m_submit = nullptr;

    RowList m_existingGroups;
    RowList m_systemGroups;
    QString m_searchQuery;
    QString m_typeFilter = QStringLiteral("All");
    QString m_statusFilter = QStringLiteral("All");
    QString m_sortBy = QStringLiteral("Name A-Z");
    std::optional<Row> m_editingGroup;
    bool m_isSaving = false;
};

} // namespace torvane
