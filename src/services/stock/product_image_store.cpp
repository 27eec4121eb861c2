/*
 * Copies picked image files into an organization's own folder under generated names, undoing its
 * own copies when one of them fails.
 */
#include "product_image_store.h"

#include "core/app_paths.h"
#include "core/safe_folder_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <stdexcept>

namespace torvane {

namespace {

QString storedName(const QString &file)
{
    static const QRegularExpression plainSuffix(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    // suffix() is the part after the last dot, so "photo.old.JPG" gives "jpg".
    const QString suffix = QFileInfo(file).suffix().toLower();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A suffix that is empty, longer than 8 characters or not plain letters and digits is dropped,
    // leaving the bare id as the name.
    return plainSuffix.match(suffix).hasMatch() ? id + u'.' + suffix : id;
}

} // namespace

QString ProductImageStore::folderFor(const QString &organizationId)
{
    return QDir(AppPaths::appData())
        .filePath(QStringLiteral("product_images/") + SafeFolderName::of(organizationId));
}

QStringList ProductImageStore::copyIn(const QString &organizationId, const QStringList &files)
{
    // Returning early means that no folder is created when there is nothing to copy.
    if (files.isEmpty())
        return {};
    const QString folder = folderFor(organizationId);
    if (!AppPaths::ensure(folder))
        throw std::runtime_error(
            QStringLiteral("Cannot create the image folder %1").arg(folder).toStdString());
    QStringList stored;
    for (const QString &file : files) {
        const QString target = QDir(folder).filePath(storedName(file));
        if (!QFile::copy(file, target)) {
            // `stored` holds just the finished copies, so the picked originals and earlier calls'
            // images stay untouched.
            for (const QString &made : stored)
                QFile::remove(made);
            throw std::runtime_error(QStringLiteral("Cannot copy image %1")
                                         .arg(QFileInfo(file).fileName())
                                         .toStdString());
        }
        stored << QFileInfo(target).absoluteFilePath();
    }
    return stored;
}

} // namespace torvane
