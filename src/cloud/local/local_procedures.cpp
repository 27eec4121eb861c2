/*
 * Answers named procedure calls on the embedded SQLite database. install registers a handler for
 * each name, and a handler reads its parameters from a map, checks them, and then works through
 * query drafts or SQL on the backend. The voucher handlers count in Money and change balances
 * through the SQL function torvane_add_paise, which reports back through a thread-local record;
 * installFunctions must therefore have run on the connection before a voucher moves a balance.
 * Posting and voucher_numbers also share the backend's posting cache, which spares repeated reads
 * of the numbers.
 */
#include "cloud/local/local_procedures.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_line_accounts.h"
#include "cloud/rest/hosted_syntax.h"
#include "core/money.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace torvane::cloud {

namespace {

QueryDraft draftOf(const QString &table, QueryDraft::Action action = QueryDraft::Action::Select,
    std::initializer_list<const char *> columns = {})
{
    QueryDraft draft;
    draft.table = table;
    draft.action = action;
    for (const char *column : columns) {
        SelectItem item;
        item.name = QString::fromLatin1(column);
        draft.select.push_back(item);
    }
    // For a write the columns name what is to come back, so naming some also asks for the written
    // rows. A select needs no such flag.
    if (action != QueryDraft::Action::Select && columns.size() > 0)
        draft.returning = true;
    return draft;
}

FilterNode eq(const QString &column, const QVariant &value)
{
    return FilterNode::leaf(column, FilterOp::Eq, value);
}

// Answers the session's user id, or throws 42501 with 401 when there is no session. Handlers call
// it first, so nothing is read or written before the check.
QString signedInUser(LocalBackend &backend, const char *procedure)
{
    const auto session = backend.currentSession();
    if (!session)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function %1").arg(QLatin1String(procedure)), {},
            {}, 401);
    return session->user.id;
}

FilterNode group(FilterNode::Kind kind, std::vector<FilterNode> children)
{
    FilterNode node;
    node.kind = kind;
    node.children = std::move(children);
    return node;
}

// Whether the organization's owner sent the caller a request from it, or a link joins it to the
// caller's account. A request the caller wrote itself opens nothing.
bool joined(
    LocalBackend &backend, const QString &kbzId, const QVariant &ownerId, const QString &userId)
{
    using Kind = FilterNode::Kind;
    // The caller must be the receiver and the sender must be the organization's owner. Without the
    // owner filter, a request that merely names the organization but comes from another account
    // would open the profile.
    QueryDraft requests
        = draftOf(QStringLiteral("connection_requests"), QueryDraft::Action::Select, {"id"});
    requests.filters = {eq(QStringLiteral("receiver_user_id"), userId),
        eq(QStringLiteral("from_organization_id"), kbzId), eq(QStringLiteral("user_id"), ownerId)};
    requests.limit = 1;
    if (!backend.readAsDefiner(requests).isEmpty())
        return true;
    QueryDraft links
        = draftOf(QStringLiteral("organization_connections"), QueryDraft::Action::Select, {"id"});
    // Two conditions that must both hold: the caller is on either side of the link, and so is the
    // organization. Either one alone would match links of the caller to other organizations, or
    // links of the organization to other accounts.
    links.filters = {
        group(Kind::Or,
            {eq(QStringLiteral("user_id"), userId), eq(QStringLiteral("sender_user_id"), userId)}),
        group(Kind::Or,
            {eq(QStringLiteral("organization_a_id"), kbzId),
                eq(QStringLiteral("organization_b_id"), kbzId)})};
    links.limit = 1;
    return !backend.readAsDefiner(links).isEmpty();
}

// The accounts whose search setting is on: their organizations are found by others.
QueryDraft searchableAccounts()
{
    QueryDraft settings
        = draftOf(QStringLiteral("global_settings"), QueryDraft::Action::Select, {"user_id"});
    settings.filters.push_back(
        FilterNode::leaf(QStringLiteral("is_searchable"), FilterOp::Is, true));
    return settings;
}

