/*
 * Converts a database row to a note and back. Missing values get defaults, while a title, content
 * or pin flag of the wrong type throws; the id and times are read but not written back.
 */
#include "services/desk/note.h"

#include "core/date_format.h"

#include <cmath>
#include <stdexcept>

namespace torvane {

namespace {

QString text(const Row &row, const QString &key)
{
    const QVariant value = row.value(key);
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() != QMetaType::QString)
        throw std::runtime_error(("note " + key + " is not text").toStdString());
    return value.toString();
}

// A missing time becomes the current local time, so such a note appears to have been created or
// changed just now.
QString time(const Row &row, const QString &key)
{
    const QVariant value = row.value(key);
    if (!value.isValid() || value.isNull())
        return DateFormat::isoLocalNow();
    return value.toString();
}

bool pinnedFlag(const Row &row)
{
    const QVariant value = row.value(QStringLiteral("is_pinned"));
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Whole numbers other than 1, such as 0 or 2, mean unpinned and are not errors.
        return value.toLongLong() == 1;
    case QMetaType::Double: // a whole number as JSON carries it
        // 1.0 gives true and 2.0 false, while 0.5 leaves the switch and throws.
        if (std::floor(value.toDouble()) == value.toDouble())
            return value.toDouble() == 1.0;
        break;
    default:
        break;
    }
    // Text and bool values end here too, even "1" or true.
    throw std::runtime_error("note is_pinned is not a whole number");
}

} // namespace

Note Note::fromMap(const Row &row)
{
    Note note;
    note.id = row.value(QStringLiteral("id")).toString();
    note.title = text(row, QStringLiteral("title"));
    note.content = text(row, QStringLiteral("content"));
    note.createdAt = time(row, QStringLiteral("created_at"));
    note.updatedAt = time(row, QStringLiteral("updated_at"));
    note.pinned = pinnedFlag(row);
    return note;
}

Row Note::toMap() const
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("content"), content},
        {QStringLiteral("is_pinned"), pinned ? 1 : 0}};
}

} // namespace torvane
