/*
 * Builds the GST analysis of one owner's bills in two independent halves. `load` first takes the
 * totals and monthly nets from a stored procedure, then reads the vouchers, item lines and
 * sundries of the sides asked for and turns them into usage lines and product records. The tables
 * are held by column, so helpers pass row positions about instead of copying rows. The filing
 * state is worked out apart from this, from stored return entries, and the text helpers at the end
 * turn loosely typed item lines into maps.
 */
#include "gst_analytics_service.h"

#include "centralized_gst_service.h"
#include "cloud/client/supabase_service.h"
#include "core/row_table.h"
#include "core/row_values.h"
#include "core/text_memo.h"
#include "gst_period.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace torvane {

namespace {

using Direction = GstAnalyticsQuery::Direction;

// One side of the trade, so that the same reading code serves both. The code tells the sides apart
// by address (`&side == &kSales`), so pass these objects by reference or pointer: a copy of the
// sales side would be taken for purchases.
struct Side
{
    const char *kind; // as the totals procedure names it
    const QString &table;
    const char *select;
    const QString &items;
    const char *itemSelect;
    const QString &sundries;
    const char *sundrySelect;
    const QString &key; // of the item and sundry rows
    const QString &party;
    const char *recordType;
};

const Side kSales {"sales", TradeColumns::sales,
    "id, voucher_date, voucher_number, account, cgst_amount, sgst_amount, igst_amount",
    TradeColumns::saleItems, "id, sale_id, product_name, item, amount",
    TradeColumns::saleBillSundry, "sale_id, label, account_id, amount", TradeColumns::saleId,
    TradeColumns::account, "Sale"};
// Unlike the sale side, purchase sundries are read without an account_id, so their nature rests on
// the label.
const Side kPurchases {"purchases", TradeColumns::purchases,
    "id, voucher_date, voucher_number, party, cgst_amount, sgst_amount, igst_amount",
    TradeColumns::purchaseItems, "id, purchase_id, product_name, item, amount",
    TradeColumns::purchaseBillSundry, "purchase_id, label, amount", TradeColumns::purchaseId,
    TradeColumns::party, "Purchase"};

// A bill's rows in a table of item or sundry lines, in the order written.
using RowsByBill = QHash<qint64, QList<qsizetype>>;

// A table of lines and which of its rows belong to each bill.
struct BillLines
{
    RowTable table;
    // Holds positions in `table`, so the table must not be reordered or replaced once this is
    // filled.
    RowsByBill rows;
};

// A period's bills with their item lines and bill sundries, read as tables of columns.
struct Bills
{
    RowTable vouchers;
    BillLines items;
    BillLines sundries;
    // Bills share few dates and sundry labels, so each date text and label is read once.
    mutable TextMemo<std::optional<QDateTime>> instants;
    // The memos are mutable because the const lookups below fill them while the bills are being
    // walked.
    mutable TextMemo<bool> readable;
    // Keyed by label alone, so it holds good for one set of natures only. `load` uses a single set
    // for the whole life of a `Bills`.
    mutable TextMemo<QString> labelNatures;

