/*
 * Runs the asset screen: a registration form and four tabs for the list, depreciation, disposal
 * and transfers. Reads and writes go through AssetService in runAsync() jobs, whose result
 * handlers update the members and the tabs built so far. Tabs are created lazily, so the last
 * lists and loading flags are kept in members and replayed when a tab is built. After a successful
 * save, sheet action or depreciation run, loadAssets() reads everything again instead of patching
 * single assets. m_editing decides whether save() updates an asset or registers a new one.
 */
#include "ui/assets/window_assets_management.h"

#include "services/masters/asset_service.h"
#include "ui/assets/asset_depreciation_dialog.h"
#include "ui/assets/asset_depreciation_tab.h"
#include "ui/assets/asset_disposal_dialog.h"
#include "ui/assets/asset_disposal_tab.h"
#include "ui/assets/asset_registration_form.h"
#include "ui/assets/asset_revaluation_dialog.h"
#include "ui/assets/asset_tab_parts.h"
#include "ui/assets/asset_transfer_dialog.h"
#include "ui/assets/asset_transfer_tab.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QDate>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

// What one loading job brings back. Assets and transfers travel together so that the tabs never
// get one list from a new read beside the other from an older one.
struct Register
{
    QList<AssetModel> assets;
    QList<AssetTransferModel> transfers;
};

// The result of a save job; `journal` stays empty after an update, as only a registration supplies
// one.
struct Saved
{
    AssetModel asset;
    QString journal;
};

// An update gives two lines, the headline and the amount. A new asset adds its valuation type, and
// its journal entry if there is one. The amount comes from the saved asset, not from the form.
QString savedMessage(bool editing, const QString &valuationType, const Saved &saved)
{
    QStringList lines {editing ? QStringLiteral("✅ Asset updated successfully")
                               : QStringLiteral("✅ Asset registered successfully")};
    if (!editing)
        lines << QStringLiteral("🏷️ Valuation Type: ") + valuationType;
    if (!editing && !saved.journal.isEmpty())
        lines << QStringLiteral("📝 Journal Entry: ") + saved.journal;
    lines << QStringLiteral("💰 Amount: ") + AssetTabParts::rupees(saved.asset.purchaseValue);
    return lines.join(u'\n');
}

// The "Skipped" line appears only when the run left something out, with the entries joined by
// commas.
QString runMessage(const AssetService::DepreciationRun &run)
{
    QString text = QStringLiteral("Depreciation recorded for %1 assets (₹%2)")
                       .arg(run.recorded)
                       .arg(run.total.toString());
    if (!run.skipped.isEmpty())
        text += QStringLiteral("\nSkipped: ") + run.skipped.join(QStringLiteral(", "));
    return text;
}

} // namespace

WindowAssetsManagement::WindowAssetsManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    // The order of the pages below fixes the tab numbers used elsewhere: keptPage(0) for the form,
    // keepBuilt() with 1 to 4, and setCurrentTab(0) and setCurrentTab(1). Moving a page means
    // changing those too.
    setObjectName("windowAssetsManagement");
    // The screen opens on its form; each tab is built when it first shows.
    m_tabs = new MasterTabPages({
        {QStringLiteral("Add Assets"), QStringLiteral("🛒"), nullptr,
            QStringLiteral("addAssetsTab"), {}, [this] { return formPage(); }},
        {QStringLiteral("Assets List"), QStringLiteral("🧾"), nullptr,
            QStringLiteral("assetsListTab"), {}, [this] { return list(); }},
        {QStringLiteral("Depreciation"), QStringLiteral("🧾"), nullptr,
            QStringLiteral("depreciationTab"), {}, [this] { return depreciationTab(); }},
        {QStringLiteral("Disposal"), QStringLiteral("🧾"), nullptr, QStringLiteral("disposalTab"),
            {}, [this] { return disposalTab(); }},
        {QStringLiteral("Transfer"), QStringLiteral("🧾"), nullptr, QStringLiteral("transferTab"),
            {}, [this] { return transferTab(); }},
    });
    auto *frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Dud - Assets Management"),
            .shortTitle = QStringLiteral("Assets Management"),
            .collapsibleSidebar = true},
        m_tabs, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    // Both reads start at once and may end in either order, before or after a given tab exists.
    // That is why their handlers store the result and test each tab pointer.
    loadAssets();
    loadSuppliers();
}

AssetRegistrationForm *WindowAssetsManagement::form()
{
    // m_form is set by formPage(), the builder of page 0. Asking the tabs for that page, instead
    // of calling the builder here, keeps the form inside its page.
    if (!m_form)
        m_tabs->keptPage(0);
    return m_form;
}

