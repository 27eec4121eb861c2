#pragma once

#include "core/models/asset_model.h"
#include "core/money.h"

#include <QString>

#include <optional>

namespace torvane {

// What an asset's purchase puts in the books. A purchase on credit, a loan-financed purchase and
// a lease with a supplier post one JOURNAL voucher at the cost, linked to the asset; the accounts
// it names are opened at 0 where missing. A rented asset, or one without a supplier, has no
// voucher: its account opens at the cost, as the account master posts an opening balance. Each
// function joins the caller's unit and raises on any failure.
class AssetPurchasePosting
{
public:
    struct Side
    {
        QString account;
        QString group; // where the account is opened when missing
        QString narration;
    };
    struct Plan
    {
        QString narration;
        Side debit;
        Side credit;
    };

    // The voucher of the purchase; nothing for "Rent" and without a supplier.
    static std::optional<Plan> planFor(const QString &valuationType, const AssetModel &asset);
    // "Debit <account> | Credit <account>" of the plan; empty without one.
    static QString description(const QString &valuationType, const AssetModel &asset);

    // Refuses an asset-side account name that an account of another group already has:
    // the purchase would be debited to it.
    static void checkNames(
        const QString &valuationType, const AssetModel &asset, const QString &owner);
    // Opens the accounts and posts the cost for the stored asset (with its id).
    static void post(const QString &valuationType, const AssetModel &asset, const QString &owner);
    // Posts the asset's vouchers afresh at `cost`; an opening balance moves with them.
    static void repost(qint64 assetId, Money cost, const QString &owner);
};

} // namespace torvane
