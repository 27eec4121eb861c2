/*
 * Reads comma-separated bytes through libcsv and writes records back as text. Reading runs through
 * one Parser: feed() drops the byte-order mark, checks the encoding and hands each piece to
 * libcsv, whose callbacks collect the fields, and finish() closes the last record once the input
 * has ended. read() feeds everything at once, while readFirst() stops as soon as it has enough
 * records. Writing goes from write() through record() to field(), which decides on the apostrophe
 * and the quotes.
 */
#include "core/csv.h"

#include <QIODevice>
#include <QStringDecoder>

#include <csv.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace torvane {

namespace {

// What the libcsv callbacks build up: the finished records, the one still open, and the character
// that ended the last one, kept to tell the second half of a CR LF from a blank line.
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
        // Cleared so that only one LF is paired with the CR: in "a\r\n\n" the first LF belongs to
        // the CR and the second is a blank line.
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

QString csvQuoted(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // Called without a buffer, csv_write only returns the size it needs. The four bytes 5" x need
    // seven: two outer quotes and one doubled quote.
    QByteArray out(qsizetype(csv_write(nullptr, 0, bytes.constData(), size_t(bytes.size()))),
        Qt::Uninitialized);
    csv_write(out.data(), size_t(out.size()), bytes.constData(), size_t(bytes.size()));
    return QString::fromUtf8(out);
}

struct ParserFree
{
    // csv_free releases the field buffer inside the parser but not the struct itself, which came
    // from new.
    void operator()(csv_parser *parser) const
    {
        csv_free(parser);
        delete parser;
    }
};

// libcsv fed piece by piece. Its strict mode refuses every quote out of place; a quote inside
// a field that did not start with one is handed over again without it, as an ordinary
// character, so only a broken quoted field is refused.
class Parser
{
public:
    // CSV_STRICT_FINI makes csv_fini fail on an open quoted field, which finish() relies on.
    // CSV_REPALL_NL has blank lines reported to onRecordEnd; without it libcsv passes over them.
    explicit Parser(Csv::BlankLines blankLines)
        : m_parser(new csv_parser)
        , m_options(CSV_STRICT | CSV_STRICT_FINI
              | (blankLines == Csv::BlankLines::Keep ? CSV_REPALL_NL : 0))
    {
        if (csv_init(m_parser.get(), m_options) != 0)
            throw CsvError("the CSV reader could not start");
        csv_set_space_func(m_parser.get(), noBlanks);
        // The field buffer grows by this much at a time; the default 128 bytes makes a long
        // field cost quadratic copying.
        csv_set_blk_size(m_parser.get(), 64 * 1024);
    }

    const QList<QStringList> &records() const { return m_records.done; }

    // Reads the next piece; once `enough` records are complete the rest is not looked at.
    void feed(QByteArrayView piece, qsizetype enough = -1)
    {
        if (m_atStart) {
            m_pending += piece;
            // The mark is three bytes long and may be split between pieces, so nothing is parsed
            // until three have arrived. Shorter input waits for finish().
            if (m_pending.size() < 3)
                return;
            m_atStart = false;
            static const QByteArrayView mark("\xEF\xBB\xBF");
            const QByteArray first = std::exchange(m_pending, {});
            return feed(
                QByteArrayView(first).sliced(first.startsWith(mark) ? mark.size() : 0), enough);
        }
        // Decoded only to learn whether the piece is UTF-8: the fields are decoded one by one.
        const QString decoded = m_utf8.decode(piece);
        if (m_utf8.hasError())
            throw CsvError("the file is not UTF-8 text");
        qsizetype at = 0;
        while (at < piece.size() && !hasEnough(enough)) {
            const QByteArrayView rest = piece.sliced(at);
            const qsizetype read = qsizetype(csv_parse(m_parser.get(), rest.data(),
                size_t(rest.size()), onField, onRecordEnd, &m_records));
            if (read == rest.size())
                break;
            // The records asked for were complete before the misplaced quote, so it is no concern
            // of this caller.
            if (hasEnough(enough))
                return;
            // rest[read] is the byte libcsv refused. Inside a quoted field it means the quoting is
            // broken; elsewhere a quote can be taken as text.
            if (m_parser->quoted || rest[read] != '"')
                throw CsvError(QStringLiteral("a double quote is out of place on line %1")
                                   .arg(lineAfter(piece.first(at + read)))
                                   .toStdString());
            // For 12" pipe libcsv stops at index 2. That quote alone goes in with strict mode off,
            // strict mode returns, and reading goes on at index 3.
            csv_set_opts(m_parser.get(), m_options & ~CSV_STRICT);
            csv_parse(m_parser.get(), rest.data() + read, 1, onField, onRecordEnd, &m_records);
            csv_set_opts(m_parser.get(), m_options);
            at += read + 1;
        }
        m_line = lineAfter(piece);
        if (!piece.isEmpty())
            m_lastByte = piece.back();
    }

