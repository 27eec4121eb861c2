#include "cloud/local/local_group_sums.h"

#include "cloud/local/local_aggregate_state.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torvane::cloud {

namespace {

// One value's sum: exact while its values are whole, floating once one has a fraction.
struct KeyedSum
{
    std::int64_t whole = 0;
    double fractional = 0.0;
    bool floating = false;

    void add(sqlite3_value *value)
    {
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            return;
        case SQLITE_INTEGER:
            whole += sqlite3_value_int64(value);
            return;
        default:
            break;
        }
        const double number = sqlite3_value_double(value);
        const double rounded = std::nearbyint(number);
        if (rounded == number && std::abs(number) < 9e15) {
            whole += std::int64_t(rounded);
            return;
        }
        fractional += number;
        floating = true;
    }

    void appendTo(std::string &out) const
    {
        if (!floating) {
            out += std::to_string(whole);
            return;
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", double(whole) + fractional);
        out += text;
    }
};

struct KeyedGroup
{
    std::string keys; // the keys already written as JSON, each followed by a comma
    std::int64_t rows = 0;
    std::vector<KeyedSum> sums;
};

struct KeyedSums
{
    int keys = -1; // set by the first row
    std::unordered_map<std::string, std::size_t> index; // a row's probe to its group
    std::vector<KeyedGroup> groups;
    // The row's keys with their types, as bytes, and the row before's, whose group is `last`:
    // rows often come by key. The two take turns, so neither is copied or swapped per row.
    std::string probes[2];
    int current = 0;
    std::size_t last = 0;
};

// A text's bytes as they are: sqlite3_value_text would first copy a column's text to end it.
std::string_view textOf(sqlite3_value *value)
{
    const auto *bytes = static_cast<const char *>(sqlite3_value_blob(value));
    return {bytes ? bytes : "", std::size_t(sqlite3_value_bytes(value))};
}

void appendJson(std::string &out, sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        out += "null";
        return;
    case SQLITE_INTEGER:
        out += std::to_string(sqlite3_value_int64(value));
        return;
    default:
        break;
    }
    const std::string_view textView = textOf(value);
    const char *text = textView.data();
    const int size = int(textView.size());
    out += '"';
    // Runs of plain characters are copied whole; only quotes, backslashes and controls escaped.
    int plain = 0;
    for (int i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c != '"' && c != '\\' && c >= 0x20)
            continue;
        out.append(text + plain, std::size_t(i - plain));
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
        out += escaped;
        plain = i + 1;
    }
    out.append(text + plain, std::size_t(size - plain));
    out += '"';
}

// One key as the probe holds it: its type, then its length and bytes or its number.
void appendProbe(std::string &probe, sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    probe += char(type);
    if (type == SQLITE_NULL)
        return;
    if (type == SQLITE_INTEGER) {
        const std::int64_t number = sqlite3_value_int64(value);
        probe.append(reinterpret_cast<const char *>(&number), sizeof number);
        return;
    }
    const std::string_view text = textOf(value);
    const auto size = std::uint32_t(text.size());
    probe.append(reinterpret_cast<const char *>(&size), sizeof size);
    probe.append(text);
}

void groupSumsStep(sqlite3_context *context, int count, sqlite3_value **values)
{
    KeyedSums *state = aggregateState<KeyedSums>(context, true);
    if (!state)
        return sqlite3_result_error_nomem(context);
    if (state->keys < 0) {
        const std::int64_t keys = sqlite3_value_int64(values[0]);
        if (keys < 0 || keys >= count)
            return sqlite3_result_error(context, "torvane_group_sums: too few arguments", -1);
        state->keys = int(keys);
    }
    KeyedSums &sums = *state;
    sums.current ^= 1;
    std::string &probe = sums.probes[sums.current];
    probe.clear();
    for (int k = 1; k <= sums.keys; ++k)
        appendProbe(probe, values[k]);
    if (sums.groups.empty() || probe != sums.probes[sums.current ^ 1]) {
        auto [at, added] = sums.index.try_emplace(probe, sums.groups.size());
        if (added) {
            std::string keys;
            for (int k = 1; k <= sums.keys; ++k) {
                appendJson(keys, values[k]);
                keys += ',';
            }
            sums.groups.push_back({keys, 0, std::vector<KeyedSum>(count - 1 - sums.keys)});
        }
        sums.last = at->second;
    }
    KeyedGroup &group = sums.groups[sums.last];
    ++group.rows;
    for (std::size_t v = 0; v < group.sums.size(); ++v)
        group.sums[v].add(values[1 + sums.keys + int(v)]);
}

void groupSumsFinal(sqlite3_context *context)
{
    KeyedSums *sums = aggregateState<KeyedSums>(context, false);
    std::string out = "[";
    if (sums) {
        for (const KeyedGroup &group : sums->groups) {
            if (out.size() > 1)
                out += ',';
            out += '[';
            out += group.keys;
            out += std::to_string(group.rows);
            for (const KeyedSum &sum : group.sums) {
                out += ',';
                sum.appendTo(out);
            }
            out += ']';
        }
    }
    delete sums;
    out += ']';
    sqlite3_result_text(context, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

} // namespace

void LocalGroupSums::install(sqlite3 *connection)
{
    sqlite3_create_function(connection, "torvane_group_sums", -1, SQLITE_UTF8, nullptr, nullptr,
        groupSumsStep, groupSumsFinal);
}

} // namespace torvane::cloud
