/*
 * Asks Tally for its records and turns every reply into a result Row: success with the data, or
 * failure with an error text. A fetch method posts an envelope through sendRequest and hands the
 * reply to a parse method; several of these ask the native parser first and walk the XML when it
 * has no answer. Kinds that more than one report may hold go through runCascade, which ends in a
 * fallback drawn from master data, items or vouchers. syncAllData checks the connection, fetches
 * groups, ledgers and vouchers in turn and counts them. No fetched record is kept between calls.
 */
#include "tally_http_service.h"

#include "tally_account_reader.h"
#include "tally_company_reader.h"
#include "tally_connection.h"
#include "tally_envelope.h"
#include "tally_error.h"
#include "tally_payroll_reader.h"
#include "tally_stock_reader.h"
#include "tally_transport.h"
#include "tally_voucher_reader.h"
#include "tally_xml_parser_ffi.h"
#include "tally_xml_walker.h"

#include "core/console.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <optional>

namespace torvane {

namespace {

using Variable = TallyEnvelope::Variable;

// Company, ledgers and groups are read from this report directly. Items, godowns, employees and
// cost centres turn to it after their own reports gave nothing.
const QString kListOfAccounts = QStringLiteral("List of Accounts");

// The list's key differs by kind, while "success" and "count" keep their names, so that runCascade
// and the helpers below can judge a result without knowing its kind.
Row success(const QString &key, const RowList &records)
{
    QVariantList list;
    list.reserve(records.size());
    for (const Row &record : records)
        list.append(record);
    return {{QStringLiteral("success"), true}, {key, list},
        {QStringLiteral("count"), int(records.size())}};
}

Row failure(const QString &error)
{
    return {{QStringLiteral("success"), false}, {QStringLiteral("error"), error}};
}

// A Row without the "success" member counts as failed, since a missing value reads as false.
bool succeeded(const Row &result)
{
    return result.value(QStringLiteral("success")).toBool();
}

// A failure carries no count and gives 0, so a caller that must tell an empty result from a failed
// one has to ask succeeded() as well.
int countOf(const Row &result)
{
    return result.value(QStringLiteral("count"), 0).toInt();
}

// The reverse of success(): each entry of the list becomes a Row again. A missing key gives an
// empty list, not an error.
RowList recordsOf(const Row &result, const QString &key)
{
    RowList out;
    for (const QVariant &record : result.value(key).toList())
        out.append(record.toMap());
    return out;
}

// What went wrong, in the reader's or the client's own words.
QString causeOf(const std::exception &e)
{
    // TallyError keeps its message as a QString, so it is taken from there; other exceptions offer
    // only bytes, read as UTF-8. Neither form has the "Exception: " prefix here, which lets textOf
    // add it exactly once.
    if (const auto *tally = dynamic_cast<const TallyError *>(&e))
        return tally->message();
    return QString::fromUtf8(e.what());
}

// The text form callers report: "Exception: " and the message.
QString textOf(const std::exception &e)
{
    return QStringLiteral("Exception: ") + causeOf(e);
}

// A refusal arrives as an ordinary reply, so sendRequest has already succeeded by then. The raw
// bytes are searched before any parsing, and either text is enough.
bool rejected(const QByteArray &reply)
{
    return reply.contains("LINEERROR") || reply.contains("Could not find Report");
}

// The native parser's list under `key`, when its answer has one; an entry of another kind is
// an error of the reply's reading.
std::optional<RowList> nativeRecords(const QByteArray &reply, const QString &key)
{
    // No value returned means that the caller should read the reply with its own XML reader. That
    // happens when the parser is not available, gives no answer, or answers without this key.
    if (!TallyXMLParserFFI::isAvailable())
        return std::nullopt;
    const std::optional<Row> answer = TallyXMLParserFFI::parseTallyXML(reply);
    const QVariant entry = answer ? answer->value(key) : QVariant();
    if (entry.isNull())
        return std::nullopt;
    // This error leaves the function, and the parse methods call it outside their own try blocks.
    // It therefore reaches the fetch method's handler, or runCascade's, which goes on to the next
    // report.
    if (entry.typeId() != QMetaType::QVariantList)
        throw TallyError(QStringLiteral("The native parser gave no list of %1").arg(key));
    RowList out;
    for (const QVariant &record : entry.toList())
        out.append(record.toMap());
    Console::print(QStringLiteral("⚡ Native parser: %1 %2").arg(out.size()).arg(key));
    return out;
}

// Reads a reply with the XML reader: `attach` hooks the readers to the walker, `take` gives
// their records after the walk. A reply that does not read gives "Failed to parse <kind>: ...".
Row readReply(const QByteArray &reply, const QString &kind, const QString &key,
    const std::function<void(TallyXmlWalker &)> &attach, const std::function<RowList()> &take)
{
    try {
        TallyXmlWalker walker;
        attach(walker);
        // The order matters: the readers must be hooked up before the walk to see any element, and
        // take() has records to give only after it. take() runs inside the try as well, so an
        // error while the records are built is reported like one in the XML.
        walker.walk(reply);
        return success(key, take());
    } catch (const std::exception &e) {
        return failure(QStringLiteral("Failed to parse %1: %2").arg(kind, causeOf(e)));
    }
}

// A kind that several reports may hold: each report in turn until one gives records, then the
// kind's fallback.
struct Cascade
{
    // The cascades below fill these members by position, so a member added or moved here changes
    // what each of those initialisers means.
    QStringList reports;
    std::function<QString(const QString &report)> envelope;
    // Must return a Row shaped like success() or failure(), because runCascade reads its "success"
    // and "count".
    std::function<Row(const QByteArray &)> parse;
    QString tag;
    std::function<QString(int count, const QString &report)> found;
    QString warning;
    // Runs only after the last report has failed, and its result is returned as it is, even when
    // it is a failure or has no records.
    std::function<Row()> fallback;
};

// The order of the reports is their order of preference: the first one that gives a record ends
// the search, and later ones are not requested. With four reports where the first is refused, the
// second is empty and the third gives 12 items, three requests are sent and the 12 items are
// returned.
Row runCascade(const Cascade &cascade)
{
    for (const QString &report : cascade.reports) {
        Console::print(QStringLiteral("%1 Trying %2...").arg(cascade.tag, report));
        try {
            const QByteArray reply = TallyHTTPService::sendRequest(cascade.envelope(report));
            if (rejected(reply))
                continue;
            Row result = cascade.parse(reply);
            // Success alone is not enough. A report may read well and still hold nothing of this
            // kind, and the next one may have it.
            if (succeeded(result) && countOf(result) > 0) {
                Console::done(cascade.found(countOf(result), report));
                return result;
            }
        } catch (const std::exception &e) {
            // An error costs only this one report: it is printed and the loop goes on. The texts
            // of such errors are not part of the result, which comes from the fallback.
            Console::failure(QStringLiteral("%1 failed: %2").arg(report, textOf(e)));
        }
    }
    Console::warning(cascade.warning);
    // This call stands outside the try, so a fallback has to turn its own errors into a failure
    // Row, or they reach the caller.
    return cascade.fallback();
}

std::function<QString(const QString &)> plainRequest()
{
    return [](const QString &report) { return TallyEnvelope::plain(report); };
}

// The word is captured by value because the returned function outlives this call and its argument.
std::function<QString(int, const QString &)> foundFrom(const QString &kindWord)
{
    return [kindWord](int count, const QString &report) {
        return QStringLiteral("%1 %2 found from %3").arg(count).arg(kindWord, report);
    };
}

// The start year of the financial year a day falls in: "1-4-2024" and "31-3-2025" give 2024.
std::optional<int> financialYearOf(const QString &day)
{
    // Converting first lets dashed, slashed and plain eight-digit days meet the same pattern. A
    // text that does not come out as eight digits gives no year.
    const QString date = TallyHTTPService::convertToTallyDate(day);
    static const QRegularExpression tallyDate(QStringLiteral(R"(^(\d{4})(\d{2})\d{2}$)"));
    const QRegularExpressionMatch match = tallyDate.match(date);
    if (!match.hasMatch())
        return std::nullopt;
    // Months 01 to 03 belong to the year that began the April before: 20250331 has month 3 and
    // gives 2025 - 1 = 2024, while 20240401 has month 4 and stays 2024.
    return match.captured(1).toInt() - (match.captured(2).toInt() < 4 ? 1 : 0);
}

} // namespace

QByteArray TallyHTTPService::sendRequest(const QString &envelope)
{
    return TallyTransport::post(envelope);
}

// Tells only whether a reply came. Its content is dropped unread, and the reason for a TallyError
// is lost with it, so a caller that needs the reason must call sendRequest itself.
bool TallyHTTPService::checkTallyConnection()
{
    try {
        sendRequest(TallyEnvelope::plain(QStringLiteral("List of Companies")));
        return true;
    } catch (const TallyError &) {
        return false;
    }
}

// Gives year, month and day as eight digits: 1-4-2024, 2024-4-1 and 1/4/2024 all become 20240401.
// Only the separators and the number of parts are looked at; whether the day exists in the
// calendar is not checked.
QString TallyHTTPService::convertToTallyDate(const QString &day)
{
    // Fills one-digit days and months to two places, 4 to 04. Without it the result would be
    // shorter than eight digits, and financialYearOf would find no year in it.
    const auto padded = [](const QString &part) { return part.rightJustified(2, u'0'); };
    if (day.contains(u'-')) {
        const QStringList parts = day.split(u'-');
        if (parts.size() == 3) {
            // A first part of four characters marks the year-first form; otherwise the year is
            // taken from the last part.
            if (parts[0].size() == 4)
                return parts[0] + padded(parts[1]) + padded(parts[2]);
            return parts[2] + padded(parts[1]) + padded(parts[0]);
        }
    }
    // With slashes the day must come first and the year last; there is no test for a leading year
    // as there is for dashes.
    if (day.contains(u'/')) {
        const QStringList parts = day.split(u'/');
        if (parts.size() == 3)
            return parts[2] + padded(parts[1]) + padded(parts[0]);
    }
    // A text in none of these forms comes back unchanged, so a day that is already 20240401 may be
    // converted again without harm.
    return day;
}

// Asks for the Voucher Register and, when that gives 10 vouchers or fewer, for the List of
// Vouchers too, keeping the larger result. With 4 from the first and 7 from the second, the 7 are
// returned; with 4 and 4, the first result stays. Both reports cover the same days, so their lists
// are never added together, which would count vouchers twice.
Row TallyHTTPService::fetchVouchers(const QString &firstDay, const QString &lastDay)
{
    const QString from = convertToTallyDate(firstDay);
    const QString to = convertToTallyDate(lastDay);
    Console::print(QStringLiteral("📅 Fetching vouchers: %1 to %2").arg(firstDay, lastDay));
    try {
        // An exception from this first request or from the native parser goes to the outer
        // handler, and the second report is not tried. A reply whose XML does not read comes back
        // as a failure Row instead, and then the second report is tried.
        Row result = parseVouchersResponse(
            sendRequest(TallyEnvelope::dated(
                QStringLiteral("Voucher Register"), from, to, Variable::ExportFormat)),
            firstDay);
        // Eleven vouchers or more are accepted at once. A small number may be the true one, so it
        // only leads to a second request and is not treated as an error.
        if (succeeded(result) && countOf(result) > 10) {
            Console::done(QStringLiteral("%1 vouchers loaded").arg(countOf(result)));
        } else {
            Console::warning(QStringLiteral("Low voucher count (%1), trying TDL approach...")
                                 .arg(countOf(result)));
            Console::progress(QStringLiteral("Trying List of Vouchers approach..."));
            Row second;
            // The inner try keeps a failed second request from throwing away vouchers that the
            // first one already gave.
            try {
                const QByteArray reply = sendRequest(
                    TallyEnvelope::dated(QStringLiteral("List of Vouchers"), from, to));
                second = rejected(reply)
                    ? failure(QStringLiteral("Tally rejected the List of Vouchers report"))
                    : parseVouchersResponse(reply, firstDay);
            } catch (const std::exception &e) {
                second = failure(textOf(e));
            }
            // The second report stands in only where it reads more than the first one did.
            if (succeeded(second) && (!succeeded(result) || countOf(second) > countOf(result))) {
                Console::done(QStringLiteral("TDL Fallback: %1 vouchers").arg(countOf(second)));
                result = second;
            } else {
                Console::failure(QStringLiteral("TDL gave no more, using original result"));
                // Neither reply could be read: that is no empty year.
                if (!succeeded(result))
                    return second;
            }
        }
        // Used for the printed line only. Vouchers without a type share one empty entry, so they
        // add one to the number of types however many they are.
        QSet<QString> types;
        for (const QVariant &voucher : result.value(QStringLiteral("vouchers")).toList())
            types.insert(voucher.toMap().value(QStringLiteral("voucher_type")).toString());
        Console::print(
            QStringLiteral("📊 %1 voucher types, %2 total").arg(types.size()).arg(countOf(result)));
        return result;
    } catch (const std::exception &e) {
        Console::failure(QStringLiteral("Voucher fetch failed: ") + textOf(e));
        return failure(textOf(e));
    }
}

// firstDay matters only where the XML reply holds period data instead of vouchers: it tells which
// financial year the periods belong to. With an answer from the native parser it is not used.
Row TallyHTTPService::parseVouchersResponse(const QByteArray &reply, const QString &firstDay)
{
    // An empty native list is still an answer and gives success with count 0; the XML is walked
    // only when there is no list at all.
    if (auto native = nativeRecords(reply, QStringLiteral("vouchers")))
        return success(QStringLiteral("vouchers"), *native);
    try {
        TallyXmlWalker walker;
        TallyVoucherReader reader;
        reader.attach(walker);
        walker.walk(reply);
        // This can be asked only after the walk, since it depends on what the whole reply
        // contained.
        if (!reader.periodsOnly())
            return success(QStringLiteral("vouchers"), reader.takeVouchers());
        const RowList periods = reader.periods(financialYearOf(firstDay));
        Console::done(QStringLiteral("Created %1 vouchers from period data").arg(periods.size()));
        return success(QStringLiteral("vouchers"), periods);
    } catch (const std::exception &e) {
        return failure(QStringLiteral("Failed to parse vouchers: ") + causeOf(e));
    }
}

namespace {

// Sales, purchases or receipts among the vouchers of one report, each as `shape` makes it.
Row narrowVouchers(const QString &envelope, const QString &firstDay, const QString &key,
    const QString &unreadable, const QString &line, const std::function<Row(const Row &)> &shape)
{
    // The vouchers are not filtered here: each one in the reply becomes a record, so the envelope
    // alone decides which kinds are included.
    try {
        const Row parsed = TallyHTTPService::parseVouchersResponse(
            TallyHTTPService::sendRequest(envelope), firstDay);
        // The caller's own text replaces the parser's message, so the cause of an unreadable reply
        // does not reach the result. Errors thrown on the way, such as a failed request, do keep
        // their cause.
        if (!succeeded(parsed))
            return failure(unreadable);
        RowList records;
        for (const Row &voucher : recordsOf(parsed, QStringLiteral("vouchers")))
            records.append(shape(voucher));
        Console::print(line.arg(records.size()));
        return success(key, records);
    } catch (const std::exception &e) {
        return failure(textOf(e));
    }
}

// The members that sales, purchases and receipts share. The party is the text the caller passes,
// not one read from the voucher, and only its key differs: "account", "supplier" or "party".
// "created_at" is the local time of reading, so the same voucher fetched twice differs in that
// member.
Row shortRecord(const Row &voucher, const QString &partyKey, const QString &party)
{
    return {{QStringLiteral("voucher_number"), voucher.value(QStringLiteral("voucher_number"))},
        {QStringLiteral("voucher_date"), voucher.value(QStringLiteral("voucher_date"))},
        {partyKey, party},
        {QStringLiteral("total_amount"), voucher.value(QStringLiteral("total_amount"), 0.0)},
        {QStringLiteral("status"), QStringLiteral("completed")},
        {QStringLiteral("created_at"), QDateTime::currentDateTime().toString(Qt::ISODate)}};
}

} // namespace

Row TallyHTTPService::fetchSales(const QString &firstDay, const QString &lastDay)
{
    return narrowVouchers(
        TallyEnvelope::dated(QStringLiteral("Daybook"), firstDay, lastDay, Variable::SalesVouchers),
        firstDay, QStringLiteral("sales"), QStringLiteral("Failed to parse sales vouchers"),
        QStringLiteral("📊 Sales: %1 found"), [](const Row &voucher) {
            Row sale
                = shortRecord(voucher, QStringLiteral("account"), QStringLiteral("Cash Customer"));
            // The defaults apply only where the voucher lacks the key; a value that is present but
            // empty is passed on as it is.
            sale.insert(QStringLiteral("party_name"),
                voucher.value(QStringLiteral("party_name"), QStringLiteral("N/A")));
            sale.insert(QStringLiteral("item_name"),
                voucher.value(QStringLiteral("item_name"), QStringLiteral("N/A")));
            sale.insert(QStringLiteral("quantity"), voucher.value(QStringLiteral("quantity"), 1.0));
            sale.insert(QStringLiteral("rate"), voucher.value(QStringLiteral("rate"), 0.0));
            sale.insert(QStringLiteral("gst_rate"), voucher.value(QStringLiteral("gst_rate"), 0.0));
            return sale;
        });
}

// Purchases carry the shared members alone; the supplier is the fixed text below, and the
// voucher's party name is not passed on.
Row TallyHTTPService::fetchPurchases(const QString &firstDay, const QString &lastDay)
{
    return narrowVouchers(
        TallyEnvelope::dated(QStringLiteral("Purchase Register"), firstDay, lastDay), firstDay,
        QStringLiteral("purchases"), QStringLiteral("Failed to parse purchase vouchers"),
        QStringLiteral("🛒 Purchases: %1 found"), [](const Row &voucher) {
            return shortRecord(
                voucher, QStringLiteral("supplier"), QStringLiteral("Cash Supplier"));
        });
}

// Receipts have no report of their own here. They are picked from fetchVouchers, and so also gain
// from its second report when the first gives few vouchers.
Row TallyHTTPService::fetchReceipts(const QString &firstDay, const QString &lastDay)
{
    const Row vouchers = fetchVouchers(firstDay, lastDay);
    if (!succeeded(vouchers))
        return failure(QStringLiteral("Failed to fetch vouchers"));
    RowList receipts;
    for (const Row &voucher : recordsOf(vouchers, QStringLiteral("vouchers"))) {
        // The whole type must match, in any letter case: Receipt and RECEIPT pass, while Receipt
        // Note does not.
        if (voucher.value(QStringLiteral("voucher_type")).toString().toLower()
            != QStringLiteral("receipt"))
            continue;
        Row receipt = shortRecord(voucher, QStringLiteral("party"), QStringLiteral("Cash Party"));
        receipt.insert(QStringLiteral("narration"), QString());
        receipts.append(receipt);
    }
    Console::print(QStringLiteral("🧾 Receipts: %1 found").arg(receipts.size()));
    return success(QStringLiteral("receipts"), receipts);
}

// The handler is needed for the reading as well as for the request, because parseCompanyResponse
// lets its errors through.
Row TallyHTTPService::fetchCompanyInfo()
{
    Console::print(QStringLiteral("🏢 Fetching company data..."));
    try {
        return parseCompanyResponse(sendRequest(TallyEnvelope::plain(kListOfAccounts)));
    } catch (const std::exception &e) {
        Console::failure(QStringLiteral("Fallback company fetch failed: ") + textOf(e));
        return failure(textOf(e));
    }
}

// Unlike the parse methods that return lists, this one throws when the reply does not read, so a
// direct caller must be ready to catch.
Row TallyHTTPService::parseCompanyResponse(const QByteArray &reply)
{
    Row members;
    const std::optional<Row> native
        = TallyXMLParserFFI::isAvailable() ? TallyXMLParserFFI::parseTallyXML(reply) : std::nullopt;
    const QVariant entry = native ? native->value(QStringLiteral("company")) : QVariant();
    // Both ways of reading end in the same member names, so companyMap can fill the gaps without
    // knowing which of them was used. A native answer without a company leads to the XML walk.
    if (!entry.isNull()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            throw TallyError(QStringLiteral("The native parser gave no company object"));
        members = entry.toMap();
    } else {
        TallyXmlWalker walker;
        TallyCompanyReader reader;
        reader.attach(walker);
        walker.walk(reply);
        members = reader.members();
    }
    // This result holds a single map and no "count", so countOf would give 0 for it even though it
    // succeeded.
    return {{QStringLiteral("success"), true},
        {QStringLiteral("company"), TallyCompanyReader::companyMap(members)}};
}

Row TallyHTTPService::fetchLedgers()
{
    try {
        return parseLedgersResponse(sendRequest(TallyEnvelope::plain(kListOfAccounts)));
    } catch (const std::exception &e) {
        return failure(textOf(e));
    }
}

// Reads the ledgers by either parser and then leaves out the names in the settings. Given 10
// ledgers, two of them Cash and Profit & Loss A/c, the default setting returns 8.
Row TallyHTTPService::parseLedgersResponse(const QByteArray &reply)
{
    // Declared before the branch because the two lambdas hold it by reference: one hooks it to the
    // walker, the other takes the ledgers from it after the walk.
    TallyAccountReader reader;
    Row result;
    if (auto native = nativeRecords(reply, QStringLiteral("ledgers")))
        result = success(QStringLiteral("ledgers"), *native);
    else
        result = readReply(
            reply, QStringLiteral("ledgers"), QStringLiteral("ledgers"),
            [&](TallyXmlWalker &walker) { reader.attachLedgers(walker); },
            [&] { return reader.takeLedgers(); });
    if (!succeeded(result))
        return result;
    // The same ledgers are left out whichever way the reply was read.
    const QStringList skipped = TallyConnection::fromSettings().skippedLedgers;
    RowList kept;
    // Names are compared whole and with their letter case, so skipping Cash leaves Cash Sales in
    // the list.
    for (const Row &ledger : recordsOf(result, QStringLiteral("ledgers")))
        if (!skipped.contains(ledger.value(QStringLiteral("accountName")).toString()))
            kept.append(ledger);
    // The result is built anew so that its count matches the ledgers kept, not those read.
    return success(QStringLiteral("ledgers"), kept);
}

Row TallyHTTPService::fetchGroups()
{
    try {
        const Row result = parseGroupsResponse(sendRequest(TallyEnvelope::plain(kListOfAccounts)));
        Console::print(QStringLiteral("📁 %1 groups loaded").arg(countOf(result)));
        return result;
    } catch (const std::exception &e) {
        return failure(textOf(e));
    }
}

Row TallyHTTPService::parseGroupsResponse(const QByteArray &reply)
{
    if (auto native = nativeRecords(reply, QStringLiteral("groups")))
        return success(QStringLiteral("groups"), *native);
    TallyAccountReader reader;
    return readReply(
        reply, QStringLiteral("groups"), QStringLiteral("groups"),
        [&](TallyXmlWalker &walker) { reader.attachGroups(walker); },
        [&] { return reader.takeGroups(); });
}

// Tries four reports with plain requests and then the master data, so a single call may use
// sendRequest five times before it returns.
Row TallyHTTPService::fetchItems()
{
    return runCascade({{QStringLiteral("Stock Summary"), QStringLiteral("Stock Items"),
                           QStringLiteral("List of Stock Items"), QStringLiteral("Inventory")},
        plainRequest(), parseItemsResponse, QStringLiteral("📦"),
        [](int count, const QString &) { return QStringLiteral("%1 items found").arg(count); },
        QStringLiteral("No stock reports, checking master data..."), extractItemsFromMasterData});
}

Row TallyHTTPService::parseItemsResponse(const QByteArray &reply)
{
    if (auto native = nativeRecords(reply, QStringLiteral("items")))
        return success(QStringLiteral("items"), *native);
    TallyStockReader reader;
    return readReply(
        reply, QStringLiteral("items"), QStringLiteral("items"),
        [&](TallyXmlWalker &walker) { reader.attachItems(walker); },
        [&] { return reader.takeItems(); });
}

// The last resort of fetchItems: it walks the full list of accounts with a different hook,
// attachMasterItems, from the one parseItemsResponse uses.
Row TallyHTTPService::extractItemsFromMasterData()
{
    try {
        TallyXmlWalker walker;
        TallyStockReader reader;
        reader.attachMasterItems(walker);
        walker.walk(sendRequest(TallyEnvelope::plain(kListOfAccounts)));
        Console::print(
            QStringLiteral("📦 Found %1 STOCKITEM in master data").arg(reader.itemElements()));
        const RowList items = reader.takeItems();
        Console::done(QStringLiteral("Extracted %1 items from master data").arg(items.size()));
        // An empty list is still a success here. fetchItems can thus return success with count 0,
        // which means that Tally answered but no item was found.
        return success(QStringLiteral("items"), items);
    } catch (const std::exception &e) {
        Console::failure(QStringLiteral("Master data extraction failed: ") + causeOf(e));
        return failure(QStringLiteral("No stock items found: ") + textOf(e));
    }
}

// When no report gives units, they are derived from the items, and that starts the item cascade
// within this one.
Row TallyHTTPService::fetchUnits()
{
    return runCascade({{QStringLiteral("List of Units"), QStringLiteral("Units of Measure"),
                           QStringLiteral("Stock Summary")},
        plainRequest(), parseUnitsResponse, QStringLiteral("📏"), foundFrom(QStringLiteral("units")),
        QStringLiteral("No units reports, extracting from items..."), extractUnitsFromItems});
}

Row TallyHTTPService::parseUnitsResponse(const QByteArray &reply)
{
    if (auto native = nativeRecords(reply, QStringLiteral("units")))
        return success(QStringLiteral("units"), *native);
    TallyStockReader reader;
    return readReply(
        reply, QStringLiteral("units"), QStringLiteral("units"),
        [&](TallyXmlWalker &walker) { reader.attachUnits(walker); },
        [&] {
            // Printed inside take() because the element counts are complete only after the walk.
            // They help to tell a reply without unit elements from one whose elements gave no
            // records.
            Console::print(QStringLiteral("📏 Found %1 UNIT, %2 UOM, %3 STOCKITEM elements")
                               .arg(reader.unitElements())
                               .arg(reader.uomElements())
                               .arg(reader.stockItemElements()));
            return reader.takeUnits();
        });
}

// fetchItems runs its own cascade, so when nothing is found a single fetchUnits call can come to
// eight uses of sendRequest: three unit reports, four item reports and the master data.
Row TallyHTTPService::extractUnitsFromItems()
{
    const Row items = fetchItems();
    if (!succeeded(items))
        return failure(QStringLiteral("Could not fetch items for units"));
    const RowList units = TallyStockReader::unitsOfItems(recordsOf(items, QStringLiteral("items")));
    Console::done(QStringLiteral("Extracted %1 units from items data").arg(units.size()));
    return success(QStringLiteral("units"), units);
}

// The reports themselves are asked for without dates; the two days serve only the fallback, which
// reads the vouchers between them.
Row TallyHTTPService::fetchGodowns(const QString &firstDay, const QString &lastDay)
{
    Console::print(QStringLiteral("🏭 Starting godowns fetch..."));
    return runCascade({{QStringLiteral("List of Godowns"), QStringLiteral("Godown Summary"),
                           QStringLiteral("Stock Summary"), kListOfAccounts},
        plainRequest(), parseGodownsResponse, QStringLiteral("🏭"),
        foundFrom(QStringLiteral("godowns")),
        QStringLiteral("No godown reports, extracting from voucher data..."),
        [firstDay, lastDay] { return extractGodownsFromVouchers(firstDay, lastDay); }});
}

// The native parser is not asked for godowns, so this reply is always read with the XML walker.
Row TallyHTTPService::parseGodownsResponse(const QByteArray &reply)
{
    TallyStockReader reader;
    return readReply(
        reply, QStringLiteral("godowns"), QStringLiteral("godowns"),
        [&](TallyXmlWalker &walker) { reader.attachGodowns(walker, true); },
        [&] { return reader.takeGodowns(); });
}

// Reads the register's XML itself instead of calling fetchVouchers, because the godown names are
// gathered by a reader hooked to the walker and not from finished voucher records.
Row TallyHTTPService::extractGodownsFromVouchers(const QString &firstDay, const QString &lastDay)
{
    Console::print(QStringLiteral("🏭 Extracting godowns from voucher data..."));
    try {
        TallyXmlWalker walker;
        TallyStockReader reader;
        reader.attachGodowns(walker, false);
        // Both days are brought to eight digits first, 1-4-2024 to 20240401, as fetchVouchers does
        // for the same report.
        walker.walk(sendRequest(TallyEnvelope::dated(QStringLiteral("Voucher Register"),
            convertToTallyDate(firstDay), convertToTallyDate(lastDay), Variable::ExportFormat)));
        Console::print(
            QStringLiteral("🏭 Found %1 GODOWNNAME in vouchers").arg(reader.godownNameElements()));
        const RowList godowns = reader.takeGodowns();
        Console::done(QStringLiteral("Extracted %1 godowns from voucher data").arg(godowns.size()));
        return success(QStringLiteral("godowns"), godowns);
    } catch (const std::exception &e) {
        Console::failure(QStringLiteral("Voucher godown extraction failed: ") + causeOf(e));
        return failure(QStringLiteral("No godowns found: ") + textOf(e));
    }
}

// The list of accounts stands last among the reports and is requested once more by the fallback.
// The two readings differ: parseEmployeesResponse uses employees(), the fallback
// masterEmployees().
Row TallyHTTPService::fetchEmployees()
{
    return runCascade({{QStringLiteral("List of Employees"), QStringLiteral("Employee List"),
                           QStringLiteral("Payroll Register"),
                           QStringLiteral("Attendance Register"), kListOfAccounts},
        plainRequest(), parseEmployeesResponse, QStringLiteral("👥"),
        foundFrom(QStringLiteral("employees")),
        QStringLiteral("No employee reports, extracting from master data..."),
        extractEmployeesFromMasterData});
}

// Printing the element counts beside the result shows which kinds of element the reply held, even
// when no employee came out of them.
Row TallyHTTPService::parseEmployeesResponse(const QByteArray &reply)
{
    try {
        const TallyPayrollReader::Employees found = TallyPayrollReader::employees(reply);
        Console::print(
            QStringLiteral("👥 Found %1 EMPLOYEE, %2 EMP, %3 LEDGER, %4 DSPACCNAME elements")
                .arg(found.employeeElements)
                .arg(found.empElements)
                .arg(found.ledgerElements)
                .arg(found.rowElements));
        return success(QStringLiteral("employees"), found.records);
    } catch (const std::exception &e) {
        return failure(QStringLiteral("Failed to parse employees: ") + causeOf(e));
    }
}

// Its errors must end here as a failure Row, since runCascade calls the fallback outside its own
// try.
Row TallyHTTPService::extractEmployeesFromMasterData()
{
    try {
        const TallyPayrollReader::Employees found = TallyPayrollReader::masterEmployees(
            sendRequest(TallyEnvelope::plain(kListOfAccounts)));
        Console::print(QStringLiteral("👥 Found %1 EMPLOYEE, %2 LEDGER elements in master data")
                           .arg(found.employeeElements)
                           .arg(found.ledgerElements));
        Console::done(
            QStringLiteral("Extracted %1 employees from master data").arg(found.records.size()));
        return success(QStringLiteral("employees"), found.records);
    } catch (const std::exception &e) {
        return failure(QStringLiteral("Failed to extract employees: ") + textOf(e));
    }
}

// A single report with no fallback: an empty register is returned as success with count 0, and a
// parser's failure is passed on unchanged.
Row TallyHTTPService::fetchAttendanceRegister(const QString &firstDay, const QString &lastDay)
{
    try {
        const Row result = parseAttendanceResponse(sendRequest(
            TallyEnvelope::dated(QStringLiteral("Attendance Register"), firstDay, lastDay)));
        Console::print(QStringLiteral("📅 %1 attendance records loaded").arg(countOf(result)));
        return result;
    } catch (const std::exception &e) {
        return failure(textOf(e));
    }
}

Row TallyHTTPService::parseAttendanceResponse(const QByteArray &reply)
{
    try {
        return success(QStringLiteral("attendanceRecords"), TallyPayrollReader::attendance(reply));
    } catch (const std::exception &e) {
        return failure(QStringLiteral("Failed to parse attendance: ") + causeOf(e));
    }
}

// Each report is asked for with the two days, so this cascade brings its own envelope function in
// place of plainRequest(). The same days go on to the voucher fallback.
Row TallyHTTPService::fetchPayrollSummary(const QString &firstDay, const QString &lastDay)
{
    return runCascade({{QStringLiteral("Payroll Summary"), QStringLiteral("Salary Register"),
                           QStringLiteral("Employee Summary")},
        [firstDay, lastDay](
            const QString &report) { return TallyEnvelope::dated(report, firstDay, lastDay); },
        parsePayrollSummaryResponse, QStringLiteral("💰"),
        foundFrom(QStringLiteral("payroll records")),
        QStringLiteral("No payroll reports, extracting from voucher data..."),
        [firstDay, lastDay] { return extractPayrollFromVouchers(firstDay, lastDay); }});
}

Row TallyHTTPService::parsePayrollSummaryResponse(const QByteArray &reply)
{
    try {
        return success(QStringLiteral("payrollRecords"), TallyPayrollReader::payroll(reply));
    } catch (const std::exception &e) {
        return failure(QStringLiteral("Failed to parse payroll summary: ") + causeOf(e));
    }
}

// Goes through fetchVouchers, so the small-count rule there applies here too and a second voucher
// report may be requested.
Row TallyHTTPService::extractPayrollFromVouchers(const QString &firstDay, const QString &lastDay)
{
    const Row vouchers = fetchVouchers(firstDay, lastDay);
    if (!succeeded(vouchers))
        return failure(QStringLiteral("Could not fetch vouchers for payroll"));
    // The records use the same key as parsePayrollSummaryResponse, so a caller of
    // fetchPayrollSummary need not know which way they were found.
    return success(QStringLiteral("payrollRecords"),
        TallyPayrollReader::payrollOfVouchers(recordsOf(vouchers, QStringLiteral("vouchers"))));
}

// As with employees, the list of accounts is read twice when nothing is found, but costCentres
// gets true for a report of the cascade and false in the fallback.
Row TallyHTTPService::fetchCostCenters()
{
    return runCascade({{QStringLiteral("List of Cost Centres"),
                           QStringLiteral("Cost Centre Summary"), kListOfAccounts},
        plainRequest(), parseCostCentersResponse, QStringLiteral("🏢"),
        foundFrom(QStringLiteral("cost centers")),
        QStringLiteral("No cost center reports, extracting from master data..."),
        extractCostCentersFromMasterData});
}

Row TallyHTTPService::parseCostCentersResponse(const QByteArray &reply)
{
    try {
        return success(QStringLiteral("costCenters"), TallyPayrollReader::costCentres(reply, true));
    } catch (const std::exception &e) {
        return failure(QStringLiteral("Failed to parse cost centers: ") + causeOf(e));
    }
}

// Catches its own errors for runCascade's sake, and their text becomes the final result of
// fetchCostCenters, as no further source follows.
Row TallyHTTPService::extractCostCentersFromMasterData()
{
    try {
        return success(QStringLiteral("costCenters"),
            TallyPayrollReader::costCentres(
                sendRequest(TallyEnvelope::plain(kListOfAccounts)), false));
    } catch (const std::exception &e) {
        return failure(QStringLiteral("Failed to extract cost centers: ") + textOf(e));
    }
}

// Reads everything and stores nothing: the result holds only the total and a message, and the
// fetched records are dropped on return. It is all or nothing, so a failure of any of the three
// fetches fails the whole call.
Row TallyHTTPService::syncAllData(const QString &firstDay, const QString &lastDay)
{
    Console::print(QStringLiteral("🚀 Starting sync..."));
    Console::print(QStringLiteral("🔍 Checking connection..."));
    // Checked first so that an absent server gives one clear message naming the port, before three
    // separate fetches fail one by one.
    if (!checkTallyConnection()) {
        Console::failure(QStringLiteral("Connection failed"));
        return failure(
            QStringLiteral("Cannot connect to Tally. Make sure Tally Prime is running on port %1.")
                .arg(TallyConnection::fromSettings().port));
    }
    Console::done(QStringLiteral("Connected"));
    Console::print(QStringLiteral("📥 Fetching data..."));
    // Sales, purchases and receipts are among these vouchers already: each record counts once.
    const Row groups = fetchGroups();
    // Comes without the ledgers named in the settings, so those are missing from the total as
    // well.
    const Row ledgers = fetchLedgers();
    const Row vouchers = fetchVouchers(firstDay, lastDay);
    // All three fetches have run by this point, even if the first one failed. An empty but
    // readable list passes this test and simply adds 0.
    if (!succeeded(groups) || !succeeded(ledgers) || !succeeded(vouchers)) {
        Console::failure(QStringLiteral("Fetch failed"));
        return failure(QStringLiteral("Failed to fetch data from Tally"));
    }
    const Row result = countRecords(recordsOf(groups, QStringLiteral("groups")),
        recordsOf(ledgers, QStringLiteral("ledgers")),
        recordsOf(vouchers, QStringLiteral("vouchers")));
    Console::done(QStringLiteral("Sync complete: %1 records")
                      .arg(result.value(QStringLiteral("totalImported")).toInt()));
    return result;
}

// Works on the lists alone and sends no request. With 5 groups, 20 ledgers and 100 vouchers, one
// of them with a number as its type, the total is 124.
Row TallyHTTPService::countRecords(
    const RowList &groups, const RowList &ledgers, const RowList &vouchers)
{
    // Groups and ledgers count in full at once; vouchers are added one by one below, because some
    // may be passed over.
    int total = groups.size() + ledgers.size();
    if (!groups.isEmpty())
        Console::print(QStringLiteral("📁 Groups: %1").arg(groups.size()));
    if (!ledgers.isEmpty())
        Console::print(QStringLiteral("📊 Ledgers: %1").arg(ledgers.size()));
    if (!vouchers.isEmpty())
        Console::print(QStringLiteral("📜 Vouchers: %1").arg(vouchers.size()));
    for (const Row &voucher : vouchers) {
        const QVariant type = voucher.value(QStringLiteral("voucher_type"));
        // A voucher with no type at all is counted. Only a type that is present and not a text
        // excludes it, with a printed line naming the voucher.
        if (type.isValid() && type.typeId() != QMetaType::QString) {
            Console::failure(QStringLiteral("Voucher %1: its type is not a text")
                                 .arg(voucher.value(QStringLiteral("voucher_number")).toString()));
            continue;
        }
        ++total;
    }
    Console::done(QStringLiteral("Count complete: %1 records").arg(total));
    // "totalImported" is the number of records read, and the message says outright that none was
    // stored.
    return {{QStringLiteral("success"), true}, {QStringLiteral("totalImported"), total},
        {QStringLiteral("message"),
            QStringLiteral("Read %1 records from Tally; nothing was stored in the books")
                .arg(total)}};
}

} // namespace torvane
