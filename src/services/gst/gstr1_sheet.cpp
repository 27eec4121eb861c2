/*
 * Builds the records of the GSTR-1 sheet from stored return entries. The sales behind the entries
 * are read first, with their sundries and parties, because the entries lack the recipient, the
 * place and the rate. Each entry then becomes an invoice: those with a recipient GSTIN are listed
 * one by one, and the rest are summed by place and rate. The tax amounts come from the entries,
 * not from the sales.
 */
#include "gstr1_sheet.h"

#include "core/date_format.h"
#include "core/money.h"
#include "core/row_values.h"
#include "gst_supply_place.h"
#include "services/base/gst_voucher_tax.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace torvane {

namespace {

using C = TradeColumns;

// One invoice of a registered recipient, or the sum of several others, in which case only place,
// rate and the amounts are filled.
struct Gstr1Invoice
{
    QString gstin;
    QString name;
    QString number;
    QDate date;
    // Unset when the sale has no total or was not found, which leaves the cell empty instead of
    // zero.
    std::optional<Money> value;
    QString place;
    double rate = 0;
    Money taxable;
    Money igst;
    Money cgst;
    Money sgst;
};

// What the stored rows leave out: the sales with their bill sundries and their parties.
struct Gstr1Sales
{
    QHash<qint64, Row> byId;
    QHash<qint64, QVariantList> sundries;
    QHash<QString, Row> parties; // by account name
    GstVoucherTax::Natures natures;
};

// Generation names a sale's row "GSTR1_<sale id>".
qint64 saleIdOf(const Row &entry)
{
    bool ok = false;
    // Takes everything after the first underscore, so "GSTR1_42" gives 42. An id that does not end
    // in a plain number there gives -1, which readSales leaves out of its queries.
    const qint64 id = entry.value("id").toString().section(u'_', 1).toLongLong(&ok);
    return ok ? id : -1;
}

Gstr1Sales readSales(const RowList &entries)
{
    QVariantList ids;
    for (const Row &entry : entries)
        if (const qint64 id = saleIdOf(entry); id >= 0)
            ids.append(id);
    Gstr1Sales sales;
    // With no sale to look up, nothing is queried and no signed-in user is required.
    if (ids.isEmpty())
        return sales;
    const QString user = SignedInOwner::requireUserId();
    QSet<QString> names;
    for (const Row &sale :
        SignedInOwner::from(C::sales, user).select("*").in(C::id, ids).execute()) {
        sales.byId.insert(sale.value(C::id).toLongLong(), sale);
        // Trimmed here and again in invoiceOf, so that the party is asked for and looked up under
        // the same name.
        names.insert(sale.value(C::account).toString().trimmed());
    }
    for (const Row &sundry :
        SignedInOwner::from(C::saleBillSundry, user).select("*").in(C::saleId, ids).execute())
        sales.sundries[sundry.value(C::saleId).toLongLong()].append(sundry);
    const QVariantList accountNames(names.cbegin(), names.cend());
    for (const Row &party : SignedInOwner::from("accounts", user)
                                .select("account_name, gstin, state")
                                .in("account_name", accountNames)
                                .execute())
        sales.parties.insert(party.value("account_name").toString(), party);
    sales.natures = GstVoucherTax::natures(user);
    return sales;
}

// The bill's rate: the percents of its GST rows (CGST and SGST add up), else the share of its
// taxable value that its tax is.
double billRateOf(const Gstr1Invoice &invoice, const QVariantList &sundries,
    const GstVoucherTax::Natures &natures)
{
    double percent = 0;
    // Sundries without a GST nature, such as other charges on the bill, must not add to the rate.
    // Two GST rows of 9 per cent give 18.
    for (const QVariant &sundry : sundries)
        if (!GstVoucherTax::natureOf(sundry, natures).isEmpty())
            percent += RowValues::number(sundry.toMap(), C::percent);
    // Also keeps the division below from meeting a taxable value of zero or less.
    if (percent > 0 || invoice.taxable <= Money())
        return percent;
    const Money tax = invoice.igst + invoice.cgst + invoice.sgst;
    // Rounds to two decimals: tax of 50 on 1050 gives 476.19, rounded to 476, and so 4.76 per
    // cent.
    return std::round(tax.toDouble() * 10000.0 / invoice.taxable.toDouble()) / 100.0;
}

// A GSTIN is fifteen characters; a bill's "-" or a stray name is none.
QString gstinOf(const QVariant &text)
{
    const QString gstin = text.toString().trimmed().toUpper();
    return gstin.size() == 15 ? gstin : QString();
}

// Where the goods go: the first of the bill's billing state, its party state and the party's own
// state that names a state; else the state of the recipient's GSTIN, else the organization's.
QString placeOf(const Row &sale, const Row &party, const QString &gstin, const QString &homeState)
{
    // Each source is a side of its own, because a side that has a state text never falls back to
    // its GSTIN. A billing state that is not recognised therefore gives way to the next source.
    const GstSupplyPlace::Side sides[]
        = {{sale.value(C::billingState).toString(), {}}, {sale.value(C::partyState).toString(), {}},
            {party.value("state").toString(), {}}, {{}, gstin}, {homeState, {}}};
    for (const GstSupplyPlace::Side &side : sides)
        if (const QString place = GstSupplyPlace::placeOfSupply(side); !place.isEmpty())
            return place;
    return {};
}

Gstr1Invoice invoiceOf(const Row &entry, const Gstr1Sales &sales, const QString &homeState)
{
    const qint64 id = saleIdOf(entry);
    // A sale that was not found gives an empty row, so its texts come from the fallbacks and its
    // amounts still come from the entry.
    const Row sale = sales.byId.value(id);
    const Row party = sales.parties.value(sale.value(C::account).toString().trimmed());
    Gstr1Invoice invoice;
    invoice.gstin = gstinOf(sale.value(C::billingGstNo));
    if (invoice.gstin.isEmpty())
        invoice.gstin = gstinOf(party.value("gstin"));
    invoice.name
        = RowValues::filledText(sale, C::billingPartyName, sale.value(C::account).toString())
              .trimmed();
    invoice.number
        = RowValues::filledText(sale, C::voucherNumber, entry.value("voucher_id").toString());
    invoice.date = DateFormat::parseIsoDate(
        RowValues::filledText(sale, C::voucherDate, entry.value("transaction_date").toString()));
    if (!sale.value(C::totalAmount).isNull())
        invoice.value = RowValues::money(sale, C::totalAmount);
    invoice.place = placeOf(sale, party, invoice.gstin, homeState);
    invoice.taxable = RowValues::money(entry, "taxable_value");
    invoice.igst = RowValues::money(entry, "igst");
    invoice.cgst = RowValues::money(entry, "cgst");
    invoice.sgst = RowValues::money(entry, "sgst");
    // Must come after the taxable value and the three taxes are set, since the fallback rate is
    // worked out from them.
    invoice.rate = billRateOf(invoice, sales.sundries.value(id), sales.natures);
    return invoice;
}

QList<Csv::Field> recordOf(const Gstr1Invoice &invoice, bool b2b)
{
    // Formatted by hand to keep two decimals, as in "18.00", then flagged as a number.
    Csv::Field rate(QString::number(invoice.rate, 'f', 2));
    rate.isNumber = true;
    QList<Csv::Field> record;
    if (b2b)
        record
            = {invoice.gstin, invoice.name, invoice.number, DateFormat::dashedMonth(invoice.date),
                invoice.value ? Csv::Field::number(*invoice.value) : Csv::Field(QString())};
    else
        record = {QString(), QString(), QString(), QString(), QString()};
    // These six cells and the five before them must keep the order of columns().
    record += {invoice.place, rate, Csv::Field::number(invoice.taxable),
        Csv::Field::number(invoice.igst), Csv::Field::number(invoice.cgst),
        Csv::Field::number(invoice.sgst)};
    return record;
}

} // namespace

