/*
 * Reads, creates, renames, updates and deletes the signed-in user's products, and keeps the
 * records that refer to a product by name in step with it. Trade items, stock movements and
 * running figures carry the product name, so a rename or delete ends by summing the figures of the
 * names involved afresh. Saving from the form goes through insertProduct or updateProduct: check
 * the name, write the row with its master ids, then settle the opening movement, all in one atomic
 * unit. Those two raise on failure, while createProduct and the deletes report it in a
 * `success`/`message` row.
 */
#include "product_service.h"

#include "centralized_stock_service.h"
#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "product_draft.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/masters/category_service.h"
#include "services/masters/material_center_service.h"
#include "services/masters/units_service.h"
#include "stock_figures.h"

#include <QDateTime>

#include <functional>

#include <cmath>
#include <stdexcept>

namespace torvane {

// A failed read of the figures or of the products yields an empty list, which a caller cannot tell
// from a user without products.
RowList ProductService::getAllProducts()
{
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty())
        return {};
    try {
        // Every product's stock from one read of the running figures, not a read per product.
        QHash<QString, double> stock;
        for (const StockFigure &figure : StockFigures::readAll(userId))
            stock.insert(figure.productName, figure.onHand());
        RowList out = namedProducts();
        // Figures are matched by the exact product name; a product that has none gets a stock of
        // 0.
        for (Row &row : out)
            row.insert(QStringLiteral("currentStock"),
                stock.value(row.value(QStringLiteral("product_name")).toString()));
        return out;
    } catch (const std::exception &) {
        return {};
    }
}

// Unlike getAllProducts, this lets a failed read raise. Rows with a null or empty name are left
// out, as the name is what ties a product to its stock.
RowList ProductService::namedProducts()
{
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty())
        return {};
    RowList out;
    for (const Row &row : SignedInOwner::from(QStringLiteral("products"), userId)
                              .select(QStringLiteral("*"))
                              .execute()) {
        if (!row.value(QStringLiteral("product_name")).toString().isEmpty())
            out.append(row);
    }
    return out;
}

// Matches the name exactly as given. A failed read is printed and gives null, the same answer as
// for an unknown name.
std::optional<QString> ProductService::productIdByName(const QString &productName)
{
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty())
        return std::nullopt;
    try {
        const RowList rows = SignedInOwner::from(QStringLiteral("products"), userId)
                                 .select(QStringLiteral("id"))
                                 .eq(QStringLiteral("product_name"), productName)
                                 .limit(1)
                                 .execute();
        if (rows.isEmpty())
            return std::nullopt;
        return rows.first().value(QStringLiteral("id")).toString();
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error getting product ID: %1").arg(error.what()));
        return std::nullopt;
    }
}

// Keys are trimmed and lower-cased, so callers must normalise a name the same way before looking
// it up. A failed read raises.
QHash<QString, QString> ProductService::productIdsByName()
{
    QHash<QString, QString> out;
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty())
        return out;
    // The ascending order matters together with the `contains` test below: when two names share a
    // key, such as "Bolt" and "bolt ", the lowest id is kept on each run.
    const RowList rows = SignedInOwner::from(QStringLiteral("products"), userId)
                             .select(QStringLiteral("id, product_name"))
                             .order(QStringLiteral("id"), cloud::Order::Asc)
                             .execute();
    for (const Row &row : rows) {
        const QString key
            = row.value(QStringLiteral("product_name")).toString().trimmed().toLower();
        if (!key.isEmpty() && !out.contains(key))
            out.insert(key, row.value(QStringLiteral("id")).toString());
    }
    return out;
}

