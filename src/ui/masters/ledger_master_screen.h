#pragma once

#include "core/row.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/masters/master_frame.h"
#include "ui/masters/master_tab_pages.h"

#include <QWidget>

class QPushButton;

namespace torvane {

// A master screen whose form tab adds or edits one record that owns a ledger account (a
// contractor) and whose list tab shows them all; it holds the state both tabs share.
class LedgerMasterScreen : public QWidget
{
    Q_OBJECT

public:
    int currentTab() const;
    bool isEditMode() const { return m_isEditMode; }
    bool isSaving() const { return m_saving; }

signals:
    void saveFinished(bool saved);
    void deleteFinished(bool deleted);

protected:
    LedgerMasterScreen(const Row &organization, QWidget *parent);
    // Shows the form and list tabs inside the master frame laid out as `layout`; without an
    // organization the sidebar shows the default one.
    void setUpPages(
        const MasterFrame::Tab &form, const MasterFrame::Tab &list, MasterFrame::Layout layout);

    Row m_organization;
    bool m_saving = false;
    bool m_isEditMode = false;
    MasterTabPages *m_tabs = nullptr;
    LedgerMasterParts::Heading m_heading;
    QPushButton *m_save = nullptr;
};

} // namespace torvane
