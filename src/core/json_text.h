#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariantList>

#include <optional>

namespace torvane {

// JSON text of any JSON value, scalars included (QJsonDocument alone takes only objects and
// arrays at the top).
class JsonText
{
public:
    static std::optional<QString> encode(const QJsonValue &value); // nothing for undefined
    static std::optional<QJsonValue> decode(const QString &text); // nothing for invalid text
    // A list held as it is, or JSON text read as a list (any other value as a list of it);
    // empty for invalid text and for anything else.
    static QVariantList listOf(const QVariant &value);
};

} // namespace torvane