// Adds a product from a few values, without a form draft. All stock columns start at 0 and no
// opening movement is recorded; the material centre, unit id and images are left empty.
Row ProductService::createProduct(const QString &category, const QString &categoryId,
    const QString &description, const QString &hsnCode, const QString &ownerId,
    const QString &productName, double price, double salePrice, const QString &unit)
{
    try {
        // Fetching the user inside the try turns a missing sign-in into a `success` = false row,
        // like any other failure here.
        const QString userId = SignedInOwner::requireUserId();
        const Row stored
            = db().from(QStringLiteral("products"))
                  .insert(Row {
                      {QStringLiteral("user_id"), userId},
                      {QStringLiteral("product_name"), productName},
                      {QStringLiteral("category"), category},
                      {QStringLiteral("category_id"), categoryId},
                      {QStringLiteral("material_center"), QString()},
                      {QStringLiteral("material_center_id"), QString()},
                      {QStringLiteral("unit"), unit},
                      {QStringLiteral("unit_id"), QString()},
                      {QStringLiteral("price"), price},
                      {QStringLiteral("sale_price"), salePrice},
                      {QStringLiteral("description"), description},
                      {QStringLiteral("hsn_code"), hsnCode},
                      {QStringLiteral("image_paths"), QString()},
                      {QStringLiteral("opening_stock_units"), 0.0},
                      {QStringLiteral("opening_stock_units_value"), 0.0},
                      {QStringLiteral("current_stock_units"), 0.0},
                      {QStringLiteral("current_stock_units_value"), 0.0},
                      {QStringLiteral("cost_per_item"), 0.0},
                      {QStringLiteral("enable_low_stock_reminder"), 0},
                      {QStringLiteral("minimum_stock"), 0.0},
                      {QStringLiteral("owner_id"),
                          ownerId.isEmpty() ? QStringLiteral("default_owner") : ownerId},
                      {QStringLiteral("created_at"), DateFormat::isoLocalNow()},
                  })
                  .select(QStringLiteral("id"))
                  .single();
        return {{QStringLiteral("success"), true},
            {QStringLiteral("message"), QStringLiteral("Product created successfully")},
            {QStringLiteral("product_id"), stored.value(QStringLiteral("id")).toString()}};
    } catch (const std::exception &error) {
        return {{QStringLiteral("success"), false},
            {QStringLiteral("message"),
                QStringLiteral("Error creating product: %1").arg(error.what())}};
    }
}

Row ProductService::deleteProduct(const QString &productName)
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        // One unit, so that the product row and its figures change together or not at all.
        db().atomically([&] {
            SignedInOwner::from(QStringLiteral("products"), userId)
                .remove()
                .eq(QStringLiteral("product_name"), productName)
                .execute();
            // The product's movements went with it.
            CentralizedStockService::recalculateStockFigures({productName});
        });
        return {{QStringLiteral("success"), true},
            {QStringLiteral("message"), QStringLiteral("Product deleted successfully")}};
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Exception in ProductService.deleteProduct: %1").arg(error.what()));
        return {{QStringLiteral("success"), false},
            {QStringLiteral("message"),
                QStringLiteral("Error deleting product: %1").arg(error.what())}};
    }
}

// Renames the references alone; the `products` row is not touched. It returns silently when a name
// is empty or nobody is signed in, and a failure is only written to the console, so the caller
// gets no sign of either.
void ProductService::updateProductNameEverywhere(const QString &newName, const QString &oldName)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (newName.isEmpty() || oldName.isEmpty() || !userId)
        return;
    Console::progress(
        QStringLiteral("Starting product name update: %1 → %2").arg(oldName, newName));
    try {
        db().atomically([&] { renameReferences(*userId, newName, oldName); });
        Console::done(QStringLiteral("Product name update completed"));
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error updating product name references: %1").arg(error.what()));
    }
}

