/*
 * Reads export files into one batch of records, together with notes on what was left out and what
 * went wrong. A file is loaded into a single string, and each reader searches that whole string
 * for its own tags. The counts of what the readers kept are then compared with the blocks in the
 * text to report dropped records. Cash and journal vouchers stay in their separate lists until
 * addFile merges them into the batch's common voucher list, where duplicates across files are
 * found. Failures for a file are reported in its errors, so the other files are still read.
 */
#include "import_processor.h"

#include "busy_account_import.h"
#include "busy_bill_sundry_import.h"
#include "busy_broker_import.h"
#include "busy_cash_voucher_reader.h"
#include "busy_note_reader.h"
#include "busy_product_import.h"
#include "busy_purchase_import.h"
#include "busy_sales_import.h"
#include "busy_text.h"
#include "busy_unit_material_center_import.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace torvane {

namespace {

// Records of a kind the reader cut but could not use (no number, no name).
void noteDropped(BusyExport &out, QStringView text, const QString &file, const QString &tag,
    const QString &kind, qsizetype kept, const QString &reason)
{
    // Blocks are counted again with the same tag the reader used; 12 blocks with 10 kept records
    // give one note for 2. The kept count must therefore come from the same text, before files are
    // merged.
    const qsizetype dropped = BusyText::blocks(text, tag).size() - kept;
    if (dropped > 0)
        out.leftOut.append(
            {file, kind, QString(), QStringLiteral("%1 %2").arg(dropped).arg(reason)});
}

void noteNotImported(BusyExport &out, const RowList &records, const QString &file,
    const QString &kind, const char *numberKey)
{
    for (const Row &record : records)
        out.leftOut.append({file, kind, record.value(QLatin1String(numberKey)).toString(),
            QStringLiteral("Read for review, not imported")});
}

// Busy numbers each voucher type on its own, so only a voucher whose type, number and date
// another already holds is left out.
QString voucherKey(const Row &voucher)
{
    // The separator keeps the parts apart: without it, number "1" with date "23" would give the
    // same key as number "12" with date "3".
    return voucher.value(QStringLiteral("voucher_type")).toString() + QChar(0x1f)
        + voucher.value(QStringLiteral("voucher_no")).toString() + QChar(0x1f)
        + voucher.value(QStringLiteral("Date")).toString();
}

void mergeVouchers(BusyExport &out, const BusyExport &one, const QString &file)
{
    // Starting from the vouchers already in the batch lets an earlier file win over a later one.
    QSet<QString> taken;
    for (const Row &voucher : std::as_const(out.vouchers))
        taken.insert(voucherKey(voucher));
    for (const RowList *list : {&one.payments, &one.receipts, &one.journals, &one.contras}) {
        for (const Row &voucher : *list) {
            const QString type = voucher.value(QStringLiteral("voucher_type")).toString();
            const QString number = voucher.value(QStringLiteral("voucher_no")).toString();
            const QString date = voucher.value(QStringLiteral("Date")).toString();
            const QString key = voucherKey(voucher);
            if (taken.contains(key)) {
                out.leftOut.append({file, voucher.value(QStringLiteral("type")).toString(), number,
                    QStringLiteral("Another %1 of %2 has this number").arg(type.toLower(), date)});
                continue;
            }
            // Adding the key at once also catches a repeat within the same file. Of two equal
            // vouchers the first is kept and the second is only noted.
            taken.insert(key);
            out.vouchers.append(voucher);
        }
    }
}

// The records a file holds, by tag.
const struct
{
    // The tag is what is searched for in the text, and the kind is what the message shows.
    const char *tag;
    const char *kind;
} kRecordTags[] = {{"AccountGroup", "Group"}, {"Account", "Account"}, {"Item", "Item"},
    {"Unit", "Unit"}, {"MaterialCenter", "Material centre"}, {"Broker", "Broker"},
    {"BillSundry", "Bill sundry"}, {"Sale", "Sale"}, {"SaleReturn", "Sale return"},
    {"Purchase", "Purchase"}, {"Receipt", "Receipt"}, {"Payment", "Payment"},
    {"Journal", "Journal"}, {"Contra", "Contra"}, {"CrNote", "Credit note"},
    {"DrNote", "Debit note"}, {"StockJournal", "Stock journal"}};

// The record a file that ends too early cuts in two (the outermost one still open), which no
// reader can take: "Sale S-6 was cut off and not read".
std::optional<QString> cutOffRecord(QStringView text)
{
    // Position of the earliest unclosed opening tag found so far, or -1 for none.
    qsizetype at = -1;
    QString record;
    for (const auto &[tag, kind] : kRecordTags) {
        const QString open = QStringLiteral("<%1>").arg(QLatin1String(tag));
        const qsizetype last = text.lastIndexOf(open);
        // A tag is skipped when it does not occur, when it opens after the best find, or when a
        // close follows its last opening. If the text ends inside an Item at 640 within a Sale at
        // 500, Item is found first, and Sale then replaces it because 500 is smaller. The result
        // names the outer record.
        if (last < 0 || (at >= 0 && last > at)
            || text.indexOf(QStringLiteral("</%1>").arg(QLatin1String(tag)), last) >= 0)
            continue;
        at = last;
        // The number is read from what is left of the record. If the file ends before either field
        // is complete, the general wording below is used.
        const QString number = BusyText::firstValue(
            text.mid(last + open.size()), {QStringLiteral("VchNo"), QStringLiteral("Name")})
                                   .trimmed();
        record = number.isEmpty()
            ? QStringLiteral("The last %1 of the file").arg(QLatin1String(kind))
            : QStringLiteral("%1 %2").arg(QLatin1String(kind), number);
    }
    if (at < 0)
        return std::nullopt;
    return record + QStringLiteral(" was cut off and not read");
}

} // namespace

