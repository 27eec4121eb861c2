/*
 * Works out an asset's yearly depreciation and carries out the later changes to a registered
 * asset: depreciation, disposal, revaluation and transfer. Each change checks the sign-in first,
 * then inside one db().atomically block reads the asset afresh with storedAsset, refuses a
 * disposed one and saves the new values through writeAsset. The calculations take an AssetModel
 * and read nothing from the store, so a figure can be shown before it is saved. The run over all
 * assets saves through the single-asset method, so both follow the same rules. The two list reads
 * answer a failure with an empty list, while the writes let it reach the caller.
 */
#include "asset_service.h"

#include "cloud/client/supabase_service.h"
#include "core/models/model_fields.h"
#include "master_rows.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <exception>

namespace torvane {

namespace {

const QString kDepreciation = QStringLiteral("asset_depreciation");
const QString kTransfers = QStringLiteral("asset_transfers");

// Used when a single asset is saved; runDepreciation builds the same sets for all assets from one
// read instead of calling this once per asset.
QSet<int> recordedYears(const QString &owner, qint64 assetId)
{
    QSet<int> years;
    for (const Row &row : SignedInOwner::from(kDepreciation, owner)
                              .select(QStringLiteral("year"))
                              .eq(QStringLiteral("asset_id"), assetId)
                              .execute())
        years.insert(row.value(QStringLiteral("year")).toInt());
    return years;
}

// Why `asset` takes no depreciation for `year`, or nothing when it does.
std::optional<QString> skipReason(const AssetModel &asset, int year, const QSet<int> &recorded)
{
    // The first reason that applies is the one the user reads, so the order matters:
    // depreciationFor also answers zero for a life of 0 and for units of production, and with the
    // zero test first both would be reported as nothing left to depreciate.
    if (asset.usefulLife <= 0)
        return QStringLiteral("useful life is 0");
    // Its share of a year follows the units used in it, which the books do not hold.
    if (asset.depreciationMethod == QLatin1String("UNITS"))
        return QStringLiteral("units of production: the units used in %1 are not recorded")
            .arg(year);
    if (recorded.contains(year))
        return QStringLiteral("%1 already recorded").arg(year);
    if (AssetService::depreciationFor(asset).isZero())
        return QStringLiteral("nothing left to depreciate");
    return std::nullopt;
}

void checkReason(const QString &reason)
{
    // Text made only of spaces counts as missing. The trimming is for this test alone; the callers
    // store the reason as typed.
    if (reason.trimmed().isEmpty())
        throw LedgerError(QStringLiteral("Please specify the reason"));
}

} // namespace

Money AssetService::depreciationFor(const AssetModel &asset)
{
    const Money current = Money::fromDouble(asset.currentValue);
    // How far the current value can still fall before it reaches the salvage value. Leaving early
    // when that is zero or less keeps the bounds of the clamp below in order, as std::clamp is
    // undefined with the upper bound under the lower. The test on the life keeps the straight-line
    // division from dividing by zero.
    const Money room = current - Money::fromDouble(asset.salvageValue);
    if (room <= Money() || asset.usefulLife <= 0)
        return {};
    Money amount;
    if (asset.depreciationMethod == QLatin1String("SLM")) {
        // Taken from the purchase value, so the yearly amount stays the same whatever the current
        // value is: 100000 with a salvage value of 10000 over 5 years gives 18000.
        const Money base
            = Money::fromDouble(asset.purchaseValue) - Money::fromDouble(asset.salvageValue);
        amount = Money::fromDouble(base.toDouble() / static_cast<double>(asset.usefulLife));
    } else if (asset.depreciationMethod == QLatin1String("WDV")) {
        // The rate is a percentage of the current value, so the amount shrinks with it: 80000 at
        // 10 gives 8000, and the year after 72000 gives 7200.
        amount = Money::fromDouble(current.toDouble() * asset.depreciationRate / 100);
    }
    // The last year takes only what is left: with 18000 worked out, a current value of 25000 and a
    // salvage value of 10000, the result is 15000. A method other than the two above leaves the
    // amount at zero.
    return std::clamp(amount, Money(), room);
}

qint64 AssetService::remainingLife(const AssetModel &asset, int year)
{
    // Counts calendar years, not full ones: an asset bought in December has used one year as soon
    // as the next year is asked for.
    const qint64 years = year - asset.purchaseDate.date().year();
    if (asset.depreciationMethod != QLatin1String("UNITS"))
        return asset.usefulLife - years;
    // The life is the total expected units and the rate the share of them expected each year.
    const double perYear = static_cast<double>(asset.usefulLife) * asset.depreciationRate / 100;
    // With a life of 1000 units and a rate of 10, perYear is 100, so three years after the
    // purchase 700 are left. Rounding once, after the multiplication, keeps fractions of a unit
    // from adding up over the years.
    return asset.usefulLife - std::llround(perYear * static_cast<double>(years));
}

QString AssetService::remainingLifeText(const AssetModel &asset, int year)
{
    return QStringLiteral("%1 %2")
        .arg(remainingLife(asset, year))
        .arg(asset.depreciationMethod == QLatin1String("UNITS") ? QStringLiteral("units")
                                                                : QStringLiteral("years"));
}

double AssetService::depreciatedShare(const AssetModel &asset)
{
    const Money base
        = Money::fromDouble(asset.purchaseValue) - Money::fromDouble(asset.salvageValue);
    // Nothing can be depreciated when the salvage value reaches the purchase value; 0 is returned
    // before the division below could divide by zero.
    if (base <= Money())
        return 0;
    // A purchase value of 100000, a salvage value of 10000 and 36000 accumulated give 0.4. The
    // clamp matters after a revaluation, which can let the accumulated amount grow past the base.
    return std::clamp(
        Money::fromDouble(asset.accumulatedDepreciation).toDouble() / base.toDouble(), 0.0, 1.0);
}

AssetDepreciationModel AssetService::saveDepreciation(qint64 assetId, int year)
{
    const QString owner
        = MasterRows::requireSignedIn(QStringLiteral("the depreciation was not saved"));
    AssetDepreciationModel entry;
    db().atomically([&] {
        const AssetModel asset = storedAsset(owner, assetId);
        refuseDisposed(asset, QStringLiteral("it cannot be depreciated"));
        // Checked inside the unit against rows read there, so the decision and the writes below
        // rest on the same state of the asset.
        if (const auto reason = skipReason(asset, year, recordedYears(owner, assetId)))
            throw LedgerError(QStringLiteral("Depreciation was not saved: %1").arg(*reason));
        const Money amount = depreciationFor(asset);
        // depreciationFor never returns more than the distance to the salvage value, so the
        // closing value cannot fall below it. For a current value of 25000 and an amount of 15000
        // it is 10000.
        const Money closing = Money::fromDouble(asset.currentValue) - amount;
        const QDateTime now = QDateTime::currentDateTime();
        entry.assetId = assetId;
        entry.assetCode = asset.assetCode;
        entry.year = year;
        entry.depreciationDate = now;
        entry.openingValue = asset.currentValue;
        entry.depreciationAmount = amount.toDouble();
        entry.closingValue = closing.toDouble();
        entry.method = asset.depreciationMethod;
        entry.rate = asset.depreciationRate;
        entry.createdAt = now;
        Row row = entry.toMap();
        row.insert(QStringLiteral("user_id"), owner);
        // The entry is rebuilt from the row the store returns, so the caller gets the record as
        // stored rather than the one prepared above.
        entry = AssetDepreciationModel::fromMap(
            db().from(kDepreciation).insert(row).select().single());
        // The entry and the asset must change together: an entry without the lower current value
        // would block the year as recorded while the asset still stood at its old value.
        writeAsset(owner, assetId,
            {{QStringLiteral("current_value"), closing.toDouble()},
                {QStringLiteral("accumulated_depreciation"),
                    (Money::fromDouble(asset.accumulatedDepreciation) + amount).toDouble()}});
    });
    return entry;
}

AssetService::DepreciationRun AssetService::runDepreciation(int year)
{
    const QString owner
        = MasterRows::requireSignedIn(QStringLiteral("no depreciation was recorded"));
    DepreciationRun run;
    db().atomically([&] {
        // The recorded years by asset id, read once for the whole run. An asset with no entries
        // gets an empty set from years.value below.
        QHash<qint64, QSet<int>> years;
        for (const Row &row : SignedInOwner::from(kDepreciation, owner)
                                  .select(QStringLiteral("asset_id, year"))
                                  .execute())
            years[row.value(QStringLiteral("asset_id")).toLongLong()].insert(
                row.value(QStringLiteral("year")).toInt());
        for (const Row &row : MasterRows::read(owner, QStringLiteral("assets"), "asset_name")) {
            const AssetModel asset = AssetModel::fromMap(row);
            // Assets that are not active are passed over without being named in `skipped`; the id
            // is tested here because it is dereferenced below.
            if (asset.status != QLatin1String("ACTIVE") || !asset.id)
                continue;
            // saveDepreciation raises for these same reasons, which would end the whole run.
            // Asking first turns them into a named skip and lets the other assets go on.
            if (const auto reason = skipReason(asset, year, years.value(*asset.id))) {
                run.skipped.append(QStringLiteral("%1 (%2)").arg(asset.assetName, *reason));
                continue;
            }
            // Adds the amount of the stored entry. An error raised here leaves the outer unit as
            // well, so the run does not return a partial result.
            run.total += Money::fromDouble(saveDepreciation(*asset.id, year).depreciationAmount);
            ++run.recorded;
        }
    });
    return run;
}

QList<AssetDepreciationModel> AssetService::getDepreciationHistory(qint64 assetId)
{
    const auto owner = MasterRows::ownerId();
    if (!owner)
        return {};
    try {
        QList<AssetDepreciationModel> history;
        for (const Row &row : SignedInOwner::from(kDepreciation, *owner)
                                  .select(QStringLiteral("*"))
                                  .eq(QStringLiteral("asset_id"), assetId)
                                  .order(QStringLiteral("year"), cloud::Order::Asc)
                                  .execute())
            history.append(AssetDepreciationModel::fromMap(row));
        return history;
    } catch (const std::exception &) {
        // Entries already gathered are dropped too, so the caller never sees half a history.
        return {};
    }
}

Money AssetService::gainOrLoss(const AssetModel &asset, Money value)
{
    return value - Money::fromDouble(asset.currentValue);
}

AssetModel AssetService::disposeAsset(
    qint64 assetId, const QDateTime &date, Money value, const QString &reason)
{
    const QString owner = MasterRows::requireSignedIn(QStringLiteral("the asset was not disposed"));
    // Zero is accepted, for an asset given up for nothing; the whole current value is then the
    // loss.
    if (value.isNegative())
        throw LedgerError(QStringLiteral("The disposal value cannot be negative"));
    checkReason(reason);
    AssetModel asset;
    db().atomically([&] {
        asset = storedAsset(owner, assetId);
        refuseDisposed(asset, QStringLiteral("it cannot be disposed again"));
        // The current value is left as it was, so the stored gain or loss can still be checked
        // against it: 42000 received for an asset standing at 50000 stores -8000.
        writeAsset(owner, assetId,
            {{QStringLiteral("status"), QStringLiteral("DISPOSED")},
                {QStringLiteral("disposal_date"), ModelFields::isoText(date)},
                {QStringLiteral("disposal_value"), value.toDouble()},
                {QStringLiteral("disposal_reason"), reason},
                {QStringLiteral("gain_loss"), gainOrLoss(asset, value).toDouble()}});
        // Read again so that the caller gets the asset as stored, with the disposal on it.
        asset = storedAsset(owner, assetId);
    });
    return asset;
}

AssetModel AssetService::revalueAsset(
    qint64 assetId, const QDateTime &date, Money newValue, const QString &reason)
{
    const QString owner = MasterRows::requireSignedIn(QStringLiteral("the asset was not revalued"));
    if (newValue <= Money())
        throw LedgerError(QStringLiteral("Value must be greater than 0"));
    checkReason(reason);
    AssetModel asset;
    db().atomically([&] {
        asset = storedAsset(owner, assetId);
        refuseDisposed(asset, QStringLiteral("it cannot be revalued"));
        // The gain is measured from the asset read before this write; measured afterwards it would
        // be zero. Raising 50000 to 65000 stores 15000, and a lower value stores a negative gain.
        // The accumulated depreciation is not touched.
        writeAsset(owner, assetId,
            {{QStringLiteral("current_value"), newValue.toDouble()},
                {QStringLiteral("revaluation_date"), ModelFields::isoText(date)},
                {QStringLiteral("revaluation_reason"), reason},
                {QStringLiteral("revaluation_gain"), gainOrLoss(asset, newValue).toDouble()},
                {QStringLiteral("updated_at"),
                    ModelFields::isoText(QDateTime::currentDateTime())}});
        asset = storedAsset(owner, assetId);
    });
    return asset;
}

AssetTransferModel AssetService::transferAsset(const AssetTransferModel &transfer)
{
    const QString owner
        = MasterRows::requireSignedIn(QStringLiteral("the asset was not transferred"));
    const auto require = [](const QString &text, const char *message) {
        if (text.isEmpty())
            throw LedgerError(QString::fromUtf8(message));
    };
    require(transfer.toLocation, "Please select location");
    require(transfer.toMaterialCenter, "Please select material center");
    require(transfer.reason, "Please enter transfer reason");
    require(transfer.transferredBy, "Please enter name");
    require(transfer.receivedBy, "Please enter name");
    AssetTransferModel stored = transfer;
    db().atomically([&] {
        const AssetModel asset = storedAsset(owner, transfer.assetId);
        refuseDisposed(asset, QStringLiteral("it cannot be transferred"));
        // The code and the place the asset leaves come from the stored asset and replace whatever
        // the caller put in these fields, so the record shows where the asset really stood. This
        // must come before writeAsset moves it.
        stored.assetCode = asset.assetCode;
        stored.fromLocation = asset.location;
        stored.fromMaterialCenter = asset.materialCenter;
        stored.status = QStringLiteral("COMPLETED");
        stored.createdAt = QDateTime::currentDateTime();
        Row row = stored.toMap();
        row.insert(QStringLiteral("user_id"), owner);
        stored = AssetTransferModel::fromMap(db().from(kTransfers).insert(row).select().single());
        writeAsset(owner, transfer.assetId,
            {{QStringLiteral("location"), transfer.toLocation},
                {QStringLiteral("material_center"), transfer.toMaterialCenter},
                {QStringLiteral("updated_at"),
                    ModelFields::isoText(QDateTime::currentDateTime())}});
    });
    return stored;
}

QList<AssetTransferModel> AssetService::getTransfers()
{
    const auto owner = MasterRows::ownerId();
    if (!owner)
        return {};
    try {
        QList<AssetTransferModel> transfers;
        for (const Row &row : MasterRows::read(*owner, kTransfers, "created_at"))
            transfers.append(AssetTransferModel::fromMap(row));
        return transfers;
    } catch (const std::exception &) {
        return {};
    }
}

void AssetService::checkTables()
{
    const QString owner = SignedInOwner::requireUserId();
    // One row is enough to show that a table can be read. Nothing is caught here, so the first
    // table that fails stops the loop and its error reaches the caller.
    for (const QString &table : {QStringLiteral("assets"), kDepreciation, kTransfers})
        SignedInOwner::from(table, owner).select(QStringLiteral("id")).limit(1).execute();
}

} // namespace torvane
