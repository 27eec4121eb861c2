#pragma once

#include <QWidget>

#include <functional>

namespace torvane {

struct ExcelImportState;

// The card below the file upload once files are picked: the mapping rows of the chosen import
// type with their sample values, the data preview and the "Start Import" button.
class ColumnMappingPanel : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> autoMap;
        std::function<void(const QString &fieldLabel)> chooseColumn;
        std::function<void()> start;
    };

    ColumnMappingPanel(
        const ExcelImportState &state, const Actions &actions, QWidget *parent = nullptr);

    static constexpr int kPreviewColumns = 10;

private:
    QWidget *mappingSections(const ExcelImportState &state, const Actions &actions);
    QWidget *preview(const ExcelImportState &state);
};

} // namespace torvane
