#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>

class QDialog;
class QStackedWidget;
class QTabBar;

namespace torvane {

class ShowcaseFrame;

// A showcase of an audit workspace: twelve pages of example figures, lists and charts, each
// marked "Sample". It reads and stores nothing: the comments and assignments made on its
// programs last as long as the page.
class AuditManagementScreen : public QWidget
{
    Q_OBJECT

public:
    struct HistoryRecord
    {
        QString user;
        QString action;
        QDateTime timestamp;
    };

    AuditManagementScreen(const Row &organization, bool isCollapsed,
        std::function<void(bool)> onToggleSidebar, QWidget *parent = nullptr);
    // Under "AuditManagementScreen", with the organization, the flag and the toggle.
    static void registerDestination();
    static QStringList tabTitles();
    static QStringList auditUsers();

    ShowcaseFrame *frame() const { return m_frame; }
    QTabBar *tabBar() const { return m_tabBar; }
    QStackedWidget *pages() const { return m_pages; }
    const QHash<QString, QStringList> &programComments() const { return m_comments; }
    const QHash<QString, QString> &programAssignments() const { return m_assignments; }
    const QList<HistoryRecord> &history() const { return m_history; }
    // "2024-04-01 09:30:05.123", with three more digits of microseconds were there any.
    static QString historyTime(const QDateTime &time);

    QDialog *showAddFindingDialog();
    QDialog *showCommentsDialog(const QString &program);
    QDialog *showEvidenceDialog(const QString &program);
    QDialog *showAssignUserDialog(const QString &program);

private:
    QWidget *dashboardPage() const;
    QWidget *historyPage() const;
    QWidget *programsPage();
    void rebuildPrograms();
    QDialog *dialog(const QString &title);

    ShowcaseFrame *m_frame;
    QTabBar *m_tabBar;
    QStackedWidget *m_pages;
    QHash<QString, QStringList> m_comments;
    QHash<QString, QString> m_assignments;
    QList<HistoryRecord> m_history;
};

} // namespace torvane
