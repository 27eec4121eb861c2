#include "account_ledger_service.h"

#include "account_balance_keeper.h"
#include "account_service.h"
#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/money.h"
#include "core/row_values.h"
#include "ledger_moments.h"
#include "ledger_period.h"
#include "ledger_statement.h"
#include "services/base/account_resolver.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"
#include "zamko_ledger.h"

#include <QHash>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <deque>
#include <limits>

namespace torvane {

using cloud::Order;

namespace {

const QString &kTransactionId = VoucherColumns::transactionId;
const QString &kAccountId = VoucherColumns::accountId;
const QString &kAccount = VoucherColumns::account;
const QString &kCreatedAt = VoucherColumns::createdAt;
const QString &kEntryId = VoucherColumns::id;
const QString &kEntryOrder = VoucherColumns::entryOrder;
const QString kOtherAccount = QStringLiteral("other_account");

// A voucher id as QString::number writes it, without its locale-aware formatter: a statement
// writes one per row.
QString idText(qint64 id)
{
    char digits[24];
    const char *end = std::to_chars(digits, digits + sizeof digits, id).ptr;
    return QString::fromLatin1(digits, end - digits);
}

// The period a statement shows. The store narrows lines by the text of their voucher's date,
// days wider than the period on each side (a stored time may carry an offset that moves
// it across local days); `place` then makes the exact comparison.
struct LedgerWindow
{
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    int daysReadBefore = 0;
    mutable LedgerMoments moments; // the lines' days repeat
    mutable std::optional<qint64> fromMoment;
    mutable std::optional<qint64> toMoment;

    // An end as a moment, asked of the local zone once; an invalid end comes before every
    // date, as date-times compare.
    static qint64 moment(const QDateTime &end, std::optional<qint64> &kept)
    {
        if (!kept)
            kept = end.isValid() ? end.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        return *kept;
    }

    // Where a line falls. Margin: before the period, yet on or after the first day the store
    // reads (`firstDay`), so the opening balance takes it from the lines, not from the store.
    enum class Place { In, Out, Margin };

    bool bounded() const { return from || to; }
    std::optional<QDate> firstDay() const
    {
        return from ? std::optional(from->date().addDays(-daysReadBefore)) : std::nullopt;
    }
    // An undated voucher counts as now.
    static QString dateOf(const QVariant &voucherDate)
    {
        return voucherDate.isNull() ? DateFormat::isoLocalNow() : voucherDate.toString();
    }
    // A date that cannot be read is always in.
    Place place(const QVariant &voucherDate) const
    {
        if (!bounded())
            return Place::In;
        const QString date = dateOf(voucherDate);
        const auto at = moments.of(date);
        if (!at)
            return Place::In;
        if (from && *at < moment(*from, fromMoment))
            return !voucherDate.isNull() && date >= firstDay()->toString(Qt::ISODate)
                ? Place::Margin
                : Place::Out;
        return to && *at > moment(*to, toMoment) ? Place::Out : Place::In;
    }
    // `column` holds the voucher's date.
    void narrow(cloud::Query &query, const QString &column) const
    {
        if (from)
            query.gte(column, firstDay()->toString(Qt::ISODate));
        if (to)
            query.lt(column, readEnd());
    }
    QString readEnd() const { return lastDay().addDays(1).toString(Qt::ISODate); }
    QDate lastDay() const { return to->date().addDays(daysReadBefore); }
    // Whether the days `narrow` reads can be named as a procedure's period: both ends are days.
    bool readsDays() const
    {
        return (!from || from->date().isValid()) && (!to || to->date().isValid());
    }
    // Those days, both included, as a procedure's p_from and p_to.
    QVariantMap readDays() const
    {
        QVariantMap days;
        if (from)
            days.insert(QStringLiteral("p_from"), firstDay()->toString(Qt::ISODate));
        if (to)
            days.insert(QStringLiteral("p_to"), lastDay().toString(Qt::ISODate));
        return days;
    }
    // Whether a voucher of this date is one `narrow` keeps or one read as oddly dated, worked
    // out on a line read without either. The bounds are ASCII, so comparing UTF-16 text orders
    // it as the store compares its UTF-8.
    bool readsDate(const QVariant &voucherDate) const
    {
        if (voucherDate.isNull())
            return true;
        const QString date = voucherDate.toString();
        if (!isoShaped(date))
            return true;
        if (!readBounds)
            readBounds = {
                from ? firstDay()->toString(Qt::ISODate) : QString(), to ? readEnd() : QString()};
        return (!from || date >= readBounds->first) && (!to || date < readBounds->second);
    }
    mutable std::optional<std::pair<QString, QString>> readBounds; // first day, end
    // The store's "____-__-__*": at least ten characters, the fifth and eighth a dash.
    static bool isoShaped(const QString &text)
    {
        int chars = 0;
        for (qsizetype i = 0; i < text.size() && chars < 10; ++i, ++chars) {
            if (text.at(i).isHighSurrogate() && i + 1 < text.size()
                && text.at(i + 1).isLowSurrogate())
                ++i;
            if ((chars == 4 || chars == 7) && text.at(i) != u'-')
                return false;
        }
        return chars == 10;
    }
};

// What an account statement reads of the books. A line with an id is the account's exactly
// when the ids match; a line without one is the account's when its name reaches the same key.
// The many lines are read as tables of shared column names, each value by its column's place.
class StatementReads
{
public:
    StatementReads(
        QString userId, const AccountResolver &resolver, QString key, LedgerWindow window)
        : m_userId(std::move(userId))
        , m_resolver(resolver)
        , m_key(std::move(key))
        , m_accountId(AccountResolver::idFromKey(m_key))
        , m_window(std::move(window))
    { }