BusyExport ImportProcessor::readText(const QString &text, const QString &fileName)
{
    BusyExport out;
    // The readers do not depend on each other's results, but the notes further down need their
    // lists filled. The common voucher list is not filled here.
    out.financialYear = BusyText::financialYear(text);
    const auto accounts = BusyAccountImport::parseAccountsAndGroupsFromXml(text);
    out.groups = accounts.groups;
    out.accounts = accounts.accounts;
    out.brokers = BusyBrokerImport::parseBrokersFromXml(text);
    const auto masters = BusyUnitMaterialCenterImport::parseUnitsAndMaterialCentersFromXml(text);
    out.units = masters.units;
    out.materialCenters = masters.materialCenters;
    const auto sales = BusySalesImport::parseSalesFromXml(text);
    out.sales = sales.sales;
    out.salesReturns = sales.salesReturns;
    out.purchases = BusyPurchaseImport::parsePurchasesFromXml(text);
    out.products = BusyProductImport::parseProductsFromXml(text);
    out.receipts = BusyCashVoucherReader::parseReceiptsFromXml(text);
    out.journals = BusyCashVoucherReader::parseJournalsFromXml(text);
    out.payments = BusyCashVoucherReader::parsePaymentsFromXml(text);
    out.contras = BusyCashVoucherReader::parseContrasFromXml(text);
    out.creditNotes = BusyNoteReader::parseCreditNotesFromXml(text);
    out.debitNotes = BusyNoteReader::parseDebitNotesFromXml(text);
    out.stockJournals = BusyNoteReader::parseStockJournalsFromXml(text);
    out.billSundries = BusyBillSundryImport::parseBillSundriesFromXml(text);

    const QString noNumber = QStringLiteral("records without a voucher number");
    noteDropped(out, text, fileName, QStringLiteral("Sale"), QStringLiteral("Sale"),
        out.sales.size(), noNumber);
    noteDropped(out, text, fileName, QStringLiteral("Purchase"), QStringLiteral("Purchase"),
        out.purchases.size(), noNumber);
    // For these kinds a record without lines is dropped as well, so the reason names both cases.
    noteDropped(out, text, fileName, QStringLiteral("Receipt"), QStringLiteral("Receipt"),
        out.receipts.size(), QStringLiteral("records without a voucher number or lines"));
    noteDropped(out, text, fileName, QStringLiteral("Payment"), QStringLiteral("Payment"),
        out.payments.size(), QStringLiteral("records without a voucher number or lines"));
    noteDropped(out, text, fileName, QStringLiteral("Journal"), QStringLiteral("Journal"),
        out.journals.size(), QStringLiteral("records without a voucher number or lines"));
    noteDropped(out, text, fileName, QStringLiteral("Contra"), QStringLiteral("Contra"),
        out.contras.size(), noNumber);
    noteDropped(out, text, fileName, QStringLiteral("Account"), QStringLiteral("Account"),
        out.accounts.size(), QStringLiteral("records without a name"));
    noteNotImported(out, out.brokers, fileName, QStringLiteral("Broker"), "name");
    noteNotImported(out, out.salesReturns, fileName, QStringLiteral("Sale return"), "VchNo");
    noteNotImported(out, out.creditNotes, fileName, QStringLiteral("Credit note"), "VchNo");
    noteNotImported(out, out.debitNotes, fileName, QStringLiteral("Debit note"), "VchNo");
    noteNotImported(out, out.stockJournals, fileName, QStringLiteral("Stock journal"), "VchNo");
    // The sale itself stays in the list to be imported; the note concerns its station alone.
    for (const Row &sale : std::as_const(out.sales)) {
        if (!sale.value(QStringLiteral("station")).toString().isEmpty())
            out.leftOut.append(
                {fileName, QStringLiteral("Sale"), sale.value(QStringLiteral("VchNo")).toString(),
                    QStringLiteral("Its station is not stored with the sale")});
    }
    // A cut-off record is an error instead of a note, yet the complete records before it are still
    // returned.
    if (const auto cut = cutOffRecord(text))
        out.errors.append(QStringLiteral("%1: %2").arg(fileName, *cut));
    return out;
}

