/*
 * Registers and edits fixed assets, turning the typed form into a checked record and keeping the
 * purchase vouchers in line with it. The form is read and refused before any write; the asset row
 * and its postings then go through as one atomic step. Registration stores the row first, because
 * the posting needs the id the store gives it. An edit carries over what the form does not hold,
 * such as status and depreciation so far, and posts again only when the purchase value changed.
 */
#include "asset_service.h"

#include "asset_purchase_posting.h"
#include "cloud/client/supabase_service.h"
#include "core/models/model_fields.h"
#include "master_rows.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/ledger/account_service.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <exception>

namespace torvane {

namespace {

const QString kAssets = QStringLiteral("assets");

// Marked noreturn so the compiler knows that the code after a failed check, which reads the
// optional's value, is not reached.
[[noreturn]] void refuse(const QString &message)
{
    throw LedgerError(message);
}

std::optional<Money> moneyOf(const QString &text)
{
    return Money::parse(text.trimmed());
}

// Takes whole numbers only: "7.5" and an empty text give nothing rather than a rounded value or 0.
std::optional<qint64> wholeOf(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> positiveOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // "inf" and "nan" parse as numbers, so the finite check keeps them out of the division in
    // fillMethod().
    return ok && std::isfinite(value) && value > 0 ? std::optional<double>(value) : std::nullopt;
}

void checkLife(const AssetForm &form, AssetModel &record)
{
    const auto life = wholeOf(form.usefulLife);
    // A life of at least 1 also protects the straight division 100 / life in fillMethod().
    if (!life || *life < 1)
        refuse(QStringLiteral("Please enter a valid useful life for %1 method")
                   .arg(form.depreciationMethod));
    record.usefulLife = *life;
}

// Rate and useful life as the method keeps them.
void fillMethod(const AssetForm &form, AssetModel &record)
{
    const QString &method = form.depreciationMethod;
    if (method == QLatin1String("WDV")) {
        bool ok = false;
        const double rate = form.depreciationRate.trimmed().toDouble(&ok);
        // Written as a negated range so that "nan", which fails both comparisons, is refused as
        // well.
        if (!ok || !(rate >= 0 && rate <= 100))
            refuse(
                QStringLiteral("Please enter a valid depreciation rate (0-100%) for WDV method"));
        checkLife(form, record);
        record.depreciationRate = rate;
    } else if (method == QLatin1String("UNITS")) {
        const auto total = positiveOf(form.totalUnits);
        if (!total)
            refuse(QStringLiteral("Please enter valid total expected units for UNITS method"));
        const auto perYear = positiveOf(form.unitsPerYear);
        if (!perYear)
            refuse(QStringLiteral("Please enter valid units per year for UNITS method"));
        // For this method the life field holds the total units, not years. With 10000 units in
        // total and 2000 a year the rate is 2000 / 10000 * 100 = 20 percent.
        record.usefulLife = static_cast<qint64>(std::round(*total));
        record.depreciationRate = *perYear / *total * 100;
    } else {
        // Any other method name lands here and spreads the cost evenly: a life of 8 gives a rate
        // of 12.5 percent.
        checkLife(form, record);
        record.depreciationRate = 100.0 / static_cast<double>(record.usefulLife);
    }
}

} // namespace

const QStringList &AssetService::valuationTypes()
{
    // The purchase posting compares these texts letter for letter; one reworded only here would
    // find no plan and be posted as an opening balance.
    static const QStringList types {QStringLiteral("Complete Purchase"), QStringLiteral("Loan"),
        QStringLiteral("Rent"), QStringLiteral("Lease")};
    return types;
}

const QStringList &AssetService::supplierGroups()
{
    static const QStringList groups {QStringLiteral("Sundry Debtors"),
        QStringLiteral("Sundry Creditors"), QStringLiteral("Unsecured Loans"),
        QStringLiteral("Secured Loans"), QStringLiteral("Capital Account")};
    return groups;
}

RowList AssetService::getAssets()
{
    return MasterRows::readOrEmpty(kAssets, "asset_name");
}

QStringList AssetService::getSupplierNames()
{
    QStringList names;
    for (const Row &account : AccountService::getAccounts()) {
        const QString group = account.value(QStringLiteral("group_account")).toString();
        const QString name = account.value(QStringLiteral("account_name")).toString();
        // The account's group is compared without regard to case, so "sundry creditors" counts as
        // well.
        const bool supplier = std::any_of(supplierGroups().begin(), supplierGroups().end(),
            [&](const QString &g) { return g.compare(group, Qt::CaseInsensitive) == 0; });
        if (supplier && !name.isEmpty())
            names.append(name);
    }
    // Sorting is by character code, so capitals come before small letters; removeDuplicates()
    // keeps the first of equal names and the order.
    std::sort(names.begin(), names.end());
    names.removeDuplicates();
    return names;
}

// Builds a fresh record without touching the store. Checks run in the order name, purchase value,
// method, and the first failure is the one reported.
AssetModel AssetService::recordOf(const AssetForm &form)
{
    if (form.assetName.trimmed().isEmpty())
        refuse(QStringLiteral("Please enter the asset name"));
    const auto value = moneyOf(form.purchaseValue);
    if (!value || *value <= Money())
        refuse(QStringLiteral("Please enter a valid purchase value"));
    AssetModel record;
    fillMethod(form, record);
    record.assetCode = form.assetCode;
    record.assetName = form.assetName;
    record.category = form.category;
    record.subCategory = form.subCategory;
    record.groupAccount = form.groupAccount;
    record.description = form.description;
    record.purchaseDate = form.purchaseDate;
    record.purchaseValue = value->toDouble();
    // Unlike the purchase value, a salvage value that cannot be read is not refused but counts as
    // 0.
    record.salvageValue = moneyOf(form.salvageValue).value_or(Money()).toDouble();
    record.depreciationMethod = form.depreciationMethod;
    record.supplier = form.supplier;
    record.invoiceNumber = form.invoiceNumber;
    record.invoiceDate = form.invoiceDate;
    record.serialNumber = form.serialNumber;
    record.warranty = form.warranty;
    record.location = form.location;
    record.materialCenter = form.materialCenter;
    // Right for a new asset, which has no depreciation yet; updateAsset() replaces this and
    // createdAt with values based on the stored row.
    record.currentValue = record.purchaseValue;
    record.createdAt = QDateTime::currentDateTime();
    return record;
}

AssetService::Registration AssetService::registerAsset(const AssetForm &form)
{
    const QString owner = MasterRows::requireSignedIn(QStringLiteral("the asset was not saved"));
    AssetModel record = recordOf(form);
    db().atomically([&] {
        // Runs before the insert, so a name clash is reported before anything is written.
        AssetPurchasePosting::checkNames(form.valuationType, record, owner);
        Row values = record.toMap();
        // A new asset has no id yet, so the column is left for the store to fill. The record is
        // then read back from the inserted row, because the posting links its voucher by that id.
        values.remove(QStringLiteral("id"));
        values.insert(QStringLiteral("user_id"), owner);
        record = AssetModel::fromMap(db().from(kAssets).insert(values).select().single());
        AssetPurchasePosting::post(form.valuationType, record, owner);
    });
    return {record, AssetPurchasePosting::description(form.valuationType, record)};
}

AssetModel AssetService::updateAsset(qint64 id, const AssetForm &form)
{
    const QString owner = MasterRows::requireSignedIn(QStringLiteral("the asset was not updated"));
    AssetModel record = recordOf(form);
    db().atomically([&] {
        // Read inside the atomic step, since the stored values are merged into the record that is
        // written back. An asset deleted meanwhile is refused here.
        const AssetModel stored = storedAsset(owner, id);
        record.id = stored.id;
        record.status = stored.status;
        record.accumulatedDepreciation = stored.accumulatedDepreciation;
        record.disposalDate = stored.disposalDate;
        record.disposalValue = stored.disposalValue;
        record.disposalReason = stored.disposalReason;
        record.createdAt = stored.createdAt;
        record.updatedAt = QDateTime::currentDateTime();
        const Money change
            = Money::fromDouble(record.purchaseValue) - Money::fromDouble(stored.purchaseValue);
        // Moves by the change in purchase value, so earlier depreciation stays counted: bought at
        // 100000, now worth 80000 and corrected to 110000, the asset is worth 90000.
        record.currentValue = (Money::fromDouble(stored.currentValue) + change).toDouble();
        Row values = record.toMap();
        values.remove(QStringLiteral("id"));
        writeAsset(owner, id, values);
        // An edit that leaves the cost alone, such as a new location, does not touch the vouchers.
        if (!change.isZero())
            AssetPurchasePosting::repost(id, Money::fromDouble(record.purchaseValue), owner);
    });
    return record;
}

// The owner filter makes another user's asset look the same as a missing one, and both are refused
// with the same message.
AssetModel AssetService::storedAsset(const QString &owner, qint64 assetId)
{
    const auto row = SignedInOwner::from(kAssets, owner)
                         .select(QStringLiteral("*"))
                         .eq(QStringLiteral("id"), assetId)
                         .maybeSingle();
    if (!row)
        refuse(QStringLiteral("This asset no longer exists"));
    return AssetModel::fromMap(*row);
}

void AssetService::writeAsset(const QString &owner, qint64 assetId, const Row &values)
{
    SignedInOwner::from(kAssets, owner).update(values).eq(QStringLiteral("id"), assetId).execute();
}

// The outcome completes the sentence, so callers pass a clause such as "it cannot be changed". The
// status is compared exactly with "DISPOSED", and any other value passes.
void AssetService::refuseDisposed(const AssetModel &asset, const QString &outcome)
{
    if (asset.status == QLatin1String("DISPOSED"))
        refuse(QStringLiteral("This asset is disposed, so %1").arg(outcome));
}

} // namespace torvane