    // The account's own lines of the window, each with its voucher header read in the same
    // request; false when it has none. Lines that name the account without its id are few;
    // they are read apart, with what it takes to merge them in, so the lines by id come in
    // order straight from an index.
    bool readOwnLines()
    {
        readNames();
        const bool everyName = m_everyName;
        const QVariantList &names = m_names;
        RowList named;
        if (everyName || !names.isEmpty()) {
            auto query
                = ownLines(QStringLiteral(", account, created_at, id, entry_order")).is(kAccountId);
            if (!everyName)
                query.in(kAccount, names);
            for (const Row &entry :
                query.order(kCreatedAt, Order::Asc).order(kEntryId, Order::Asc).execute()) {
                const QVariant date = entry.value(VoucherColumns::transactions)
                                          .toMap()
                                          .value(VoucherColumns::transactionDate);
                if (ownName(entry.value(kAccount).toString())
                    && m_window.place(date) != LedgerWindow::Place::Out)
                    named.append(entry);
            }
        }
        m_named = Lines(RowTable::fromRows(named));
        if (m_accountId)
            readLinesById(!named.isEmpty());
        mergeOwnLines();
        return !m_own.empty();
    }

    // Whether every line of the account carries its id, so the store can order the statement
    // and hand it out a page at a time.
    bool pagedByStore()
    {
        if (!m_accountId)
            return false;
        readNames();
        return !m_everyName && m_names.isEmpty();
    }
    std::optional<qint64> accountId() const { return m_accountId; }

    // The account's summary from the totals and accounts these reads hold, as
    // AccountLedgerService::summary reads it afresh.
    AccountSummary summary(const QString &name)
    {
        readNames();
        const Row *account = m_accountId ? m_resolver.account(*m_accountId) : nullptr;
        return {name, m_totals.debits, m_totals.credits, m_totals.transactions,
            Money::fromDouble(
                account ? account->value(QStringLiteral("balance")).toDouble() : 0.0)};
    }

    // One page of a statement the store orders (see pagedByStore), as `rows` gives it, its
    // running balance from `opening` and the store's movement before the page.
    RowTable page(const QString &name, const QVariantMap &params, Money opening)
    {
        m_byId = Lines(db().rpcTable(QStringLiteral("account_statement_page"), params));
        mergeOwnLines();
        readOtherLines();
        const int moved = m_byId.rows.column(QStringLiteral("moved_before"));
        if (m_byId.rows.size() > 0 && moved >= 0)
            opening += RowValues::money(m_byId.at(0, moved));
        return rows(name, nullptr, opening);
    }

    // Of the other lines of the vouchers only the first named one (by line order, then id) and
    // their count matter. The store named it beside each line it answered by id, when it carries
    // an id; the other vouchers (none named, or the first without an id, whose name may reach
    // this account) are read line by line.
    void readOtherLines()
    {
        if (!m_voucherIds.isEmpty())
            readOtherLinesOf(m_voucherIds);
    }

