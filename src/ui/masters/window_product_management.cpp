/*
 * Runs the product master screen: an entry form on tab 0 and a product list on tab 1, both fed
 * from state held by the screen itself. m_form carries the input, while m_products, m_search and
 * the sort fields determine the list. Service calls go through track(), whose result step updates
 * that state and then has refreshList or refreshForm pass it to the widgets. Saving, deleting and
 * writing a QR code do not patch m_products; on success they call loadProducts to fetch the list
 * again.
 */
#include "ui/masters/window_product_management.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "services/masters/category_service.h"
#include "services/masters/material_center_service.h"
#include "services/masters/units_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/product_image_store.h"
#include "services/stock/product_qr_payload.h"
#include "services/stock/product_service.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/masters/product_detail_sheets.h"
#include "ui/masters/product_display_map.h"
#include "ui/masters/product_duplicate_dialog.h"
#include "ui/masters/product_entry_form.h"
#include "ui/masters/product_list_tab.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/pickers/unsaved_work_guard.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QDateTime>
#include <QLineEdit>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Collects what loadPickLists fetches, so that the form is changed in one go in the result step.
// Its default, three empty lists, also stands in for a failed result.
struct PickLists
{
    QList<UnitModel> units;
    QList<CategoryModel> categories;
    RowList centers;
};

// Carries the result of a save to the message shown afterwards. stockChanged is set from
// updateProduct alone and stays false for a new product.
struct SaveOutcome
{
    bool updated = false;
    bool stockChanged = false;
};

QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

} // namespace

// The tab view is created before the frame because the frame takes it as content. m_entry and
// m_list are assigned inside the page builders, so code elsewhere tests them before use instead of
// relying on both pages being there.
WindowProductManagement::WindowProductManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("windowProductManagement"));
    m_tabs = new CentralizedTabBarView({
        {QStringLiteral("Add Product"), QIcon(),
            [this]() -> QWidget * {
                m_entry = new ProductEntryForm(&m_form,
                    {.submit = [this] { submit(); },
                        .openUnitsMaster =
                            [this] {
                                DestinationArgs args;
                                args.organization = m_organization;
                                // With no navigator found for this widget, the request for the
                                // units screen does nothing.
                                if (Navigator *navigator = Navigator::of(this))
                                    navigator->push(DestinationRegistry::build(
                                        QStringLiteral("WindowUnitsManagement"),
                                        QStringLiteral("Units Management"), args));
                            }});
                return m_entry;
            }},
        {QStringLiteral("Product List"), QIcon(),
            [this]() -> QWidget * {
                m_list = new CentralizedExistingTab(ExistingTabConfig {});
                m_list->searchField()->setText(m_search); // the page is new, the search is not
                // Needs m_list assigned first, since refreshList returns at once while it is null.
                // The page starts with an empty configuration and gets its rows and actions from
                // this call.
                refreshList();
                return m_list;
            }},
    });
    m_frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Dud - Product Management"),
            .collapsibleSidebar = true,
            .narrowLayout = false},
        m_tabs, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    // Marks the untouched form as saved before the guard can ask holdsUnsavedWork, so that its
    // starting values do not count as edits.
    m_form.markSaved();
    new UnsavedWorkGuard(this, [this] { return m_form.holdsUnsavedWork(); });
    // The two loads are separate jobs and may finish in either order; neither result step relies
    // on the other's data.
    loadPickLists(true);
    loadProducts();
    registerShortcuts();
}

// Ties the text name to a factory, so another screen can open this one through the registry
// without including its class. Of the arguments, the organization alone is used.
void WindowProductManagement::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("WindowProductManagement"),
        [](const DestinationArgs &args) { return new WindowProductManagement(args.organization); });
}

