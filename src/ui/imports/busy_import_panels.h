#pragma once

#include "ui/imports/busy_import_state.h"

#include <functional>

class QWidget;

namespace torvane {

// The panels of the Busy import screen, built afresh from its state at each redraw; they keep
// nothing and call back into the screen.
class BusyImportPanels
{
public:
    struct Actions
    {
        std::function<void()> chooseFormat;
        std::function<void()> pickFiles;
        std::function<void()> clearFiles;
        std::function<void()> clearAll;
        std::function<void()> startImport;
        std::function<void()> toggleCollapse;
        std::function<void()> refresh;
    };

    static QWidget *headerSection(QWidget *parent);
    static QWidget *fileUpload(
        const BusyImportState &state, const Actions &actions, QWidget *parent);
    static QWidget *engine(const BusyImportState &state, QWidget *parent);
    static QWidget *securityCheck(const BusyImportState &state, QWidget *parent);
    static QWidget *preview(const BusyImportState &state, const Actions &actions, QWidget *parent);
    // What the last run left undone and the kinds read but never imported.
    static QWidget *runNotes(const BusyImportState &state, QWidget *parent);
    static QWidget *actionButtons(
        const BusyImportState &state, const Actions &actions, QWidget *parent);

    // "CPU: 12.5%" or "CPU: –" when it cannot be measured; "Memory: 80.2 MB".
    static QString cpuText(const BusyImportState &state);
    static QString memoryText(const BusyImportState &state);
};

} // namespace torvane
