#pragma once

#include "core/row.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace torvane {

// The bridge to our native Tally reply parser (parseTallyXML and freeTallyResult of
// libpurchase_analytics_engine.so, loaded by absolute path from the application's folder).
// It loads the library once it is found and keeps it for the run; a missing library is looked
// for again on the next call, and every caller then reads the reply with its own XML reader.
class TallyXMLParserFFI
{
public:
    static bool init();
    static bool isAvailable();
    // The native parser's answer for a reply given as UTF-8 text: a JSON object as a map;
    // nothing when the library is not there or the answer is not a JSON object.
    static std::optional<Row> parseTallyXML(const QByteArray &utf8);

    // Where the library is looked for; empty (the default) is the application's folder.
    // Tests point it elsewhere to hide the library, and set it back.
    static void setLibraryFolder(const QString &folder);
    static QString libraryFolder();
};

} // namespace torvane