bool searchable(LocalBackend &backend, const QVariant &ownerId)
{
    // An organization without an owner has no setting to look up, so it counts as not searchable.
    if (ownerId.isNull())
        return false;
    QueryDraft settings = searchableAccounts();
    settings.filters.push_back(eq(QStringLiteral("user_id"), ownerId));
    settings.limit = 1;
    return !backend.readAsDefiner(settings).isEmpty();
}

// get_organization_public_profile(p_kbz_id): the public columns of an organization whose
// owning account is searchable, or that its owner's request or a link joins to the caller.
QVariant publicProfile(LocalBackend &backend, const QVariantMap &params)
{
    const QString userId = signedInUser(backend, "get_organization_public_profile");
    QueryDraft draft = draftOf(QStringLiteral("organizations_metadata"), QueryDraft::Action::Select,
        {"kbz_id", "user_id", "company_name", "city", "state", "industry_type", "gst_number"});
    const QString kbzId = params.value(QStringLiteral("p_kbz_id")).toString();
    draft.filters.push_back(eq(QStringLiteral("kbz_id"), kbzId));
    QVariantList rows;
    // The draft filters by kbz_id alone, so whether the caller may see a row is decided here, row
    // by row. A row that is not open is left out without an error, and the caller gets the same
    // empty list as for an unknown id.
    for (const Row &row : backend.readAsDefiner(draft)) {
        const QVariant owner = row.value(QStringLiteral("user_id"));
        // Ordered by cost: the owner's own row needs no query, and the request and link reads run
        // only when the search setting is off.
        const bool open = owner.toString() == userId || searchable(backend, owner)
            || joined(backend, kbzId, owner, userId);
        if (open)
            rows.append(row);
    }
    return rows;
}

// The organizations of every other account whose search setting is on, with the columns
// given; the caller is the session's user, and a current_user_id given must be that user.
QVariant optedInOrganizations(LocalBackend &backend, const QVariantMap &params,
    const QString &procedure, std::initializer_list<const char *> columns)
{
    const auto session = backend.currentSession();
    const QVariant given = params.value(QStringLiteral("current_user_id"));
    // A null or absent current_user_id is taken as not given, and the session's user stands.
    const bool givenOther
        = session && !given.isNull() && given.isValid() && given.toString() != session->user.id;
    // Both refusals carry 42501; the last argument tells them apart, 401 for no session and 403
    // for a session whose user is not the one given.
    if (!session || givenOther)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function ") + procedure, {}, {},
            session ? 403 : 401);
    QueryDraft settings = searchableAccounts();
    settings.filters.push_back(
        FilterNode::leaf(QStringLiteral("user_id"), FilterOp::Neq, session->user.id));
    QVariantList owners;
    // The setting and the organizations are in different tables, so the account ids are collected
    // first and then filter the second read.
    for (const Row &row : backend.readAsDefiner(settings))
        owners.append(row.value(QStringLiteral("user_id")));
    QueryDraft draft
        = draftOf(QStringLiteral("organizations_metadata"), QueryDraft::Action::Select, columns);
    draft.filters.push_back(FilterNode::leaf(QStringLiteral("user_id"), FilterOp::In, owners));
    draft.order.push_back({QStringLiteral("company_name"), Order::Asc});
    // Breaks ties between equal company names, so that the order is the same from call to call.
    draft.order.push_back({QStringLiteral("kbz_id"), Order::Asc});
    QVariantList rows;
    for (const Row &row : backend.readAsDefiner(draft))
        rows.append(row);
    return rows;
}

// get_searchable_organizations(current_user_id): their public profile columns, to link with.
QVariant searchableOrganizations(LocalBackend &backend, const QVariantMap &params)
{
    return optedInOrganizations(backend, params, QStringLiteral("get_searchable_organizations"),
        {"kbz_id", "company_name", "city", "state", "industry_type", "gst_number"});
}

