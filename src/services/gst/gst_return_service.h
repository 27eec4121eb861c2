#pragma once

#include "core/date_range.h"
#include "core/row.h"
#include "gst_worksheet.h"

#include <QDate>
#include <QStringList>

namespace torvane {

// The GST return worksheet of the signed-in owner and the requests on a period's stored return.
// The worksheet's sums come from the store in one read.
class GstReturnService
{
public:
    static const QStringList &returnTypes();

    // The twelve month labels of the organization's financial year, March first: "01.03.2025"
    // … "01.05.2024", "01.04.2024". A start date that is not day-month-year gives today's year.
    static QStringList periods(const Row &organization, const QDate &today);
    // The label of `today`'s month; when the year has ended its last month, when it has not
    // begun its first.
    static QString defaultPeriod(const Row &organization, const QDate &today);
    // April to March of the year those labels name.
    static DateRange financialYear(const Row &organization, const QDate &today);
    // The lines of the period's vouchers; of the whole financial year for an empty period.
    static GstWorksheet worksheet(
        const Row &organization, const QString &period, const QDate &today);

    // The lines the return reports: for GSTR-1 the outward supplies alone, since inward tax
    // belongs to GSTR-2 and GSTR-3B; every line for any other return.
    static GstWorksheet linesOf(const GstWorksheet &sheet, const QString &returnType);

    // "GSTR-1" for "GSTR-1 (Outward Supplies)".
    static QString returnCode(const QString &returnType);
    // The type the stored rows carry: "GSTR1", "GSTR2", "GSTR3", else the return code.
    static QString typeKey(const QString &returnType);
    // The organization map's id; throws when it has none.
    static QString organizationId(const Row &organization);

    // Marks the stored return filed; throws, saying so, when none is stored for the period.
    static void markFiled(
        const Row &organization, const QString &returnType, const QString &period);
    // Writes the stored return's entries as CSV under the export folder; returns the path.
    // Throws when none is stored for the period.
    static QString exportCsv(
        const Row &organization, const QString &returnType, const QString &period);
};

} // namespace torvane
