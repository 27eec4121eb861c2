#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

#include <cstdio>

namespace torvane::bench {

// Drops the debug and info lines savers print for every record: over thousands of records they
// would be what is timed. Warnings and worse still reach standard error. Define one at file scope.
struct QuietDiagnostics
{
    QuietDiagnostics()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
    }
};

} // namespace torvane::bench
