#pragma once

#include "core/row.h"
#include "core/row_table.h"
#include "services/imports/busy/busy_export.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;

namespace torvane {

class BottomSheet;
class CentralizedDataTable;

// The review table of a read Busy batch: the view buttons, the kind sheets, the table
// configuration with the import start, and the rows of one table kind at a time. The rows are
// made again only when the batch or the kind changes; a running import moves only the marks
// on the records it has handled and the one it works on.
//
// Kinds with rows of their own are shaped by BusyReviewRows::rowsFor and laid out by
// columnsFor; a kind without a layout of its own falls back to the general one (the first
// three values under "Name", "Type" and "Amount").
class TableViewWidget : public QWidget
{
    Q_OBJECT

public:
    struct Callbacks
    {
        std::function<void(const QString &kind)> selectKind;
        std::function<void()> startImport;
        // The user picked a parent for the group at `position` of the batch's groups.
        std::function<void(int position, const QString &parent)> chooseParent;
    };
    struct Marks
    {
        bool running = false;
        QHash<QString, int> handled; // per batch list, how many of its records are done
        QString currentList;
        int currentPosition = -1;
    };
    enum class Mark { None, Done, Current };

    static inline const QString kParentMessage
        = QStringLiteral("Please select parent group for all group accounts before importing");

    explicit TableViewWidget(Callbacks callbacks, QWidget *parent = nullptr);

    void setData(const BusyExport &records, const QStringList &contraNumbers,
        const std::optional<QString> &financialYear);
    void setKind(const QString &kind);
    void setMarks(const Marks &marks);

    QString kind() const { return m_kind; }
    // The rows of a kind not kept as a table (the trade kinds are, see rowCount).
    const RowList &rows() const { return m_rows; }
    int rowCount() const;
    CentralizedDataTable *table() const { return m_table; }
    Mark markOf(int row) const;
    // The summary chips beside the record count, for the trade and cash kinds.
    QStringList chipTexts() const;
    // Holds unless the kind is "Group Accounts" and a group has no usable parent.
    bool validateGroupAccountsParentGroups() const;

    BottomSheet *showMasterSheet();
    BottomSheet *showTransactionsSheet();
    BottomSheet *showTableConfiguration();

private:
    void rebuildRows();
    void refreshView();
    void rebuildTitleBar();
    QWidget *viewButton(const QString &label);
    void openSettings();
    void startFromSheet(BottomSheet *sheet);
    void showValidationError();
    void showParentPicker(int position, const QString &current);
    QWidget *parentCell(const Row &row);

    Callbacks m_callbacks;
    BusyExport m_records;
    QStringList m_contraNumbers;
    std::optional<QString> m_financialYear;
    QString m_kind = QStringLiteral("PeriodWise");
    RowList m_rows;
    // The sales or purchase rows, many to a voucher, laid out only as they come into view.
    std::shared_ptr<const RowTable> m_tradeRows;
    Marks m_marks;

    QWidget *m_titleBar;
    QHBoxLayout *m_titleRow;
    CentralizedDataTable *m_table;
};

} // namespace torvane
