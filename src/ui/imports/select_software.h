#pragma once

#include "core/row.h"

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace torvane {

class WorkingScreenFrame;

// The import hub: one tab per product the books can come from. Busy and Tally open the Busy
// import, Tally also its direct-sync set-up sheet, Excel the spreadsheet import; the rest are
// not available yet and say so.
class SelectSoftware : public QWidget
{
    Q_OBJECT

public:
    explicit SelectSoftware(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    int selectedTab() const { return m_selected; }
    void selectTab(int index);

private:
    void rebuildTabs();
    void rebuildPage();
    QWidget *buildImportBox(int index, QWidget *parent);
    void openScreen(const QString &name, const QString &title);
    void showTallyDirectSyncSheet();

    Row m_organization;
    int m_selected = 0;
    WorkingScreenFrame *m_frame = nullptr;
    QWidget *m_tabs = nullptr;
    QScrollArea *m_scroll = nullptr;
};

} // namespace torvane