    // Oldest first, with particulars and a running balance from 0 at the first row in range.
    // `margin` gets the debit minus credit of the lines of the window's margin. The lines' values
    // move into the rows, so the reads are spent: each statement makes its rows once.
    RowTable rows(const QString &name, Money *margin, Money opening = {})
    {
        // Each line's date and type where the lines hold them; a date shown otherwise than it
        // is held (none reads as now) and the values of header maps are made into `made`.
        struct Head
        {
            const QVariant *date;
            const QVariant *type;
            QVariant *shownDate;
        };
        std::vector<Head> heads;
        std::deque<QVariant> made;
        std::vector<LedgerWindow::Place> places;
        heads.reserve(m_own.size());
        places.reserve(m_own.size());
        for (const Own &line : m_own) {
            Head head {line.lines->headerAt(line.row, Header::Date, made),
                line.lines->headerAt(line.row, Header::Type, made), nullptr};
            places.push_back(m_window.place(*head.date));
            if (head.date->typeId() != QMetaType::QString) {
                head.shownDate = &made.emplace_back(head.date->isNull()
                        ? QVariant(LedgerWindow::dateOf(*head.date))
                        : QVariant(head.date->toString()));
                head.date = head.shownDate;
            }
            heads.push_back(head);
        }
        // In this order the columns are those of a row map of the same keys.
        RowTable rows(
            {QStringLiteral("account"), QStringLiteral("balance"), QStringLiteral("contraAccount"),
                QStringLiteral("credit"), QStringLiteral("date"), QStringLiteral("debit"),
                QStringLiteral("narration"), QStringLiteral("particulars"),
                QStringLiteral("transactionId"), QStringLiteral("voucherNo"),
                QStringLiteral("voucherType")},
            1);
        rows.reserve(qsizetype(m_own.size()));
        // Every row's account is the one asked for: one group of rows holds it once.
        rows.appendGroup()[0] = name;
        Money running = opening;
        const auto order = LedgerStatement::sortedOrder(
            qsizetype(heads.size()),
            [&](qsizetype i) -> const QVariant & { return *heads[size_t(i)].date; },
            [&](qsizetype i) -> const QVariant & { return *heads[size_t(i)].type; });
        for (const qsizetype i : order) {
            const Own &line = m_own[size_t(i)];
            Lines &from = *line.lines;
            if (places[size_t(i)] != LedgerWindow::Place::In) {
                if (margin && places[size_t(i)] == LedgerWindow::Place::Margin)
                    *margin += RowValues::money(from.at(line.row, from.debit))
                        - RowValues::money(from.at(line.row, from.credit));
                continue;
            }
            QVariant told = from.rows.take(line.row, from.narration);
            if (told.isNull())
                told = from.takeHeader(line.row, Header::LongNarration);
            QVariant narration = told.isNull() ? QVariant(QString()) : asText(std::move(told));
            const Money debit = RowValues::money(from.at(line.row, from.debit));
            const Money credit = RowValues::money(from.at(line.row, from.credit));
            running += debit - credit;
            QVariant *row = rows.appendRow();
            row[0] = running.toDouble();
            row[1] = particularsOf(line, narration);
            row[2] = credit.toDouble();
            // Each line is visited once.
            const Head &head = heads[size_t(i)];
            row[3] = head.shownDate ? std::move(*head.shownDate)
                                    : from.takeHeader(line.row, Header::Date);
            row[4] = debit.toDouble();
            row[5] = std::move(narration);
            row[6] = row[1];
            row[7] = idText(line.voucherId);
            row[8] = asText(from.takeHeader(line.row, Header::Number));
            row[9] = asText(from.takeHeader(line.row, Header::Type));
        }
        return rows;
    }

private:
    // The columns of a line's voucher header, in the order of kHeaderColumns.
    enum class Header { Date, Type, Number, LongNarration };
    static inline const QStringList kHeaderColumns {VoucherColumns::transactionDate,
        VoucherColumns::voucherType, VoucherColumns::voucherNo, VoucherColumns::longNarration};

    // A read of own lines and where its columns are.
    struct Lines
    {
        Lines() = default;
        explicit Lines(RowTable table)
            : rows(std::move(table))
            , voucherId(rows.column(kTransactionId))
            , voucher(rows.column(VoucherColumns::transactions))
            , debit(rows.column(VoucherColumns::debitAmount))
            , credit(rows.column(VoucherColumns::creditAmount))
            , narration(rows.column(VoucherColumns::shortNarration))
            , createdAt(rows.column(kCreatedAt))
            , id(rows.column(kEntryId))
            , otherAccount(rows.column(kOtherAccount))
            , vouchers(rows.parents(voucher))
        {
            for (const QString &column : kHeaderColumns)
                headerColumns.push_back(vouchers ? vouchers->column(column) : rows.column(column));
        }
        const QVariant &at(qsizetype row, int column) const { return rows.at(row, column); }
        // A value of the line's voucher header: from the table of headers when the read kept
        // one, from the line's own columns when the header came flat, else from its map, kept
        // in `spare`.
        const QVariant &header(qsizetype row, Header column, QVariant &spare) const
        {
            if (vouchers)
                return vouchers->at(row, headerColumns[size_t(column)]);
            if (flat())
                return rows.at(row, headerColumns[size_t(column)]);
            spare = rows.value(row, voucher).toMap().value(kHeaderColumns.at(int(column)));
            return spare;
        }
        QVariant header(qsizetype row, Header column) const
        {
            QVariant spare;
            return header(row, column, spare);
        }
        // Where that value is held, or kept in `made` when it is made from a header map.
        const QVariant *headerAt(qsizetype row, Header column, std::deque<QVariant> &made) const
        {
            if (vouchers)
                return &vouchers->at(row, headerColumns[size_t(column)]);
            if (flat())
                return &rows.at(row, headerColumns[size_t(column)]);
            return &made.emplace_back(header(row, column));
        }
        // The same, moved out of the line's own columns when the header came flat.
        QVariant takeHeader(qsizetype row, Header column)
        {
            return flat() ? rows.take(row, headerColumns[size_t(column)]) : header(row, column);
        }
        // Read with the header in the line's columns: every line's voucher is there.
        bool flat() const { return voucher < 0; }
        // Whether the store named the other side of the line's voucher.
        bool settled(qsizetype row) const
        {
            return otherAccount >= 0 && !at(row, otherAccount).isNull();
        }

        RowTable rows;
        int voucherId = -1;
        int voucher = -1;
        int debit = -1;
        int credit = -1;
        int narration = -1;
        int createdAt = -1;
        int id = -1;
        int otherAccount = -1; // the first named other line, when the store gave it
        const RowTable *vouchers = nullptr; // in rows
        std::vector<int> headerColumns;
    };
    struct Own
    {
        Lines *lines; // m_named, m_byId or m_oddById
        qsizetype row;
        qint64 voucherId;
    };
    struct Others
    {
        qsizetype lines = 0;
        std::optional<QString> first;
    };

