#pragma once

#include "core/models/asset_model.h"
#include "core/models/asset_transfer_model.h"
#include "core/row.h"
#include "ui/assets/asset_list_tab.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace torvane {

class AssetDepreciationTab;
class AssetDisposalTab;
class AssetRegistrationForm;
class AssetTransferTab;
class BottomSheet;
class MasterTabPages;

// The fixed asset register: registration and editing, the asset list with its actions, and the
// depreciation, disposal and transfer tabs. Every write is one unit in the asset service; the
// screen reloads its assets after each.
class WindowAssetsManagement : public QWidget
{
    Q_OBJECT

public:
    explicit WindowAssetsManagement(const Row &organization, QWidget *parent = nullptr);
    static void registerDestination();

    // The tabs, each built now if it has not shown yet.
    AssetRegistrationForm *form();
    AssetListTab *list();
    AssetDepreciationTab *depreciationTab();
    AssetDisposalTab *disposalTab();
    AssetTransferTab *transferTab();
    const QList<AssetModel> &assets() const { return m_assets; }
    int currentTab() const;
    void setCurrentTab(int index);
    bool isEditing() const { return m_editing.has_value(); }

    void loadAssets();
    void loadSuppliers(bool announce = false);
    void save();
    void editAsset(const AssetModel &asset);
    void clearForm();
    // Opens the action's dialog; its success reloads the assets.
    BottomSheet *runAction(AssetListTab::Action action, const AssetModel &asset);
    void calculateAll();
    void verifyTables();

signals:
    void assetsLoaded();
    void suppliersLoaded();
    void saveFinished(bool saved);
    void runFinished(bool done);

private:
    void setLoading(bool loading);
    void setDepreciationLoading(bool loading);
    QWidget *formPage();

    Row m_organization;
    QList<AssetModel> m_assets;
    QList<AssetTransferModel> m_transfers;
    // What the tabs show, kept for a tab built later.
    bool m_assetsRead = false;
    bool m_loading = false;
    bool m_depreciationLoading = false;
    QStringList m_suppliers;
    bool m_suppliersRead = false;
    std::optional<AssetModel> m_editing;
    bool m_saving = false;
    QPointer<BottomSheet> m_progress;
    AssetRegistrationForm *m_form = nullptr;
    AssetListTab *m_list = nullptr;
    AssetDepreciationTab *m_depreciation = nullptr;
    AssetDisposalTab *m_disposal = nullptr;
    AssetTransferTab *m_transfer = nullptr;
    MasterTabPages *m_tabs;
};

} // namespace torvane
