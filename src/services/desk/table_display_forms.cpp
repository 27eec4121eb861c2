#include "services/desk/table_display_forms.h"

#include "core/date_format.h"
#include "core/number_text.h"
#include "core/row_values.h"
#include "core/table_record.h"

#include <QStringList>
#include <QTimeZone>

#include <array>
#include <charconv>
#include <memory>
#include <utility>
#include <vector>

namespace torvane {

namespace {

// Whether a local time may fall where the zone skips ahead: not after the zone's last change
// of offset (a day's margin covers every offset), so in most zones no time needs a look.
bool mayBeSkipped(const QDate &day, const QTime &time)
{
    static const QDateTime lastChange
        = QTimeZone::systemTimeZone()
              .previousTransition(QDateTime(QDate(9999, 1, 1), QTime(0, 0), Qt::UTC))
              .atUtc;
    return lastChange.isValid() && QDateTime(day, time, Qt::UTC) <= lastChange.addDays(1);
}

// The day of the forms the store writes, read without the general ISO parser (most of what a
// long table's dates cost); null for any other text, which takes the general path.
QDate plainDay(const QString &text)
{
    const auto plain = DateFormat::plainIso(text);
    if (!plain)
        return {};
    // A local time the zone skips is no time at all, as the general parser finds.
    const bool skipped = text.size() != 10 && mayBeSkipped(plain->first, plain->second)
        && !QDateTime(plain->first, plain->second).isValid();
    return skipped ? QDate() : plain->first;
}

QString dayText(const QDate &day)
{
    char text[32];
    char *end = std::to_chars(text, text + 8, day.day()).ptr;
    *end++ = '/';
    end = std::to_chars(end, end + 8, day.month()).ptr;
    *end++ = '/';
    end = std::to_chars(end, text + sizeof text, day.year()).ptr;
    return QString::fromLatin1(text, end - text);
}

} // namespace

QString TableDisplayForms::formatDate(const QString &text)
{
    if (const QDate day = plainDay(text); day.isValid())
        return dayText(day);
    QDateTime time = DateFormat::parseIso(text);
    if (!time.isValid())
        return QStringLiteral("N/A");
    // A time that names its zone is shown by its UTC day; one without stays as written.
    if (time.timeSpec() == Qt::UTC || time.timeSpec() == Qt::OffsetFromUTC)
        time = time.toUTC();
    return dayText(time.date());
}

std::optional<double> TableDisplayForms::number(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0.0;
    bool ok = false;
    const double out = value.toDouble(&ok);
    return ok ? std::optional(out) : std::nullopt;
}

bool TableDisplayForms::isFlagSet(const QVariant &value)
{
    return !value.isValid() || value.isNull() || RowValues::isOn(value);
}

QString TableDisplayForms::flag(const QVariant &value)
{
    return isFlagSet(value) ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString TableDisplayForms::textForm(const QVariant &value)
{
    std::u16string out;
    appendTextForm(out, value);
    return QString(reinterpret_cast<const QChar *>(out.data()), qsizetype(out.size()));
}

namespace {

// What a record's text form puts before each value, for each column in key order: "{name: "
// for the first, ", name: " for the others. A long table's records are written one after
// another and most of their values are null, so the names are put together once per table.
struct RecordLayout
{
    struct Part
    {
        std::u16string prefix;
        std::u16string nullForm; // the prefix and "null", for the many values that are none
        int column = 0;
        bool parents = false; // the column keeps its values as a table of parents
    };
    std::vector<Part> parts;
};

std::shared_ptr<const RecordLayout> layoutOf(const RowTable &table)
{
    auto layout = std::make_shared<RecordLayout>();
    const QStringList &columns = table.columns();
    for (const int c : table.keyOrder()) {
        RecordLayout::Part part {
            layout->parts.empty() ? u"{" : u", ", {}, c, bool(table.parents(c))};
        const QStringView name = columns.at(c);
        part.prefix.append(name.utf16(), size_t(name.size()));
        part.prefix.append(u": ");
        part.nullForm = part.prefix + u"null";
        layout->parts.push_back(std::move(part));
    }
    return layout;
}

// The layouts of the tables written last on this thread. A table is known by its owner, which
// outlives it while a weak reference is held, so a later table never passes for an earlier one.
std::shared_ptr<const RecordLayout> cachedLayout(const std::shared_ptr<const RowTable> &table)
{
    struct Kept
    {
        std::weak_ptr<const RowTable> table;
        const QString *columns = nullptr;
        std::shared_ptr<const RecordLayout> layout;
    };
    constexpr size_t kKept = 4;
    thread_local std::array<Kept, kKept> kept;
    thread_local size_t next = 0;
    const QString *columns = table->columns().constData();
    for (const Kept &k : kept)
        if (k.layout && !k.table.owner_before(table) && !table.owner_before(k.table)
            && k.columns == columns)
            return k.layout;
    Kept &slot = kept[next++ % kKept];
    slot = {table, columns, layoutOf(*table)};
    return slot.layout;
}

// A row of a read table as its row map reads: its columns in key order.
void appendRecordForm(std::u16string &out, const TableRecord &record)
{
    if (!record.table()) {
        out.append(u"{}");
        return;
    }
    const RowTable &table = *record.table();
    const std::shared_ptr<const RecordLayout> layout = cachedLayout(record.sharedTable());
    const qsizetype row = record.row();
    for (const RecordLayout::Part &part : layout->parts) {
        if (part.parents) {
            out.append(part.prefix);
            TableDisplayForms::appendTextForm(out, table.value(row, part.column));
            continue;
        }
        // Read in place where the column holds its values: a copy of each would touch every
        // text's count, and those are scattered over the heap.
        const QVariant &value = table.at(row, part.column);
        if (!value.isValid()) {
            out.append(part.nullForm);
            continue;
        }
        out.append(part.prefix);
        TableDisplayForms::appendTextForm(out, value);
    }
    out += layout->parts.empty() ? u"{}" : u"}";
}

} // namespace

// Written straight into one buffer: a long table's search texts are millions of characters
// made of small pieces, and growing a QString piece by piece costs more than the pieces.
void TableDisplayForms::appendTextForm(std::u16string &out, const QVariant &value)
{
    const auto put = [&out](QStringView text) { out.append(text.utf16(), size_t(text.size())); };
    if (!value.isValid() || value.isNull()) {
        out.append(u"null");
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        put(*static_cast<const QString *>(value.constData()));
        return;
    case QMetaType::Bool:
        out.append(value.toBool() ? u"true" : u"false");
        return;
    case QMetaType::Int:
    case QMetaType::LongLong: {
        char digits[24];
        const char *end = std::to_chars(digits, digits + sizeof digits, value.toLongLong()).ptr;
        out.append(static_cast<const char *>(digits), end);
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        NumberText::appendShortForm(out, value.toDouble());
        return;
    case QMetaType::QVariantList: {
        out += u'[';
        bool first = true;
        for (const QVariant &item : *static_cast<const QVariantList *>(value.constData())) {
            if (!std::exchange(first, false))
                out.append(u", ");
            appendTextForm(out, item);
        }
        out += u']';
        return;
    }
    case QMetaType::QVariantMap: {
        out += u'{';
        const auto &map = *static_cast<const QVariantMap *>(value.constData());
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it != map.cbegin())
                out.append(u", ");
            put(it.key());
            out.append(u": ");
            appendTextForm(out, it.value());
        }
        out += u'}';
        return;
    }
    default:
        if (value.metaType() == QMetaType::fromType<TableRecord>())
            appendRecordForm(out, *static_cast<const TableRecord *>(value.constData()));
        else
            put(value.toString());
    }
}

QString TableDisplayForms::storedNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("0");
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText::shortForm(value.toDouble());
    case QMetaType::QString:
        if (NumberText::isNumber(value.toString()))
            return value.toString().trimmed();
        if (const auto read = number(value))
            return QString::number(*read);
        return value.toString();
    default:
        return value.toString();
    }
}

} // namespace torvane
