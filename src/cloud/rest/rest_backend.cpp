/*
 * Carries reads, writes and procedure calls to the project, each as a blocking HTTP request. Calls
 * go through send, which refreshes a session that is due, passes the request to sendOnce and turns
 * error statuses into CloudError. Selects are read page by page, while writes inside a unit are
 * handed to runInUnit so that their undo is journaled first. Outside a unit, run, rpc and rpcRows
 * first try to finish an undo left pending. The constructor restores what outlives a restart: the
 * journal and the saved refresh token.
 */
#include "cloud/rest/rest_backend.h"

#include "cloud/rest/rest_wire.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"
#include "cloud/rest/hosted_syntax.h"

#include "cloud/rest/undo_journal.h"
#include "core/app_paths.h"
#include "core/secret_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>

namespace torvane::cloud {

namespace {

const QByteArray kJson = QByteArrayLiteral("application/json");

// One undo journal per project in the data folder.
QString journalPathOf(const QString &projectUrl)
{
    // The first 16 hex digits of the hash make a name that is valid in any file system and stays
    // the same for the same address.
    const QByteArray id = QCryptographicHash::hash(projectUrl.toUtf8(), QCryptographicHash::Sha256)
                              .toHex()
                              .left(16);
    return QDir(AppPaths::appData())
        .filePath(QStringLiteral("cloud_undo_%1.json").arg(QString::fromLatin1(id)));
}

} // namespace

RestBackend::RestBackend(Options options)
    : m_options(std::move(options))
{
    // Done before the address is used for the journal name and the session key, so that it leads
    // to the same data with or without a trailing slash. Request paths bring their own leading
    // slash.
    while (m_options.projectUrl.endsWith(u'/'))
        m_options.projectUrl.chop(1);
    if (m_options.journalPath.isEmpty())
        m_options.journalPath = journalPathOf(m_options.projectUrl);
    m_journal = std::make_unique<UndoJournal>(m_options.journalPath);
    // Steps left by an earlier run are only flagged here, since the constructor sends no request;
    // the first call or unit replays them.
    if (m_journal->pending()) {
        m_undoPending = true;
        m_undoStatus.state = UndoStatus::State::Undoing;
    }
    m_schema
        = m_options.schemaSql.isEmpty() ? Schema::bundled() : Schema::parse(m_options.schemaSql);
    if (!m_options.keepSession)
        return;
    const auto saved = SecretStore::read(sessionKey());
    if (!saved)
        return;
    // Damaged saved text gives an empty object, hence no refresh token, and the application starts
    // signed out.
    const QJsonObject o = QJsonDocument::fromJson(saved->toUtf8()).object();
    if (o.value(QStringLiteral("refresh_token")).toString().isEmpty())
        return;
    // The access token stays empty because it was not saved; sendOnce uses the project key until a
    // refresh supplies one.
    AuthSession session;
    session.user.id = o.value(QStringLiteral("id")).toString();
    session.user.email = o.value(QStringLiteral("email")).toString();
    session.refreshToken = o.value(QStringLiteral("refresh_token")).toString();
    m_session = session;
    m_expiresAt = QDateTime::fromSecsSinceEpoch(0); // due: the first call refreshes
}

RestBackend::~RestBackend() = default;

QString RestBackend::sessionKey() const
{
    return QStringLiteral("cloud_session:") + m_options.projectUrl;
}

void RestBackend::saveSession()
{
    if (!m_options.keepSession)
        return;
    // Copied under the lock so that the secret store is accessed without holding it.
    std::optional<AuthSession> session;
    {
        std::lock_guard lock(m_sessionMutex);
        session = m_session;
    }
    // Without a session the stored copy goes too, or the next start would restore a session that
    // has ended.
    if (!session) {
        SecretStore::remove(sessionKey());
        return;
    }
    const QJsonObject o {{QStringLiteral("id"), session->user.id},
        {QStringLiteral("email"), session->user.email},
        {QStringLiteral("refresh_token"), session->refreshToken}};
    SecretStore::write(
        sessionKey(), QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
}

// Sends the request and waits for its answer. Any HTTP status, 4xx and 5xx included, is returned
// for the caller to judge; CloudError with status 0 is thrown only when no whole answer arrived.
RestBackend::Reply RestBackend::sendOnce(const Request &request, bool withSession)
{
    QUrl url(m_options.projectUrl + request.path);
    const QString q = request.queryString();
    // queryString has already percent-encoded the keys and values, so the text is taken as it
    // stands.
    if (!q.isEmpty())
        url.setQuery(q, QUrl::StrictMode);
    QNetworkRequest req(url);
    req.setTransferTimeout(m_options.timeoutMs);
    req.setRawHeader("apikey", m_options.anonKey.toUtf8());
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
    // Set after the defaults because a header of the same name replaces them: encode's Accept and
    // signOut's Authorization depend on this order.
    for (const auto &[name, value] : request.headers)
        req.setRawHeader(name, value);

    // A manager may be used only in the thread it lives in; one for each request lets any thread
    // call.
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *reply = manager.sendCustomRequest(req, request.method, request.body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that finished before the connect would not emit the signal again, and the loop would
    // wait forever.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    Reply out;
    // Without a status line the attribute is missing and this becomes 0.
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    out.contentRange = reply->rawHeader("Content-Range");
    // Only errors of the connection itself lie in the range tested below. A 404 or 500 has a
    // higher error code and passes as an ordinary reply.
    const auto error = reply->error();
    reply->deleteLater();
    // A connection lost part-way can still leave a status: the answer is not whole then.
    if (out.status == 0
        || (error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError)) {
        // Running out of the transfer timeout aborts the request, which Qt may report as a
        // cancelled operation.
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

RestBackend::Reply RestBackend::send(const Request &request, bool withSession)
{
    if (withSession)
        refreshIfDue();
    Reply reply = sendOnce(request, withSession);
    // One retry at most: the server may reject a token that still looked valid by the local clock.
    // If the second answer is an error too, it is thrown below.
    if (reply.status == 401 && withSession && currentSession() && refresh())
        reply = sendOnce(request, withSession);
    if (reply.status >= 400)
        throw errorOf(reply.status, reply.body);
    return reply;
}

// One request without paging, journal or resumed undo, which is why the undo code can use it.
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

RowList RestBackend::readAll(QueryDraft draft)
{
    // A caller's own limit is sent unchanged in a single request.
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
    // With pages of 1000, a table of 2500 rows is read at offsets 0, 1000 and 2000, and the short
    // page of 500 ends the loop. Exactly 2000 rows take a third, empty page.
    for (;;) {
        draft.limit = m_options.pageSize;
        draft.offset = offset > 0 ? std::optional<qint64>(offset) : std::nullopt;
        RowList page = runDirect(draft).rows;
        const auto got = qint64(page.size());
        for (Row &row : page)
            all.push_back(std::move(row));
        if (got < m_options.pageSize)
            return all;
        offset += got;
    }
}

// Empty for a table the schema does not know or one without a primary key; readAll then adds no
// tie-breaker to the order.
QStringList RestBackend::keyColumns(const QString &table) const
{
    const Table *t = m_schema.table(table);
    if (!t)
        return {};
    if (const UniqueKey *key = t->primaryKey())
        return key->columns;
    return {};
}

// The thread counts as well: while one thread runs a unit, calls from others are not part of it
// and are not journaled.
bool RestBackend::inUnit() const
{
    return m_depth > 0 && m_unitThread == std::this_thread::get_id();
}

QueryResult RestBackend::run(const QueryDraft &draft)
{
    // If the old undo cannot be finished now, the call goes ahead all the same.
    if (!inUnit())
        resumeQuietly();
    if (draft.action == QueryDraft::Action::Select) {
        if (draft.countOnly || draft.singleObject)
            return runDirect(draft);
        QueryResult result;
        result.rows = readAll(draft);
        return result;
    }
    if (!inUnit())
        return runDirect(draft);
    return runInUnit(draft);
}

QVariant RestBackend::call(const QString &name, const QVariantMap &params)
{
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/rest/v1/rpc/") + name;
    r.body = jsonBody(params);
    const Reply reply = send(r);
    // A procedure that returns nothing has no body, which becomes an invalid QVariant.
    if (reply.body.trimmed().isEmpty())
        return {};
    // A procedure may return a bare value, while the parser wants an array or object at the top:
    // 42 is parsed as [42] and taken out again.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + reply.body + "]");
    return doc.array().at(0).toVariant();
}

RowList RestBackend::rpcRows(const QString &name, const QVariantMap &params)
{
    if (!inUnit())
        resumeQuietly();
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/rest/v1/rpc/") + name;
    r.body = jsonBody(params);
    RowList all;
    // The procedure runs anew for each page with the same parameters, and a page shorter than
    // pageSize is the last.
    for (qint64 offset = 0;; offset += m_options.pageSize) {
        r.query = {{QStringLiteral("limit"), QString::number(m_options.pageSize)}};
        if (offset > 0)
            r.query.append({QStringLiteral("offset"), QString::number(offset)});
        RowList page = rowsOf(send(r).body);
        const auto got = qint64(page.size());
        for (Row &row : page)
            all.push_back(std::move(row));
        if (got < m_options.pageSize)
            return all;
    }
}

QVariant RestBackend::rpc(const QString &name, const QVariantMap &params)
{
    if (!inUnit()) {
        resumeQuietly();
        return call(name, params);
    }
    // The one procedure that writes inside units: its voucher is taken back by number and
    // time, with the moves of its own lines, by a procedure that does nothing when it finds
    // none. The moves sent are kept for hosted schemas older than that rule, which apply them.
    if (name != QStringLiteral("post_voucher"))
        return call(name, params);
    const Row voucher = params.value(QStringLiteral("p_voucher")).toMap();
    m_journal->record(QJsonObject {{QStringLiteral("kind"), QStringLiteral("voucher")},
        {QStringLiteral("voucher_no"), voucher.value(QStringLiteral("voucher_no")).toString()},
        {QStringLiteral("created_at"), voucher.value(QStringLiteral("created_at")).toString()},
        {QStringLiteral("moves"),
            QJsonValue::fromVariant(params.value(QStringLiteral("p_moves")))}});
    try {
        return call(name, params);
    } catch (const CloudError &error) {
        // A 4xx means the voucher was refused, so there is nothing to take back. After a 5xx or no
        // reply it may exist, and the step stays.
        if (error.httpStatus() >= 400 && error.httpStatus() < 500)
            m_journal->dropLast();
        throw;
    }
}

} // namespace torvane::cloud
