/*
 * Cuts the XML text into voucher records and turns each into a flat Row that the voucher import
 * can post. The four public methods share parse, which finds the records and passes each to the
 * builder for its kind. The builders read number and date mainly from the part outside the account
 * lines, and read the lines through one helper. They differ on purpose in where the number comes
 * from, which lines are kept and how the total is found, so a change to one does not carry over to
 * the others. An empty Row means the record is skipped.
 */
#include "busy_cash_voucher_reader.h"

#include "busy_record.h"
#include "busy_text.h"
#include "core/console.h"
#include "core/money.h"
#include "core/number_text.h"

namespace torvane {

namespace {

// Cut out of a record to leave its header, so that a header field is not mistaken for one of the
// same name inside a line.
const QStringList kLineBlocks {QStringLiteral("AccEntries"), QStringLiteral("AccDetail")};

struct Line
{
    QString account;
    int side = 0; // 1 debit, 2 credit, 0 neither
    Money amount;
    QString narration;
};

// Reads one AccDetail block. Commas are removed only where the caller asks for it, which the
// journal builder does. An amount that does not parse becomes zero, and the receipt, payment and
// journal builders then drop the line.
Line readerLineOf(QStringView detail, bool commasAllowed)
{
    Line line;
    line.account
        = BusyText::accountName(BusyText::fieldOr(detail, QStringLiteral("AccountName"), {}));
    const QString side = BusyText::fieldOr(detail, QStringLiteral("AmountType"), {});
    // Exact matches only: any text but "1" or "2" gives side 0.
    line.side = side == QLatin1String("1") ? 1 : side == QLatin1String("2") ? 2 : 0;
    QString amount = BusyText::fieldOr(detail, QStringLiteral("AmtMainCur"), QStringLiteral("0"));
    if (commasAllowed)
        amount.remove(QLatin1Char(','));
    line.amount = Money::parse(amount).value_or(Money());
    line.narration = BusyText::decode(BusyText::fieldOr(detail, QStringLiteral("ShortNar"), {}));
    return line;
}

// Builds the entry shape that BusyCashVoucherImport::save reads back. A debit line of 250 gives
// debit_amount 250 and credit_amount 0; a line of side 0 gives zero on both.
Row entryOf(const Line &line, const QString &narration)
{
    return {
        {QStringLiteral("account"), line.account},
        {QStringLiteral("debit_amount"), line.side == 1 ? line.amount.toDouble() : 0.0},
        {QStringLiteral("credit_amount"), line.side == 2 ? line.amount.toDouble() : 0.0},
        {QStringLiteral("short_narration"), narration},
    };
}

// The voucher and date keys every record carries, and its tags.
Row baseOf(const QString &number, const QString &date, const QString &type, const QString &code)
{
    Row out = BusyRecord::voucherKeys(number, date);
    out.insert(QStringLiteral("type"), type);
    out.insert(QStringLiteral("is_voucher"), true);
    out.insert(QStringLiteral("voucher_type"), code);
    return out;
}

// A voucher's own field, else the first one its lines carry (Busy keeps some codes there).
std::optional<QString> ownField(const QString &header, QStringView record, const QString &tag)
{
    if (auto value = BusyText::field(header, tag))
        return value;
    return BusyText::field(record, tag);
}

// Adds up in Money, so the conversion to double happens once, on the finished sum.
Money sumOf(const QList<Line> &lines)
{
    Money sum;
    for (const Line &line : lines)
        sum += line.amount;
    return sum;
}

} // namespace

RowList BusyCashVoucherReader::parse(QStringView text, Kind kind)
{
    // Both tables are indexed by the enum value, so their order has to follow Receipt, Payment,
    // Journal, Contra.
    static const QString kGroups[] {QStringLiteral("Rcpts"), QStringLiteral("Pymts"),
        QStringLiteral("Jrnls"), QStringLiteral("Cntrs")};
    static const QString kRecords[] {QStringLiteral("Receipt"), QStringLiteral("Payment"),
        QStringLiteral("Journal"), QStringLiteral("Contra")};
    const int k = static_cast<int>(kind);
    // Receipts and payments share the default branch, as they differ only in labels and in which
    // side is the party.
    const auto read = [&](QStringView record) {
        switch (kind) {
        case Kind::Journal:
            return journalOf(record);
        case Kind::Contra:
            return contraOf(record);
        default:
            return cashVoucherOf(record, kind);
        }
    };
    RowList out;
    for (const QStringView group : BusyText::blocks(text, kGroups[k])) {
        for (const QStringView record : BusyText::blocks(group, kRecords[k])) {
            const Row map = read(record);
            if (!map.isEmpty())
                out.append(map);
        }
    }
    // Searches the whole text only when the group blocks yielded no usable record. Run in addition
    // to them, it would find the same records again and list them twice.
    if (out.isEmpty()) {
        for (const QStringView record : BusyText::blocks(text, kRecords[k])) {
            const Row map = read(record);
            if (!map.isEmpty())
                out.append(map);
        }
    }
    Console::print(
        QStringLiteral("📋 Parsed %1 %2 vouchers from XML").arg(out.size()).arg(kRecords[k]));
    return out;
}

RowList BusyCashVoucherReader::parseReceiptsFromXml(QStringView text)
{
    return parse(text, Kind::Receipt);
}
RowList BusyCashVoucherReader::parsePaymentsFromXml(QStringView text)
{
    return parse(text, Kind::Payment);
}
RowList BusyCashVoucherReader::parseJournalsFromXml(QStringView text)
{
    return parse(text, Kind::Journal);
}
RowList BusyCashVoucherReader::parseContrasFromXml(QStringView text)
{
    return parse(text, Kind::Contra);
}

Row BusyCashVoucherReader::cashVoucherOf(QStringView record, Kind kind)
{
    const bool receipt = kind == Kind::Receipt;
    // Taken from anywhere in the record, whether or not the lines are wrapped in AccEntries.
    const QList<QStringView> details = BusyText::blocks(record, QStringLiteral("AccDetail"));
    if (details.isEmpty())
        return {};
    const QString header = BusyText::outside(record, kLineBlocks);
    // The code on the first line comes first, then VchNo from the header, then VchNo from the
    // lines. With none of them the record is skipped.
    QString number = BusyText::decode(
        BusyText::field(details.first(), QStringLiteral("tmpVchCode"))
            .value_or(ownField(header, record, QStringLiteral("VchNo")).value_or(QString())));
    if (number.isEmpty())
        return {};
    QList<Line> debits;
    QList<Line> credits;
    for (const QStringView detail : details) {
        const Line line = readerLineOf(detail, false);
        // A line needs an account and an amount above zero; one that passes but has side 0 goes
        // into neither list below.
        if (line.account.isEmpty() || line.amount <= Money())
            continue;
        if (line.side == 1)
            debits.append(line);
        else if (line.side == 2)
            credits.append(line);
    }
    // One side is enough, since both carry the same money in a balanced voucher: debits of 300 and
    // 200 against a credit of 500 make 500, not 1000.
    const Money total = debits.isEmpty() ? sumOf(credits) : sumOf(debits);
    Row out
        = baseOf(number, BusyText::decode(BusyText::fieldOr(header, QStringLiteral("Date"), {})),
            receipt ? QStringLiteral("Receipt") : QStringLiteral("Payment"),
            receipt ? QStringLiteral("RECEIPT") : QStringLiteral("PAYMENT"));
    out.insert(QStringLiteral("total_amount"), NumberText::shortForm(total.toDouble()));
    if (!debits.isEmpty())
        out.insert(QStringLiteral("debit_account"), debits.first().account);
    if (!credits.isEmpty())
        out.insert(QStringLiteral("credit_account"), credits.first().account);
    // The other party stands on the credit side of a receipt and on the debit side of a payment,
    // where the opposite side is the cash or bank account.
    const QList<Line> &party = receipt ? credits : debits;
    if (!party.isEmpty())
        out.insert(QStringLiteral("account"), party.first().account);
    // Entries are written only when a side is split. With one line a side, the two account keys
    // and the total are enough for save to rebuild the lines; cash of 500 from two customers needs
    // all three lines.
    if (debits.size() >= 2 || credits.size() >= 2) {
        const QString narration
            = receipt ? QStringLiteral("Receipt Entry") : QStringLiteral("Payment Entry");
        QVariantList entries;
        for (const Line &line : debits)
            entries.append(entryOf(line, narration));
        for (const Line &line : credits)
            entries.append(entryOf(line, narration));
        out.insert(QStringLiteral("entries"), entries);
    }
    return out;
}

Row BusyCashVoucherReader::journalOf(QStringView record)
{
    // A journal is read strictly from its first AccEntries block and is skipped without one.
    const auto lines = BusyText::firstBlock(record, QStringLiteral("AccEntries"));
    if (!lines)
        return {};
    const QString header = BusyText::outside(record, kLineBlocks);
    // The order is the reverse of receipts: VchNo is preferred and tmpVchCode is the fallback.
    const QString number = BusyText::decode(
        ownField(header, record, QStringLiteral("VchNo"))
            .value_or(ownField(header, record, QStringLiteral("tmpVchCode")).value_or(QString())));
    if (number.isEmpty())
        return {};
    QString debit;
    QString credit;
    QString narration;
    Money total;
    QVariantList entries;
    for (const QStringView detail : BusyText::blocks(*lines, QStringLiteral("AccDetail"))) {
        const Line line = readerLineOf(detail, true);
        // Done before the skip below, so a line without account or amount can still supply the
        // voucher's narration. The first one that is not empty wins.
        if (narration.isEmpty())
            narration = line.narration;
        if (line.account.isEmpty() || line.amount <= Money())
            continue;
        entries.append(entryOf(line, line.narration));
        // Only debits count towards the total, so 700 against credits of 400 and 300 gives 700.
        // The first account on each side becomes the voucher's debit and credit account.
        if (line.side == 1) {
            total += line.amount;
            if (debit.isEmpty())
                debit = line.account;
        } else if (line.side == 2 && credit.isEmpty()) {
            credit = line.account;
        }
    }
    Row out
        = baseOf(number, BusyText::decode(BusyText::fieldOr(header, QStringLiteral("Date"), {})),
            QStringLiteral("Journal"), QStringLiteral("JOURNAL"));
    out.insert(QStringLiteral("total_amount"), total.toString());
    out.insert(QStringLiteral("debit_account"), debit);
    out.insert(QStringLiteral("credit_account"), credit);
    out.insert(QStringLiteral("account"), debit.isEmpty() ? credit : debit);
    out.insert(QStringLiteral("narration"), narration);
    out.insert(QStringLiteral("entries"), entries);
    return out;
}

Row BusyCashVoucherReader::contraOf(QStringView record)
{
    const QString header = BusyText::outside(record, kLineBlocks);
    // Contras are numbered by tmpVchCode alone; VchNo is not consulted.
    const QString number = BusyText::decode(
        ownField(header, record, QStringLiteral("tmpVchCode")).value_or(QString()));
    if (number.isEmpty())
        return {};
    // These names hold when no line of that side names an account.
    QString debit = QStringLiteral("Cash");
    QString credit = QStringLiteral("Bank");
    QVariantList entries;
    for (const QStringView detail : BusyText::blocks(record, QStringLiteral("AccDetail"))) {
        const Line line = readerLineOf(detail, false);
        // Unlike the other builders, this one keeps a line whose amount is zero.
        if (line.account.isEmpty())
            continue;
        entries.append(entryOf(line, QStringLiteral("Contra Entry")));
        // The last line of a side sets its account, where receipts, payments and journals take the
        // first.
        if (line.side == 1)
            debit = line.account;
        else if (line.side == 2)
            credit = line.account;
    }
    Row out
        = baseOf(number, BusyText::decode(BusyText::fieldOr(header, QStringLiteral("Date"), {})),
            QStringLiteral("Contra"), QStringLiteral("CONTRA"));
    // Comes from the header and not from the lines. When the field is absent the total is "0",
    // which save refuses as having no amount.
    out.insert(QStringLiteral("total_amount"),
        BusyText::decode(
            BusyText::fieldOr(header, QStringLiteral("tmpTotalAmt"), QStringLiteral("0"))));
    out.insert(QStringLiteral("debit_account"), debit);
    out.insert(QStringLiteral("credit_account"), credit);
    out.insert(QStringLiteral("account"), debit);
    out.insert(QStringLiteral("entries"), entries);
    return out;
}

} // namespace torvane
