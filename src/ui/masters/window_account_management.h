#pragma once

#include "core/row.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace torvane {

class CentralizedExistingTab;
class MasterFrame;
class MasterTabPages;
class WindowAccountManagementForm;

// The ledger account master: "Add New" (the account form) and "All Accounts" (the list with its
// type filter, search, ledger, edit, delete and status actions). Opened with the organization.
class WindowAccountManagement : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Dud - Account Management");

    explicit WindowAccountManagement(const Row &organization, QWidget *parent = nullptr);

    // The form and the list tab, each built now if its tab has not shown yet.
    WindowAccountManagementForm *form();
    CentralizedExistingTab *listTab();
    MasterTabPages *tabs() const { return m_tabs; }
    MasterFrame *frame() const { return m_frame; }
    const RowList &accounts() const { return m_accounts; }
    RowList filteredAccounts() const;
    QStringList groupNames() const { return m_groupNames; }
    bool isSaving() const { return m_isSaving; }
    bool isRefreshing() const { return m_isRefreshing; }
    bool isEditMode() const { return m_isEditMode; }
    QString typeFilter() const { return m_typeFilter; }

    void submitForm();
    void editAccount(const Row &display);
    void deleteAccount(const Row &display);
    void toggleAccountStatus(const Row &display, bool enabled);
    // What the group picker's choice does: "Bank Accounts" leads to the banking suggestion.
    void chooseGroup(const QString &group, bool moveFocus = true);
    void setTypeFilter(const QString &option);

    void fetchGroupAccounts();
    // `done` hears whether the accounts were read.
    void loadExistingAccounts(std::function<void(bool)> done = {});
    void forceRefreshAccounts();
    // The app bar's refresh below 900 px: one at a time, and told as done only when it was.
    void refreshAccounts();

signals:
    // A load of the list has ended (tests wait on it).
    void accountsLoaded();
    // A save, delete or status change has ended, either way.
    void actionFinished();

private:
    QWidget *formTab();
    void refreshList();
    void openGroupPicker(bool withSelection);
    void openStatePicker();
    void showBankSuggestion();
    void navigateToVoucherView(const Row &display);
    void guarded(const Row &display, const QString &action,
        void (WindowAccountManagement::*run)(const Row &));
    QString organizationName() const;
    QString ownerName() const;

    Row m_organization;
    MasterFrame *m_frame;
    MasterTabPages *m_tabs;
    WindowAccountManagementForm *m_form = nullptr;
    CentralizedExistingTab *m_list = nullptr;

    QStringList m_groupNames;
    RowList m_accounts;
    bool m_accountsRead = false;
    QString m_searchQuery;
    QString m_typeFilter = QStringLiteral("All");
    bool m_isEditMode = false;
    std::optional<QString> m_editingAccountName;
    bool m_isSaving = false;
    bool m_isRefreshing = false;
};

} // namespace torvane
