/*
 * Turns a sheet document into one JSON text and back, and moves that text to and from disk.
 * Writing builds the text by hand, member by member, which fixes the order, and leaves string
 * escapes and the zoom's digits to the JSON library. Reading parses the whole text first while a
 * callback records the key order of the cells and styles, then checks each part into a new
 * document, which is returned only if no check fails. Failed checks, opens and commits are raised
 * as std::runtime_error.
 */
#include "services/desk/sheet_file.h"

#include <QFile>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace torvane {

namespace {

// Plain (sorted) JSON values: the file's member order is kept by the writer below and, on
// reading, by noting the keys of "cells" and "styles" as the parser meets them. (The library's
// ordered objects find keys by a linear search, far too slow for 100,000 cells.)
using Json = nlohmann::json;

std::string quoted(const std::string &text)
{
    // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw
    // and stop the save.
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Appends "key":value members to an object under construction.
class ObjectText
{
public:
    ObjectText &add(const std::string &key, const std::string &valueText)
    {
        // Empty text means that no member was added yet, so the first one opens the brace and
        // later ones follow a comma.
        m_text += m_text.empty() ? "{" : ",";
        m_text += quoted(key) + ":" + valueText;
        return *this;
    }
    // With no members the opening brace was never written, so the empty object is given whole.
    std::string done() const { return m_text.empty() ? "{}" : m_text + "}"; }

private:
    std::string m_text;
};

// The keys of the "cells" and "styles" objects in the order the file lists them.
struct MemberOrder
{
    std::vector<std::string> cells;
    std::vector<std::string> styles;
    // The top-level key met last, which tells whose members the depth 2 keys are.
    std::string topKey;

    bool operator()(int depth, Json::parse_event_t event, Json &parsed)
    {
        // Returning true keeps the element; false would make the parser drop it from the result.
        if (event != Json::parse_event_t::key)
            return true;
        // In {"cells":{"A1":"x"}} the key cells arrives at depth 1 and A1 at depth 2, so A1 joins
        // the cell list. Deeper keys, such as a style's bold at depth 3, are passed over.
        if (depth == 1)
            topKey = parsed.get<std::string>();
        else if (depth == 2 && topKey == "cells")
            cells.push_back(parsed.get<std::string>());
        else if (depth == 2 && topKey == "styles")
            styles.push_back(parsed.get<std::string>());
        return true;
    }
};

std::string utf8(const QString &text)
{
    return text.toStdString();
}

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

[[noreturn]] void fail(const std::string &reason)
{
    throw std::runtime_error(reason);
}

std::string styleText(const CellStyle &style)
{
    const auto flagText = [](bool on) { return std::string(on ? "true" : "false"); };
    return ObjectText()
        .add("bold", flagText(style.bold))
        .add("italic", flagText(style.italic))
        .add("underlined", flagText(style.underlined))
        .done();
}

bool flag(const Json &style, const char *key)
{
    // A flag left out reads as false, but one that is there must be a JSON boolean: 1 or "true" is
    // refused.
    if (!style.contains(key))
        return false;
    const Json &value = style.at(key);
    if (!value.is_boolean())
        fail(std::string("style \"") + key + "\" is not true or false");
    return value.get<bool>();
}

CellStyle styleOf(const Json &style)
{
    if (!style.is_object())
        fail("a cell style is not an object");
    // The flags go in by position and are all bool, so swapping two of them would still compile
    // and mix up the styles.
    return {flag(style, "bold"), flag(style, "italic"), flag(style, "underlined")};
}

// For members the file must have; a missing one is an error, not a default. The result refers into
// root and lives no longer than it.
const Json &section(const Json &root, const char *key)
{
    if (!root.contains(key) || !root.at(key).is_object())
        fail(std::string("\"") + key + "\" is not an object");
    return root.at(key);
}

int count(const Json &config, const char *key, int fallback, int largest)
{
    if (!config.contains(key))
        return fallback;
    const Json &value = config.at(key);
    // The parser reads 20.0 as a float, so it is refused although its value is whole.
    if (!value.is_number_integer())
        fail(std::string("\"") + key + "\" is not a whole number");
    // Read wide and then checked, since 4294967297 cut to a 32-bit int would be 1 and pass the
    // range check.
    const auto number = value.get<long long>();
    if (number < 1 || number > largest)
        fail(std::string("\"") + key + "\" must be between 1 and " + std::to_string(largest));
    return int(number);
}

QString sheetName(const Json &meta)
{
    if (!meta.contains("sheet_name") || meta.at("sheet_name").is_null())
        return QStringLiteral("Loaded Sheet");
    if (!meta.at("sheet_name").is_string())
        fail("\"sheet_name\" is not text");
    return fromUtf8(meta.at("sheet_name").get<std::string>());
}

double zoom(const Json &config)
{
    if (!config.contains("zoom"))
        return 1.0;
    // A zoom of 1 is parsed as an integer and refused; encode dumps a double, which is written as
    // 1.0 and so reads back.
    if (!config.at("zoom").is_number_float())
        fail("\"zoom\" is not a real number");
    return config.at("zoom").get<double>();
}

// A member stored as null counts as missing.
bool present(const Json &root, const char *key)
{
    return root.contains(key) && !root.at(key).is_null();
}

SheetOrderedMap<QString> cells(const Json &root, const std::vector<std::string> &order)
{
    SheetOrderedMap<QString> out;
    if (!present(root, "cells"))
        return out;
    const Json &cellsJson = root.at("cells");
    if (!cellsJson.is_object())
        fail("\"cells\" is not an object");
    // An address listed twice comes up twice here, but the parsed object has one value for it, so
    // the second set changes nothing and the entry keeps its first place.
    for (const std::string &address : order) {
        const Json &text = cellsJson.at(address);
        if (!text.is_string())
            fail("cell " + address + " is not text");
        out.set(fromUtf8(address), fromUtf8(text.get<std::string>()));
    }
    return out;
}

// Call only when "styles" is present, as decode does, because at() throws the library's own
// exception for a missing key.
SheetOrderedMap<CellStyle> styles(const Json &root, const std::vector<std::string> &order)
{
    const Json &stylesJson = root.at("styles");
    if (!stylesJson.is_object())
        fail("\"styles\" is not an object");
    SheetOrderedMap<CellStyle> out;
    for (const std::string &address : order)
        out.set(fromUtf8(address), styleOf(stylesJson.at(address)));
    return out;
}

} // namespace

QByteArray SheetFile::encode(
    const SheetDocument &sheet, const QString &company, const QDateTime &savedAt)
{
    // Each value handed to add must already be JSON text: strings pass through quoted, while
    // numbers and finished objects go in as they are.
    const std::string meta
        = ObjectText()
              .add("sheet_name", quoted(utf8(sheet.sheetName)))
              .add("created_at",
                  quoted(utf8(savedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")))))
              .add("company", quoted(utf8(company)))
              .done();
    const std::string config = ObjectText()
                                   .add("columns", std::to_string(sheet.columns))
                                   .add("rows", std::to_string(sheet.rows))
                                   .add("theme", quoted(sheet.darkTheme ? "dark" : "light"))
                                   .add("zoom", Json(sheet.zoom).dump())
                                   .done();
    ObjectText cellsText, stylesText;
    sheet.cells.forEach([&](const QString &address, const QString &text) {
        cellsText.add(utf8(address), quoted(utf8(text)));
    });
    sheet.styles.forEach([&](const QString &address, const CellStyle &style) {
        stylesText.add(utf8(address), styleText(style));
    });
    return QByteArray::fromStdString(
        ObjectText()
            .add("version", quoted("3.0"))
            .add("type", quoted("Zamko Duroriro Sheet Pro - Optimized"))
            .add("meta", meta)
            .add("config", config)
            .add("cells", cellsText.done())
            .add("styles", stylesText.done())
            .done());
}

SheetDocument SheetFile::decode(const QByteArray &text, const SheetDocument &current)
{
    Json root;
    MemberOrder order;
    try {
        // The parser keeps its callback as a std::function, which would copy the order object and
        // fill the copy; std::ref makes it fill this one.
        root = Json::parse(text.constData(), text.constData() + text.size(), std::ref(order));
    } catch (const Json::parse_error &error) {
        // The library's exceptions are not std::runtime_error, so a syntax error is translated
        // into the type callers are told to expect.
        fail(std::string("the file is not a sheet: ") + error.what());
    }
    if (!root.is_object())
        fail("the file is not a sheet");
    const Json &meta = section(root, "meta");
    const Json &config = section(root, "config");
    SheetDocument sheet;
    sheet.sheetName = sheetName(meta);
    sheet.columns
        = count(config, "columns", SheetDocument::kMaxColumns, SheetDocument::kMaxColumns);
    sheet.rows = count(config, "rows", SheetDocument::kMaxRows, SheetDocument::kMaxRows);
    sheet.cells = cells(root, order.cells);
    // A missing theme, or one that is not exactly "dark", reads as the light theme.
    sheet.darkTheme = config.contains("theme") && config.at("theme") == "dark";
    sheet.zoom = zoom(config);
    // An empty styles object is still present and gives a sheet without styles; only a missing or
    // null one borrows those of the current sheet.
    sheet.styles = present(root, "styles") ? styles(root, order.styles) : current.styles;
    return sheet;
}

void SheetFile::save(const QString &path, const SheetDocument &sheet, const QString &company)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // keeps the earlier file. It remembers a write error and commit then returns false, which is
    // how a failed write below is noticed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(utf8(file.errorString()));
    file.write(encode(sheet, company, QDateTime::currentDateTime()));
    if (!file.commit())
        fail(utf8(file.errorString()));
}

SheetDocument SheetFile::load(const QString &path, const SheetDocument &current)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(utf8(file.errorString()));
    return decode(file.readAll(), current);
}

} // namespace torvane
