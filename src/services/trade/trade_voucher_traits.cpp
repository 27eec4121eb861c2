/*
 * Holds the settings by which sales and purchases differ and hands out the set for a kind. Both
 * sets are built on the first request and shared by reference from then on, so they must stay
 * constant. A text left unset is an empty string, which stands for a check that is not made.
 */
#include "trade_voucher_traits.h"

#include "services/base/trade_columns.h"

namespace torvane {

namespace {

using Traits = TradeVoucherTraits;

Traits sale()
{
    using C = TradeColumns;
    Traits s;
    s.kind = TradeKind::Sale;
    s.word = QStringLiteral("Sale");
    s.headerTable = C::sales;
    s.itemTable = C::saleItems;
    s.sundryTable = C::saleBillSundry;
    s.linkColumn = C::saleId;
    s.stockLinkColumn = C::saleId;
    s.partyColumn = C::account;
    s.partyIdColumn = C::accountId;
    s.itemNameColumns = {C::productName};
    s.listedItemKeys = {C::saleItems};
    s.loadedItemKeys = {QStringLiteral("items")};
    s.sundryKeys = {QStringLiteral("bill_sundry_items")};
    // No prefix is set for this rule, as `storedNumber` returns the typed text before it would
    // read one.
    s.numberRule = Traits::NumberRule::AsTyped;
    s.trimsText = false;
    s.dateOnly = true;
    s.storesBlankLines = true;
    s.sundriesCarryAccount = true;
    s.yearOfManyCurrent = true;
    s.createsSundryAccounts = false;
    s.removesVouchersByNumber = true;
    s.findsIdsByName = true;
    s.savesVanishedEditAnew = true;
    s.voucherType = QStringLiteral("SALE");
    s.goodsAccount = QStringLiteral("Sales");
    s.partyDebited = true;
    // Goods of 1000 with a discount of -50 give credits of 1000 and -50, which together meet a
    // party debit of 950.
    s.sundryLines = Traits::SundryLines::CreditAsSigned;
    s.stock = Traits::Stock::Outward;
    s.partyNarration = QStringLiteral("Sale to %1 - %2");
    s.goodsNarration = QStringLiteral("Sales revenue - %1");
    s.savedMessage = QStringLiteral("Sale saved successfully");
    // Takes the number as %1, whereas the party narration takes the party as %1 and the number as
    // %2.
    s.failedMessage = QStringLiteral("Failed to save sale");
    // Goes with a `failedMessage` that has no %1: the error has no place in the message and is
    // kept under its own key.
    s.failureKeepsError = true;
    s.failureLog = QStringLiteral("Sale save failed: %1");
    s.signedOutText = QStringLiteral("No authenticated user");
    // A copy, so it has to follow the assignment of `signedOutText`.
    s.noUserIdText = s.signedOutText;
    s.notFoundText = QStringLiteral("Sale not found for update");
    // The required-number, required-party and required-items texts stay empty for a sale, so those
    // checks do not apply to it.
    s.numberCheckedTakenText
        = QStringLiteral("Voucher number \"%1\" already exists! Please use a different number.");
    s.numberCheckFailedText
        = QStringLiteral("Could not check voucher number \"%1\": %2. Nothing was saved.");
    return s;
}

Traits purchase()
{
    using C = TradeColumns;
    Traits s;
    s.kind = TradeKind::Purchase;
    s.word = QStringLiteral("Purchase");
    s.headerTable = C::purchases;
    s.itemTable = C::purchaseItems;
    s.sundryTable = C::purchaseBillSundry;
    s.linkColumn = C::purchaseId;
    // Differs from `linkColumn` here, so stock movements and lines of a purchase are found through
    // different columns.
    s.stockLinkColumn = QStringLiteral("voucher_id");
    s.partyColumn = C::party;
    s.partyIdColumn = C::partyAccountId;
    s.itemNameColumns = {C::item, C::productName};
    s.listedItemKeys = {C::purchaseItems, QStringLiteral("items")};
    // Copies the list as it stands, so `listedItemKeys` must be filled first.
    s.loadedItemKeys = s.listedItemKeys;
    s.sundryKeys = {C::purchaseBillSundry, QStringLiteral("bill_sundry_items"),
        QStringLiteral("billSundryItems")};
    s.numberRule = Traits::NumberRule::Prefixed;
    s.numberPrefix = QStringLiteral("PUV_");
    s.trimsText = true;
    s.dateOnly = false;
    s.storesBlankLines = false;
    s.sundriesCarryAccount = false;
    s.yearOfManyCurrent = false;
    s.createsSundryAccounts = true;
    s.removesVouchersByNumber = false;
    s.findsIdsByName = false;
    s.savesVanishedEditAnew = false;
    s.voucherType = QStringLiteral("PURCHASE");
    s.goodsAccount = QStringLiteral("Purchase");
    s.partyDebited = false;
    // Goods of 1000, a tax of 90 and a discount of 50 give debits of 1000 and 90 against credits
    // of 50 and, for the party, 1040.
    s.sundryLines = Traits::SundryLines::SideBySign;
    s.stock = Traits::Stock::Inward;
    s.partyNarration = QStringLiteral("Purchase from %1 - %2");
    s.goodsNarration = QStringLiteral("Purchase expense - %1");
    s.savedMessage = QStringLiteral("Purchase saved successfully");
    s.failedMessage = QStringLiteral("Failed to save purchase: %1");
    s.failureKeepsError = false;
    s.failureLog = QStringLiteral("Error saving purchase: %1");
    s.signedOutText = QStringLiteral("User not authenticated. Please login again.");
    s.numberRequiredText = QStringLiteral("Voucher number is required");
    s.partyRequiredText = QStringLiteral("Party name is required");
    s.itemsRequiredText = QStringLiteral("At least one item is required");
    s.noUserIdText = QStringLiteral("User ID is required for authentication");
    s.notFoundText = QStringLiteral("Purchase not found for update");
    s.numberTakenText = QStringLiteral(
        "Voucher number \"%1\" already exists. Please use a different voucher number.");
    return s;
}

} // namespace

const TradeVoucherTraits &TradeVoucherTraits::of(TradeKind kind)
{
    // Indexed by the numeric value of the kind, so the order here must follow the order of
    // `TradeKind`, and a new kind needs its own entry.
    static const Traits allTraits[] = {sale(), purchase()};
    return allTraits[static_cast<int>(kind)];
}

QString TradeVoucherTraits::storedNumber(const QString &typed) const
{
    if (numberRule == NumberRule::AsTyped)
        return typed;
    // "12" and " PUV_12 " both become "PUV_12", and storing a stored number again changes nothing.
    // The prefix is matched with case, so "puv_12" becomes "PUV_puv_12". Blank input yields the
    // bare prefix, so a test for a missing number has to look at the typed text.
    const QString t = typed.trimmed();
    return t.startsWith(numberPrefix) ? t : numberPrefix + t;
}

} // namespace torvane
