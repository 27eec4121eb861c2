/*
 * Gets the sample by running the reader program on the file and turning the JSON it prints into a
 * SpreadsheetSample. The path and size are checked before the process starts; its output is then
 * collected under a deadline and a size cap. Only after a normal exit with code 0 is the answer
 * parsed. Failures are thrown as SpreadsheetError, with the sheet names attached when the answer
 * held them.
 */
#include "services/imports/xls_sample_reader.h"

#include "core/app_paths.h"
#include "services/imports/spreadsheet_error.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>

namespace torvane {

namespace {

const QString kNotXls = QStringLiteral("the file is not a readable .xls workbook");
// Six rows of at most 256 cells: an answer larger than this is no answer of the reader's.
constexpr qint64 kMaxAnswer = 16LL * 1024 * 1024;

QString readerPath()
{
    return QDir(AppPaths::helpers()).absoluteFilePath(QStringLiteral("torvane-xls-reader"));
}

// An element that is not a string becomes an empty text and is not dropped, so the cells after it
// keep their columns.
QStringList textsOf(const QJsonValue &list)
{
    QStringList texts;
    for (const QJsonValue &text : list.toArray())
        texts.append(text.toString());
    return texts;
}

} // namespace

SpreadsheetSample XlsSampleReader::read(const QString &path, qint64 maxBytes, int timeoutMs)
{
    const QFileInfo file(path);
    if (!file.isFile())
        throw SpreadsheetError(kNotXls);
    if (file.size() > maxBytes)
        throw SpreadsheetError(QStringLiteral("The workbook is too large to read: it is more "
                                              "than %1 MB")
                                   .arg(maxBytes / (1024 * 1024)));
    if (!QFileInfo(readerPath()).isExecutable())
        throw SpreadsheetError(QStringLiteral("The .xls reader is missing: %1").arg(readerPath()));

    QProcess reader;
    reader.setProcessEnvironment(QProcessEnvironment());
    // Keeps the child's error output out of the bytes collected as the answer.
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.setProgram(readerPath());
    // The reader's own processor limit only backs up the deadline here, should this process go.
    reader.setArguments({file.absoluteFilePath(), QString::number((timeoutMs + 999) / 1000 + 2)});
    reader.start(QIODevice::ReadOnly);
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray answer;
    bool tooLong = false;
    // Output can still be buffered once the process has ended; stopping at its exit alone could
    // cut the answer short.
    while (reader.state() != QProcess::NotRunning || reader.bytesAvailable() > 0) {
        if (deadline.hasExpired() || answer.size() > kMaxAnswer) {
            // Both limits end here, and tooLong tells them apart: an answer over the cap is
            // refused further down as unreadable.
            tooLong = deadline.hasExpired();
            reader.kill();
            reader.waitForFinished(-1);
            break;
        }
        // Waits 100 ms at most, so both limits are tested again even while the reader prints
        // nothing.
        reader.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 100)));
        answer += reader.readAllStandardOutput();
    }
    if (tooLong)
        throw SpreadsheetError(
            QStringLiteral("The workbook took longer than %1 s to read").arg(timeoutMs / 1000.0));
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0
        || answer.size() > kMaxAnswer)
        throw SpreadsheetError(kNotXls);
    // Bytes that are not a JSON object give an empty object, which has no sheet names and is
    // refused below.
    const QJsonObject read = QJsonDocument::fromJson(answer).object();
    const std::optional<QStringList> names = read.contains(QStringLiteral("sheetNames"))
        ? std::optional(textsOf(read.value(QStringLiteral("sheetNames"))))
        : std::nullopt;
    if (!names || read.contains(QStringLiteral("error")))
        throw SpreadsheetError(kNotXls, names);
    if (names->isEmpty())
        return SpreadsheetSample();
    QList<QStringList> rows;
    for (const QJsonValue &row : read.value(QStringLiteral("rows")).toArray())
        rows.append(textsOf(row));
    return SpreadsheetSample::ofWorkbookRows(*names, rows);
}

} // namespace torvane
