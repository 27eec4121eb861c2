#pragma once

#include "services/trade/trade_kind.h"

#include <QString>
#include <QStringList>

namespace torvane {

// What sets a sale's posting apart from a purchase's: its tables and columns, how its number,
// texts and lines are taken, its ledger lines and its refusals. Everything not here is posted,
// read and removed the same way for both.
struct TradeVoucherTraits
{
    enum class NumberRule {
        AsTyped, // stored as typed
        Prefixed, // trimmed, with the prefix in front unless it has it
    };
    enum class SundryLines {
        // on the goods line's side with the amount as stored (a deduction a negative credit);
        // the account is the label
        CreditAsSigned,
        // an addition on the goods side, a deduction on the party's by its size; the account is
        // the label with whole percentages written without ".0"
        SideBySign,
    };
    enum class Stock {
        Outward, // each line out through the stock service, keyed by product id else name
        Inward, // each named line with a quantity in at its amount
    };

    TradeKind kind;
    QString word; // "Sale": the narrations' word
    QString headerTable;
    QString itemTable;
    QString sundryTable;
    QString linkColumn; // the voucher's id on its lines and its ledger voucher
    QString stockLinkColumn; // the same on its stock movements
    QString partyColumn;
    QString partyIdColumn;
    QStringList itemNameColumns; // the item-name columns a line is stored under
    // Where the readers put the lines: in the list, on one voucher, the bill sundries.
    QStringList listedItemKeys;
    QStringList loadedItemKeys;
    QStringList sundryKeys;

    NumberRule numberRule;
    QString numberPrefix;
    bool trimsText; // party, centre, nature, notes, names and labels are stored trimmed
    bool dateOnly; // `voucher_date` is "yyyy-MM-dd", else the local date-time
    bool storesBlankLines; // lines without a name and sundries without a label are stored too
    bool sundriesCarryAccount; // the stored sundry keeps its `account_id`
    bool yearOfManyCurrent; // the first current year, else only a sole current year counts
    bool createsSundryAccounts; // a sundry without an account gets one
    // An edit also removes the vouchers of the type that carry its old or new number (those
    // written before the link column was).
    bool removesVouchersByNumber;
    // A line naming no product id and a sundry naming no account take the ids of their names.
    bool findsIdsByName;
    // An edit of a voucher removed meanwhile saves it anew, else it is refused.
    bool savesVanishedEditAnew;

    QString voucherType; // "SALE"
    QString goodsAccount; // "Sales"
    bool partyDebited; // the party's line comes first, on the debit side; else last, credited
    SundryLines sundryLines;
    Stock stock;
    QString partyNarration; // "Sale to <party> - <no>"
    QString goodsNarration; // "Sales revenue - <no>"

    // The result maps, and the refusals in the order a save meets them; an empty refusal is no
    // check. `failedMessage` takes the error where it has a %1.
    QString savedMessage;
    QString failedMessage;
    bool failureKeepsError; // the error under `error`, the message fixed; else the refusal shown
    QString failureLog;
    QString signedOutText;
    QString numberRequiredText;
    QString partyRequiredText;
    QString itemsRequiredText;
    QString noUserIdText;
    QString notFoundText;
    QString numberTakenText; // with the number as typed
    // Where the number is checked before the save, the refusal of a taken one (with the
    // number) and of a check that could not be made (with the number and the error); both are
    // the failure's message. Empty: the store's own check only.
    QString numberCheckedTakenText;
    QString numberCheckFailedText;

    static const TradeVoucherTraits &of(TradeKind kind);

    // The voucher number as it is stored and looked for.
    QString storedNumber(const QString &typed) const;
    QString text(const QString &typed) const { return trimsText ? typed.trimmed() : typed; }
};

} // namespace torvane
