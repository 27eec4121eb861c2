/*
 * Sends diagnostic text through a Qt logging category derived from the caller's source path. The
 * prefixed methods end in line(), which finds the category, drops the text when that level is off,
 * and otherwise writes it with the caller's file, line and function. Categories are made on first
 * use and kept in one mutex-guarded table that is never destroyed, so references to them stay
 * good.
 */
#include "console.h"

#include <QDebug>
#include <QDir>
#include <QLoggingCategory>

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace torvane {

namespace {

// A category keeps a pointer to its name, so the name lives beside it.
struct Area
{
    explicit Area(const QByteArray &area)
        : name("torvane." + area)
        , category(name.constData())
    { }
    // Must stay declared before the category: members are initialised in this order, and the
    // category takes this array's raw pointer.
    const QByteArray name;
    QLoggingCategory category;
};

struct Areas
{
    std::mutex mutex;
    // A call site's file name is a literal of its translation unit: one look-up per file.
    std::unordered_map<const char *, const QLoggingCategory *> byFile;
    // Each Area sits behind a pointer so its address is fixed; byFile and callers hold on to the
    // category inside it.
    std::map<QString, std::unique_ptr<Area>> byName;
};

Areas &areas()
{
    // Never destroyed: a line may still be written while other statics go.
    static Areas &all = *new Areas;
    return all;
}

QDebug stream(const QMessageLogger &logger, QtMsgType type)
{
    switch (type) {
    case QtInfoMsg:
        return logger.info();
    case QtWarningMsg:
        return logger.warning();
    case QtCriticalMsg:
    case QtFatalMsg:
        // A fatal line is written as critical, so it does not abort the program as a fatal message
        // would.
        return logger.critical();
    case QtDebugMsg:
        break;
    }
    return logger.debug();
}

} // namespace

void Console::line(QtMsgType type, const QString &text, Where where)
{
    const QLoggingCategory &area = category(where);
    if (!area.isEnabled(type))
        return;
    const QMessageLogger logger(
        where.file_name(), int(where.line()), where.function_name(), area.categoryName());
    // Without noquote() QDebug would put the text in quotes and escape it.
    stream(logger, type).noquote() << text;
}

void Console::done(const QString &text, Where where)
{
    line(QtDebugMsg, QStringLiteral("✅ ") + text, where);
}

void Console::failure(const QString &text, Where where)
{
    line(QtWarningMsg, QStringLiteral("❌ ") + text, where);
}

void Console::warning(const QString &text, Where where)
{
    line(QtWarningMsg, QStringLiteral("⚠️ ") + text, where);
}

void Console::progress(const QString &text, Where where)
{
    line(QtDebugMsg, QStringLiteral("🔄 ") + text, where);
}

void Console::print(const QString &text, Where where)
{
    line(QtDebugMsg, text, where);
}

bool Console::shown(Where where)
{
    return category(where).isDebugEnabled();
}

const QLoggingCategory &Console::category(Where where)
{
    Areas &all = areas();
    std::lock_guard lock(all.mutex);
    // Compares the pointer, not the characters. The same path at another address misses here and
    // meets its area again through byName.
    const auto known = all.byFile.find(where.file_name());
    if (known != all.byFile.end())
        return *known->second;
    const QString area = areaOf(where.file_name());
    auto named = all.byName.find(area);
    if (named == all.byName.end())
        named = all.byName.emplace(area, std::make_unique<Area>(area.toUtf8())).first;
    all.byFile.emplace(where.file_name(), &named->second->category);
    return named->second->category;
}

// Only what follows the last "/src/" counts: "/src/old/src/ui/ledgers/x.cpp" leaves
// "ui/ledgers/x.cpp" and gives "ledgers".
QString Console::areaOf(const char *fileName)
{
    const QString path = QDir::fromNativeSeparators(QString::fromUtf8(fileName));
    qsizetype start = path.lastIndexOf(QLatin1String("/src/"));
    if (start >= 0)
        start += 5;
    else if (path.startsWith(QLatin1String("src/")))
        start = 4;
    else
        return QStringLiteral("general");
    const QStringList parts = path.mid(start).split(u'/');
    const QString &layer = parts.first();
    // With just two parts, as in "ui/x.cpp", the second is the file name, so the layer is used
    // instead.
    if (parts.size() > 2 && (layer == u"services" || layer == u"ui"))
        return parts.at(1);
    static const QStringList layers {QStringLiteral("core"), QStringLiteral("cloud"),
        QStringLiteral("services"), QStringLiteral("ui"), QStringLiteral("app"),
        QStringLiteral("engines")};
    return parts.size() > 1 && layers.contains(layer) ? layer : QStringLiteral("general");
}

} // namespace torvane
