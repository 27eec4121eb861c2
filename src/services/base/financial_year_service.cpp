/*
 * Reads and writes an organization's financial years and decides whether a voucher's date may be
 * used. The table queries go through the signed-in owner, and the methods that change the current
 * year do so inside one atomic unit. The date checks turn stored rows into date ranges with
 * parseStoredDate and then work on those ranges alone. Failures are handled in two ways: the plain
 * reads and writes print the error and return an empty result, while overlappingYear and the
 * voucher checks let it reach the caller.
 */
#include "financial_year_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/date_range.h"
#include "services/base/kept_lookups.h"
#include "services/base/signed_in_owner.h"

#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

// Takes the flag from whichever years of the organization carry it. Call it inside the same atomic
// unit as the write that sets the new flag, otherwise a failure in between leaves no current year.
void clearCurrentFlags(const QString &userId, const QString &kbzId)
{
    SignedInOwner::from("financial_years", userId)
        .update(Row {{"is_current", false}})
        .eq("kbz_id", kbzId)
        .eq("is_current", true)
        .execute();
}

} // namespace

// The pattern is tied to the start of the text only, so a timestamp such as "2024-04-01T00:00:00"
// is accepted and its first ten characters are read. A well-shaped but impossible date such as
// 2024-02-30 still comes back invalid from fromString.
QDate FinancialYearService::parseIsoDate(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
    const QString trimmed = text.trimmed();
    if (!shape.match(trimmed).hasMatch())
        return {};
    return QDate::fromString(trimmed.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDate FinancialYearService::parseStoredDate(const QString &text)
{
    const QDate iso = parseIsoDate(text);
    // The two forms cannot be confused: "01-04-2024" fails the four-digit start of the first, then
    // reads as 1 April 2024.
    return iso.isValid() ? iso : QDate::fromString(text.trimmed(), QStringLiteral("dd-MM-yyyy"));
}

QDate FinancialYearService::yearEnd(const QDate &start)
{
    return DateRange::financialYear(start).to;
}

QString FinancialYearService::generateYearName(const QDate &start, const QDate &end)
{
    if (!start.isValid() || !end.isValid())
        throw std::invalid_argument("financial year dates are not valid");
    if (end.year() == start.year())
        return QStringLiteral("FY %1").arg(start.year());
    // Two digits padded with a zero: a year ending in 2009 gives "FY 2008-09", one ending in 2000
    // gives "FY 1999-00".
    return QStringLiteral("FY %1-%2")
        .arg(start.year())
        .arg(end.year() % 100, 2, 10, QLatin1Char('0'));
}

// Uses the strict parser, so a day-first text that parseStoredDate would read is refused here. The
// end is derived, not passed: "2024-04-01" ends on 2025-03-31 and gives "FY 2024-25".
QString FinancialYearService::generateYearName(const QString &startDate)
{
    const QDate start = parseIsoDate(startDate);
    if (!start.isValid())
        throw std::invalid_argument(
            QString("Invalid date format: %1").arg(startDate).toStdString());
    return generateYearName(start, yearEnd(start));
}

std::optional<Row> FinancialYearService::getCurrentFinancialYear(const QString &kbzId)
{
    try {
        const RowList rows = SignedInOwner::from("financial_years", SignedInOwner::requireUserId())
                                 .select("*")
                                 .eq("kbz_id", kbzId)
                                 .eq("is_current", true)
                                 .execute();
        // Two flagged years are treated like none, since neither could be preferred. The throw
        // lands in the catch below, so both cases are printed and return nothing.
        if (rows.size() != 1)
            throw std::runtime_error(
                rows.isEmpty() ? "no current financial year" : "several current financial years");
        return rows.first();
    } catch (const std::exception &error) {
        Console::print(QString("Error getting current financial year: %1").arg(error.what()));
        return std::nullopt;
    }
}

// An empty list can mean no active years or a failed read; the caller cannot tell which.
RowList FinancialYearService::getFinancialYears(const QString &kbzId)
{
    try {
        return SignedInOwner::from("financial_years", SignedInOwner::requireUserId())
            .select("*")
            .eq("kbz_id", kbzId)
            .eq("is_active", true)
            .order("start_date", cloud::Order::Desc)
            .execute();
    } catch (const std::exception &error) {
        Console::print(QString("Error fetching financial years: %1").arg(error.what()));
        return {};
    }
}

// The dates are stored as passed, so a caller that must rule out overlapping years asks
// overlappingYear first.
std::optional<Row> FinancialYearService::createFinancialYear(const QString &kbzId,
    const QString &yearName, const QString &startDate, const QString &endDate, bool isCurrent)
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        Row inserted;
        // Clearing the old flag and inserting the row form one unit, so a failed insert does not
        // cost the organization its former current year.
        db().atomically([&] {
            if (isCurrent)
                clearCurrentFlags(userId, kbzId);
            inserted = db().from("financial_years")
                           .insert(Row {{"user_id", userId}, {"kbz_id", kbzId},
                               {"year_name", yearName}, {"start_date", startDate},
                               {"end_date", endDate}, {"is_current", isCurrent}})
                           .select()
                           .single();
        });
        return inserted;
    } catch (const std::exception &error) {
        Console::print(QString("Error creating financial year: %1").arg(error.what()));
        return std::nullopt;
    }
}

