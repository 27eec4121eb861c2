#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace torvane {

// JSON text of any JSON value, scalars included (QJsonDocument alone takes only objects and
// arrays at the top).
class JsonText
{
public:
    static std::optional<QString> encode(const QJsonValue &value); // nothing for undefined
    static std::optional<QJsonValue> decode(const QString &text);  // nothing for invalid text
};

} // namespace torvane
