#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// GST rates, tax accounts and the stored GST returns of the signed-in owner. A return is the
// set of `gstr_entries` rows with one organization, one type and one period.
class CentralizedGSTService
{
public:
    // Rate maps, default rates first, then highest rate first; empty when signed out;
    // cloud errors reach the caller.
    static RowList getGstRates();
    // The rates a sale may carry (`gst_type` "sale" or "both"), as stored, in the order of
    // getGstRates; empty when signed out; cloud errors reach the caller.
    static RowList getSaleGstRates();
    // Throws "User not authenticated" when signed out, and for a rate outside 0 to 100.
    static void addGstRate(const Row &rate);
    // Writes the owner's rate `id`: name, rate, GST type, default flag and account type; the
    // stored HSN code stays unless the map carries one. Throws as addGstRate does.
    static void updateGstRate(const QVariant &id, const Row &rate);
    static void deleteGstRate(const QVariant &id);
    // The form's complaint about a typed rate: empty, not a number, or outside 0 to 100.
    static std::optional<QString> rateError(const QString &typed);
    // Accounts of "Duties & Taxes", Z to A; empty when signed out or on any error (logged).
    static RowList getGSTAccounts();

    // Rebuilds the organization's GSTR1, GSTR2 and GSTR3 rows and its GSTR-3B summary for the
    // period from the sales and purchases dated in it, as one unit: on any failure the error
    // reaches the caller and the period's stored rows stay as they were. Throws for an empty
    // organization id, a period label that names no month, or when signed out.
    static void generateGSTREntries(const QString &organizationId, const QString &period);
    // The type the GSTR-3B return goes by: the period's one `gstr3b_summary` row, not rows of
    // `gstr_entries`.
    static inline const QString kSummaryType = QStringLiteral("GSTR-3B");

    // The number of rows marked; cloud errors reach the caller.
    static int markGSTRFiled(
        const QString &organizationId, const QString &gstrType, const QString &period);
    // The stored return's rows in the order stored; cloud errors reach the caller.
    static RowList readReturn(
        const QString &organizationId, const QString &gstrType, const QString &period);
    // Empty on any failure.
    static RowList getGSTRData(
        const QString &organizationId, const QString &gstrType, const QString &period);
    // {gstr_type, period, total_entries, entries, exported_at}; writes nothing.
    static Row exportGSTRData(
        const QString &organizationId, const QString &gstrType, const QString &period);

    static Row rateMap(const Row &row);
};

} // namespace torvane
