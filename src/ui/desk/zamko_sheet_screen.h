#pragma once

#include "core/row.h"
#include "services/desk/sheet_document.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace torvane {

class SheetGrid;

// The sheet editor: a full page with its own back button, app bar (name, PDF, save, open),
// zoom toolbar, formula bar, the grid and a status bar. The sheet lives only in this page.
class ZamkoSheetScreen : public QWidget
{
    Q_OBJECT

public:
    // Asks for a path: (parent, title, proposed name, filter); empty when cancelled.
    using PathDialog
        = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;

    explicit ZamkoSheetScreen(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    const SheetDocument &sheet() const { return m_sheet; }
    SheetGrid *grid() const { return m_grid; }
    // For tests: the save and open dialogs.
    void setFileDialogs(PathDialog save, PathDialog open);

    void updateCell(const QString &address, const QString &text);

signals:
    // A save, load or export ended, whatever its outcome.
    void fileWorkFinished();

private:
    QWidget *buildAppBar();
    QWidget *buildToolbar();
    QWidget *buildFormulaBar();
    QWidget *buildStatusBar();
    void selectCell(const QString &address);
    void submitFormula();
    void setZoom(double zoom);
    void refreshStatus();
    void saveSheet();
    void loadSheet();
    void exportToPdf();
    void applyLoaded(const SheetDocument &sheet);
    QString organizationName() const;

    Row m_organization;
    SheetDocument m_sheet;
    QString m_selected;
    PathDialog m_saveDialog;
    PathDialog m_openDialog;
    SheetGrid *m_grid = nullptr;
    QLineEdit *m_nameField = nullptr;
    QLineEdit *m_formula = nullptr;
    QLabel *m_address = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_cellCount = nullptr;
    QLabel *m_size = nullptr;
};

} // namespace torvane
