#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

namespace torvane {

class BottomSheet;
class SpreadsheetColumnMapping;

// "Map <field>": "None (Skip this field)" and every column header; a column another field holds
// is shown "Already mapped" and cannot be chosen. A choice finishes the sheet with a map whose
// "column" is the header, or null for none.
class ColumnSelectionSheet : public QWidget
{
    Q_OBJECT

public:
    ColumnSelectionSheet(const QString &fieldLabel, const std::optional<QString> &current,
        const QStringList &headers, const SpreadsheetColumnMapping &mapping,
        QWidget *parent = nullptr);

    static BottomSheet *open(QWidget *context, const QString &fieldLabel,
        const std::optional<QString> &current, const QStringList &headers,
        const SpreadsheetColumnMapping &mapping);
};

} // namespace torvane