std::optional<Row> FinancialYearService::overlappingYear(
    const QString &kbzId, const QDate &start, const QDate &end)
{
    const RowList years = SignedInOwner::from("financial_years", SignedInOwner::requireUserId())
                              .select("*")
                              .eq("kbz_id", kbzId)
                              .eq("is_active", true)
                              .order("start_date", cloud::Order::Asc)
                              .execute();
    // Compared after parsing, not in the query, because day-first text does not compare in date
    // order.
    for (const Row &year : years) {
        const QDate from = parseStoredDate(year.value("start_date").toString());
        const QDate to = parseStoredDate(year.value("end_date").toString());
        // Two ranges share a day when each starts no later than the other ends. Against a year
        // ending 2025-03-31, a start on that day overlaps and a start on 2025-04-01 does not. A
        // row with an unreadable date is passed over.
        if (from.isValid() && to.isValid() && from <= end && start <= to)
            return year;
    }
    return std::nullopt;
}

bool FinancialYearService::setCurrentFinancialYear(const QString &kbzId, qint64 yearId)
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        db().atomically([&] {
            // Checked first so that a year of another organization cannot leave this one
            // without a current year.
            SignedInOwner::from("financial_years", userId)
                .select("id")
                .eq("kbz_id", kbzId)
                .eq("id", yearId)
                .single();
            // Must come before the update below: it clears the flag on every current year of the
            // organization and would take the new one with it.
            clearCurrentFlags(userId, kbzId);
            // The id alone is enough here, as the query above has established that the year
            // belongs to this organization.
            SignedInOwner::from("financial_years", userId)
                .update(Row {{"is_current", true}})
                .eq("id", yearId)
                .execute();
        });
        return true;
    } catch (const std::exception &error) {
        Console::print(QString("Error setting current financial year: %1").arg(error.what()));
        return false;
    }
}

std::optional<QString> FinancialYearService::dateRefusal(
    const QDate &day, const QList<DateRange> &years)
{
    // An invalid day is not refused either; checking that a date is present is left to the caller.
    if (years.isEmpty() || !day.isValid()
        || std::any_of(years.begin(), years.end(),
            [&day](const DateRange &year) { return year.contains(day); }))
        return std::nullopt;
    QList<DateRange> spans = years;
    // The joining below compares each span with the last joined one only, which works only in
    // order of start.
    std::stable_sort(spans.begin(), spans.end(),
        [](const DateRange &a, const DateRange &b) { return a.from < b.from; });
    QList<DateRange> joined;
    for (const DateRange &span : spans) {
        // The extra day joins years that touch: one ending 2024-03-31 and one starting 2024-04-01
        // become a single span. Taking the later end keeps a year that lies inside an earlier one
        // from shortening it.
        if (!joined.isEmpty() && span.from <= joined.last().to.addDays(1))
            joined.last().to = std::max(joined.last().to, span.to);
        else
            joined.append(span);
    }
    QStringList texts;
    for (const DateRange &span : joined)
        texts.append(QStringLiteral("%1 to %2")
                         .arg(DateFormat::slashed(span.from), DateFormat::slashed(span.to)));
    // There is at least one text here, because an empty list of years returned above. Three spans
    // read as "A, B and C".
    const QString last = texts.takeLast();
    const QString named
        = texts.isEmpty() ? last : texts.join(QStringLiteral(", ")) + " and " + last;
    // Counts years, not joined spans, so two touching years named as one span are still spoken of
    // as "years" and "them".
    const bool one = years.size() == 1;
    return QStringLiteral("The date %1 is outside the financial %2 %3. Choose a date within %4.")
        .arg(DateFormat::slashed(day), one ? QStringLiteral("year") : QStringLiteral("years"),
            named, one ? QStringLiteral("it") : QStringLiteral("them"));
}

std::optional<QString> FinancialYearService::voucherDateRefusal(const QDate &day)
{
    const QString userId = SignedInOwner::requireUserId();
    // An import run checks every voucher against the same years: it reads them once.
    const RowList active = KeptLookups::value(
        QStringLiteral("financial_years"), userId + QStringLiteral("/active"), [&] {
            return QVariant::fromValue(SignedInOwner::from("financial_years", userId)
                                           .select("start_date, end_date")
                                           .eq("is_active", true)
                                           .execute());
        }).value<RowList>();
    QList<DateRange> years;
    // A row without a readable start is dropped, and an unreadable end is replaced by the one
    // derived from the start. If every row is dropped, the list is empty and no date is refused.
    for (const Row &row : active) {
        const QDate start = parseStoredDate(row.value("start_date").toString());
        if (!start.isValid())
            continue;
        const QDate end = parseStoredDate(row.value("end_date").toString());
        years.append({start, end.isValid() ? end : yearEnd(start)});
    }
    return dateRefusal(day, years);
}

void FinancialYearService::requireVoucherDate(const QDate &day)
{
    if (const auto refusal = voucherDateRefusal(day))
        throw std::invalid_argument(refusal->toStdString());
}

} // namespace torvane