    // The first named other line of `vouchers` and the count of their lines without the id,
    // read by voucher in line order, with those without an id.
    void readOtherLinesOf(const QVariantList &vouchers)
    {
        auto query = SignedInOwner::from(VoucherColumns::transactionEntries, m_userId)
                         .select(QStringLiteral("transaction_id, account_id, account"))
                         .in(kTransactionId, vouchers);
        if (m_accountId)
            query.or_({{kAccountId, QStringLiteral("neq"), *m_accountId},
                {kAccountId, QStringLiteral("is"), QVariant()}});
        const RowTable others = query.order(kTransactionId, Order::Asc)
                                    .order(kEntryOrder, Order::Asc)
                                    .order(kEntryId, Order::Asc)
                                    .executeTable();
        const int voucher = others.column(kTransactionId);
        const int accountId = others.column(kAccountId);
        const int account = others.column(kAccount);
        m_others.reserve(m_ownById.size());
        for (qsizetype row = 0; row < others.size(); ++row) {
            Others &of = m_others[others.at(row, voucher).toLongLong()];
            // Every line without the id counts, the account's own by name too.
            ++of.lines;
            const QString name = others.at(row, account).toString();
            if (of.first || name.isEmpty() || (others.at(row, accountId).isNull() && ownName(name)))
                continue;
            of.first = name;
        }
    }

    // What a line's row names as its other side: the store's name for it, moved out of the
    // line, else what the voucher's lines read here give.
    QVariant particularsOf(const Own &line, const QVariant &narration)
    {
        Lines &from = *line.lines;
        if (from.otherAccount >= 0) {
            QVariant named = from.rows.take(line.row, from.otherAccount);
            if (!named.isNull())
                return asText(std::move(named));
        }
        const Others others = m_others.value(line.voucherId);
        return others.first ? *others.first
                            : LedgerStatement::particularsWithoutOther(narration.toString(),
                                others.lines + m_ownById.value(line.voucherId));
    }

    // A cell as a text value: the cell itself when it holds text, which spares copying it.
    static QVariant asText(const QVariant &cell)
    {
        return cell.typeId() == QMetaType::QString ? cell : QVariant(cell.toString());
    }
    static QVariant asText(QVariant &&cell)
    {
        return cell.typeId() == QMetaType::QString ? std::move(cell) : QVariant(cell.toString());
    }

    // The store's totals of the account name each name that lines without an id carry, so
    // only the lines of the names that reach this account are read. A line without a name
    // is in no totals: when an empty name reaches the account, every line without an id
    // is read. Entries of one moment keep the order they were written in.
    void readNames()
    {
        if (m_namesRead)
            return;
        m_namesRead = true;
        const RowList totals = AccountBalanceKeeper::readAccountTotals(m_key, m_resolver);
        m_totals = AccountBalanceKeeper::totalsByKey(totals, m_resolver).value(m_key);
        m_linesById = m_totals.transactions;
        m_everyName = ownName(QString());
        for (const Row &row : totals) {
            const QString name = row.value(kAccount).toString();
            if (row.value(kAccountId).isNull() && !m_everyName && ownName(name))
                m_names.append(name);
        }
    }

    // Whether a line without an id that carries this name is the account's.
    bool ownName(const QString &name) const
    {
        auto own = m_ownNames.constFind(name);
        if (own == m_ownNames.cend())
            own = m_ownNames.insert(name, m_resolver.keyOfName(name) == m_key);
        return *own;
    }

    // `dated`: only lines whose voucher exists, so the store can filter on the voucher's date.
    cloud::Query ownLines(const QString &extra, bool dated = false) const
    {
        return SignedInOwner::from(VoucherColumns::transactionEntries, m_userId)
            .select(QStringLiteral("transaction_id, debit_amount, credit_amount, short_narration, ")
                + (dated ? QStringLiteral("transactions!inner") : QStringLiteral("transactions"))
                + QStringLiteral("(transaction_date, voucher_type, voucher_no, long_narration)")
                + extra);
    }

    // Vouchers whose date is missing or does not begin as ISO text: a text bound says nothing
    // about where they fall.
    QVariantList oddlyDatedVouchers() const
    {
        QVariantList ids;
        for (const Row &voucher :
            SignedInOwner::from(VoucherColumns::transactions, m_userId)
                .select(VoucherColumns::id)
                .or_(QStringLiteral(
                    "transaction_date.is.null,transaction_date.not.like.____-__-__*"))
                .execute())
            ids.append(voucher.value(kEntryId));
        return ids;
    }

    cloud::Query vouchers() const
    {
        return SignedInOwner::from(VoucherColumns::transactions, m_userId)
            .select(VoucherColumns::id);
    }

