#pragma once

#include "ui/foundation/app_theme.h"

#include "core/row.h"

#include <QWidget>

class QLabel;

namespace torvane {

class SoftwareInfoScreen;

// The overview of the system information page: the open organization's record, the running
// version, what can be measured of this machine (free space of the data folder, whether the
// internet answers) and the way to support.
class SoftwareInfoOverviewTab : public QWidget
{
    Q_OBJECT

public:
    explicit SoftwareInfoOverviewTab(SoftwareInfoScreen *page);

    // "City, State"; else the country when the state is empty; else the state; "Not specified".
    static QString location(const QString &city, const QString &state, const QString &country);
    static QString gstStatus(bool enabled, const QString &number);
    // "7 Dec 2025" from an ISO text; "Unknown" when missing or unreadable.
    static QString createdDate(const QVariant &createdAt);
    // The Organization Info rows from the organization's record, the opened map filling gaps.
    static Row organizationInfo(const Row &record, const Row &organization);

    bool isLoaded() const { return m_pending == 0; }

signals:
    void loaded();

protected:
    // The internet is probed only once the overview is on screen.
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildInfoGrid();
    QWidget *buildCard(const QString &title, const QString &icon, AppTheme::Role accent,
        const QStringList &labels, bool progress);
    QWidget *buildSupport();
    void setValue(const QString &label, const QString &value);
    void loadOrganization();
    void loadStorage();
    void probeNetwork();
    void finishOne();

    SoftwareInfoScreen *m_page;
    int m_pending = 2;
    bool m_probed = false;
};

} // namespace torvane