// Moves trade items and stock movements from the old name to the new one. It opens no unit of its
// own and raises on failure, so call it inside db().atomically, as both callers here do, or a
// failure could leave some tables renamed and others not.
void ProductService::renameReferences(
    const QString &userId, const QString &newName, const QString &oldName)
{
    using C = TradeColumns;
    for (const QString &table : {C::saleItems, C::purchaseItems}) {
        // A row may hold the old name in either column, so each is searched in turn, and a match
        // sets both. Rows found by product name already have the new item name when the second
        // pass runs, which then picks up those that matched by item alone.
        for (const QString &column : {C::productName, C::item}) {
            SignedInOwner::from(table, userId)
                .update({{C::productName, newName}, {C::item, newName}})
                .eq(column, oldName)
                .execute();
        }
    }
    SignedInOwner::from(QStringLiteral("stock_transactions"), userId)
        .update({{QStringLiteral("product_name"), newName}})
        .eq(QStringLiteral("product_name"), oldName)
        .execute();
    // Must follow the movement update, since the figures are summed from the movements. Both names
    // are needed: the old one has just lost its movements and the new one has gained them.
    CentralizedStockService::recalculateStockFigures({oldName, newName});
}

// Checks against a list the caller already holds, without reading the database. Only `name` is
// trimmed, so " bolt " clashes with "Bolt".
bool ProductService::isNameTaken(const QString &name, const QStringList &existingNames,
    const std::optional<QString> &editingName)
{
    const QString wanted = name.trimmed().toLower();
    for (const QString &existing : existingNames) {
        // The product being edited is skipped by its exact name, so it may keep that name or
        // change just its case.
        if (editingName && existing == *editingName)
            continue;
        if (existing.toLower() == wanted)
            return true;
    }
    return false;
}

// The check made at save time, against the stored rows. It ignores case but does not trim, so pass
// a trimmed name as insertProduct and updateProduct do. `exceptId` is the product being saved,
// which may keep its own name.
void ProductService::refuseTakenName(
    const QString &userId, const QString &name, std::optional<qint64> exceptId)
{
    for (const Row &row : SignedInOwner::from(QStringLiteral("products"), userId)
                              .select(QStringLiteral("id, product_name"))
                              .execute()) {
        if (exceptId && row.value(QStringLiteral("id")).toLongLong() == *exceptId)
            continue;
        if (row.value(QStringLiteral("product_name")).toString().toLower() == name.toLower())
            throw std::runtime_error(
                QStringLiteral("A product named \"%1\" already exists").arg(name).toStdString());
    }
}

namespace {

// The id of the first row whose name equals `name` ignoring case, as text; null when none.
QVariant idByName(const RowList &rows, const QString &column, const std::optional<QString> &name)
{
    if (!name || name->isEmpty())
        return {};
    for (const Row &row : rows) {
        QString rowName = row.value(column).toString();
        // Falls back to a plain `name` column when the master's own name column is null or absent.
        if (row.value(column).isNull())
            rowName = row.value(QStringLiteral("name")).toString();
        if (rowName.toLower() == name->toLower()) {
            const QVariant id = row.value(QStringLiteral("id"));
            // A null id stays null rather than becoming an empty text, so the saved column is null
            // as well.
            return id.isNull() ? QVariant() : QVariant(id.toString());
        }
    }
    return {};
}

// A look-up that fails leaves the id null: the row still carries the name.
QVariant lookUp(const char *what, const std::function<RowList()> &read, const QString &column,
    const std::optional<QString> &name)
{
    // Tested before `read` is called, so a choice left open costs no query.
    if (!name || name->isEmpty())
        return {};
    try {
        return idByName(read(), column, name);
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("%1 ID error: %2").arg(QLatin1String(what), error.what()));
        return {};
    }
}

Row withMasterIds(const ProductDraft &draft)
{
    // formColumns takes category, material centre and unit in this order, and all three are
    // QVariant, so swapped arguments would still compile and store ids in the wrong columns.
    return draft.formColumns(lookUp("Category", &CategoryService::getAllCategories,
                                 QStringLiteral("category_name"), draft.category),
        lookUp("Material center", &MaterialCenterService::getAllMaterialCenters,
            QStringLiteral("center_name"), draft.materialCenter),
        lookUp("Unit", &UnitsService::getUnits, QStringLiteral("unit_name"), draft.unit));
}

} // namespace

