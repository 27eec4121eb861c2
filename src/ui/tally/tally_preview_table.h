#pragma once

#include "core/row.h"
#include "core/row_table.h"

#include <QWidget>

#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QStackedWidget;

namespace torvane {

class CentralizedDataTable;

// The "Data Preview Table" of the Tally sync screen: the view buttons, the kind and voucher-type
// chips, the badges and the rows of the chosen table kind over the preview data. It keeps the
// chosen kind and voucher type; the rows are made again only when the data, the kind or the
// voucher type change.
class TallyPreviewTable : public QWidget
{
    Q_OBJECT

public:
    explicit TallyPreviewTable(QWidget *parent = nullptr);

    // `data` absent: only "No preview data available". The rows are made again from `data`.
    void setPreview(const std::optional<Row> &data, bool loading);
    // While loading, the rows give way to placeholder rows.
    void setLoading(bool loading);
    void setKind(const QString &kind, const std::optional<QString> &voucherType);

    QString kind() const { return m_kind; }
    std::optional<QString> voucherType() const { return m_voucherType; }
    const RowTable &rows() const { return *m_rows; }
    CentralizedDataTable *table() const { return m_table; }

private:
    void rebuildRows();
    void refreshView();
    void rebuildTitleBar();
    void chooseTransaction(const QString &kind);
    QWidget *viewButton(const QString &label);
    // `tone` is the badge's fill: "emerald", "blueGrey" or "link".
    QWidget *badge(const QString &text, const QString &objectName, const char *tone);

    std::optional<Row> m_data;
    bool m_loading = false;
    QString m_kind = QStringLiteral("PeriodWise");
    std::optional<QString> m_voucherType = QStringLiteral("All");
    std::shared_ptr<const RowTable> m_rows = std::make_shared<const RowTable>();

    QStackedWidget *m_pages;
    QWidget *m_titleBar;
    QHBoxLayout *m_titleRow;
    CentralizedDataTable *m_table;
};

} // namespace torvane
