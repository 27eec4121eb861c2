#include "cloud/local/local_movement_sums.h"

#include "cloud/local/local_aggregate_state.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvane::cloud {

namespace {

constexpr sqlite3_int64 kLeast = std::numeric_limits<sqlite3_int64>::min();
// round() leaves doubles this large as they are: they hold no fraction.
constexpr double kWholeDoubles = 4503599627370496.0;

// One sum() as SQLite keeps it: a whole total while every value is whole, and beside it the
// double total that answers once one is not; no value answers NULL, a whole total too large
// for 64 bits an error.
struct Sum
{
    double real;
    sqlite3_int64 whole;
    sqlite3_int64 count;
    bool fractional;
    bool overflow;

    void addWhole(sqlite3_int64 value)
    {
        ++count;
        real += double(value);
        if (!fractional && !overflow && __builtin_add_overflow(whole, value, &whole))
            fractional = overflow = true;
    }
    void addReal(double value)
    {
        ++count;
        real += value;
        fractional = true;
    }
    void add(sqlite3_value *value)
    {
        const int type = sqlite3_value_numeric_type(value);
        if (type == SQLITE_INTEGER)
            addWhole(sqlite3_value_int64(value));
        else if (type != SQLITE_NULL)
            addReal(sqlite3_value_double(value));
    }
    void answer(sqlite3_context *context) const
    {
        if (count == 0)
            sqlite3_result_null(context);
        else if (overflow)
            sqlite3_result_error(context, "integer overflow", -1);
        else if (fractional)
            sqlite3_result_double(context, real);
        else
            sqlite3_result_int64(context, whole);
    }
};

enum Field { Movements, Quantity, QuantityIn, QuantityOut, Rated, Paise, Newest };
constexpr int kSums = 5;

// What a group keeps beside its newest day.
struct Packed
{
    sqlite3_int64 movements;
    Sum sums[kSums]; // quantity, in, out, rated, paise
    int newestType; // SQLITE_NULL, SQLITE_TEXT or SQLITE_BLOB
};

struct Group
{
    Packed packed {0, {}, SQLITE_NULL};
    std::string newest;

    Sum &sum(Field field) { return packed.sums[field - Quantity]; }

    // max() over a text column: NULLs left out, text below blobs, each ordered by its bytes
    // (the column's affinity turns any number written into it into text).
    void addDay(sqlite3_value *value)
    {
        const int type = sqlite3_value_type(value);
        if (type == SQLITE_NULL)
            return;
        const int kind = type == SQLITE_BLOB ? SQLITE_BLOB : SQLITE_TEXT;
        const auto *bytes = static_cast<const char *>(
            kind == SQLITE_BLOB ? sqlite3_value_blob(value) : sqlite3_value_text(value));
        const std::string_view day(bytes ? bytes : "", size_t(sqlite3_value_bytes(value)));
        const bool later = packed.newestType == SQLITE_NULL
            || (kind != packed.newestType ? kind == SQLITE_BLOB : day > newest);
        if (later) {
            packed.newestType = kind;
            newest.assign(day);
        }
    }
};

// As sum(CASE WHEN q > 0 THEN q END) and sum(CASE WHEN q < 0 THEN -q END) read q: text and
// blobs order above every number, and -q is 0 - q.
void addSigned(Group &group, sqlite3_value *quantity)
{
    switch (sqlite3_value_type(quantity)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 q = sqlite3_value_int64(quantity);
        if (q > 0)
            group.sum(QuantityIn).addWhole(q);
        else if (q == kLeast)
            group.sum(QuantityOut).addReal(0.0 - double(q));
        else if (q < 0)
            group.sum(QuantityOut).addWhole(-q);
        break;
    }
    case SQLITE_FLOAT: {
        const double q = sqlite3_value_double(quantity);
        if (q > 0)
            group.sum(QuantityIn).addReal(q);
        else if (q < 0)
            group.sum(QuantityOut).addReal(0.0 - q);
        break;
    }
    case SQLITE_NULL:
        break;
    default:
        group.sum(QuantityIn).add(quantity);
    }
}

// A number as SQLite's arithmetic holds it.
struct Number
{
    bool whole;
    sqlite3_int64 integer;
    double real;
};