const QStringList &Gstr1Sheet::columns()
{
    static const QStringList names {"GSTIN/UIN of Recipient", "Receiver Name", "Invoice Number",
        "Invoice date", "Invoice Value", "Place Of Supply", "Rate", "Taxable Value",
        "Integrated Tax Amount", "Central Tax Amount", "State/UT Tax Amount"};
    return names;
}

QList<QList<Csv::Field>> Gstr1Sheet::records(const RowList &entries, const Row &organization)
{
    const Gstr1Sales sales = readSales(entries);
    const QString homeState = GstSupplyPlace::organizationState(organization);
    QList<Gstr1Invoice> b2b;
    QMap<std::pair<QString, qint64>, Gstr1Invoice> b2c; // by place and rate in hundredths
    for (const Row &entry : entries) {
        const Gstr1Invoice invoice = invoiceOf(entry, sales, homeState);
        if (!invoice.gstin.isEmpty()) {
            b2b.append(invoice);
            continue;
        }
        // The rate is keyed as a whole number, 18 per cent as 1800, so tiny differences between
        // doubles do not split a group. A new key starts from zero amounts.
        Gstr1Invoice &sum = b2c[{invoice.place, std::llround(invoice.rate * 100)}];
        sum.place = invoice.place;
        sum.rate = invoice.rate;
        sum.taxable += invoice.taxable;
        sum.igst += invoice.igst;
        sum.cgst += invoice.cgst;
        sum.sgst += invoice.sgst;
    }
    // Orders by date, then by invoice number as text, so "10" comes before "9" on the same day.
    std::stable_sort(b2b.begin(), b2b.end(), [](const Gstr1Invoice &a, const Gstr1Invoice &b) {
        return std::pair {a.date, a.number} < std::pair {b.date, b.number};
    });
    QList<QList<Csv::Field>> records;
    for (const Gstr1Invoice &invoice : b2b)
        records.append(recordOf(invoice, true));
    // The map yields its groups sorted by place and then by rate, after all the single invoices.
    for (const Gstr1Invoice &sum : b2c)
        records.append(recordOf(sum, false));
    return records;
}

} // namespace torvane
