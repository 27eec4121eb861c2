/*
 * Keeps the owner's GST rates and turns a period's sales and purchases into stored GST returns.
 * Rate edits pass through rateValues, which checks and normalises the caller's map before it
 * reaches gst_rates. For a return, returnRows makes a row per taxed voucher, copiesForGstr3
 * repeats those rows under GSTR3, totalsOf sums them for the summary, and generateGSTREntries
 * swaps the whole set in as one unit. Marking, reading and exporting work on what is stored, so a
 * period has to be generated first. No state is held between calls; the user is looked up again
 * when a method needs one.
 */
#include "centralized_gst_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "core/money.h"
#include "core/row_values.h"
#include "core/zamko_logger.h"
#include "gst_period.h"
#include "services/base/gst_voucher_tax.h"
#include "services/base/organization_service.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"

#include <QHash>

#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

const QString kTaxGroup = QStringLiteral("Duties & Taxes");

// The columns a rate map gives, but for the owner and the HSN code.
Row rateValues(const Row &rate)
{
    // A bool becomes 1 or 0 and a missing flag becomes 0; a value of another type passes through
    // unchanged. An update writes this column too, so a map without the flag clears it.
    QVariant isDefault = rate.value("is_default");
    if (isDefault.isNull())
        isDefault = 0;
    else if (isDefault.typeId() == QMetaType::Bool)
        isDefault = isDefault.toBool() ? 1 : 0;
    // Three spellings of the key are accepted. A map with none of them gives 0, which passes the
    // range check below. Text that is no number would also read as 0 here; rateError is the check
    // that tells such text apart.
    const QVariant percentage
        = RowValues::first(rate, {"rate_percentage", "rate", "ratePercentage"});
    const double value = percentage.isNull() ? 0.0 : percentage.toDouble();
    if (value < 0 || value > 100)
        throw std::invalid_argument("Enter a rate from 0 to 100");
    const QVariant accountType = rate.value("account_type");
    // A blank type is stored as null. Such a rate matches neither "sale" nor "both", so
    // getSaleGstRates leaves it out.
    const QString gstType = rate.value("gst_type").toString().trimmed();
    return Row {
        {"rate_name", RowValues::first(rate, {"rate_name", "name", "rateName"})},
        {"rate_percentage", value},
        {"is_default", isDefault},
        {"account_type", accountType.isNull() ? QVariant(QStringLiteral("GST")) : accountType},
        {"gst_type", gstType.isEmpty() ? QVariant() : QVariant(gstType)},
    };
}

// What differs between the sales and the purchase side, so that returnRows can serve both. The
// table and column names are held by reference, so whatever a Source is built from must outlive
// it.
struct Source
{
    const QString &table;
    const QString &sundryTable;
    const QString &foreignKey;
    const char *gstrType;
    const char *voucherType;
};

const Source kOutward {
    TradeColumns::sales, TradeColumns::saleBillSundry, TradeColumns::saleId, "GSTR1", "SALE"};
const Source kInward {TradeColumns::purchases, TradeColumns::purchaseBillSundry,
    TradeColumns::purchaseId, "GSTR2", "PURCHASE"};