// get_community_members(current_user_id): their account ids and names, for the community chat.
QVariant communityMembers(LocalBackend &backend, const QVariantMap &params)
{
    return optedInOrganizations(
        backend, params, QStringLiteral("get_community_members"), {"user_id", "company_name"});
}

// accept_connection_request(p_request_id): the receiver accepts a pending request addressed
// to it and the link is written with it; links are written nowhere else.
QVariant acceptConnectionRequest(LocalBackend &backend, const QVariantMap &params)
{
    const QString userId = signedInUser(backend, "accept_connection_request");
    QueryDraft find = draftOf(QStringLiteral("connection_requests"), QueryDraft::Action::Select,
        {"id", "user_id", "from_organization_id", "to_organization_id"});
    // The pending filter makes accepting a one-time step: once the status is accepted, a second
    // call finds no row and ends in P0002, so no second link is written for the same request.
    find.filters = {eq(QStringLiteral("id"), params.value(QStringLiteral("p_request_id"))),
        eq(QStringLiteral("receiver_user_id"), userId),
        eq(QStringLiteral("status"), QStringLiteral("pending"))};
    const RowList found = backend.readAsDefiner(find);
    if (found.size() != 1)
        throw CloudError(QStringLiteral("P0002"),
            QStringLiteral("No pending request addressed to this account"));
    const Row request = found.first();
    // Tells whether the account owns the organization according to organizations_metadata. The
    // request row only names its organizations, so that alone does not prove who owns them.
    auto owns = [&](const QVariant &kbzId, const QVariant &owner) {
        QueryDraft org
            = draftOf(QStringLiteral("organizations_metadata"), QueryDraft::Action::Select, {"id"});
        org.filters = {eq(QStringLiteral("kbz_id"), kbzId), eq(QStringLiteral("user_id"), owner)};
        return !backend.readAsDefiner(org).isEmpty();
    };
    // The caller must own the organization asked for, and the sender the one the request comes
    // from. This stands before both writes, so a refused request stays pending.
    if (!owns(request.value(QStringLiteral("to_organization_id")), userId)
        || !owns(request.value(QStringLiteral("from_organization_id")),
            request.value(QStringLiteral("user_id"))))
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("The request does not join the organizations it names"));
    QueryDraft answer = draftOf(QStringLiteral("connection_requests"), QueryDraft::Action::Update);
    answer.values = {{QStringLiteral("status"), QStringLiteral("accepted")}};
    answer.filters = {eq(QStringLiteral("id"), request.value(QStringLiteral("id")))};
    backend.writeAsDefiner(answer);
    QueryDraft link
        = draftOf(QStringLiteral("organization_connections"), QueryDraft::Action::Insert);
    // Side a is the sender's organization and side b the receiver's; user_id is the account that
    // accepts. joined looks on both sides, so the link opens each organization to the other
    // account.
    link.rows = {Row {{QStringLiteral("user_id"), userId},
        {QStringLiteral("sender_user_id"), request.value(QStringLiteral("user_id"))},
        {QStringLiteral("organization_a_id"),
            request.value(QStringLiteral("from_organization_id"))},
        {QStringLiteral("organization_b_id"), request.value(QStringLiteral("to_organization_id"))},
        {QStringLiteral("connection_type"), QStringLiteral("redodivu_partner")}}};
    backend.writeAsDefiner(link);
    return true;
}

// A null or missing amount counts as nothing. Sums are made in Money, not in doubles, so that
// equality tests on totals are exact: 0.10 and 0.20 add up to 30 paise, the same as 0.30.
Money paiseOf(const QVariant &amount)
{
    return amount.isNull() ? Money() : Money::fromDouble(amount.toDouble());
}

using Moves = std::vector<std::pair<qint64, Money>>;

