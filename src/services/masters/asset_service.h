#pragma once

#include "core/models/asset_depreciation_model.h"
#include "core/models/asset_model.h"
#include "core/models/asset_transfer_model.h"
#include "core/money.h"
#include "core/row.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// The asset registration form as the user filled it in; texts as typed.
struct AssetForm
{
    QString valuationType = QStringLiteral("Complete Purchase");
    QString assetCode;
    QString assetName;
    QString category;
    QString subCategory;
    QString groupAccount = QStringLiteral("Fixed Assets");
    QString description;
    QDateTime purchaseDate;
    QString purchaseValue;
    QString supplier;
    QString invoiceNumber;
    std::optional<QDateTime> invoiceDate;
    QString serialNumber;
    QString warranty;
    QString depreciationMethod = QStringLiteral("SLM");
    QString depreciationRate;
    QString usefulLife;
    QString salvageValue;
    QString totalUnits;
    QString unitsPerYear;
    QString location;
    QString materialCenter;

    bool operator==(const AssetForm &) const = default;
};

// The signed-in owner's fixed assets. A registration is the `assets` row, the accounts its
// purchase names and, for a purchase on credit, a loan or a lease, one JOURNAL voucher linked by
// `asset_id`, all in one unit; without such a voucher the cost is the asset account's opening
// balance. Depreciation, disposal, revaluation and transfer change the asset's own row (and write
// their own tables) and post nothing. Every write raises with the text a screen shows.
class AssetService
{
public:
    static const QStringList &valuationTypes(); // "Complete Purchase", "Loan", "Rent", "Lease"
    static const QStringList &supplierGroups();

    // Z to A by name; empty when signed out or on any error.
    static RowList getAssets();
    // Names of the accounts in the supplier groups, in character order, each once; empty when
    // signed out or on any error.
    static QStringList getSupplierNames();

    // The record a new registration stores: rate and useful life by method, current value the
    // purchase value. Raises the form's message for a value it cannot take.
    static AssetModel recordOf(const AssetForm &form);

    struct Registration
    {
        AssetModel asset;
        // "Debit <account> | Credit <account>", empty when no voucher was posted.
        QString journal;
    };
    static Registration registerAsset(const AssetForm &form);
    // Writes the form over the owner's asset `id`, keeping its status, disposal, depreciation
    // and creation. A new purchase value moves the current value by the difference and posts the
    // asset's voucher afresh at the new value.
    static AssetModel updateAsset(qint64 id, const AssetForm &form);

    // One year's depreciation by the asset's method, in paise: straight line (purchase value less
    // salvage over the useful life) or written-down value (current value times the rate); never
    // below the salvage value, 0 for units of production and a life of 0.
    static Money depreciationFor(const AssetModel &asset);
    // What is left of the useful life in `year`: years, or for units of production the expected
    // units less those expected in the years since purchase; negative once it has passed.
    static qint64 remainingLife(const AssetModel &asset, int year);
    // "3 years", "900 units".
    static QString remainingLifeText(const AssetModel &asset, int year);
    // Accumulated depreciation over what can be depreciated, from 0 to 1.
    static double depreciatedShare(const AssetModel &asset);
    // In one unit: the year's entry, the lower current value and the higher accumulated
    // depreciation. Refused for a disposed asset, a year already recorded and nothing to take.
    static AssetDepreciationModel saveDepreciation(qint64 assetId, int year);

    struct DepreciationRun
    {
        int recorded = 0;
        Money total;
        QStringList skipped; // "<asset name> (<reason>)"
    };
    // Every active asset's depreciation for `year` by its own method, in one unit; assets with a
    // useful life of 0, depreciated by units of production, with the year recorded or with
    // nothing left are skipped and named.
    static DepreciationRun runDepreciation(int year);
    // The asset's entries by year; empty when signed out or on any error.
    static QList<AssetDepreciationModel> getDepreciationHistory(qint64 assetId);

    // What disposing at or revaluing to `value` gains (negative: loses) against the current value.
    static Money gainOrLoss(const AssetModel &asset, Money value);
    static AssetModel disposeAsset(
        qint64 assetId, const QDateTime &date, Money value, const QString &reason);
    static AssetModel revalueAsset(
        qint64 assetId, const QDateTime &date, Money newValue, const QString &reason);
    // Records the move and writes the new location and material centre on the asset.
    static AssetTransferModel transferAsset(const AssetTransferModel &transfer);
    // Newest first; empty when signed out or on any error.
    static QList<AssetTransferModel> getTransfers();

    // Reads the owner's rows of each asset table once; raises what the store answers when one
    // cannot be read.
    static void checkTables();

private:
    static AssetModel storedAsset(const QString &owner, qint64 assetId);
    static void refuseDisposed(const AssetModel &asset, const QString &outcome);
    static void writeAsset(const QString &owner, qint64 assetId, const Row &values);
};

} // namespace torvane
