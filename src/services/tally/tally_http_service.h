#pragma once

#include "core/row.h"

#include <QByteArray>
#include <QString>

namespace torvane {

// The client of Tally's XML server: it posts one request envelope per report and reads the
// company, the masters and the vouchers of a period from the replies, through the native
// parser when it is there and the XML reader otherwise. It reads and stores nothing else.
//
// Every operation blocks until Tally answers (screens run them with runAsync). Results are
// maps: `success` true with the kind's list under the kind's key and `count`, or `success`
// false with `error`. Only sendRequest and parseCompanyResponse throw. Days are texts passed to
// Tally as given (the screen gives "1-4-2024" and "31-3-2025"); the voucher requests turn them into
// Tally dates.
class TallyHTTPService
{
public:
    // The reply body as UTF-8 text, decoded by the charset it declares (Latin-1 without one).
    // Throws TallyError "Failed to connect to Tally: <cause>" when no usable reply comes back.
    static QByteArray sendRequest(const QString &envelope);
    static bool checkTallyConnection();
    // "1-4-2024", "2024-4-1" and "01/04/2024" become "20240401"; other texts stay as they are.
    static QString convertToTallyDate(const QString &day);

    static Row fetchVouchers(const QString &firstDay, const QString &lastDay);
    static Row fetchSales(const QString &firstDay, const QString &lastDay);
    static Row fetchPurchases(const QString &firstDay, const QString &lastDay);
    static Row fetchReceipts(const QString &firstDay, const QString &lastDay);
    // Month summaries in the reply are dated in the financial year of `firstDay`.
    static Row parseVouchersResponse(const QByteArray &reply, const QString &firstDay = {});

    // `success` true and `company`, the company map, or `success` false and `error`.
    static Row fetchCompanyInfo();
    // `success` true and `company`; throws TallyError for a reply that does not read.
    static Row parseCompanyResponse(const QByteArray &reply);

    static Row fetchLedgers();
    static Row fetchGroups();
    static Row parseLedgersResponse(const QByteArray &reply);
    static Row parseGroupsResponse(const QByteArray &reply);

    static Row fetchItems();
    static Row fetchUnits();
    // Godowns named only in vouchers are looked for in the vouchers of the period given.
    static Row fetchGodowns(const QString &firstDay, const QString &lastDay);
    static Row parseItemsResponse(const QByteArray &reply);
    static Row parseUnitsResponse(const QByteArray &reply);
    static Row parseGodownsResponse(const QByteArray &reply);

    static Row fetchEmployees();
    static Row fetchAttendanceRegister(const QString &firstDay, const QString &lastDay);
    static Row fetchPayrollSummary(const QString &firstDay, const QString &lastDay);
    static Row fetchCostCenters();
    static Row parseEmployeesResponse(const QByteArray &reply);
    static Row parseAttendanceResponse(const QByteArray &reply);
    static Row parsePayrollSummaryResponse(const QByteArray &reply);
    static Row parseCostCentersResponse(const QByteArray &reply);

    // Reads the groups, ledgers and vouchers of the period and says how many records Tally
    // holds: `success`, `totalImported` and `message`, or `success` false and `error`. Nothing
    // is stored.
    static Row syncAllData(const QString &firstDay, const QString &lastDay);
    static Row countRecords(const RowList &groups, const RowList &ledgers, const RowList &vouchers);

private:
    static Row extractItemsFromMasterData();
    static Row extractUnitsFromItems();
    static Row extractGodownsFromVouchers(const QString &firstDay, const QString &lastDay);
    static Row extractEmployeesFromMasterData();
    static Row extractPayrollFromVouchers(const QString &firstDay, const QString &lastDay);
    static Row extractCostCentersFromMasterData();
};

} // namespace torvane