// Answers nullopt for an account that is not in the list, which is not the same as an amount of
// zero. checkMovesAreTheLines depends on that difference.
std::optional<Money> amountOn(const Moves &moves, qint64 id)
{
    const auto it
        = std::find_if(moves.begin(), moves.end(), [&](const auto &p) { return p.first == id; });
    return it == moves.end() ? std::nullopt : std::optional(it->second);
}

// Keeps one entry per account: 100.00 and then -30.00 on account 7 leave a single entry of 70.00.
// amountOn stops at the first match, so a second entry for an account would never be seen.
void addTo(Moves &moves, qint64 id, Money amount)
{
    auto it
        = std::find_if(moves.begin(), moves.end(), [&](const auto &p) { return p.first == id; });
    if (it == moves.end())
        moves.emplace_back(id, amount);
    else
        it->second += amount;
}

// The moves [{account_id, amount}] summed per account, in first-seen order.
Moves movesOf(const QVariant &moves)
{
    // A move without an account_id is counted on account 0, and checkMovesAreTheLines then refuses
    // it unless a line is on that account.
    Moves out;
    for (const QVariant &m : moves.toList()) {
        const Row move = m.toMap();
        addTo(out, move.value(QStringLiteral("account_id")).toLongLong(),
            Money::fromDouble(move.value(QStringLiteral("amount")).toDouble()));
    }
    return out;
}

// Debit less credit of the lines per account they name, in first-seen order; lines naming no
// account are left out.
Moves netsOf(const QVariantList &lines, const LocalLineAccounts &accounts)
{
    Moves nets;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Row line = lines.at(i).toMap();
        // Accounts are looked up by the line's position, so the list must be the one the accounts
        // were built from, in the same order. A debit of 500.00 and a credit of 200.00 on one
        // account net to 300.00.
        if (const auto id = accounts.of(i))
            addTo(nets, *id,
                paiseOf(line.value(QStringLiteral("debit_amount")))
                    - paiseOf(line.value(QStringLiteral("credit_amount"))));
    }
    return nets;
}

// What torvane_add_paise last did on this thread, for the statement that called it.
struct PaiseMove
{
    Money before;
    Money after;
    // Lets moveBalances tell an overflow from other SQL errors and name the account in its
    // message, which addPaise does not know.
    bool tooLarge = false;
    // A C++ exception must not travel through SQLite's C code, so addPaise parks it here and
    // moveBalances throws it again on the other side.
    std::exception_ptr failure;
};
// Per thread, because SQLite calls the function on the thread that runs the statement; statements
// on other threads cannot overwrite the record between the update and its reading.
thread_local PaiseMove t_lastMove;

// Adds each move to its account's stored balance, in paise, in the one statement that reads
// it; answers each account's balance before and after. Accounts not found are passed over; a
// balance its column cannot hold is refused.
QVariantList moveBalances(LocalBackend &backend, const Moves &wanted,
    const LocalLineAccounts &accounts, const QString &userId, int sign)
{
    QVariantList moved;
    for (const auto &[id, amount] : wanted) {
        // Cleared before each statement. An update that fails before calling the function would
        // otherwise be judged by what the previous account left behind.
        t_lastMove = {};
        int changed = 0;
        try {
            // The amount is bound as whole paise, negated when taking back: 250.00 with sign -1
            // binds -25000. The user_id condition keeps a move off another user's account even if
            // the id exists.
            changed = backend.change("UPDATE accounts SET balance = torvane_add_paise(balance, "
                                     "?) WHERE id = ? AND user_id = ?",
                {(sign > 0 ? amount : -amount).paise(), id, userId});
        } catch (const SQLite::Exception &) {
            if (t_lastMove.tooLarge)
                throw CloudError(QStringLiteral("23514"),
                    QStringLiteral("The balance of \"%1\" would be too large to be stored")
                        .arg(accounts.name(id)));
            // The exchange empties the slot, so the thread does not hold on to the exception after
            // it is thrown.
            if (t_lastMove.failure)
                std::rethrow_exception(std::exchange(t_lastMove.failure, nullptr));
            // Neither flag is set, so the error did not come from addPaise and goes on unchanged.
            throw;
        }
        // No row matched, so the function never ran and t_lastMove holds no balances to report.
        if (changed == 0)
            continue;
        // Both balances come from the function call itself, so no second read is needed. The id
        // and balance keys are the ones LocalPostingCache::posted looks for.
        moved.append(QVariantMap {{QStringLiteral("id"), id},
            {QStringLiteral("old_balance"), t_lastMove.before.toDouble()},
            {QStringLiteral("balance"), t_lastMove.after.toDouble()}});
    }
    return moved;
}

