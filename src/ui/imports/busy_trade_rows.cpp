#include "ui/imports/busy_trade_rows.h"

#include "core/money.h"
#include "core/number_text.h"
#include "core/plain_rupee_format.h"
#include "services/imports/busy/busy_record.h"
#include "ui/imports/busy_review_rows.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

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

// A column read from the record's key, "N/A" when `none` and the record lacks it.
struct Field
{
    const char *column;
    const char *key;
    bool none = false;
};

const Field kSharedFields[] {{"pinCode", "pinCode"}, {"distance", "distance"},
    {"billingPartyName", "billingPartyName"}, {"billingAddress1", "billingAddress1"},
    {"billingAddress2", "billingAddress2"}, {"billingGSTNo", "billingGSTNo"},
    {"billingPAN", "billingPAN"}, {"billingState", "billingState"}, {"broker", "broker", true}};
const Field kSaleFields[] {{"transport", "transport", true}, {"grDate", "grDate"}, {"grNo", "grNo"},
    {"vehicleNo", "vehicleNo"}, {"station", "station"}, {"ewayBillNo", "ewayBillNo"},
    {"ewayBillDate", "ewayBillDate"}, {"einvIRN", "einvIRN"}, {"einvAckNo", "einvAckNo"},
    {"einvAckDate", "einvAckDate"}, {"einvSignedQRCode", "einvSignedQRCode"}};
// The purchase reader's own names for the broker, transport and lorry receipt.
const Field kPurchaseFields[] {{"transport", "transporter", true}, {"grDate", "grDate"},
    {"grNo", "lrNo"}, {"vehicleNo", "vehicleNo"}, {"station", "stationToPlace"}};

// The voucher's own columns, then its line's, then the line's place among the voucher's lines;
// the values of a row are written in this order.
const char *const kVoucherColumns[] {
    "voucherNo", "date", "partyName", "billSundry", "sundryDetails", "finalAmount"};
const char *const kLineColumns[] {
    "item", "quantity", "price", "amount", "Description1", "tmpSrNo", "ItemDescInfo"};
const char *const kPurchaseLineColumns[] {"unit", "hsnCode", "groupName", "matCentre"};
const char *const kPlaceColumns[] {
    "isFirstItem", "isLastItem", "hasMultipleItems", "itemIndex", "totalItems"};

template <typename List> void addColumns(QStringList &columns, const List &names)
{
    for (const auto &name : names) {
        if constexpr (std::is_same_v<std::decay_t<decltype(name)>, Field>)
            columns << QString::fromLatin1(name.column);
        else
            columns << QString::fromLatin1(name);
    }
}

QStringList columnsOf(bool purchase)
{
    QStringList columns {BusyReviewRows::kSourcePosition};
    addColumns(columns, kVoucherColumns);
    addColumns(columns, kSharedFields);
    if (purchase)
        addColumns(columns, kPurchaseFields);
    else
        addColumns(columns, kSaleFields);
    addColumns(columns, kLineColumns);
    if (purchase)
        addColumns(columns, kPurchaseLineColumns);
    addColumns(columns, kPlaceColumns);
    return columns;
}

// Where voucherValues keeps the final amount.
constexpr int kFinalValue = 6;

// What every row of one voucher shares, in column order.
QVariantList voucherValues(const Row &record, int position, bool purchase)
{
    const QVariantList sundries = sundriesOf(record, purchase);
    QVariantList values {position, BusyRecord::text(record, {"voucher_number", "VchNo"}, kNone),
        BusyRecord::text(record, {"voucher_date", "Date"}, kNone),
        BusyRecord::text(record, {"account", "MasterName1"}, kNone), money(sundryTotal(sundries)),
        sundries, money(voucherTotal(record))};
    const auto add = [&](const Field &field) {
        values << BusyRecord::text(record, {field.key}, field.none ? kNone : QString());
    };
    std::for_each(std::begin(kSharedFields), std::end(kSharedFields), add);
    if (purchase)
        std::for_each(std::begin(kPurchaseFields), std::end(kPurchaseFields), add);
    else
        std::for_each(std::begin(kSaleFields), std::end(kSaleFields), add);
    return values;
}

// The item description of a sale's line without one, shared by all such lines.
const QVariant &noDescription()
{
    static const QVariant none
        = Row {{QStringLiteral("Description1"), QString()}, {QStringLiteral("tmpSrNo"), QString()}};
    return none;
}