// Turns a reference error into a readable text. For Bolt and a message containing "foreign key
// constraint", the result says that "Bolt" cannot be deleted because it is in use. The match is
// case-sensitive. Any other message comes back unchanged, which deleteProduct relies on when it
// compares the result with the original; an empty one becomes "Failed to delete product".
QString WindowProductManagement::deleteErrorText(const QString &name, const QString &message)
{
    for (const char *inUse : {"foreign key constraint", "stock_transactions_product_id_fkey",
             "Key is still referenced"}) {
        if (message.contains(QLatin1String(inUse)))
            return QStringLiteral("❌ Product In Use - Cannot delete %1 as it has stock "
                                  "transactions or is referenced in other records.")
                .arg(quoted(name));
    }
    return message.isEmpty() ? QStringLiteral("Failed to delete product") : message;
}

ProductEntryForm *WindowProductManagement::entryForm() const
{
    return m_entry;
}

CentralizedExistingTab *WindowProductManagement::listTab() const
{
    return m_list;
}

// Wraps runAsync and keeps m_pending equal to the number of jobs whose result has not arrived. The
// count drops before done runs, so done does not see its own job in it, and a job started from
// done is counted afresh. Callers here give work only captured values, never the screen, and leave
// members to done.
template <typename Work, typename Done> void WindowProductManagement::track(Work work, Done done)
{
    ++m_pending;
    runAsync(this, std::move(work), [this, done = std::move(done)](const auto &result) mutable {
        --m_pending;
        done(result);
    });
}

// Filters first and sorts what is left. An empty m_sortKey means no column has been chosen, and
// the rows then keep the order the filter returns.
RowList WindowProductManagement::filteredProducts() const
{
    const RowList shown = ProductDisplayMap::filter(m_products, m_search);
    return m_sortKey.isEmpty() ? shown : ProductListTab::sorted(shown, m_sortKey, m_sortAscending);
}

// Replaces the whole product list. On an error the old rows are dropped too, leaving the list
// empty and the reason in the console. The optional callback runs last, on success and failure
// alike, when refreshList has already passed on the new rows.
void WindowProductManagement::loadProducts(std::function<void()> then)
{
    track([] { return ProductService::getAllProducts(); },
        [this, then = std::move(then)](const AsyncResult<RowList> &result) {
            m_products.clear();
            if (result.ok()) {
                for (const Row &row : result.value())
                    m_products << ProductDisplayMap::fromRow(row);
            } else {
                Console::print(QStringLiteral("Error loading products: %1").arg(result.error()));
            }
            // Rises with every finished load, so selectProduct can tell a row picked before the
            // load from one picked after it.
            ++m_loadGeneration;
            refreshList();
            if (then)
                then();
        });
}

// Replaces the form's units and categories on every call, with empty lists when nobody is signed
// in. Material centers are fetched and replaced only if withCenters is true; with false, as after
// a save, the form keeps those it has.
void WindowProductManagement::loadPickLists(bool withCenters, std::function<void()> then)
{
    track(
        [withCenters] {
            PickLists lists;
            if (!SupabaseService::isAuthenticated())
                return lists;
            // Caught here rather than passed on, so what was read before the error survives. If
            // the categories fail, the units already read still reach the form, while categories
            // and centers are missing whatever had not been read.
            try {
                for (const Row &row : UnitsService::getAllUnits())
                    lists.units << ProductFormState::unitFromRow(row);
                for (const Row &row : CategoryService::getAllCategories())
                    lists.categories << ProductFormState::categoryFromRow(row);
                if (withCenters)
                    for (const Row &row : MaterialCenterService::getAllMaterialCenters())
                        lists.centers << ProductFormState::materialCenterFromRow(row);
            } catch (const std::exception &error) {
                Console::print(QStringLiteral("Data loading error: %1").arg(error.what()));
            }
            return lists;
        },
        [this, withCenters, then = std::move(then)](const AsyncResult<PickLists> &result) {
            const PickLists lists = result.valueOr({});
            m_form.units = lists.units;
            m_form.categories = lists.categories;
            if (withCenters)
                m_form.materialCenters = lists.centers;
            if (then)
                then();
        });
}

