#include "cloud/local/shared_texts.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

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
    if (const QVariant *found = recent(text, size))
        return *found;
    auto known = m_texts.constFind(QByteArray::fromRawData(text, size));
    if (known == m_texts.constEnd()) {
        ++m_misses;
        known = m_texts.insert(QByteArray(text, size), valueOf(QString::fromUtf8(text, size)));
        m_recentCount = 0; // the hash may have moved what they point at
        m_nextRecent = 0;
    }
    m_recent[size_t(m_nextRecent)] = {&known.key(), &known.value()};
    m_nextRecent = (m_nextRecent + 1) % kRecent;
    m_recentCount = std::max(m_recentCount, m_nextRecent == 0 ? kRecent : m_nextRecent);
    return known.value();
}

const QVariant *SharedTexts::recent(const char *text, int size) const
{
    for (int i = 0; i < m_recentCount; ++i) {
        const Recent &slot = m_recent[size_t(i)];
        if (slot.key->size() == size && std::memcmp(slot.key->constData(), text, size_t(size)) == 0)
            return slot.text;
    }
    return nullptr;
}

} // namespace torvane::cloud
