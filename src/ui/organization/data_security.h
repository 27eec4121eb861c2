#pragma once

#include "core/row.h"

#include <QWidget>

class QStackedWidget;

namespace torvane {

class AccessControlTab;
class AccessKeysTab;
class BottomSheet;
class CentralizedTabBarView;
class DataSecurityGateSheet;
class SecuritySettingsTab;

// The data security centre. It opens locked behind the password gate; once both passwords
// match it shows the frame with five tabs: settings, accountants, access keys, audit, storage.
// The organization map is copied and never changed: the owner list lives here, names only.
class DataSecurity : public QWidget
{
    Q_OBJECT

public:
    explicit DataSecurity(const Row &organization, QWidget *parent = nullptr);
    // Under "DataSecurity", opened with the organization.
    static void registerDestination();

    bool isVerified() const { return m_verified; }
    BottomSheet *gateSheet() const { return m_gate; }
    CentralizedTabBarView *tabs() const { return m_tabs; }
    SecuritySettingsTab *settingsTab() const { return m_settings; }
    AccessKeysTab *keysTab() const { return m_keys; }
    AccessControlTab *accessControlTab() const { return m_access; }
    const RowList &owners() const { return m_owners; }
    void showGate();

signals:
    void ownersLoaded();

private:
    QWidget *lockedView();
    QWidget *frame();
    void loadOwners();
    void setVerified();

    Row m_organization;
    QString m_kbzId;
    RowList m_owners;
    bool m_verified = false;
    QStackedWidget *m_stack;
    CentralizedTabBarView *m_tabs = nullptr;
    SecuritySettingsTab *m_settings = nullptr;
    AccessKeysTab *m_keys = nullptr;
    AccessControlTab *m_access = nullptr;
    BottomSheet *m_gate = nullptr;
};

} // namespace torvane
