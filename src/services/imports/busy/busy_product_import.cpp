/*
 * Reads products from the export's text and creates the ones the books lack, together with the
 * categories they need. Parsed rows go to saveProductToDatabase, which checks the run's memory,
 * then creates category and product in one unit and reports an outcome. createProductIfNotExists
 * is the shorter way for a product known just from an item row: it opens no unit and answers with
 * an id, empty on failure. Both remember what they create in the BusyImportRun, so a later record
 * with the same name finds it.
 */
#include "busy_product_import.h"

#include "busy_import_run.h"
#include "busy_record.h"
#include "busy_text.h"
#include "core/console.h"
#include "core/number_text.h"
#include "core/zamko_logger.h"
#include "services/masters/category_service.h"
#include "services/stock/product_service.h"

namespace torvane {

namespace {

std::optional<QString> decoded(QStringView record, const QString &tag)
{
    const auto raw = BusyText::field(record, tag);
    // Keeps an absent tag apart from an empty one. The defaults that callers give with value_or
    // replace an absent tag, whereas a tag that is present but empty yields an empty string.
    if (!raw)
        return std::nullopt;
    return BusyText::decode(*raw);
}

} // namespace

RowList BusyProductImport::parseProductsFromXml(QStringView text)
{
    RowList out;
    for (const QStringView record : BusyText::blocks(text, QStringLiteral("Item"))) {
        const QString name = decoded(record, QStringLiteral("Name")).value_or(QString());
        if (name.isEmpty())
            continue;
        // MainUnit is preferred, then Unit, then "Nos". A record with just Unit set to "Kg" gets
        // "Kg"; one with neither tag gets "Nos".
        const QString unit
            = decoded(record, QStringLiteral("MainUnit"))
                  .value_or(
                      decoded(record, QStringLiteral("Unit")).value_or(QStringLiteral("Nos")));
        out.append(Row {
            {QStringLiteral("itemName"), name},
            {QStringLiteral("name"), name},
            {QStringLiteral("category"),
                decoded(record, QStringLiteral("ParentGroup"))
                    .value_or(QStringLiteral("Auto Import"))},
            {QStringLiteral("price"),
                NumberText::read(BusyText::fieldOr(record, QStringLiteral("SalePrice"), {}))},
            {QStringLiteral("mrp"),
                NumberText::read(BusyText::fieldOr(record, QStringLiteral("MRP"), {}))},
            {QStringLiteral("unit"), unit},
            {QStringLiteral("hsnCode"),
                decoded(record, QStringLiteral("HSNCode")).value_or(QString())},
        });
    }
    Console::print(QStringLiteral("📦 Parsed %1 products").arg(out.size()));
    return out;
}

QString BusyProductImport::ensureCategoryExists(const QString &name, BusyImportRun &run)
{
    if (name.isEmpty())
        return {};
    // The lookup comes before the creation so that many products of one group create their
    // category once.
    if (const auto id = run.categoryId(name))
        return *id;
    const Row result = CategoryService::createCategory(name);
    // Thrown instead of returned, so that the product's unit in saveProductToDatabase is rolled
    // back and the product is not created without its category.
    if (!result.value(QStringLiteral("success")).toBool())
        throw std::runtime_error(result.value(QStringLiteral("message")).toString().toStdString());
    // The new id is found by reading the list again and comparing names by keyOf, as the run does.
    // Because the id is then remembered, this costs one read per new category, not one per
    // product.
    for (const Row &row : CategoryService::getAllCategories()) {
        if (BusyImportRun::keyOf(row.value(QStringLiteral("category_name")).toString())
            == BusyImportRun::keyOf(name)) {
            const QString id = row.value(QStringLiteral("category_id")).toString();
            run.rememberCategory(name, id);
            return id;
        }
    }
    return {};
}

ImportOutcome BusyProductImport::saveProductToDatabase(const Row &product, BusyImportRun &run)
{
    const QString name = BusyRecord::text(product, {"itemName", "name"}, {});
    if (name.isEmpty())
        return ImportOutcome::rejected(QStringLiteral("Product without a name"));
    try {
        // Inside the try block because the first lookup may have to read the books; an error there
        // becomes a failed outcome like any other.
        if (run.productId(name))
            return ImportOutcome::present(QStringLiteral("Product already exists"));
        // Category and product share one unit: if the product is refused, a category just created
        // for it goes back too, and the run forgets both.
        run.atomically([&] {
            const QString category
                = BusyRecord::text(product, {"category"}, QStringLiteral("Auto Import"));
            const double price
                = NumberText::read(product.value(QStringLiteral("price")).toString());
            const Row result = ProductService::createProduct(category,
                ensureCategoryExists(category, run), QStringLiteral("Imported from Busy"),
                BusyRecord::text(product, {"hsnCode"}, {}),
                run.organization().value(QStringLiteral("user_id")).toString(), name, price, price,
                BusyRecord::text(product, {"unit"}, QStringLiteral("Nos")));
            if (!result.value(QStringLiteral("success")).toBool())
                throw std::runtime_error(
                    result.value(QStringLiteral("message")).toString().toStdString());
            run.rememberProduct(name, result.value(QStringLiteral("product_id")).toString());
        });
        // During a pooled import an outer unit is still open here, so the log entry waits for it.
        // The name is captured by value because this function has returned by then; the run may be
        // held by reference since it owns the waiting note.
        run.whenKept([&run, name] {
            ZamkoLogger::logCreate(
                QStringLiteral("Product"), name, QStringLiteral("BusyImport"), run.organization());
        });
        return ImportOutcome::created();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error saving product %1: %2").arg(name, error.what()));
        // Errors end here as an outcome. BusyImporter acts on that status: within a pooled unit it
        // takes the whole unit back and later saves this product alone.
        return ImportOutcome::failed(QString::fromUtf8(error.what()));
    }
}

QString BusyProductImport::createProductIfNotExists(
    const QString &name, const Row &item, BusyImportRun &run)
{
    if (name.trimmed().isEmpty())
        return {};
    if (const auto id = run.productId(name))
        return *id;
    const double price = NumberText::read(BusyRecord::text(item, {"Price", "price"}, {}));
    // Passes a category name with an empty category id, so no category is looked up or created on
    // this path. The fallbacks also differ from the product list's: "General" and "PCS" here,
    // "Auto Import" and "Nos" there.
    const Row result = ProductService::createProduct(
        BusyRecord::text(item, {"tmpGroupName", "GroupName"}, QStringLiteral("General")), QString(),
        BusyRecord::text(item, {"Description1", "Description", "description"}, name),
        BusyRecord::text(item, {"ItemHSNCode", "HSNCode", "hsn_code"}, {}),
        run.organization().value(QStringLiteral("user_id")).toString(), name, price, price,
        BusyRecord::text(item, {"UnitName", "Unit", "unit"}, QStringLiteral("PCS")));
    if (!result.value(QStringLiteral("success")).toBool()) {
        Console::failure(QStringLiteral("Could not create product %1: %2")
                             .arg(name, result.value(QStringLiteral("message")).toString()));
        // A refusal gives an empty id and not an exception, so the caller has to test the result
        // before using it in a line.
        return {};
    }
    const QString id = result.value(QStringLiteral("product_id")).toString();
    // Remembered at once, so a second line with the same item reuses the id. If the caller's unit
    // fails, atomically removes it from the memory again.
    run.rememberProduct(name, id);
    return id;
}

} // namespace torvane
