/*
 * Reads voucher elements and month summaries as the walker meets them and turns them into flat
 * records. For a voucher, take() picks the number, type and date from alternative places, sums the
 * ledger and inventory amounts by sign, and derives party, item, GST rate and sundries from the
 * same entries. VOUCHER records go straight to deliver(), while DSPACCVOUCHER records wait until
 * finish(), so finish() or takeVouchers() has to follow the walk. Month summaries are kept apart
 * and become records only when periods() is called.
 */
#include "tally_voucher_reader.h"

#include "tally_number.h"
#include "tally_xml_walker.h"

#include "core/console.h"

#include <QVariantList>

#include <utility>

namespace torvane {

namespace {

const QString kUnknown = QStringLiteral("Unknown");
const QString kCashCustomer = QStringLiteral("Cash Customer");

// Present is enough: an empty text wins over later candidates, unlike the date and party searches,
// which skip empty ones.
std::optional<QString> firstPresent(std::initializer_list<std::optional<QString>> candidates)
{
    for (const std::optional<QString> &candidate : candidates)
        if (candidate)
            return candidate;
    return std::nullopt;
}

// An AMOUNT child without its grouping commas; 0 when absent or not a number.
Money amountOf(const TallyXmlNode &entry)
{
    const QString text = entry.childText(QStringLiteral("AMOUNT")).value_or(QStringLiteral("0"));
    return Money::fromDouble(TallyNumber::decimalOr(QString(text).remove(u','), 0));
}

// The node is borrowed from the voucher's tree, so an entry must not outlive the handler call that
// built it.
struct LedgerEntry
{
    const TallyXmlNode *node;
    QString name;
    Money amount;
};

std::vector<LedgerEntry> ledgerEntries(const TallyXmlNode &voucher)
{
    QList<const TallyXmlNode *> nodes
        = voucher.descendants(QStringLiteral("ALLLEDGERENTRIES.LIST"));
    // The second list is read only when the first is missing, so a voucher carrying both does not
    // have its amounts counted twice.
    if (nodes.isEmpty())
        nodes = voucher.descendants(QStringLiteral("LEDGERENTRIES.LIST"));
    std::vector<LedgerEntry> out;
    out.reserve(std::size_t(nodes.size()));
    for (const TallyXmlNode *node : nodes) {
        const QString name
            = node->firstChildText({QStringLiteral("LEDGERNAME"), QStringLiteral("ACCOUNTNAME")})
                  .value_or(node->attributeOr(QStringLiteral("LEDGERNAME"), kUnknown));
        out.push_back({node, name, amountOf(*node)});
    }
    return out;
}

// The first name of a side that says something; until then the latest name.
void nameSide(QString &side, const QString &name)
{
    if (side.isEmpty() || side == kUnknown)
        side = name;
}

// Explicit party fields win, in the order listed, unless empty or "Unknown". Only sales vouchers
// go on to search the ledgers. With "Sales" at 1000 and "Acme" at -1180, the negative amount and a
// name free of sales, gst and tax make "Acme" the party. The result is never empty.
QString partyOf(
    const TallyXmlNode &voucher, const QString &type, const std::vector<LedgerEntry> &entries)
{
    for (const std::optional<QString> &candidate : {voucher.childText(QStringLiteral("PARTYNAME")),
             voucher.childText(QStringLiteral("PARTYLEDGERNAME")),
             voucher.attribute(QStringLiteral("PARTYNAME")),
             voucher.childText(QStringLiteral("REFERENCE"))})
        if (candidate && !candidate->isEmpty() && *candidate != kUnknown)
            return *candidate;
    if (!type.contains(QStringLiteral("sales"), Qt::CaseInsensitive))
        return kCashCustomer;
    for (const LedgerEntry &entry : entries) {
        // Read from the child again instead of entry.name, so that the "Unknown" placeholder
        // cannot become the party.
        const QString name
            = entry.node->childText(QStringLiteral("LEDGERNAME")).value_or(QString());
        if (!entry.amount.isNegative() || name.isEmpty())
            continue;
        const QString lower = name.toLower();
        if (!lower.contains(QStringLiteral("sales")) && !lower.contains(QStringLiteral("gst"))
            && !lower.contains(QStringLiteral("tax")))
            return name;
    }
    return kCashCustomer;
}

// The initial values are what a voucher without inventory entries reports.
struct Item
{
    QString name = QStringLiteral("N/A");
    double quantity = 1;
    double rate = 0;
};

// The first inventory entry's item. A rate that is not written is the entry's amount over its
// quantity, and unknown (0) when that cannot be told.
Item itemOf(const TallyXmlNode *entry)
{
    Item item;
    if (!entry)
        return item;
    item.name = entry->firstChildText({QStringLiteral("STOCKITEMNAME"), QStringLiteral("ITEMNAME")})
                    .value_or(item.name);
    const QString quantity = entry
                                 ->firstChildText({QStringLiteral("ACTUALQTY"),
                                     QStringLiteral("BILLEDQTY"), QStringLiteral("QTY")})
                                 .value_or(QStringLiteral("1"));
    item.quantity = TallyNumber::leading(QString(quantity).remove(u',')).value_or(1);
    const QString rate = entry->childText(QStringLiteral("RATE")).value_or(QString());
    if (!rate.isEmpty())
        item.rate = TallyNumber::leading(QString(rate).remove(u',')).value_or(0);
    const Money amount = amountOf(*entry);
    // A rate written as 0 or not readable is derived as well. An amount of 500 for a quantity of 4
    // gives 125; the test on the quantity prevents a division by zero.
    if (item.rate == 0 && amount > Money() && item.quantity > 0)
        item.rate = amount.toDouble() / item.quantity;
    return item;
}

// GST as a percentage of the credit without GST. With a credit of 1180 and two GST ledgers of 90
// each, it is 18000 paise * 100 / 100000 paise = 18.
double gstRateOf(const TallyXmlNode &voucher, Money credit)
{
    Money gst;
    for (const TallyXmlNode *entry : voucher.descendants(QStringLiteral("LEDGERENTRIES.LIST")))
        if (entry->childText(QStringLiteral("LEDGERNAME"))
                .value_or(QString())
                .contains(QStringLiteral("GST"), Qt::CaseInsensitive))
            gst += amountOf(*entry).abs();
    // A credit no larger than the GST would make the divisor below zero or negative.
    if (gst.isZero() || credit <= gst)
        return 0;
    return double(gst.paise()) * 100 / double((credit - gst).paise());
}

} // namespace

// The handlers capture this reader, so it must stay alive and in place while the walker can still
// call them.
void TallyVoucherReader::attach(TallyXmlWalker &walker)
{
    walker.on(QStringLiteral("VOUCHER"), [this](const TallyXmlNode &node) { take(node, false); });
    walker.on(
        QStringLiteral("DSPACCVOUCHER"), [this](const TallyXmlNode &node) { take(node, true); });
    // The month's name and its amounts sit in neighbouring elements, so this handler needs the
    // following sibling too.
    walker.onWithNextSibling(QStringLiteral("DSPPERIOD"),
        [this](const TallyXmlNode &node, const TallyXmlNode *next) { takePeriod(node, next); });
}

void TallyVoucherReader::take(const TallyXmlNode &voucher, bool accountVoucher)
{
    const QString number = firstPresent({voucher.childText(QStringLiteral("VOUCHERNUMBER")),
                                            voucher.attribute(QStringLiteral("VOUCHERNUMBER")),
                                            voucher.childText(QStringLiteral("REFERENCE")),
                                            voucher.childText(QStringLiteral("MASTERNAME"))})
                               .value_or(QString());
    const std::optional<QString> key = voucher.attribute(QStringLiteral("VCHKEY"));
    // A VCHKEY attribute decides alone when there is one: an empty key drops the voucher, while a
    // filled key keeps it even without a number, which deliver() then supplies. Without the
    // attribute, the number must not be empty.
    if (key ? key->isEmpty() : number.isEmpty())
        return;
    const QString type = firstPresent({voucher.attribute(QStringLiteral("VCHTYPE")),
                                          voucher.childText(QStringLiteral("VOUCHERTYPENAME"))})
                             .value_or(QString());
    QString date;
    for (const std::optional<QString> &candidate :
        {voucher.childText(QStringLiteral("EFFECTIVEDATE")),
            voucher.childText(QStringLiteral("VCHSTATUSDATE")),
            voucher.attribute(QStringLiteral("DATE")), voucher.childText(QStringLiteral("DATE"))})
        if (candidate && !candidate->isEmpty()) {
            date = *candidate;
            break;
        }

    const std::vector<LedgerEntry> entries = ledgerEntries(voucher);
    Money credit;
    Money debit;
    QString creditAccount;
    QString debitAccount;
    // The sign decides the side: amounts above zero are credit, the others debit. A zero entry
    // adds nothing to the sum but can still name the debit account.
    for (const LedgerEntry &entry : entries) {
        if (entry.amount > Money()) {
            credit += entry.amount;
            nameSide(creditAccount, entry.name);
        } else {
            debit += entry.amount.abs();
            nameSide(debitAccount, entry.name);
        }
    }
    const QList<const TallyXmlNode *> inventory
        = voucher.descendants(QStringLiteral("ALLINVENTORYENTRIES.LIST"));
    // Positive item amounts count as credit as well, without naming an account. Items of 1000 and
    // tax ledgers of 180 give a credit of 1180.
    for (const TallyXmlNode *entry : inventory)
        if (const Money amount = amountOf(*entry); amount > Money())
            credit += amount;

    const QString party = partyOf(voucher, type, entries);
    const Item item = itemOf(inventory.isEmpty() ? nullptr : inventory.first());
    QVariantList sundries;
    Money sundryTotal;
    const QString lowerParty = party.toLower();
    // Sundries are the ledgers left after sales, party and item are taken out, by absolute amount.
    // The party test matches part of a name, so with party "Acme" a ledger "Acme Freight" is left
    // out too; it relies on the party not being empty, since an empty text is contained in every
    // name.
    for (const LedgerEntry &entry : entries) {
        const QString name
            = entry.node->childText(QStringLiteral("LEDGERNAME")).value_or(QString());
        if (name.isEmpty() || entry.amount.isZero()
            || name.contains(QStringLiteral("SALES"), Qt::CaseInsensitive)
            || name.toLower().contains(lowerParty) || name == item.name)
            continue;
        sundries.append(Row {{QStringLiteral("account"), name},
            {QStringLiteral("amount"), entry.amount.abs().toDouble()}});
        sundryTotal += entry.amount.abs();
    }
    if (type.contains(QStringLiteral("purchase"), Qt::CaseInsensitive))
        Console::print(QStringLiteral("🛒 Purchase Voucher - Type: %1, Number: %2, Key: %3")
                           .arg(type, number, key.value_or(QString())));

    TallyVoucher record {number, type, date, credit.toDouble(), debit.toDouble(), debitAccount,
        creditAccount, party, item.name, item.quantity, item.rate, gstRateOf(voucher, credit),
        sundryTotal.toDouble(), sundries};
    if (!accountVoucher) {
        deliver(std::move(record));
        return;
    }
    m_accountVouchers.push_back(std::move(record));
}

void TallyVoucherReader::deliver(TallyVoucher &&voucher)
{
    // Counts numbered vouchers too, so a missing number shows the place among all records handed
    // on: the third one becomes "V3" even if the first two had numbers.
    ++m_emitted;
    if (voucher.number.isEmpty())
        voucher.number = QStringLiteral("V%1").arg(m_emitted);
    if (m_sink)
        m_sink(voucher);
    else
        m_vouchers.append(voucher.toRow());
}

void TallyVoucherReader::finish()
{
    for (TallyVoucher &voucher : m_accountVouchers)
        deliver(std::move(voucher));
    // Clearing the list makes a repeated finish() harmless, which matters because takeVouchers()
    // calls it again.
    m_accountVouchers.clear();
}

RowList TallyVoucherReader::takeVouchers()
{
    finish();
    return std::exchange(m_vouchers, {});
}

void TallyVoucherReader::takePeriod(const TallyXmlNode &period, const TallyXmlNode *next)
{
    // Counted before any early return: periodsOnly() depends on the count, and a skipped month
    // leaves a gap in the PERIOD numbers.
    const int place = ++m_periodElements;
    if (!next || next->name != QStringLiteral("DSPACCINFO"))
        return;
    const auto side = [next](const QString &outer, const QString &inner) {
        const TallyXmlNode *holder = next->child(outer);
        const QString text = holder ? holder->childText(inner).value_or(QString()) : QString();
        return Money::fromDouble(TallyNumber::decimalOr(QString(text).remove(u','), 0));
    };
    const Money debit = side(QStringLiteral("DSPDRAMT"), QStringLiteral("DSPDRAMTA"));
    const Money credit = side(QStringLiteral("DSPCRAMT"), QStringLiteral("DSPCRAMTA"));
    // A month without movement on either side gives no record.
    if (debit.isZero() && credit.isZero())
        return;
    m_periods.push_back({period.innerText(), place, debit, credit});
}

bool TallyVoucherReader::periodsOnly() const
{
    // Waiting DSPACCVOUCHER records are tested separately because m_emitted does not include them
    // until finish(), so the answer is the same before and after that call.
    return m_emitted == 0 && m_accountVouchers.empty() && m_periodElements > 0;
}

RowList TallyVoucherReader::periods(std::optional<int> firstYear) const
{
    RowList out;
    for (const Period &period : m_periods) {
        const QString month = monthNumber(period.month);
        QString date;
        // Two-digit months compare correctly as text. With a first year of 2023, April gives
        // "20230401" and January "20240101".
        if (firstYear)
            date = QString::number(*firstYear + (month < QStringLiteral("04") ? 1 : 0)) + month
                + QStringLiteral("01");
        // The debit also serves as rate and total, which agree because the quantity is 1.
        const double debit = period.debit.abs().toDouble();
        out.append(
            Row {{QStringLiteral("voucher_number"), QStringLiteral("PERIOD-%1").arg(period.place)},
                {QStringLiteral("voucher_type"), QStringLiteral("Period Summary")},
                {QStringLiteral("voucher_date"), date},
                {QStringLiteral("credit_amount"), period.credit.abs().toDouble()},
                {QStringLiteral("debit_amount"), debit},
                {QStringLiteral("debit_account"), QStringLiteral("Period Account")},
                {QStringLiteral("credit_account"), QStringLiteral("Period Account")},
                {QStringLiteral("party_name"), period.month},
                {QStringLiteral("item_name"), QStringLiteral("Period Data")},
                {QStringLiteral("quantity"), 1.0}, {QStringLiteral("rate"), debit},
                {QStringLiteral("gst_rate"), 0.0}, {QStringLiteral("total_amount"), debit},
                {QStringLiteral("status"), QStringLiteral("approved")}});
    }
    return out;
}

QString TallyVoucherReader::monthNumber(const QString &monthName)
{
    static const QStringList months {QStringLiteral("january"), QStringLiteral("february"),
        QStringLiteral("march"), QStringLiteral("april"), QStringLiteral("may"),
        QStringLiteral("june"), QStringLiteral("july"), QStringLiteral("august"),
        QStringLiteral("september"), QStringLiteral("october"), QStringLiteral("november"),
        QStringLiteral("december")};
    const qsizetype index = months.indexOf(monthName.trimmed().toLower());
    // A name not found has index -1 and is treated as January. The padding to two digits is what
    // the text comparison in periods() relies on.
    return QStringLiteral("%1").arg(index < 0 ? 1 : index + 1, 2, 10, QChar(u'0'));
}

} // namespace torvane
