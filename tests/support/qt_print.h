/*
 * Overloads that GoogleTest finds by argument-dependent lookup, which is why they stand in the
 * global namespace beside the Qt types.
 */
#pragma once

#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

// Readable GoogleTest failure messages for Qt values.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}

inline void PrintTo(const QVariant &value, std::ostream *out)
{
    // The JSON form only picks the branch: maps and lists print as compact JSON, and a plain value
    // prints with its type, as int:5 for 5.
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isObject() || json.isArray())
        *out << QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact).toStdString();
    else
        *out << value.typeName() << ':' << value.toString().toStdString();
}

inline void PrintTo(const QVariantMap &map, std::ostream *out)
{
    *out << QJsonDocument::fromVariant(map).toJson(QJsonDocument::Compact).toStdString();
}
