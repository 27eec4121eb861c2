#include "ui/purchase/purchase_masters.h"

#include "cloud/supabase_service.h"
#include "core/console.h"
#include "core/models/material_center_model.h"
#include "core/models/model_fields.h"
#include "services/gst/centralized_gst_service.h"
#include "services/ledger/account_service.h"
#include "services/masters/material_center_service.h"
#include "ui/sales/sales_masters.h"

namespace torvane {

namespace {

QSet<QString> readPartyGroups()
{
    RowList rows;
    try {
        if (const auto userId = SupabaseService::getCurrentUserId())
            rows = db().from(QStringLiteral("group_accounts"))
                       .select(QStringLiteral("group_name, parent_group"))
                       .eq(QStringLiteral("user_id"), *userId)
                       .execute();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error fetching group_accounts: %1").arg(error.what()));
    }
    return PurchaseMasters::partyGroups(rows);
}

} // namespace

QStringList PurchaseMasters::gstNatures(const RowList &rates)
{
    QStringList natures;
    for (const Row &rate : rates) {
        const QVariant named = ModelFields::first(rate, {"rate_name", "name"});
        const QString lower = named.toString().toLower();
        const bool purchaseSide
            = lower.contains(QLatin1String("purchase")) || lower.contains(QLatin1String("input"));
        if (!purchaseSide
            && (lower.contains(QLatin1String("sale")) || lower.contains(QLatin1String("output"))))
            continue;
        if (named.isNull())
            continue; // a rate without a name offers no nature
        const QVariant percentage = ModelFields::first(rate, {"rate_percentage", "rate"});
        natures << QStringLiteral("%1 (%2%)")
                       .arg(named.toString(),
                           percentage.isNull() ? QStringLiteral("0") : percentage.toString());
    }
    return natures;
}

QSet<QString> PurchaseMasters::partyGroups(const RowList &groupRows)
{
    QSet<QString> groups {QStringLiteral("Sundry Creditors"), QStringLiteral("Sundry Debtors")};
    for (bool grew = true; grew;) {
        grew = false;
        for (const Row &row : groupRows) {
            const QString name = row.value(QStringLiteral("group_name")).toString();
            if (!name.isEmpty() && !groups.contains(name)
                && groups.contains(row.value(QStringLiteral("parent_group")).toString())) {
                groups.insert(name);
                grew = true;
            }
        }
    }
    return groups;
}

RowList PurchaseMasters::partyAccounts(const RowList &accounts, const QSet<QString> &groups)
{
    RowList parties;
    for (const Row &account : accounts) {
        const QString name
            = ModelFields::first(account, {"accountName", "account_name"}).toString();
        const QString group
            = ModelFields::first(account, {"groupAccount", "group_account"}).toString();
        if (!name.isEmpty() && groups.contains(group))
            parties.append({{QStringLiteral("name"), name}, {QStringLiteral("groupAccount"), group},
                {QStringLiteral("balance"), account.value(QStringLiteral("balance")).toDouble()}});
    }
    return parties;
}

PurchaseMasters::Lists PurchaseMasters::load()
{
    Lists lists;
    const SalesMasters::Lists shared = SalesMasters::loadAllData();
    lists.products = shared.products;
    lists.units = shared.units;
    for (const Row &row : MaterialCenterService::getAllMaterialCenters()) {
        const QString name = MaterialCenterModel::fromMap(row).name;
        if (!name.isEmpty())
            lists.materialCentres << name;
    }
    try {
        lists.gstNatures = gstNatures(CentralizedGSTService::getGstRates());
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error loading GST rates: %1").arg(error.what()));
    }
    lists.partyAccounts = partyAccounts(AccountService::getAccounts(), readPartyGroups());
    return lists;
}

} // namespace torvane
