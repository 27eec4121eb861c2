#pragma once

#include "ui/tables/table_column_config.h"

#include <QColor>
#include <QString>

class QWidget;

namespace torvane {

// Small pieces the account-side master screens build their forms and tables from.
class MasterWidgets
{
public:
    // A rounded table chip ("tableChip") in `color` on a light tint of `fill` (of `color` when
    // `fill` is invalid).
    static QWidget *chip(const QString &text, const QColor &color, const QColor &fill = {});
    // The same chip on a fainter tint, edged in `color`.
    static QWidget *outlinedChip(const QString &text, const QColor &color);
    static TableColumnConfig column(
        const QString &label, const QString &key, int flex, bool numeric = false);
    // Two fields sharing a row in equal halves; without `right`, the right half stays empty.
    static QWidget *sideBySide(QWidget *left, QWidget *right = nullptr);
};

} // namespace torvane
