#pragma once

#include "cloud/client/cloud_error.h"
#include "core/row.h"

#include <QByteArray>
#include <QVariant>

namespace torvane::cloud {

// What the hosted backend's requests and answers carry, read and written the one way.
QByteArray jsonBody(const QVariant &value);
// The rows of an answer: an array of objects or one object; JSON null becomes an empty QVariant.
RowList rowsOf(const QByteArray &body);
// The error an answer with `status` reports, in the hosted backend's fields.
CloudError errorOf(int status, const QByteArray &body);

} // namespace torvane::cloud
