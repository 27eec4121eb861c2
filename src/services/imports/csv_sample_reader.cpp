#include "services/imports/csv_sample_reader.h"

#include "services/imports/spreadsheet_cell_text.h"
#include "services/imports/spreadsheet_error.h"

#include <QFile>

#include <utility>

namespace torvane {

namespace {

bool endsField(char c)
{
    return c == ',' || c == '\n' || c == '\r';
}

// One field from `at`, and where it ends. A field that opens with a double quote and closes
// right before a comma or a line end is read as RFC 4180 has it; any other field, also one
// whose quote never closes or goes on after its closing quote ("Big" box), is the text up to the
// next comma or line end, quotes and all.
std::pair<QString, qsizetype> fieldAt(QByteArrayView text, qsizetype at)
{
    if (at < text.size() && text[at] == '"') {
        QByteArray value;
        for (qsizetype from = at + 1;;) {
            const qsizetype quote = text.indexOf('"', from);
            if (quote < 0)
                break;
            value += text.sliced(from, quote - from);
            if (quote + 1 < text.size() && text[quote + 1] == '"') {
                value += '"';
                from = quote + 2;
            } else if (quote + 1 == text.size() || endsField(text[quote + 1])) {
                return {QString::fromUtf8(value), quote + 1};
            } else {
                break;
            }
        }
    }
    qsizetype end = at;
    while (end < text.size() && !endsField(text[end]))
        ++end;
    return {QString::fromUtf8(text.sliced(at, end - at)), end};
}

// The first `count` records of `text`, each cell trimmed, and the bytes they take. A record
// cut off by the end of `text` counts only when `text` is the whole file.
std::pair<QList<QStringList>, qsizetype> records(
    QByteArrayView text, qsizetype count, bool wholeFile)
{
    QList<QStringList> out;
    qsizetype at = 0;
    while (out.size() < count && at < text.size()) {
        QStringList cells;
        for (;;) {
            auto [cell, end] = fieldAt(text, at);
            cells.append(SpreadsheetCellText::trimmed(cell));
            at = end;
            if (at == text.size()) {
                if (wholeFile)
                    out.append(cells);
                return {out, at};
            }
            if (text[at++] == ',')
                continue;
            if (text[at - 1] == '\r' && at < text.size() && text[at] == '\n')
                ++at;
            out.append(cells);
            break;
        }
    }
    return {out, at};
}

} // namespace

SpreadsheetSample CsvSampleReader::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SpreadsheetError(file.errorString());
    const QByteArray bytes = file.read(kMaxSampleBytes + 1);
    const bool wholeFile = bytes.size() <= kMaxSampleBytes;
    QByteArrayView text = QByteArrayView(bytes).first(std::min(bytes.size(), kMaxSampleBytes));
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    const qsizetype lines = 1 + SpreadsheetSample::kSampleRows;
    const auto [read, used] = records(text, lines, wholeFile);
    if (read.size() < lines && !wholeFile)
        throw SpreadsheetError(QStringLiteral("the first %1 lines take more than %2 MB of the file")
                                   .arg(lines)
                                   .arg(kMaxSampleBytes / (1024 * 1024)));
    if (!text.first(used).isValidUtf8())
        throw SpreadsheetError(QStringLiteral("the file is not UTF-8 text"));
    SpreadsheetSample sample;
    if (read.isEmpty())
        return sample;
    sample.headers = read.first();
    sample.rows = read.mid(1);
    return sample;
}

} // namespace torvane