std::optional<Number> numberOf(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return Number {true, 0, 0}; // coalesce(x, 0)
    case SQLITE_INTEGER:
        return Number {true, sqlite3_value_int64(value), 0};
    case SQLITE_FLOAT:
        return Number {false, 0, sqlite3_value_double(value)};
    default:
        return std::nullopt;
    }
}

// x * y as OP_Multiply works it out: whole while it fits, else in doubles; NaN is NULL.
std::optional<Number> times(const Number &x, const Number &y)
{
    sqlite3_int64 product;
    if (x.whole && y.whole && !__builtin_mul_overflow(x.integer, y.integer, &product))
        return Number {true, product, 0};
    const double real
        = (x.whole ? double(x.integer) : x.real) * (y.whole ? double(y.integer) : y.real);
    if (std::isnan(real))
        return std::nullopt;
    return Number {false, 0, real};
}

// The movement's rated amount and `paise` for the numbers
// the columns hold; none where SQLite must say (text, an error, a value beyond whole paise).
std::optional<std::pair<Number, double>> amountsOf(sqlite3_value **values)
{
    const auto quantity = numberOf(values[0]);
    const auto rate = numberOf(values[1]);
    if (!quantity || !rate || (quantity->whole && quantity->integer == kLeast))
        return std::nullopt;
    Number size = *quantity;
    if (size.whole)
        size.integer = size.integer < 0 ? -size.integer : size.integer;
    else if (size.real < 0)
        size.real = -size.real;
    const auto rated = times(size, *rate);
    if (!rated)
        return std::nullopt;
    std::optional<Number> value
        = sqlite3_value_type(values[2]) == SQLITE_NULL ? rated : numberOf(values[2]);
    if (value)
        value = times(*value, Number {true, 100, 0});
    if (!value)
        return std::nullopt;
    const double paise = value->whole ? double(value->integer) : value->real;
    if (paise < -kWholeDoubles || paise > kWholeDoubles)
        return std::nullopt;
    return std::pair {*rated, double(sqlite3_int64(paise + (paise < 0 ? -0.5 : 0.5)))};
}

void addNumber(Sum &sum, const Number &number)
{
    if (number.whole)
        sum.addWhole(number.integer);
    else
        sum.addReal(number.real);
}

// The rare row the numbers above cannot take is worked out by SQLite itself: `use` is given
// the rated amount and `paise`; false, with the error answered, when SQLite refuses the row.
template <typename Use> bool bySqlite(sqlite3_context *context, sqlite3_value **values, Use use)
{
    sqlite3_stmt *statement = nullptr;
    const std::string sql = std::string("SELECT abs(") + LocalMovementSums::quantity
        + ") * coalesce(rate, 0), " + LocalMovementSums::paise
        + " FROM (SELECT ?1 AS total_units_quantity, ?2 AS rate, ?3 AS total_units_value)";
    sqlite3 *db = sqlite3_context_db_handle(context);
    int rc = sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &statement, nullptr);
    for (int i = 0; rc == SQLITE_OK && i < 3; ++i)
        rc = sqlite3_bind_value(statement, i + 1, values[i]);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    const bool read = rc == SQLITE_ROW;
    if (read)
        use(sqlite3_column_value(statement, 0), sqlite3_column_value(statement, 1));
    else
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
    sqlite3_finalize(statement);
    return read;
}

void addBySqlite(sqlite3_context *context, Group &group, sqlite3_value **values)
{
    bySqlite(context, values, [&group](sqlite3_value *rated, sqlite3_value *paise) {
        group.sum(Rated).add(rated);
        group.sum(Paise).add(paise);
    });
}

void sumsStep(sqlite3_context *context, int, sqlite3_value **values)
{
    Group *group = aggregateState<Group>(context, true);
    if (!group)
        return sqlite3_result_error_nomem(context);
    ++group->packed.movements;
    if (const auto amounts = amountsOf(values)) {
        addNumber(group->sum(Rated), amounts->first);
        group->sum(Paise).addReal(amounts->second);
    } else {
        addBySqlite(context, *group, values);
    }
    addSigned(*group, values[0]);
    if (sqlite3_value_type(values[0]) == SQLITE_NULL)
        group->sum(Quantity).addWhole(0);
    else
        group->sum(Quantity).add(values[0]);
    group->addDay(values[3]);
}

// A group's sums go to the picks as a pointer, not a blob: the picks' copies of a blob would
// each be made anew, seven times a group. SQLite frees the group when the next one begins.
constexpr const char *kGroupPointer = "torvane_movement_sums";