// Saves a new product and returns the stored row. `storedImages` are paths written as they are
// given; nothing is copied here, and a failure does not remove the files.
Row ProductService::insertProduct(
    const ProductDraft &draft, const QStringList &storedImages, const QString &ownerId)
{
    const QString userId = SignedInOwner::requireUserId();
    const QString name = draft.trimmedName();
    if (name.isEmpty())
        throw std::runtime_error("Product name is required!");
    Row stored;
    db().atomically([&] {
        // There is no product to exempt yet, so any stored product with this name refuses the
        // save.
        refuseTakenName(userId, name, std::nullopt);
        Row values = withMasterIds(draft);
        values.insert(QStringLiteral("user_id"), userId);
        values.insert(QStringLiteral("image_paths"), storedImages.join(u','));
        // The current stock starts out equal to the opening stock. These two columns are set on
        // insert only; updateProduct does not write them.
        values.insert(QStringLiteral("current_stock_units"), draft.openingQuantity());
        values.insert(QStringLiteral("current_stock_units_value"),
            ProductDraft::number(draft.openingStockValue));
        values.insert(QStringLiteral("qr_code"), QString());
        values.insert(QStringLiteral("owner_id"), ownerId);
        values.insert(QStringLiteral("created_at"), DateFormat::isoLocalNow());
        stored = db().from(QStringLiteral("products")).insert(values).select().single();
        // Runs inside the same unit, so a failure to record the opening movement also takes back
        // the product row.
        setOpeningStock(name, draft.openingQuantity(), draft.openingRate());
    });
    Console::done(QStringLiteral("Product inserted successfully!"));
    return stored;
}

// Saves the form over an existing product, carrying a new name through to its references. Returns
// whether the opening movement was removed, replaced or added, not whether other columns changed.
bool ProductService::updateProduct(
    qint64 id, const ProductDraft &draft, const std::optional<QStringList> &storedImages)
{
    const QString userId = SignedInOwner::requireUserId();
    const QString name = draft.trimmedName();
    if (name.isEmpty())
        throw std::runtime_error("Product name is required!");
    bool stockChanged = false;
    db().atomically([&] {
        // The row is read before it is overwritten, because the old name is needed to find the
        // references.
        const auto current = SignedInOwner::from(QStringLiteral("products"), userId)
                                 .select(QStringLiteral("*"))
                                 .eq(QStringLiteral("id"), id)
                                 .maybeSingle();
        if (!current)
            throw std::runtime_error("Product not found: nothing was saved");
        refuseTakenName(userId, name, id);
        const QString oldName = current->value(QStringLiteral("product_name")).toString();
        // The comparison is case-sensitive, so changing "bolt" to "Bolt" renames the references
        // too. This has to come before setOpeningStock, which looks for the opening movement under
        // the new name; otherwise it would find none and add a second one.
        if (!oldName.isEmpty() && oldName != name)
            renameReferences(userId, name, oldName);
        Row values = withMasterIds(draft);
        // An absent list leaves the stored image paths as they are, whereas an empty list clears
        // them.
        if (storedImages)
            values.insert(QStringLiteral("image_paths"), storedImages->join(u','));
        values.insert(QStringLiteral("updated_at"), DateFormat::isoLocalNow());
        SignedInOwner::from(QStringLiteral("products"), userId)
            .update(values)
            .eq(QStringLiteral("id"), id)
            .execute();
        stockChanged = setOpeningStock(name, draft.openingQuantity(), draft.openingRate());
    });
    // Reached only once the unit has succeeded, so the cache is cleared after the new data is in
    // place.
    CentralizedStockService::clearAllCache();
    return stockChanged;
}

