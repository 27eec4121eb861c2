#pragma once

#include "services/organization/organization_creation_service.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace torvane {

class BottomSheet;
class InitializationProgressView;
class OrganizationBusinessPage;
class OwnerPanelsPage;

// The organization creation wizard: step 0 the organization and its business details, step 1
// its owners, then the credentials sheet that runs the creation. While it runs a loading card
// covers the wizard; on success the page shows what was saved and then gives way to the data
// preview; on failure the error dialog explains and offers to try again. What the user typed
// (never a password) is kept for the rest of the run and put back when the wizard opens again.
class CreateOrganizationScreen : public QWidget
{
    Q_OBJECT

public:
    explicit CreateOrganizationScreen(QWidget *parent = nullptr);
    ~CreateOrganizationScreen() override;

    int currentStep() const { return m_step; }
    bool isLoading() const { return m_isLoading; }
    bool isInitializing() const { return m_isInitializing; }
    OrganizationBusinessPage *businessPage() const { return m_business; }
    OwnerPanelsPage *ownersPage() const { return m_owners; }
    // The whole form as the creation will read it.
    OrganizationDraft draft() const;

    void pressPrimary();
    void previousPage();
    void showCredentialsSheet();

private:
    void setStep(int step);
    void setLoading(bool loading);
    void showFloatingMessage(const QString &text, bool isError);
    void create(
        const QString &email, const QString &accountPassword, const QString &organizationPassword);
    void creationEnded(
        const OrganizationDraft &draft, const OrganizationCreationService::Result &result);
    void showErrorDialog(const OrganizationCreationService::Result &result);
    void preserveCurrentData() const;
    void restorePreservedData();
    void updateHeader();

    int m_step = 0;
    bool m_isLoading = false;
    bool m_isInitializing = false;
    QStackedWidget *m_root;
    QStackedWidget *m_steps;
    OrganizationBusinessPage *m_business;
    OwnerPanelsPage *m_owners;
    QPushButton *m_headerButton;
    QPushButton *m_previous;
    QPushButton *m_primary;
    QLabel *m_stepLabels[2];
    QWidget *m_loadingOverlay;
    QPointer<BottomSheet> m_credentials;
    InitializationProgressView *m_progress = nullptr;
};

} // namespace torvane