void sumsFinal(sqlite3_context *context)
{
    Group *group = aggregateState<Group>(context, false);
    sqlite3_result_pointer(context, group ? group : new Group, kGroupPointer,
        [](void *answered) { delete static_cast<Group *>(answered); });
}

void pick(sqlite3_context *context, int, sqlite3_value **values)
{
    const auto *group = static_cast<const Group *>(sqlite3_value_pointer(values[0], kGroupPointer));
    const int field = sqlite3_value_int(values[1]);
    if (!group || field < Movements || field > Newest)
        return sqlite3_result_error(context, "torvane_movement_pick: no movement sums", -1);
    const Packed &packed = group->packed;
    if (field == Movements)
        return sqlite3_result_int64(context, packed.movements);
    if (field != Newest)
        return packed.sums[field - Quantity].answer(context);
    const std::string &day = group->newest;
    if (packed.newestType == SQLITE_TEXT)
        sqlite3_result_text(context, day.data(), int(day.size()), SQLITE_TRANSIENT);
    else if (packed.newestType == SQLITE_BLOB)
        sqlite3_result_blob(context, day.data(), int(day.size()), SQLITE_TRANSIENT);
    else
        sqlite3_result_null(context);
}

// Whole numbers below this round() prints with six decimals and reads back unchanged; above
// 2^43 it may read back one less.
constexpr double kPrintedWhole = 1099511627776.0; // 2^40

// torvane_movement_whole(sums, n): round(coalesce(pick(sums, n), 0), 6) for a sum (n = 1 to 4)
// that is a whole number below kPrintedWhole; NULL for the others, for round() to work out.
void whole(sqlite3_context *context, int, sqlite3_value **values)
{
    const auto *group = static_cast<const Group *>(sqlite3_value_pointer(values[0], kGroupPointer));
    const int field = sqlite3_value_int(values[1]);
    if (!group || field < Quantity || field > Rated)
        return sqlite3_result_null(context);
    const Sum &sum = group->packed.sums[field - Quantity];
    if (sum.count == 0)
        return sqlite3_result_double(context, 0.0);
    if (sum.overflow)
        return sqlite3_result_null(context);
    const double r = sum.fractional ? sum.real : double(sum.whole);
    if (std::abs(r) < kPrintedWhole && r == std::trunc(r))
        return sqlite3_result_double(context, r == 0 ? 0.0 : r); // round() prints -0 as 0
    sqlite3_result_null(context);
}

// Whether `text` is `word` (small letters) but for the case of ASCII letters, as NOCASE compares.
bool sameWord(const char *text, std::string_view word)
{
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != word[i])
            return false;
    }
    return true;
}

// 1 in, 2 a sale, 0 neither, -1 for no type: see torvane_stock_kind. Every movement asks, so
// only the words of the text's length are compared.
int kindOf(sqlite3_value *value)
{
    using namespace std::string_view_literals;
    static constexpr std::pair<std::string_view, int> kKinds[]
        = {{"purchase"sv, 1}, {"buy"sv, 1}, {"opening"sv, 1}, {"opening_stock"sv, 1},
            {"return_in"sv, 1}, {"returnin"sv, 1}, {"sale"sv, 2}, {"sell"sv, 2}};
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return -1;
    if (type == SQLITE_TEXT) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
        const size_t size = size_t(sqlite3_value_bytes(value));
        for (const auto &[word, kind] : kKinds)
            if (word.size() == size && sameWord(text, word))
                return kind;
    }
    return 0;
}

void stockKind(sqlite3_context *context, int, sqlite3_value **values)
{
    const int kind = kindOf(values[0]);
    if (kind < 0)
        return sqlite3_result_null(context);
    sqlite3_result_int(context, kind);
}

// torvane_sale_costs: the movements in and the sales of one product, their dates kept end to
// end in one buffer rather than one allocation a row.
struct SaleMovement
{
    size_t at = 0; // the date's text in SaleCosts::dates, ordered as text
    size_t size = 0;
    bool in = false;
    double quantity = 0;
    double paise = 0;
};

struct SaleCosts
{
    std::string dates;
    std::vector<SaleMovement> movements;
    sqlite3_int64 sales = 0;
    double salesPaise = 0;

    std::string_view dateOf(const SaleMovement &m) const { return {dates.data() + m.at, m.size}; }