// The moves given must be the lines' own: each the net of the lines on its account, and one
// for every account whose lines do not net to nothing.
void checkMovesAreTheLines(const Moves &wanted, const Moves &nets)
{
    // With nets of 300.00 on account 5, -300.00 on 7 and zero on 9, moves for 5 and 7 pass. A move
    // on an account without lines fails even at zero, because nullopt equals no amount.
    const bool each = std::all_of(wanted.begin(), wanted.end(),
        [&](const auto &move) { return amountOn(nets, move.first) == move.second; });
    // Catches what the first test cannot: a move left out. Leaving out account 7 above is refused,
    // while account 9 may be missing since nothing would change on it.
    const bool all = std::all_of(nets.begin(), nets.end(), [&](const auto &net) {
        return net.second.isZero() || amountOn(wanted, net.first).has_value();
    });
    if (!each || !all)
        throw CloudError(QStringLiteral("23514"),
            QStringLiteral("A balance move is not the net of the voucher's lines on its account"));
}

// post_voucher(p_voucher, p_entries, p_moves): header, lines and balance moves in one unit.
QVariant postVoucher(LocalBackend &backend, const QVariantMap &params)
{
    const QString userId = signedInUser(backend, "post_voucher");
    const QVariantList entries = params.value(QStringLiteral("p_entries")).toList();
    if (entries.isEmpty())
        throw CloudError(
            QStringLiteral("23514"), QStringLiteral("A voucher needs at least one line"));
    Row voucher = params.value(QStringLiteral("p_voucher")).toMap();
    Money debits;
    Money credits;
    for (const QVariant &e : entries) {
        debits += paiseOf(e.toMap().value(QStringLiteral("debit_amount")));
        credits += paiseOf(e.toMap().value(QStringLiteral("credit_amount")));
    }
    // Compared as Money, so the totals must agree to the paisa.
    if (debits != credits)
        throw CloudError(QStringLiteral("23514"), QStringLiteral("Debit and credit totals differ"));
    // The header's own totals are held against the sums just made, so a stored header cannot
    // disagree with its lines. A missing total counts as zero and passes only when the lines sum
    // to zero.
    if (debits != paiseOf(voucher.value(QStringLiteral("total_debit")))
        || credits != paiseOf(voucher.value(QStringLiteral("total_credit"))))
        throw CloudError(
            QStringLiteral("23514"), QStringLiteral("The voucher totals differ from its lines"));
    // Comes after the balance tests, so a lone one-sided line is reported as differing totals.
    // What is left for this test is a single line that debits and credits the same amount.
    if (entries.size() < 2)
        throw CloudError(
            QStringLiteral("23514"), QStringLiteral("A voucher needs at least two lines"));
    // Must be taken before the first write. LocalPostingCache::posted patches the kept rows only
    // if they were kept at this stamp; one taken later would already count this posting's writes.
    const LocalPostingCache::Stamp before = backend.postingStamp(userId);
    const LocalLineAccounts accounts(backend, userId, entries);
    accounts.refuseUnknown(entries);
    const Moves wanted = movesOf(params.value(QStringLiteral("p_moves")));
    // An empty p_moves is allowed and stores the voucher without touching balances, so the
    // comparison with the lines is skipped as well.
    const bool moving = !params.value(QStringLiteral("p_moves")).toList().isEmpty();
    if (moving)
        checkMovesAreTheLines(wanted, netsOf(entries, accounts));
    // Overwrites whatever the caller sent. unpostVoucher reads this flag to decide whether there
    // are balances to take back, so it must tell what really happened here.
    voucher.insert(QStringLiteral("balances_moved"), moving);
    QueryDraft header = draftOf(QStringLiteral("transactions"), QueryDraft::Action::Insert);
    header.rows = {voucher};
    header.returning = true;
    // All columns are asked for: the lines need the new id and user_id, and the cache needs
    // voucher_type, voucher_seq and voucher_no.
    header.select = HostedSyntax::parseSelect(QStringLiteral("*"));
    const Row stored = backend.run(header).rows.value(0);
    QueryDraft lines = draftOf(QStringLiteral("transaction_entries"), QueryDraft::Action::Insert);
    for (const QVariant &e : entries) {
        Row line = e.toMap();
        // Both keys replace any the caller put in the line, which ties it to the header just
        // stored and to that header's owner.
        line.insert(QStringLiteral("transaction_id"), stored.value(QStringLiteral("id")));
        line.insert(QStringLiteral("user_id"), stored.value(QStringLiteral("user_id")));
        lines.rows.append(line);
    }
    backend.run(lines);
    // Runs when header and lines are already written. A balance too large throws here, and the
    // unit around the call has to undo those writes.
    const QVariantList moved = moveBalances(backend, wanted, accounts, userId, 1);
    // Comes last, once all writes have succeeded, so the cache takes in the stored row and the
    // final balances.
    backend.keepPosted(before, stored, moved);
    return QVariantMap {{QStringLiteral("transaction"), stored}, {QStringLiteral("moves"), moved}};
}

