/*
 * Runs table queries, remote procedures and account calls against a hosted project over HTTP,
 * blocking the caller until the answer arrives. A draft is encoded into a Request, send adds the
 * session and repeats the request once after a 401, and the answer comes back as rows or as a
 * thrown CloudError. Within atomically, run notes how to reverse its writes, and a failure sends
 * those reversals as further requests, last step first. After construction, m_sessionMutex guards
 * the session, its expiry and the code verifier, while m_unitMutex lets one unit run at a time.
 */
#include "rest_backend.h"

#include "cloud_error.h"
#include "hosted_syntax.h"
#include "local_backend.h"

#include "core/secret_store.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUrl>

namespace torvane::cloud {

namespace {

const QByteArray kJson = QByteArrayLiteral("application/json");

QString plain(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Tested before toString, which would turn a null into an empty string.
    if (value.isNull())
        return QStringLiteral("null");
    return value.toString();
}

// Gives only null, true or false; other types go through toBool, so 0 gives false and 5 gives
// true.
QString isText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
}

// Items are quoted one by one, so a comma inside an item does not split it: a and b,c give
// (a,"b,c"). An empty list gives ().
QString listText(const QVariant &value)
{
    QStringList items;
    for (const QVariant &v : value.toList())
        items << RestBackend::quoteValue(plain(v));
    return u'(' + items.join(u',') + u')';
}

// "op.value" of one leaf; `quoted`: inside a logic tree, where reserved characters need quotes.
QString leafValue(const FilterNode &node, bool quoted)
{
    QString text = node.negated ? QStringLiteral("not.") : QString();
    text += HostedSyntax::opName(node.op) + u'.';
    // In and Is build their own text, so `quoted` has no effect on them.
    switch (node.op) {
    case FilterOp::In:
        return text + listText(node.value);
    case FilterOp::Is:
        return text + isText(node.value);
    default:
        return text + (quoted ? RestBackend::quoteValue(plain(node.value)) : plain(node.value));
    }
}

// filterText calls back here for nested groups, so the two together write a tree of any depth.
QString groupText(const FilterNode &node)
{
    QStringList parts;
    for (const FilterNode &child : node.children)
        parts << RestBackend::filterText(child);
    return u'(' + parts.join(u',') + u')';
}

// Takes a map or a list, the two forms a JSON document has at its top level; a bare scalar would
// give an empty body.
QByteArray jsonBody(const QVariant &value)
{
    return QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
}

// A JSON null becomes an empty QVariant, as the embedded store gives it, not a null pointer.
QVariant valueOf(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return {};
    if (value.isObject()) {
        Row row;
        // The recursion carries the null rule into nested objects, such as the rows of an embedded
        // table.
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            row.insert(it.key(), valueOf(it.value()));
        return row;
    }
    if (value.isArray()) {
        QVariantList list;
        for (const QJsonValue &item : value.toArray())
            list.append(valueOf(item));
        return list;
    }
    return value.toVariant();
}

// A single object counts as one row, since that is the form a singleObject draft asks for. An
// empty body or one that is not JSON gives no rows.
RowList rowsOf(const QByteArray &body)
{
    RowList rows;
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isArray())
        for (const QJsonValue &v : doc.array())
            rows.push_back(valueOf(v).toMap());
    else if (doc.isObject())
        rows.push_back(valueOf(doc.object()).toMap());
    return rows;
}

// The key lists cover answers that name the same field differently:
// {"code":422,"error_code":"x","msg":"y"} gives code x and message y, because error_code is looked
// up before code.
CloudError errorOf(int status, const QByteArray &body)
{
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    auto text = [&](std::initializer_list<const char *> keys) {
        for (const char *k : keys) {
            const QJsonValue v = o.value(QLatin1String(k));
            if (v.isString() && !v.toString().isEmpty())
                return v.toString();
            // A numeric code is kept as text, so 422 becomes "422".
            if (v.isDouble())
                return QString::number(v.toInt());
        }
        return QString();
    };
    QString code = text({"error_code", "code", "error"});
    QString message = text({"message", "msg", "error_description", "error"});
    if (code.isEmpty())
        code = QString::number(status);
    if (message.isEmpty())
        message = QStringLiteral("The cloud project answered with HTTP status %1").arg(status);
    return CloudError(code, message, text({"details"}), text({"hint"}), status);
}