    std::optional<QDateTime> instant(const QString &date) const
    {
        return instants.of(date, GstUsageRegister::instant);
    }
    bool readableDate(const QString &date) const
    {
        return readable.of(date, GstAnalyticsService::readableDate);
    }
    QString natureOf(
        const QVariant &account, const QString &label, const GstVoucherTax::Natures &natures) const
    {
        // The memo hands back its key, which is ignored here because the label is already
        // captured.
        const auto read
            = [&](const QString &) { return GstVoucherTax::natureOf(account, label, natures); };
        // Only a sundry with no account can share an answer by label. With an account the nature
        // may differ under the same label, so it is read afresh each time.
        return account.isNull() ? labelNatures.of(label, read) : read(label);
    }
};

QVariantMap periodParams(const std::optional<QDate> &from, const std::optional<QDate> &to)
{
    // An open end is left out of the parameters altogether, not sent as an empty value.
    QVariantMap params;
    if (from)
        params.insert("p_from", from->toString(Qt::ISODate));
    if (to)
        params.insert("p_to", to->toString(Qt::ISODate));
    return params;
}

// Output and input totals from the store's rows; with `months`, also the net of each month.
void addTotals(
    const RowList &rows, GstTaxes &output, GstTaxes &input, QMap<QDate, GstTaxes> *months)
{
    for (const Row &row : rows) {
        // Any kind other than "sales" counts as input.
        const bool sale = row.value("kind").toString() == QLatin1String(kSales.kind);
        const GstTaxes taxes {RowValues::money(row.value("cgst")),
            RowValues::money(row.value("sgst")), RowValues::money(row.value("igst"))};
        GstTaxes &side = sale ? output : input;
        side.cgst += taxes.cgst;
        side.sgst += taxes.sgst;
        side.igst += taxes.igst;
        // A month text "2026-04" becomes 2026-04-01, the key of `monthlyNet`. An undated row has
        // no month text, gives an invalid date and so counts in the totals but in no month.
        const QDate month
            = QDate::fromString(row.value("month").toString() + QStringLiteral("-01"), Qt::ISODate);
        if (!months || !month.isValid())
            continue;
        // The entry starts at zero on first use, then sales add and purchases subtract: 900 of
        // output CGST and 400 of input CGST in one month leave 500, whichever row comes first.
        GstTaxes &net = (*months)[month];
        net.cgst += sale ? taxes.cgst : -taxes.cgst;
        net.sgst += sale ? taxes.sgst : -taxes.sgst;
        net.igst += sale ? taxes.igst : -taxes.igst;
    }
}

bool wanted(const Side &side, Direction direction)
{
    if (direction == Direction::all)
        return true;
    // Both comparisons must agree: sales pass for output, and purchases pass for input because
    // both sides of the test are then false.
    return (&side == &kSales) == (direction == Direction::output);
}

// Few bills are matched by their ids; for many, the owner's rows are read whole.
constexpr qsizetype kFewBills = 200;

BillLines byBill(const QString &table, const char *select, const QString &key, const QString &user,
    const QVariantList &ids)
{
    auto read = SignedInOwner::from(table, user).select(select);
    // Above the limit no id filter is sent, so lines of bills outside the period come back too.
    // They are grouped under ids that no voucher asks for and so never reach the figures.
    if (ids.size() <= kFewBills)
        read.in(key, ids);
    // Rows arrive by ascending id, and appending their positions below keeps that order within
    // each bill.
    BillLines out {read.order(TradeColumns::id, cloud::Order::Asc).executeTable(), {}};
    const int bill = out.table.column(key);
    for (qsizetype r = 0; r < out.table.size(); ++r)
        out.rows[out.table.at(r, bill).toLongLong()].append(r);
    return out;
}

Bills readBills(const Side &side, const QString &user, const GstAnalyticsQuery &query)
{
    auto read = SignedInOwner::from(side.table, user).select(side.select);
    // With both ends open no filter is set at all, so every voucher of the owner is read.
    if (query.from || query.to) {
        // Built from dates alone, so nothing outside can change the filter.
        const QString from = query.from ? query.from->toString(Qt::ISODate) : QStringLiteral("0");
        // The upper end is exclusive and one day later, so a `to` of 2026-03-31 gives "before
        // 2026-04-01" and still takes in "2026-03-31T18:00". The open ends rely on text order: "0"
        // sorts ahead of a date's digits and "a" after them.
        const QString before
            = query.to ? query.to->addDays(1).toString(Qt::ISODate) : QStringLiteral("a");
        read.or_(QStringLiteral("voucher_date.is.null,and(voucher_date.gte.%1,voucher_date.lt.%2)")
                     .arg(from, before));
    }
    Bills bills {read.executeTable(), {}, {}, {}, {}, {}};
    // Without vouchers the line tables are not queried, and `byBill` is never given an empty id
    // list.
    if (bills.vouchers.isEmpty())
        return bills;
    const int id = bills.vouchers.column(TradeColumns::id);
    QVariantList ids;
    ids.reserve(bills.vouchers.size());
    for (qsizetype r = 0; r < bills.vouchers.size(); ++r)
        ids.append(bills.vouchers.at(r, id));
    bills.items = byBill(side.items, side.itemSelect, side.key, user, ids);
    bills.sundries = byBill(side.sundries, side.sundrySelect, side.key, user, ids);
    return bills;
}

// The positions of the columns a voucher's lines are built from.
struct Columns
{
    // Looks each column up by name once, so the loop over vouchers works with plain positions. The
    // positions fit only the `Bills` they were taken from, so build this anew for each side.
    explicit Columns(const Bills &bills, const Side &side)
        : id(bills.vouchers.column(TradeColumns::id))
        , date(bills.vouchers.column(TradeColumns::voucherDate))
        , number(bills.vouchers.column(TradeColumns::voucherNumber))
        , party(bills.vouchers.column(side.party))
        , cgst(bills.vouchers.column(TradeColumns::cgstAmount))
        , sgst(bills.vouchers.column(TradeColumns::sgstAmount))
        , igst(bills.vouchers.column(TradeColumns::igstAmount))
        , productName(bills.items.table.column(TradeColumns::productName))
        , item(bills.items.table.column(TradeColumns::item))
        , amount(bills.items.table.column(TradeColumns::amount))
        , sundryAccount(bills.sundries.table.column(TradeColumns::accountId))
        , sundryLabel(bills.sundries.table.column(TradeColumns::label))
        , sundryAmount(bills.sundries.table.column(TradeColumns::amount))
    { }

