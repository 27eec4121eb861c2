#include "ui/imports/busy_trade_rows.h"

#include "core/money.h"
#include "core/number_text.h"
#include "core/plain_rupee_format.h"
#include "services/imports/busy/busy_record.h"
#include "ui/imports/busy_review_rows.h"

namespace torvane {

namespace {

const QString kNone = QStringLiteral("N/A");

double numberOf(const Row &map, std::initializer_list<const char *> keys)
{
    return NumberText::read(BusyRecord::text(map, keys, QStringLiteral("0")));
}

QString money(double value)
{
    return PlainRupeeFormat::twoDecimals(value);
}

// The item lines: `ItemEntries` when present (an empty list included), else `items`.
QVariantList linesOf(const Row &record)
{
    if (record.contains(QStringLiteral("ItemEntries")))
        return record.value(QStringLiteral("ItemEntries")).toList();
    return record.value(QStringLiteral("items")).toList();
}

QVariantList sundriesOf(const Row &record, bool purchase)
{
    if (record.contains(QStringLiteral("BillSundryEntries")) || !purchase)
        return record.value(QStringLiteral("BillSundryEntries")).toList();
    return record.value(QStringLiteral("billSundryItems")).toList();
}

double sundryTotal(const QVariantList &sundries)
{
    double total = 0;
    for (const QVariant &entry : sundries)
        total += NumberText::read(entry.toMap().value(QStringLiteral("Amount")).toString());
    return total;
}

double voucherTotal(const Row &record)
{
    return numberOf(record, {"total_amount", "tmpTotalAmt"});
}

// What every row of one voucher shares.
Row voucherRow(const Row &record, int position, bool purchase)
{
    const QVariantList sundries = sundriesOf(record, purchase);
    Row row {{BusyReviewRows::kSourcePosition, position},
        {QStringLiteral("voucherNo"), BusyRecord::text(record, {"voucher_number", "VchNo"}, kNone)},
        {QStringLiteral("date"), BusyRecord::text(record, {"voucher_date", "Date"}, kNone)},
        {QStringLiteral("partyName"), BusyRecord::text(record, {"account", "MasterName1"}, kNone)},
        {QStringLiteral("billSundry"), money(sundryTotal(sundries))},
        {QStringLiteral("sundryDetails"), sundries},
        {QStringLiteral("finalAmount"), money(voucherTotal(record))}};
    static const char *const shared[] {"pinCode", "distance", "billingPartyName", "billingAddress1",
        "billingAddress2", "billingGSTNo", "billingPAN", "billingState"};
    for (const char *key : shared)
        row.insert(QString::fromLatin1(key), BusyRecord::text(record, {key}));
    if (purchase) {
        // The purchase reader's own names for the broker and transport.
        row.insert(QStringLiteral("broker"), BusyRecord::text(record, {"broker"}, kNone));
        row.insert(QStringLiteral("transport"), BusyRecord::text(record, {"transporter"}, kNone));
        row.insert(QStringLiteral("grDate"), BusyRecord::text(record, {"grDate"}));
        row.insert(QStringLiteral("grNo"), BusyRecord::text(record, {"lrNo"}));
        row.insert(QStringLiteral("vehicleNo"), BusyRecord::text(record, {"vehicleNo"}));
        row.insert(QStringLiteral("station"), BusyRecord::text(record, {"stationToPlace"}));
        return row;
    }
    row.insert(QStringLiteral("broker"), BusyRecord::text(record, {"broker"}, kNone));
    row.insert(QStringLiteral("transport"), BusyRecord::text(record, {"transport"}, kNone));
    static const char *const sales[] {"grDate", "grNo", "vehicleNo", "station", "ewayBillNo",
        "ewayBillDate", "einvIRN", "einvAckNo", "einvAckDate", "einvSignedQRCode"};
    for (const char *key : sales)
        row.insert(QString::fromLatin1(key), BusyRecord::text(record, {key}));
    return row;
}

// A missing or unreadable price is 0, as every other missing number.
void addLine(Row &row, const Row &line, bool purchase)
{
    const double price = numberOf(line, {"Price", "rate"});
    const double given = numberOf(line, {"Amount"});
    const double amount = given > 0 ? given : numberOf(line, {"Qty", "quantity"}) * price;
    const QString description = BusyRecord::text(line, {"Description1"});
    const QString serial = BusyRecord::text(line, {"tmpSrNo"});
    row.insert(QStringLiteral("item"),
        BusyRecord::text(line, {"ItemName", "item_name", "name"},
            purchase ? QStringLiteral("Purchase Item") : QStringLiteral("Sample Item")));
    row.insert(QStringLiteral("quantity"), BusyRecord::text(line, {"Qty", "quantity"}, "1"));
    row.insert(QStringLiteral("price"), money(price));
    row.insert(QStringLiteral("amount"), money(amount));
    row.insert(QStringLiteral("Description1"), description);
    row.insert(QStringLiteral("tmpSrNo"), serial);
    if (!purchase) {
        row.insert(QStringLiteral("ItemDescInfo"),
            Row {{QStringLiteral("Description1"), description},
                {QStringLiteral("tmpSrNo"), serial}});
        return;
    }
    row.insert(QStringLiteral("ItemDescInfo"), line.value(QStringLiteral("ItemDescInfo")).toMap());
    row.insert(QStringLiteral("unit"), BusyRecord::text(line, {"UnitName", "unit"}, "PCS"));
    row.insert(QStringLiteral("hsnCode"), BusyRecord::text(line, {"HSNCode", "hsn_code"}));
    row.insert(QStringLiteral("groupName"), BusyRecord::text(line, {"GroupName", "tmpGroupName"}));
    row.insert(QStringLiteral("matCentre"), BusyRecord::text(line, {"MatCentre", "MC"}));
}

// The one row of a voucher without item lines, priced at its total.
void addWhole(Row &row, bool purchase)
{
    const QString total = row.value(QStringLiteral("finalAmount")).toString();
    row.insert(QStringLiteral("quantity"), QStringLiteral("1"));
    row.insert(QStringLiteral("price"), total);
    row.insert(QStringLiteral("amount"), total);
    if (purchase) {
        row.insert(QStringLiteral("item"), QStringLiteral("Purchase Item"));
        row.insert(QStringLiteral("unit"), QStringLiteral("PCS"));
        for (const char *key : {"hsnCode", "groupName", "matCentre"})
            row.insert(QString::fromLatin1(key), QString());
        return;
    }
    row.insert(QStringLiteral("item"), QStringLiteral("General Sale"));
    row.insert(QStringLiteral("Description1"), QString());
    row.insert(QStringLiteral("tmpSrNo"), QString());
    row.insert(QStringLiteral("ItemDescInfo"),
        Row {{QStringLiteral("Description1"), QString()}, {QStringLiteral("tmpSrNo"), QString()}});
}

RowList flatten(const RowList &records, bool purchase)
{
    RowList out;
    for (int position = 0; position < records.size(); ++position) {
        const Row &record = records[position];
        const Row shared = voucherRow(record, position, purchase);
        const QVariantList lines = linesOf(record);
        if (lines.isEmpty()) {
            Row row = shared;
            addWhole(row, purchase);
            out.append(row);
            continue;
        }
        for (int index = 0; index < lines.size(); ++index) {
            Row row = shared;
            addLine(row, lines[index].toMap(), purchase);
            row.insert(QStringLiteral("isFirstItem"), index == 0);
            row.insert(QStringLiteral("isLastItem"), index == lines.size() - 1);
            row.insert(QStringLiteral("hasMultipleItems"), lines.size() > 1);
            row.insert(QStringLiteral("itemIndex"), index);
            row.insert(QStringLiteral("totalItems"), int(lines.size()));
            out.append(row);
        }
    }
    return out;
}

Money moneyOf(const Row &row, const QString &key)
{
    QString text = row.value(key).toString();
    return Money::parse(text.remove(QStringLiteral("₹"))).value_or(Money());
}

} // namespace

RowList BusyTradeRows::salesRows(const RowList &sales)
{
    return flatten(sales, false);
}

RowList BusyTradeRows::purchaseRows(const RowList &purchases)
{
    return flatten(purchases, true);
}

RowList BusyTradeRows::salesReturnRows(const RowList &returns)
{
    RowList out;
    for (const Row &record : returns) {
        const QVariantList lines = linesOf(record);
        const Row first = lines.isEmpty() ? Row() : lines.first().toMap();
        double cgst = 0;
        for (const QVariant &line : lines)
            cgst += numberOf(line.toMap(), {"CgstAmount"});
        out.append(Row {{QStringLiteral("voucherNo"),
                            BusyRecord::text(record, {"voucher_number", "VchNo"}, kNone)},
            {QStringLiteral("date"), BusyRecord::text(record, {"voucher_date", "Date"}, kNone)},
            {QStringLiteral("customer"),
                BusyRecord::text(record, {"account", "MasterName1"}, kNone)},
            {QStringLiteral("amount"), PlainRupeeFormat::whole(voucherTotal(record))},
            {QStringLiteral("price"), PlainRupeeFormat::whole(numberOf(first, {"Price"}))},
            {QStringLiteral("qty"), BusyRecord::text(first, {"Qty"}, QStringLiteral("0"))},
            {QStringLiteral("gst"),
                NumberText::fixed(numberOf(first, {"GstRt"}), 0) + QStringLiteral("%")},
            {QStringLiteral("billSundry"), PlainRupeeFormat::whole(2 * cgst)},
            {QStringLiteral("originalInvoice"),
                BusyRecord::text(record, {"original_voucher_no", "OriginalInvoiceNo"}, kNone)},
            {QStringLiteral("items"), QString::number(lines.size())}});
    }
    return out;
}

QStringList BusyTradeRows::chips(const RowList &rows)
{
    double quantity = 0;
    Money amount;
    Money final;
    for (const Row &row : rows) {
        quantity += NumberText::read(row.value(QStringLiteral("quantity")).toString());
        amount += moneyOf(row, QStringLiteral("amount"));
        if (row.value(QStringLiteral("itemIndex"), 0).toInt() == 0)
            final += moneyOf(row, QStringLiteral("finalAmount"));
    }
    return {QStringLiteral("%1 Items").arg(rows.size()),
        QStringLiteral("Qty: ") + NumberText::fixed(quantity, 0),
        QStringLiteral("Amt: ") + PlainRupeeFormat::whole(amount.toDouble()),
        QStringLiteral("Final: ") + PlainRupeeFormat::whole(final.toDouble())};
}

bool BusyTradeRows::isContinuation(const Row &row)
{
    return row.value(QStringLiteral("hasMultipleItems")).toBool()
        && !row.value(QStringLiteral("isFirstItem")).toBool();
}

} // namespace torvane
