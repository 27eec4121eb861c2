#pragma once

#include <QString>

#include <stdexcept>

namespace torvane {

// A document that could not be made, written or opened. Its text, as the sharing sheet shows
// it, is "Exception: " and the message: "Exception: Missing required ledger data".
class DocumentError : public std::runtime_error
{
public:
    explicit DocumentError(const QString &message)
        : std::runtime_error((QStringLiteral("Exception: ") + message).toStdString())
        , m_message(message)
    { }

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace torvane