// voucher_numbers(p_voucher_type): the caller's greatest stored sequence of the type and the
// numbers of its vouchers stored without one.
QVariant voucherNumbers(LocalBackend &backend, const QVariantMap &params)
{
    const QString userId = signedInUser(backend, "voucher_numbers");
    const QString type = params.value(QStringLiteral("p_voucher_type")).toString();
    LocalPostingCache &kept = backend.postingCache(userId);
    // Answers a copy, since the pointer goes stale when the cache next changes.
    if (const QVariantMap *numbers = kept.numbers(type))
        return *numbers;
    // max over no rows still gives one row holding null, so a null greatest means that no voucher
    // of the type has a sequence yet. Negative sequences are left out, just as
    // LocalPostingCache::posted passes over them.
    const RowList top = backend.aggregate(
        "SELECT max(voucher_seq) AS greatest FROM transactions WHERE user_id = ? AND "
        "voucher_type = ? AND voucher_seq >= 0",
        {userId, type});
    QVariantList strays;
    // Ordered by id, and LocalPostingCache::posted appends later numbers at the end of this list.
    for (const Row &row : backend.aggregate(
             "SELECT voucher_no FROM transactions WHERE user_id = ? AND voucher_type = ? AND "
             "voucher_seq IS NULL ORDER BY id",
             {userId, type}))
        strays.append(row.value(QStringLiteral("voucher_no")));
    // The keys must stay the same as in LocalPostingCache::posted, which updates this map in place
    // after a posting.
    const QVariantMap numbers {
        {QStringLiteral("greatest"), top.value(0).value(QStringLiteral("greatest"))},
        {QStringLiteral("strays"), strays}};
    kept.keepNumbers(type, numbers);
    return numbers;
}