// Rebuilds the complete list configuration from the current state, rows and actions together. Call
// it after any change to m_products, m_search or the sort fields. Before the list page exists it
// does nothing, and the page builder makes the call itself.
void WindowProductManagement::refreshList()
{
    if (!m_list)
        return;
    ProductListTab::Actions actions;
    actions.select = [this](const Row &row) { selectProduct(row); };
    actions.edit = [this](const Row &row) { editProduct(row); };
    actions.remove = [this](const Row &row) { deleteProduct(row); };
    actions.showBarcode = [this](const Row &row) {
        // The row is captured by value because the QR step runs later from the sheet, when the
        // reference handed to this action may no longer be valid.
        ProductDetailSheets::showBarcode(this, row, [this, row] { generateQrCode(row); });
    };
    actions.showDetails
        = [this](const Row &row) { ProductDetailSheets::showAdditionalDetails(this, row); };
    actions.showPricing = [this](const Row &row) { ProductDetailSheets::showPricing(this, row); };
    actions.showStock = [this](const Row &row) { ProductDetailSheets::showStock(this, row); };
    actions.refresh = [this] {
        loadProducts(
            [this] { MessageComponent::success(this, QStringLiteral("Products refreshed!")); });
    };
    // Search text and sorting are stored in the screen before the list is rebuilt, so they still
    // apply after a reload or when the page is created again.
    actions.search = [this](const QString &text) {
        m_search = text;
        refreshList();
    };
    actions.sort = [this](const QString &key, bool ascending) {
        m_sortKey = key;
        m_sortAscending = ascending;
        refreshList();
    };
    m_list->setConfig(ProductListTab::config(filteredProducts(), actions));
}

void WindowProductManagement::refreshForm()
{
    if (m_entry)
        m_entry->syncFromState();
}

// Takes the first owner available: the owner id of the current organization state, then this
// screen's organizationId, then the signed-in user's id, and last the fixed text "default_owner".
// An owner id that is present but empty is skipped like a missing one.
QString WindowProductManagement::ownerIdForInsert() const
{
    if (const auto owner = AppState::organization()->ownerId(); owner && !owner->isEmpty())
        return *owner;
    const QString organizationId
        = m_organization.value(QStringLiteral("organizationId")).toString();
    if (!organizationId.isEmpty())
        return organizationId;
    return SupabaseService::getCurrentUserId().value_or(QStringLiteral("default_owner"));
}

