#pragma once

#include <QString>

#include <stdexcept>

namespace torvane {

// Why the chat-completion service gave no answer. NotConfigured and NotAllowed mean nothing was
// sent: the installation has no endpoint, or the signed-in account has not agreed to sending.
class ChatServiceError : public std::runtime_error
{
public:
    enum class Kind { NotConfigured, NotAllowed, TimedOut, Transport, BadReply };

    ChatServiceError(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
    { }
    Kind kind() const { return m_kind; }
    bool nothingSent() const { return m_kind == Kind::NotConfigured || m_kind == Kind::NotAllowed; }

private:
    Kind m_kind;
};

} // namespace torvane
