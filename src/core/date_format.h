#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <utility>

namespace torvane {

// The date and time texts every screen shows, and the timestamps the system writes.
class DateFormat
{
public:
    static QString display(const QDate &date); // "05 Mar 2026"
    static QString slashed(const QDate &date); // "05/03/2026"
    static QString dashed(const QDate &date); // "05-03-2026"
    static QString dashedMonth(const QDate &date); // "05-Mar-2026"

    // An ISO-8601 date or date-time ("2026-03-05", "2026-03-05T09:30:00.125Z", a space in place
    // of the "T"); invalid for any other text. A date alone is read as its midnight.
    static QDateTime parseIso(const QString &text);
    // The day of parseIso(text), read straight from a date alone (no local time worked out).
    static QDate parseIsoDate(const QString &text);
    // The day QDate::fromString(text, Qt::ISODate) reads, the stored "yyyy-MM-dd" read quicker.
    static QDate parseIsoDay(const QString &text);
    // The day and time of "yyyy-MM-dd" (its midnight) and of "yyyy-MM-ddTHH:mm:ss[.zzz]" (or a
    // space for the "T") without a zone, the forms the store writes, read digit by digit without
    // the general parser; none for any other text, which callers read the general way.
    static std::optional<std::pair<QDate, QTime>> plainIso(const QString &text);
    // A text plainIso reads as the general ISO parser reads it (a date alone at the start of its
    // day, a local time the zone skips invalid); none for any other text.
    static std::optional<QDateTime> plainIsoTime(const QString &text);

    // "Just now", "<n>m ago", "<n>h ago", "<n>d ago"; a time in the future reads "Just now".
    static QString relative(const QDateTime &then, const QDateTime &now);
    static QString relative(const QDateTime &then);

    // Local time as ISO-8601 without a zone, with milliseconds: "2026-12-15T09:30:00.125".
    static QString isoLocal(const QDateTime &time);
    static QString isoLocalNow();
};

} // namespace torvane
