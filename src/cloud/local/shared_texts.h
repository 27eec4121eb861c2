#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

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

private:
    QString shared(const char *text, int size);

    static constexpr int kMisses = 256;
    QHash<QByteArray, QString> m_texts;
    bool m_hasLast = false;
    QByteArray m_lastKey; // the text found last
    QString m_lastText;
    int m_misses = 0;
};

} // namespace torvane::cloud