BusyExport ImportProcessor::processBusyAutoFile(const QString &path, qint64 maxBytes)
{
    const QString name = QFileInfo(path).fileName();
    // A failure is an export with no records and one error, so callers handle it like any other
    // file.
    const auto failed = [&name](const QString &why) {
        BusyExport out;
        out.errors.append(QStringLiteral("%1: %2").arg(name, why));
        return out;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    // The size is checked before any content is read, and a file of exactly maxBytes is accepted.
    // The division rounds down: a limit of 52428800 bytes is shown as 50 MB.
    if (file.size() > maxBytes)
        return failed(QStringLiteral("the file is larger than %1 MB and was not read; export the "
                                     "books in parts of at most %1 MB")
                          .arg(maxBytes / (1024 * 1024)));
    // Decoded piece by piece, so the bytes are never held twice over.
    QString text;
    // Latin-1 turns each byte into one character, so the file size is the exact length to reserve,
    // and a piece boundary cannot split a character.
    text.reserve(file.size());
    QByteArray piece;
    // Pieces are at most 1 MiB, so a file of 2.5 MiB takes three reads and a fourth, empty one to
    // end the loop.
    while (!(piece = file.read(1 << 20)).isEmpty())
        text += QLatin1StringView(piece);
    // An empty piece means either the end of the file or a failed read. Without this check, a file
    // that broke off halfway would pass as complete.
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    // When a reader raises, the records already taken from this file are dropped with it, and the
    // error is all that is returned.
    try {
        return readText(text, name);
    } catch (const std::exception &error) {
        return failed(QString::fromUtf8(error.what()));
    }
}

BusyExport ImportProcessor::readFiles(const QStringList &paths)
{
    BusyExport out;
    // Files are added in the order given, which decides the voucher that stays when two files hold
    // the same one.
    for (const QString &path : paths)
        addFile(out, processBusyAutoFile(path), QFileInfo(path).fileName());
    return out;
}

void ImportProcessor::addFile(BusyExport &batch, const BusyExport &one, const QString &fileName)
{
    batch.append(one);
    // The merge reads the four separate lists of the single file, not those of the batch, so
    // vouchers of earlier files are not gone through again and reported as their own duplicates.
    mergeVouchers(batch, one, fileName);
}

} // namespace torvane