// Unlike the other tab builders, this one has no check for an existing form: a second call would
// make another form and redirect m_form to it. Use form() to reach the form.
QWidget *WindowAssetsManagement::formPage()
{
    m_form = new AssetRegistrationForm;
    connect(m_form, &AssetRegistrationForm::saveRequested, this, &WindowAssetsManagement::save);
    connect(m_form, &AssetRegistrationForm::refreshSuppliersRequested, this,
        [this] { loadSuppliers(true); });
    // What the supplier read found before the form was built.
    if (m_suppliersRead)
        m_form->setSupplierNames(m_suppliers);
    return LedgerMasterParts::scrollPage(m_form);
}

// Creates the list on the first call and returns the same one afterwards, so it serves both as the
// tab's builder and as an accessor. The other three tab functions work the same way.
AssetListTab *WindowAssetsManagement::list()
{
    if (m_list)
        return m_list;
    m_list = new AssetListTab;
    connect(m_list, &AssetListTab::editRequested, this, &WindowAssetsManagement::editAsset);
    connect(m_list, &AssetListTab::actionRequested, this, &WindowAssetsManagement::runAction);
    connect(m_list, &AssetListTab::refreshRequested, this, &WindowAssetsManagement::loadAssets);
    connect(m_list, &AssetListTab::verifyRequested, this, &WindowAssetsManagement::verifyTables);
    connect(m_list, &AssetListTab::registerRequested, this, [this] { setCurrentTab(0); });
    connect(m_list, &AssetListTab::setupRequested, this, [this] {
        MessageComponent::info(
            this, QStringLiteral("Nothing to set up: the asset tables come with the database"));
        loadAssets();
    });
    // Shows what the reads so far found, before it joins its tab; each call redraws the tab.
    if (m_assetsRead)
        m_list->setAssets(m_assets);
    if (m_loading)
        m_list->setLoading(true);
    // Hands the tab to the page set under its index, so a list first asked for from code is the
    // one the user later sees.
    m_tabs->keepBuilt(1, m_list);
    return m_list;
}

AssetDepreciationTab *WindowAssetsManagement::depreciationTab()
{
    if (m_depreciation)
        return m_depreciation;
    m_depreciation = new AssetDepreciationTab;
    // Goes through runAction(), so the sheet opened here reloads the assets on success just as one
    // opened from the list does.
    connect(m_depreciation, &AssetDepreciationTab::calculateRequested, this,
        [this](const AssetModel &asset) { runAction(AssetListTab::Action::Depreciate, asset); });
    connect(m_depreciation, &AssetDepreciationTab::calculateAllRequested, this,
        &WindowAssetsManagement::calculateAll);
    if (m_assetsRead)
        m_depreciation->setAssets(m_assets);
    // This flag is separate from m_loading because calculateAll() makes only this tab busy.
    if (m_depreciationLoading)
        m_depreciation->setLoading(true);
    m_tabs->keepBuilt(2, m_depreciation);
    return m_depreciation;
}

AssetDisposalTab *WindowAssetsManagement::disposalTab()
{
    if (m_disposal)
        return m_disposal;
    m_disposal = new AssetDisposalTab;
    if (m_assetsRead)
        m_disposal->setAssets(m_assets);
    m_tabs->keepBuilt(3, m_disposal);
    return m_disposal;
}

AssetTransferTab *WindowAssetsManagement::transferTab()
{
    if (m_transfer)
        return m_transfer;
    m_transfer = new AssetTransferTab;
    // Needs both lists; loadAssets() sets them together before m_assetsRead, so one flag covers
    // them.
    if (m_assetsRead)
        m_transfer->setAssets(m_assets, m_transfers);
    m_tabs->keepBuilt(4, m_transfer);
    return m_transfer;
}

int WindowAssetsManagement::currentTab() const
{
    return m_tabs->currentIndex();
}

void WindowAssetsManagement::setCurrentTab(int index)
{
    m_tabs->setCurrentIndex(index);
}

// A full load marks both the list and the depreciation tab as busy. The flag is stored even when
// the list does not exist yet, so that list() can apply it later.
void WindowAssetsManagement::setLoading(bool loading)
{
    m_loading = loading;
    if (m_list)
        m_list->setLoading(loading);
    setDepreciationLoading(loading);
}

void WindowAssetsManagement::setDepreciationLoading(bool loading)
{
    m_depreciationLoading = loading;
    if (m_depreciation)
        m_depreciation->setLoading(loading);
}

