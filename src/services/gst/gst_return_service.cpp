/*
 * Turns voucher tax totals from the store into the lines of a GST return worksheet, and marks or
 * exports returns that are already stored. The worksheet path resolves a period to a first and
 * last day, asks the store for one row per voucher, gives each a side and sign, and merges rows
 * that share a voucher number. The filing and export path works on stored rows instead, finding
 * them by organization id, type key and period. Both paths rely on the period labels and return
 * names built here, since codes and keys are cut from those texts.
 */
#include "gst_return_service.h"

#include "centralized_gst_service.h"
#include "cloud/client/supabase_service.h"
#include "core/csv.h"
#include "core/date_format.h"
#include "core/money.h"
#include "core/organization_map.h"
#include "core/row_table.h"
#include "core/row_values.h"
#include "core/text_memo.h"
#include "gst_period.h"
#include "gstr1_sheet.h"
#include "services/base/signed_in_owner.h"
#include "services/documents/unified_sharing_service.h"

#include <QDateTime>

#include <stdexcept>

namespace torvane {

namespace {

const QString kNone = QStringLiteral("N/A");
const QString kNoBill = QStringLiteral("—");

// The year in which the financial year starts. The first of the four keys that is present decides,
// even when its value is empty, and the later ones are then not looked at. An empty text, or one
// without three dash-separated parts, falls back to the date given.
int financialYearOf(const Row &organization, const QDate &today)
{
    QString start;
    for (const char *key :
        {"financialYearStartDate", "financial_year_start", "financialYearStart", "fy_start"}) {
        if (organization.contains(QLatin1String(key))) {
            start = organization.value(QLatin1String(key)).toString();
            break;
        }
    }
    const QStringList parts = start.split(u'-');
    bool ok = false;
    // The year is read from the third part, so "01-04-2024" gives 2024.
    const int year = parts.size() == 3 ? parts.at(2).trimmed().toInt(&ok) : 0;
    if (!start.isEmpty() && ok)
        return year;
    // January to March still belong to the year begun the April before: 15 February 2025 gives
    // 2024, 15 April 2025 gives 2025.
    return today.month() <= 3 ? today.year() - 1 : today.year();
}

QString label(int month, int year)
{
    return QStringLiteral("01.%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

// A credit note counts as a sale because it reverses one: it stays on the output side and its
// negative tax lowers the sales. saysPurchase treats debit notes the same way on the input side.
bool saysSale(const QString &voucherType)
{
    static const QStringList sale {"SALE", "SALES", "CREDIT NOTE", "CREDIT_NOTE", "CREDITNOTE"};
    return sale.contains(voucherType.trimmed().toUpper());
}

bool saysPurchase(const QString &voucherType)
{
    static const QStringList purchase {
        "PURCHASE", "PURCHASES", "DEBIT NOTE", "DEBIT_NOTE", "DEBITNOTE"};
    return purchase.contains(voucherType.trimmed().toUpper());
}

QString dateText(const QString &text)
{
    const QDate date = DateFormat::parseIso(text).date();
    return date.isValid() ? DateFormat::display(date) : kNone;
}

// The store's totals of the period's vouchers, each column found once by name.
class VoucherTotals
{
public:
    explicit VoucherTotals(RowTable table)
        : m_table(std::move(table))
        , m_number(m_table.column(QStringLiteral("voucher_no")))
        , m_type(m_table.column(QStringLiteral("voucher_type")))
        , m_date(m_table.column(QStringLiteral("transaction_date")))
        , m_outputLines(m_table.column(QStringLiteral("output_lines")))
        , m_cgst(m_table.column(QStringLiteral("cgst")))
        , m_sgst(m_table.column(QStringLiteral("sgst")))
        , m_igst(m_table.column(QStringLiteral("igst")))
        , m_total(m_table.column(QStringLiteral("total")))
        , m_party(m_table.column(QStringLiteral("party")))
        , m_taxable(m_table.column(QStringLiteral("taxable_value")))
        , m_invoice(m_table.column(QStringLiteral("invoice_value")))
    { }

    qsizetype size() const { return m_table.size(); }
    GstLine line(qsizetype row);

private:
    const QVariant &at(qsizetype row, int column) const { return m_table.at(row, column); }
    // Vouchers share few dates, so each date text is read once.
    const QString &date(const QVariant &value);

    // Must stay declared before the column numbers: members are initialized in the order of
    // declaration, and each column is looked up in this table after it has been moved in.
    RowTable m_table;
    int m_number, m_type, m_date, m_outputLines, m_cgst, m_sgst, m_igst, m_total, m_party,
        m_taxable, m_invoice;
    // Maps a stored date text to its display text; line() copies the result into the line it
    // builds.
    TextMemo<QString> m_dates;
};

const QString &VoucherTotals::date(const QVariant &value)
{
    return m_dates.of(value.toString(), dateText);
}

// One voucher's row of the store's totals, as the line it gives; credit less debit is the
// output tax, so a purchase line takes it the other way round.
GstLine VoucherTotals::line(qsizetype row)
{
    const QString voucherType = at(row, m_type).toString();
    GstLine line;
    line.invoiceNo = at(row, m_number).toString();
    if (line.invoiceNo.isEmpty())
        line.invoiceNo = kNone;
    line.voucherType = voucherType.isEmpty() ? kNone : voucherType;
    line.date = date(at(row, m_date));
    // The voucher type decides first. Only a type that names neither side, such as "Journal", is
    // judged by its output lines: two of them make it a sale, none makes it a purchase.
    const bool sale = saysSale(voucherType)
        || (!saysPurchase(voucherType) && at(row, m_outputLines).toLongLong() > 0);
    line.type = sale ? QStringLiteral("Sale") : QStringLiteral("Purchase");
    // Makes tax that belongs to the side positive and a reversal negative. A purchase stored as
    // -90 becomes 90 of input tax, and a debit note stored as 90 becomes -90. A sale keeps 90, and
    // a credit note keeps -90.
    const auto side = [sale](const QVariant &value) {
        return sale ? RowValues::money(value) : -RowValues::money(value);
    };
    line.cgst = side(at(row, m_cgst));
    line.sgst = side(at(row, m_sgst));
    line.igst = side(at(row, m_igst));
    line.total = side(at(row, m_total));
    const QString party = at(row, m_party).toString();
    line.partyName = party.isEmpty() ? kNoBill : party;
    // A null stays unset rather than becoming zero, because GstLine::invoiceValue falls back to
    // the tax total only when there is no bill total.
    if (!at(row, m_taxable).isNull())
        line.taxableValue = RowValues::money(at(row, m_taxable));
    if (!at(row, m_invoice).isNull())
        line.billTotal = RowValues::money(at(row, m_invoice));
    return line;
}

// Vouchers that carry one number are one line; those without a number share "N/A".
void addInto(QList<GstLine> &lines, QHash<QString, qsizetype> &byNumber, const GstLine &line)
{
    // The first voucher of a number fixes the line's place, date, party and type; later ones only
    // add their amounts. The hash holds positions, which stay right because lines are only
    // appended.
    const auto found = byNumber.constFind(line.invoiceNo);
    if (found == byNumber.constEnd()) {
        byNumber.insert(line.invoiceNo, lines.size());
        lines.append(line);
        return;
    }
    GstLine &into = lines[*found];
    // An amount from the other side changes sign, so the line's net GST stays the sum of its
    // vouchers. A sale with 90 of CGST joined by a purchase with 30 becomes a sale line with 60,
    // just as 90 of output less 30 of input.
    const auto sameSide = [&](Money amount) { return into.type == line.type ? amount : -amount; };
    into.cgst += sameSide(line.cgst);
    into.sgst += sameSide(line.sgst);
    into.igst += sameSide(line.igst);
    into.total += sameSide(line.total);
    // Taxable value and bill total are added without the change of side. Either stays unset until
    // some voucher of the number has one.
    if (line.taxableValue)
        into.taxableValue = into.taxableValue.value_or(Money()) + *line.taxableValue;
    if (line.billTotal)
        into.billTotal = into.billTotal.value_or(Money()) + *line.billTotal;
}

// A failed read reaches the caller rather than reading as "none stored".
RowList storedReturn(const Row &organization, const QString &returnType, const QString &period)
{
    if (period.isEmpty())
        throw std::invalid_argument("Please select a period first");
    return CentralizedGSTService::readReturn(GstReturnService::organizationId(organization),
        GstReturnService::typeKey(returnType), period);
}

// The layout of a CSV made straight from stored rows. The names serve both as the heading and as
// the keys read from each row, so their order is the order of the file's columns.
struct ExportColumns
{
    QStringList names;
    // The subset of names written as numbers; the other columns are written as text.
    QStringList amounts;
};

const ExportColumns &exportColumns(const QString &typeKey)
{
    static const ExportColumns entries {
        {"gstr_type", "period", "voucher_type", "voucher_id", "transaction_date", "taxable_value",
            "cgst", "sgst", "igst", "filing_status"},
        {"taxable_value", "cgst", "sgst", "igst"}};
    static const ExportColumns summary {
        {"period", "outward_taxable", "outward_tax", "inward_taxable", "inward_tax",
            "net_tax_payable", "filing_status"},
        {"outward_taxable", "outward_tax", "inward_taxable", "inward_tax", "net_tax_payable"}};
    return typeKey == CentralizedGSTService::kSummaryType ? summary : entries;
}

QString exportFile(
    const QString &returnType, const QString &period, const QList<QList<Csv::Field>> &records)
{
    // GSTR-3B for "01.04.2024" gives "GSTR-3B_01-04-2024_", then the current time in milliseconds,
    // then ".csv". The time keeps a later export from taking the name of an earlier one, and the
    // dashes leave the extension's dot as the only one.
    const QString name
        = QStringLiteral("%1_%2_%3.csv")
              .arg(GstReturnService::returnCode(returnType), QString(period).replace(u'.', u'-'))
              .arg(QDateTime::currentMSecsSinceEpoch());
    return UnifiedSharingService::writeExport(name, Csv::write(records).toUtf8());
}

[[noreturn]] void throwNoneStored(const QString &returnType, const QString &period)
{
    throw std::runtime_error(QStringLiteral("No %1 return is stored for %2; generate it first")
                                 .arg(GstReturnService::returnCode(returnType), period)
                                 .toStdString());
}

} // namespace

const QStringList &GstReturnService::returnTypes()
{
    // Each name must start with its code followed by a space, because returnCode cuts there and
    // the type key and file name are derived from the result.
    static const QStringList types {"GSTR-1 (Outward Supplies)", "GSTR-2 (Inward Supplies)",
        "GSTR-2A (Auto-populated Inward Supplies)", "GSTR-2B (Auto-populated ITC)",
        "GSTR-3 (Monthly Return)", "GSTR-3B (Summary Return)", "GSTR-4 (Composition Scheme)",
        "GSTR-5 (Non-Resident Taxable Person)", "GSTR-5A (OIDAR Services)",
        "GSTR-6 (Input Service Distributor)", "GSTR-7 (TDS Return)", "GSTR-8 (TCS Return)",
        "GSTR-9 (Annual Return)", "GSTR-9A (Composition Annual Return)",
        "GSTR-9C (Reconciliation Statement)", "GSTR-10 (Final Return)", "GSTR-11 (UIN Return)"};
    return types;
}

QStringList GstReturnService::periods(const Row &organization, const QDate &today)
{
    const int year = financialYearOf(organization, today);
    QStringList labels;
    for (int i = 11; i >= 0; --i) {
        // Counts back from the year's twelfth month: i = 11 gives 3 (March), i = 9 gives 1
        // (January), i = 8 gives 12 and i = 0 gives 4 (April).
        const int month = i + 4 <= 12 ? i + 4 : i - 8;
        // January to March fall in the calendar year after the start, so for 2024 March is
        // labelled "01.03.2025".
        labels.append(label(month, month >= 4 ? year : year + 1));
    }
    return labels;
}

QString GstReturnService::defaultPeriod(const Row &organization, const QDate &today)
{
    const QStringList labels = periods(organization, today);
    // Relies on the labels running from latest to earliest, so the first month that has begun is
    // the current one. On 15 August 2024, March 2025 back to September 2024 are passed over and
    // "01.08.2024" is returned.
    for (const QString &period : labels)
        if (GstPeriod::parse(period).first <= today)
            return period;
    return labels.last();
}

DateRange GstReturnService::financialYear(const Row &organization, const QDate &today)
{
    // For 2024 this runs from 1 April 2024 to 31 March 2025; stepping back a day from the next 1
    // April avoids naming the last day.
    const QDate from(financialYearOf(organization, today), 4, 1);
    return DateRange {from, from.addYears(1).addDays(-1)};
}

GstWorksheet GstReturnService::worksheet(
    const Row &organization, const QString &period, const QDate &today)
{
    QDate from;
    QDate to;
    if (period.isEmpty()) {
        const DateRange year = financialYear(organization, today);
        from = year.from;
        to = year.to;
    } else {
        const GstPeriod month = GstPeriod::parse(period);
        from = month.first;
        // The day before the next month's first is the last day of this one, whatever the month's
        // length or a leap year.
        to = month.next.addDays(-1);
    }
    GstWorksheet sheet;
    // Without a sign-in the worksheet is empty rather than an error, and the store is not asked.
    if (!SupabaseService::isAuthenticated())
        return sheet;
    VoucherTotals totals(db().rpcTable(QStringLiteral("gst_voucher_totals"),
        {{"p_from", from.toString(Qt::ISODate)}, {"p_to", to.toString(Qt::ISODate)}}));
    QHash<QString, qsizetype> byNumber;
    // Lines keep the order in which the store's rows arrive, with merged vouchers at the place of
    // their first row. GstWorksheet::runningBalances depends on that order being newest first.
    for (qsizetype row = 0; row < totals.size(); ++row)
        addInto(sheet.lines, byNumber, totals.line(row));
    return sheet;
}

GstWorksheet GstReturnService::linesOf(const GstWorksheet &sheet, const QString &returnType)
{
    // The whole code is compared, so GSTR-10 and GSTR-11 do not match and keep both sides.
    if (returnCode(returnType) == QLatin1String("GSTR-1"))
        return GstWorksheet {sheet.filtered(QStringLiteral("Sale"))};
    return sheet;
}

QString GstReturnService::returnCode(const QString &returnType)
{
    return returnType.section(u' ', 0, 0);
}

QString GstReturnService::typeKey(const QString &returnType)
{
    const QString code = returnCode(returnType);
    // Only these three codes lose their dash. The comparison is with the whole code, so "GSTR-3"
    // becomes "GSTR3" while "GSTR-3B" and "GSTR-2A" stay as they are.
    for (const char *stored : {"GSTR-1", "GSTR-2", "GSTR-3"})
        if (code == QLatin1String(stored))
            return QString(code).remove(u'-');
    return code;
}

QString GstReturnService::organizationId(const Row &organization)
{
    const QString id = OrganizationMap::text(organization, OrganizationMap::kId).trimmed();
    if (id.isEmpty())
        throw std::invalid_argument("This organization has no id, so its GST returns cannot be "
                                    "stored or read; open it again from the organization list");
    return id;
}

void GstReturnService::markFiled(
    const Row &organization, const QString &returnType, const QString &period)
{
    if (period.isEmpty())
        throw std::invalid_argument("Please select a period first");
    const int marked = CentralizedGSTService::markGSTRFiled(
        organizationId(organization), typeKey(returnType), period);
    // The count of marked rows is the only sign that a return was there, so zero is reported as an
    // error instead of passing for a successful filing.
    if (marked == 0)
        throwNoneStored(returnType, period);
}

QString GstReturnService::exportCsv(
    const Row &organization, const QString &returnType, const QString &period)
{
    const RowList entries = storedReturn(organization, returnType, period);
    if (entries.isEmpty())
        throwNoneStored(returnType, period);
    // GSTR-1 has a layout of its own, in which one record may sum several entries; the other
    // returns are written one record for each stored row.
    if (typeKey(returnType) == QLatin1String("GSTR1")) {
        const QStringList &heading = Gstr1Sheet::columns();
        const QList<QList<Csv::Field>> records {{heading.cbegin(), heading.cend()}};
        return exportFile(returnType, period, records + Gstr1Sheet::records(entries, organization));
    }
    const ExportColumns &columns = exportColumns(typeKey(returnType));
    QList<QList<Csv::Field>> records {{columns.names.cbegin(), columns.names.cend()}};
    for (const Row &entry : entries) {
        QList<Csv::Field> record;
        for (const QString &column : columns.names) {
            const QVariant value = entry.value(column);
            // A missing amount becomes an empty text cell, so it can be told from a stored zero.
            record.append(columns.amounts.contains(column) && !value.isNull()
                    ? Csv::Field::number(Money::fromDouble(value.toDouble()))
                    : Csv::Field(value.toString()));
        }
        records.append(record);
    }
    return exportFile(returnType, period, records);
}

} // namespace torvane
