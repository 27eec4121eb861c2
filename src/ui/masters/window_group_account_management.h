#pragma once

#include "ui/masters/master_list_form_screen.h"

#include <QMutex>

#include <memory>
#include <optional>

namespace torvane {

// The group account master: the form that adds a group under a parent or renames and moves one,
// and the list of the user's and the protected groups with filter, order and search.
class WindowGroupAccountManagement : public MasterListFormScreen
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Dud - Group Account Management");
    static inline const QString kTag = QStringLiteral("group_account_management");

    explicit WindowGroupAccountManagement(const Row &organization, QWidget *parent = nullptr);
    ~WindowGroupAccountManagement() override;

    const RowList &existingGroups() const { return rows(); }
    const RowList &systemGroups() const { return m_systemGroups; }
    RowList filteredGroups() const { return filteredRows(); }
    bool isEditing() const { return isEditMode(); }

    void setParentGroup(const QString &parent);
    void setFilters(const QString &type, const QString &status, const QString &sortBy);
    void submitForm() { submit(); }
    void editGroup(const Row &display) { edit(display); }
    void deleteGroup(const Row &display) { remove(display); }
    void loadExistingGroups() { load(); }
    void loadSystemGroups();

signals:
    void groupsLoaded();

protected:
    void arrangeForm(QVBoxLayout *column, QPushButton *submit) override;

private:
    MasterScreenDescription description();
    void showNotEditable();
    // The protected groups of the opening's first read, else a read of them.
    void firstSystemGroups();
    void showSystemGroups(const RowList &system);

    // The protected groups that the first read of the user's brought along, handed over from
    // the worker that read them.
    struct SeenSystemGroups
    {
        QMutex lock;
        std::optional<RowList> rows;
    };
    std::shared_ptr<SeenSystemGroups> m_seenSystem = std::make_shared<SeenSystemGroups>();

    RowList m_systemGroups;
    QString m_typeFilter = QStringLiteral("All");
    QString m_statusFilter = QStringLiteral("All");
    QString m_sortBy = QStringLiteral("Name A-Z");
};

} // namespace torvane