    // The vouchers whose date text falls in the read window, found from the date index: the
    // account's lines are then looked up by voucher instead of each of them checked against its
    // voucher's date. None when the window holds more vouchers than the account has lines:
    // checking those lines costs less than such a list, so at most one id more is read.
    std::optional<QVariantList> vouchersInWindow() const
    {
        // The lines as the store's totals tell them, not counted one by one: the count only
        // chooses the cheaper read, and both give the same lines.
        const qint64 lines = m_linesById;
        auto query = vouchers();
        m_window.narrow(query, VoucherColumns::transactionDate);
        const RowTable found = query.order(VoucherColumns::transactionDate, Order::Asc)
                                   .limit(lines + 1)
                                   .executeTable();
        if (found.size() > lines)
            return std::nullopt;
        const int id = found.column(kEntryId);
        QVariantList ids;
        ids.reserve(found.size());
        for (qsizetype row = 0; row < found.size(); ++row)
            ids.append(found.at(row, id));
        return ids;
    }

    // The lines carrying the account's id, of the window's vouchers and of the oddly dated ones.
    // Without other lines to merge in, the store answers them in order with their headers flat
    // and each voucher's first named other line, narrowed to the window's days. When the window
    // holds more
    // vouchers than the account has lines, every line of the account is read and the window
    // applied to them here: finding the oddly dated vouchers would take a look at every voucher.
    // `merging`: other lines join them, so their order columns are read too.
    void readLinesById(bool merging)
    {
        if (!merging && m_window.readsDays()) {
            QVariantMap params = m_window.readDays();
            params.insert(QStringLiteral("p_account_id"), *m_accountId);
            m_byId = Lines(db().rpcTable(QStringLiteral("account_statement_lines"), params));
            return;
        }
        const auto window = vouchersInWindow();
        m_windowOnLines = !window;
        const QVariantList odd = window ? oddlyDatedVouchers() : QVariantList();
        const QString order
            = merging || !odd.isEmpty() ? QStringLiteral(", created_at, id") : QString();
        auto dated = ownLines(order, bool(window)).eq(kAccountId, *m_accountId);
        if (window)
            dated.in(kTransactionId, *window);
        m_byId
            = Lines(dated.order(kCreatedAt, Order::Asc).order(kEntryId, Order::Asc).executeTable());
        if (!odd.isEmpty())
            m_oddById = Lines(ownLines(order)
                                  .eq(kAccountId, *m_accountId)
                                  .in(kTransactionId, odd)
                                  .executeTable());
    }

    // The reads taken as one read in (created_at, id) order would give them.
    void mergeOwnLines()
    {
        struct Pick
        {
            Lines *lines;
            qsizetype row;
            bool carriesId;
        };
        std::vector<Pick> picks;
        picks.reserve(size_t(m_named.rows.size() + m_byId.rows.size() + m_oddById.rows.size()));
        QSet<qint64> odd;
        for (qsizetype row = 0; row < m_oddById.rows.size(); ++row) {
            odd.insert(m_oddById.at(row, m_oddById.id).toLongLong());
            picks.push_back({&m_oddById, row, true});
        }
        for (qsizetype row = 0; row < m_byId.rows.size(); ++row) {
            if (m_windowOnLines && !m_window.readsDate(m_byId.header(row, Header::Date)))
                continue;
            if (odd.isEmpty() || !odd.contains(m_byId.at(row, m_byId.id).toLongLong()))
                picks.push_back({&m_byId, row, true});
        }
        for (qsizetype row = 0; row < m_named.rows.size(); ++row)
            picks.push_back({&m_named, row, false});
        if (!m_named.rows.isEmpty() || !m_oddById.rows.isEmpty()) {
            std::stable_sort(picks.begin(), picks.end(), [](const Pick &a, const Pick &b) {
                const QString at = a.lines->at(a.row, a.lines->createdAt).toString();
                const QString bt = b.lines->at(b.row, b.lines->createdAt).toString();
                return at != bt ? at < bt
                                : a.lines->at(a.row, a.lines->id).toLongLong()
                        < b.lines->at(b.row, b.lines->id).toLongLong();
            });
        }
        // Sized once: regrowing large blocks while rows are made and dropped costs the heap
        // more than the rows.
        m_own.reserve(picks.size());
        const auto counted = std::count_if(picks.begin(), picks.end(),
            [](const Pick &pick) { return !pick.lines->settled(pick.row); });
        m_voucherIds.reserve(qsizetype(counted));
        m_ownById.reserve(qsizetype(counted));
        for (const Pick &pick : picks)
            take(*pick.lines, pick.row, pick.carriesId);
    }

    void take(Lines &lines, qsizetype row, bool carriesId)
    {
        const QVariant &id = lines.at(row, lines.voucherId);
        if (id.isNull() || (!lines.flat() && !lines.rows.hasParent(row, lines.voucher)))
            return;
        const qint64 voucherId = id.toLongLong();
        m_own.push_back({&lines, row, voucherId});
        // The store answers for every line of a voucher it names, or for none: the lines of a
        // voucher it named need neither counting nor reading again.
        if (lines.settled(row))
            return;
        auto count = m_ownById.find(voucherId);
        if (count == m_ownById.end()) {
            count = m_ownById.insert(voucherId, 0);
            m_voucherIds.append(id);
        }
        if (carriesId)
            ++count.value();
    }

