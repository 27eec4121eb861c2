/*
 * Gathers the lists that the purchase form's pickers offer, reading them one after another from
 * the services. load() fills one Lists value and returns it, with gstNatures() choosing and
 * formatting the GST rates on the way. A failure to read the rates is handled here; an exception
 * from the other reads passes on to the caller.
 */
#include "ui/purchase/purchase_masters.h"

#include "core/console.h"
#include "core/models/material_center_model.h"
#include "core/models/model_fields.h"
#include "core/row_values.h"
#include "services/gst/centralized_gst_service.h"
#include "services/ledger/account_service.h"
#include "services/masters/material_center_service.h"
#include "ui/trade/trade_masters.h"

namespace torvane {

QStringList PurchaseMasters::gstNatures(const RowList &rates)
{
    QStringList natures;
    for (const Row &rate : rates) {
        const QVariant named = RowValues::first(rate, {"rate_name", "name"});
        const QString lower = named.toString().toLower();
        // A purchase word outweighs a sale word: "Sale and Purchase" stays, "Output 18%" goes, and
        // a name with neither, such as "GST 12%", stays too.
        const bool purchaseSide
            = lower.contains(QLatin1String("purchase")) || lower.contains(QLatin1String("input"));
        if (!purchaseSide
            && (lower.contains(QLatin1String("sale")) || lower.contains(QLatin1String("output"))))
            continue;
        if (named.isNull())
            continue; // a rate without a name offers no nature
        const QVariant percentage = RowValues::first(rate, {"rate_percentage", "rate"});
        // PurchaseRules::extractGstRate() reads the rate back out of these brackets, so the form
        // must stay "(18%)". Both texts go into one arg() call, so a "%2" inside a name is not
        // filled in.
        natures << QStringLiteral("%1 (%2%)")
                       .arg(named.toString(),
                           percentage.isNull() ? QStringLiteral("0") : percentage.toString());
    }
    return natures;
}

PurchaseMasters::Lists PurchaseMasters::load()
{
    Lists lists;
    const TradeMasters::Lists shared = TradeMasters::loadAllData();
    lists.products = shared.products;
    lists.units = shared.units;
    for (const Row &row : MaterialCenterService::getAllMaterialCenters()) {
        const QString name = MaterialCenterModel::fromMap(row).name;
        if (!name.isEmpty())
            lists.materialCentres << name;
    }
    // Without the rates the form can still open: the natures stay empty and the other lists are
    // still returned.
    try {
        lists.gstNatures = gstNatures(CentralizedGSTService::getGstRates());
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error loading GST rates: %1").arg(error.what()));
    }
    lists.partyAccounts = TradeMasters::partyAccounts(AccountService::getAccounts(),
        TradeMasters::partyGroups(AccountService::loadGroupAccounts()));
    return lists;
}

} // namespace torvane
