#pragma once

#include <QString>

#include <stdexcept>

namespace torvane {

// A failure of the Tally client: an unusable reply, a transport that gave up, a reply that does
// not read as XML. text() is the form callers report: "Exception: " and the message.
class TallyError : public std::runtime_error
{
public:
    explicit TallyError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    { }

    QString message() const { return m_message; }
    QString text() const { return QStringLiteral("Exception: ") + m_message; }

private:
    QString m_message;
};

} // namespace torvane