void WindowAssetsManagement::loadAssets()
{
    setLoading(true);
    // The job captures nothing and works only on its own Register; the members and widgets are
    // touched in the result handler alone.
    runAsync(
        this,
        [] {
            Register loaded;
            for (const Row &row : AssetService::getAssets())
                loaded.assets.append(AssetModel::fromMap(row));
            loaded.transfers = AssetService::getTransfers();
            return loaded;
        },
        [this](const AsyncResult<Register> &result) {
            // Cleared before the result is examined, so a failed read does not leave the tabs
            // busy.
            setLoading(false);
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error loading assets: ") + result.error(), 4000);
                // Also emitted after a failure, so the signal means the read has ended, not that
                // it succeeded. The earlier lists stay in place and on show.
                emit assetsLoaded();
                return;
            }
            m_assets = result.value().assets;
            m_transfers = result.value().transfers;
            m_assetsRead = true;
            if (m_list)
                m_list->setAssets(m_assets);
            if (m_depreciation)
                m_depreciation->setAssets(m_assets);
            if (m_disposal)
                m_disposal->setAssets(m_assets);
            if (m_transfer)
                m_transfer->setAssets(m_assets, m_transfers);
            emit assetsLoaded();
        });
}

void WindowAssetsManagement::loadSuppliers(bool announce)
{
    runAsync(
        this, [] { return AssetService::getSupplierNames(); },
        [this, announce](const AsyncResult<QStringList> &result) {
            const QStringList names = result.valueOr({});
            // Kept for a form that is built later; formPage() applies it when m_suppliersRead is
            // set.
            m_suppliers = names;
            m_suppliersRead = true;
            if (m_form)
                m_form->setSupplierNames(names);
            if (announce)
                MessageComponent::success(this,
                    QStringLiteral("Suppliers refreshed! Found %1 supplier accounts")
                        .arg(names.size()));
            emit suppliersLoaded();
        });
}

void WindowAssetsManagement::save()
{
    // Ignores a second request while a job runs, which would otherwise register the same asset
    // twice. No saveFinished comes for the ignored request.
    if (m_saving)
        return;
    if (!form()->validate()) {
        MessageComponent::warning(this, QStringLiteral("Please fill in all required fields"), 4000);
        emit saveFinished(false);
        return;
    }
    const AssetForm form = this->form()->form();
    try {
        // Called only for the exception it may throw, and its result is dropped. A form that
        // cannot become a record is thus reported before the progress sheet opens and before
        // m_saving is set, so these early returns have nothing to undo.
        AssetService::recordOf(form);
    } catch (const std::exception &error) {
        MessageComponent::error(this, QString::fromUtf8(error.what()), 4000);
        emit saveFinished(false);
        return;
    }
    auto *busy = new QWidget;
    busy->setObjectName("assetSavingProgress");
    auto *column = new QVBoxLayout(busy);
    auto *bar = new QProgressBar;
    // Equal limits of 0 make QProgressBar show a moving busy bar instead of a percentage.
    bar->setRange(0, 0);
    column->addWidget(new GlyphLabel(QStringLiteral("Saving asset...")));
    column->addWidget(bar);
    // The user cannot dismiss this sheet; the result handler closes it after success and failure
    // alike.
    m_progress = BottomSheet::open(
        this, busy, {.dismissible = false, .placement = BottomSheet::Placement::Center});
    m_saving = true;
    // The id is taken when the save starts, so the job and the success message agree even if
    // m_editing changes meanwhile. No asset being edited, or one without an id, means a new
    // registration.
    const std::optional<qint64> editing
        = m_editing ? m_editing->id : std::optional<qint64>(std::nullopt);
    // Both lambdas work on copies of the form's values, so the job does not read widgets and the
    // message still has the valuation type.
    runAsync(
        this,
        [form, editing] {
            if (editing)
                return Saved {AssetService::updateAsset(*editing, form), {}};
            const auto registration = AssetService::registerAsset(form);
            return Saved {registration.asset, registration.journal};
        },
        [this, form, editing](const AsyncResult<Saved> &result) {
            // Reset before the error check, so the user can try again after a failure. In that
            // case the form and m_editing also keep their content.
            m_saving = false;
            if (m_progress)
                m_progress->finish({});
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error saving asset: ") + result.error(), 4000);
                emit saveFinished(false);
                return;
            }
            MessageComponent::success(
                this, savedMessage(editing.has_value(), form.valuationType, result.value()), 4000);
            // Ends the editing state first; without this the next save would overwrite the asset
            // just saved. Then the lists are read again and the list tab is shown.
            clearForm();
            loadAssets();
            setCurrentTab(1);
            emit saveFinished(true);
        });
}

