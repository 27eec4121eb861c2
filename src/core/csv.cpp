#include "core/csv.h"

#include <QStringDecoder>

#include <csv.h>

#include <memory>

namespace torvane {

namespace {

struct Records
{
    QList<QStringList> done;
    QStringList current;
    int lastEnd = 0;
};

void onField(void *bytes, size_t size, void *data)
{
    static_cast<Records *>(data)->current.append(
        QString::fromUtf8(static_cast<const char *>(bytes), qsizetype(size)));
}

void onRecordEnd(int end, void *data)
{
    auto *records = static_cast<Records *>(data);
    if (!records->current.isEmpty()) {
        records->done.append(records->current);
        records->current.clear();
        records->lastEnd = end;
        return;
    }
    // A line end outside a record: the LF of a CR LF pair, or a blank line.
    if (end == '\n' && records->lastEnd == '\r') {
        records->lastEnd = 0;
        return;
    }
    records->done.append(QStringList {QString()});
    records->lastEnd = end;
}

// Blanks next to the commas belong to the fields.
int noBlanks(unsigned char)
{
    return 0;
}

struct ParserFree
{
    void operator()(csv_parser *parser) const
    {
        csv_free(parser);
        delete parser;
    }
};

QByteArray withoutByteOrderMark(const QByteArray &bytes)
{
    static const QByteArray mark("\xEF\xBB\xBF");
    return bytes.startsWith(mark) ? bytes.mid(mark.size()) : bytes;
}

// The line of the text that `offset` falls on, counting from 1.
qsizetype lineOf(const QByteArray &text, qsizetype offset)
{
    const QByteArray before = text.left(offset);
    return before.count('\n') + before.count('\r') - before.count("\r\n") + 1;
}

} // namespace

QList<QStringList> Csv::read(const QByteArray &bytes, BlankLines blankLines)
{
    const QByteArray text = withoutByteOrderMark(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(text);
    if (utf8.hasError())
        throw CsvError("the file is not UTF-8 text");

    std::unique_ptr<csv_parser, ParserFree> parser(new csv_parser);
    const unsigned char options
        = CSV_STRICT | CSV_STRICT_FINI | (blankLines == BlankLines::Keep ? CSV_REPALL_NL : 0);
    if (csv_init(parser.get(), options) != 0)
        throw CsvError("the CSV reader could not start");
    csv_set_space_func(parser.get(), noBlanks);
    // The field buffer grows by this much at a time; the default 128 bytes makes a long field
    // cost quadratic copying.
    csv_set_blk_size(parser.get(), 64 * 1024);
    Records records;
    const size_t read = csv_parse(
        parser.get(), text.constData(), size_t(text.size()), onField, onRecordEnd, &records);
    if (read != size_t(text.size()))
        throw CsvError(QStringLiteral("a double quote is out of place on line %1")
                           .arg(lineOf(text, qsizetype(read)))
                           .toStdString());
    if (csv_fini(parser.get(), onField, onRecordEnd, &records) != 0)
        throw CsvError("a quoted field is never closed");
    return records.done;
}

Csv::Field Csv::Field::number(const Money &amount)
{
    Field out(amount.toString());
    out.isNumber = true;
    return out;
}

QString Csv::field(const Field &f)
{
    return f.isNumber ? f.text : field(f.text, f.quote);
}

QString Csv::field(const QString &given, Quote quote)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    const QString text = !given.isEmpty() && formulaStarts.contains(given.front())
        ? QLatin1Char('\'') + given
        : given;
    const bool needsQuotes = quote == Quote::Always || text.contains(QLatin1Char(','))
        || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return text;
    const QByteArray bytes = text.toUtf8();
    QByteArray quoted(qsizetype(csv_write(nullptr, 0, bytes.constData(), size_t(bytes.size()))),
        Qt::Uninitialized);
    csv_write(quoted.data(), size_t(quoted.size()), bytes.constData(), size_t(bytes.size()));
    return QString::fromUtf8(quoted);
}

QString Csv::record(const QList<Field> &fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const Field &f : fields)
        written.append(field(f));
    return written.join(QLatin1Char(','));
}

QString Csv::write(const QList<QStringList> &records, const QString &lineEnd)
{
    QString out;
    for (const QStringList &fields : records)
        out += record(QList<Field>(fields.cbegin(), fields.cend())) + lineEnd;
    return out;
}

QString Csv::write(const QList<QList<Field>> &records, const QString &lineEnd)
{
    QString out;
    for (const QList<Field> &fields : records)
        out += record(fields) + lineEnd;
    return out;
}

} // namespace torvane
