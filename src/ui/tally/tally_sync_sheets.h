#pragma once

#include "core/row.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class QWidget;

namespace torvane {

class BottomSheet;

// The sheets and dialogs of the Tally sync screen. Each opens on the navigator of `context` and
// returns the sheet at once (null without a navigator); choices come back through callbacks.
class TallySyncSheets
{
public:
    static BottomSheet *connectionFailed(QWidget *context);
    static BottomSheet *troubleshootingGuide(QWidget *context);
    // Ten years from five before the current calendar year, the chosen one highlighted.
    static BottomSheet *financialYears(
        QWidget *context, int currentYear, int chosen, std::function<void(int)> onChosen);
    static BottomSheet *masterKinds(QWidget *context, std::function<void(QString)> onChosen);
    static BottomSheet *transactionKinds(QWidget *context, std::function<void(QString)> onChosen);
    static BottomSheet *voucherTypes(QWidget *context, std::function<void(QString)> onChosen);
    static BottomSheet *tableConfiguration(QWidget *context);
    // The snack bar "No sundry charges found" instead of a sheet for no entries.
    static BottomSheet *sundryDetails(QWidget *context, const QVariantList &entries);
    // The ledgers whose group or name contains `accountName`, in any case.
    static BottomSheet *ledgerDetails(
        QWidget *context, const QString &accountName, const RowList &ledgers);
    static RowList matchingLedgers(const QString &accountName, const RowList &ledgers);
};

} // namespace torvane
