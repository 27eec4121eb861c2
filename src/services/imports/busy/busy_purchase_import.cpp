/*
 * Turns the purchases of a Busy XML export into row maps and saves such rows through the purchase
 * service. Parsing takes header fields from outside the nested blocks, adds item lines and
 * charges, and drops a purchase that has no number; it writes nothing to the books. Saving checks
 * number, items and date first, then creates products, saves the voucher and records the import
 * key in one atomic step of the run. The two halves meet in the key names of the row, so a key
 * renamed in the parser must be renamed in the saver as well.
 */
#include "busy_purchase_import.h"

#include "busy_date.h"
#include "busy_import_run.h"
#include "busy_product_import.h"
#include "busy_record.h"
#include "busy_text.h"
#include "core/console.h"
#include "core/money.h"
#include "core/number_text.h"
#include "services/trade/purchase_service.h"

namespace torvane {

namespace {

// Blocks cut away before header fields are read. A line can carry a tag that the header uses too,
// such as Broker, which itemEntriesOf reads from the line and purchaseOf from the header; without
// the cut a line's value could be taken for the voucher's.
const QStringList kInnerBlocks {
    QStringLiteral("ItemEntries"), QStringLiteral("ItemDetail"), QStringLiteral("BillSundries")};

// Looked up in the header when a purchase has no BillSundries block. The tag itself becomes the
// name of the charge, and the charges come out in the order of this list, not in that of the file.
const QStringList kChargeTags {QStringLiteral("Freight"), QStringLiteral("FreightAmount"),
    QStringLiteral("FreightCharge"), QStringLiteral("Insurance"), QStringLiteral("InsuranceAmount"),
    QStringLiteral("InsuranceCharge"), QStringLiteral("Packing"), QStringLiteral("PackingAmount"),
    QStringLiteral("PackingCharge"), QStringLiteral("Loading"), QStringLiteral("LoadingAmount"),
    QStringLiteral("LoadingCharge"), QStringLiteral("Unloading"), QStringLiteral("UnloadingAmount"),
    QStringLiteral("UnloadingCharge"), QStringLiteral("Transport"),
    QStringLiteral("TransportAmount"), QStringLiteral("TransportCharge"),
    QStringLiteral("Handling"), QStringLiteral("HandlingAmount"), QStringLiteral("HandlingCharge"),
    QStringLiteral("Misc"), QStringLiteral("MiscAmount"), QStringLiteral("MiscCharge"),
    QStringLiteral("Other"), QStringLiteral("OtherAmount"), QStringLiteral("OtherCharge"),
    QStringLiteral("Discount"), QStringLiteral("DiscountAmount"), QStringLiteral("RoundOff"),
    QStringLiteral("RoundOffAmount"), QStringLiteral("TCS"), QStringLiteral("TCSAmount"),
    QStringLiteral("TDS"), QStringLiteral("TDSAmount")};

// Text that does not parse counts as zero, so one unreadable amount does not stop a total from
// being summed.
Money moneyOf(const QString &text)
{
    return Money::parse(text).value_or(Money());
}

} // namespace

QVariantList BusyPurchaseImport::itemEntriesOf(QStringView purchase)
{
    QVariantList out;
    // Lines are searched inside ItemEntries alone. Without that block the list stays empty, and
    // savePurchase later rejects the purchase for having no items.
    const auto scope = BusyText::firstBlock(purchase, QStringLiteral("ItemEntries"));
    if (!scope)
        return out;
    QList<QStringView> lines = BusyText::blocks(*scope, QStringLiteral("Item"));
    // ItemDetail is tried when there is no Item block at all; the two kinds of line are not mixed.
    if (lines.isEmpty())
        lines = BusyText::blocks(*scope, QStringLiteral("ItemDetail"));
    for (const QStringView line : lines) {
        Row desc;
        // Holds just the tags that are present, unlike the line's own map below, where the same
        // two values are repeated at the top level with an empty text for a missing one.
        if (const auto info = BusyText::firstBlock(line, QStringLiteral("ItemDescInfo"))) {
            for (const QString &tag : {QStringLiteral("Description1"), QStringLiteral("tmpSrNo")}) {
                if (const auto v = BusyText::field(*info, tag))
                    desc.insert(tag, BusyText::decode(*v));
            }
        }
        // The keys are set even when the tag is missing: texts default to empty, numbers to "0".
        // Values stay text here and become numbers in extractPurchaseItems. Amount may come from
        // either Amount or Amt.
        out.append(Row {
            {QStringLiteral("ItemName"), BusyText::value(line, QStringLiteral("ItemName"))},
            {QStringLiteral("ItemCode"), BusyText::value(line, QStringLiteral("ItemCode"))},
            {QStringLiteral("Description"), BusyText::value(line, QStringLiteral("Description"))},
            {QStringLiteral("HSNCode"), BusyText::value(line, QStringLiteral("HSNCode"))},
            {QStringLiteral("UnitName"), BusyText::value(line, QStringLiteral("UnitName"))},
            {QStringLiteral("Qty"),
                BusyText::value(line, QStringLiteral("Qty"), QStringLiteral("0"))},
            {QStringLiteral("Rate"),
                BusyText::value(line, QStringLiteral("Rate"), QStringLiteral("0"))},
            {QStringLiteral("Price"),
                BusyText::value(line, QStringLiteral("Price"), QStringLiteral("0"))},
            {QStringLiteral("Amount"),
                BusyText::firstValue(
                    line, {QStringLiteral("Amount"), QStringLiteral("Amt")}, QStringLiteral("0"))},
            {QStringLiteral("CgstAmount"),
                BusyText::value(line, QStringLiteral("CgstAmount"), QStringLiteral("0"))},
            {QStringLiteral("SgstAmount"),
                BusyText::value(line, QStringLiteral("SgstAmount"), QStringLiteral("0"))},
            {QStringLiteral("IgstAmount"),
                BusyText::value(line, QStringLiteral("IgstAmount"), QStringLiteral("0"))},
            {QStringLiteral("GroupName"), BusyText::value(line, QStringLiteral("GroupName"))},
            {QStringLiteral("Broker"), BusyText::value(line, QStringLiteral("Broker"))},
            {QStringLiteral("MatCentre"), BusyText::value(line, QStringLiteral("MatCentre"))},
            {QStringLiteral("ItemDescInfo"), desc},
            {QStringLiteral("Description1"), desc.value(QStringLiteral("Description1"), QString())},
            {QStringLiteral("tmpSrNo"), desc.value(QStringLiteral("tmpSrNo"), QString())},
        });
    }
    return out;
}

QVariantList BusyPurchaseImport::billSundryEntriesOf(QStringView purchase)
{
    QVariantList out;
    // A BillSundries block settles the matter even if it has no lines: the function returns from
    // this branch, so the plain charge fields are not read on top of it and the same charge cannot
    // be counted from both places.
    if (const auto block = BusyText::firstBlock(purchase, QStringLiteral("BillSundries"))) {
        for (const QStringView line : BusyText::blocks(*block, QStringLiteral("BSDetail"))) {
            const QString name
                = BusyText::accountName(BusyText::fieldOr(line, QStringLiteral("BSName"), {}));
            // Amt and PercentVal are renamed to Amount and Rate, the keys that savePurchase reads
            // as the amount and percent of a sundry.
            out.append(Row {
                {QStringLiteral("Name"), name},
                {QStringLiteral("BSName"), name},
                {QStringLiteral("Amount"),
                    BusyText::value(line, QStringLiteral("Amt"), QStringLiteral("0"))},
                {QStringLiteral("Rate"),
                    BusyText::value(line, QStringLiteral("PercentVal"), QStringLiteral("0"))},
                {QStringLiteral("Type"), QStringLiteral("Bill Sundry")},
                {QStringLiteral("Nature"), name},
                {QStringLiteral("PercentOperatedOn"),
                    BusyText::value(
                        line, QStringLiteral("PercentOperatedOn"), QStringLiteral("0"))},
            });
        }
        return out;
    }
    // Exports without a sundry list carry their charges as plain fields.
    const QString header = BusyText::outside(purchase, kInnerBlocks);
    for (const QString &tag : kChargeTags) {
        const QString amount = BusyText::value(header, tag);
        // An export may write a charge field with nothing in it; skipping those keeps empty
        // charges off the voucher.
        if (amount.isEmpty() || amount == QLatin1String("0") || amount == QLatin1String("0.0"))
            continue;
        // These rows carry no Rate, so savePurchase reads their percent from an empty text.
        out.append(Row {
            {QStringLiteral("Name"), tag},
            {QStringLiteral("Amount"), amount},
            {QStringLiteral("Type"), QStringLiteral("Additional Charge")},
        });
    }
    return out;
}

Row BusyPurchaseImport::purchaseOf(QStringView purchase)
{
    const QString header = BusyText::outside(purchase, kInnerBlocks);
    const QString number
        = BusyText::firstValue(header, {QStringLiteral("VchNo"), QStringLiteral("tmpVchCode")}, {});
    // The empty row is the sign for parsePurchasesFromXml to leave this purchase out. It is
    // reached when neither VchNo nor tmpVchCode gives a number.
    if (number.isEmpty())
        return {};
    // The cash account stands in only when the tag is absent; a tag that is present goes through
    // accountName whatever it holds.
    const auto partyRaw = BusyText::field(header, QStringLiteral("MasterName1"));
    const QString party
        = partyRaw ? BusyText::accountName(*partyRaw) : QStringLiteral("Cash Purchase");
    const QString date = BusyText::value(header, QStringLiteral("Date"));
    const QString total
        = BusyText::value(header, QStringLiteral("tmpTotalAmt"), QStringLiteral("0"));
    const QVariantList items = itemEntriesOf(purchase);
    const QVariantList sundries = billSundryEntriesOf(purchase);
    // Sundries are added with their sign, so lines of 1000.00 and 200.00 with a sundry of -50.00
    // give 1150.00. The separate tax amounts of the lines are not added.
    Money sum;
    for (const QVariant &line : items)
        sum += moneyOf(line.toMap().value(QStringLiteral("Amount")).toString());
    for (const QVariant &line : sundries)
        sum += moneyOf(line.toMap().value(QStringLiteral("Amount")).toString());
    // The file's own total is used when the sum is zero or negative, for example when no line has
    // a readable amount. totalAmount can therefore differ from tmpTotalAmt and total_amount, which
    // keep the text of the file.
    const double totalAmount = sum > Money() ? sum.toDouble() : moneyOf(total).toDouble();
    // Number, date, party and total appear under several names because readers of the row use
    // different ones; a change to one value has to reach all its names. matCentre is looked up in
    // the whole purchase rather than in the header, so a value that stands on an item line can be
    // found too.
    return {
        {QStringLiteral("voucherNumber"), number},
        {QStringLiteral("voucherDate"), date},
        {QStringLiteral("party"), party},
        {QStringLiteral("totalAmount"), totalAmount},
        {QStringLiteral("matCentre"),
            BusyText::firstValue(
                purchase, {QStringLiteral("MasterName2"), QStringLiteral("MatCentre")}, {})},
        {QStringLiteral("gstNature"),
            BusyText::value(header, QStringLiteral("GSTNature"), QStringLiteral("GST-Applicable"))},
        {QStringLiteral("notes"), BusyText::value(header, QStringLiteral("Narration"))},
        {QStringLiteral("transporter"), BusyText::value(header, QStringLiteral("TransportName"))},
        {QStringLiteral("vehicleNo"), BusyText::value(header, QStringLiteral("VehicleNo"))},
        {QStringLiteral("lrNo"), BusyText::value(header, QStringLiteral("GRNo"))},
        {QStringLiteral("broker"), BusyText::value(header, QStringLiteral("Broker"))},
        {QStringLiteral("stationToPlace"), BusyText::value(header, QStringLiteral("Station"))},
        {QStringLiteral("billingPartyName"), party},
        {QStringLiteral("billingState"), BusyText::value(header, QStringLiteral("tmpStateName"))},
        {QStringLiteral("billSundryItems"), sundries},
        {QStringLiteral("ItemEntries"), items},
        {QStringLiteral("VchNo"), number},
        {QStringLiteral("voucher_number"), number},
        {QStringLiteral("MasterName1"), party},
        {QStringLiteral("account"), party},
        {QStringLiteral("Date"), date},
        {QStringLiteral("voucher_date"), date},
        {QStringLiteral("tmpTotalAmt"), total},
        {QStringLiteral("total_amount"), total},
        {QStringLiteral("type"), QStringLiteral("Purchase")},
    };
}

RowList BusyPurchaseImport::parsePurchasesFromXml(QStringView text)
{
    RowList out;
    for (const QStringView purchase : BusyText::blocks(text, QStringLiteral("Purchase"))) {
        const Row record = purchaseOf(purchase);
        // The printed count below is that of the purchases kept, after those without a number have
        // been left out.
        if (!record.isEmpty())
            out.append(record);
    }
    Console::print(QStringLiteral("🛍️ Parsed %1 purchases from XML").arg(out.size()));
    return out;
}

// Not a plain conversion: a product the books do not have is created on the way, which is why
// savePurchase calls this inside its atomic step. A caller outside such a step would leave those
// products behind if the voucher failed.
RowList BusyPurchaseImport::extractPurchaseItems(const Row &purchase, BusyImportRun &run)
{
    RowList out;
    for (const QVariant &entry : purchase.value(QStringLiteral("ItemEntries")).toList()) {
        const Row line = entry.toMap();
        // The fallback applies when the key is missing from the line. A name that is present but
        // empty stays empty, and then no product is found or created for it.
        const QString name = BusyRecord::text(line, {"ItemName"}, QStringLiteral("Purchase Item"));
        const double qty = NumberText::read(BusyRecord::text(line, {"Qty"}));
        const double price = NumberText::read(BusyRecord::text(line, {"Price"}));
        double amount = NumberText::read(BusyRecord::text(line, {"Amount", "Amt"}));
        // A missing amount is worked out from the line: a quantity of 3 at a price of 40 gives
        // 120. A negative amount is replaced in the same way.
        if (amount <= 0)
            amount = qty * price;
        const QString id = BusyProductImport::createProductIfNotExists(name, line, run);
        // An empty id becomes a null product_id, so the line is still passed on with its name but
        // without a product.
        out.append(Row {
            {QStringLiteral("product_id"), id.isEmpty() ? QVariant() : QVariant(id)},
            {QStringLiteral("product_name"), name},
            {QStringLiteral("item"), name},
            {QStringLiteral("unit"), BusyRecord::text(line, {"UnitName"}, QStringLiteral("PCS"))},
            {QStringLiteral("qty"), qty},
            {QStringLiteral("price"), price},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("quantityExpression"), BusyRecord::text(line, {"Description1"})},
        });
    }
    return out;
}

