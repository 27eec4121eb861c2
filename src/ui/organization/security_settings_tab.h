#pragma once

#include "core/row.h"

#include <QWidget>

class QCheckBox;
class QVBoxLayout;

namespace torvane {

// "Security Settings": the organization's and owners' names with their passwords always masked
// (none is held to show), "Change Password", and the three switches stored per account. A
// switch saves at once and turns back with "Failed to update setting" when the save fails;
// "Reset to Defaults" turns every switch on and saves them.
class SecuritySettingsTab : public QWidget
{
    Q_OBJECT

public:
    SecuritySettingsTab(QString kbzId, QString organizationName, QWidget *parent = nullptr);

    void setOwners(const RowList &owners);
    void load();
    QCheckBox *organizationSwitch() const { return m_orgSwitch; }
    QCheckBox *ownerSwitch() const { return m_ownerSwitch; }
    QCheckBox *searchSwitch() const { return m_searchSwitch; }

signals:
    void settingsLoaded();
    void saveFinished(bool ok);

private:
    QWidget *passwordCard();
    QWidget *protectionCard();
    QCheckBox *addSwitch(QVBoxLayout *layout, const QString &title, const QString &subtitle,
        const QString &objectName);
    void onRequirementChanged(QCheckBox *changed, const QString &what);
    void onSearchChanged();
    void resetToDefaults();
    void finishSave(QCheckBox *changed, const QString &what, bool value, bool ok);

    QString m_kbzId;
    QString m_organizationName;
    QVBoxLayout *m_ownerRows = nullptr;
    QCheckBox *m_orgSwitch = nullptr;
    QCheckBox *m_ownerSwitch = nullptr;
    QCheckBox *m_searchSwitch = nullptr;
};

} // namespace torvane
