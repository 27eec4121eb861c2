#pragma once

#include <QString>

namespace torvane {

// Diagnostic console lines with their emoji prefixes; these never reach the log file.
class Console
{
public:
    static void done(const QString &text);     // "✅ "
    static void failure(const QString &text);  // "❌ "
    static void warning(const QString &text);  // "⚠️ "
    static void progress(const QString &text); // "🔄 "
    static void print(const QString &text);    // as given
    // Whether the lines reach anyone; a caller may skip composing a line that would not.
    static bool shown();
};

} // namespace torvane