// Eight 32-bit words fill the 32 bytes, which encode to 43 characters without padding. The array
// starts uninitialised, so its size and the fill count must change together.
QString randomVerifier()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 8);
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// A key column the row lacks is entered with an empty value, so keys taken from two rows have the
// same columns and can be compared.
Row keyOf(const Row &row, const QStringList &keys)
{
    Row out;
    for (const QString &k : keys)
        out.insert(k, row.value(k));
    return out;
}

} // namespace

// Names and values are encoded before they are joined, so a & or = inside a value cannot end the
// pair: a&b becomes a%26b. The pairs form a list, so one column can appear twice, as a range
// filter needs.
QString RestBackend::Request::queryString() const
{
    QStringList parts;
    for (const auto &[key, value] : query)
        parts << QString::fromLatin1(
            QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
    return parts.join(u'&');
}

RestBackend::RestBackend(Options options)
    : m_options(std::move(options))
{
    // The request paths start with a slash, and the address is part of the session key. Without
    // this, the same project written with and without a final slash would have two saved sessions.
    while (m_options.projectUrl.endsWith(u'/'))
        m_options.projectUrl.chop(1);
    // The parsed schema supplies the primary keys that paging and undo work with.
    m_schema = Schema::parse(
        m_options.schemaSql.isEmpty() ? LocalBackend::bundledSchema() : m_options.schemaSql);
    if (!m_options.keepSession)
        return;
    const auto saved = SecretStore::read(sessionKey());
    if (!saved)
        return;
    const QJsonObject o = QJsonDocument::fromJson(saved->toUtf8()).object();
    // A session without a refresh token cannot be renewed, so the backend starts signed out.
    // Stored text that is not JSON ends here too, as it parses to an empty object.
    if (o.value(QStringLiteral("refresh_token")).toString().isEmpty())
        return;
    // The restored session has no access token until it is refreshed. No lock is taken, as the
    // object is still being constructed.
    AuthSession session;
    session.user.id = o.value(QStringLiteral("id")).toString();
    session.user.email = o.value(QStringLiteral("email")).toString();
    session.refreshToken = o.value(QStringLiteral("refresh_token")).toString();
    m_session = session;
    m_expiresAt = QDateTime::fromSecsSinceEpoch(0); // due: the first call refreshes
}

// The address in the key keeps the sessions of different projects apart in the secret store.
QString RestBackend::sessionKey() const
{
    return QStringLiteral("cloud_session:") + m_options.projectUrl;
}

// Brings the secret store in line with m_session: written when there is a session, removed when
// there is none. Callers let go of m_sessionMutex first, since it is taken here; the store is then
// accessed on a copy, outside the lock.
void RestBackend::saveSession()
{
    if (!m_options.keepSession)
        return;
    std::optional<AuthSession> session;
    {
        std::lock_guard lock(m_sessionMutex);
        session = m_session;
    }
    if (!session) {
        SecretStore::remove(sessionKey());
        return;
    }
    // Holds just the fields the constructor reads back; the access token and the user metadata are
    // not stored.
    const QJsonObject o {{QStringLiteral("id"), session->user.id},
        {QStringLiteral("email"), session->user.email},
        {QStringLiteral("refresh_token"), session->refreshToken}};
    SecretStore::write(
        sessionKey(), QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
}

QString RestBackend::quoteValue(const QString &value)
{
    static const QString reserved = QStringLiteral(",.:()\"\\ ");
    // An empty string needs quotes too, or nothing would stand between two separators of a list.
    bool needs = value.isEmpty();
    for (const QChar c : value)
        needs = needs || reserved.contains(c) || c.isSpace();
    if (!needs)
        return value;
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        // Quotes and backslashes get a backslash in front, so a"b is written as "a\"b".
        if (c == u'"' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

// Writes a node that sits inside a group, where the column is part of the text and the value must
// be quoted. Leaves at the top level do not come here: encode makes their column the parameter
// name.
QString RestBackend::filterText(const FilterNode &node)
{
    if (node.kind == FilterNode::Kind::Leaf)
        return node.column + u'.' + leafValue(node, true);
    const QString name
        = node.kind == FilterNode::Kind::Or ? QStringLiteral("or") : QStringLiteral("and");
    return (node.negated ? QStringLiteral("not.") : QString()) + name + groupText(node);
}

// An embedded item with alias owner, name users, hint fk, the inner flag and one child id gives
// owner:users!fk!inner(id). Without children it asks for all columns with (*).
QString RestBackend::selectText(const std::vector<SelectItem> &items)
{
    QStringList parts;
    for (const SelectItem &item : items) {
        QString text = item.alias.isEmpty() ? QString() : item.alias + u':';
        text += item.name;
        if (item.embedded) {
            if (!item.hint.isEmpty())
                text += u'!' + item.hint;
            if (item.inner)
                text += QStringLiteral("!inner");
            text += u'(' + (item.children.empty() ? QStringLiteral("*") : selectText(item.children))
                + u')';
        }
        parts << text;
    }
    return parts.join(u',');
}

// Translates a draft into method, path, query, headers and body without sending anything, so the
// same draft gives the same request.
RestBackend::Request RestBackend::encode(const QueryDraft &draft)
{
    Request r;
    r.path = QStringLiteral("/rest/v1/") + draft.table;
    QStringList prefer;
    const bool write = draft.action != QueryDraft::Action::Select;
    // A write that returns nothing has no columns to choose, so the parameter is left out.
    if (!write || draft.returning)
        r.query.append({QStringLiteral("select"),
            draft.select.empty() ? QStringLiteral("*") : selectText(draft.select)});
    // A top-level leaf is a parameter of its own and needs no quotes, because percent-encoding
    // already marks where its value ends. A group has its and/or name as the parameter, with the
    // negation in front of it.
    for (const FilterNode &f : draft.filters) {
        if (f.kind == FilterNode::Kind::Leaf) {
            r.query.append({f.column, leafValue(f, false)});
        } else {
            const QString name
                = f.kind == FilterNode::Kind::Or ? QStringLiteral("or") : QStringLiteral("and");
            r.query.append({(f.negated ? QStringLiteral("not.") : QString()) + name, groupText(f)});
        }
    }
    if (!draft.order.empty()) {
        QStringList keys;
        // The place of nulls is written out each time, because the database's default changes with
        // the direction. A descending key on name with nulls last gives name.desc.nullslast.
        for (const OrderKey &k : draft.order)
            keys << k.column
                    + (k.direction == Order::Asc ? QStringLiteral(".asc") : QStringLiteral(".desc"))
                    + (k.nulls == Nulls::First ? QStringLiteral(".nullsfirst")
                                               : QStringLiteral(".nullslast"));
        r.query.append({QStringLiteral("order"), keys.join(u',')});
    }
    // The total comes back in the Content-Range header, so no rows are requested, and the draft's
    // own limit and offset are not used.
    if (draft.countOnly) {
        prefer << QStringLiteral("count=exact");
        r.query.append({QStringLiteral("limit"), QStringLiteral("0")});
    } else {
        if (draft.limit)
            r.query.append({QStringLiteral("limit"), QString::number(*draft.limit)});
        if (draft.offset)
            r.query.append({QStringLiteral("offset"), QString::number(*draft.offset)});
    }
    switch (draft.action) {
    case QueryDraft::Action::Select:
        r.method = "GET";
        break;
    case QueryDraft::Action::Insert:
    case QueryDraft::Action::Upsert: {
        r.method = "POST";
        QVariantList rows;
        for (const Row &row : draft.rows)
            rows << row;
        r.body = jsonBody(rows);
        if (draft.action == QueryDraft::Action::Upsert) {
            prefer << (draft.ignoreDuplicates ? QStringLiteral("resolution=ignore-duplicates")
                                              : QStringLiteral("resolution=merge-duplicates"));
            // With no conflict columns named, the server goes by the primary key, and run makes
            // the same assumption when it looks for rows about to be overwritten.
            if (!draft.onConflict.isEmpty())
                r.query.append({QStringLiteral("on_conflict"), draft.onConflict.join(u',')});
        }
        break;
    }
    case QueryDraft::Action::Update:
        r.method = "PATCH";
        r.body = jsonBody(draft.values);
        break;
    case QueryDraft::Action::Delete:
        r.method = "DELETE";
        break;
    }
    if (write)
        prefer << (draft.returning ? QStringLiteral("return=representation")
                                   : QStringLiteral("return=minimal"));
    if (draft.singleObject)
        r.headers.append(
            {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/vnd.pgrst.object+json")});
    // All preferences share one header; a merging upsert that returns rows sends
    // resolution=merge-duplicates,return=representation.
    if (!prefer.isEmpty())
        r.headers.append({"Prefer", prefer.join(u',').toUtf8()});
    return r;
}

// Sends one request and waits for it. Any HTTP status is returned to the caller, 500 included; it
// throws only when no HTTP answer came at all.
RestBackend::Reply RestBackend::sendOnce(const Request &request, bool withSession)
{
    QUrl url(m_options.projectUrl + request.path);
    const QString q = request.queryString();
    // The query is already percent-encoded, and strict mode takes it as it stands instead of
    // trying to repair it.
    if (!q.isEmpty())
        url.setQuery(q, QUrl::StrictMode);
    QNetworkRequest req(url);
    req.setTransferTimeout(m_options.timeoutMs);
    req.setRawHeader("apikey", m_options.anonKey.toUtf8());
    // The anon key stands in for the access token when nobody is signed in, when the session has
    // no access token yet, and when the caller wants no session.
    QString bearer = m_options.anonKey;
    if (withSession) {
        std::lock_guard lock(m_sessionMutex);
        if (m_session && !m_session->accessToken.isEmpty())
            bearer = m_session->accessToken;
    }
    req.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    req.setRawHeader("Accept", kJson);
    if (!request.body.isEmpty())
        req.setHeader(QNetworkRequest::ContentTypeHeader, kJson);
    // Set after the defaults because setRawHeader replaces a header of the same name. This is how
    // a singleObject draft changes Accept and signOut supplies its own Authorization.
    for (const auto &[name, value] : request.headers)
        req.setRawHeader(name, value);

    // A network manager belongs to the thread that made it, so each call makes its own and callers
    // on different threads share none.
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *reply = manager.sendCustomRequest(req, request.method, request.body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // User input is held back while waiting, so a click cannot start another call in the middle of
    // this one. Timers and other events still run.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    Reply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    out.contentRange = reply->rawHeader("Content-Range");
    const auto error = reply->error();
    reply->deleteLater();
    // The status is 0 when no HTTP answer arrived. The reply's error alone would not tell, since
    // it is also set for answers such as 404.
    if (out.status == 0) {
        if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
            throw CloudError(QStringLiteral("timeout"),
                QStringLiteral("The cloud project did not answer in time. Please try again."), {},
                {}, 0);
        throw CloudError(QStringLiteral("network_error"),
            QStringLiteral("The cloud project cannot be reached. Check the internet connection and "
                           "the project address."),
            {}, {}, 0);
    }
    return out;
}

// With a session, a token close to its end is renewed first. Sign-in and similar calls pass false,
// so a 401 for a wrong password is reported at once and not taken for an expired token.
RestBackend::Reply RestBackend::send(const Request &request, bool withSession)
{
    if (withSession)
        refreshIfDue();
    Reply reply = sendOnce(request, withSession);
    // Repeated at most once: a second 401 falls through to the error below.
    if (reply.status == 401 && withSession && currentSession() && refresh())
        reply = sendOnce(request, withSession);
    if (reply.status >= 400)
        throw errorOf(reply.status, reply.body);
    return reply;
}

// Sends the draft as it is, without paging and without recording an undo step, which is why undo
// can use it too.
QueryResult RestBackend::runDirect(const QueryDraft &draft)
{
    const Reply reply = send(encode(draft));
    QueryResult result;
    if (draft.countOnly) {
        const QByteArray range = reply.contentRange;
        result.count = range.mid(range.indexOf('/') + 1).toLongLong();
        return result;
    }
    if (draft.action == QueryDraft::Action::Select || draft.returning)
        result.rows = rowsOf(reply.body);
    return result;
}

// Collects all matching rows page by page. A draft with a limit of its own is sent as one request.
RowList RestBackend::readAll(QueryDraft draft)
{
    if (draft.limit || draft.countOnly)
        return runDirect(draft).rows;
    // Stable pages: the key decides among equal sort values.
    for (const QString &key : keyColumns(draft.table)) {
        // A key column the caller already sorts by keeps its place and direction.
        const bool present = std::any_of(draft.order.begin(), draft.order.end(),
            [&](const OrderKey &k) { return k.column == key; });
        if (!present)
            draft.order.push_back({key, Order::Asc, Nulls::Last});
    }
    RowList all;
    qint64 offset = draft.offset.value_or(0);
    for (;;) {
        draft.limit = m_options.pageSize;
        draft.offset = offset > 0 ? std::optional<qint64>(offset) : std::nullopt;
        RowList page = runDirect(draft).rows;
        const auto got = qint64(page.size());
        for (Row &row : page)
            all.push_back(std::move(row));
        // A short page is the last one. With a page size of 1000, 2300 rows arrive as 1000, 1000
        // and 300; exactly 2000 rows take a third, empty page to end the loop. The page size must
        // therefore not exceed the number of rows the server gives at once.
        if (got < m_options.pageSize)
            return all;
        offset += got;
    }
}

// Empty for a table the schema does not know or one without a primary key; readAll then adds no
// sort key.
QStringList RestBackend::keyColumns(const QString &table) const
{
    const Table *t = m_schema.table(table);
    if (!t)
        return {};
    if (const UniqueKey *key = t->primaryKey())
        return key->columns;
    return {};
}

// The thread is compared as well, because another thread may write while a unit is open, and its
// writes do not belong to that unit.
bool RestBackend::inUnit() const
{
    return m_depth > 0 && m_unitThread == std::this_thread::get_id();
}

// Reads are paged, and writes outside a unit go straight out. A write inside a unit is surrounded
// by the reads needed to reverse it.
QueryResult RestBackend::run(const QueryDraft &draft)
{
    if (draft.action == QueryDraft::Action::Select) {
        if (draft.countOnly || draft.singleObject)
            return runDirect(draft);
        QueryResult result;
        result.rows = readAll(draft);
        return result;
    }
    if (!inUnit())
        return runDirect(draft);

    const QStringList keys = keyColumns(draft.table);
    UndoStep step;
    step.table = draft.table;
    QueryDraft before;
    before.table = draft.table;
    before.filters = draft.filters;
    if (draft.action == QueryDraft::Action::Update || draft.action == QueryDraft::Action::Delete) {
        // Must happen before the write, while the old values are still there. `before` has no
        // select, so whole rows are kept.
        step.insertBack = readAll(before);
    } else if (draft.action == QueryDraft::Action::Upsert) {
        // The conflict columns decide which existing rows an upsert can overwrite, so the old rows
        // are looked up by them. A row that lacks one of these columns is not looked up.
        const QStringList conflict = draft.onConflict.isEmpty() ? keys : draft.onConflict;
        for (const Row &row : draft.rows) {
            QueryDraft one = before;
            for (const QString &c : conflict)
                if (row.contains(c))
                    one.filters.push_back(FilterNode::leaf(c, FilterOp::Eq, row.value(c)));
            if (one.filters.size() == conflict.size())
                for (Row &old : readAll(one))
                    step.insertBack.push_back(std::move(old));
        }
    }
    // Inserted rows are undone by key, so they must come back whatever the caller asked.
    QueryDraft changed = draft;
    const bool insertLike
        = draft.action == QueryDraft::Action::Insert || draft.action == QueryDraft::Action::Upsert;
    if (insertLike) {
        changed.returning = true;
        // An empty select asks for all columns, so the key is in the answer even when the caller's
        // select leaves it out.
        changed.select.clear();
    }
    QueryResult result = runDirect(changed);
    if (insertLike) {
        for (const Row &row : result.rows) {
            const Row key = keyOf(row, keys);
            // A row that was there before must get its old values back, not be deleted. If ids 1
            // and 2 are upserted and 1 existed, insertBack holds the old row 1 and removeAgain the
            // key of 2.
            const bool existed = std::any_of(step.insertBack.begin(), step.insertBack.end(),
                [&](const Row &old) { return keyOf(old, keys) == key; });
            if (!existed)
                step.removeAgain.push_back(key);
        }
        if (!draft.returning) {
            result.rows.clear();
        } else if (!draft.select.empty()) {
            // The answer holds whole rows because the select was cleared, so each row is read
            // again by its key in the form the caller chose. This costs one request per row.
            QueryDraft again = before;
            again.select = draft.select;
            again.filters.clear();
            RowList shaped;
            for (const Row &row : result.rows) {
                QueryDraft one = again;
                for (const QString &k : keys)
                    one.filters.push_back(FilterNode::leaf(k, FilterOp::Eq, row.value(k)));
                for (Row &r : runDirect(one).rows)
                    shaped.push_back(std::move(r));
            }
            result.rows = std::move(shaped);
        }
    }
    m_undo.push_back(std::move(step));
    return result;
}

void RestBackend::undo()
{
    // Last step first, because several steps may touch one row: after two updates of it, the older
    // values must be the ones written last.
    for (auto it = m_undo.rbegin(); it != m_undo.rend(); ++it) {
        const QStringList keys = keyColumns(it->table);
        try {
            for (const Row &key : it->removeAgain) {
                QueryDraft del;
                del.table = it->table;
                del.action = QueryDraft::Action::Delete;
                for (auto k = key.begin(); k != key.end(); ++k)
                    del.filters.push_back(FilterNode::leaf(k.key(), FilterOp::Eq, k.value()));
                runDirect(del);
            }
            if (!it->insertBack.empty()) {
                // One upsert by key serves both cases: deleted rows are inserted again and updated
                // rows are overwritten with their old values.
                QueryDraft put;
                put.table = it->table;
                put.action = QueryDraft::Action::Upsert;
                put.rows = it->insertBack;
                put.onConflict = keys;
                runDirect(put);
            }
        } catch (const CloudError &) {
            // Keep undoing the rest; the caller gets the error that failed the unit.
        }
    }
    m_undo.clear();
}

// Runs `work` as a unit whose recorded writes are reversed if it throws. The exception is passed
// on after the undo.
void RestBackend::atomically(const std::function<void()> &work)
{
    std::lock_guard lock(m_unitMutex);
    // A nested call on the same thread joins the outer unit and undoes nothing itself; when its
    // exception reaches the outermost call, the steps of the whole unit are reversed there. This
    // relies on m_unitMutex being recursive.
    if (m_depth > 0) {
        ++m_depth;
        try {
            work();
        } catch (...) {
            --m_depth;
            throw;
        }
        --m_depth;
        return;
    }
    m_depth = 1;
    m_unitThread = std::this_thread::get_id();
    m_undo.clear();
    try {
        work();
    } catch (...) {
        m_depth = 0;
        // m_unitMutex is still held here, so no other unit can start between the failure and the
        // end of the undo.
        undo();
        m_unitThread = {};
        throw;
    }
    m_depth = 0;
    // The writes are already on the server, so success only means forgetting how to reverse them.
    m_undo.clear();
    m_unitThread = {};
}

QVariant RestBackend::rpc(const QString &name, const QVariantMap &params)
{
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/rest/v1/rpc/") + name;
    r.body = jsonBody(params);
    const Reply reply = send(r);
    if (reply.body.trimmed().isEmpty())
        return {};
    // A function may return a bare value, which is not a document by itself. The brackets make it
    // one: 5 is parsed as [5] and its first element returned.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + reply.body + "]");
    return doc.array().at(0).toVariant();
}

// An answer with an access token starts a session, one with only a user gives that user, and
// anything else gives an empty result.
AuthResult RestBackend::takeSession(const QByteArray &body)
{
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    auto userOf = [](const QJsonObject &u) {
        AuthUser user;
        user.id = u.value(QStringLiteral("id")).toString();
        user.email = u.value(QStringLiteral("email")).toString();
        user.userMetadata = u.value(QStringLiteral("user_metadata")).toObject().toVariantMap();
        return user;
    };
    AuthResult result;
    if (o.contains(QStringLiteral("access_token"))) {
        AuthSession session;
        session.user = userOf(o.value(QStringLiteral("user")).toObject());
        session.accessToken = o.value(QStringLiteral("access_token")).toString();
        session.refreshToken = o.value(QStringLiteral("refresh_token")).toString();
        // A lifetime missing from the answer counts as 3600 seconds.
        const int expiresIn = o.value(QStringLiteral("expires_in")).toInt(3600);
        {
            std::lock_guard lock(m_sessionMutex);
            // The session and its expiry change under one lock, so refreshIfDue never sees a new
            // token with an old expiry.
            m_session = session;
            m_expiresAt = QDateTime::currentDateTimeUtc().addSecs(expiresIn);
        }
        saveSession();
        result.session = session;
        result.user = session.user;
    } else if (o.contains(QStringLiteral("id"))) {
        result.user = userOf(o); // e-mail confirmation pending: no session yet
    }
    return result;
}

// Only the hash of the verifier is sent. The verifier stays in this object, where codeVerifier
// hands it out for a later code exchange.
AuthResult RestBackend::signUp(const QString &email, const QString &password)
{
    const QString verifier = randomVerifier();
    const QByteArray challenge
        = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
              .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/auth/v1/signup");
    r.body = jsonBody(
        QVariantMap {{QStringLiteral("email"), email}, {QStringLiteral("password"), password},
            {QStringLiteral("code_challenge"), QString::fromLatin1(challenge)},
            {QStringLiteral("code_challenge_method"), QStringLiteral("s256")}});
    {
        std::lock_guard lock(m_sessionMutex);
        m_codeVerifier = verifier;
    }
    return takeSession(send(r, false).body);
}

// A refused sign-in throws in send before takeSession is reached, so a session already present
// stays as it was.
AuthResult RestBackend::signIn(const QString &email, const QString &password)
{
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/auth/v1/token");
    r.query.append({QStringLiteral("grant_type"), QStringLiteral("password")});
    r.body = jsonBody(
        QVariantMap {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
    return takeSession(send(r, false).body);
}

// Trades the refresh token for a new session and returns true only when one was taken over. A
// network failure or timeout throws and leaves the old session in place.
bool RestBackend::refresh()
{
    QString token;
    {
        std::lock_guard lock(m_sessionMutex);
        if (!m_session)
            return false;
        token = m_session->refreshToken;
    }
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/auth/v1/token");
    r.query.append({QStringLiteral("grant_type"), QStringLiteral("refresh_token")});
    r.body = jsonBody(QVariantMap {{QStringLiteral("refresh_token"), token}});
    // Goes through sendOnce because send would throw on an error status, which is handled here
    // instead.
    const Reply reply = sendOnce(r, false);
    if (reply.status >= 400 && reply.status < 500) {
        // The project no longer knows this session: signed out here too.
        {
            std::lock_guard lock(m_sessionMutex);
            m_session.reset();
        }
        saveSession();
        return false;
    }
    // A server fault says nothing about the session, so it is kept and a later call can try again.
    if (reply.status >= 400)
        return false;
    return takeSession(reply.body).session.has_value();
}

void RestBackend::refreshIfDue()
{
    bool due = false;
    {
        std::lock_guard lock(m_sessionMutex);
        // The margin of 60 seconds keeps a token from running out on the way: 59 seconds left is
        // due, 60 is not. The lock ends before refresh, which takes it itself.
        due = m_session && QDateTime::currentDateTimeUtc().secsTo(m_expiresAt) < 60;
    }
    if (due)
        refresh();
}

void RestBackend::signOut()
{
    std::optional<AuthSession> old;
    {
        std::lock_guard lock(m_sessionMutex);
        // The session is taken out before anything is sent, so the user is signed out here even if
        // the request fails.
        old.swap(m_session);
    }
    if (!old)
        return;
    saveSession();
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/auth/v1/logout");
    // m_session is already empty, so sendOnce would send the anon key; the old token has to be
    // given explicitly.
    r.headers.append({"Authorization", "Bearer " + old->accessToken.toUtf8()});
    const Reply reply = sendOnce(r, false);
    // 401, 403 and 404 count as signed out, since the project then no longer accepts this session
    // anyway.
    if (reply.status >= 400 && reply.status != 401 && reply.status != 403 && reply.status != 404)
        throw errorOf(reply.status, reply.body);
}

// Returns a copy, so the caller can read it without holding the lock.
std::optional<AuthSession> RestBackend::currentSession() const
{
    std::lock_guard lock(m_sessionMutex);
    return m_session;
}

// The answer's body is not used; an error status is thrown by send.
void RestBackend::resetPasswordForEmail(const QString &email)
{
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/auth/v1/recover");
    r.body = jsonBody(QVariantMap {{QStringLiteral("email"), email}});
    send(r, false);
}

// Holds the verifier of the latest signUp, as each call replaces the one before.
QString RestBackend::codeVerifier() const
{
    std::lock_guard lock(m_sessionMutex);
    return m_codeVerifier;
}

} // namespace torvane::cloud