    QString m_userId;
    const AccountResolver &m_resolver;
    QString m_key;
    std::optional<qint64> m_accountId;
    mutable QHash<QString, bool> m_ownNames;
    AccountBalanceKeeper::Totals m_totals; // the store's totals of the account's lines
    int m_linesById = 0; // about how many lines carry the account's id
    bool m_namesRead = false;
    bool m_everyName = false; // every line without an id may be the account's
    QVariantList m_names; // the names that make a line without an id the account's
    LedgerWindow m_window;
    Lines m_named;
    Lines m_byId;
    Lines m_oddById;
    bool m_windowOnLines = false; // m_byId holds lines the window leaves out
    std::vector<Own> m_own;
    QVariantList m_voucherIds; // whose other side the store did not name
    QHash<qint64, int> m_ownById; // lines carrying this account's id, by voucher of m_voucherIds
    QHash<qint64, Others> m_others;
};

// What the store sums of a statement it can page, and the period as its procedures name it.
struct StatementPaging
{
    QVariantMap period;
    Money opening;
    Money debits;
    Money credits;
    int lines = 0;

    QVariantMap pageOf(int offset, int limit) const
    {
        QVariantMap params = period;
        params.insert(QStringLiteral("p_offset"), offset);
        params.insert(QStringLiteral("p_limit"), limit);
        return params;
    }
};

// Whether the zone's offset changes between the two days (a day either side included): local
// times of such days do not order as their moments.
bool statementPagingMeetsOffsetChange(const QVariant &firstDay, const QVariant &lastDay)
{
    const QDate first = QDate::fromString(firstDay.toString(), Qt::ISODate);
    const QDate last = QDate::fromString(lastDay.toString(), Qt::ISODate);
    if (!first.isValid() || !last.isValid())
        return false;
    const auto next = QTimeZone::systemTimeZone().nextTransition(first.addDays(-1).startOfDay());
    return next.atUtc.isValid() && next.atUtc < last.addDays(2).startOfDay();
}

// The store's figures of the statement when it can order and page it: every line of the
// account carries its id, the dates near the period are plain local times and the zone keeps
// one offset over its lines. `from` is the first moment of a day.
std::optional<StatementPaging> statementPagingOf(
    StatementReads &reads, const std::optional<QDateTime> &from, const std::optional<QDateTime> &to)
{
    if ((from && !from->isValid()) || (to && !to->isValid()) || !reads.pagedByStore())
        return std::nullopt;
    StatementPaging paging;
    paging.period.insert(QStringLiteral("p_account_id"), *reads.accountId());
    if (from)
        paging.period.insert(QStringLiteral("p_from"), from->date().toString(Qt::ISODate));
    if (to)
        paging.period.insert(QStringLiteral("p_through"), DateFormat::isoLocal(*to));
    const RowList summary
        = db().rpcRows(QStringLiteral("account_statement_summary"), paging.period);
    if (summary.size() != 1 || summary.first().value(QStringLiteral("irregular")).toLongLong() != 0
        || statementPagingMeetsOffsetChange(summary.first().value(QStringLiteral("first_day")),
            summary.first().value(QStringLiteral("last_day"))))
        return std::nullopt;
    const Row &figures = summary.first();
    paging.opening = RowValues::money(figures.value(QStringLiteral("opening")));
    paging.debits = RowValues::money(figures.value(QStringLiteral("debits")));
    paging.credits = RowValues::money(figures.value(QStringLiteral("credits")));
    paging.lines = figures.value(QStringLiteral("lines")).toInt();
    return paging;
}

// Runs `use` with the reads of `name`'s statement over the period (and `daysBefore` days before
// it) and the period's first moment; `none` when no one is signed in.
template <typename Result, typename Use>
Result withStatementReads(const QString &name, const std::optional<QDateTime> &fromDate,
    const std::optional<QDateTime> &toDate, int daysBefore, Result none, Use use)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId)
        return none;
    std::optional<QDateTime> from;
    if (fromDate)
        from = LedgerPeriod::startOf(fromDate->date());
    const AccountResolver resolver(AccountBalanceKeeper::readAccounts(*userId));
    StatementReads reads(*userId, resolver, resolver.keyOfName(name), {from, toDate, daysBefore});
    return use(reads, from);
}

} // namespace

void AccountLedgerService::updateMultipleAccountBalances(
    const RowList &lines, const QString &kind, const QString &voucherNo)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId)
        return;
    ZamkoLedger::logTransaction(kind, voucherNo, static_cast<int>(lines.size()));
    using C = VoucherColumns;
    RowList entries;
    for (const Row &line : lines) {
        entries.append({
            {C::account, C::lineAccount.valueIn(line).toString()},
            {C::accountId, C::lineAccountId.valueIn(line)},
            {C::debitAmount, C::lineDebit.valueIn(line)},
            {C::creditAmount, C::lineCredit.valueIn(line)},
        });
    }
    db().atomically([&] {
        const AccountResolver resolver(AccountBalanceKeeper::readAccountsFor(entries, *userId));
        AccountBalanceKeeper::applyMoves(entries, *userId, resolver);
    });
    ZamkoLedger::complete(voucherNo, static_cast<int>(lines.size()));
}

