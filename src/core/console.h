#pragma once

#include "call_site.h"

#include <QString>

class QLoggingCategory;

namespace torvane {

// Diagnostic console lines with their emoji prefixes; these never reach the log file.
//
// Each line goes out through the logging category of its caller's area, "torvane.<area>": the
// folder under src/services/ or src/ui/ the calling file is in (src/services/ledger/... and
// src/ui/ledgers/... are "ledger" and "ledgers"), else the layer itself ("core", "cloud", "app",
// "engines"), else "general". Failures and warnings are at warning level, the rest at debug
// level, so QT_LOGGING_RULES="torvane.imports.debug=false" quiets one area's chatter and keeps
// its failures, and "torvane.cloud=false" silences the store altogether.
class Console
{
public:
    using Where = CallSite;

    static void done(const QString &text, Where where = Where::current()); // "✅ "
    static void failure(const QString &text, Where where = Where::current()); // "❌ "
    static void warning(const QString &text, Where where = Where::current()); // "⚠️ "
    static void progress(const QString &text, Where where = Where::current()); // "🔄 "
    static void print(const QString &text, Where where = Where::current()); // as given
    // A line as given at any level.
    static void line(QtMsgType type, const QString &text, Where where = Where::current());
    // Whether debug-level lines of the caller's area reach anyone; a caller may skip composing
    // a line that would not.
    static bool shown(Where where = Where::current());

    // The category of the caller's area, made once and kept for the run.
    static const QLoggingCategory &category(Where where = Where::current());
    // The area a source file belongs to, from its path ("src/services/trade/x.cpp" -> "trade").
    static QString areaOf(const char *fileName);
};

} // namespace torvane
