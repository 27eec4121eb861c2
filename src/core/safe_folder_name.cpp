/*
 * Turns an id into a folder name, hashing its UTF-8 bytes into 64 hex digits when it is not a
 * plain word.
 */
#include "safe_folder_name.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace torvane {

QString SafeFolderName::of(const QString &id)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (plain.match(id).hasMatch())
        return id;
    return QString::fromLatin1(
        QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace torvane