// Makes the product's OPENING movements match the given quantity and rate, by replacing them
// rather than editing them. Returns true when a movement was removed or added. Removal and
// addition share one unit, so a failure between them cannot lose the old opening stock.
bool ProductService::setOpeningStock(const QString &productName, double quantity, double rate)
{
    const QString userId = SignedInOwner::requireUserId();
    bool changed = false;
    db().atomically([&] {
        const RowList openings
            = SignedInOwner::from(QStringLiteral("stock_transactions"), userId)
                  .select(QStringLiteral("id, total_units_quantity, rate"))
                  .eq(QStringLiteral("product_name"), productName)
                  .eq(QStringLiteral("transaction_type"), QStringLiteral("OPENING"))
                  .execute();
        // The small tolerance keeps rounding in a computed rate, such as 100 / 3, from counting as
        // a change.
        const auto same = [](double a, double b) { return std::abs(a - b) < 1e-9; };
        // An identical opening is left alone, so saving the form without touching the stock does
        // not rewrite the movement. The return leaves just the lambda, with `changed` still false.
        // Two or more openings never qualify, and are merged into one below even if their sum is
        // right.
        if (openings.size() == 1 && quantity > 0
            && same(
                openings.first().value(QStringLiteral("total_units_quantity")).toDouble(), quantity)
            && same(openings.first().value(QStringLiteral("rate")).toDouble(), rate))
            return;
        // Sums the old openings for the note. Going from 10 to 12 removes the old movement,
        // records 12 and notes "Updated opening stock: 10.0 → 12.0".
        double previous = 0.0;
        for (const Row &opening : openings) {
            previous += opening.value(QStringLiteral("total_units_quantity")).toDouble();
            CentralizedStockService::removeMovements(
                QStringLiteral("id"), opening.value(QStringLiteral("id")));
            changed = true;
        }
        // A quantity of 0 or less records nothing, so it just removes any earlier opening; with
        // none to remove, the result is false.
        if (quantity > 0) {
            const QString note = openings.isEmpty()
                ? QStringLiteral("Initial opening stock - Product created")
                : QStringLiteral("Updated opening stock: %1 → %2")
                      .arg(
                          ProductDraft::decimalText(previous), ProductDraft::decimalText(quantity));
            CentralizedStockService::addOpeningStockTransaction(productName, quantity, note, rate);
            changed = true;
        }
    });
    return changed;
}

bool ProductService::setQrCode(qint64 id, const QString &payload)
{
    const QString userId = SignedInOwner::requireUserId();
    // The update hands back the ids it touched, so an empty list means that no product of this
    // user has the id, and the result is false.
    return !SignedInOwner::from(QStringLiteral("products"), userId)
                .update({{QStringLiteral("qr_code"), payload}})
                .eq(QStringLiteral("id"), id)
                .select(QStringLiteral("id"))
                .execute()
                .isEmpty();
}

Row ProductService::deleteProductById(qint64 id)
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        bool removed = false;
        db().atomically([&] {
            // Asking for the deleted rows serves two ends: an empty list shows that the id matched
            // nothing, and the name, which the caller did not pass, is needed to recalculate the
            // figures.
            const RowList gone = SignedInOwner::from(QStringLiteral("products"), userId)
                                     .remove()
                                     .eq(QStringLiteral("id"), id)
                                     .select(QStringLiteral("id, product_name"))
                                     .execute();
            removed = !gone.isEmpty();
            // The product's movements went with it.
            if (removed)
                CentralizedStockService::recalculateStockFigures(
                    {gone.first().value(QStringLiteral("product_name")).toString()});
        });
        CentralizedStockService::clearAllCache();
        if (!removed)
            return {{QStringLiteral("success"), false},
                {QStringLiteral("message"),
                    QStringLiteral("Product not found: nothing was deleted")}};
        return {{QStringLiteral("success"), true},
            {QStringLiteral("message"), QStringLiteral("Product deleted successfully")}};
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Exception in ProductService.deleteProductById: %1").arg(error.what()));
        return {{QStringLiteral("success"), false},
            {QStringLiteral("message"),
                QStringLiteral("Error deleting product: %1").arg(error.what())}};
    }
}

} // namespace torvane
