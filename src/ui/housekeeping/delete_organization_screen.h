#pragma once

#include "core/row.h"
#include "services/organization/organization_deletion_service.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace torvane {

class DeletionCard;

// The seven-step wizard that deletes the open organization: a warning, a backup choice, what
// will be deleted, the organization password, the owner password, a last confirmation, and
// the outcome. The service checks both passwords before it deletes anything; a refusal or a
// failure says that nothing was deleted.
class DeleteOrganizationScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSteps = 7;
    static constexpr int kCloseAfterMs = 3000;

    explicit DeleteOrganizationScreen(QWidget *parent = nullptr);

    static void registerDestination();
    int step() const { return m_step; }
    bool isDeleting() const { return m_deleting; }
    bool backupChosen() const { return m_backup; }
    bool isOverviewLoaded() const { return m_overviewLoaded; }

signals:
    void finishedDeleting(OrganizationDeletionService::Status status);

private:
    QWidget *buildProgress();
    void addWarningPage();
    void addBackupPage();
    void addOverviewPage();
    void addPasswordPage(const QString &title, const QString &text, const QString &label,
        const QString &objectName, QLineEdit **field);
    void addConfirmationPage();
    void addOutcomePage();
    void addPage(DeletionCard *card);
    QPushButton *addBackButton(DeletionCard *card);
    void addContinueButton(DeletionCard *card, QLineEdit *needed = nullptr);
    void chooseBackup(bool backup);
    void loadOverview();
    void goTo(int step);
    void deleteOrganization();
    void showOutcome(const OrganizationDeletionService::Outcome &outcome);
    void leave();

    int m_step = 0;
    bool m_deleting = false;
    bool m_deleted = false;
    bool m_left = false;
    bool m_backup = false;
    bool m_overviewLoaded = false;
    QString m_kbzId;
    QString m_ownerId;
    QList<QFrame *> m_bars;
    QStackedWidget *m_pages;
    QFrame *m_backupYes = nullptr;
    QFrame *m_backupNo = nullptr;
    QLabel *m_overviewText = nullptr;
    QList<QLabel *> m_overviewValues;
    QLineEdit *m_organizationPassword = nullptr;
    QLineEdit *m_ownerPassword = nullptr;
    DeletionCard *m_outcome = nullptr;
    QPushButton *m_outcomeBack = nullptr;
    QPushButton *m_outcomeClose = nullptr;
};

} // namespace torvane
