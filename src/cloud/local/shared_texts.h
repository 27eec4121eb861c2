#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3_stmt;
struct sqlite3_value;

namespace torvane::cloud {

// The texts of one result column, each that comes again (a voucher type, an account name) made
// once and shared; a column of mostly different texts soon stops keeping them.
class SharedTexts
{
public:
    SharedTexts() = default;
    // A copy would point at the other's texts; a move takes them along.
    SharedTexts(const SharedTexts &) = delete;
    SharedTexts &operator=(const SharedTexts &) = delete;
    SharedTexts(SharedTexts &&) noexcept = default;
    SharedTexts &operator=(SharedTexts &&) noexcept = default;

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

    // Looked up by the bytes as SQLite hands them, without making a key first. Qt's byte hash
    // is seeded and costs more than reading a short text again.
    struct Bytes
    {
        using is_transparent = void;
        size_t operator()(std::string_view bytes) const
        {
            return std::hash<std::string_view>()(bytes);
        }
    };
    // Nodes stay where they are when the map grows, so the recent texts point into it.
    using Texts = std::unordered_map<std::string, QVariant, Bytes, std::equal_to<>>;
    const Texts::value_type *recent(std::string_view bytes) const;

    static constexpr int kMisses = 256;
    static constexpr int kRecent = 4;
    Texts m_texts;
    std::array<const Texts::value_type *, kRecent> m_recent {}; // the texts found last
    int m_nextRecent = 0; // the slot the next text found in the map takes
    int m_misses = 0;
};

} // namespace torvane::cloud
