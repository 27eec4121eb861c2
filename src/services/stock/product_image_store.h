#pragma once

#include <QString>
#include <QStringList>

namespace torvane {

// Where product images live: one folder per organization under the application data folder,
// each copy under a generated unique name that keeps the picked file's extension, so products
// and organizations never overwrite each other's images.
class ProductImageStore
{
public:
    // <app data>/product_images/<organization>; an id that is not a plain word is hashed, so
    // it can never name a folder elsewhere.
    static QString folderFor(const QString &organizationId);
    // Copies the files in order and returns the stored absolute paths in the same order.
    // Raises when the folder cannot be made or a file cannot be copied; copies this call
    // made are then removed.
    static QStringList copyIn(const QString &organizationId, const QStringList &files);
};

} // namespace torvane
