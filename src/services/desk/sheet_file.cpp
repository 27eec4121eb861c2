#include "services/desk/sheet_file.h"

#include <QFile>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace torvane {

namespace {

using Json = nlohmann::ordered_json;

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

Json styleJson(const SheetCellStyle &style)
{
    Json out = Json::object();
    out["bold"] = style.bold;
    out["italic"] = style.italic;
    out["underlined"] = style.underlined;
    return out;
}

bool flag(const Json &style, const char *key)
{
    if (!style.contains(key))
        return false;
    const Json &value = style.at(key);
    if (!value.is_boolean())
        fail(std::string("style \"") + key + "\" is not true or false");
    return value.get<bool>();
}

SheetCellStyle styleOf(const Json &style)
{
    if (!style.is_object())
        fail("a cell style is not an object");
    return {flag(style, "bold"), flag(style, "italic"), flag(style, "underlined")};
}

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
    if (!value.is_number_integer())
        fail(std::string("\"") + key + "\" is not a whole number");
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
    if (!config.at("zoom").is_number_float())
        fail("\"zoom\" is not a real number");
    return config.at("zoom").get<double>();
}

bool present(const Json &root, const char *key)
{
    return root.contains(key) && !root.at(key).is_null();
}

SheetOrderedMap<QString> cells(const Json &root)
{
    SheetOrderedMap<QString> out;
    if (!present(root, "cells"))
        return out;
    if (!root.at("cells").is_object())
        fail("\"cells\" is not an object");
    for (const auto &[address, text] : root.at("cells").items()) {
        if (!text.is_string())
            fail("cell " + address + " is not text");
        out.set(fromUtf8(address), fromUtf8(text.get<std::string>()));
    }
    return out;
}

SheetOrderedMap<SheetCellStyle> styles(const Json &root)
{
    if (!root.at("styles").is_object())
        fail("\"styles\" is not an object");
    SheetOrderedMap<SheetCellStyle> out;
    for (const auto &[address, style] : root.at("styles").items())
        out.set(fromUtf8(address), styleOf(style));
    return out;
}

} // namespace

QByteArray SheetFile::encode(
    const SheetDocument &sheet, const QString &company, const QDateTime &savedAt)
{
    Json root = Json::object();
    root["version"] = "3.0";
    root["type"] = "Zamko Duroriro Sheet Pro - Optimized";
    Json &meta = root["meta"] = Json::object();
    meta["sheet_name"] = utf8(sheet.sheetName);
    meta["created_at"] = utf8(savedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    meta["company"] = utf8(company);
    Json &config = root["config"] = Json::object();
    config["columns"] = sheet.columns;
    config["rows"] = sheet.rows;
    config["theme"] = sheet.darkTheme ? "dark" : "light";
    config["zoom"] = sheet.zoom;
    Json &cellsJson = root["cells"] = Json::object();
    sheet.cells.forEach([&](const QString &address, const QString &text) {
        cellsJson[utf8(address)] = utf8(text);
    });
    Json &stylesJson = root["styles"] = Json::object();
    sheet.styles.forEach([&](const QString &address, const SheetCellStyle &style) {
        stylesJson[utf8(address)] = styleJson(style);
    });
    return QByteArray::fromStdString(root.dump(-1, ' ', false, Json::error_handler_t::replace));
}

SheetDocument SheetFile::decode(const QByteArray &text, const SheetDocument &current)
{
    Json root;
    try {
        root = Json::parse(text.constData(), text.constData() + text.size());
    } catch (const Json::parse_error &error) {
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
    sheet.cells = cells(root);
    sheet.darkTheme = config.contains("theme") && config.at("theme") == "dark";
    sheet.zoom = zoom(config);
    sheet.styles = present(root, "styles") ? styles(root) : current.styles;
    return sheet;
}

void SheetFile::save(const QString &path, const SheetDocument &sheet, const QString &company)
{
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
