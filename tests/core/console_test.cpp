/*
 * Checks which logging category and level a console message gets. A capture object puts its own Qt
 * message handler in place, which stores lines in one shared list, and the tests read that list
 * after calling Console and ZamkoLogger. The area in the category comes from the path of the
 * calling file, so messages sent from here fall under "general" unless a test passes a call site
 * of its own.
 */
#include "core/console.h"

#include "core/zamko_logger.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <mutex>

using torvane::CallSite;
using torvane::Console;
using torvane::ZamkoLogger;

namespace {

struct ConsoleLine
{
    QtMsgType type;
    QString category;
    QString text;
};

// Qt may call the message handler from whichever thread logs, so the handler takes this lock
// before it appends.
std::mutex &consoleLinesMutex()
{
    static std::mutex mutex;
    return mutex;
}

QList<ConsoleLine> &consoleLines()
{
    static QList<ConsoleLine> lines;
    return lines;
}

// The console lines written while it lives; the logging rules go back to none after.
class ConsoleCapture
{
public:
    ConsoleCapture()
    {
        consoleLines().clear();
        // qInstallMessageHandler takes a plain function pointer, so the lambda can capture nothing
        // and reaches the list through the functions above.
        m_previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                std::lock_guard lock(consoleLinesMutex());
                consoleLines().append({type, QString::fromLatin1(context.category), text});
            });
    }
    ~ConsoleCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    // A copy would put the previous handler back when destroyed, while the first object was still
    // capturing.
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

    // Joins category and text so that one comparison checks both, and copies them under the lock.
    static QStringList texts()
    {
        std::lock_guard lock(consoleLinesMutex());
        QStringList all;
        for (const ConsoleLine &line : consoleLines())
            all << line.category + QStringLiteral(" ") + line.text;
        return all;
    }

private:
    QtMessageHandler m_previous;
};

} // namespace

TEST(Console, TakesTheAreaFromTheFolderOfTheCallingFile)
{
    struct Case
    {
        const char *file;
        const char *area;
    };
    // The folders services and ui are passed over for the one below them, while cloud/rest stays
    // "cloud". When a path has two src folders that could count, the later one does:
    // build/src/cloud gives "cloud". A src folder above the project does not give a test file an
    // area.
    const Case cases[] = {
        {"/work/torvane/src/services/ledger/voucher_writer.cpp", "ledger"},
        {"/work/torvane/src/ui/imports/select_software.cpp", "imports"},
        {"../../src/cloud/rest/rest_units.cpp", "cloud"},
        {"src/core/console.cpp", "core"},
        {"/home/me/src/torvane/src/app/main.cpp", "app"},
        {"/home/me/src/torvane/build/src/cloud/schema_model.cpp", "cloud"},
        {"/home/me/src/torvane/tests/core/console_test.cpp", "general"},
        {"main.cpp", "general"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Console::areaOf(c.file), QString::fromLatin1(c.area)) << c.file;
}

TEST(Console, WritesFailuresAtWarningLevelUnderTheAreasCategory)
{
    ConsoleCapture capture;
    Console::done(QStringLiteral("Saved"));
    Console::failure(QStringLiteral("Save failed"));
    Console::warning(QStringLiteral("No rate"));
    Console::progress(QStringLiteral("Loading"));
    ZamkoLogger::error(QStringLiteral("Broken"), QStringLiteral("Main"));
    ZamkoLogger::flush();

    // Only this file's lines: the log's writer may report, from its own area, a log file that an
    // earlier case's home took with it.
    std::lock_guard lock(consoleLinesMutex());
    QList<ConsoleLine> lines;
    for (const ConsoleLine &line : consoleLines())
        if (line.category == u"torvane.general")
            lines.append(line);
    // The loop below indexes five lines, so a wrong count has to stop the test here.
    ASSERT_EQ(lines.size(), 5);
    const QtMsgType types[] = {QtDebugMsg, QtWarningMsg, QtWarningMsg, QtDebugMsg, QtCriticalMsg};
    const QString texts[] = {"✅ Saved", "❌ Save failed", "⚠️ No rate", "🔄 Loading"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i].type, types[i]) << i;
        EXPECT_EQ(lines[i].category, "torvane.general") << i;
        // There are four full texts for five lines; the logger's own line is compared by its
        // ending after the loop.
        if (i < 4) {
            EXPECT_EQ(lines[i].text, texts[i]);
        }
    }
    EXPECT_TRUE(lines[4].text.endsWith("[ERROR] [Main] Broken")) << lines[4].text.toStdString();
}

TEST(Console, LoggingRulesSwitchOneAreaWithoutTouchingAnother)
{
    ConsoleCapture capture;
    // Only the debug level is switched off, so the warning written by failure still comes through.
    QLoggingCategory::setFilterRules(QStringLiteral("torvane.general.debug=false"));
    EXPECT_FALSE(Console::shown());
    Console::done(QStringLiteral("Chatter"));
    Console::failure(QStringLiteral("Kept"));
    // A made-up path puts a message in the core area without a caller in that folder.
    const auto fromCore = [] { return CallSite::current("src/core/app_paths.cpp", 1, "f"); };
    Console::done(QStringLiteral("Core chatter"), fromCore());
    QStringList texts = ConsoleCapture::texts();
    EXPECT_EQ(texts, (QStringList {"torvane.general ❌ Kept", "torvane.core ✅ Core chatter"}));

    consoleLines().clear();
    // Without a level in the rule, each level of core goes silent, failures included. The new
    // rules replace the earlier ones, so general debug lines show again.
    QLoggingCategory::setFilterRules(QStringLiteral("torvane.core=false"));
    EXPECT_TRUE(Console::shown());
    Console::failure(QStringLiteral("Core failure"), fromCore());
    Console::done(QStringLiteral("Shown"));
    texts = ConsoleCapture::texts();
    EXPECT_EQ(texts, QStringList {"torvane.general ✅ Shown"});
}
