#pragma once

#include "core/row.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

struct ProductDraft;

// The signed-in user's products: the list with stock on hand, creation, deletion by name and a
// rename carried into the rows that name the product.
class ProductService
{
public:
    // Every named product row with `currentStock` added; empty when signed out or on failure.
    static RowList getAllProducts();
    // Every named product row as stored; empty when signed out, raises when the read fails.
    static RowList namedProducts();
    // The id of the user's product named exactly `productName`; nothing when there is none or
    // the read fails.
    static std::optional<QString> productIdByName(const QString &productName);
    // Every named product's id by its trimmed, lower-cased name (the first row of a name), in
    // one read and without the stock figures.
    static QHash<QString, QString> productIdsByName();
    // {success, message, product_id}.
    static Row createProduct(const QString &category, const QString &categoryId,
        const QString &description, const QString &hsnCode, const QString &ownerId,
        const QString &productName, double price, double salePrice, const QString &unit);
    // The user's products of that name; their movements go with them and the stock value
    // follows.
    static Row deleteProduct(const QString &productName);
    // Sale items, purchase items and movements that name `oldName` take `newName`, all or none.
    static void updateProductNameEverywhere(const QString &newName, const QString &oldName);

    // The product master's save. Names compare without regard to case; `editingName` (the
    // product being edited) is exempt when it equals a listed name exactly.
    static bool isNameTaken(const QString &name, const QStringList &existingNames,
        const std::optional<QString> &editingName = std::nullopt);
    // One new row from the form (ids of the chosen category, centre and unit found by name) with
    // its opening movement, all or nothing; returns the stored row. Raises when signed out,
    // when the name is taken or when the cloud refuses.
    static Row insertProduct(
        const ProductDraft &draft, const QStringList &storedImages, const QString &ownerId);
    // Rewrites row `id` from the form, carries a changed name (case included) into the rows
    // that name the product and keeps one opening movement at the new figure, all or nothing.
    // `storedImages` null keeps the stored images; owner, QR code and stock on the row are
    // kept. Returns true when the opening movement changed. Raises when signed out, when no row
    // of the user has that id, when the name is taken or when the cloud refuses.
    static bool updateProduct(qint64 id, const ProductDraft &draft,
        const std::optional<QStringList> &storedImages = std::nullopt);
    // Writes the QR payload into row `id` of the user; false when no such row exists.
    static bool setQrCode(qint64 id, const QString &payload);
    // {success, message}; deletes row `id` of the signed-in user (its movements go with it).
    static Row deleteProductById(qint64 id);

    // The user's opening movement of `productName` becomes `quantity` at `rate` (none when the
    // quantity is not above 0); true when that changed anything. Joins the caller's unit.
    static bool setOpeningStock(const QString &productName, double quantity, double rate);

private:
    static void renameReferences(
        const QString &userId, const QString &newName, const QString &oldName);
    static void refuseTakenName(
        const QString &userId, const QString &name, std::optional<qint64> exceptId);
};

} // namespace torvane
