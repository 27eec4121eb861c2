/*
 * Reads sales and sales returns from a Busy XML export into row maps, and saves the sales through
 * the sales service. Both kinds share the header and item line readers, and a record without a
 * voucher number is dropped. For saving, importSale checks the row, then lets mapBusySaleToService
 * build the service's arguments, which also creates missing products and sundry accounts. The
 * transporter, the voucher and the import key follow in the same atomic step. Returns are parsed
 * here but take no part in importSalesUsingNewService.
 */
#include "busy_sales_import.h"

#include "busy_date.h"
#include "busy_import_run.h"
#include "busy_product_import.h"
#include "busy_record.h"
#include "busy_text.h"
#include "core/console.h"
#include "core/number_text.h"
#include "services/masters/transport_service.h"
#include "services/trade/sales_service.h"

#include <QRegularExpression>

namespace torvane {

namespace {

// Cut away before header fields are read, because these blocks can repeat the header's tags.
// OrgSalePurcDet has a VchNo of its own, that of the original sale, which could otherwise be taken
// for the number of the return.
const QStringList kSaleInnerBlocks {QStringLiteral("ItemEntries"), QStringLiteral("ItemDetail"),
    QStringLiteral("BillSundries"), QStringLiteral("BillingDetails"),
    QStringLiteral("OrgSalePurcDet")};

// A missing key is read as an empty text, the same as a key with an empty value.
double number(const Row &map, const char *key)
{
    return NumberText::read(map.value(QLatin1String(key)).toString());
}

// Number, party, date and total, shared by sales and their returns.
Row headerOf(QStringView header)
{
    const QString number = BusyText::value(header, QStringLiteral("VchNo"));
    // field tells a missing tag from one that is present, so the cash account is used only when
    // the sale names no party at all.
    const auto party = BusyText::field(header, QStringLiteral("MasterName1"));
    const QString account = party ? BusyText::accountName(*party) : QStringLiteral("Cash Customer");
    const QString date = BusyText::value(header, QStringLiteral("Date"));
    const QString total
        = BusyText::value(header, QStringLiteral("tmpTotalAmt"), QStringLiteral("0"));
    // Each value is stored under the export's tag and under the name the savers use, so importSale
    // can ask for either. A missing number is left empty here; the callers decide to drop the
    // record.
    return {
        {QStringLiteral("VchNo"), number},
        {QStringLiteral("voucher_number"), number},
        {QStringLiteral("MasterName1"), account},
        {QStringLiteral("account"), account},
        {QStringLiteral("Date"), date},
        {QStringLiteral("voucher_date"), date},
        {QStringLiteral("tmpTotalAmt"), total},
        {QStringLiteral("total_amount"), total},
    };
}

// Lines are searched through the whole sale and not just inside ItemEntries. The name falls back
// from ItemName to MasterName2 and then to a fixed text, so a line without any name still gets
// one.
QVariantList itemLinesOf(QStringView sale, bool withTax)
{
    QVariantList out;
    for (const QStringView line : BusyText::blocks(sale, QStringLiteral("ItemDetail"))) {
        Row item {
            {QStringLiteral("ItemName"),
                BusyText::firstValue(line,
                    {QStringLiteral("ItemName"), QStringLiteral("MasterName2")},
                    QStringLiteral("Unknown Item"))},
            {QStringLiteral("Qty"),
                BusyText::value(line, QStringLiteral("Qty"), QStringLiteral("0"))},
            {QStringLiteral("Price"),
                BusyText::value(line, QStringLiteral("Price"), QStringLiteral("0"))},
            {QStringLiteral("Amount"),
                BusyText::value(line, QStringLiteral("Amount"), QStringLiteral("0"))},
            {QStringLiteral("Description1"), BusyText::value(line, QStringLiteral("Description1"))},
            {QStringLiteral("tmpSrNo"), BusyText::value(line, QStringLiteral("tmpSrNo"))},
        };
        // Asked for by saleReturnOf alone. Lines of ordinary sales do not have these keys, so a
        // reader of both kinds must allow for their absence.
        if (withTax) {
            item.insert(QStringLiteral("GstRt"),
                BusyText::value(line, QStringLiteral("GstRt"), QStringLiteral("0")));
            item.insert(QStringLiteral("CgstAmount"),
                BusyText::value(line, QStringLiteral("CgstAmount"), QStringLiteral("0")));
        }
        out.append(item);
    }
    return out;
}

// Joined unescaped into one pattern by isBillSundry and matched against a lower-case name. A new
// entry must therefore be in lower case and free of characters that have a meaning in a regular
// expression.
const QStringList kSundryWords {QStringLiteral("rounded off"), QStringLiteral("round off"),
    QStringLiteral("discount"), QStringLiteral("freight"), QStringLiteral("forwarding"),
    QStringLiteral("packing"), QStringLiteral("loading"), QStringLiteral("unloading"),
    QStringLiteral("transport"), QStringLiteral("delivery"), QStringLiteral("insurance"),
    QStringLiteral("handling"), QStringLiteral("tax collected"), QStringLiteral("tcs"),
    QStringLiteral("tds"), QStringLiteral("development tax"), QStringLiteral("cess"),
    QStringLiteral("surcharge"), QStringLiteral("additional tax"), QStringLiteral("service charge"),
    QStringLiteral("processing fee"), QStringLiteral("documentation"), QStringLiteral("commission"),
    QStringLiteral("brokerage")};

} // namespace

Row BusySalesImport::saleOf(QStringView sale)
{
    const QString header = BusyText::outside(sale, kSaleInnerBlocks);
    Row out = headerOf(header);
    // The empty row tells parseSalesFromXml to leave this sale out, since a sale without a number
    // could be neither checked for duplicates nor saved.
    if (out.value(QStringLiteral("VchNo")).toString().isEmpty())
        return {};
    out.insert(QStringLiteral("ItemEntries"), itemLinesOf(sale, false));
    // Unlike the purchase reader, this one has no fallback to plain charge fields: without a
    // BillSundries block the list is stored empty.
    QVariantList sundries;
    if (const auto block = BusyText::firstBlock(sale, QStringLiteral("BillSundries"))) {
        for (const QStringView line : BusyText::blocks(*block, QStringLiteral("BSDetail")))
            sundries.append(Row {
                {QStringLiteral("Name"),
                    BusyText::accountName(BusyText::fieldOr(
                        line, QStringLiteral("BSName"), QStringLiteral("Unknown")))},
                {QStringLiteral("Amount"),
                    BusyText::value(line, QStringLiteral("Amt"), QStringLiteral("0"))},
            });
    }
    out.insert(QStringLiteral("BillSundryEntries"), sundries);
    // Exports differ in where they put the broker, so the tags are tried in order. The fixed "N/A"
    // is an ordinary text to later readers, and mapBusySaleToService passes it on as the broker's
    // name.
    out.insert(QStringLiteral("broker"),
        BusyText::firstValue(header,
            {QStringLiteral("BrokerName"), QStringLiteral("Broker"), QStringLiteral("MasterName3"),
                QStringLiteral("BrokerMaster"), QStringLiteral("BrokerCode")},
            QStringLiteral("N/A")));
    // ensureTransportExists compares with this exact "N/A" to tell that a sale has no transporter;
    // change the text in both places or a transporter of that name would be created.
    out.insert(QStringLiteral("transport"),
        BusyText::firstValue(header, {QStringLiteral("TransportName"), QStringLiteral("Transport")},
            QStringLiteral("N/A")));
    out.insert(QStringLiteral("grDate"), BusyText::value(header, QStringLiteral("GrDate")));
    out.insert(QStringLiteral("grNo"), BusyText::value(header, QStringLiteral("GRNo")));
    out.insert(QStringLiteral("vehicleNo"), BusyText::value(header, QStringLiteral("VehicleNo")));
    out.insert(QStringLiteral("station"), BusyText::value(header, QStringLiteral("Station")));
    out.insert(QStringLiteral("pinCode"), BusyText::value(header, QStringLiteral("PINCode")));
    out.insert(QStringLiteral("distance"), BusyText::value(header, QStringLiteral("Distance")));
    // Without the block an empty view is searched instead, so the billing fields come out empty
    // and need no check of their own.
    const QStringView billing
        = BusyText::firstBlock(sale, QStringLiteral("BillingDetails")).value_or(QStringView());
    out.insert(QStringLiteral("billingPartyName"),
        BusyText::accountName(BusyText::fieldOr(billing, QStringLiteral("PartyName"), {})));
    out.insert(
        QStringLiteral("billingAddress1"), BusyText::value(billing, QStringLiteral("Address1")));
    out.insert(
        QStringLiteral("billingAddress2"), BusyText::value(billing, QStringLiteral("Address2")));
    out.insert(QStringLiteral("billingGSTNo"), BusyText::value(billing, QStringLiteral("GSTNo")));
    out.insert(QStringLiteral("billingPAN"), BusyText::value(billing, QStringLiteral("ITPAN")));
    out.insert(
        QStringLiteral("billingState"), BusyText::value(billing, QStringLiteral("tmpStateName")));
    // Several spellings of the same field are accepted, and the order of the list decides when
    // more than one is filled. An empty result later switches the e-way bill off in
    // mapBusySaleToService.
    out.insert(QStringLiteral("ewayBillNo"),
        BusyText::firstValue(header,
            {QStringLiteral("Form31No"), QStringLiteral("EWayBillNo"), QStringLiteral("EwayBill"),
                QStringLiteral("EWayNo"), QStringLiteral("EwayNo"),
                QStringLiteral("EWayBillNumber"), QStringLiteral("EwayBillNumber"),
                QStringLiteral("EWBNo"), QStringLiteral("EwbNo")},
            {}));
    out.insert(QStringLiteral("ewayBillDate"),
        BusyText::firstValue(header,
            {QStringLiteral("EWayBillDate"), QStringLiteral("EwayBillDate"),
                QStringLiteral("EWayDate"), QStringLiteral("EwayDate")},
            {}));
    out.insert(QStringLiteral("einvIRN"), BusyText::value(header, QStringLiteral("EInvIRN")));
    out.insert(QStringLiteral("einvAckNo"), BusyText::value(header, QStringLiteral("EInvAckNo")));
    out.insert(
        QStringLiteral("einvAckDate"), BusyText::value(header, QStringLiteral("EInvAckDate")));
    out.insert(QStringLiteral("einvSignedQRCode"),
        BusyText::value(header, QStringLiteral("EInvSignedQRCode")));
    out.insert(QStringLiteral("type"), QStringLiteral("Sale"));
    return out;
}

Row BusySalesImport::saleReturnOf(QStringView sale)
{
    // The view handed to headerOf points into a temporary string. That works because headerOf
    // finishes, and returns texts of its own, before the temporary is destroyed.
    Row out = headerOf(BusyText::outside(sale, kSaleInnerBlocks));
    if (out.value(QStringLiteral("VchNo")).toString().isEmpty())
        return {};
    // Number and date of the sale being returned. They stay empty if the return does not name one,
    // and the return is kept all the same.
    const QStringView original
        = BusyText::firstBlock(sale, QStringLiteral("OrgSalePurcDet")).value_or(QStringView());
    out.insert(
        QStringLiteral("original_voucher_no"), BusyText::value(original, QStringLiteral("VchNo")));
    out.insert(QStringLiteral("original_voucher_date"),
        BusyText::value(original, QStringLiteral("VchDate")));
    out.insert(QStringLiteral("ItemEntries"), itemLinesOf(sale, true));
    // Stored empty so that a return has the same list key as a sale; sundries of a return are not
    // read.
    out.insert(QStringLiteral("BillSundryEntries"), QVariantList());
    out.insert(QStringLiteral("type"), QStringLiteral("Sales Return"));
    return out;
}

BusySalesImport::Records BusySalesImport::parseSalesFromXml(QStringView text)
{
    Records out;
    // When the export has no enclosing Sales block, the whole text is searched, so a bare run of
    // Sale blocks is read too. The returns below follow the same rule with SlRts.
    const QStringView sales = BusyText::firstBlock(text, QStringLiteral("Sales")).value_or(text);
    for (const QStringView sale : BusyText::blocks(sales, QStringLiteral("Sale"))) {
        const Row record = saleOf(sale);
        if (!record.isEmpty())
            out.sales.append(record);
    }
    const QStringView returns = BusyText::firstBlock(text, QStringLiteral("SlRts")).value_or(text);
    for (const QStringView sale : BusyText::blocks(returns, QStringLiteral("SaleReturn"))) {
        const Row record = saleReturnOf(sale);
        if (!record.isEmpty())
            out.salesReturns.append(record);
    }
    // Nothing is printed for a text that has neither sales nor returns.
    if (!out.sales.isEmpty() || !out.salesReturns.isEmpty())
        Console::print(QStringLiteral("📊 Found %1 sales, %2 returns")
                           .arg(out.sales.size())
                           .arg(out.salesReturns.size()));
    return out;
}

bool BusySalesImport::isBillSundry(const QString &name)
{
    // Built on the first call and reused afterwards. The word boundaries make it match whole words
    // anywhere in the name: "Freight Charges" matches, "Discounts" does not, and "Unloading"
    // matches through its own entry rather than through "loading".
    static const QRegularExpression words(
        QStringLiteral("\\b(%1)\\b").arg(kSundryWords.join(QLatin1Char('|'))));
    return words.match(name.trimmed().toLower()).hasMatch();
}

QVariant BusySalesImport::createBillSundryAccountIfNotExists(
    const QString &name, BusyImportRun &run)
{
    // An empty name gives a null id and creates nothing.
    if (name.isEmpty())
        return {};
    // The lookup comes first, so a sundry that recurs on many sales is posted to one account and
    // not to a new one each time.
    if (const auto id = run.accountId(name))
        return *id;
    const qint64 id = run.createAccount(name, QStringLiteral("Indirect Expenses"),
        QStringLiteral("BillSundry"), QStringLiteral("busy_import"));
    // An id of zero or less means that no account was made. It is passed on as null, so that it is
    // not mistaken for a real account.
    return id > 0 ? QVariant(id) : QVariant();
}

void BusySalesImport::ensureTransportExists(const Row &transport, BusyImportRun &run)
{
    const QString name = transport.value(QStringLiteral("transporterName")).toString().trimmed();
    // Three cases need no work: no name, the "N/A" that saleOf writes for a missing transporter,
    // and a transporter the run already has.
    if (name.isEmpty() || name == QLatin1String("N/A") || run.hasTransport(name))
        return;
    TransportService::addTransport(Row {
        {QStringLiteral("transport_name"), name},
        {QStringLiteral("owner_name"), QString()},
        {QStringLiteral("contact"), QString()},
        {QStringLiteral("address"), QString()},
        {QStringLiteral("gst_number"), QString()},
        {QStringLiteral("transport_type"), QStringLiteral("Road Transport")},
        {QStringLiteral("email"), QString()},
        {QStringLiteral("group_name"), QStringLiteral("Transports")},
        {QStringLiteral("bank_details_enabled"), 0},
    });
    // The transporter also needs an account among the creditors. One that exists under the same
    // name is kept, whatever group it is in, so no second account of that name is made.
    if (!run.accountId(name))
        run.createAccount(name, QStringLiteral("Sundry Creditors"), QStringLiteral("Transport"),
            QStringLiteral("sales_import_system"));
    // Lets the hasTransport check above stop a later sale with the same transporter before it adds
    // the name again.
    run.rememberTransport(name);
}

// More than a mapping: it creates missing products and sundry accounts as it goes, so it has to
// run inside the atomic step of importSale.
Row BusySalesImport::mapBusySaleToService(const Row &sale, BusyImportRun &run)
{
    RowList items;
    for (const QVariant &entry : sale.value(QStringLiteral("ItemEntries")).toList()) {
        const Row line = entry.toMap();
        const QString name = BusyRecord::text(line, {"ItemName"});
        const double qty = number(line, "Qty");
        const double price = number(line, "Price");
        double amount = number(line, "Amount");
        // Only an amount of exactly zero is worked out, and only from a positive quantity and
        // price: 4 at 25 gives 100. A negative amount is kept as it is, which differs from the
        // purchase import.
        if (amount == 0 && qty > 0 && price > 0)
            amount = qty * price;
        // The sales service gets the product id as an integer. "42" becomes 42, while an empty id
        // fails the conversion, leaves the flag false and is passed on as null.
        bool whole = false;
        const qlonglong productId
            = BusyProductImport::createProductIfNotExists(name, line, run).toLongLong(&whole);
        // The first key that exists wins, even if its text is empty. Lines made by itemLinesOf
        // have no unit key, so they get PCS, and their quantity_expression comes from
        // Description1.
        items.append(Row {
            {QStringLiteral("product_id"), whole ? QVariant(productId) : QVariant()},
            {QStringLiteral("product_name"), name},
            {QStringLiteral("qty"), qty},
            {QStringLiteral("price"), price},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("unit"),
                BusyRecord::text(line, {"UnitName", "Unit"}, QStringLiteral("PCS"))},
            {QStringLiteral("quantity_terms"),
                BusyRecord::text(line, {"QtyTerms", "QuantityTerms"})},
            {QStringLiteral("quantity_description"),
                BusyRecord::text(line, {"QtyDesc", "QuantityDescription", "Description2"})},
            {QStringLiteral("quantity_expression"),
                BusyRecord::text(
                    line, {"QtyExpr", "QuantityExpression", "Description2", "Description1"})},
        });
    }
    RowList sundries;
    for (const QVariant &entry : sale.value(QStringLiteral("BillSundryEntries")).toList()) {
        const Row line = entry.toMap();
        const QString label = BusyRecord::text(line, {"Name", "BSName"});
        // Without a label there is no account to post to, so such a sundry is left out of the
        // voucher.
        if (label.isEmpty())
            continue;
        const double amount = number(line, "Amount");
        // saleOf does not read a percentage, so zero is passed. The amount keeps its sign beside
        // the flag: -0.40 goes on as -0.40 with isPositive false, and zero counts as positive.
        sundries.append(Row {
            {QStringLiteral("label"), label},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("account_id"), createBillSundryAccountIfNotExists(label, run)},
            {QStringLiteral("percent"), 0.0},
            {QStringLiteral("isPositive"), amount >= 0},
        });
    }
    Row transport;
    // Each pair is the service's name followed by the name in the sale row, so lrNo is filled from
    // grNo and lrDate from grDate. A key the row lacks gives an empty text.
    for (const auto &[key, from] :
        std::initializer_list<std::pair<const char *, const char *>> {{"brokerName", "broker"},
            {"transporterName", "transport"}, {"vehicleNo", "vehicleNo"}, {"lrNo", "grNo"},
            {"lrDate", "grDate"}, {"pinCode", "pinCode"}, {"distance", "distance"},
            {"billingPartyName", "billingPartyName"}, {"billingAddress1", "billingAddress1"},
            {"billingAddress2", "billingAddress2"}, {"billingGSTNo", "billingGSTNo"},
            {"billingPAN", "billingPAN"}, {"billingState", "billingState"}})
        transport.insert(QLatin1String(key), BusyRecord::text(sale, {from}));
    // Whether the voucher gets e-invoice details depends on this number alone; an acknowledgement
    // number without it leaves addEInvoice false. The e-way bill number below works in the same
    // way.
    const QString irn = BusyRecord::text(sale, {"einvIRN"});
    const QString eway = BusyRecord::text(sale, {"ewayBillNo"});
    // The two lists are wrapped as RowList and must be unwrapped as the same type, as importSale
    // does. saleOf sets neither matCentre nor gstNature, so sales it parsed take the fallbacks
    // given here.
    return {
        {QStringLiteral("voucherDate"), BusyRecord::text(sale, {"voucher_date", "Date"})},
        {QStringLiteral("account"),
            BusyRecord::text(sale, {"account", "MasterName1"}, QStringLiteral("Cash Customer"))},
        {QStringLiteral("matCentre"),
            BusyRecord::text(sale, {"matCentre"}, QStringLiteral("Main Warehouse"))},
        {QStringLiteral("gstNature"),
            BusyRecord::text(sale, {"gstNature"}, QStringLiteral("Exempt"))},
        {QStringLiteral("items"), QVariant::fromValue(items)},
        {QStringLiteral("billSundryItems"), QVariant::fromValue(sundries)},
        {QStringLiteral("transportDetails"), transport},
        {QStringLiteral("eInvoiceDetails"),
            Row {{QStringLiteral("addEInvoice"), !irn.isEmpty()},
                {QStringLiteral("einvoiceIRN"), irn},
                {QStringLiteral("einvAckNo"), BusyRecord::text(sale, {"einvAckNo"})},
                {QStringLiteral("einvAckDate"), BusyRecord::text(sale, {"einvAckDate"})},
                {QStringLiteral("einvoiceQRCode"), BusyRecord::text(sale, {"einvSignedQRCode"})}}},
        {QStringLiteral("eWayBillDetails"),
            Row {{QStringLiteral("addEWayBill"), !eway.isEmpty()},
                {QStringLiteral("ewayBillNo"), eway},
                {QStringLiteral("ewayBillDate"), BusyRecord::text(sale, {"ewayBillDate"})}}},
    };
}

