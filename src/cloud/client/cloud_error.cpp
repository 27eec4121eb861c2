/*
 * Fills in an error's fields; the base class is initialised first, so it reads the message before
 * it is moved away.
 */
#include "cloud/client/cloud_error.h"

namespace torvane::cloud {

CloudError::CloudError(QString code, QString message, QString details, QString hint, int httpStatus)
    : std::runtime_error(message.toStdString())
    , m_code(std::move(code))
    , m_message(std::move(message))
    , m_details(std::move(details))
    , m_hint(std::move(hint))
    , m_httpStatus(httpStatus)
{ }

} // namespace torvane::cloud