// One return row per voucher of the period with a taxable value and some tax.
RowList returnRows(const QString &user, const Source &source, const QString &organizationId,
    const QString &period, const GstPeriod &range, const GstVoucherTax::Natures &natures)
{
    // The range is half-open: a voucher dated range.first counts, one dated range.next does not.
    const RowList vouchers = SignedInOwner::from(source.table, user)
                                 .select("*")
                                 .gte(TradeColumns::voucherDate, range.first.toString(Qt::ISODate))
                                 .lt(TradeColumns::voucherDate, range.next.toString(Qt::ISODate))
                                 .order(TradeColumns::id, cloud::Order::Asc)
                                 .execute();
    if (vouchers.isEmpty())
        return {};

    // Postings that leave the tax columns empty carry their tax as bill-sundry rows.
    QVariantList untaxed;
    for (const Row &voucher : vouchers)
        if (!GstVoucherTax::hasTaxColumns(voucher))
            untaxed.append(voucher.value(TradeColumns::id));
    // One query fetches the sundry rows of all such vouchers, grouped here by voucher id. A
    // voucher with filled tax columns has no entry, and sundries.value(id) below then hands
    // ofVoucher an empty list.
    QHash<qint64, QVariantList> sundries;
    if (!untaxed.isEmpty()) {
        for (const Row &sundry : SignedInOwner::from(source.sundryTable, user)
                                     .select("*")
                                     .in(source.foreignKey, untaxed)
                                     .execute())
            sundries[sundry.value(source.foreignKey).toLongLong()].append(sundry);
    }

    RowList rows;
    for (const Row &voucher : vouchers) {
        const qint64 id = voucher.value(TradeColumns::id).toLongLong();
        const GstTaxes taxes = GstVoucherTax::ofVoucher(voucher, sundries.value(id), natures);
        const Money taxable = RowValues::money(
            RowValues::first(voucher, {TradeColumns::finalPrice, TradeColumns::totalItemAmount}));
        // One positive tax is enough: a voucher of 1000 with IGST 180 and no CGST or SGST stays.
        // One whose three taxes are all zero, or whose taxable value is zero or less, adds no row.
        if (taxable <= Money()
            || (taxes.cgst <= Money() && taxes.sgst <= Money() && taxes.igst <= Money()))
            continue;
        // The row id is built from the table's id, so sale 17 becomes "GSTR1_17" whatever its
        // voucher number says. The number goes to voucher_id, and a voucher without one gets
        // "SALE-17" there.
        const QString number = voucher.value(TradeColumns::voucherNumber).toString();
        const QVariant createdAt = voucher.value(TradeColumns::createdAt);
        rows.append(Row {
            {"id", QStringLiteral("%1_%2").arg(source.gstrType).arg(id)},
            {"organization_id", organizationId},
            {"gstr_type", source.gstrType},
            {"period", period},
            {"voucher_type", source.voucherType},
            {"voucher_id",
                number.isEmpty() ? QStringLiteral("%1-%2").arg(source.voucherType).arg(id)
                                 : number},
            {"taxable_value", taxable.toDouble()},
            {"cgst", taxes.cgst.toDouble()},
            {"sgst", taxes.sgst.toDouble()},
            {"igst", taxes.igst.toDouble()},
            {"transaction_date",
                createdAt.isNull() ? DateFormat::isoLocalNow() : createdAt.toString()},
        });
    }
    return rows;
}

// Repeats finished rows under the GSTR3 type with the same amounts. The prefixes keep the ids
// apart from the originals and the two sides apart from each other: "GSTR1_17" becomes
// "GSTR3_OUT_GSTR1_17", and its voucher type "SALE" becomes "OUTWARD_SALE".
RowList copiesForGstr3(const RowList &rows, const QString &idPrefix, const QString &typePrefix)
{
    RowList copies;
    // Each row is taken by value, since the caller still needs the originals with their own id and
    // type.
    for (Row row : rows) {
        row.insert("id", idPrefix + row.value("id").toString());
        row.insert("gstr_type", "GSTR3");
        row.insert("voucher_type", typePrefix + row.value("voucher_type").toString());
        copies.append(row);
    }
    return copies;
}

struct Totals
{
    Money taxable;
    Money tax;
};

// Adds up taxable values and the three taxes together. Two rows of 1000 with CGST 90 and SGST 90,
// and of 500 with IGST 90, give taxable 1500 and tax 270. No rows give zero for both.
Totals totalsOf(const RowList &rows)
{
    Totals totals;
    for (const Row &row : rows) {
        totals.taxable += RowValues::money(row.value("taxable_value"));
        totals.tax += RowValues::money(row.value("cgst")) + RowValues::money(row.value("sgst"))
            + RowValues::money(row.value("igst"));
    }
    return totals;
}

} // namespace

// Translates a stored rate's column names into the keys callers read. Name and percentage each go
// out under two keys, and rateValues accepts either of them when the map comes back for saving.
Row CentralizedGSTService::rateMap(const Row &row)
{
    const QVariant isDefault = row.value("is_default");
    return Row {
        {"id", row.value("id")},
        {"name", row.value("rate_name")},
        {"rateName", row.value("rate_name")},
        {"rate", row.value("rate_percentage")},
        {"ratePercentage", row.value("rate_percentage")},
        {"hsnCode", row.value("hsn_code")},
        {"isDefault", isDefault.typeId() == QMetaType::Bool && isDefault.toBool()},
        {"gst_type", row.value("gst_type")},
        {"account_type", row.value("account_type")},
    };
}

RowList CentralizedGSTService::getGstRates()
{
    const auto user = OrganizationService::getCurrentUser();
    if (!user)
        return {};
    RowList maps;
    // Nulls are placed last explicitly because PostgreSQL puts them first in a descending order,
    // which would set rates without a flag or percentage ahead of the default ones.
    for (const Row &row : SignedInOwner::from("gst_rates", user->id)
                              .select("*")
                              .order("is_default", cloud::Order::Desc, cloud::Nulls::Last)
                              .order("rate_percentage", cloud::Order::Desc, cloud::Nulls::Last)
                              .execute())
        maps.append(rateMap(row));
    return maps;
}