    int id, date, number, party, cgst, sgst, igst;
    int productName, item, amount;
    int sundryAccount, sundryLabel, sundryAmount;
};

// The voucher's GST as GstVoucherTax reads it: its tax columns, else its sundries by nature.
GstTaxes taxesOf(const Bills &bills, qsizetype row, qint64 id, const Columns &at,
    const GstVoucherTax::Natures &natures)
{
    const RowTable &vouchers = bills.vouchers;
    // Tax columns win outright when they yield a result; the sundries are then not added on top,
    // which would count the same tax twice.
    if (const auto columns = GstVoucherTax::ofTaxColumns(
            vouchers.at(row, at.cgst), vouchers.at(row, at.sgst), vouchers.at(row, at.igst)))
        return *columns;
    GstTaxes taxes;
    const RowTable &sundries = bills.sundries.table;
    // `value` gives an empty list for a bill with no sundries, so its taxes stay zero and the map
    // is not changed.
    for (const qsizetype s : bills.sundries.rows.value(id))
        taxes.add(bills.natureOf(sundries.at(s, at.sundryAccount),
                      sundries.at(s, at.sundryLabel).toString(), natures),
            RowValues::money(sundries.at(s, at.sundryAmount)));
    return taxes;
}

// Splits one item line into a usage line for each kind of tax above zero. An amount of 1000 with
// 90 CGST and 90 SGST gives two lines, each with the full amount of 1000 and a rate of 9.
void addUsage(
    GstAnalyticsFigures &out, const GstUsageLine &voucherLine, double amount, const GstTaxes &taxes)
{
    // The kinds' names are shared by every line rather than made for each.
    static const QString cgst = QStringLiteral("CGST"), sgst = QStringLiteral("SGST"),
                         igst = QStringLiteral("IGST");
    const std::pair<const QString &, Money> kinds[]
        = {{cgst, taxes.cgst}, {sgst, taxes.sgst}, {igst, taxes.igst}};
    for (const auto &[kind, tax] : kinds) {
        if (tax <= Money())
            continue;
        GstUsageLine line = voucherLine;
        line.gstType = kind;
        line.amount = amount;
        line.gstAmount = tax.toDouble();
        // A zero or negative amount gets rate 0, which also keeps the division from running on
        // zero.
        line.rate = amount > 0 ? line.gstAmount / amount * 100 : 0.0;
        out.usage.append(std::move(line));
    }
}

// Adds one voucher's usage lines and, under a product, at most one product record. A voucher with
// no item lines adds neither, even if it carries tax.
void addVoucher(GstAnalyticsFigures &out, qsizetype row, const Bills &bills, const Side &side,
    const Columns &at, const GstVoucherTax::Natures &natures, const GstAnalyticsQuery &query)
{
    const RowTable &vouchers = bills.vouchers;
    const QVariant &date = vouchers.at(row, at.date);
    // A null date passes, while a date text that does not start with a day drops the whole
    // voucher. This affects usage and product records only, as the totals come from the procedure.
    if (!date.isNull() && !bills.readableDate(date.toString()))
        return;
    const qint64 id = vouchers.at(row, at.id).toLongLong();
    const GstTaxes taxes = taxesOf(bills, row, id, at, natures);
    const RowTable &items = bills.items.table;
    const QList<qsizetype> lines = bills.items.rows.value(id);
    QList<qint64> weights;
    weights.reserve(lines.size());
    // Weights are whole paise in the order of `lines`, since the shares are read back below by the
    // same index.
    for (const qsizetype line : lines)
        weights.append(RowValues::money(items.at(line, at.amount)).paise());
    const QList<GstTaxes> shares = GstVoucherTax::spread(taxes, weights);
    // What the voucher's lines share: read once for all of them.
    GstUsageLine shared;
    shared.date = RowValues::filledText(date, QStringLiteral("N/A"));
    // Asked with the filled text, so all undated vouchers share the single "N/A" entry of the
    // memo.
    shared.instant = bills.instant(shared.date);
    shared.voucherNumber
        = RowValues::filledText(vouchers.at(row, at.number), QStringLiteral("N/A"));
    shared.partyName = RowValues::filledText(vouchers.at(row, at.party), QStringLiteral("N/A"));
    shared.sale = &side == &kSales;
    bool holds = false;
    Money productGst;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Filtering comes after the spread on purpose: each line must keep its share of the whole
        // voucher. With tax of 180 over lines of 600 and 400, the product on the first line gets
        // 108, not 180.
        if (query.productWise) {
            const QVariant &productName = items.at(lines[i], at.productName);
            // The item column steps in only when the product name is null; an empty name is
            // compared as it is.
            const QVariant &name = productName.isNull() ? items.at(lines[i], at.item) : productName;
            if (name.toString() != query.product.value_or(QString()))
                continue;
        }
        // Set even if the share is zero, so a voucher that holds the product without GST still
        // gets a record and is counted.
        holds = true;
        productGst += shares[i].total();
        addUsage(out, shared, items.at(lines[i], at.amount).toDouble(), shares[i]);
    }
    if (!query.productWise || !holds)
        return;
    const bool sale = &side == &kSales;
    // A product on several lines of one voucher gives one record with the summed tax, and the
    // voucher counts once.
    out.productRecords.append(Row {
        {"type", side.recordType},
        {"voucherNo", shared.voucherNumber},
        {"date", shared.date},
        {"party", shared.partyName},
        {"gstAmount", productGst.toDouble()},
    });
    (sale ? out.productSalesGst : out.productPurchaseGst) += productGst;
    ++(sale ? out.productSales : out.productPurchases);
}