    void finish()
    {
        if (m_atStart) {
            m_atStart = false;
            // m_atStart is already false here, so feed() parses the one or two held bytes instead
            // of holding them again.
            feed(std::exchange(m_pending, {}));
        }
        // Also delivers a last record that has no line end.
        if (csv_fini(m_parser.get(), onField, onRecordEnd, &m_records) != 0)
            throw CsvError("a quoted field is never closed");
    }

private:
    bool hasEnough(qsizetype enough) const
    {
        // A negative count means no limit.
        return enough >= 0 && m_records.done.size() >= enough;
    }

    // The line that the end of `text`, read from where the last piece ended, falls on.
    qsizetype lineAfter(QByteArrayView text) const
    {
        qsizetype line = m_line;
        char before = m_lastByte;
        for (const char c : text) {
            // A CR LF pair counts once, at its CR. m_lastByte carries the previous byte over, so
            // this holds when the pair is split between pieces.
            if (c == '\r' || (c == '\n' && before != '\r'))
                ++line;
            before = c;
        }
        return line;
    }

    std::unique_ptr<csv_parser, ParserFree> m_parser;
    unsigned char m_options;
    Records m_records;
    // Keeps its state from piece to piece, so a character split between two is not taken for an
    // error.
    QStringDecoder m_utf8 {QStringDecoder::Utf8};
    bool m_atStart = true;
    QByteArray m_pending;
    qsizetype m_line = 1;
    char m_lastByte = 0;
};

} // namespace

QList<QStringList> Csv::read(const QByteArray &bytes, BlankLines blankLines)
{
    Parser parser(blankLines);
    parser.feed(bytes);
    parser.finish();
    return parser.records();
}

QList<QStringList> Csv::readFirst(
    QIODevice &device, qsizetype count, qint64 maxBytes, BlankLines blankLines)
{
    Parser parser(blankLines);
    qint64 read = 0;
    while (parser.records().size() < count) {
        const QByteArray piece = device.read(64 * 1024);
        if (piece.isEmpty())
            break;
        read += piece.size();
        parser.feed(piece, count);
        // The limit matters only while records are still lacking; a piece that completes the count
        // is accepted even if it passes maxBytes.
        if (parser.records().size() < count && read > maxBytes)
            throw CsvError(QStringLiteral("the first %1 lines take more than %2 of the file")
                               .arg(count)
                               .arg(maxBytes % (1024 * 1024) == 0
                                       ? QStringLiteral("%1 MB").arg(maxBytes / (1024 * 1024))
                                       : QStringLiteral("%1 KB").arg(maxBytes / 1024))
                               .toStdString());
    }
    // With the count reached, the parser may be in the middle of a quoted field that goes on in
    // the unread part, and finishing would refuse it. Finishing is only for a device that ran out
    // first.
    if (parser.records().size() < count)
        parser.finish();
    // One piece can complete more records than were asked for.
    return parser.records().mid(0, count);
}

Csv::Field Csv::Field::number(const Money &amount)
{
    Field out(amount.toString());
    out.isNumber = true;
    return out;
}

Csv::Field Csv::Field::digitsAsText(const QString &text)
{
    // Only ASCII digits count, and empty text is not a run of digits.
    const bool digits = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!digits)
        return Field(text);
    Field out(QStringLiteral("=\"%1\"").arg(text));
    out.isFormula = true;
    return out;
}

QString Csv::field(const Field &f)
{
    // Skips the apostrophe, which would turn the formula into plain text. ="0042" goes out as
    // "=""0042""".
    if (f.isFormula)
        return csvQuoted(f.text);
    // A number skips it too: -150.00 starts with a formula sign and would otherwise become text.
    return f.isNumber ? f.text : field(f.text, f.quote);
}

QString Csv::field(const QString &given, Quote quote)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    const QString text = !given.isEmpty() && formulaStarts.contains(given.front())
        ? QLatin1Char('\'') + given
        : given;
    // Decided after the apostrophe is added, so it lands inside the quotes: =A1,B1 becomes
    // "'=A1,B1".
    const bool needsQuotes = quote == Quote::Always || text.contains(QLatin1Char(','))
        || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'));
    return needsQuotes ? csvQuoted(text) : text;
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
    // Each string turns into a text Field here, so "-5" is written as '-5; amounts need the Field
    // form below.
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
