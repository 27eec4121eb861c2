/*
 * Names the severities of log messages, declared from least to most serious.
 */
#pragma once

#include <QString>

namespace torvane {

enum class LogLevel { Debug, Info, Warning, Error };

inline QString logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return QStringLiteral("DEBUG");
    case LogLevel::Info:
        return QStringLiteral("INFO");
    case LogLevel::Warning:
        return QStringLiteral("WARNING");
    case LogLevel::Error:
        break;
    }
    // Error leaves the switch to return here, so a value outside the enumeration also reads
    // "ERROR".
    return QStringLiteral("ERROR");
}

} // namespace torvane