// Under `productWise` the product must be set, because it is dereferenced here; `load` returns
// before this point when none is chosen.
QVariantMap totalsParams(const std::optional<QDate> &from, const std::optional<QDate> &to,
    const GstAnalyticsQuery &query)
{
    QVariantMap params = periodParams(from, to);
    if (query.productWise)
        params.insert("p_product", *query.product);
    return params;
}

// The direction is not among the procedure's parameters, so the unwanted side is dropped here,
// before anything is summed.
RowList wantedRows(const RowList &rows, Direction direction)
{
    RowList kept;
    for (const Row &row : rows)
        if (wanted(row.value("kind").toString() == QLatin1String(kSales.kind) ? kSales : kPurchases,
                direction))
            kept.append(row);
    return kept;
}

bool wholeMonths(const QDate &first, const QDate &last)
{
    // The last day ends a month if the day after it is a 1st: 1 April to 30 June passes, 1 April
    // to 29 June does not.
    return first.day() == 1 && last.addDays(1).day() == 1;
}

// The period's totals and monthly nets, and those of the period before. Whole months side by
// side are summed in one call and parted by month; undated bills count in both, as they would
// in two calls.
void addPeriodTotals(GstAnalyticsFigures &out, const GstAnalyticsQuery &query)
{
    const auto &before = query.previous;
    // The periods must also touch, with the earlier one ending the day before `from`. January to
    // March before April to June becomes one call for January to June; a part month could not be
    // split, since rows are told apart by month only.
    const bool oneCall = before && query.from && query.to
        && before->second.addDays(1) == *query.from && wholeMonths(before->first, before->second)
        && wholeMonths(*query.from, *query.to);
    const RowList rows = wantedRows(
        db().rpcRows("gst_analytics_totals",
            totalsParams(oneCall ? std::optional(before->first) : query.from, query.to, query)),
        query.direction);
    if (!before) {
        addTotals(rows, out.output, out.input, &out.monthlyNet);
        return;
    }
    RowList current = rows, previous;
    if (oneCall) {
        // Texts of the form "yyyy-MM" sort in time order, so plain comparison parts the periods.
        // An empty month sorts below any other, so it also passes the second test and lands in
        // both lists.
        const QString firstMonth = query.from->toString(QStringLiteral("yyyy-MM"));
        current.clear();
        for (const Row &row : rows) {
            const QString month = row.value("month").toString();
            if (month.isEmpty() || month >= firstMonth)
                current.append(row);
            if (month < firstMonth)
                previous.append(row);
        }
    } else {
        previous = wantedRows(db().rpcRows("gst_analytics_totals",
                                  totalsParams(before->first, before->second, query)),
            query.direction);
    }
    addTotals(current, out.output, out.input, &out.monthlyNet);
    GstTaxes output, input;
    // No month map is passed, so `monthlyNet` holds the current period alone.
    addTotals(previous, output, input, nullptr);
    // Set only when a previous period was asked for, which lets a reader tell "no comparison" from
    // a previous total of zero.
    out.previousOutput = output;
    out.previousInput = input;
}

