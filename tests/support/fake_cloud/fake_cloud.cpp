/*
 * Translates hosted-style HTTP requests into calls on an embedded backend and turns the results,
 * or the errors thrown, back into HTTP answers. handle() records a request, applies any outage or
 * injected failure, and otherwise passes it to serve(), which checks the key and routes it to the
 * auth, procedure or table code. The backend has one current session, so actAs() switches it to
 * the bearer token's account before data is touched. Requests are served one at a time under
 * m_mutex, which also guards the log, the tokens and the failure settings.
 */
#include "fake_cloud.h"

#include "cloud/client/cloud_error.h"
#include "cloud/rest/hosted_syntax.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace torvane::test {

using cloud::CloudError;
using cloud::FilterNode;
using cloud::FilterOp;
using cloud::HostedSyntax;
using cloud::QueryDraft;

namespace {

QByteArray errorJson(const CloudError &e)
{
    return QJsonDocument(QJsonObject {{"code", e.code()}, {"message", e.message()},
                             {"details", e.details()}, {"hint", e.hint()}})
        .toJson(QJsonDocument::Compact);
}

QByteArray rowsJson(const RowList &rows)
{
    QJsonArray array;
    for (const Row &row : rows)
        array.append(QJsonObject::fromVariantMap(row));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// A top-level "column=[not.]op.value": the value is everything after the operator, unquoted.
FilterNode topLevelLeaf(const QString &column, QString text)
{
    bool negated = false;
    if (text.startsWith(QStringLiteral("not."))) {
        negated = true;
        text = text.mid(4);
    }
    // Only the first dot separates operator from value, so "eq.1.5" compares with "1.5". A text
    // with no dot, or with nothing before it, is refused below along with unknown operators.
    const qsizetype dot = text.indexOf(u'.');
    const auto op = HostedSyntax::opFromName(text.left(dot));
    if (dot <= 0 || !op)
        throw CloudError(QStringLiteral("PGRST100"),
            QStringLiteral("\"failed to parse filter (%1)\"").arg(text), {}, {}, 400);
    const QString value = text.mid(dot + 1);
    if (*op == FilterOp::In || *op == FilterOp::Is) {
        // Lists and the values of "is" have a syntax of their own, so the leaf is rebuilt as a
        // one-item logic tree and parsed there: column "id" with "in.(1,2)" becomes "id.in.(1,2)".
        // The negation was already cut off and is put back on the node.
        FilterNode node
            = HostedSyntax::parseOr(column + u'.' + text.left(dot) + u'.' + value).children.at(0);
        node.negated = negated;
        return node;
    }
    QString plain = value;
    // Patterns travel with "*" as the wildcard and the filter node takes "%", so "ri*" becomes
    // "ri%".
    if (*op == FilterOp::Like || *op == FilterOp::ILike)
        plain.replace(u'*', u'%');
    return FilterNode::leaf(column, *op, plain, negated);
}

// A batch as the hosted server takes it: without `columns` every row must carry the same keys;
// with it, only those columns are written and a row's missing ones get their defaults, or null.
RowList namedColumns(const RowList &rows, const std::optional<QStringList> &columns, bool defaults)
{
    // Each row is compared with the first one. An empty batch never enters the loop, so first() is
    // not called on it.
    if (!columns) {
        for (const Row &row : rows)
            if (row.keys() != rows.first().keys())
                throw CloudError(QStringLiteral("PGRST102"),
                    QStringLiteral("All object keys must match"), {}, {}, 400);
        return rows;
    }
    RowList out;
    for (const Row &row : rows) {
        Row kept;
        // With columns "a,b" and a row holding only "a", "b" stays absent when defaults are
        // wanted, so the backend can fill it, and otherwise is written as null. Keys outside the
        // list are dropped.
        for (const QString &column : *columns)
            if (row.contains(column))
                kept.insert(column, row.value(column));
            else if (!defaults)
                kept.insert(column, QVariant());
        out.push_back(kept);
    }
    return out;
}

} // namespace

FakeCloud::FakeCloud(cloud::LocalBackend &backend)
    : m_backend(backend)
    , m_server([this](const QHttpServerRequest &req,
                   QHttpServerResponder &&out) { handle(req, std::move(out)); },
          "fake cloud")
{ }

void FakeCloud::handle(const QHttpServerRequest &req, QHttpServerResponder &&out)
{
    // The lock is held until the answer is written, so the backend sees one request at a time. The
    // failure hook runs under it too and must not call back into this object's locking methods,
    // because the mutex is not recursive.
    std::lock_guard lock(m_mutex);
    Request r;
    static const QMap<QHttpServerRequest::Method, QByteArray> methods {
        {QHttpServerRequest::Method::Get, "GET"}, {QHttpServerRequest::Method::Post, "POST"},
        {QHttpServerRequest::Method::Patch, "PATCH"},
        {QHttpServerRequest::Method::Delete, "DELETE"}, {QHttpServerRequest::Method::Head, "HEAD"}};
    // Methods outside the map are recorded as "OTHER". The table code treats those, and HEAD, as
    // reads.
    r.method = methods.value(req.method(), "OTHER");
    const QUrl url = req.url();
    r.target = url.path(QUrl::FullyEncoded);
    if (url.hasQuery())
        r.target += u'?' + url.query(QUrl::FullyEncoded);
    for (const auto &[name, value] : req.headers())
        r.headers.insert(name.toLower(), value);
    r.body = req.body();
    m_requests.push_back(r);

    // Requests are counted only while an outage is set. After failFrom(2, ...) the next request
    // counts 1 and is served, and the one after counts 2 and fails. Auth requests count as well.
    const bool failing = m_outage && ++m_counted >= m_failFrom;
    Answer answer;
    // This branch never reaches the backend, so a write refused this way leaves no trace and can
    // be repeated.
    if (failing && *m_outage == Outage::Unavailable) {
        answer.status = 503;
        answer.body = errorJson(
            CloudError(QStringLiteral("503"), QStringLiteral("Service Unavailable"), {}, {}, 503));
    } else if (auto status = m_failure ? m_failure(r) : std::nullopt) {
        answer.status = *status;
        answer.body = errorJson(CloudError(
            QStringLiteral("XX000"), QStringLiteral("injected failure"), {}, {}, *status));
    } else {
        try {
            QMap<QString, QString> query;
            // A repeated key keeps only its last value here. That suits the auth and procedure
            // parameters; table filters are read from a list instead.
            for (const auto &[k, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
                query.insert(k, v);
            answer = serve(r, query);
        } catch (const CloudError &e) {
            answer.status = e.httpStatus();
            answer.body = errorJson(e);
        } catch (const std::exception &e) {
            // An exception that is not a cloud error still becomes an answer, a 500 with its text,
            // so it does not escape into the server.
            answer.status = 500;
            answer.body
                = errorJson(CloudError(QStringLiteral("XX000"), QString::fromUtf8(e.what())));
        }
    }
    // Tested only after serving, so a write has already taken effect when the caller sees its
    // connection break, and a retry meets the first attempt's rows.
    if (failing && *m_outage == Outage::Dropped) {
        out.socket()->abort();
        return;
    }
    const auto status = QHttpServerResponder::StatusCode(answer.status);
    // Only counting answers carry a range, and the header is left out when there is none.
    if (answer.contentRange.isEmpty())
        out.write(answer.body, {{"Content-Type", "application/json"}}, status);
    else
        out.write(answer.body,
            {{"Content-Type", "application/json"}, {"Content-Range", answer.contentRange}}, status);
}

FakeCloud::~FakeCloud()
{
    // Stopping first means that no request is still using the members when they are destroyed.
    stop();
}

std::vector<FakeCloud::Request> FakeCloud::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void FakeCloud::clear()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

void FakeCloud::failFrom(int k, Outage outage)
{
    std::lock_guard lock(m_mutex);
    m_outage = outage;
    m_failFrom = k;
    // Counting restarts with each call, so k is relative to this moment even if an earlier outage
    // was never healed.
    m_counted = 0;
}

void FakeCloud::heal()
{
    std::lock_guard lock(m_mutex);
    m_outage.reset();
}

void FakeCloud::setFailure(Failure failure)
{
    std::lock_guard lock(m_mutex);
    // An empty function switches the injected failures off again.
    m_failure = std::move(failure);
}

QString FakeCloud::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.port());
}

QStringList FakeCloud::lines(const QString &pathPrefix) const
{
    std::lock_guard lock(m_mutex);
    QStringList out;
    // The prefix is compared with the target as sent, still percent-encoded and including its
    // query. The default prefix leaves the auth requests out.
    for (const Request &r : m_requests)
        if (r.target.startsWith(pathPrefix))
            out << r.line();
    return out;
}

void FakeCloud::expireAccessTokens()
{
    std::lock_guard lock(m_mutex);
    // The tokens stay in m_accessTokens and are only listed as expired as well. actAs() looks at
    // the list first and answers 401, while logging out does not consult it and still accepts
    // them. Tokens issued later carry a new serial and so are not affected.
    m_expired << m_accessTokens.keys();
}

void FakeCloud::stop()
{
    m_server.stop();
}

// Makes the backend's current session match the bearer token and returns whether the token belongs
// to an account. An unknown token, such as the anonymous key, signs the backend out, so the
// request runs without a user instead of inheriting the previous caller's session.
bool FakeCloud::actAs(const QByteArray &authorization)
{
    const QString token = QString::fromLatin1(authorization).remove(QStringLiteral("Bearer "));
    if (m_expired.contains(token))
        throw CloudError(QStringLiteral("PGRST301"), QStringLiteral("JWT expired"), {}, {}, 401);
    const auto it = m_accessTokens.constFind(token);
    if (it == m_accessTokens.constEnd()) {
        if (m_backend.currentSession())
            m_backend.signOut(cloud::SignOutScope::ThisDevice);
        return false;
    }
    const auto current = m_backend.currentSession();
    // The backend signs in again only when another account, or none, is current, so consecutive
    // requests of one user share a session.
    if (!current || current->user.email != it->email)
        m_backend.signIn(it->email, it->password);
    return true;
}

// Requires a result that holds a session. The account is stored with its password under both
// tokens, because switching users and refreshing are both done by signing in again.
QByteArray FakeCloud::sessionJson(const cloud::AuthResult &result, const Account &account)
{
    const cloud::AuthSession &s = *result.session;
    // Fresh tokens per answer, so a refresh hands out ones never seen before.
    static int serial = 0;
    // The serial is shared by all instances in the process. A backend token "abc" goes out as
    // "abc.1", then "abc.2", so two answers for the same backend session still differ.
    const QString access = s.accessToken + u'.' + QString::number(++serial);
    const QString refresh = s.refreshToken + u'.' + QString::number(serial);
    m_accessTokens.insert(access, account);
    m_refreshTokens.insert(refresh, account);
    const QJsonObject user {{"id", s.user.id}, {"email", s.user.email},
        {"user_metadata", QJsonObject::fromVariantMap(s.user.userMetadata)}};
    // The lifetime of 3600 seconds is only reported. Nothing here measures it; tokens expire
    // through expireAccessTokens().
    return QJsonDocument(QJsonObject {{"access_token", access}, {"refresh_token", refresh},
                             {"token_type", "bearer"}, {"expires_in", 3600}, {"user", user}})
        .toJson(QJsonDocument::Compact);
}

// Handles sign-up, sign-in, refresh and password recovery. Errors raised by the backend pass
// through to handle(), which turns them into answers. An unknown path or grant type falls through
// to the 404 at the end.
FakeCloud::Answer FakeCloud::serveAuth(
    const QString &path, const QMap<QString, QString> &query, const QByteArray &body)
{
    const QJsonObject in = QJsonDocument::fromJson(body).object();
    const Account account {in.value("email").toString(), in.value("password").toString()};
    if (path == QStringLiteral("/auth/v1/signup"))
        return {200, sessionJson(m_backend.signUp(account.email, account.password), account), {}};
    if (path == QStringLiteral("/auth/v1/token")) {
        if (query.value("grant_type") == QStringLiteral("password"))
            return {
                200, sessionJson(m_backend.signIn(account.email, account.password), account), {}};
        if (query.value("grant_type") == QStringLiteral("refresh_token")) {
            const QString token = in.value("refresh_token").toString();
            if (!m_refreshTokens.contains(token))
                throw CloudError(QStringLiteral("refresh_token_not_found"),
                    QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"), {}, {}, 400);
            // Taking the token out makes it usable once: a second refresh with it gets the 400
            // above, and the caller must go on with the new one.
            const Account known = m_refreshTokens.take(token);
            return {200, sessionJson(m_backend.signIn(known.email, known.password), known), {}};
        }
    }
    // Recovery succeeds for any address and does not touch the backend.
    if (path == QStringLiteral("/auth/v1/recover"))
        return {200, "{}", {}};
    throw CloudError(QStringLiteral("not_found"), QStringLiteral("Not found"), {}, {}, 404);
}

// Rebuilds a query draft from the method, headers, parameters and body, runs it, and shapes the
// answer by what the headers asked for. The parameters come as a list because a column may be
// filtered more than once, as in "price=gte.10" with "price=lt.20".
FakeCloud::Answer FakeCloud::serveTable(
    const Request &request, const QString &table, const QList<std::pair<QString, QString>> &items)
{
    QueryDraft draft;
    draft.table = table;
    const QString prefer = QString::fromLatin1(request.headers.value("prefer"));
    static const QMap<QByteArray, QueryDraft::Action> actions {{"GET", QueryDraft::Action::Select},
        {"POST", QueryDraft::Action::Insert}, {"PATCH", QueryDraft::Action::Update},
        {"DELETE", QueryDraft::Action::Delete}};
    draft.action = actions.value(request.method, QueryDraft::Action::Select);
    // An upsert is also a POST; only the resolution preference tells it from a plain insert.
    if (draft.action == QueryDraft::Action::Insert
        && prefer.contains(QStringLiteral("resolution=")))
        draft.action = QueryDraft::Action::Upsert;
    draft.ignoreDuplicates = prefer.contains(QStringLiteral("resolution=ignore-duplicates"));
    draft.returning = prefer.contains(QStringLiteral("return=representation"));
    draft.countOnly = prefer.contains(QStringLiteral("count=exact"));
    std::optional<QStringList> columns;
    for (const auto &[key, value] : items) {
        if (key == QStringLiteral("select"))
            draft.select = HostedSyntax::parseSelect(value);
        else if (key == QStringLiteral("limit"))
            draft.limit = value.toLongLong();
        else if (key == QStringLiteral("offset"))
            draft.offset = value.toLongLong();
        else if (key == QStringLiteral("on_conflict"))
            draft.onConflict = value.split(u',');
        else if (key == QStringLiteral("columns"))
            columns = value.split(u',', Qt::SkipEmptyParts);
        else if (key == QStringLiteral("order")) {
            for (const QString &part : value.split(u',')) {
                // "name.asc.nullsfirst" sorts by name ascending with nulls first. Without "asc" a
                // part reads as descending, and without "nullsfirst" nulls go last.
                const QStringList bits = part.split(u'.');
                cloud::OrderKey k;
                k.column = bits.value(0);
                k.direction
                    = bits.contains(QStringLiteral("asc")) ? cloud::Order::Asc : cloud::Order::Desc;
                k.nulls = bits.contains(QStringLiteral("nullsfirst")) ? cloud::Nulls::First
                                                                      : cloud::Nulls::Last;
                draft.order.push_back(k);
            }
        } else if (key == QStringLiteral("or") || key == QStringLiteral("and")
            || key == QStringLiteral("not.or") || key == QStringLiteral("not.and")) {
            const bool negated = key.startsWith(QStringLiteral("not."));
            const QString name = negated ? key.mid(4) : key;
            if (!value.startsWith(u'(') || !value.endsWith(u')'))
                throw CloudError(QStringLiteral("PGRST100"),
                    QStringLiteral("\"failed to parse logic tree (%1)\"").arg(value), {}, {}, 400);
            // The outer brackets are cut off before parsing, so "(a.eq.1,b.eq.2)" yields two
            // children. The parser is the one for "or", so the kind is then set from the key;
            // "not.and" gives a negated And.
            FilterNode node = HostedSyntax::parseOr(value.mid(1, value.size() - 2));
            node.kind
                = name == QStringLiteral("and") ? FilterNode::Kind::And : FilterNode::Kind::Or;
            node.negated = negated;
            draft.filters.push_back(node);
        } else {
            // Every key not recognised above is taken as a column name.
            draft.filters.push_back(topLevelLeaf(key, value));
        }
    }
    // A count covers all matching rows, so the page limit must not cut it.
    if (draft.countOnly)
        draft.limit.reset();
    // Rows asked back without a column list come with all their columns.
    if (draft.returning && draft.select.empty())
        draft.select = HostedSyntax::parseSelect(QStringLiteral("*"));
    const QJsonDocument body = QJsonDocument::fromJson(request.body);
    if (draft.action == QueryDraft::Action::Update)
        draft.values = body.object().toVariantMap();
    if (draft.action == QueryDraft::Action::Insert || draft.action == QueryDraft::Action::Upsert) {
        // A body that is a single object is treated as a batch of one row.
        const QJsonArray rows = body.isArray() ? body.array() : QJsonArray {body.object()};
        for (const QJsonValue &v : rows)
            draft.rows.push_back(v.toObject().toVariantMap());
        draft.rows = namedColumns(draft.rows, columns, prefer.contains("missing=default"));
    }
    draft.singleObject = request.headers.value("accept").contains("vnd.pgrst.object");
    cloud::QueryResult result;
    // One object asked for: any other number of rows fails the call and undoes its write.
    m_backend.atomically([&] {
        // The row count is checked inside the transaction, since a throw after it would come too
        // late to undo the write.
        result = m_backend.run(draft);
        if (draft.singleObject && !draft.countOnly && result.rows.size() != 1)
            throw CloudError(QStringLiteral("PGRST116"),
                QStringLiteral("JSON object requested, multiple (or no) rows returned"),
                QStringLiteral("The result contains %1 rows").arg(result.rows.size()), {}, 406);
    });
    // The check above has ensured exactly one row, so first() is valid here.
    if (draft.singleObject && !draft.countOnly)
        return {200,
            QJsonDocument(QJsonObject::fromVariantMap(result.rows.first()))
                .toJson(QJsonDocument::Compact),
            {}};
    if (draft.countOnly)
        return {200, "[]", "*/" + QByteArray::number(result.count.value_or(0))};
    // Writes that did not ask for their rows back get 204 and no body.
    const bool rows = draft.action == QueryDraft::Action::Select || draft.returning;
    return {rows ? 200 : 204, rows ? rowsJson(result.rows) : QByteArray(), {}};
}

// The order of the checks matters: the key comes first, then the auth paths, and only then
// actAs(). A caller whose access token has expired can therefore still refresh it.
FakeCloud::Answer FakeCloud::serve(const Request &request, const QMap<QString, QString> &query)
{
    const QString path = request.target.section(u'?', 0, 0);
    if (request.headers.value("apikey") != anonKey().toLatin1())
        throw CloudError(QStringLiteral("401"), QStringLiteral("Invalid API key"), {}, {}, 401);
    if (path == QStringLiteral("/auth/v1/logout")) {
        const QString token
            = QString::fromLatin1(request.headers.value("authorization")).remove("Bearer ");
        if (!m_accessTokens.contains(token))
            throw CloudError(QStringLiteral("session_not_found"),
                QStringLiteral("Session from session_id claim in JWT does not exist"), {}, {}, 404);
        // A global sign-out drops every access and refresh token of the same email. Any other
        // scope drops just the token presented and leaves its refresh token usable.
        const QString email = m_accessTokens.take(token).email;
        if (query.value("scope") == QStringLiteral("global"))
            for (auto *tokens : {&m_accessTokens, &m_refreshTokens})
                tokens->removeIf([&](const auto &it) { return it.value().email == email; });
        if (m_backend.currentSession())
            m_backend.signOut(cloud::SignOutScope::ThisDevice);
        return {204, {}, {}};
    }
    if (path.startsWith(QStringLiteral("/auth/v1/")))
        return serveAuth(path, query, request.body);
    actAs(request.headers.value("authorization"));
    if (path.startsWith(QStringLiteral("/rest/v1/rpc/"))) {
        // The procedure's name follows the 13 characters of "/rest/v1/rpc/". This path also starts
        // with "/rest/v1/", so it has to be tested before the table branch.
        QVariant out = m_backend.rpc(
            path.mid(13), QJsonDocument::fromJson(request.body).object().toVariantMap());
        // A set of rows is cut to the page asked for, as the hosted server does.
        if (out.typeId() == QMetaType::QVariantList && query.contains("limit"))
            out = out.toList().mid(
                query.value("offset").toLongLong(), query.value("limit").toLongLong());
        // A JSON document holds only an array or an object, so a plain result is wrapped in an
        // array and the brackets are cut off again: 42 is written as "[42]" and sent as "42".
        return {200,
            QJsonDocument(QJsonArray {QJsonValue::fromVariant(out)})
                .toJson(QJsonDocument::Compact)
                .mid(1)
                .chopped(1),
            {}};
    }
    if (path.startsWith(QStringLiteral("/rest/v1/"))) {
        // The parameters are parsed again as a list, because the map passed in has lost repeated
        // keys.
        QList<std::pair<QString, QString>> items;
        for (const auto &[k, v] : QUrlQuery(QUrl(request.target)).queryItems(QUrl::FullyDecoded))
            items.append({k, v});
        return serveTable(request, path.mid(9), items);
    }
    throw CloudError(QStringLiteral("not_found"), QStringLiteral("Not found"), {}, {}, 404);
}

} // namespace torvane::test
