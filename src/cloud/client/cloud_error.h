#pragma once

#include <QString>

#include <stdexcept>

namespace torvane::cloud {

// An error answered by a cloud backend, with the hosted backend's fields so callers can match on
// `code` (for example "23505" or "PGRST116") whichever backend is in use.
class CloudError : public std::runtime_error
{
public:
    CloudError(QString code, QString message, QString details = {}, QString hint = {},
        int httpStatus = 400);

    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const QString &details() const { return m_details; }
    const QString &hint() const { return m_hint; }
    int httpStatus() const { return m_httpStatus; }

private:
    QString m_code;
    QString m_message;
    QString m_details;
    QString m_hint;
    int m_httpStatus;
};

} // namespace torvane::cloud
