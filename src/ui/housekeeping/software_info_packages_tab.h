#pragma once

#include <QWidget>

namespace torvane {

class SoftwareInfoScreen;

// The packages tab of the system information page: the add-on store (eight example packages,
// filtered by category, each with a details dialog; none can be installed, and the tab says so)
// and, below it, the libraries this build links with the versions they report.
class SoftwareInfoPackagesTab : public QWidget
{
    Q_OBJECT

public:
    explicit SoftwareInfoPackagesTab(SoftwareInfoScreen *page);

    // The details dialog of the store's package `name`.
    void showPackageDetails(const QString &name);
    void downloadPackage(const QString &name);
    void showLibraryDetails(int index);

private:
    QWidget *buildStoreHeader();
    QWidget *buildCategoryFilter();
    QWidget *buildPackagesTable();
    QWidget *buildPackageRow(int index, const QString &name);
    QWidget *buildLibraries();
    QWidget *buildLibraryRow(int index);

    SoftwareInfoScreen *m_page;
};

} // namespace torvane
