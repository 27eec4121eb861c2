/*
 * Reads credit notes, debit notes and stock journals out of the export's text into rows, without
 * writing anything to the books. Each record is cut out as a block by its tag, its fields are
 * looked up inside that block, and a record without a number is left out. Credit and debit notes
 * share parseNotes, which differs between them just in the tag and the fixed texts. Stock journals
 * get the common voucher keys first, and addJournalDocument then adds their item and accounting
 * lines under the export's tag names.
 */
#include "busy_note_reader.h"

#include "busy_record.h"
#include "busy_text.h"
#include "core/money.h"

namespace torvane {

namespace {

// The tags that occur, under their own names; an absent tag leaves the document's default.
void copyFields(Row &out, QStringView text, std::initializer_list<const char *> tags)
{
    for (const char *tag : tags) {
        const QString name = QString::fromLatin1(tag);
        if (const auto raw = BusyText::field(text, name))
            out.insert(name, BusyText::decode(*raw));
    }
}

QVariantList itemLinesOf(QStringView record, const QString &tag)
{
    QVariantList out;
    // Without the block the scope is an empty view, so the record gets an empty list of lines
    // instead of being refused.
    const QStringView scope = BusyText::firstBlock(record, tag).value_or(QStringView());
    for (const QStringView detail : BusyText::blocks(scope, QStringLiteral("ItemDetail"))) {
        Row line;
        copyFields(line, detail, {"ItemName", "ItemHSNCode", "Qty", "UnitName", "Price", "Amt"});
        out.append(line);
    }
    return out;
}

// An accounting line keeps its debit and credit texts; a line written the way every other
// voucher of the export writes its lines (side and amount) gets them from those.
Row accountingLineOf(QStringView detail)
{
    Row line;
    if (const auto name = BusyText::field(detail, QStringLiteral("AccountName")))
        line.insert(QStringLiteral("AccountName"), BusyText::accountName(*name));
    copyFields(line, detail, {"DrAmt", "CrAmt"});
    // The fallback applies when both tags are absent. A line with just one of them keeps that one,
    // and the other stays missing from the row.
    if (!line.contains(QStringLiteral("DrAmt")) && !line.contains(QStringLiteral("CrAmt"))) {
        // Side "1" is debit and "2" is credit: an AmountType of 1 with an AmtMainCur of 500 gives
        // DrAmt "500" and CrAmt "0". Any other side leaves "0" in both.
        const QString side = BusyText::fieldOr(detail, QStringLiteral("AmountType"), {});
        const QString amount
            = BusyText::value(detail, QStringLiteral("AmtMainCur"), QStringLiteral("0"));
        line.insert(
            QStringLiteral("DrAmt"), side == QLatin1String("1") ? amount : QStringLiteral("0"));
        line.insert(
            QStringLiteral("CrAmt"), side == QLatin1String("2") ? amount : QStringLiteral("0"));
    }
    // Unlike the copied fields this key is set on each line, taken from Narration or ShortNar.
    line.insert(QStringLiteral("Narration"),
        BusyText::firstValue(detail, {QStringLiteral("Narration"), QStringLiteral("ShortNar")}));
    return line;
}

QVariantList accountingLinesOf(QStringView record)
{
    QVariantList out;
    const QStringView scope
        = BusyText::firstBlock(record, QStringLiteral("AccEntries")).value_or(QStringView());
    for (const QStringView detail : BusyText::blocks(scope, QStringLiteral("AccDetail")))
        out.append(accountingLineOf(detail));
    return out;
}

// The lines and fields the stock-journal document shows, under the export's own tag names.
void addJournalDocument(Row &journal, QStringView record)
{
    copyFields(journal, record,
        {"tmpTotalAmt", "MasterName1", "tmpRawAmt", "tmpTotalQty", "VchSeriesName"});
    // The nested row is added when the block exists, even if it holds no Transport, so a reader of
    // the journal has to allow for both the row and the field being absent.
    if (const auto other = BusyText::firstBlock(record, QStringLiteral("VchOtherInfoDetails"))) {
        Row details;
        copyFields(details, *other, {"Transport"});
        journal.insert(QStringLiteral("VchOtherInfoDetails"), details);
    }
    // The three line lists are set even when empty, so a reader can loop over them without first
    // asking whether the key is there.
    journal.insert(
        QStringLiteral("ItemEntries"), itemLinesOf(record, QStringLiteral("ItemEntries")));
    journal.insert(
        QStringLiteral("ItemEntries1"), itemLinesOf(record, QStringLiteral("ItemEntries1")));
    journal.insert(QStringLiteral("AccEntries"), accountingLinesOf(record));
}

} // namespace

RowList BusyNoteReader::parseNotes(QStringView text, bool credit)
{
    const QString entryNarration
        = credit ? QStringLiteral("Credit Note Entry") : QStringLiteral("Debit Note Entry");
    RowList out;
    for (const QStringView record :
        BusyText::blocks(text, credit ? QStringLiteral("CrNote") : QStringLiteral("DrNote"))) {
        // The accounting lines are cut away before the header fields are read, so that a tag
        // inside a line cannot be taken for the voucher's own number, date, total or party.
        const QString header = BusyText::outside(record, {QStringLiteral("AccEntries")});
        const QString number = BusyText::value(header, QStringLiteral("VchNo"));
        // The number goes into the voucher keys below, so a note without one is passed over and
        // the rest are still read.
        if (number.isEmpty())
            continue;
        QString debit;
        QString creditAccount;
        QVariantList entries;
        const QStringView lines
            = BusyText::firstBlock(record, QStringLiteral("AccEntries")).value_or(QStringView());
        for (const QStringView detail : BusyText::blocks(lines, QStringLiteral("AccDetail"))) {
            const QString account = BusyText::accountName(
                BusyText::fieldOr(detail, QStringLiteral("AccountName"), {}));
            // An amount that cannot be read counts as zero, and the test below then drops the line
            // together with zero and negative ones.
            const Money amount = Money::parse(
                BusyText::fieldOr(detail, QStringLiteral("AmtMainCur"), QStringLiteral("0")))
                                     .value_or(Money());
            if (account.isEmpty() || amount <= Money())
                continue;
            const QString side = BusyText::fieldOr(detail, QStringLiteral("AmountType"), {});
            // The first line on each side names the note's debit and credit account; later ones
            // appear in the entries alone. With a party debited 1,000, sales credited 900 and tax
            // credited 100, the debit account is the party, the credit account is sales, and there
            // are three entries.
            if (side == QLatin1String("1") && debit.isEmpty())
                debit = account;
            if (side == QLatin1String("2") && creditAccount.isEmpty())
                creditAccount = account;
            // One of the two amounts is filled according to the side and the other is 0. The
            // narration is the fixed text chosen above, not one from the export.
            entries.append(Row {
                {QStringLiteral("account"), account},
                {QStringLiteral("debit_amount"),
                    side == QLatin1String("1") ? amount.toDouble() : 0.0},
                {QStringLiteral("credit_amount"),
                    side == QLatin1String("2") ? amount.toDouble() : 0.0},
                {QStringLiteral("short_narration"), entryNarration},
            });
        }
        Row note = BusyRecord::voucherKeys(number, BusyText::value(header, QStringLiteral("Date")));
        // The total stays as the text the export holds, "0" when the tag is absent, while the
        // entries carry numbers. It is not checked against the sum of the lines.
        note.insert(QStringLiteral("total_amount"),
            BusyText::value(header, QStringLiteral("tmpTotalAmt"), QStringLiteral("0")));
        const QString party
            = BusyText::accountName(BusyText::fieldOr(header, QStringLiteral("MasterName1"), {}));
        // Either account stays empty when no usable line was found on its side; the note is still
        // returned.
        note.insert(QStringLiteral("debit_account"), debit);
        note.insert(QStringLiteral("credit_account"), creditAccount);
        // The party comes from the header and not from the lines, so it may differ from both
        // accounts above.
        note.insert(QStringLiteral("account"), party);
        note.insert(QStringLiteral("party_name"), party);
        note.insert(QStringLiteral("type"),
            credit ? QStringLiteral("Credit Note") : QStringLiteral("Debit Note"));
        note.insert(QStringLiteral("is_voucher"), true);
        note.insert(QStringLiteral("voucher_type"),
            credit ? QStringLiteral("CREDIT_NOTE") : QStringLiteral("DEBIT_NOTE"));
        note.insert(QStringLiteral("entries"), entries);
        out.append(note);
    }
    return out;
}

RowList BusyNoteReader::parseCreditNotesFromXml(QStringView text)
{
    return parseNotes(text, true);
}
RowList BusyNoteReader::parseDebitNotesFromXml(QStringView text)
{
    return parseNotes(text, false);
}

RowList BusyNoteReader::parseStockJournalsFromXml(QStringView text)
{
    RowList out;
    for (const QStringView record : BusyText::blocks(text, QStringLiteral("StockJournal"))) {
        // Stock journals are identified by tmpVchCode, where the notes use VchNo.
        const QString number = BusyText::value(record, QStringLiteral("tmpVchCode"));
        if (number.isEmpty())
            continue;
        Row journal
            = BusyRecord::voucherKeys(number, BusyText::value(record, QStringLiteral("Date")));
        // This copy of the total falls back to "0". addJournalDocument stores the same tag under
        // its own name as well, but leaves it out when the export has none.
        journal.insert(QStringLiteral("total_amount"),
            BusyText::value(record, QStringLiteral("tmpTotalAmt"), QStringLiteral("0")));
        const QString store = BusyText::value(record, QStringLiteral("MasterName1"));
        // The master named on the journal is a store, so it fills both the store and the general
        // account column and is not passed through accountName as a note's party is.
        journal.insert(QStringLiteral("store_name"), store);
        journal.insert(QStringLiteral("account"), store);
        journal.insert(QStringLiteral("type"), QStringLiteral("Stock Journal"));
        journal.insert(QStringLiteral("is_voucher"), true);
        journal.insert(QStringLiteral("voucher_type"), QStringLiteral("STOCK_JOURNAL"));
        // Comes after the common keys because it inserts into the same row: a tag name equal to an
        // earlier key would replace that value.
        addJournalDocument(journal, record);
        out.append(journal);
    }
    return out;
}

} // namespace torvane
