/*
 * Puts the cost of an asset in the books, either as a journal voucher against a supplier, loan or
 * lease liability, or as the opening balance of the asset's account. The valuation type and
 * supplier yield a plan naming both sides, and the absence of a plan selects the opening-balance
 * path. Names are to be checked before posting, because posting uses an existing account without
 * looking at its group. Vouchers carry the asset's id, and a later change of cost finds them by it
 * and rewrites them in place.
 */
#include "asset_purchase_posting.h"

#include "account_master_service.h"
#include "cloud/client/supabase_service.h"
#include "core/account_name_normalizer.h"
#include "core/date_format.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"
#include "services/ledger/voucher_writer.h"

#include <QDateTime>
#include <QHash>

namespace torvane {

namespace {

const QString kFixedAssets = QStringLiteral("Fixed Assets");
const QString &kAssetTransactions = VoucherColumns::transactions;

// The owner's accounts by normalised name, with the group each is in.
QHash<QString, QString> groupsByName(const QString &owner)
{
    // Keys are normalised, so lookups must normalise their names as well. If two names normalise
    // alike, the row read last gives the group.
    QHash<QString, QString> groups;
    for (const Row &row : SignedInOwner::from(QStringLiteral("accounts"), owner)
                              .select(QStringLiteral("account_name, group_account"))
                              .execute())
        groups.insert(AccountNameNormalizer::normalize(row.value("account_name").toString()),
            row.value("group_account").toString());
    return groups;
}

Money costOf(const AssetModel &asset)
{
    // Totals and lines all take the cost from here, so they are converted the same way and agree.
    return Money::fromDouble(asset.purchaseValue);
}

QString voucherNumberOf(const AssetModel &asset)
{
    // The time in milliseconds keeps numbers apart when one asset code is posted more than once.
    // The "AST-" start also separates these vouchers from the "OB_" ones, which repost() treats
    // differently.
    return QStringLiteral("AST-%1-%2")
        .arg(asset.assetCode, QString::number(QDateTime::currentMSecsSinceEpoch()));
}

Row line(const QString &account, Money debit, Money credit, const QString &narration)
{
    return {{VoucherColumns::account, account}, {VoucherColumns::debitAmount, debit.toDouble()},
        {VoucherColumns::creditAmount, credit.toDouble()},
        {VoucherColumns::shortNarration, narration}};
}

// The form's balance type stays at its default "D", so an opening amount lands on the debit side;
// 0 creates the account without a voucher. The account goes to the signed-in user, so the owner
// used by the other functions has to be that same user.
void openAccount(const QString &name, const QString &group, Money opening)
{
    AccountForm form;
    form.group = group;
    form.accountName = name;
    form.openingAmount = opening;
    AccountMasterService::createAccount(form);
}

void postVoucher(const QString &type, const AssetModel &asset, const QString &narration,
    const RowList &entries, const QString &owner)
{
    VoucherDraft draft;
    draft.voucherType = type;
    draft.voucherNo = voucherNumberOf(asset);
    draft.transactionDate = DateFormat::isoLocal(asset.purchaseDate);
    draft.longNarration = narration;
    draft.totalDebit = costOf(asset);
    draft.totalCredit = costOf(asset);
    // The link repost() searches by; the asset must already be stored, or the voucher would carry
    // 0 in place of an id.
    draft.assetId = QVariant::fromValue<qint64>(asset.id.value_or(0));
    draft.entries = entries;
    // The balances have not been moved elsewhere, unlike in an account update, so the writer has
    // to move them.
    draft.moveBalances = true;
    VoucherWriter::create(draft, owner);
}

// Without a voucher the cost is the account's opening balance; an account that is there
// already takes it as an adjustment of the same shape.
void postOpeningCost(
    const AssetModel &asset, const QHash<QString, QString> &groups, const QString &owner)
{
    const QString name = asset.assetName.trimmed();
    if (groups.contains(AccountNameNormalizer::normalize(name))) {
        // For an asset "Lathe" costing 50000 this debits Lathe and credits the adjustment account
        // with 50000 each. The account's opening_balance column is not touched.
        postVoucher(QStringLiteral("ADJUSTMENT"), asset,
            QStringLiteral("Opening cost of %1 (%2)").arg(name, asset.assetCode),
            {line(name, costOf(asset), {}, QStringLiteral("Opening Balance")),
                line(AccountMasterService::kAdjustmentAccount, {}, costOf(asset),
                    QStringLiteral("Opening Balance Adjustment"))},
            owner);
        return;
    }
    openAccount(name, kFixedAssets, costOf(asset));
    // Creating the account posted the opening voucher without knowing the asset. It is found by
    // its number and given the asset's id, without which repost() would not find it.
    SignedInOwner::from(kAssetTransactions, owner)
        .update({{VoucherColumns::assetId, asset.id.value_or(0)}})
        .eq(VoucherColumns::voucherNo, AccountMasterService::openingVoucherNo(name))
        .execute();
}

} // namespace

// Builds names and texts only and reads nothing from the store, so description(), checkNames() and
// post() can each call it and get the same accounts. The valuation type must match exactly; any
// other text gives no plan.
std::optional<AssetPurchasePosting::Plan> AssetPurchasePosting::planFor(
    const QString &valuationType, const AssetModel &asset)
{
    const QString name = asset.assetName.trimmed();
    const QString supplier = asset.supplier.trimmed();
    if (supplier.isEmpty())
        return std::nullopt;
    // arg() with several texts fills all places in one pass, so a name that itself contains "%2"
    // is not expanded.
    if (valuationType == QLatin1String("Complete Purchase"))
        return Plan {QStringLiteral("Asset Complete Purchase Entry for %1 (%2) - Invoice: %3")
                         .arg(name, asset.assetCode, asset.invoiceNumber),
            {name, kFixedAssets, QStringLiteral("Asset Purchase - %1").arg(name)},
            {supplier, QStringLiteral("Sundry Creditors"),
                QStringLiteral("Purchase from %1").arg(supplier)}};
    // The debt gets an account of its own beside the supplier's: supplier "Northside" is credited
    // as "Northside Loan".
    if (valuationType == QLatin1String("Loan"))
        return Plan {QStringLiteral("Asset Loan Purchase Entry for %1 (%2) - Loan Financed")
                         .arg(name, asset.assetCode),
            {name, kFixedAssets, QStringLiteral("Asset Purchase (Loan) - %1").arg(name)},
            {supplier + QStringLiteral(" Loan"), QStringLiteral("Secured Loans"),
                QStringLiteral("Loan for %1").arg(name)}};
    // Both sides are named after the asset: "Lathe" gives "Leased Lathe" on the debit side and
    // "Lathe Lease Liability" on the credit side. The supplier only decides whether there is a
    // plan.
    if (valuationType == QLatin1String("Lease"))
        return Plan {QStringLiteral("Asset Lease Entry for %1 (%2) - Right of Use Asset")
                         .arg(name, asset.assetCode),
            {QStringLiteral("Leased ") + name, kFixedAssets,
                QStringLiteral("Right-of-use Asset - %1").arg(name)},
            {name + QStringLiteral(" Lease Liability"), QStringLiteral("Loans (Liability)"),
                QStringLiteral("Lease Liability for %1").arg(name)}};
    return std::nullopt;
}

QString AssetPurchasePosting::description(const QString &valuationType, const AssetModel &asset)
{
    const auto plan = planFor(valuationType, asset);
    if (!plan)
        return {};
    return QStringLiteral("Debit %1 | Credit %2").arg(plan->debit.account, plan->credit.account);
}

// Checks the asset's own name and the plan's debit account, which differ for a lease. An account
// already in Fixed Assets passes, and the cost is then added to it. The credit account's group is
// not checked.
void AssetPurchasePosting::checkNames(
    const QString &valuationType, const AssetModel &asset, const QString &owner)
{
    const QHash<QString, QString> groups = groupsByName(owner);
    QStringList names {asset.assetName.trimmed()};
    if (const auto plan = planFor(valuationType, asset))
        names.append(plan->debit.account);
    for (const QString &name : names) {
        const auto it = groups.constFind(AccountNameNormalizer::normalize(name));
        if (it != groups.constEnd() && *it != kFixedAssets)
            throw LedgerError(
                QStringLiteral("An account named \"%1\" is in %2; give the asset another name")
                    .arg(name, it->isEmpty() ? QStringLiteral("no group") : *it));
    }
}

// Accounts are opened before the voucher that names them. A missing plan ends the work with the
// opening cost, and no journal is written.
void AssetPurchasePosting::post(
    const QString &valuationType, const AssetModel &asset, const QString &owner)
{
    QHash<QString, QString> groups = groupsByName(owner);
    const auto plan = planFor(valuationType, asset);
    if (!plan) {
        postOpeningCost(asset, groups, owner);
        return;
    }
    // Each opened name is added to the map, so a purchase whose debit account is the asset's own
    // opens it once and not twice.
    const auto ensure = [&](const QString &name, const QString &group) {
        const QString key = AccountNameNormalizer::normalize(name);
        if (groups.contains(key))
            return;
        openAccount(name, group, {});
        groups.insert(key, group);
    };
    // Opened for a lease too, where the cost itself goes to the "Leased" account and this one
    // stays at 0.
    ensure(asset.assetName.trimmed(), kFixedAssets);
    ensure(plan->debit.account, plan->debit.group);
    ensure(plan->credit.account, plan->credit.group);
    postVoucher(QStringLiteral("JOURNAL"), asset, plan->narration,
        {line(plan->debit.account, costOf(asset), {}, plan->debit.narration),
            line(plan->credit.account, {}, costOf(asset), plan->credit.narration)},
        owner);
}

// Rewrites the vouchers linked to the asset, keeping type, number, date, narration and line order
// and replacing the amounts. Each line takes the full cost, so the totals hold only for a voucher
// with one debit and one credit line, as posted above.
void AssetPurchasePosting::repost(qint64 assetId, Money cost, const QString &owner)
{
    const RowList headers = SignedInOwner::from(kAssetTransactions, owner)
                                .select(QStringLiteral("*"))
                                .eq(VoucherColumns::assetId, assetId)
                                .execute();
    for (const Row &header : headers) {
        const QVariant id = header.value(VoucherColumns::id);
        VoucherDraft draft;
        draft.voucherType = header.value(VoucherColumns::voucherType).toString();
        draft.voucherNo = header.value(VoucherColumns::voucherNo).toString();
        draft.transactionDate = header.value(VoucherColumns::transactionDate).toString();
        draft.longNarration = header.value(VoucherColumns::longNarration).toString();
        draft.totalDebit = cost;
        draft.totalCredit = cost;
        // Holds the account id of the debit line, the side on which openAccount() puts the asset.
        // The opening balance is updated by this id, so it does not depend on the name.
        QVariant openedAccount;
        for (Row entry : SignedInOwner::from(VoucherColumns::transactionEntries, owner)
                             .select(QStringLiteral("account, account_id, debit_amount, "
                                                    "credit_amount, short_narration"))
                             .eq(VoucherColumns::transactionId, id)
                             .order(VoucherColumns::entryOrder, cloud::Order::Asc)
                             .execute()) {
            // The old amount only tells the side: with a new cost of 60000, a line debited 50000
            // becomes debit 60000, credit 0.
            const bool debit = entry.value(VoucherColumns::debitAmount).toDouble() > 0;
            if (debit)
                openedAccount = entry.value(VoucherColumns::accountId);
            entry.insert(VoucherColumns::debitAmount, debit ? cost.toDouble() : 0.0);
            entry.insert(VoucherColumns::creditAmount, debit ? 0.0 : cost.toDouble());
            draft.entries.append(entry);
        }
        VoucherWriter::rewrite(id.toString(), draft, owner);
        // An opening-balance voucher is the account's opening amount, which the account keeps too.
        if (draft.voucherNo.startsWith(QLatin1String("OB_")) && !openedAccount.isNull())
            SignedInOwner::from(QStringLiteral("accounts"), owner)
                .update({{QStringLiteral("opening_balance"), cost.toDouble()}})
                .eq(QStringLiteral("id"), openedAccount)
                .execute();
    }
}

} // namespace torvane