// Reads the supplier names afresh and fills the form only when they arrive, so the tab changes a
// moment after the request. If the read fails, the list starts empty and holds just the asset's
// own supplier, if it has one.
void WindowAssetsManagement::editAsset(const AssetModel &asset)
{
    runAsync(
        this, [] { return AssetService::getSupplierNames(); },
        [this, asset](const AsyncResult<QStringList> &result) {
            QStringList names = result.valueOr({});
            // A supplier that is no longer among the names read is added, so the asset's present
            // value is still on offer. Sorting is needed only then, because append() puts it last.
            if (!asset.supplier.isEmpty() && !names.contains(asset.supplier)) {
                names.append(asset.supplier);
                std::sort(names.begin(), names.end());
            }
            // The names go in before fill(), so the asset's supplier is already on the list when
            // the form takes its values.
            form()->setSupplierNames(names);
            m_editing = asset;
            form()->fill(asset);
            form()->setEditing(true);
            setCurrentTab(0);
            const QString invoice = asset.invoiceDate
                ? asset.invoiceDate->toString(QStringLiteral("dd/MM/yyyy"))
                : QStringLiteral("Not set");
            MessageComponent::info(this,
                QStringLiteral("✎ Editing: %1\nAsset Code: %2 • Supplier: %3 • Invoice Date: %4\n"
                               "Form populated with current values • Make changes and save")
                    .arg(asset.assetName, asset.assetCode,
                        asset.supplier.isEmpty() ? QStringLiteral("Not set") : asset.supplier,
                        invoice));
            // Comes last, so whoever waits for the signal finds the form filled and the tab
            // switched.
            emit suppliersLoaded();
        });
}

// Forgets the edited asset together with the form's content; clearing only one would leave an
// empty form that still updates the old asset, or old values saved as a new one.
void WindowAssetsManagement::clearForm()
{
    m_editing.reset();
    form()->clear();
}

// Opens the sheet for the action and returns it, so the caller can follow it as well. The assets
// are read again only when the sheet finishes with a true result; a cancelled sheet, with an empty
// QVariant, converts to false and changes nothing.
BottomSheet *WindowAssetsManagement::runAction(AssetListTab::Action action, const AssetModel &asset)
{
    BottomSheet *sheet = nullptr;
    switch (action) {
    case AssetListTab::Action::Depreciate:
        sheet = AssetDepreciationDialog::show(this, asset);
        break;
    case AssetListTab::Action::Revalue:
        sheet = AssetRevaluationDialog::show(this, asset);
        break;
    case AssetListTab::Action::Transfer:
        sheet = AssetTransferDialog::show(this, asset);
        break;
    case AssetListTab::Action::Dispose:
        sheet = AssetDisposalDialog::show(this, asset);
        break;
    }
    if (sheet)
        connect(sheet, &BottomSheet::finished, this, [this](const QVariant &result) {
            if (result.toBool())
                loadAssets();
        });
    return sheet;
}

void WindowAssetsManagement::calculateAll()
{
    setDepreciationLoading(true);
    // Fixed before the job starts, so a run begun just before midnight on 31 December still counts
    // for the year in which it was requested.
    const int year = QDate::currentDate().year();
    runAsync(
        this, [year] { return AssetService::runDepreciation(year); },
        [this](const AsyncResult<AssetService::DepreciationRun> &result) {
            // On success loadAssets() turns the busy state on again until the new figures are in;
            // after an error it stays off and the old figures remain.
            setDepreciationLoading(false);
            if (!result.ok()) {
                MessageComponent::error(this,
                    QStringLiteral("Error calculating depreciation: ") + result.error(), 4000);
                emit runFinished(false);
                return;
            }
            MessageComponent::success(this, runMessage(result.value()), 4000);
            loadAssets();
            emit runFinished(true);
        });
}

void WindowAssetsManagement::verifyTables()
{
    // The check returns no value: finishing without an error is the success, and a failure arrives
    // as the text in result.error().
    runAsync(
        this, [] { AssetService::checkTables(); },
        [this](const AsyncResult<void> &result) {
            if (result.ok())
                MessageComponent::success(
                    this, QStringLiteral("Database tables verified successfully"), 4000);
            else
                MessageComponent::error(this,
                    QStringLiteral("Database tables could not be read: ") + result.error(), 4000);
        });
}

void WindowAssetsManagement::registerDestination()
{
    // The factory creates the screen without a parent, so whoever calls it must take ownership. Of
    // the arguments, only the organization is used.
    DestinationRegistry::registerDestination("WindowAssetsManagement",
        [](const DestinationArgs &args) { return new WindowAssetsManagement(args.organization); });
}

} // namespace torvane
