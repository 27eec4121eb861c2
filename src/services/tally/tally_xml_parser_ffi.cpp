#include "tally_xml_parser_ffi.h"

#include "core/console.h"
#include "core/loaded_libraries.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace torvane {

namespace {

using Parse = char *(*)(const char *, std::int64_t);
using Free = void (*)(char *);

// Lives until the process ends, as the libraries it loaded do.
LoadedLibraries &tallyParsers()
{
    static LoadedLibraries &kept = *new LoadedLibraries(QStringLiteral("purchase_analytics_engine"),
        {"parseTallyXML", "freeTallyResult"}, LoadedLibraries::OnFailure::TryAgain,
        [](const NativeLibrary &attempt) {
            if (attempt.isLoaded())
                Console::done(QStringLiteral("Native Tally parser loaded from ") + attempt.path());
            else
                Console::warning(
                    QStringLiteral("Native Tally parser not available: ") + attempt.error());
        });
    return kept;
}

// The answer as a map, each list converted from its end so that every record's part of the
// document is freed as soon as the record is made: a large reply's document and its rows are
// never held whole at the same time.
Row rowOf(QJsonObject answer)
{
    Row out;
    for (const QString &key : answer.keys()) {
        QJsonValue member = answer.take(key);
        if (!member.isArray()) {
            out.insert(key, member.toVariant());
            continue;
        }
        QJsonArray list = member.toArray();
        member = QJsonValue();
        QVariantList records;
        records.reserve(list.size());
        while (!list.isEmpty())
            records.append(list.takeAt(list.size() - 1).toVariant());
        std::reverse(records.begin(), records.end());
        out.insert(key, records);
    }
    return out;
}

} // namespace

bool TallyXMLParserFFI::init()
{
    return tallyParsers().library() != nullptr;
}

bool TallyXMLParserFFI::isAvailable()
{
    return init();
}

std::optional<Row> TallyXMLParserFFI::parseTallyXML(const QByteArray &utf8)
{
    const NativeLibrary *engine = tallyParsers().library();
    if (!engine)
        return std::nullopt;
    const auto parse = engine->function<Parse>("parseTallyXML");
    const auto release = engine->function<Free>("freeTallyResult");
    // QByteArray keeps a closing zero byte after its data, as the parser expects.
    char *answer = parse(utf8.constData(), std::int64_t(utf8.size()));
    if (!answer) {
        Console::failure(QStringLiteral("Native Tally parser error: no answer"));
        return std::nullopt;
    }
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(answer, qsizetype(std::strlen(answer))), &error);
    release(answer);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        Console::failure(QStringLiteral("Native Tally parser error: ")
            + (document.isNull() ? error.errorString()
                                 : QStringLiteral("the answer is not an object")));
        return std::nullopt;
    }
    QJsonObject object = document.object();
    document = QJsonDocument();
    return rowOf(std::move(object));
}

void TallyXMLParserFFI::setLibraryFolder(const QString &folder)
{
    tallyParsers().setFolder(folder);
}

QString TallyXMLParserFFI::libraryFolder()
{
    return tallyParsers().folder();
}

} // namespace torvane