ImportOutcome BusySalesImport::importSale(const Row &sale, BusyImportRun &run)
{
    const QString number = BusyRecord::text(sale, {"voucher_number", "VchNo"});
    if (number.isEmpty())
        return ImportOutcome::rejected(QStringLiteral("Sale without a voucher number"));
    const QString dateText = BusyRecord::text(sale, {"voucher_date", "Date"});
    const auto date = BusyDate::read(dateText);
    // Number and date are checked before the atomic step, so a sale that is rejected has created
    // no products or accounts.
    if (!date)
        return ImportOutcome::rejected(QStringLiteral("Unreadable date \"%1\"").arg(dateText));
    // The import key is kept under the Busy number and the ISO day, and the voucher under
    // voucher_number. A sale renumbered before saving is thus still recognised when the same
    // export is imported again.
    const QString busyNumber = BusyRecord::text(sale, {"VchNo"}, number);
    const QString day = date->toString(Qt::ISODate);
    try {
        // Asked first so that a repeated import is reported as already imported, not as a number
        // clash with the voucher that the earlier import saved.
        if (run.keys().contains(QStringLiteral("SALE"), busyNumber, day))
            return ImportOutcome::present(QStringLiteral("Already imported"));
        if (SalesService::voucherExists(number))
            return ImportOutcome::present(
                QStringLiteral("A sale numbered %1 is already in the books").arg(number));
        // Everything the sale creates is made in here: products, sundry accounts, transporter,
        // voucher and key. Moving the mapping out would leave its products and accounts in the
        // books when the voucher is refused.
        run.atomically([&] {
            const Row mapped = mapBusySaleToService(sale, run);
            const Row transport = mapped.value(QStringLiteral("transportDetails")).toMap();
            ensureTransportExists(transport, run);
            // Arguments are matched by position, and many are of the same type, so check the
            // service's signature before reordering them. The date is the one parsed above, not
            // the text in the mapped voucherDate.
            const Row result
                = SalesService::saveSale(mapped.value(QStringLiteral("account")).toString(),
                    mapped.value(QStringLiteral("billSundryItems")).value<RowList>(),
                    run.organization(), mapped.value(QStringLiteral("eInvoiceDetails")).toMap(),
                    mapped.value(QStringLiteral("eWayBillDetails")).toMap(),
                    mapped.value(QStringLiteral("gstNature")).toString(),
                    mapped.value(QStringLiteral("items")).value<RowList>(),
                    mapped.value(QStringLiteral("matCentre")).toString(),
                    QStringLiteral("Imported from Busy"), transport, QDateTime(*date, QTime(0, 0)),
                    number);
            // A refusal arrives as a result and not as an exception. Throwing here is what makes
            // the atomic step fail; the sales service puts its reason under "error", where the
            // purchase service uses "message".
            if (!result.value(QStringLiteral("success")).toBool())
                throw std::runtime_error(
                    result.value(QStringLiteral("error")).toString().toStdString());
            // Comes after the voucher is saved and shares its fate, so a failed sale leaves no key
            // behind and can be imported again.
            run.keys().record(QStringLiteral("SALE"), busyNumber, day);
        });
        return ImportOutcome::created();
    } catch (const std::exception &error) {
        // Number and message are filled in by one call, so a percent sign in the number is not
        // taken for the second placeholder. The exception ends here and becomes a failed outcome.
        Console::print(
            QStringLiteral("   ❌ FAILED: Sale %1 - Error: %2").arg(number, error.what()));
        return ImportOutcome::failed(QString::fromUtf8(error.what()));
    }
}

ImportCounts BusySalesImport::importSalesUsingNewService(const RowList &sales, BusyImportRun &run)
{
    // Each sale has its own atomic step, so one that fails is counted and the next is tried, while
    // the sales already saved stay in the books.
    ImportCounts counts;
    for (const Row &sale : sales)
        counts.add(importSale(sale, run));
    Console::print(QStringLiteral("📊 SALES IMPORT SUMMARY: ") + counts.text());
    return counts;
}

} // namespace torvane
