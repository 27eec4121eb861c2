#pragma once

#include "services/organization/organization_data_preview.h"

#include <QWidget>

class QLabel;
class QStackedWidget;
class QTabWidget;

namespace torvane {

// The read-only preview of what the cloud holds for an organization: its record, owners, roles,
// chart of accounts and master data in twelve tabs under the creation banner. Every opening and
// "Refresh Data" reads everything again; "Go to Organization Selection" leads there.
class DataSavedScreen : public QWidget
{
    Q_OBJECT

public:
    explicit DataSavedScreen(const QString &organizationId, QWidget *parent = nullptr);
    // Opens on the hand-over's organization id, else on the id in its organization map.
    static void registerDestination();

    void loadAllCompanyData();
    bool isLoading() const { return m_isLoading; }
    const OrganizationDataPreview::Data &data() const { return m_data; }
    QTabWidget *tabs() const { return m_tabs; }
    void showReadyDialog();

private:
    void rebuild();
    QWidget *companyTab();
    QWidget *listTab(const QString &header, const QString &emptyText, const RowList &rows,
        const std::function<QWidget *(const Row &)> &card);

    QString m_organizationId;
    OrganizationDataPreview::Data m_data;
    bool m_isLoading = true;
    quint64 m_generation = 0;
    QLabel *m_bannerName;
    QLabel *m_bannerId;
    QStackedWidget *m_content;
    QLabel *m_loadingMessage;
    QTabWidget *m_tabs;
};

} // namespace torvane
