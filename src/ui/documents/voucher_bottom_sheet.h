#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

// The sheet VoucherViewScreen opens: a header with the voucher's type, number, edit, delete,
// the "Detail" switch and close, over its summary or its lines. It first shows the caller's
// map and loads the stored voucher with its lines by number and type; what the load finds is
// what the lines, the accounts, edit and delete then use.
class VoucherBottomSheet : public QWidget
{
    Q_OBJECT

public:
    VoucherBottomSheet(const Row &voucher, const Row &organization, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isDetailed() const { return m_detailed; }
    // The loaded voucher once there is one, else the caller's map.
    Row shownData() const { return m_loaded.value_or(m_voucher); }

    // The screen that edits a voucher of this type; empty for a type no screen edits.
    static QString editScreenFor(const QString &type);

signals:
    void loaded();

private:
    void buildHeader(QVBoxLayout *column);
    void load();
    void showBody();
    void setDetailed(bool detailed);
    void editVoucher();
    void deleteVoucher();
    void performDelete(const QString &transactionId);

    Row m_voucher;
    Row m_organization;
    std::optional<Row> m_loaded;
    bool m_loading = true;
    bool m_detailed = false;
    QLabel *m_title;
    QLabel *m_number;
    QLabel *m_mark;
    QPushButton *m_delete;
    QCheckBox *m_detailSwitch;
    QStackedWidget *m_body;
};

} // namespace torvane
