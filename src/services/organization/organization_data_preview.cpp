/*
 * Reads back what the cloud holds for an organization and reshapes it for display. The load method
 * first finds the organization row and turns it into a company map; without one it throws. It then
 * fills the lists one after another, announcing each step. Owners, parent groups and roles go
 * through readOwn, which turns a failed read into an empty list, while the GST rates are read
 * without such a net. The bank and tax lists are filtered from the accounts already loaded, so
 * accounts must be read before them.
 */
#include "organization_data_preview.h"

#include "services/base/organization_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "services/base/signed_in_owner.h"
#include "services/ledger/account_service.h"
#include "services/masters/billsundry_service.h"
#include "services/masters/material_center_service.h"
#include "services/masters/units_service.h"

#include <stdexcept>

namespace torvane {

namespace {

// Reads a stored 1/0 flag: 1, true and the text "1" give true, while 0, 2, null and a missing
// column give false.
bool isOne(const QVariant &value)
{
    return value.isValid() && !value.isNull() && value.toInt() == 1;
}

// Reads the user's own rows of one table, narrowed to one organization when byOrganization is set;
// otherwise kbzId is ignored. A failure is logged and gives an empty list, so one unreadable table
// does not stop the preview.
RowList readOwn(const QString &table, const QString &columns, const QString &userId,
    const QString &kbzId, bool byOrganization)
{
    try {
        auto query = SignedInOwner::from(table, userId).select(columns);
        if (byOrganization)
            query.eq(QStringLiteral("kbz_id"), kbzId);
        return query.execute();
    } catch (const std::exception &error) {
        // Underscores become spaces for the message, so parent_group_accounts is reported as
        // "parent group accounts".
        Console::print(QStringLiteral("Failed to load %1: %2")
                           .arg(QString(table).replace('_', ' '), QString::fromUtf8(error.what())));
        return {};
    }
}

// Keeps the accounts whose group name matches exactly, including case, in their original order.
RowList inGroup(const RowList &accounts, const QString &group)
{
    RowList out;
    for (const Row &account : accounts)
        if (account.value(QStringLiteral("group_account")).toString() == group)
            out << account;
    return out;
}

} // namespace

Row OrganizationDataPreview::companyMap(const Row &row)
{
    // Each pair is the preview's key followed by the column it is read from. A new plain field
    // needs only a new pair here.
    static const char *const texts[][2] = {
        {"organizationId", "kbz_id"},
        {"organizationName", "company_name"},
        {"printName", "print_name"},
        {"selectedIndustryType", "industry_type"},
        {"address", "address"},
        {"city", "city"},
        {"state", "state"},
        {"country", "country"},
        {"pincode", "pincode"},
        {"telNo", "phone"},
        {"redodivuEmail", "email"},
        {"financialYearStartDate", "financial_year_start"},
        {"currencySymbol", "currency"},
        {"gstinNumber", "gst_number"},
        {"gstCategory", "gst_category"},
        {"gstRegistrationType", "gst_registration_type"},
        {"compositionPercentage", "composition_percentage"},
        {"eCommerceGSTIN", "ecommerce_gstin"},
        {"createdAt", "created_at"},
    };
    Row map;
    for (const auto &t : texts) {
        const QVariant value = row.value(QLatin1String(t[1]));
        // Missing and null columns are left out of the map, so a reader must expect absent keys.
        if (value.isValid() && !value.isNull())
            map.insert(QLatin1String(t[0]), value);
    }
    // The three flags are entered even when their columns are missing. The map is therefore never
    // empty, and load relies on that to tell whether a row was found.
    map.insert(QStringLiteral("enableGST"), isOne(row.value(QStringLiteral("gst_enabled"))));
    map.insert(QStringLiteral("isCompositionDealer"),
        isOne(row.value(QStringLiteral("is_composition_dealer"))));
    map.insert(QStringLiteral("isECommerceOperator"),
        isOne(row.value(QStringLiteral("is_ecommerce_operator"))));
    return map;
}

RowList OrganizationDataPreview::gstRateMaps()
{
    // Without a signed-in user the result is empty, but a failing query throws to the caller.
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    RowList maps;
    for (const Row &row : SignedInOwner::from(QStringLiteral("gst_rates"), *userId)
                              .select(QStringLiteral("*"))
                              .order(QStringLiteral("is_default"), cloud::Order::Desc)
                              .order(QStringLiteral("rate_percentage"), cloud::Order::Desc)
                              .execute())
        maps << Row {{"id", row.value("id")}, {"name", row.value("rate_name")},
            {"rateName", row.value("rate_name")}, {"rate", row.value("rate_percentage")},
            {"ratePercentage", row.value("rate_percentage")}, {"hsnCode", row.value("hsn_code")},
            {"isDefault",
                row.value("is_default").typeId() == QMetaType::Bool
                    && row.value("is_default").toBool()}};
    return maps;
}

OrganizationDataPreview::Data OrganizationDataPreview::load(
    const QString &organizationId, const std::function<void(const QString &)> &step)
{
    // An empty step function is allowed; the messages are then dropped.
    const auto report = [&step](const char *message) {
        if (step)
            step(QString::fromUtf8(message));
    };
    report("Loading company details...");
    Data data;
    std::optional<QString> userId;
    try {
        // A user id is used only while the service reports an authenticated session. Otherwise it
        // stays empty and no row is looked up.
        userId = SupabaseService::isAuthenticated() ? SupabaseService::getCurrentUserId()
                                                    : std::nullopt;
        if (userId) {
            const RowList rows = OrganizationService::getOrganizationsByUserId(*userId);
            // The first row is the fallback: it stays chosen when the id is empty or matches no
            // row. With rows A and B, asking for B picks B, and asking for nothing picks A. The
            // pointer refers into rows, so it must not outlive that list.
            const Row *chosen = rows.isEmpty() ? nullptr : &rows.first();
            for (const Row &row : rows)
                if (!organizationId.isEmpty()
                    && row.value(QStringLiteral("kbz_id")).toString() == organizationId) {
                    chosen = &row;
                    break;
                }
            if (chosen)
                data.company = companyMap(*chosen);
        }
    } catch (const std::exception &error) {
        // The cause goes to the console only. The company map stays empty, and the check below
        // raises the one error callers see.
        Console::print(QStringLiteral("Failed to load from Supabase: %1")
                           .arg(QString::fromUtf8(error.what())));
    }
    // Passing this check also proves that userId holds a value, since the map is filled only
    // inside the branch that tested it. The dereferences below depend on that.
    if (data.company.isEmpty())
        throw std::runtime_error(
            QStringLiteral("Exception: Failed to load company data from Supabase for ID: %1")
                .arg(organizationId)
                .toStdString());

    report("Loading owners...");
    // The password hash stays in the cloud.
    data.owners = readOwn(QStringLiteral("owner_profiles"),
        QStringLiteral("id, kbz_id, owner_id, owner_name, owner_phone, owner_index, created_at"),
        *userId, organizationId, true);
    report("Loading accounts...");
    // Kept for the whole load, because the bank and tax lists are picked from it without another
    // query.
    data.accounts = AccountService::getAccounts();
    report("Loading group accounts...");
    data.groupAccounts = AccountService::loadGroupAccounts();
    report("Loading units...");
    data.units = UnitsService::getUnits();
    report("Loading GST accounts...");
    data.gstRates = gstRateMaps();
    report("Loading bank accounts...");
    data.bankAccounts = inGroup(data.accounts, QStringLiteral("Bank Accounts"));
    report("Loading parent groups...");
    // Read for the whole account, so no organization id is passed; roles below are read the same
    // way.
    data.parentGroupAccounts
        = readOwn(QStringLiteral("parent_group_accounts"), QStringLiteral("*"), *userId, {}, false);
    report("Loading bill sundries...");
    data.billSundries = BillsundryService::getBillSundries();
    report("Loading material centers...");
    data.materialCenters = MaterialCenterService::getAllMaterialCenters();
    report("Loading roles...");
    data.roles = readOwn(QStringLiteral("roles"), QStringLiteral("*"), *userId, {}, false);
    report("Loading tax accounts...");
    data.taxAccounts = inGroup(data.accounts, QStringLiteral("Duties & Taxes"));
    return data;
}

} // namespace torvane
