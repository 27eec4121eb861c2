/*
 * Saves and removes a sales or purchase voucher together with its lines, stock movements and
 * ledger voucher. A save checks the input, fills in ids where the kind wants that, builds a draft
 * and hands it to post, which does its writes inside one atomically call. An edit rewrites the
 * header and takes back the former ledger vouchers and stock before recording them afresh, so that
 * order matters. Expected refusals travel as Refusal exceptions, and save turns these and other
 * standard exceptions into a result row. The kind's traits decide which checks, texts and sides
 * apply.
 */
#include "trade_posting.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "services/base/account_resolver.h"
#include "services/base/financial_year_service.h"
#include "services/base/kept_lookups.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/base/voucher_columns.h"
#include "services/ledger/account_service.h"
#include "services/ledger/voucher_writer.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/product_service.h"
#include "services/trade/trade_lookups.h"
#include "services/trade/trade_sundry_accounts.h"

#include <QThread>
#include <QUuid>

namespace torvane {

namespace {

using Traits = TradeVoucherTraits;

const QString &kTransactions = VoucherColumns::transactions;

// An empty text switches the check off for the kind: the condition may hold and still nothing is
// thrown. Each text in the traits therefore also says whether its check applies.
void refuseIf(bool refused, const QString &text)
{
    if (refused && !text.isEmpty())
        throw TradePosting::Refusal(text.toStdString());
}

Row failure(const Traits &traits, const QString &error, bool refused)
{
    // Kinds answer a failure in two shapes. One keeps the cause under "error" beside a fixed
    // message. The other has the message alone: a refusal stands there in its own words, and a
    // different error is set into the kind's failure text.
    if (traits.failureKeepsError)
        return {{QStringLiteral("success"), false}, {QStringLiteral("error"), error},
            {QStringLiteral("message"), traits.failedMessage}};
    return {{QStringLiteral("success"), false},
        {QStringLiteral("message"), refused ? error : traits.failedMessage.arg(error)}};
}

QVariant partyAccountId(const QString &party, const QString &userId)
{
    const QString name = party.trimmed();
    // The answer is kept under the accounts table, by user and trimmed name. The "/party/" part
    // holds it apart from the "/id/" answers kept for the same table, which come from another
    // lookup.
    return KeptLookups::value(
        QStringLiteral("accounts"), userId + QStringLiteral("/party/") + name, [&] {
            const auto row = SignedInOwner::from(QStringLiteral("accounts"), userId)
                                 .select(QStringLiteral("id"))
                                 .eq(QStringLiteral("account_name"), name)
                                 .maybeSingle();
            // A party without an account of that name gives a null id, which the header then
            // stores; it does not stop the save.
            return row ? row->value(QStringLiteral("id")) : QVariant();
        });
}

QVariant readCurrentYearId(const Traits &traits, const QString &userId)
{
    auto query = SignedInOwner::from(QStringLiteral("financial_years"), userId)
                     .select(QStringLiteral("id"))
                     .eq(QStringLiteral("is_current"), true);
    if (traits.yearOfManyCurrent)
        query.limit(1);
    const RowList years = query.execute();
    // The two rules differ when several years are marked current. With two such years, a
    // yearOfManyCurrent kind takes the one row its limited read returns, while the other kind
    // demands exactly one and gets null. With no current year both get null.
    const bool found = traits.yearOfManyCurrent ? !years.isEmpty() : years.size() == 1;
    return found ? years.first().value(QStringLiteral("id")) : QVariant();
}

QVariant currentYearId(const Traits &traits, const QString &userId)
{
    // Since the two rules can give different answers for the same user, each has its own key; with
    // a shared key, whichever kind asked first would decide for both.
    const QString key = userId
        + (traits.yearOfManyCurrent ? QStringLiteral("/first current")
                                    : QStringLiteral("/current"));
    return KeptLookups::value(
        QStringLiteral("financial_years"), key, [&] { return readCurrentYearId(traits, userId); });
}

// The voucher's item and bill-sundry rows.
void removeLines(const Traits &traits, const QVariant &key, const QString &userId)
{
    // The lines are found by their link to the voucher, not by ids of their own, so this clears
    // both tables for the voucher in one go.
    for (const QString &table : {traits.itemTable, traits.sundryTable})
        SignedInOwner::from(table, userId).remove().eq(traits.linkColumn, key).execute();
}

// Where the kind checks the number before its unit, the refusal of a taken number or of a
// check that could not be made; a check that cannot be made never lets the save through.
std::optional<QString> postingNumberRefusal(const Traits &traits, const QString &number,
    const std::optional<QString> &editingId, const std::optional<QString> &ownNumber)
{
    // An empty text means this kind does not check the number at this point.
    if (traits.numberCheckedTakenText.isEmpty())
        return std::nullopt;
    try {
        if (TradeLookups::numberTaken(traits.kind, number, editingId, ownNumber))
            return traits.numberCheckedTakenText.arg(number);
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error checking voucher existence: %1").arg(error.what()));
        return traits.numberCheckFailedText.arg(number, QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

// Lines that name no product id and sundries that name no account take those of their names;
// an import run keeps each answer for the lines after it.
void postingFindIdsByName(TradeDraft::Maps &maps)
{
    using C = TradeColumns;
    const QString userId = SignedInOwner::userIdOrEmpty();
    for (Row &item : maps.items) {
        // What counts is whether the key is there, not its value: a line that holds the key with a
        // null id is left as it is. After this loop each item has the key, with null where the
        // name was not found.
        if (item.contains(C::productId))
            continue;
        const QString name = item.value(C::productName).toString();
        item.insert(C::productId,
            KeptLookups::value(
                QStringLiteral("products"), userId + QStringLiteral("/id/") + name, [&] {
                    const auto id = ProductService::productIdByName(name);
                    return id ? QVariant(*id) : QVariant();
                }));
    }
    for (Row &sundry : maps.billSundries) {
        // The same rule as for the items, with the sundry's label as the account name to look up.
        if (sundry.contains(C::accountId))
            continue;
        const QString label = sundry.value(C::label).toString();
        sundry.insert(C::accountId,
            KeptLookups::value(
                QStringLiteral("accounts"), userId + QStringLiteral("/id/") + label, [&] {
                    const auto id = AccountService::accountIdByName(label);
                    return id ? QVariant(*id) : QVariant();
                }));
    }
}

Row entry(const QString &account, Money debit, Money credit, const QString &narration)
{
    return {{VoucherColumns::account, account}, {VoucherColumns::debitAmount, debit.toDouble()},
        {VoucherColumns::creditAmount, credit.toDouble()},
        {VoucherColumns::shortNarration, narration}};
}

} // namespace

Row TradePosting::save(TradeKind kind, const TradeDraft::Maps &maps,
    const std::optional<QString> &editingId, const std::optional<QString> &ownNumber)
{
    // The checks run in a fixed order and the first that fails gives the answer, so a voucher
    // lacking both number and party is told of the number. They come before post, so a refused
    // draft has written nothing.
    const Traits &traits = Traits::of(kind);
    try {
        const auto signedIn = SupabaseService::getCurrentUserId();
        refuseIf(!signedIn, traits.signedOutText);
        refuseIf(maps.voucherNumber.trimmed().isEmpty(), traits.numberRequiredText);
        refuseIf(maps.party.trimmed().isEmpty(), traits.partyRequiredText);
        refuseIf(maps.items.isEmpty(), traits.itemsRequiredText);
        refuseIf(signedIn->isEmpty(), traits.noUserIdText);
        if (const auto refusal = FinancialYearService::voucherDateRefusal(maps.voucherDate.date()))
            throw Refusal(refusal->toStdString());
        // This refusal is returned and not thrown, so its text stands under both "error" and
        // "message" whichever failure shape the kind uses.
        if (const auto refusal
            = postingNumberRefusal(traits, maps.voucherNumber, editingId, ownNumber))
            return {{QStringLiteral("success"), false}, {QStringLiteral("error"), *refusal},
                {QStringLiteral("message"), *refusal}};
        // The caller's maps stay unchanged; ids found by name go into this copy, from which the
        // draft is built.
        TradeDraft::Maps found = maps;
        if (traits.findsIdsByName)
            postingFindIdsByName(found);
        const TradeDraft draft = TradeDraft::of(kind, found);
        const QString id = post(draft, editingId, *signedIn);
        // The new or kept id is returned under the kind's link column, so the key's name differs
        // between kinds.
        return {{QStringLiteral("success"), true}, {traits.linkColumn, id},
            {QStringLiteral("message"), traits.savedMessage},
            {TradeColumns::totalAmount, draft.total().toDouble()}};
    } catch (const Refusal &refusal) {
        // A refusal is an expected answer and is not written to the failure log, unlike the errors
        // caught below.
        return failure(traits, QString::fromUtf8(refusal.what()), true);
    } catch (const std::exception &error) {
        Console::failure(traits.failureLog.arg(error.what()));
        return failure(traits, LedgerError::causeOf(error), false);
    }
}

QString TradePosting::post(
    const TradeDraft &draft, const std::optional<QString> &editingId, const QString &userId)
{
    const Traits &traits = draft.traits();
    QString id;
    // The steps depend on each other: the header gives the id that the lines, stock and ledger
    // voucher link to. An exception from one step skips those after it and goes on to save.
    db().atomically([&] {
        const Row header = headerRow(draft, userId);
        // The former number doubles as the sign of an edit. It is empty for a new voucher, and
        // also for an edit whose voucher has vanished when the kind saves such a one anew; both
        // then take the insert path and get a new id.
        const std::optional<QString> former
            = editingId ? rewriteHeader(draft, header, *editingId, userId) : std::nullopt;
        if (!former) {
            id = insertHeader(draft, header);
        } else {
            id = *editingId;
            // This must come before postVoucher below. The new ledger voucher bears the same link,
            // so a later removal would find and delete it as well. Both the former and the present
            // number are passed, because an edit may have changed it.
            removeVouchers(draft.kind, id, {*former, draft.number}, userId);
            removeStockMovements(draft.kind, id);
        }
        // The sundry rows take the header's creation time, so that they and the voucher carry the
        // same moment.
        replaceLines(draft, id, former.has_value(), userId,
            header.value(TradeColumns::createdAt).toString());
        recordStock(draft, id);
        // The accounts come before the posting, whose entries name the sundries' accounts.
        if (traits.createsSundryAccounts && !draft.sundries.isEmpty())
            TradeSundryAccounts::ensure(draft.sundries, draft.organizationId, userId);
        postVoucher(draft, id, header, userId);
    });
    return id;
}

Row TradePosting::headerRow(const TradeDraft &draft, const QString &userId)
{
    const Traits &traits = draft.traits();
    using C = TradeColumns;
    // The kind's own columns are copied whole, cheaper than putting in each; where a column is
    // both, the kind's value stands.
    Row header = draft.kindColumns;
    // The kind's columns are already in the row, so the order of the calls below does not matter
    // to them: a column the kind has set is skipped.
    const auto put = [&](const QString &column, const QVariant &value) {
        if (!draft.kindColumns.contains(column))
            header.insert(column, value);
    };
    put(C::userId, userId);
    put(C::voucherNumber, draft.number);
    // A kind that keeps dates only drops the time here: 5 March 2024, 14:30 is stored as
    // 2024-03-05. The ledger voucher later takes its date from this same column.
    put(C::voucherDate,
        traits.dateOnly ? draft.voucherDate.date().toString(Qt::ISODate)
                        : DateFormat::isoLocal(draft.voucherDate));
    put(traits.partyColumn, draft.party);
    put(traits.partyIdColumn, partyAccountId(draft.party, userId));
    put(C::matCentre, draft.materialCentre);
    put(C::gstNature, draft.gstNature);
    put(C::notes, draft.notes);
    put(C::totalAmount, draft.total().toDouble());
    put(C::totalItemAmount, draft.itemsTotal.toDouble());
    put(C::totalBsAmount, draft.sundryTotal.toDouble());
    put(C::finalPrice, draft.taxableValue.toDouble());
    put(C::financialYearId, currentYearId(traits, userId));
    put(C::createdAt, DateFormat::isoLocalNow());
    return header;
}

QString TradePosting::insertHeader(const TradeDraft &draft, const Row &header)
{
    const Traits &traits = draft.traits();
    try {
        return db()
            .from(traits.headerTable)
            .insert(header)
            .select(TradeColumns::id)
            .single()
            .value(TradeColumns::id)
            .toString();
    } catch (const std::exception &error) {
        // Where the store keeps one voucher per number, its refusal is told as the number's.
        const QString text = QString::fromUtf8(error.what()).toLower();
        // The error is known only by its wording, compared in lower case. A kind without a text
        // for taken numbers passes the error on unchanged, as do errors that mention neither word.
        // The text shows the number as typed, not its stored form.
        if (!traits.numberTakenText.isEmpty()
            && (text.contains(QStringLiteral("constraint"))
                || text.contains(QStringLiteral("unique"))))
            throw Refusal(traits.numberTakenText.arg(draft.typedNumber).toStdString());
        throw;
    }
}

std::optional<QString> TradePosting::rewriteHeader(
    const TradeDraft &draft, const Row &header, const QString &id, const QString &userId)
{
    const Traits &traits = draft.traits();
    // The voucher being edited, by its id: its number may change, and another voucher with the
    // same number is never touched.
    const QVariant key = AccountResolver::idOrNull(id);
    // The old number must be read before the update below overwrites it, since post uses it to
    // find the former ledger vouchers.
    const auto old = SignedInOwner::from(traits.headerTable, userId)
                         .select(QStringLiteral("id, voucher_number"))
                         .eq(TradeColumns::id, key)
                         .maybeSingle();
    // An empty result tells post to insert the voucher as new, in place of refusing the edit.
    if (!old && traits.savesVanishedEditAnew)
        return std::nullopt;
    if (!old)
        throw Refusal(traits.notFoundText.toStdString());
    SignedInOwner::from(traits.headerTable, userId)
        .update(header)
        .eq(TradeColumns::id, key)
        .execute();
    return old->value(TradeColumns::voucherNumber).toString();
}

void TradePosting::replaceLines(const TradeDraft &draft, const QString &id, bool editing,
    const QString &userId, const QString &now)
{
    using C = TradeColumns;
    const Traits &traits = draft.traits();
    const QVariant key = AccountResolver::idOrNull(id);
    // Lines are not matched with their earlier selves: an edit deletes the old rows and inserts
    // the draft's. A new voucher has none to delete.
    if (editing)
        removeLines(traits, key, userId);

    RowList items;
    for (const TradeLine &line : draft.lines) {
        Row row {{C::userId, userId}, {traits.linkColumn, key}, {C::sn, line.sn},
            {C::productId, AccountResolver::idOrNull(line.productRef)}, {C::qty, line.qty},
            {C::unit, line.unit}, {C::price, line.price}, {C::amount, line.amount.toDouble()},
            {C::quantityTerms, line.quantityTerms},
            {C::quantityDescription, line.quantityDescription},
            {C::quantityExpression, line.quantityExpression}};
        // A kind may keep the item's name in several columns; each gets the same text.
        for (const QString &column : traits.itemNameColumns)
            row.insert(column, line.name);
        items.append(row);
    }
    // The rows go in with one insert, and a draft without lines makes no call at all.
    if (!items.isEmpty())
        db().from(traits.itemTable).insert(items).execute();

    RowList sundries;
    for (const TradeSundry &sundry : draft.sundries) {
        Row row {{C::userId, userId}, {traits.linkColumn, key}, {C::sn, sundry.sn},
            {C::label, sundry.label}, {C::percent, sundry.percent},
            {C::amount, sundry.amount.toDouble()}, {C::isPositive, sundry.isPositive},
            {C::createdAt, now}};
        // The column is added only for kinds that store the account with the sundry, so the other
        // kind's insert does not name it.
        if (traits.sundriesCarryAccount)
            row.insert(C::accountId, sundry.accountId);
        sundries.append(row);
    }
    if (!sundries.isEmpty())
        db().from(traits.sundryTable).insert(sundries).execute();
}

void TradePosting::removeStockMovements(TradeKind kind, const QString &id)
{
    CentralizedStockService::removeMovements(Traits::of(kind).stockLinkColumn, id);
}

void TradePosting::recordStock(const TradeDraft &draft, const QString &id)
{
    const Traits &traits = draft.traits();
    // Goods going out are handed over as sold items and the method ends here; the rest builds
    // purchase movements.
    if (traits.stock == Traits::Stock::Outward) {
        QList<CentralizedStockService::SoldItem> sold;
        // A line without a product reference is identified by its name instead.
        for (const TradeLine &line : draft.lines)
            sold.append({line.productRef.isEmpty() ? line.name : line.productRef, line.name,
                line.qty, line.price});
        if (!sold.isEmpty())
            CentralizedStockService::addSaleTransactions(id, draft.number,
                QStringLiteral("%1 - %2").arg(traits.word, draft.number), draft.voucherDate, sold);
        return;
    }
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    QList<StockTransactionModel> movements;
    for (const TradeLine &line : draft.lines) {
        // A line without a name, or with a quantity of zero or less, moves no stock, though its
        // row was stored with the voucher.
        if (line.name.isEmpty() || !(line.qty > 0))
            continue;
        StockTransactionModel movement;
        movement.productId = line.name;
        movement.productName = line.name;
        movement.transactionType = StockTransactionType::purchase;
        movement.quantity = line.qty;
        movement.rate = line.price;
        movement.amount = line.amount.toDouble();
        movement.transactionDate = draft.voucherDate;
        movement.notes = QStringLiteral("Purchase: %1 - %2").arg(id, line.name);
        movement.referenceNumber = QStringLiteral("PUR_%1_%2").arg(ms).arg(line.sn);
        movements.append(movement);
    }
    if (!movements.isEmpty())
        CentralizedStockService::addPurchaseTransactions(movements, id);
}

void TradePosting::postVoucher(
    const TradeDraft &draft, const QString &id, const Row &header, const QString &userId)
{
    const Traits &traits = draft.traits();
    // The ledger number may differ from the trade voucher's own when another ledger voucher
    // already has it. In an edit the former vouchers are removed by now, so their numbers no
    // longer stand in the way.
    const QString number = uniqueNumber(draft.number, userId);
    VoucherDraft voucher;
    voucher.voucherType = traits.voucherType;
    voucher.voucherNo = number;
    voucher.transactionDate = header.value(TradeColumns::voucherDate).toString();
    voucher.longNarration = QStringLiteral("%1 - %2").arg(traits.word, number);
    voucher.moveBalances = true;
    // Linked in its own insert: a later update would write the voucher's row and index twice.
    const QVariant link = AccountResolver::idOrNull(id);
    (traits.linkColumn == VoucherColumns::saleId ? voucher.saleId : voucher.purchaseId) = link;

    // The party takes the whole total on one side, against the goods and sundries. For items of
    // 1000, a charge of 180, a discount of 30 and a total of 1150, a debited party has 1150 debit
    // against credits of 1000, 180 and -30.
    const Row party = traits.partyDebited
        ? entry(draft.party, draft.total(), Money(), traits.partyNarration.arg(draft.party, number))
        : entry(
            draft.party, Money(), draft.total(), traits.partyNarration.arg(draft.party, number));
    // A debited party is the first entry; a credited one is added after the goods and sundries,
    // further down. The entries are built in the order they are to stand.
    if (traits.partyDebited)
        voucher.entries.append(party);
    const QString goods = traits.goodsNarration.arg(number);
    voucher.entries.append(traits.partyDebited
            ? entry(traits.goodsAccount, Money(), draft.itemsTotal, goods)
            : entry(traits.goodsAccount, draft.itemsTotal, Money(), goods));
    for (const TradeSundry &sundry : draft.sundries) {
        // An entry needs an account and an amount, so sundries with no label or a zero amount are
        // passed over.
        if (sundry.label.isEmpty() || sundry.amount == Money())
            continue;
        // Here a deduction stays on the credit side as a negative amount, and the label itself
        // names the account.
        if (traits.sundryLines == Traits::SundryLines::CreditAsSigned) {
            voucher.entries.append(entry(sundry.label, Money(), sundry.amount,
                QStringLiteral("%1 - %2").arg(sundry.label, number)));
            continue;
        }
        // The sign decides the side, so the voucher always balances.
        const QString account = TradeSundryAccounts::ledgerNameOf(sundry.label);
        const QString narration = QStringLiteral("%1 - %2").arg(account, number);
        // Amounts on this path are written without a sign. With a credited party, goods of 1000
        // and a charge of 180 are debits, while a discount of -30 becomes a credit of 30 beside
        // the party's 1150, so both sides come to 1180.
        const bool addition = sundry.amount > Money();
        const Money size = addition ? sundry.amount : Money() - sundry.amount;
        voucher.entries.append(addition ? entry(account, size, Money(), narration)
                                        : entry(account, Money(), size, narration));
    }
    if (!traits.partyDebited)
        voucher.entries.append(party);
    // A deduction is a line of its own, so the voucher's totals are its lines' totals.
    VoucherWriter::totalsFromLines(voucher);

    Row stored;
    try {
        // uniqueNumber only looked whether the number was free. Another save can take it between
        // that look and this insert, which is why a duplicate is still expected here.
        stored = VoucherWriter::create(voucher, userId);
    } catch (const std::exception &error) {
        // Only the duplicate-key error leads to a second try; other errors go up to save.
        if (!QString::fromUtf8(error.what())
                 .contains(QStringLiteral("duplicate key value violates unique constraint")))
            throw;
        Console::warning(
            QStringLiteral("Voucher number conflict detected, generating new unique voucher..."));
        // The second try starts from a changed base, so INV-7 becomes INV-7_retry, or that with a
        // suffix if it is taken too. There is no third try: an error from this create leaves the
        // method.
        voucher.voucherNo = uniqueNumber(number + QStringLiteral("_retry"), userId);
        stored = VoucherWriter::create(voucher, userId);
    }
    // A hosted post_voucher older than its link columns leaves the link out; it is written apart.
    if (!link.isNull() && stored.value(traits.linkColumn).isNull())
        SignedInOwner::from(kTransactions, userId)
            .update({{traits.linkColumn, link}})
            .eq(VoucherColumns::id, stored.value(VoucherColumns::id))
            .execute();
}

void TradePosting::removeVouchers(
    TradeKind kind, const QString &id, const QStringList &numbers, const QString &userId)
{
    const Traits &traits = Traits::of(kind);
    // A voucher found by its link can turn up again in the search by number. Its id is remembered
    // so that it is removed, and its effect taken back, only once.
    QStringList done;
    auto removeAll = [&](const RowList &rows) {
        for (const Row &row : rows) {
            const QString voucherId = row.value(VoucherColumns::id).toString();
            if (done.contains(voucherId))
                continue;
            done.append(voucherId);
            VoucherWriter::remove(voucherId, userId, VoucherWriter::Upkeep::TakeBack);
        }
    };
    // The link is searched for every kind, as it holds even when the ledger number differs from
    // the trade voucher's.
    removeAll(SignedInOwner::from(kTransactions, userId)
                  .select(VoucherColumns::id)
                  .eq(traits.linkColumn, AccountResolver::idOrNull(id))
                  .execute());
    // The other kinds stop at the link. For the rest, vouchers of the kind's type that bear one of
    // the numbers go too, whether or not they are linked; with no numbers, as when a voucher is
    // deleted, this second search reads nothing.
    if (!traits.removesVouchersByNumber)
        return;
    // An edit that keeps its number names it twice; one read finds them all.
    QStringList looked;
    for (const QString &number : numbers) {
        if (number.isEmpty() || looked.contains(number))
            continue;
        looked.append(number);
        removeAll(SignedInOwner::from(kTransactions, userId)
                      .select(VoucherColumns::id)
                      .eq(VoucherColumns::voucherType, traits.voucherType)
                      .eq(VoucherColumns::voucherNo, number)
                      .execute());
    }
}

bool TradePosting::remove(TradeKind kind, const QString &id, const QString &userId)
{
    const Traits &traits = Traits::of(kind);
    const QVariant key = AccountResolver::idOrNull(id);
    // An id that yields no key can match no voucher, so the answer is the same false as for one
    // not found.
    if (key.isNull())
        return false;
    // Declared outside because a return within the lambda ends only the lambda; the outcome
    // reaches the caller through this variable.
    bool found = false;
    db().atomically([&] {
        found = SignedInOwner::from(traits.headerTable, userId)
                    .select(TradeColumns::id)
                    .eq(TradeColumns::id, key)
                    .maybeSingle()
                    .has_value();
        if (!found)
            return;
        // What refers to the voucher goes first and its header last, so no step leaves lines or
        // ledger vouchers pointing to a header already deleted.
        removeVouchers(kind, id, {}, userId);
        removeStockMovements(kind, id);
        removeLines(traits, key, userId);
        SignedInOwner::from(traits.headerTable, userId)
            .remove()
            .eq(TradeColumns::id, key)
            .execute();
    });
    return found;
}

QString TradePosting::uniqueNumber(const QString &base, const QString &userId)
{
    QString candidate = base;
    // The base itself is tried first, then up to nine variants. The suffix is joined to the base
    // each time, not to the last candidate, so INV-7 becomes INV-7 and one number, never a growing
    // chain.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // The count covers the user's ledger vouchers of whatever type, so a purchase and a sale
        // with the same number do not share it here.
        const qint64 taken = SignedInOwner::from(kTransactions, userId)
                                 .select(VoucherColumns::id)
                                 .eq(VoucherColumns::voucherNo, candidate)
                                 .count();
        if (taken == 0) {
            if (attempt > 0)
                Console::progress(
                    QStringLiteral("Generated unique voucher: %1 → %2").arg(base, candidate));
            return candidate;
        }
        // The suffix is the clock in milliseconds plus the attempt plus one: at 1700000000000 the
        // first variant ends in 1700000000001.
        candidate = base + QLatin1Char('_')
            + QString::number(QDateTime::currentMSecsSinceEpoch() + attempt + 1);
        // The pause lets the clock move on, so the next variant differs from this one.
        QThread::msleep(1);
    }
    // After ten taken candidates the suffix changes to the first eight characters of a random
    // UUID, which does not depend on the clock. It is returned without another look at the store.
    const QString fallback
        = base + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    Console::progress(QStringLiteral("Fallback voucher (UUID): %1 → %2").arg(base, fallback));
    return fallback;
}

} // namespace torvane
