/*
 * Turns one Tally XML reply into JSON text. answer() attaches its readers to a single walker, so
 * one pass over the reply feeds them all; vouchers are written during that pass, the other records
 * once it is over. The write functions append to one shared byte array and call each other for
 * nested maps and lists. parseTallyXML returns the text as a C string from malloc, which
 * freeTallyResult releases.
 */
#include "engines/engine_api.h"

#include "services/tally/tally_account_reader.h"
#include "services/tally/tally_company_reader.h"
#include "services/tally/tally_stock_reader.h"
#include "services/tally/tally_voucher_reader.h"
#include "services/tally/tally_xml_walker.h"

#include <QLocale>
#include <QVariant>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

// The native Tally reply parser: everything it recognises in one reply, as one JSON object
// whose members carry the same records as the application's own XML reading, since it is built
// on the same readers.
namespace {

using namespace torvane;

void writeEscaped(QByteArray &out, const QByteArray &utf8)
{
    // Bytes from 0x80 up belong to UTF-8 sequences and pass unchanged. The casts to unsigned char
    // matter: where char is signed, such bytes would be negative and count as control characters.
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
        } else {
            out += c;
        }
    }
}

void writeString(QByteArray &out, QStringView text)
{
    out += '"';
    bool plain = true;
    for (const QChar c : text)
        if (c.unicode() >= 0x80 || c.unicode() < 0x20 || c == u'"' || c == u'\\') {
            // One character that is not ASCII or needs escaping sends the whole text through
            // writeEscaped.
            plain = false;
            break;
        }
    if (plain) {
        // Most texts are plain ASCII: copied as they are, without a detour through UTF-8.
        const qsizetype at = out.size();
        out.resize(at + text.size());
        // Taken only after the resize, which may move the buffer.
        char *to = out.data() + at;
        for (const QChar c : text)
            *to++ = char(c.unicode());
    } else {
        writeEscaped(out, text.toUtf8());
    }
    out += '"';
}

// Declared ahead because writeObject and writeList call it and it calls them.
void writeValue(QByteArray &out, const QVariant &value);

void writeObject(QByteArray &out, const Row &row)
{
    out += '{';
    bool first = true;
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        // exchange returns the old value and clears the flag, so a comma goes before each member
        // but the first.
        if (!std::exchange(first, false))
            out += ',';
        writeString(out, it.key());
        out += ':';
        writeValue(out, it.value());
    }
    out += '}';
}

void writeList(QByteArray &out, const QVariantList &list)
{
    out += '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ',';
        writeValue(out, list.at(i));
    }
    out += ']';
}

// A real number keeps a point, so that it reads back as a real number and not a whole one.
void writeDouble(QByteArray &out, double value)
{
    // The shortest digits that read back as the same number: 2.5 stays "2.5", while 5 gives "5"
    // and becomes "5.0" below.
    QByteArray text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains('.') && !text.contains('e'))
        text += ".0";
    out += text;
}

void writeValue(QByteArray &out, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        out += value.toBool() ? "true" : "false";
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        out += QByteArray::number(value.toLongLong());
        break;
    case QMetaType::Double:
        writeDouble(out, value.toDouble());
        break;
    case QMetaType::QVariantMap:
        writeObject(out, value.toMap());
        break;
    case QMetaType::QVariantList:
        writeList(out, value.toList());
        break;
    // An invalid variant becomes null. A type without its own case is written as quoted text, so a
    // further number type needs a case above to stay a number in the JSON.
    default:
        if (value.isNull())
            out += "null";
        else
            writeString(out, value.toString());
    }
}

// The name is written without escaping, so it must be a plain literal. The array ends with a
// comma, so another member has to follow.
void writeMember(QByteArray &out, const char *name, const RowList &records)
{
    out += '"';
    out += name;
    out += "\":[";
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            out += ',';
        writeObject(out, records.at(i));
    }
    out += "],";
}

void writeField(QByteArray &out, const QString &key, const QString &value)
{
    writeString(out, key);
    out += ':';
    writeString(out, value);
}

