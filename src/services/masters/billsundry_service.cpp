/*
 * Turns the signed-in user's bill-sundry accounts into rows that carry short keys beside the
 * stored columns. The owner-filtered query supplies whole rows, and sundryMap copies each one
 * before adding its keys, so stored columns stay readable.
 */
#include "billsundry_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "services/base/organization_service.h"
#include "services/base/signed_in_owner.h"

#include <exception>

namespace torvane {

Row BillsundryService::sundryMap(const Row &account)
{
    Row map = account;
    const QVariant sundryType = account.value("sundry_type");
    const QString type = sundryType.isNull() ? QStringLiteral("addition") : sundryType.toString();
    map.insert("name", account.value("account_name"));
    map.insert("type", type);
    // Only null counts as unset, and the match is exact: null becomes "addition" and gives true,
    // while "" or "Addition" stays as stored and gives false.
    map.insert("isPositive", type == QLatin1String("addition"));
    return map;
}

RowList BillsundryService::getBillSundries()
{
    const auto user = OrganizationService::getCurrentUser();
    if (!user)
        return {};
    // A failed read is printed and looks to the caller like an empty list.
    try {
        RowList maps;
        for (const Row &row : SignedInOwner::from("accounts", user->id)
                                  .select("*")
                                  .eq("account_type", "BillSundry")
                                  .order("account_name", cloud::Order::Desc, cloud::Nulls::Last)
                                  .execute())
            maps.append(sundryMap(row));
        return maps;
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("SalesService: Error loading bill sundry accounts: ")
            + QString::fromUtf8(error.what()));
        return {};
    }
}

} // namespace torvane
