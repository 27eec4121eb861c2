#pragma once

#include "core/row.h"
#include "services/trade/trade_draft.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace torvane {

// The one posting of sales and purchases and their removal. A save writes the header, its item
// and bill-sundry lines, the stock movements, for a purchase the missing bill-sundry accounts,
// and one ledger voucher that moves the party's balance; an edit rewrites the header in place
// and replaces everything else. Every save and removal is one all-or-nothing unit.
class TradePosting
{
public:
    // A save the kind's rules turn down; its text is what the result shows.
    struct Refusal : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    // The services' save: checks, posts and answers with the kind's result map, {success,
    // <link column>: id as text, message, total_amount} or the kind's failure map; a refused
    // number is {success false, error, message} with its text in both. `ownNumber`, the number
    // the edited voucher bore, stays its own. Never raises.
    static Row save(TradeKind kind, const TradeDraft::Maps &maps,
        const std::optional<QString> &editingId = std::nullopt,
        const std::optional<QString> &ownNumber = std::nullopt);
    // Posts the draft as the signed-in `userId`, new or in place of `editingId` (anew where
    // the kind saves a removed voucher's edit so); returns the voucher's id as text. Raises a
    // Refusal or the failure.
    static QString post(
        const TradeDraft &draft, const std::optional<QString> &editingId, const QString &userId);
    // Removes the user's voucher with its ledger vouchers, stock movements and lines; false when
    // the user has no such voucher. Raises when a write fails.
    static bool remove(TradeKind kind, const QString &id, const QString &userId);
    // Removes the ledger vouchers linked to the voucher and, where the kind keeps them under
    // its numbers, those of its type carrying one of `numbers`, taking their lines back out of
    // the stored balances.
    static void removeVouchers(
        TradeKind kind, const QString &id, const QStringList &numbers, const QString &userId);

    // The number itself when no voucher of the user bears it, else "<base>_<ms>", and after
    // ten taken candidates "<base>_<8 characters of a UUID>".
    static QString uniqueNumber(const QString &base, const QString &userId);

private:
    // The header as stored, with the party's account and the current financial year looked up.
    static Row headerRow(const TradeDraft &draft, const QString &userId);
    // The new header's id.
    static QString insertHeader(const TradeDraft &draft, const Row &header);
    // The edited voucher's former number, once its header is rewritten; nothing when the
    // voucher is gone and the kind saves it anew.
    static std::optional<QString> rewriteHeader(
        const TradeDraft &draft, const Row &header, const QString &id, const QString &userId);
    static void replaceLines(const TradeDraft &draft, const QString &id, bool editing,
        const QString &userId, const QString &now);
    static void removeStockMovements(TradeKind kind, const QString &id);
    static void recordStock(const TradeDraft &draft, const QString &id);
    static void postVoucher(
        const TradeDraft &draft, const QString &id, const Row &header, const QString &userId);
};

} // namespace torvane
