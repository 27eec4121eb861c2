#include "ui/imports/busy_trade_rows.h"

#include "core/money.h"
#include "core/number_text.h"
#include "core/row_key_picker.h"
#include "services/imports/busy/busy_record.h"
#include "ui/imports/busy_review_rows.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <type_traits>

namespace torvane {

namespace {

const QString kNone = QStringLiteral("N/A");

// Moves a value into the next fresh (null) cell: the cells of an import's review rows number in
// the hundreds of thousands, and a swap spares each the temporaries of an assignment.
void put(QVariant *&to, QVariant value)
{
    to->swap(value);
    ++to;
}

double numberOf(const Row &map, std::initializer_list<const char *> keys)
{
    return NumberText::read(BusyRecord::text(map, keys, QStringLiteral("0")));
}

// The item lines: `ItemEntries` when present (an empty list included), else `items`.
QVariantList linesOf(const Row &record)
{
    if (record.contains(QStringLiteral("ItemEntries")))
        return record.value(QStringLiteral("ItemEntries")).toList();
    return record.value(QStringLiteral("items")).toList();
}

// The map or list a value holds, read in place: a copy would take and give back a share of it,
// which costs each of an import's lines two locked writes. Other types are converted into `copy`.
template <typename T> const T &heldIn(const QVariant &value, T &copy)
{
    if (value.metaType() == QMetaType::fromType<T>())
        return *static_cast<const T *>(value.constData());
    copy = qvariant_cast<T>(value);
    return copy;
}

double sundryTotal(const QVariantList &sundries)
{
    double total = 0;
    Row copy;
    for (const QVariant &entry : sundries)
        total += NumberText::read(heldIn(entry, copy).value(QStringLiteral("Amount")).toString());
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

// The keys a voucher's rows read, then its fields' keys, in the order of kSharedFields and the
// kind's own fields.
enum VoucherKey {
    kNumber,
    kVchNo,
    kDate,
    kBusyDate,
    kAccount,
    kMasterName,
    kTotal,
    kTmpTotal,
    kSundries,
    kPurchaseSundries,
    kItemEntries,
    kItems,
    kFirstField
};

template <typename List> void addKeys(QStringList &keys, const List &fields)
{
    for (const Field &field : fields)
        keys << QString::fromLatin1(field.key);
}

const RowKeyPicker &voucherPicker(bool purchase)
{
    const auto make = [](bool purchase) {
        QStringList keys {QStringLiteral("voucher_number"), QStringLiteral("VchNo"),
            QStringLiteral("voucher_date"), QStringLiteral("Date"), QStringLiteral("account"),
            QStringLiteral("MasterName1"), QStringLiteral("total_amount"),
            QStringLiteral("tmpTotalAmt"), QStringLiteral("BillSundryEntries"),
            QStringLiteral("billSundryItems"), QStringLiteral("ItemEntries"),
            QStringLiteral("items")};
        addKeys(keys, kSharedFields);
        if (purchase)
            addKeys(keys, kPurchaseFields);
        else
            addKeys(keys, kSaleFields);
        return RowKeyPicker(keys);
    };
    static const RowKeyPicker sale = make(false);
    static const RowKeyPicker bought = make(true);
    return purchase ? bought : sale;
}

enum LineKey {
    kPrice,
    kRate,
    kAmount,
    kQty,
    kQuantity,
    kDescription,
    kSerial,
    kItemName,
    kItemSnakeName,
    kName,
    kDescriptionInfo,
    kUnitName,
    kUnit,
    kHsnCode,
    kHsnSnakeCode,
    kGroupName,
    kTmpGroupName,
    kMatCentre,
    kMc
};

const RowKeyPicker &linePicker()
{
    static const RowKeyPicker picker({QStringLiteral("Price"), QStringLiteral("rate"),
        QStringLiteral("Amount"), QStringLiteral("Qty"), QStringLiteral("quantity"),
        QStringLiteral("Description1"), QStringLiteral("tmpSrNo"), QStringLiteral("ItemName"),
        QStringLiteral("item_name"), QStringLiteral("name"), QStringLiteral("ItemDescInfo"),
        QStringLiteral("UnitName"), QStringLiteral("unit"), QStringLiteral("HSNCode"),
        QStringLiteral("hsn_code"), QStringLiteral("GroupName"), QStringLiteral("tmpGroupName"),
        QStringLiteral("MatCentre"), QStringLiteral("MC")});
    return picker;
}

// A record's or line's values under the keys of its picker.
class Picked
{
public:
    Picked(const RowKeyPicker &picker, const Row &record)
        : m_found(size_t(picker.size()))
    {
        picker.find(record, m_found);
    }

    bool has(int key) const { return m_found[size_t(key)] != nullptr; }
    const QVariant &value(int key) const { return RowKeyPicker::valueOf(m_found[size_t(key)]); }
    // The text of the first key the record holds (an empty text included), else `fallback`.
    QString text(std::initializer_list<int> keys, const QString &fallback = {}) const
    {
        for (int key : keys)
            if (has(key))
                return value(key).toString();
        return fallback;
    }
    double number(std::initializer_list<int> keys) const
    {
        return NumberText::read(text(keys, QStringLiteral("0")));
    }

private:
    // Room for a voucher's keys without the heap.
    QVarLengthArray<const QVariant *, 40> m_found;
};

// The item lines: `ItemEntries` when present (an empty list included), else `items`; read in
// place.
const QVariantList &linesOf(const Picked &record, QVariantList &copy)
{
    return heldIn(record.value(record.has(kItemEntries) ? kItemEntries : kItems), copy);
}

QVariantList sundriesOf(const Picked &record, bool purchase)
{
    if (record.has(kSundries) || !purchase)
        return record.value(kSundries).toList();
    return record.value(kPurchaseSundries).toList();
}

// Where writeVoucher puts the final amount.
constexpr int kFinalValue = 6;

// What every row of one voucher shares, in column order, but its fields.
void writeVoucher(QVariant *to, const Picked &record, int position, bool purchase,
    NumberText::SharedRupees &money)
{
    const QVariantList sundries = sundriesOf(record, purchase);
    put(to, position);
    put(to, record.text({kNumber, kVchNo}, kNone));
    put(to, record.text({kDate, kBusyDate}, kNone));
    put(to, record.text({kAccount, kMasterName}, kNone));
    put(to, money.rupees(sundryTotal(sundries)));
    put(to, sundries);
    put(to, money.rupees(record.number({kTotal, kTmpTotal})));
}

void writeFields(QVariant *to, const Picked &record, bool purchase)
{
    int key = kFirstField;
    const auto add = [&](const Field &field) {
        put(to, record.text({key++}, field.none ? kNone : QString()));
    };
    std::for_each(std::begin(kSharedFields), std::end(kSharedFields), add);
    if (purchase)
        std::for_each(std::begin(kPurchaseFields), std::end(kPurchaseFields), add);
    else
        std::for_each(std::begin(kSaleFields), std::end(kSaleFields), add);
}

bool hasFields(const Picked &record, const RowKeyPicker &picker)
{
    for (int key = kFirstField; key < picker.size(); ++key)
        if (record.has(key))
            return true;
    return false;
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
QVariant *addLine(QVariant *to, const Row &row, bool purchase, NumberText::SharedRupees &money)
{
    const Picked line(linePicker(), row);
    const double price = line.number({kPrice, kRate});
    const double given = line.number({kAmount});
    const double amount = given > 0 ? given : line.number({kQty, kQuantity}) * price;
    const QString description = line.text({kDescription});
    const QString serial = line.text({kSerial});
    put(to,
        line.text({kItemName, kItemSnakeName, kName},
            purchase ? QStringLiteral("Purchase Item") : QStringLiteral("Sample Item")));
    put(to, line.text({kQty, kQuantity}, QStringLiteral("1")));
    put(to, money.rupees(price));
    put(to, money.rupees(amount));
    put(to, description);
    put(to, serial);
    if (!purchase) {
        put(to,
            description.isEmpty() && serial.isEmpty()
                ? noDescription()
                : QVariant(Row {{QStringLiteral("Description1"), description},
                    {QStringLiteral("tmpSrNo"), serial}}));
        return to;
    }
    put(to, line.value(kDescriptionInfo).toMap());
    put(to, line.text({kUnitName, kUnit}, QStringLiteral("PCS")));
    put(to, line.text({kHsnCode, kHsnSnakeCode}));
    put(to, line.text({kGroupName, kTmpGroupName}));
    put(to, line.text({kMatCentre, kMc}));
    return to;
}

// The one row of a voucher without item lines, priced at its total; it has no place columns.
void addWhole(QVariant *to, const QVariant &total, bool purchase)
{
    put(to, purchase ? QStringLiteral("Purchase Item") : QStringLiteral("General Sale"));
    put(to, QStringLiteral("1"));
    put(to, total);
    put(to, total);
    if (purchase) {
        // A purchase's whole row has no description columns.
        to += 3;
        put(to, QStringLiteral("PCS"));
        for (int column = 0; column < 3; ++column)
            put(to, QString());
        return;
    }
    put(to, QString());
    put(to, QString());
    put(to, noDescription());
}

RowTable flatten(const RowList &records, bool purchase)
{
    const RowKeyPicker &picker = voucherPicker(purchase);
    // A voucher's values are kept once for all its line rows, and the fields of a run of
    // vouchers that have none of their own (most have none) once for the run.
    const int fields = int(picker.size() - kFirstField);
    RowTable table(columnsOf(purchase), kFinalValue + 1 + fields, fields);
    table.reserve(records.size());
    NumberText::SharedRupees money;
    bool plainBefore = false;
    for (int position = 0; position < records.size(); ++position) {
        const Picked record(picker, records[position]);
        QVariant *voucher = table.appendGroup();
        writeVoucher(voucher, record, position, purchase, money);
        const bool plain = !hasFields(record, picker);
        if (!plain || !plainBefore)
            writeFields(table.appendAlike(), record, purchase);
        plainBefore = plain;
        QVariantList copy;
        const QVariantList &lines = linesOf(record, copy);
        if (lines.isEmpty()) {
            addWhole(table.appendRow(), voucher[kFinalValue], purchase);
            continue;
        }
        const int count = int(lines.size());
        Row line;
        for (int index = 0; index < count; ++index) {
            QVariant *to = addLine(table.appendRow(), heldIn(lines[index], line), purchase, money);
            put(to, index == 0);
            put(to, index == count - 1);
            put(to, count > 1);
            put(to, index);
            put(to, count);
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

// The amount of a cell's text without its "₹" signs, read in place.
Money moneyOf(const QVariant &value)
{
    QString text = value.toString();
    QStringView digits(text);
    if (digits.startsWith(u'₹'))
        digits = digits.mid(1);
    if (digits.contains(u'₹'))
        return Money::parse(text.remove(u'₹')).value_or(Money());
    return Money::parse(digits).value_or(Money());
}

// A cell's figure read once for each text it is made from: the texts of an amount or quantity
// that repeats are one shared text (see NumberText::SharedRupees), so the figure of a text met
// shortly before is kept by where its characters are. Only while the table, and so every text,
// stays alive.
template <typename Figure> class FigureReader
{
public:
    explicit FigureReader(Figure (*read)(const QVariant &))
        : m_read(read)
    { }

    Figure operator()(const QVariant &value)
    {
        if (value.metaType() != QMetaType::fromType<QString>())
            return m_read(value);
        const QString &text = *static_cast<const QString *>(value.constData());
        Slot &slot = m_slots[(quintptr(text.constData()) / sizeof(QChar)) % m_slots.size()];
        if (!slot.text || slot.text != text.constData() || slot.size != text.size())
            slot = {text.constData(), text.size(), m_read(value)};
        return slot.figure;
    }

private:
    struct Slot
    {
        const QChar *text = nullptr;
        qsizetype size = 0;
        Figure figure {};
    };
    Figure (*m_read)(const QVariant &);
    std::array<Slot, 64> m_slots {};
};

double quantityOf(const QVariant &value)
{
    return NumberText::read(value.toString());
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
            {QStringLiteral("amount"), NumberText::wholeRupees(voucherTotal(record))},
            {QStringLiteral("price"), NumberText::wholeRupees(numberOf(first, {"Price"}))},
            {QStringLiteral("qty"), BusyRecord::text(first, {"Qty"}, QStringLiteral("0"))},
            {QStringLiteral("gst"),
                NumberText::fixed(numberOf(first, {"GstRt"}), 0) + QStringLiteral("%")},
            {QStringLiteral("billSundry"), NumberText::wholeRupees(2 * cgst)},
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
    FigureReader<double> quantities(&quantityOf);
    FigureReader<Money> amounts(&moneyOf);
    FigureReader<Money> finals(&moneyOf);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        quantity += quantities(rows.at(r, quantityColumn));
        amount += amounts(rows.at(r, amountColumn));
        if (rows.at(r, indexColumn).toInt() == 0)
            final += finals(rows.at(r, finalColumn));
    }
    return {QStringLiteral("%1 Items").arg(rows.size()),
        QStringLiteral("Qty: ") + NumberText::fixed(quantity, 0),
        QStringLiteral("Amt: ") + NumberText::wholeRupees(amount.toDouble()),
        QStringLiteral("Final: ") + NumberText::wholeRupees(final.toDouble())};
}

bool BusyTradeRows::isContinuation(const Row &row)
{
    return row.value(QStringLiteral("hasMultipleItems")).toBool()
        && !row.value(QStringLiteral("isFirstItem")).toBool();
}

} // namespace torvane
