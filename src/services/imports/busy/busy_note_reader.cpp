#include "busy_note_reader.h"

#include "busy_record.h"
#include "busy_text.h"
#include "core/money.h"

namespace torvane {

namespace { } // namespace

RowList BusyNoteReader::parseNotes(QStringView text, bool credit)
{
    const QString entryNarration
        = credit ? QStringLiteral("Credit Note Entry") : QStringLiteral("Debit Note Entry");
    RowList out;
    for (const QStringView record :
        BusyText::blocks(text, credit ? QStringLiteral("CrNote") : QStringLiteral("DrNote"))) {
        const QString header = BusyText::outside(record, {QStringLiteral("AccEntries")});
        const QString number = BusyText::value(header, QStringLiteral("VchNo"));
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
            const Money amount = Money::parse(
                BusyText::fieldOr(detail, QStringLiteral("AmtMainCur"), QStringLiteral("0")))
                                     .value_or(Money());
            if (account.isEmpty() || amount <= Money())
                continue;
            const QString side = BusyText::fieldOr(detail, QStringLiteral("AmountType"), {});
            if (side == QLatin1String("1") && debit.isEmpty())
                debit = account;
            if (side == QLatin1String("2") && creditAccount.isEmpty())
                creditAccount = account;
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
        note.insert(QStringLiteral("total_amount"),
            BusyText::value(header, QStringLiteral("tmpTotalAmt"), QStringLiteral("0")));
        const QString party
            = BusyText::accountName(BusyText::fieldOr(header, QStringLiteral("MasterName1"), {}));
        note.insert(QStringLiteral("debit_account"), debit);
        note.insert(QStringLiteral("credit_account"), creditAccount);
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
        const QString number = BusyText::value(record, QStringLiteral("tmpVchCode"));
        if (number.isEmpty())
            continue;
        Row journal
            = BusyRecord::voucherKeys(number, BusyText::value(record, QStringLiteral("Date")));
        journal.insert(QStringLiteral("total_amount"),
            BusyText::value(record, QStringLiteral("tmpTotalAmt"), QStringLiteral("0")));
        const QString store = BusyText::value(record, QStringLiteral("MasterName1"));
        journal.insert(QStringLiteral("store_name"), store);
        journal.insert(QStringLiteral("account"), store);
        journal.insert(QStringLiteral("type"), QStringLiteral("Stock Journal"));
        journal.insert(QStringLiteral("is_voucher"), true);
        journal.insert(QStringLiteral("voucher_type"), QStringLiteral("STOCK_JOURNAL"));
        out.append(journal);
    }
    return out;
}

} // namespace torvane
