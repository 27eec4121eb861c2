#pragma once

#include "core/row.h"

#include <QVariantList>

class QWidget;

namespace torvane {

class BottomSheet;

// The read-only sheets a sales or purchase review row opens from its cells. Each opens on the
// navigator of `context` and returns the sheet (null without one).
class BusyLineSheets
{
public:
    // Broker and transport; for sales also the e-way bill and e-invoice.
    static BottomSheet *additionalDetails(QWidget *context, const Row &row, bool sales);
    // The message "No sundry charges found" instead of a sheet for no entries.
    static BottomSheet *sundryDetails(QWidget *context, const QVariantList &entries);
    static BottomSheet *itemDescription(QWidget *context, const Row &row);
    static BottomSheet *itemDetails(QWidget *context, const Row &row);
    static BottomSheet *billingDetails(QWidget *context, const Row &row);
};

} // namespace torvane
