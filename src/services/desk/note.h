#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// One note of the signed-in account. Only the title, content and pin flag are stored by the
// application; the table keeps the key and the times.
struct Note
{
    QString id;
    QString title;
    QString content;
    QString createdAt;
    QString updatedAt;
    bool pinned = false;

    // Raises std::runtime_error for a row of the wrong shape (a title that is not text, a pin
    // flag that is not a whole number).
    static Note fromMap(const Row &row);
    // title, content and is_pinned (1 or 0).
    Row toMap() const;
};

} // namespace torvane