// Several entries may name the same month: the result is "Filed" only if all of them are filed,
// and a single one that is not makes it "Not filed". A missing status counts as not filed.
QString statusOf(const RowList &entries, const QString &type, const QDate &month)
{
    bool generated = false;
    bool filed = true;
    for (const Row &entry : entries) {
        if (entry.value("gstr_type").toString() != type)
            continue;
        try {
            if (GstPeriod::parse(entry.value("period").toString()).first != month)
                continue;
        } catch (const std::invalid_argument &) {
            // `GstPeriod::parse` throws on a label that names no month. Such an entry is passed
            // over so that it does not stop the others from being judged.
            continue;
        }
        generated = true;
        filed = filed && entry.value("filing_status").toString() == QLatin1String("FILED");
    }
    if (!generated)
        return QStringLiteral("Not generated");
    return filed ? QStringLiteral("Filed") : QStringLiteral("Not filed");
}

} // namespace

// Net liability turns negative when input exceeds output. The three kinds add both sides, so with
// 900 collected and 400 paid they sum to 1300 while the net is 500.
Row GstAnalyticsFigures::summary() const
{
    const Money collected = output.total();
    const Money paid = input.total();
    return Row {
        {"totalCollected", collected.toDouble()},
        {"totalPaid", paid.toDouble()},
        {"netLiability", (collected - paid).toDouble()},
        {"inputCredit", paid.toDouble()},
        {"cgst", (output.cgst + input.cgst).toDouble()},
        {"sgst", (output.sgst + input.sgst).toDouble()},
        {"igst", (output.igst + input.igst).toDouble()},
    };
}

QList<GstTaxes> GstAnalyticsFigures::trend(const QDate &today) const
{
    QList<GstTaxes> points;
    // Starts from the 1st because `monthlyNet` is keyed by first days. For a day in March 2026 the
    // points run from October 2025 to March 2026.
    const QDate current(today.year(), today.month(), 1);
    for (int back = 5; back >= 0; --back) {
        // A month without an entry reads as a default value and still yields a point, so the list
        // has six points whatever the period.
        const GstTaxes net = monthlyNet.value(current.addMonths(-back));
        points.append({net.cgst.abs(), net.sgst.abs(), net.igst.abs()});
    }
    return points;
}

GstAnalyticsFigures GstAnalyticsService::load(const GstAnalyticsQuery &query)
{
    // The sign-in check comes first, so a signed-out call throws even when no product is chosen
    // and the result would be empty.
    const QString user = SignedInOwner::requireUserId();
    GstAnalyticsFigures out;
    if (query.productWise && !query.product)
        return out;
    addPeriodTotals(out, query);
    const GstVoucherTax::Natures natures = GstVoucherTax::natures(user);
    // Walks pointers to the two constants, not copies, because the helpers compare addresses.
    for (const Side *side : {&kSales, &kPurchases}) {
        if (!wanted(*side, query.direction))
            continue;
        const Bills bills = readBills(*side, user, query);
        const Columns at(bills, *side);
        // Four lines a voucher is only a guess at the size; the list still grows past it.
        out.usage.reserve(out.usage.size() + 4 * bills.vouchers.size());
        for (qsizetype row = 0; row < bills.vouchers.size(); ++row)
            addVoucher(out, row, bills, *side, at, natures, query);
    }
    return out;
}