void AccountLedgerService::recalculateAccountBalances(const QStringList &names)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId || names.isEmpty())
        return;
    Console::progress(QStringLiteral("Recalculating balances for %1 accounts").arg(names.size()));
    try {
        db().atomically([&] {
            const AccountResolver resolver(AccountBalanceKeeper::readAccounts(*userId));
            QStringList keys;
            for (const QString &name : names)
                keys.append(resolver.keyOfName(name));
            AccountBalanceKeeper::recalculate(keys, *userId, resolver);
        });
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error recalculating balances: %1").arg(LedgerError::causeOf(error)));
        throw;
    }
    Console::done(QStringLiteral("Balance recalculation complete"));
}

QList<AccountLedgerService::NameTotals> AccountLedgerService::totalsOfNames(
    const QStringList &names, const QString &userId)
{
    const AccountResolver resolver(AccountBalanceKeeper::readAccounts(userId));
    QStringList keys;
    for (const QString &name : names)
        keys.append(resolver.keyOfName(name));
    // Lines named only by text can belong to any of the names, so a batch would read every such
    // line; the store sums the books by account instead, and one account's lines alone for one.
    QHash<QString, AccountBalanceKeeper::Totals> totals;
    if (names.size() == 1)
        totals = AccountBalanceKeeper::totalsByKey(
            AccountBalanceKeeper::readAccountTotals(keys.first(), resolver), resolver);
    else if (!names.isEmpty())
        totals = AccountBalanceKeeper::bookTotals(resolver);
    QList<NameTotals> result;
    QSet<QString> claimed;
    for (const QString &key : keys) {
        NameTotals out;
        if (!claimed.contains(key)) {
            claimed.insert(key);
            const auto sum = totals.value(key);
            out = {sum.debits, sum.credits, sum.transactions};
        }
        result.append(out);
    }
    return result;
}

QMap<QString, double> AccountLedgerService::getBatchAccountBalances(const QStringList &names)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId || names.isEmpty())
        return {};
    try {
        const auto totals = totalsOfNames(names, *userId);
        QMap<QString, double> balances;
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (!balances.contains(names.at(i)))
                balances.insert(names.at(i), totals.at(i).balance().toDouble());
        }
        return balances;
    } catch (const std::exception &) {
        Console::failure(QStringLiteral("Balance fetch error"));
        return {};
    }
}

QList<AccountBalanceRecord> AccountLedgerService::accountBalances(
    const QString &dataPath, const std::function<bool(const QString &group)> &wanted)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId)
        return {};
    try {
        const RowList accounts = SignedInOwner::from(QStringLiteral("accounts"), *userId)
                                     .select(QStringLiteral("id, account_name, group_account"))
                                     .order(QStringLiteral("id"), Order::Asc)
                                     .execute();
        const AccountResolver resolver(accounts);
        const auto read = [&](const Row &account) {
            return !wanted || wanted(account.value(QStringLiteral("group_account")).toString());
        };
        QStringList names;
        for (const Row &account : accounts)
            if (read(account))
                names.append(account.value(QStringLiteral("account_name")).toString());
        const auto totals = wanted ? AccountBalanceKeeper::totalsByKey(
                                AccountBalanceKeeper::bookTotalRowsOf(names), resolver)
                                   : AccountBalanceKeeper::bookTotals(resolver);
        QList<AccountBalanceRecord> records;
        for (const Row &account : accounts) {
            const QString name = account.value(QStringLiteral("account_name")).toString();
            const auto id = AccountResolver::toId(account.value(QStringLiteral("id")));
            if (name.isEmpty() || !id)
                continue;
            // Lines by name come whatever was asked for; an account not asked for takes none.
            const auto sum = read(account) ? totals.value(AccountResolver::keyOfId(*id))
                                           : AccountBalanceKeeper::Totals {};
            records.append({name, account.value(QStringLiteral("group_account")).toString(),
                sum.debits, sum.credits, sum.transactions});
        }
        std::stable_sort(records.begin(), records.end(),
            [](const AccountBalanceRecord &a, const AccountBalanceRecord &b) {
                return a.accountName.toLower() < b.accountName.toLower();
            });
        Console::print(
            QStringLiteral("📊 Balances of %1 accounts for %2").arg(records.size()).arg(dataPath));
        return records;
    } catch (const std::exception &) {
        return {};
    }
}

RowList AccountLedgerService::getAllAccountsBalance(const QString &dataPath)
{
    RowList rows;
    for (const AccountBalanceRecord &record : accountBalances(dataPath))
        rows.append(record.toRow());
    return rows;
}

double AccountLedgerService::getAccountBalance(const QString &name)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId)
        return 0.0;
    try {
        const AccountResolver resolver(AccountBalanceKeeper::readAccounts(*userId));
        const auto id = resolver.idOfName(name);
        if (!id)
            return 0.0;
        return resolver.account(*id)->value(QStringLiteral("balance")).toDouble();
    } catch (const std::exception &) {
        return 0.0;
    }
}

Row AccountLedgerService::getAccountSummary(const QString &name)
{
    return summary(name).toRow();
}

