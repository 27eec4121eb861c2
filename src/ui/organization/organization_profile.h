#pragma once

#include "core/models/organization_model.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

class ProfileFoldersTab;
class ProfileSocialAccountsTab;

// The organization profile, a page of its own with a top bar and three tabs: the read-only
// overview of the organization, its document folders, and the social accounts noted while it
// is open. "Toggle Theme" changes only this page's panels, never the application theme.
class OrganizationProfile : public QWidget
{
    Q_OBJECT

public:
    explicit OrganizationProfile(const OrganizationModel &organization, QWidget *parent = nullptr);
    // Under "OrganizationProfile", opened with the model of the organization map.
    static void registerDestination();

    QString selectedTab() const { return m_tab; } // "organization", "folder" or "accounts"
    void selectTab(const QString &key);
    bool isDarkPanel() const { return m_darkPanel; }
    ProfileFoldersTab *foldersTab() const { return m_folders; }
    ProfileSocialAccountsTab *accountsTab() const { return m_accounts; }
    static int contentWidthFor(int windowWidth); // 1400 above 1200 px, else 900

signals:
    void overviewLoaded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *topBar();
    void buildOverview();
    QWidget *infoCard(
        const QString &objectName, const QString &title, const QString &accent, bool editable);
    void fillCard(QWidget *card, const QList<std::pair<QString, QString>> &rows);
    void applyPanelStyle();

    OrganizationModel m_organization;
    QString m_tab = QStringLiteral("organization");
    bool m_darkPanel = false;
    // Counts the overview's builds, so a load started by an earlier one is dropped.
    int m_overviewBuilds = 0;
    QWidget *m_bar;
    QWidget *m_overview;
    QStackedWidget *m_pages;
    QWidget *m_content;
    ProfileFoldersTab *m_folders;
    ProfileSocialAccountsTab *m_accounts;
    QList<QPushButton *> m_tabButtons;
    QPushButton *m_theme = nullptr;
};

} // namespace torvane