// unpost_voucher(p_voucher_no, p_created_at, p_moves): takes back what post_voucher wrote,
// with the moves of the voucher's own lines when its balances were moved; p_moves is not read.
QVariant unpostVoucher(LocalBackend &backend, const QVariantMap &params)
{
    const QString userId = signedInUser(backend, "unpost_voucher");
    QueryDraft find = draftOf(
        QStringLiteral("transactions"), QueryDraft::Action::Select, {"id", "balances_moved"});
    // Number and creation time must both match, so a voucher that has the same number but was made
    // at another time is left alone.
    find.filters = {eq(QStringLiteral("user_id"), userId),
        eq(QStringLiteral("voucher_no"), params.value(QStringLiteral("p_voucher_no"))),
        eq(QStringLiteral("created_at"), params.value(QStringLiteral("p_created_at")))};
    const RowList found = backend.run(find).rows;
    // Nothing found is an answer, not an error. Calling again after a successful removal ends
    // here, so the balances are not taken back twice.
    if (found.isEmpty())
        return false;
    const qint64 id = found.first().value(QStringLiteral("id")).toLongLong();
    QVariantList lines;
    // When the balances were never moved the list stays empty, the nets are empty too, and
    // moveBalances below has nothing to do.
    if (found.first().value(QStringLiteral("balances_moved")).toBool())
        for (const Row &line :
            backend.aggregate("SELECT account, account_id, debit_amount, credit_amount FROM "
                              "transaction_entries WHERE transaction_id = ? AND user_id = ?",
                {id, userId}))
            lines.append(line);
    // The lines had to be read before this delete, because the amounts to take back are worked out
    // from them. The delete goes by id, so it removes the very row whose lines were read.
    QueryDraft drop = draftOf(QStringLiteral("transactions"), QueryDraft::Action::Delete);
    drop.filters = {eq(QStringLiteral("user_id"), userId), eq(QStringLiteral("id"), id)};
    backend.run(drop);
    const LocalLineAccounts accounts(backend, userId, lines);
    // The nets are worked out as in posting and applied with the opposite sign: an account that
    // gained 300.00 loses 300.00. The cache is not patched here; the writes change the stamp, and
    // the next meet drops what was kept.
    moveBalances(backend, netsOf(lines, accounts), accounts, userId, -1);
    return true;
}

// restore_rows(p_table, p_rows): deleted rows written back with the ids they had.
QVariant restoreRows(LocalBackend &backend, const QVariantMap &params)
{
    // Called for its refusal alone; the id is not needed here.
    signedInUser(backend, "restore_rows");
    RowList rows;
    for (const QVariant &r : params.value(QStringLiteral("p_rows")).toList())
        rows.append(r.toMap());
    return backend.restoreRows(params.value(QStringLiteral("p_table")).toString(), rows);
}

// take_auth_callback(p_handover_token): the newest pending hand-over row made for this token,
// marked processed with its temporary password cleared, so it can be taken only once.
QVariant takeAuthCallback(LocalBackend &backend, const QVariantMap &params)
{
    const QString token = params.value(QStringLiteral("p_handover_token")).toString();
    // A short token gets the same empty list as an unknown one, before any read.
    if (token.size() < 32)
        return QVariantList {};
    QueryDraft find;
    find.table = QStringLiteral("auth_callbacks");
    for (const char *column : {"id", "email", "temp_password"}) {
        SelectItem item;
        item.name = QString::fromLatin1(column);
        find.select.push_back(item);
    }
    find.filters.push_back(
        FilterNode::leaf(QStringLiteral("status"), FilterOp::Eq, QStringLiteral("pending")));
    find.filters.push_back(FilterNode::leaf(QStringLiteral("handover_token"), FilterOp::Eq, token));
    // Newest first with a limit of one, so older pending rows for the same token are neither
    // returned nor marked.
    find.order.push_back({QStringLiteral("created_at"), Order::Desc});
    find.limit = 1;
    const RowList rows = backend.readAsDefiner(find);
    if (rows.isEmpty())
        return QVariantList {};
    QueryDraft mark;
    mark.table = QStringLiteral("auth_callbacks");
    mark.action = QueryDraft::Action::Update;
    // The pending filter above no longer matches a row marked processed, so a later call passes it
    // over.
    mark.values = Row {{QStringLiteral("status"), QStringLiteral("processed")},
        {QStringLiteral("temp_password"), QVariant()}};
    mark.filters.push_back(FilterNode::leaf(
        QStringLiteral("id"), FilterOp::Eq, rows.first().value(QStringLiteral("id"))));
    backend.writeAsDefiner(mark);
    // These rows were read before the update, so the copy still holds the temporary password that
    // the table has just lost. The id served only to mark the row and is not handed out.
    Row taken = rows.first();
    taken.remove(QStringLiteral("id"));
    return QVariantList {taken};
}