RowList CentralizedGSTService::getSaleGstRates()
{
    const auto user = OrganizationService::getCurrentUser();
    if (!user)
        return {};
    // These rows skip rateMap, so callers find the percentage under "rate_percentage" and not
    // under "rate" or "ratePercentage".
    return SignedInOwner::from("gst_rates", user->id)
        .select("*")
        .in("gst_type", QVariantList {QStringLiteral("sale"), QStringLiteral("both")})
        .order("is_default", cloud::Order::Desc, cloud::Nulls::Last)
        .order("rate_percentage", cloud::Order::Desc, cloud::Nulls::Last)
        .execute();
}

void CentralizedGSTService::addGstRate(const Row &rate)
{
    const QString user = SignedInOwner::requireUserId();
    // The range check in here throws before anything is written. The insert below does not go
    // through SignedInOwner, so the row has to carry user_id itself.
    Row values = rateValues(rate);
    values.insert("user_id", user);
    const QVariant hsn = RowValues::first(rate, {"hsn_code", "hsnCode"});
    values.insert("hsn_code", hsn.isNull() ? QVariant(QString("")) : hsn);
    db().from("gst_rates").insert(values).execute();
}

void CentralizedGSTService::updateGstRate(const QVariant &id, const Row &rate)
{
    const QString user = SignedInOwner::requireUserId();
    // All five columns of rateValues are written, not just the ones the map holds: a map without a
    // name or percentage overwrites the stored one with null or 0. Callers therefore pass the
    // complete rate.
    Row values = rateValues(rate);
    const QVariant hsn = RowValues::first(rate, {"hsn_code", "hsnCode"});
    if (!hsn.isNull())
        values.insert("hsn_code", hsn);
    SignedInOwner::from("gst_rates", user).update(values).eq("id", id).execute();
}

void CentralizedGSTService::deleteGstRate(const QVariant &id)
{
    const QString user = SignedInOwner::requireUserId();
    SignedInOwner::from("gst_rates", user).remove().eq("id", id).execute();
}

// Checks text before it becomes a number, with the same bounds as rateValues, so 0 and 100 both
// pass. Parsing follows the C locale: "18.5" is accepted, while "18,5" is answered as not a valid
// number.
std::optional<QString> CentralizedGSTService::rateError(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Enter GST rate");
    bool ok = false;
    const double rate = text.toDouble(&ok);
    if (!ok)
        return QStringLiteral("Enter a valid number");
    if (rate < 0 || rate > 100)
        return QStringLiteral("Enter a rate from 0 to 100");
    return std::nullopt;
}

RowList CentralizedGSTService::getGSTAccounts()
{
    if (!SupabaseService::isAuthenticated())
        return {};
    // Being signed out is an ordinary empty answer here, settled before the query so that nothing
    // is logged for it.
    const auto user = SupabaseService::getCurrentUserId();
    if (!user || user->isEmpty())
        return {};
    try {
        return SignedInOwner::from("accounts", *user)
            .select("*")
            .eq("group_account", kTaxGroup)
            .order("account_name", cloud::Order::Desc, cloud::Nulls::Last)
            .execute();
    } catch (const std::exception &error) {
        ZamkoLogger::error(
            QStringLiteral("Error fetching GST accounts: ") + QString::fromUtf8(error.what()),
            QStringLiteral("CentralizedGSTService"));
        return {};
    }
}

