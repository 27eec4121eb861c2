/*
 * Reads products, accounts, units and bill sundries from their services and reduces them to the
 * lists the voucher pickers offer. The two load methods fetch on each call and keep nothing:
 * loadAllData() answers a failure with fallback lists, whereas loadBillSundry() lets an exception
 * reach its caller. For the parties, partyGroups() first collects the group names, partyAccounts()
 * keeps the accounts in them, and partyChoices() arranges the result by name. Several lookups try
 * a camel-case and a snake-case key, as rows may use either.
 */
#include "ui/trade/trade_masters.h"

#include "core/console.h"
#include "core/models/model_fields.h"
#include "core/row_values.h"
#include "services/ledger/account_service.h"
#include "services/masters/billsundry_service.h"
#include "services/masters/units_service.h"
#include "services/stock/product_service.h"

namespace torvane {

// Absent texts become empty and absent amounts 0 through QVariant's conversions. Only where "none"
// must differ from 0 is the value tested for null first.
ProductModel TradeMasters::productOf(const Row &row)
{
    ProductModel product;
    const QVariant id = row.value(QStringLiteral("id"));
    // A null id would convert to 0, so the model keeps its own default instead.
    if (!id.isNull())
        product.id = id.toLongLong();
    product.productName = row.value(QStringLiteral("product_name")).toString();
    product.description = row.value(QStringLiteral("description")).toString();
    product.category = row.value(QStringLiteral("category")).toString();
    const QString unit = row.value(QStringLiteral("unit")).toString();
    product.unit = unit.isEmpty() ? QStringLiteral("PCS") : unit;
    // A product without a sale price takes its average cost when chosen.
    const QVariant salePrice = row.value(QStringLiteral("sale_price"));
    if (!salePrice.isNull())
        product.onSalePrice = salePrice.toDouble();
    product.onMrpPrice = row.value(QStringLiteral("mrp_price")).toDouble();
    // The purchase form offers it as the price a product is bought at.
    const QVariant cost = row.value(QStringLiteral("cost_per_item"));
    // A stored cost of 0 is taken over as 0; a null one leaves the model's default.
    if (!cost.isNull())
        product.costPerItem = cost.toDouble();
    product.hsnCode = row.value(QStringLiteral("hsn_code")).toString();
    product.openingStockUnits = row.value(QStringLiteral("opening_stock_units")).toDouble();
    product.currentStockUnits
        = RowValues::first(row, {"currentStock", "current_stock_units"}).toDouble();
    return product;
}

TradeMasters::Lists TradeMasters::loadAllData()
{
    Lists masters;
    // One try spans all three reads, so the lists stand or fall together.
    try {
        for (const Row &row : ProductService::getAllProducts())
            masters.products << productOf(row);
        for (const Row &account : AccountService::getAccounts()) {
            // Trimmed here, and accountNamed() trims both sides, so a name picked from this list
            // finds its account again.
            const QString name = account.value(QStringLiteral("account_name")).toString().trimmed();
            if (!name.isEmpty()
                && ModelFields::oneOrTrue(account.value(QStringLiteral("is_enabled"))))
                masters.accounts << name;
        }
        for (const Row &unit : UnitsService::getUnits()) {
            // A unit row without the key counts as enabled, so only a key that is present can rule
            // the unit out.
            if (unit.contains(QStringLiteral("is_enabled"))
                && !ModelFields::oneOrTrue(unit.value(QStringLiteral("is_enabled"))))
                continue;
            const QString name = RowValues::first(unit, {"symbol", "name"}).toString();
            if (!name.isEmpty())
                masters.units << name;
        }
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error loading data: %1").arg(error.what()));
        // Also drops what was read before the failure: if the accounts fail, the products already
        // loaded go too, and no half-filled set is returned.
        masters = {};
    }
    // Placed after the catch so that a failed load still offers units, even though products and
    // accounts are then empty.
    if (masters.units.isEmpty())
        masters.units = {QStringLiteral("PCS"), QStringLiteral("KG"), QStringLiteral("LITER"),
            QStringLiteral("METER")};
    return masters;
}

bool TradeMasters::isTaxAccount(const Row &account)
{
    const QString group
        = RowValues::first(account, {"groupAccount", "group_account"}).toString().toLower();
    // Both words are needed, in either order and any case: "Duties & Taxes" matches, while a group
    // named "Taxes" goes on to the name test.
    if (group.contains(QLatin1String("duties")) && group.contains(QLatin1String("taxes")))
        return true;
    const QString name
        = RowValues::first(account, {"accountName", "account_name"}).toString().toLower();
    // Matches inside words as well, so "Input CGST" counts through "gst". The name is already in
    // lower case, and words added here must be too.
    for (const char *word : {"gst", "tds", "tcs", "cess", "tax"})
        if (name.contains(QLatin1String(word)))
            return true;
    return false;
}

TradeMasters::SundryLists TradeMasters::loadBillSundry()
{
    SundryLists lists;
    for (const Row &sundry : BillsundryService::getBillSundries()) {
        const QString name = sundry.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            continue;
        lists.billSundries << name;
        const QVariant type = sundry.value(QStringLiteral("sundry_type"));
        // A missing type counts as an addition; any text other than exactly "addition" gives
        // false. When a name occurs twice, the later row's sign stands.
        lists.positivity.insert(
            name, type.isNull() || type.toString() == QLatin1String("addition"));
    }
    for (const Row &account : AccountService::getAccounts()) {
        const QString name = RowValues::first(account, {"accountName", "account_name"}).toString();
        if (!name.isEmpty() && isTaxAccount(account))
            lists.taxAccounts << name;
    }
    return lists;
}

// Fetches and scans the accounts on every call, so it is better kept out of loops. Case matters in
// the comparison.
std::optional<Row> TradeMasters::accountNamed(const QString &name)
{
    for (const Row &account : AccountService::getAccounts())
        if (account.value(QStringLiteral("account_name")).toString().trimmed() == name.trimmed())
            return account;
    return std::nullopt;
}

QSet<QString> TradeMasters::partyGroups(const RowList &groupRows)
{
    QSet<QString> groups {QStringLiteral("Sundry Creditors"), QStringLiteral("Sundry Debtors")};
    // Passes repeat until one adds nothing, because a child may be listed before its parent. Given
    // C under B, then B under Sundry Debtors, the first pass adds B, the second adds C and the
    // third ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Row &row : groupRows) {
            const QString name = row.value(QStringLiteral("group_name")).toString();
            // Skipping known names is also what ends the loop: each further pass needs a new name,
            // so repeated rows or groups that are each other's parent cannot keep it going.
            if (!name.isEmpty() && !groups.contains(name)
                && groups.contains(row.value(QStringLiteral("parent_group")).toString())) {
                groups.insert(name);
                grew = true;
            }
        }
    }
    return groups;
}

