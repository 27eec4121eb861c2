#pragma once

#include <QWidget>

namespace torvane {

class SoftwareInfoScreen;

// The help centre of the system information page: help categories, common questions, the
// installation's support contacts, documentation and the way into deleting the organization.
// No help content is stored here, so the catalogue's entries say that nothing was opened.
class SoftwareInfoHelpTab : public QWidget
{
    Q_OBJECT

public:
    explicit SoftwareInfoHelpTab(SoftwareInfoScreen *page);

    void showDeleteOrganizationDialog();

private:
    QWidget *buildHeader();
    QWidget *buildCategories();
    QWidget *buildQuestions();
    QWidget *buildContact();
    QWidget *buildDocumentation();
    void nothingOpened(const QString &what);

    SoftwareInfoScreen *m_page;
};

} // namespace torvane
