/*
 * Carries out one save of the sales form as a fixed sequence: the voucher number is checked, names
 * are turned into ids, the edited sale is looked for, and the draft goes to the sales service. The
 * draft is taken by value, so the ids are written into its own rows and the caller's copy stays as
 * it was. Only the number check is inside the try; what a later call throws goes on to the caller.
 */
#include "ui/sales/sales_save_request.h"

#include "core/console.h"
#include "services/ledger/account_service.h"
#include "services/stock/product_service.h"
#include "services/trade/sales_service.h"
#include "services/trade/trade_lookups.h"
#include "ui/trade/trade_screen_traits.h"

namespace torvane {

SalesSaveRequest::Outcome SalesSaveRequest::run(SalesSaveRequest draft)
{
    try {
        if (TradeLookups::numberTaken(
                TradeKind::Sale, draft.number, draft.editingSaleId, draft.editingNumber))
            return {TradeScreenTraits::of(TradeKind::Sale).numberTakenText.arg(draft.number), {}};
    } catch (const std::exception &error) {
        // A check that throws ends as a refusal too, since the number is not known to be free.
        Console::print(QStringLiteral("Error checking voucher existence: %1").arg(error.what()));
        return {QStringLiteral("Could not check voucher number \"%1\": %2. Nothing was saved.")
                    .arg(draft.number, QString::fromUtf8(error.what())),
            {}};
    }
    for (Row &item : draft.items) {
        const auto id = ProductService::productIdByName(
            item.value(QStringLiteral("product_name")).toString());
        // A name without a match stores a null id, which also replaces an id the row already
        // carried.
        item.insert(QStringLiteral("product_id"), id ? QVariant(*id) : QVariant());
    }
    for (Row &sundry : draft.billSundries) {
        const auto id
            = AccountService::accountIdByName(sundry.value(QStringLiteral("label")).toString());
        sundry.insert(QStringLiteral("account_id"), id ? QVariant(*id) : QVariant());
    }
    // A sale deleted while it was being edited is saved as a new one.
    if (draft.editingSaleId && !SalesService::saleExists(*draft.editingSaleId))
        draft.editingSaleId.reset();
    return {std::nullopt,
        SalesService::saveSale(draft.party, draft.billSundries, draft.organization, draft.eInvoice,
            draft.eWayBill, draft.gstNature, draft.items, draft.materialCentre, draft.notes,
            draft.transport, draft.date, draft.number, draft.editingSaleId)};
}

} // namespace torvane
