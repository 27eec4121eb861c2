#pragma once

#include "core/row.h"
#include "ui/foundation/app_theme.h"
#include "ui/tables/table_column_config.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace torvane {

class BottomSheet;

// The parts of the account master's "All Accounts" tab: its columns, the type filter sheet, the
// delete dialog and the sheets that refuse or redirect an action.
class WindowAccountManagementList
{
public:
    static QList<TableColumnConfig> columns();
    static AppTheme::Role typeRole(const QString &typeText);
    // "₹1,250.50 Cr" for -1250.5, as the ledgers write a balance.
    static QString balanceText(double value);
    // "₹-1,250.50": the delete dialog keeps the sign.
    static QString signedBalanceText(double value);

    static BottomSheet *showTypeFilter(
        QWidget *context, const QString &current, std::function<void(const QString &)> onChosen);
    // `action` is "edit", "delete" or "toggle status of".
    static BottomSheet *showNotAllowed(QWidget *context, const QString &action);
    static BottomSheet *showBankRedirect(QWidget *context, const QString &action);
    static BottomSheet *showTransportRedirect(QWidget *context, const QString &action);
    // `onConfirm` runs only on "Delete <kind> Account", which an account in use does not offer.
    static BottomSheet *showDeleteDialog(
        QWidget *context, const Row &display, bool inUse, std::function<void()> onConfirm);
};

} // namespace torvane
