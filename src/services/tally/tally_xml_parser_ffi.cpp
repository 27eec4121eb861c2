#include "tally_xml_parser_ffi.h"

#include "core/console.h"
#include "core/context_store.h"
#include "core/native_library.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace torvane {

namespace {

using Parse = char *(*)(const char *, std::int64_t);
using Free = void (*)(char *);

const QString kEngine = QStringLiteral("purchase_analytics_engine");

struct Bridge
{
    std::mutex mutex;
    // Libraries once loaded stay loaded for the run, one per folder looked in.
    std::map<QString, std::unique_ptr<NativeLibrary>> ready;
};

// Lives until the process ends, as the libraries it loaded do.
Bridge &bridge()
{
    static Bridge &state = *new Bridge;
    return state;
}

// The folder looked in belongs to the application context; the loaded libraries stay with the
// process. Read and written with the bridge's mutex held.
QString &currentFolder()
{
    struct FolderSeam
    {
        QString folder;
    };
    return ContextStore::current().get<FolderSeam>().folder;
}

// The loaded library of the current folder, loading it when it is not loaded yet.
const NativeLibrary *library()
{
    Bridge &b = bridge();
    std::lock_guard lock(b.mutex);
    const auto found = b.ready.find(currentFolder());
    if (found != b.ready.end())
        return found->second.get();
    auto loaded = std::make_unique<NativeLibrary>(
        kEngine, QList<QByteArray> {"parseTallyXML", "freeTallyResult"}, currentFolder());
    if (!loaded->isLoaded()) {
        Console::warning(QStringLiteral("Native Tally parser not available: ") + loaded->error());
        return nullptr;
    }
    Console::done(QStringLiteral("Native Tally parser loaded from ") + loaded->path());
    return b.ready.emplace(currentFolder(), std::move(loaded)).first->second.get();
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
    return library() != nullptr;
}

bool TallyXMLParserFFI::isAvailable()
{
    return init();
}

std::optional<Row> TallyXMLParserFFI::parseTallyXML(const QByteArray &utf8)
{
    const NativeLibrary *engine = library();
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
    Bridge &b = bridge();
    std::lock_guard lock(b.mutex);
    currentFolder() = folder;
}

QString TallyXMLParserFFI::libraryFolder()
{
    Bridge &b = bridge();
    std::lock_guard lock(b.mutex);
    return currentFolder();
}

} // namespace torvane
