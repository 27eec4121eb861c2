#pragma once

#include <QWidget>

namespace torvane {

class SoftwareInfoScreen;

// The packages tab of the system information page: the libraries this build links, each with
// the version it reports, filtered by category, with a details box. Nothing is downloaded.
class SoftwareInfoPackagesTab : public QWidget
{
    Q_OBJECT

public:
    explicit SoftwareInfoPackagesTab(SoftwareInfoScreen *page);

    void showDetails(int index);

private:
    QWidget *buildHeader();
    QWidget *buildCategoryFilter();
    QWidget *buildTable();
    QWidget *buildRow(int index, int stripe);

    SoftwareInfoScreen *m_page;
};

} // namespace torvane
