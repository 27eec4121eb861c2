#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace torvane {

class Clock;
class LinkConnectionsTab;
class LinkRequestsTab;

// The organization linking screen, a page of its own with a top bar and three tabs: "Add" finds
// an organization that lets itself be found and sends it a request with a message, "Requests"
// answers and withdraws requests, "Connections" lists the links.
class WindowLinkOrganizations : public QWidget
{
    Q_OBJECT

public:
    explicit WindowLinkOrganizations(const Row &organization, QWidget *parent = nullptr);
    // Under "WindowLinkOrganizations", opened with the organization.
    static void registerDestination();

    QString currentTab() const { return m_tab; } // "add", "requests" or "connections"
    void showTab(const QString &key);
    LinkRequestsTab *requestsTab() const { return m_requests; }
    LinkConnectionsTab *connectionsTab() const { return m_connections; }
    const RowList &allOrganizations() const { return m_allOrganizations; }
    const std::optional<Row> &selectedOrganization() const { return m_selected; }
    bool isSending() const { return m_sending; }
    void selectOrganization(const QString &name);

signals:
    void organizationsLoaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *topBar();
    QWidget *addTab();
    QLineEdit *field(class QGridLayout *grid, int row, int column, const QString &label,
        const QString &hint, const QString &objectName);
    void loadAllOrganizations();
    void updateBadge();
    void openOrganizationPicker();
    void showPicker();
    void showDialog(const QString &objectName, const QString &title, const QString &text,
        const QString &note, bool withSettings);
    void showSelectedDetails();
    void sendConnectionRequest();
    void finishSending(bool sent);
    Clock *clock() const;

    Row m_organization;
    QString m_kbzId;
    QString m_tab = QStringLiteral("add");
    RowList m_allOrganizations;
    std::optional<Row> m_selected;
    bool m_sending = false;
    QStackedWidget *m_pages;
    QWidget *m_content;
    LinkRequestsTab *m_requests;
    LinkConnectionsTab *m_connections;
    QList<QPushButton *> m_tabButtons;
    QLabel *m_badge;
    QLineEdit *m_organizationField = nullptr;
    QLineEdit *m_location = nullptr;
    QLineEdit *m_industry = nullptr;
    QLineEdit *m_gst = nullptr;
    QLineEdit *m_organizationId = nullptr;
    QLineEdit *m_message = nullptr;
    QWidget *m_details = nullptr;
    QPushButton *m_send = nullptr;
};

} // namespace torvane