// A missing or unreadable price is 0, as every other missing number. Writes the line columns
// and answers where the next column goes.
QVariant *addLine(QVariant *to, const Row &line, bool purchase)
{
    const double price = numberOf(line, {"Price", "rate"});
    const double given = numberOf(line, {"Amount"});
    const double amount = given > 0 ? given : numberOf(line, {"Qty", "quantity"}) * price;
    const QString description = BusyRecord::text(line, {"Description1"});
    const QString serial = BusyRecord::text(line, {"tmpSrNo"});
    *to++ = BusyRecord::text(line, {"ItemName", "item_name", "name"},
        purchase ? QStringLiteral("Purchase Item") : QStringLiteral("Sample Item"));
    *to++ = BusyRecord::text(line, {"Qty", "quantity"}, "1");
    *to++ = money(price);
    *to++ = money(amount);
    *to++ = description;
    *to++ = serial;
    if (!purchase) {
        *to++ = description.isEmpty() && serial.isEmpty()
            ? noDescription()
            : QVariant(Row {{QStringLiteral("Description1"), description},
                {QStringLiteral("tmpSrNo"), serial}});
        return to;
    }
    *to++ = line.value(QStringLiteral("ItemDescInfo")).toMap();
    *to++ = BusyRecord::text(line, {"UnitName", "unit"}, "PCS");
    *to++ = BusyRecord::text(line, {"HSNCode", "hsn_code"});
    *to++ = BusyRecord::text(line, {"GroupName", "tmpGroupName"});
    *to++ = BusyRecord::text(line, {"MatCentre", "MC"});
    return to;
}

// The one row of a voucher without item lines, priced at its total; it has no place columns.
void addWhole(QVariant *to, const QVariant &total, bool purchase)
{
    *to++ = purchase ? QStringLiteral("Purchase Item") : QStringLiteral("General Sale");
    *to++ = QStringLiteral("1");
    *to++ = total;
    *to++ = total;
    if (purchase) {
        // A purchase's whole row has no description columns.
        to += 3;
        *to++ = QStringLiteral("PCS");
        for (int column = 0; column < 3; ++column)
            *to++ = QString();
        return;
    }
    *to++ = QString();
    *to++ = QString();
    *to++ = noDescription();
}

QVariant *appendVoucherRow(RowTable &table, const QVariantList &shared)
{
    QVariant *to = table.appendRow();
    for (const QVariant &value : shared)
        *to++ = value;
    return to;
}

RowTable flatten(const RowList &records, bool purchase)
{
    RowTable table(columnsOf(purchase));
    table.reserve(records.size());
    for (int position = 0; position < records.size(); ++position) {
        const Row &record = records[position];
        const QVariantList shared = voucherValues(record, position, purchase);
        const QVariantList lines = linesOf(record);
        if (lines.isEmpty()) {
            addWhole(appendVoucherRow(table, shared), shared.at(kFinalValue), purchase);
            continue;
        }
        const int count = int(lines.size());
        for (int index = 0; index < count; ++index) {
            QVariant *to = addLine(appendVoucherRow(table, shared), lines[index].toMap(), purchase);
            *to++ = index == 0;
            *to++ = index == count - 1;
            *to++ = count > 1;
            *to++ = index;
            *to++ = count;
        }
    }
    return table;
}

// The rows as maps, without the columns a row has no value for.
RowList rowsOf(const RowTable &table)
{
    RowList rows;
    rows.reserve(table.size());
    for (qsizetype r = 0; r < table.size(); ++r) {
        Row row;
        for (int c = 0; c < table.columns().size(); ++c)
            if (const QVariant &value = table.at(r, c); value.isValid())
                row.insert(table.columns().at(c), value);
        rows.append(row);
    }
    return rows;
}

Money moneyOf(const QVariant &value)
{
    QString text = value.toString();
    return Money::parse(text.remove(QStringLiteral("₹"))).value_or(Money());
}

} // namespace

RowList BusyTradeRows::salesRows(const RowList &sales)
{
    return rowsOf(salesTable(sales));
}

RowList BusyTradeRows::purchaseRows(const RowList &purchases)
{
    return rowsOf(purchaseTable(purchases));
}

RowTable BusyTradeRows::salesTable(const RowList &sales)
{
    return flatten(sales, false);
}

RowTable BusyTradeRows::purchaseTable(const RowList &purchases)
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
    return tableChips(RowTable::fromRows(rows));
}

QStringList BusyTradeRows::tableChips(const RowTable &rows)
{
    const int quantityColumn = rows.column(QStringLiteral("quantity"));
    const int amountColumn = rows.column(QStringLiteral("amount"));
    const int finalColumn = rows.column(QStringLiteral("finalAmount"));
    const int indexColumn = rows.column(QStringLiteral("itemIndex"));
    double quantity = 0;
    Money amount;
    Money final;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        quantity += NumberText::read(rows.at(r, quantityColumn).toString());
        amount += moneyOf(rows.at(r, amountColumn));
        if (rows.at(r, indexColumn).toInt() == 0)
            final += moneyOf(rows.at(r, finalColumn));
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