// torvane_add_paise(balance, paise): a stored balance moved by whole paise, added as Money adds
// them (a null balance is nothing); what it did is kept in t_lastMove.
void addPaise(sqlite3_context *context, int, sqlite3_value **values)
{
    try {
        // A stored 1234.50 moved by -23450 paise is 123450 - 23450 = 100000 paise, written back as
        // 1000.00.
        const Money before = sqlite3_value_type(values[0]) == SQLITE_NULL
            ? Money()
            : Money::fromDouble(sqlite3_value_double(values[0]));
        const Money after = before + Money::fromPaise(sqlite3_value_int64(values[1]));
        t_lastMove.before = before;
        t_lastMove.after = after;
        // The error makes the whole update fail, so the stored balance stays as it was.
        if (!after.fitsColumn()) {
            t_lastMove.tooLarge = true;
            sqlite3_result_error(context, "numeric field overflow", -1);
            return;
        }
        sqlite3_result_double(context, after.toDouble());
    } catch (const std::exception &e) {
        t_lastMove.failure = std::current_exception();
        sqlite3_result_error(context, e.what(), -1);
    }
}

} // namespace

// SQL functions belong to a single connection, so this has to run for each one that is to move
// balances; elsewhere the update in moveBalances fails on an unknown function name.
void LocalProcedures::installFunctions(sqlite3 *connection)
{
    // Not deterministic: it notes what it did, so each call must run.
    sqlite3_create_function(
        connection, "torvane_add_paise", 2, SQLITE_UTF8, nullptr, addPaise, nullptr, nullptr);
}

// The handlers hold the backend by reference, so it must stay in place for as long as they can be
// called. Procedures that write no table are registered with Access::Reads; the others take the
// default access. A handler that starts to write must lose that mark.
void LocalProcedures::install(LocalBackend &backend)
{
    backend.registerProcedure(
        QStringLiteral("get_organization_public_profile"),
        [&backend](const QVariantMap &params) { return publicProfile(backend, params); },
        LocalBackend::Access::Reads);
    backend.registerProcedure(
        QStringLiteral("get_searchable_organizations"),
        [&backend](const QVariantMap &params) { return searchableOrganizations(backend, params); },
        LocalBackend::Access::Reads);
    backend.registerProcedure(
        QStringLiteral("get_community_members"),
        [&backend](const QVariantMap &params) { return communityMembers(backend, params); },
        LocalBackend::Access::Reads);
    backend.registerProcedure(QStringLiteral("take_auth_callback"),
        [&backend](const QVariantMap &params) { return takeAuthCallback(backend, params); });
    backend.registerProcedure(QStringLiteral("accept_connection_request"),
        [&backend](const QVariantMap &params) { return acceptConnectionRequest(backend, params); });
    backend.registerProcedure(QStringLiteral("post_voucher"),
        [&backend](const QVariantMap &params) { return postVoucher(backend, params); });
    // Marked as reading although it fills the posting cache, since that is memory and not a table.
    backend.registerProcedure(
        QStringLiteral("voucher_numbers"),
        [&backend](const QVariantMap &params) { return voucherNumbers(backend, params); },
        LocalBackend::Access::Reads);
    backend.registerProcedure(QStringLiteral("unpost_voucher"),
        [&backend](const QVariantMap &params) { return unpostVoucher(backend, params); });
    backend.registerProcedure(QStringLiteral("restore_rows"),
        [&backend](const QVariantMap &params) { return restoreRows(backend, params); });
}

} // namespace torvane::cloud
