#pragma once

#include "core/csv.h"
#include "core/row.h"

#include <QList>
#include <QStringList>

namespace torvane {

// The GSTR-1 return in the columns of the GST portal's offline B2B sheet, each tax beside them:
// one record per invoice to a recipient with a GSTIN, then the invoices to recipients without
// one summed by place of supply and rate. The figures are the stored return's; the recipient,
// date, value and place come from the sales it names.
class Gstr1Sheet
{
public:
    static const QStringList &columns();
    // The records under the heading, from a period's stored GSTR1 rows. A failed read raises.
    static QList<QList<Csv::Field>> records(const RowList &entries, const Row &organization);
};

} // namespace torvane