int GstFilingState::score() const
{
    // Rounds to the nearest whole number, so 7 months of 9 give 78. No months gives 0 instead of a
    // division by zero.
    return months > 0 ? int(std::lround(100.0 * filedMonths / months)) : 0;
}

GstFilingState GstAnalyticsService::filingState(const QString &organizationId, const QDate &today)
{
    GstFilingState state;
    // For 10 February 2026 the month is January 2026 and the due day 20 February. January lies
    // before April, so the year starts on 1 April 2025 and ten months are counted.
    state.month = QDate(today.year(), today.month(), 1).addMonths(-1);
    state.due = state.month.addMonths(1).addDays(19);
    const QDate yearStart(
        state.month.month() >= 4 ? state.month.year() : state.month.year() - 1, 4, 1);
    RowList entries;
    RowList summaries; // the GSTR-3B returns
    // A blank organization id skips the sign-in check and both queries. Each return then reads
    // "Not generated", while the months are still counted, so the score is 0.
    if (!organizationId.trimmed().isEmpty()) {
        const QString user = SignedInOwner::requireUserId();
        entries = SignedInOwner::from("gstr_entries", user)
                      .select("gstr_type, period, filing_status")
                      .eq("organization_id", organizationId)
                      .eq("gstr_type", QStringLiteral("GSTR1"))
                      .execute();
        summaries = SignedInOwner::from("gstr3b_summary", user)
                        .select("period, filing_status")
                        .eq("organization_id", organizationId)
                        .execute();
    }
    const QString summary = CentralizedGSTService::kSummaryType;
    // These rows come without a type, and `statusOf` matches on it, so they would all be passed
    // over if it were not filled in here.
    for (Row &row : summaries)
        row.insert("gstr_type", summary);
    state.gstr1 = statusOf(entries, QStringLiteral("GSTR1"), state.month);
    state.gstr3b = statusOf(summaries, summary, state.month);
    // Both ends are included, so `months` is at least 1.
    for (QDate month = yearStart; month <= state.month; month = month.addMonths(1)) {
        ++state.months;
        if (statusOf(summaries, summary, month) == QLatin1String("Filed"))
            ++state.filedMonths;
    }
    return state;
}

Row GstAnalyticsService::parseMapString(const QString &text)
{
    QString body = text;
    if (body.startsWith(u'{'))
        body.remove(0, 1);
    if (body.endsWith(u'}'))
        body.chop(1);
    // Unsigned decimals only: "12.5" becomes a double, while "-5" and "1e3" stay text.
    static const QRegularExpression number(QStringLiteral("^\\d+\\.?\\d*$"));
    Row map;
    for (const QString &piece : body.split(QStringLiteral(", "))) {
        // Splits at the first ": " only, so "note: a: b" gives the value "a: b". A piece without a
        // separator, or with nothing before it, is skipped.
        const qsizetype colon = piece.indexOf(QStringLiteral(": "));
        if (colon <= 0)
            continue;
        const QString key = piece.left(colon).trimmed();
        const QString value = piece.mid(colon + 2).trimmed();
        bool ok = false;
        const double read = number.match(value).hasMatch() ? value.toDouble(&ok) : 0;
        map.insert(key, ok ? QVariant(read) : QVariant(value));
    }
    return map;
}

Row GstAnalyticsService::lineOf(const QVariant &element)
{
    // A value that cannot be turned into a map gives an empty one.
    if (element.typeId() != QMetaType::QString)
        return element.toMap();
    const QJsonDocument json = QJsonDocument::fromJson(element.toString().toUtf8());
    // JSON is tried first. A map text such as "{amount: 100}" has unquoted keys, so it fails as
    // JSON and falls through to `parseMapString`.
    if (json.isObject())
        return json.object().toVariantMap();
    return parseMapString(element.toString());
}

bool GstAnalyticsService::readableDate(const QString &text)
{
    // Tests the shape, not the calendar. The day must be followed by "T", a space or the end, so
    // "2026-04-015" does not match.
    static const QRegularExpression day(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([T ]|$)"));
    return day.match(text).hasMatch();
}

} // namespace torvane