// Checks the input, then saves in a tracked job. The checks return before isSaving is set, so a
// refused name leaves the form ready for another try. A name of blanks alone counts as empty
// because it is trimmed first.
void WindowProductManagement::submit()
{
    if (m_form.isSaving)
        return;
    const QString name = m_form.name.trimmed();
    if (name.isEmpty()) {
        MessageComponent::error(this, QStringLiteral("Product name is required!"));
        return;
    }
    QStringList listed;
    for (const Row &product : m_products)
        listed << product.value(QStringLiteral("name")).toString();
    // Both conditions are needed, since the id and the name of the edited product are read from
    // editingProduct below. The name goes to isNameTaken along with the listed names, as the
    // product being edited is normally in that list itself.
    const bool updating = m_form.isEditMode && m_form.editingProduct;
    const std::optional<QString> editingName = updating
        ? std::optional<QString>(m_form.editingProduct->value(QStringLiteral("name")).toString())
        : std::nullopt;
    if (ProductService::isNameTaken(name, listed, editingName)) {
        ProductDuplicateDialog::show(this, name);
        return;
    }
    // Set before the job starts, so a second submit returns at the top while this one runs. The
    // result step resets it on both outcomes; a new exit added there must do the same or saving
    // stays blocked.
    m_form.isSaving = true;
    refreshForm();

    // All values the job needs are copied out here, so it works on the input as it was at this
    // moment and does not reach into m_form.
    const ProductDraft draft = m_form.draft();
    const QString organizationId
        = m_organization.value(QStringLiteral("organizationId")).toString();
    const QString ownerId = ownerIdForInsert();
    const qint64 id
        = updating ? m_form.editingProduct->value(QStringLiteral("id")).toLongLong() : 0;
    track(
        [draft, organizationId, ownerId, updating, id] {
            // Throwing ends the job before any image is copied or row written, and the text
            // reaches the user through the error branch below.
            if (!SupabaseService::isAuthenticated())
                throw std::runtime_error("Not signed in: nothing was saved");
            const QStringList stored
                = ProductImageStore::copyIn(organizationId, draft.pickedImages);
            SaveOutcome outcome;
            outcome.updated = updating;
            // Images are copied before this point because both calls take the stored list. For an
            // update with nothing stored, nullopt is passed instead of an empty list, which keeps
            // "no new images" apart from "a list with no images".
            if (updating) {
                outcome.stockChanged = ProductService::updateProduct(id, draft,
                    stored.isEmpty() ? std::nullopt : std::optional<QStringList>(stored));
            } else {
                ProductService::insertProduct(draft, stored, ownerId);
            }
            // Comes after the write, so the stock cache is dropped only once the product has been
            // saved; an exception above skips it.
            CentralizedStockService::clearAllCache();
            return outcome;
        },
        [this, updating](const AsyncResult<SaveOutcome> &result) {
            m_form.isSaving = false;
            if (!result.ok()) {
                Console::failure(QStringLiteral("Product save error: %1").arg(result.error()));
                MessageComponent::error(this,
                    QStringLiteral("Error %1 product: %2")
                        .arg(updating ? QStringLiteral("updating") : QStringLiteral("adding"),
                            result.error()));
                refreshForm();
                return;
            }
            const SaveOutcome outcome = result.value();
            // Cleared only on success. After an error the input stays in the form and can be
            // submitted again.
            m_form.clear();
            refreshForm();
            loadProducts();
            loadPickLists(false);
            QString message = outcome.updated ? QStringLiteral("Product updated successfully!")
                                              : QStringLiteral("Product added successfully!");
            if (outcome.stockChanged)
                message += QStringLiteral(" Opening stock adjusted.");
            MessageComponent::success(this, message);
            m_tabs->setCurrentIndex(1);
        });
}

// A second click on the selected row clears the selection, but only within the same load. Say id 7
// is picked at generation 3 and a reload makes it 4: the next click on id 7 stores the fresh row
// with generation 4, and the one after that clears it.
void WindowProductManagement::selectProduct(const Row &product)
{
    const bool same = m_selected && m_selectedGeneration == m_loadGeneration
        && m_selected->value(QStringLiteral("id")) == product.value(QStringLiteral("id"));
    if (same) {
        m_selected.reset();
    } else {
        m_selected = product;
        m_selectedGeneration = m_loadGeneration;
    }
}

void WindowProductManagement::loadForEditing(const Row &product)
{
    // The state is loaded before the tab changes, because the entry form works on m_form through a
    // pointer. If tab 0 is already showing, no switch takes place and the form has to be synced
    // explicitly.
    m_form.load(product);
    if (m_tabs->currentIndex() != 0)
        m_tabs->setCurrentIndex(0);
    else
        refreshForm();
    MessageComponent::info(this, QStringLiteral("Product loaded for editing: %1").arg(m_form.name));
}

void WindowProductManagement::editProduct(const Row &product)
{
    m_selected.reset();
    loadForEditing(product);
}

void WindowProductManagement::editSelectedProduct()
{
    if (!m_selected)
        return;
    const Row product = *m_selected;
    loadForEditing(product);
    m_selected.reset();
}

