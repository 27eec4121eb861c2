#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// One save of the sales form, taken from the form when "Save" is confirmed, in the order
// SalesService::saveSale takes it. run() makes the number check (a check that cannot be made
// refuses), looks up product and account ids by exact name, saves an edited sale that no
// longer exists as a new one, and saves. Run off the UI thread.
struct SalesSaveRequest
{
    QString party;
    RowList billSundries;
    Row organization;
    Row eInvoice;
    Row eWayBill;
    QString gstNature;
    RowList items;
    QString materialCentre;
    QString notes;
    Row transport;
    QDateTime date;
    QString number;
    std::optional<QString> editingNumber;
    std::optional<QString> editingSaleId;

    struct Outcome
    {
        std::optional<QString> refusal; // shown instead; nothing was written
        Row result; // the service's answer
    };

    static Outcome run(SalesSaveRequest request);
};

} // namespace torvane
