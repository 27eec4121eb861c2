#include "console.h"

#include <QDebug>
#include <QLoggingCategory>

namespace torvane {

void Console::done(const QString &text)
{
    print(QStringLiteral("✅ ") + text);
}

void Console::failure(const QString &text)
{
    print(QStringLiteral("❌ ") + text);
}

void Console::warning(const QString &text)
{
    print(QStringLiteral("⚠️ ") + text);
}

void Console::progress(const QString &text)
{
    print(QStringLiteral("🔄 ") + text);
}

bool Console::shown()
{
    return QLoggingCategory::defaultCategory()->isDebugEnabled();
}

void Console::print(const QString &text)
{
    qDebug().noquote() << text;
}

} // namespace torvane
