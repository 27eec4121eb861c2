#pragma once

#include "core/row.h"
#include "ui/imports/excel_import_state.h"

#include <QWidget>

#include <functional>

class QScrollArea;

namespace torvane {

class FloatingMessageStack;
class WorkingScreenFrame;

// The spreadsheet import: choose a format and an import type, pick up to five files, read the
// first file's header row and first rows, and map its columns to the type's fields. Starting
// the import checks the file and says plainly that nothing is imported yet.
class ExcelImportScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxFiles = 5;
    // Asks the user for files; gets the one extension the dialog admits.
    using FilePicker = std::function<QStringList(QWidget *parent, const QString &extension)>;

    explicit ExcelImportScreen(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();
    // Tests stand in for the system's file dialog; an empty picker restores it.
    static void setFilePicker(FilePicker picker);

    const ExcelImportState &state() const { return m_state; }
    FloatingMessageStack *messages() const { return m_messages; }

    void chooseFormat(const QString &extension);
    void chooseImportType(const QString &type);
    void pickFiles();
    void clearFiles();
    void autoMapColumns();
    void startImport();

signals:
    // A pick ended: its headers were read (or the reading failed and said so).
    void pickFinished();

private:
    void redraw();
    QWidget *buildUploadCard(QWidget *parent);
    QWidget *buildChoiceField(const QString &objectName, const QString &icon,
        const QString &caption, const QString &value, QWidget *parent);
    QWidget *buildSelectedFiles(QWidget *parent);
    void showFormatSheet();
    void showImportTypeSheet();
    void showColumnSheet(const QString &fieldLabel);
    void readHeaders(const QString &path);
    void importSales();

    Row m_organization;
    ExcelImportState m_state;
    WorkingScreenFrame *m_frame = nullptr;
    QScrollArea *m_scroll = nullptr;
    FloatingMessageStack *m_messages = nullptr;
};

} // namespace torvane