void writeField(QByteArray &out, const QString &key, double value)
{
    writeString(out, key);
    out += ':';
    writeDouble(out, value);
}

void writeField(QByteArray &out, const QString &key, const QVariantList &value)
{
    writeString(out, key);
    out += ':';
    writeList(out, value);
}

void writeVoucher(QByteArray &out, const TallyVoucher &voucher)
{
    out += '{';
    bool first = true;
    // The overload of writeField is chosen by the type of each value, so a voucher field of a new
    // type needs a matching one.
    voucher.visit([&](const QString &key, const auto &value) {
        if (!std::exchange(first, false))
            out += ',';
        writeField(out, key, value);
    });
    out += '}';
}

QByteArray answer(const QByteArray &reply)
{
    const QByteArray vouchersStart = "{\"vouchers\":[";
    QByteArray out;
    // Only a first guess that saves regrowing; the text may become longer.
    out.reserve(reply.size() / 2);
    out += vouchersStart;
    // Vouchers are many: each is written as soon as it is read, and none is kept.
    bool firstVoucher = true;
    // The callback appends to out while the walk runs, so nothing else may write there until
    // finish() has returned.
    TallyVoucherReader vouchers([&](const TallyVoucher &voucher) {
        if (!std::exchange(firstVoucher, false))
            out += ',';
        writeVoucher(out, voucher);
    });
    TallyXmlWalker walker;
    TallyAccountReader accounts;
    TallyStockReader items;
    TallyStockReader units;
    TallyCompanyReader company;
    // Everything is attached before walk(), because the reply is walked only once.
    vouchers.attach(walker);
    accounts.attachLedgers(walker);
    accounts.attachGroups(walker);
    items.attachItems(walker);
    units.attachUnits(walker);
    company.attach(walker);
    try {
        walker.walk(reply);
        // Comes before the array is closed, so that a voucher handed over this late would still
        // land inside it.
        vouchers.finish();
    } catch (const std::exception &e) {
        // No member at all: each caller reads the reply itself and reports what is wrong.
        out = "{\"error\":";
        // The vouchers written before the failure are gone with the old text. The message is
        // escaped like any other text, as it may hold quotes.
        writeString(out, QString::fromUtf8(e.what()));
        return out + '}';
    }
    // Month summaries are dated by the year asked for, which only the caller knows.
    if (vouchers.periodsOnly())
        out = "{";
    else
        out += "],";
    // The text now ends in "{" or in "],", so a member can follow either way. With month summaries
    // there is no "vouchers" member at all, not an empty one.
    writeMember(out, "ledgers", accounts.takeLedgers());
    writeMember(out, "groups", accounts.takeGroups());
    writeMember(out, "items", items.takeItems());
    writeMember(out, "units", units.takeUnits());
    // Written last and without a comma, which closes the list of members that writeMember leaves
    // open.
    out += "\"company\":";
    writeObject(out, company.members());
    return out + '}';
}

} // namespace

TORVANE_ENGINE_API char *parseTallyXML(const char *utf8, std::int64_t length)
{
    if (!utf8 || length < 0)
        return nullptr;
    try {
        // The bytes are used in place without a copy, so the caller's buffer must stay unchanged
        // during the call.
        const QByteArray json
            = answer(QByteArray::fromRawData(utf8, static_cast<qsizetype>(length)));
        // Copied because the QByteArray releases its own buffer on return, while the caller keeps
        // this one until freeTallyResult.
        auto *out = static_cast<char *>(std::malloc(std::size_t(json.size()) + 1));
        if (!out)
            return nullptr;
        std::memcpy(out, json.constData(), std::size_t(json.size()) + 1);
        return out;
    } catch (...) {
        // No exception may pass into a C caller. Errors of the walk that derive from
        // std::exception have already become an "error" object in answer().
        return nullptr;
    }
}

TORVANE_ENGINE_API void freeTallyResult(char *answer)
{
    std::free(answer);
}
