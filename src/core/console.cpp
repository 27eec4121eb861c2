#include "console.h"

#include <QDebug>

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

void Console::print(const QString &text)
{
    qDebug().noquote() << text;
}

} // namespace torvane