    // The sales at the average cost of what came in at or before each one's date.
    double cost()
    {
        const auto earlier = [this](const SaleMovement &a, const SaleMovement &b) {
            return dateOf(a) < dateOf(b);
        };
        // Rows come in date order from the owner-product-date index: sorted only when not.
        if (!std::is_sorted(movements.begin(), movements.end(), earlier))
            std::stable_sort(movements.begin(), movements.end(), earlier);
        double total = 0, inQuantity = 0, inPaise = 0;
        for (size_t i = 0; i < movements.size();) {
            // A sale counts every movement in of its own moment, whatever order they came in.
            const std::string_view day = dateOf(movements[i]);
            size_t end = i;
            for (; end < movements.size() && dateOf(movements[end]) == day; ++end)
                if (movements[end].in) {
                    inQuantity += movements[end].quantity;
                    inPaise += movements[end].paise;
                }
            for (; i < end; ++i)
                if (!movements[i].in && inQuantity > 0)
                    total += inPaise / inQuantity * std::abs(movements[i].quantity);
        }
        return total;
    }
};

// What torvane_sale_costs answers, picked by torvane_sale_pick.
struct SaleCostsPacked
{
    sqlite3_int64 sales;
    double salesPaise;
    double cost;
};

void saleCostsStep(sqlite3_context *context, int, sqlite3_value **values)
{
    const int kind = kindOf(values[4]);
    if (kind != 1 && kind != 2)
        return;
    SaleCosts *state = aggregateState<SaleCosts>(context, true);
    if (!state)
        return sqlite3_result_error_nomem(context);
    double paise = 0;
    if (const auto amounts = amountsOf(values))
        paise = amounts->second;
    else if (!bySqlite(context, values,
                 [&paise](sqlite3_value *, sqlite3_value *p) { paise = sqlite3_value_double(p); }))
        return;
    const auto *date = reinterpret_cast<const char *>(sqlite3_value_text(values[3]));
    const size_t size = date ? std::strlen(date) : 0;
    state->movements.push_back(
        {state->dates.size(), size, kind == 1, sqlite3_value_double(values[0]), paise});
    state->dates.append(date ? date : "", size);
    if (kind == 2) {
        ++state->sales;
        state->salesPaise += paise;
    }
}

void saleCostsFinal(sqlite3_context *context)
{
    SaleCosts *state = aggregateState<SaleCosts>(context, false);
    SaleCostsPacked packed {0, 0, 0};
    if (state)
        packed = {state->sales, state->salesPaise, state->cost()};
    delete state;
    sqlite3_result_blob(context, &packed, int(sizeof packed), SQLITE_TRANSIENT);
}

void salePick(sqlite3_context *context, int, sqlite3_value **values)
{
    const int field = sqlite3_value_int(values[1]);
    if (sqlite3_value_bytes(values[0]) != int(sizeof(SaleCostsPacked)) || field < 0 || field > 2)
        return sqlite3_result_error(context, "torvane_sale_pick: no sale costs", -1);
    SaleCostsPacked packed;
    std::memcpy(&packed, sqlite3_value_blob(values[0]), sizeof packed);
    if (field == 0)
        return sqlite3_result_int64(context, packed.sales);
    sqlite3_result_double(context, field == 1 ? packed.salesPaise : packed.cost);
}

} // namespace

int LocalMovementSums::movementKind(sqlite3_value *type)
{
    return kindOf(type);
}

void LocalMovementSums::installFunctions(sqlite3 *connection)
{
    sqlite3_create_function(connection, "torvane_stock_kind", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
        nullptr, stockKind, nullptr, nullptr);
    sqlite3_create_function(
        connection, "torvane_movement_sums", 4, SQLITE_UTF8, nullptr, nullptr, sumsStep, sumsFinal);
    sqlite3_create_function(connection, "torvane_movement_pick", 2,
        SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, pick, nullptr, nullptr);
    sqlite3_create_function(connection, "torvane_movement_whole", 2,
        SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, whole, nullptr, nullptr);
    sqlite3_create_function(connection, "torvane_sale_costs", 5, SQLITE_UTF8, nullptr, nullptr,
        saleCostsStep, saleCostsFinal);
    sqlite3_create_function(connection, "torvane_sale_pick", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
        nullptr, salePick, nullptr, nullptr);
}

} // namespace torvane::cloud
