#pragma once

#include "core/money.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace torvane {

class CsvError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Comma-separated text as RFC 4180 has it, for every import and export of the system: a field
// holding a comma, a double quote or a line break is written in double quotes with its quotes
// doubled. Reading takes CRLF, LF or CR line ends and quoted line breaks, drops a leading UTF-8
// byte-order mark, keeps blanks around fields as they are, and skips blank lines unless asked to
// keep them (a kept blank line is a record of one empty field). A double quote inside a field
// that does not start with one is an ordinary character (12" pipe); a quoted field broken by a
// stray quote is refused rather than guessed at, so a broken file never shifts its columns.
//
// A spreadsheet runs a cell that starts with "=", "+", "-", "@", a tab or a carriage return as a
// formula, so a text field starting so is written with a leading apostrophe and shows as the
// text it is. Amounts are handed over as numbers (Field::number), which are written as they are:
// whether a cell is a number is said by the caller, never guessed from its text.
//
//   const QList<QStringList> records = Csv::read(file.readAll());
//   QString line = Csv::record({date, Csv::Field(narration, Csv::Quote::Always),
//       Csv::Field::number(amount)});
//   file.write(Csv::write({{"Name", "GSTIN"}, {name, gstin}}).toUtf8());
class Csv
{
public:
    enum class Quote { WhenNeeded, Always };
    enum class BlankLines { Skip, Keep };

    struct Field
    {
        Field(const QString &text, Quote quote = Quote::WhenNeeded)
            : text(text)
            , quote(quote)
        { }
        // An amount, written as "-150.00" and read by a spreadsheet as the number it is.
        static Field number(const Money &amount);
        // A run of digits that a spreadsheet would read as a number, dropping its leading zeros
        // or its digits past the fifteenth (an account number), written as the formula ="0042"
        // that shows it as the text it is; any other text is an ordinary text field.
        static Field digitsAsText(const QString &text);
        QString text;
        Quote quote;
        bool isNumber = false;
        bool isFormula = false;
    };

    // Every record with its fields; throws CsvError, naming the line, for text that is not
    // UTF-8, has a quote out of place or ends inside a quoted field.
    static QList<QStringList> read(
        const QByteArray &bytes, BlankLines blankLines = BlankLines::Skip);
    // The first `count` records of what `device` holds, read piece by piece and no further than
    // they reach; throws as read() does, and when they take more than `maxBytes`.
    static QList<QStringList> readFirst(QIODevice &device, qsizetype count, qint64 maxBytes,
        BlankLines blankLines = BlankLines::Skip);
    // One text field as written: kept from a spreadsheet's formulas, and quoted where it must be
    // (or always, when asked).
    static QString field(const QString &text, Quote quote = Quote::WhenNeeded);
    static QString field(const Field &field);
    // One record without its line end.
    static QString record(const QList<Field> &fields);
    // Every record followed by `lineEnd`; the first form's fields are all text.
    static QString write(
        const QList<QStringList> &records, const QString &lineEnd = QStringLiteral("\r\n"));
    static QString write(
        const QList<QList<Field>> &records, const QString &lineEnd = QStringLiteral("\r\n"));
};

} // namespace torvane