// Asks first and deletes in a tracked job after the confirmation. Name and id are copied out of
// the row at the start because the callback runs later, when the reference may have ended.
void WindowProductManagement::deleteProduct(const Row &product)
{
    const QString name = product.value(QStringLiteral("name")).toString();
    const qint64 id = product.value(QStringLiteral("id")).toLongLong();
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Product"),
        QStringLiteral("Delete %1 and all stock transactions?").arg(quoted(name)),
        [this, name, id] {
            track([id] { return ProductService::deleteProductById(id); },
                [this, name](const AsyncResult<Row> &result) {
                    if (!result.ok()) {
                        // An unchanged text means deleteErrorText did not recognise the error, so
                        // it gets the "Error deleting product" prefix. A rewritten text is already
                        // a full sentence and is shown alone.
                        const QString text = deleteErrorText(name, result.error());
                        MessageComponent::error(this,
                            text == result.error()
                                ? QStringLiteral("Error deleting product: %1").arg(text)
                                : text);
                        return;
                    }
                    const Row outcome = result.value();
                    const QString message = outcome.value(QStringLiteral("message")).toString();
                    // A second kind of failure: the call itself went through, but its answer
                    // reports no success. The reason is then in "message" and not in
                    // result.error().
                    if (!outcome.value(QStringLiteral("success")).toBool()) {
                        MessageComponent::error(this, deleteErrorText(name, message));
                        return;
                    }
                    loadProducts([this, message] {
                        MessageComponent::success(this,
                            message.isEmpty() ? QStringLiteral("Product deleted successfully")
                                              : message);
                    });
                });
        });
}

// Builds the payload from name, hsnCode, sale price and the current time in milliseconds, so calls
// at different times give different texts for the same product. The text is fixed before the job
// starts, and the job only stores it.
void WindowProductManagement::generateQrCode(const Row &product)
{
    const QString payload = ProductQrPayload {product.value(QStringLiteral("name")).toString(),
        product.value(QStringLiteral("hsnCode")).toString(),
        product.value(QStringLiteral("onSalePrice")).toDouble(),
        QDateTime::currentMSecsSinceEpoch()}
                                .toText();
    const qint64 id = product.value(QStringLiteral("id")).toLongLong();
    track([id, payload] { return ProductService::setQrCode(id, payload); },
        [this](const AsyncResult<bool> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Failed to generate QR Code: %1").arg(result.error()));
                return;
            }
            // False means the call ran without an error but found no product to write to. The list
            // is reloaded in this case too, and the message follows once that load has finished.
            const bool written = result.value();
            loadProducts([this, written] {
                if (written)
                    MessageComponent::success(
                        this, QStringLiteral("QR Code generated successfully!"));
                else
                    MessageComponent::error(this,
                        QStringLiteral("QR Code not generated: the product no longer exists"));
            });
        });
}

void WindowProductManagement::registerShortcuts()
{
    using L = MasterScreenLifecycle;
    // F3 and F4 take the row highlighted in the list, else the product picked with a click.
    const auto onProduct = [this](std::function<void(const Row &)> act) {
        return [this, act] {
            if (m_list && m_list->table())
                if (const auto row = m_list->table()->focusedRow())
                    return act(*row);
            if (m_selected)
                act(*m_selected);
        };
    };
    // The search field is passed as a function and not as a pointer, since the list page may not
    // exist when the shortcuts are registered. It is looked up at the time of use and gives null
    // while there is no list.
    MasterScreenLifecycle::attach(this,
        {.onAdd = L::openForm(m_tabs,
             [this] {
                 m_form.clear();
                 refreshForm();
             }),
            // F2 saves the form as the button does, so its message is the save's own outcome.
            .onSave =
                [this] {
                    // submit() returns silently during a save, so this case is caught first to
                    // give the key press a visible answer.
                    if (m_form.isSaving)
                        MessageComponent::info(this, QStringLiteral("A save is already running"));
                    else
                        submit();
                },
            .onEdit = onProduct([this](const Row &product) { editProduct(product); }),
            .onDelete = onProduct([this](const Row &product) { deleteProduct(product); }),
            .onRefresh =
                [this] {
                    loadProducts([this] {
                        MessageComponent::info(this, QStringLiteral("Product list refreshed (F5)"));
                    });
                },
            .onSearch = L::openSearch(m_tabs,
                [this]() -> QLineEdit * { return m_list ? m_list->searchField() : nullptr; }),
            .claimsBack = true});
}

} // namespace torvane