RowList TradeMasters::partyAccounts(const RowList &accounts, const QSet<QString> &groups)
{
    RowList parties;
    for (const Row &account : accounts) {
        const QString name = RowValues::first(account, {"accountName", "account_name"}).toString();
        const QString group
            = RowValues::first(account, {"groupAccount", "group_account"}).toString();
        // The group must equal a collected name exactly, case and spaces included. A missing
        // balance becomes 0.
        if (!name.isEmpty() && groups.contains(group))
            parties.append({{QStringLiteral("name"), name}, {QStringLiteral("groupAccount"), group},
                {QStringLiteral("balance"), account.value(QStringLiteral("balance")).toDouble()}});
    }
    return parties;
}

TradeMasters::PartyChoices TradeMasters::partyChoices(const RowList &parties)
{
    PartyChoices choices;
    for (const Row &party : parties) {
        const QString name = party.value(QStringLiteral("name")).toString();
        // The names keep the order of the rows, repeats included, while the two hashes hold the
        // last group and balance seen for a name.
        choices.names << name;
        choices.groups.insert(name, party.value(QStringLiteral("groupAccount")).toString());
        choices.balances.insert(name, party.value(QStringLiteral("balance")).toDouble());
    }
    return choices;
}

TradeMasters::PartyChoices TradeMasters::partyChoices(
    const RowList &groupRows, const RowList &accounts)
{
    return partyChoices(partyAccounts(accounts, partyGroups(groupRows)));
}

} // namespace torvane
