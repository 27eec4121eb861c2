#include "cloud/local/shared_texts.h"

#include <sqlite3.h>

namespace torvane::cloud {

namespace {

// A fresh text as a value without copying it: a QVariant takes a QString only by copy, which
// costs two changes of its shared count.
QVariant valueOf(QString &&text)
{
    QVariant value {QString()};
    *static_cast<QString *>(value.data()) = std::move(text);
    return value;
}

} // namespace

QString SharedTexts::text(sqlite3_stmt *statement, int index)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, index));
    const int size = sqlite3_column_bytes(statement, index);
    return sharing() ? shared(text, size).toString() : QString::fromUtf8(text, size);
}

QString SharedTexts::text(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    return sharing() ? shared(text, size).toString() : QString::fromUtf8(text, size);
}

QVariant SharedTexts::value(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    return sharing() ? shared(text, size) : valueOf(QString::fromUtf8(text, size));
}

const QVariant &SharedTexts::shared(const char *text, int size)
{
    // A column often repeats its text row after row (the owner on every row) or takes turns
    // among a few (voucher types): comparing the last few finds them again without hashing.
    const std::string_view bytes(text ? text : "", size_t(size));
    if (const Texts::value_type *found = recent(bytes))
        return found->second;
    auto known = m_texts.find(bytes);
    if (known == m_texts.end()) {
        ++m_misses;
        known = m_texts.emplace(std::string(bytes), valueOf(QString::fromUtf8(text, size))).first;
    }
    m_recent[size_t(m_nextRecent)] = &*known;
    m_nextRecent = (m_nextRecent + 1) % kRecent;
    return known->second;
}

const SharedTexts::Texts::value_type *SharedTexts::recent(std::string_view bytes) const
{
    for (const Texts::value_type *slot : m_recent)
        if (slot && slot->first == bytes)
            return slot;
    return nullptr;
}

} // namespace torvane::cloud
