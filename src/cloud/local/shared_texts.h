#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <array>

struct sqlite3_stmt;
struct sqlite3_value;

namespace torvane::cloud {

// The texts of one result column, each that comes again (a voucher type, an account name) made
// once and shared; a column of mostly different texts soon stops keeping them.
class SharedTexts
{
public:
    // Whether keeping texts still pays for this column.
    bool sharing() const { return m_misses <= kMisses; }
    // The column's value in the statement's current row as a text, shared while sharing pays.
    QString text(sqlite3_stmt *statement, int index);
    // The same for a value of the current row (sqlite3_column_value), of text type.
    QString text(sqlite3_value *value);
    // That text as a row's value.
    QVariant value(sqlite3_value *value);

private:
    const QVariant &shared(const char *text, int size);

    struct Recent
    {
        const QByteArray *key; // in m_texts
        const QVariant *text;
    };
    const QVariant *recent(const char *text, int size) const;

    static constexpr int kMisses = 256;
    static constexpr int kRecent = 4;
    QHash<QByteArray, QVariant> m_texts;
    std::array<Recent, kRecent> m_recent; // the texts found last, for a few taking turns
    int m_recentCount = 0;
    int m_nextRecent = 0; // the slot the next text found in the hash takes
    int m_misses = 0;
};

} // namespace torvane::cloud