ImportOutcome BusyPurchaseImport::savePurchase(const Row &purchase, BusyImportRun &run)
{
    const QString number = BusyRecord::text(purchase, {"voucher_number", "VchNo"});
    // The checks up to the date need no database work, so a row that cannot be saved is rejected
    // before any product is created for it.
    if (number.isEmpty())
        return ImportOutcome::rejected(QStringLiteral("Purchase without a voucher number"));
    if (purchase.value(QStringLiteral("ItemEntries")).toList().isEmpty())
        return ImportOutcome::rejected(QStringLiteral("At least one item is required"));
    const QString dateText = BusyRecord::text(purchase, {"Date", "voucher_date"});
    const auto date = BusyDate::read(dateText);
    if (!date)
        return ImportOutcome::rejected(QStringLiteral("Unreadable date \"%1\"").arg(dateText));
    // The import key uses the Busy number, while the voucher is saved under voucher_number. Parsed
    // rows hold the same text in both; if voucher_number is changed before saving, the key still
    // matches the number in the export.
    const QString busyNumber = BusyRecord::text(purchase, {"VchNo"}, number);
    // The ISO form makes the key independent of how the export wrote the date, so 5 April 2024 is
    // always stored as 2024-04-05.
    const QString day = date->toString(Qt::ISODate);
    try {
        // The key is asked before the voucher number, so a repeated import is reported as such and
        // not as a clash with a purchase that is already in the books. Both checks sit inside the
        // try block, so an exception from them becomes a failed outcome.
        if (run.keys().contains(QStringLiteral("PURCHASE"), busyNumber, day))
            return ImportOutcome::present(QStringLiteral("Already imported"));
        if (PurchaseService::voucherExists(number))
            return ImportOutcome::present(
                QStringLiteral("A purchase numbered %1 is already in the books")
                    .arg(PurchaseService::storedNumber(number)));
        // Products, voucher and import key belong together: leaving the lambda by an exception
        // must undo all of them, so nothing in here should swallow an error.
        run.atomically([&] {
            const RowList items = extractPurchaseItems(purchase, run);
            RowList sundries;
            for (const QVariant &entry :
                purchase.value(QStringLiteral("billSundryItems")).toList()) {
                const Row line = entry.toMap();
                const double amount = NumberText::read(BusyRecord::text(line, {"Amount"}));
                // The sign is given twice, in the amount itself and as a flag: -50 is passed on as
                // -50 with isPositive false, while zero counts as positive.
                sundries.append(Row {
                    {QStringLiteral("label"), BusyRecord::text(line, {"Name", "BSName"})},
                    {QStringLiteral("amount"), amount},
                    {QStringLiteral("percent"), NumberText::read(BusyRecord::text(line, {"Rate"}))},
                    {QStringLiteral("isPositive"), amount >= 0},
                });
            }
            // Day and month are not padded, as in 5/4/2024. The purchase's own notes are filled in
            // last, so a percent sign with a digit in them is not taken for a placeholder of a
            // later argument.
            const QString notes = QStringLiteral("Imported from Busy on %1/%2/%3 - %4")
                                      .arg(date->day())
                                      .arg(date->month())
                                      .arg(date->year())
                                      .arg(BusyRecord::text(purchase, {"notes"}));
            // The arguments are positional and several neighbours are plain texts, so a swapped
            // pair would still compile. The voucher is dated at midnight of its day because the
            // import has no time for it.
            const Row result = PurchaseService::savePurchase(sundries, run.organization(),
                BusyRecord::text(purchase, {"gstNature"}, QStringLiteral("GST-Applicable")), items,
                BusyRecord::text(
                    purchase, {"mat_centre", "matCentre"}, QStringLiteral("Main Store")),
                notes,
                BusyRecord::text(purchase, {"account", "party"}, QStringLiteral("Cash Purchase")),
                QStringLiteral("BusyImport"), QDateTime(*date, QTime(0, 0)), number);
            // The service reports a refusal in its result. It is turned into an exception here so
            // that the atomic step ends in failure and the products just created do not stay
            // without their purchase.
            if (!result.value(QStringLiteral("success")).toBool())
                throw std::runtime_error(
                    result.value(QStringLiteral("message")).toString().toStdString());
            // Recorded last and inside the atomic step: a key without its voucher would make the
            // next import skip a purchase that was never saved.
            run.keys().record(QStringLiteral("PURCHASE"), busyNumber, day);
        });
        return ImportOutcome::created();
    } catch (const std::exception &error) {
        Console::print(
            QStringLiteral("   ❌ FAILED: Purchase %1 - Error: %2").arg(number, error.what()));
        return ImportOutcome::failed(QString::fromUtf8(error.what()));
    }
}

ImportCounts BusyPurchaseImport::importPurchasesUsingBusyService(
    const RowList &purchases, BusyImportRun &run)
{
    // Purchases are saved one by one, each in its own atomic step. A failed one is counted and the
    // loop goes on, without touching those saved before it.
    ImportCounts counts;
    for (const Row &purchase : purchases)
        counts.add(savePurchase(purchase, run));
    Console::print(QStringLiteral("📊 PURCHASES IMPORT SUMMARY: ") + counts.text());
    return counts;
}

} // namespace torvane
