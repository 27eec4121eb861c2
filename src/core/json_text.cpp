/*
 * Converts single JSON values to and from text by wrapping them in a one-element array, which
 * QJsonDocument accepts at the top level. Failure is reported as an empty optional, or as an empty
 * list from listOf.
 */
#include "json_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace torvane {

std::optional<QString> JsonText::encode(const QJsonValue &value)
{
    if (value.isUndefined())
        return std::nullopt;
    const QByteArray wrapped = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact);
    // Dropping the first and last byte removes the array's brackets: [5] becomes 5.
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

std::optional<QJsonValue> JsonText::decode(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + QByteArray("]"), &error);
    // The size test rejects text that is valid only inside the brackets: "1,2" gives two elements
    // and blank text gives none.
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

QVariantList JsonText::listOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantList)
        return value.toList();
    if (value.typeId() != QMetaType::QString)
        return {};
    const auto decoded = decode(value.toString());
    if (!decoded)
        return {};
    return decoded->isArray() ? decoded->toArray().toVariantList()
                              : QVariantList {decoded->toVariant()};
}

} // namespace torvane
