/*
 * Finds the ledger account name for each bill sundry of a purchase and inserts the accounts the
 * user lacks. The user's account names are read once, each label is turned into its ledger name,
 * and names already known are skipped. What is left is classed as an addition or a deduction, gets
 * tax columns where its name has a GST nature, and is inserted one row at a time.
 */
#include "trade_sundry_accounts.h"

#include "cloud/client/supabase_service.h"
#include "services/base/gst_voucher_tax.h"
#include "services/base/signed_in_owner.h"
#include "services/gst/tax_account_service.h"

#include <QRegularExpression>

#include <algorithm>

namespace torvane {

QString TradeSundryAccounts::ledgerNameOf(const QString &label)
{
    // Only a whole rate ending in exactly ".0%" matches: "(18.0%)" becomes "(18%)", while "(2.5%)"
    // stays as it is.
    static const QRegularExpression wholePercent(QStringLiteral("\\((\\d+)\\.0%\\)"));
    QString out = label;
    return out.replace(wholePercent, QStringLiteral("(\\1%)"));
}

Row TradeSundryAccounts::taxColumns(const QString &accountName)
{
    const QString nature = GstVoucherTax::natureOf(QVariant(), accountName, {});
    if (nature.isEmpty())
        return {};
    const bool output = accountName.contains(QLatin1String("output"), Qt::CaseInsensitive);
    return {{QStringLiteral("group_account"), TaxAccountService::kGroup},
        {QStringLiteral("gst_nature"), nature},
        {QStringLiteral("gst_type"), output ? QStringLiteral("Output") : QStringLiteral("Input")}};
}

// The lookup goes by `userId` alone; `organizationId` is only written into the new rows.
void TradeSundryAccounts::ensure(
    const QList<TradeSundry> &sundries, const QString &organizationId, const QString &userId)
{
    // Held in lower case, so a label that differs from an existing account only in case makes no
    // second one.
    QStringList known;
    for (const Row &a : SignedInOwner::from(QStringLiteral("accounts"), userId)
                            .select(QStringLiteral("account_name"))
                            .execute())
        known.append(a.value(QStringLiteral("account_name")).toString().toLower());
    static const QStringList deductions {"discount", "rounded off", "round off"};
    static const QStringList additions {"freight", "packing", "loading", "unloading", "transport",
        "handling", "insurance", "cgst", "sgst", "igst", "tax"};
    const auto speaksOf = [](const QString &lower, const QStringList &words) {
        return std::any_of(
            words.begin(), words.end(), [&](const QString &w) { return lower.contains(w); });
    };
    for (const TradeSundry &sundry : sundries) {
        const QString name = ledgerNameOf(sundry.label);
        const QString lower = name.toLower();
        if (name.isEmpty() || known.contains(lower))
            continue;
        // The sign decides only when neither word list matches, and zero counts as an addition.
        // Deductions are tested first, so "Discount on freight" is a deduction, and "Freight" at
        // -50 is still an addition.
        bool addition = sundry.amount >= Money();
        if (speaksOf(lower, deductions))
            addition = false;
        else if (speaksOf(lower, additions))
            addition = true;
        Row account {{QStringLiteral("user_id"), userId}, {QStringLiteral("account_name"), name},
            {QStringLiteral("description"),
                QStringLiteral("Auto-created from purchase import - %1").arg(name)},
            {QStringLiteral("account_type"), QStringLiteral("BillSundry")},
            {QStringLiteral("sundry_type"),
                addition ? QStringLiteral("addition") : QStringLiteral("deduction")},
            {QStringLiteral("is_positive"), addition}, {QStringLiteral("default_percentage"), 0.0},
            {QStringLiteral("balance"), 0.0},
            {QStringLiteral("group_account"), QStringLiteral("Expenses (Mfg/Development)")},
            {QStringLiteral("created_by"), QString::fromLatin1(kCreator)},
            {QStringLiteral("organization_id"), organizationId}};
        // GST paid on a purchase is a credit against the output tax, not a cost.
        const Row tax = taxColumns(name);
        // Runs after the defaults are set, so that the tax group takes the place of the expense
        // group.
        for (auto it = tax.cbegin(); it != tax.cend(); ++it)
            account.insert(it.key(), it.value());
        db().from(QStringLiteral("accounts")).insert(account).execute();
        // Keeps one call from making duplicates: "CGST Input (9.0%)" and "CGST Input (9%)" share a
        // ledger name, so the second is skipped.
        known.append(lower);
    }
}

} // namespace torvane