AccountSummary AccountLedgerService::summary(const QString &name)
{
    AccountSummary out;
    out.accountName = name;
    if (const auto userId = AccountService::getCurrentUserId()) {
        try {
            const NameTotals totals = totalsOfNames({name}, *userId).value(0);
            out.totalDebits = totals.debits;
            out.totalCredits = totals.credits;
            out.totalTransactions = totals.transactions;
        } catch (const std::exception &error) {
            Console::failure(QStringLiteral("Error in _getBatchAccountTotals: %1")
                                 .arg(LedgerError::causeOf(error)));
        }
    }
    // The stored column holds two decimals.
    out.closingBalance = Money::fromDouble(getAccountBalance(name));
    return out;
}

RowTable AccountLedgerService::getAccountLedger(const QString &name,
    const std::optional<QDateTime> &fromDate, const std::optional<QDateTime> &toDate)
{
    try {
        return readLedger(name, fromDate, toDate);
    } catch (const std::exception &error) {
        ZamkoLedger::error(LedgerError::causeOf(error));
        return {};
    }
}

RowTable AccountLedgerService::readLedger(const QString &name,
    const std::optional<QDateTime> &fromDate, const std::optional<QDateTime> &toDate, Money *margin)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId)
        return {};
    const AccountResolver resolver(AccountBalanceKeeper::readAccounts(*userId));
    StatementReads reads(
        *userId, resolver, resolver.keyOfName(name), {fromDate, toDate, kDaysReadBefore});
    if (!reads.readOwnLines())
        return {};
    reads.readOtherLines();
    RowTable rows = reads.rows(name, margin);
    ZamkoLedger::complete(name, static_cast<int>(rows.size()));
    return rows;
}

QString AccountLedgerService::exportLedgerToCsv(
    const QString &name, const std::optional<QDateTime> &from, const std::optional<QDateTime> &to)
{
    return LedgerStatement::toCsv(getAccountLedger(name, from, to).toRows());
}

AccountLedgerService::Statement AccountLedgerService::getStatementStart(const QString &name,
    const std::optional<QDateTime> &fromDate, const std::optional<QDateTime> &toDate, int rows)
{
    return withStatementReads(name, fromDate, toDate, kDaysReadBefore, Statement {},
        [&](StatementReads &reads, const std::optional<QDateTime> &from) {
            const auto paging = statementPagingOf(reads, from, toDate);
            if (!paging)
                return getAccountStatement(name, fromDate, toDate);
            Statement statement;
            statement.rows = reads.page(name, paging->pageOf(0, rows), paging->opening).toRows();
            statement.opening = paging->opening.toDouble();
            statement.totalDebits = paging->debits.toDouble();
            statement.totalCredits = paging->credits.toDouble();
            statement.closing = (paging->opening + paging->debits - paging->credits).toDouble();
            statement.transactions = paging->lines;
            statement.complete = statement.rows.size() >= paging->lines;
            return statement;
        });
}

std::optional<AccountLedgerService::Breakdown> AccountLedgerService::getStatementBreakdown(
    const QString &name, int recent)
{
    try {
        return withStatementReads(name, std::nullopt, std::nullopt, kDaysReadBefore,
            std::optional<Breakdown>(),
            [&](StatementReads &reads, const std::optional<QDateTime> &) {
                std::optional<Breakdown> out;
                const auto paging = statementPagingOf(reads, std::nullopt, std::nullopt);
                if (!paging)
                    return out;
                out.emplace();
                out->summary = reads.summary(name);
                out->lines = paging->lines;
                for (const Row &group : db().rpcRows(QStringLiteral("account_statement_breakdown"),
                         {{QStringLiteral("p_account_id"), *reads.accountId()}})) {
                    const bool month
                        = group.value(QStringLiteral("kind")).toString() == QLatin1String("month");
                    (month ? out->months : out->types)
                        .append({group.value(QStringLiteral("label")).toString(),
                            RowValues::money(group.value(QStringLiteral("debit"))),
                            RowValues::money(group.value(QStringLiteral("credit"))),
                            group.value(QStringLiteral("lines")).toInt()});
                }
                const int first = std::max(0, paging->lines - std::max(0, recent));
                out->recent = reads.page(
                    name, paging->pageOf(first, paging->lines - first), paging->opening);
                return out;
            });
    } catch (const std::exception &error) {
        ZamkoLedger::error(LedgerError::causeOf(error));
        return std::nullopt;
    }
}

RowList AccountLedgerService::getStatementPage(const QString &name,
    const std::optional<QDateTime> &fromDate, const std::optional<QDateTime> &toDate, int offset,
    int limit)
{
    return withStatementReads(name, fromDate, toDate, kDaysReadBefore, RowList {},
        [&](StatementReads &reads, const std::optional<QDateTime> &from) {
            if (const auto paging = statementPagingOf(reads, from, toDate))
                return reads.page(name, paging->pageOf(offset, limit), paging->opening).toRows();
            // The books changed so the store cannot order them: the page of the whole statement.
            return getAccountStatement(name, fromDate, toDate).rows.mid(offset, limit);
        });
}

} // namespace torvane