void CentralizedGSTService::generateGSTREntries(
    const QString &organizationId, const QString &period)
{
    if (organizationId.trimmed().isEmpty())
        throw std::invalid_argument("Organization id is required for a GST return");
    // The organization, the period label and the user are all checked before the first voucher is
    // read, so a bad call costs no query on the trade tables and leaves the stored return alone.
    const GstPeriod range = GstPeriod::parse(period);
    const QString user = SignedInOwner::requireUserId();

    // Read once and shared by both sides, so sales and purchases are split by the same natures.
    const GstVoucherTax::Natures natures = GstVoucherTax::natures(user);

    const RowList outward = returnRows(user, kOutward, organizationId, period, range, natures);
    const RowList inward = returnRows(user, kInward, organizationId, period, range, natures);
    // A copy, so outward and inward stay as returnRows built them for the GSTR3 copies and the
    // totals.
    RowList all = outward + inward;
    all += copiesForGstr3(outward, QStringLiteral("GSTR3_OUT_"), QStringLiteral("OUTWARD_"));
    all += copiesForGstr3(inward, QStringLiteral("GSTR3_IN_"), QStringLiteral("INWARD_"));
    for (Row &row : all)
        row.insert("user_id", user);

    // Totals come from the two original lists and not from the combined one, where each voucher
    // stands twice, once under its own type and once under GSTR3.
    const Totals out = totalsOf(outward);
    const Totals in = totalsOf(inward);
    // The net is output tax less input tax: 270 collected and 180 paid give 90. It goes negative
    // when purchases carry more tax than sales.
    const Row summary {
        {"user_id", user},
        {"organization_id", organizationId},
        {"period", period},
        {"outward_taxable", out.taxable.toDouble()},
        {"outward_tax", out.tax.toDouble()},
        {"inward_taxable", in.taxable.toDouble()},
        {"inward_tax", in.tax.toDouble()},
        {"net_tax_payable", (out.tax - in.tax).toDouble()},
    };

    try {
        // A regeneration replaces the period's return and summary, or leaves both as they were.
        db().atomically([&] {
            // Old rows go first, inside the same unit as the inserts. Without the deletes a second
            // run for the period would add its rows beside the earlier ones.
            SignedInOwner::from("gstr_entries", user)
                .remove()
                .eq("organization_id", organizationId)
                .eq("period", period)
                .execute();
            SignedInOwner::from("gstr3b_summary", user)
                .remove()
                .eq("organization_id", organizationId)
                .eq("period", period)
                .execute();
            // A period without taxed vouchers has nothing to insert here, but it still gets its
            // summary row, with zeros throughout.
            if (!all.isEmpty())
                db().from("gstr_entries").insert(all).execute();
            db().from("gstr3b_summary").insert(summary).execute();
        });
    } catch (const std::exception &error) {
        // Logged and passed on, so the caller learns that the period was not rebuilt.
        ZamkoLogger::error(
            QStringLiteral("GST return generation failed: ") + QString::fromUtf8(error.what()),
            QStringLiteral("GSTRService"));
        throw;
    }
}

int CentralizedGSTService::markGSTRFiled(
    const QString &organizationId, const QString &gstrType, const QString &period)
{
    const QString user = SignedInOwner::requireUserId();
    const bool summary = gstrType == kSummaryType;
    // Mark a return after its last generation: generateGSTREntries deletes the marked rows, and
    // the ones it inserts carry no filing_status.
    auto query = SignedInOwner::from(summary ? "gstr3b_summary" : "gstr_entries", user)
                     .update(Row {{"filing_status", "FILED"}})
                     .eq("organization_id", organizationId)
                     .eq("period", period);
    // The summary table holds one kind of return and its rows are written without gstr_type, so
    // this filter applies to gstr_entries only.
    if (!summary)
        query.eq("gstr_type", gstrType);
    // The update hands back the ids of the rows it changed, and their number is the result. Zero
    // means that nothing is stored for this organization, type and period.
    return int(query.select("id").execute().size());
}

RowList CentralizedGSTService::readReturn(
    const QString &organizationId, const QString &gstrType, const QString &period)
{
    const QString user = SignedInOwner::requireUserId();
    const bool summary = gstrType == kSummaryType;
    auto query = SignedInOwner::from(summary ? "gstr3b_summary" : "gstr_entries", user)
                     .select("*")
                     .eq("organization_id", organizationId)
                     .eq("period", period);
    if (!summary)
        query.eq("gstr_type", gstrType);
    return query.order("id", cloud::Order::Asc).execute();
}

RowList CentralizedGSTService::getGSTRData(
    const QString &organizationId, const QString &gstrType, const QString &period)
{
    // Turns every failure into an empty list, being signed out included. A caller that must tell a
    // failed read from an empty return uses readReturn.
    try {
        return readReturn(organizationId, gstrType, period);
    } catch (const std::exception &) {
        return {};
    }
}

Row CentralizedGSTService::exportGSTRData(
    const QString &organizationId, const QString &gstrType, const QString &period)
{
    // Reads through getGSTRData, so a failed read also exports as total_entries 0 with an empty
    // list.
    const RowList entries = getGSTRData(organizationId, gstrType, period);
    QVariantList list;
    for (const Row &entry : entries)
        list.append(entry);
    return Row {
        {"gstr_type", gstrType},
        {"period", period},
        {"total_entries", entries.size()},
        {"entries", list},
        {"exported_at", DateFormat::isoLocalNow()},
    };
}

} // namespace torvane
