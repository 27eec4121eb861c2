#include "cloud/rest/rest_backend.h"

#include "cloud/client/cloud_error.h"
#include "cloud/rest/hosted_syntax.h"
#include "cloud/local/local_backend.h"

#include "core/app_paths.h"
#include "core/secret_store.h"
#include "cloud/rest/undo_journal.h"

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

QString plain(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isNull())
        return QStringLiteral("null");
    return value.toString();
}

QString isText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
}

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
    switch (node.op) {
    case FilterOp::In:
        return text + listText(node.value);
    case FilterOp::Is:
        return text + isText(node.value);
    default:
        return text + (quoted ? RestBackend::quoteValue(plain(node.value)) : plain(node.value));
    }
}

QString groupText(const FilterNode &node)
{
    QStringList parts;
    for (const FilterNode &child : node.children)
        parts << RestBackend::filterText(child);
    return u'(' + parts.join(u',') + u')';
}

QStringList columnsOf(const RowList &rows)
{
    QSet<QString> keys;
    for (const Row &row : rows)
        for (auto it = row.keyBegin(); it != row.keyEnd(); ++it)
            keys.insert(*it);
    QStringList columns(keys.begin(), keys.end());
    columns.sort();
    return columns;
}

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

CloudError errorOf(int status, const QByteArray &body)
{
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    auto text = [&](std::initializer_list<const char *> keys) {
        for (const char *k : keys) {
            const QJsonValue v = o.value(QLatin1String(k));
            if (v.isString() && !v.toString().isEmpty())
                return v.toString();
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

QString randomVerifier()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 8);
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

Row keyOf(const Row &row, const QStringList &keys)
{
    Row out;
    for (const QString &k : keys)
        out.insert(k, row.value(k));
    return out;
}

// One undo journal per project in the data folder.
QString journalPathOf(const QString &projectUrl)
{
    const QByteArray id = QCryptographicHash::hash(projectUrl.toUtf8(), QCryptographicHash::Sha256)
                              .toHex()
                              .left(16);
    return QDir(AppPaths::appData())
        .filePath(QStringLiteral("cloud_undo_%1.json").arg(QString::fromLatin1(id)));
}

} // namespace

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
    while (m_options.projectUrl.endsWith(u'/'))
        m_options.projectUrl.chop(1);
    if (m_options.journalPath.isEmpty())
        m_options.journalPath = journalPathOf(m_options.projectUrl);
    m_journal = std::make_unique<UndoJournal>(m_options.journalPath);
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
    const QJsonObject o = QJsonDocument::fromJson(saved->toUtf8()).object();
    if (o.value(QStringLiteral("refresh_token")).toString().isEmpty())
        return;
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
    std::optional<AuthSession> session;
    {
        std::lock_guard lock(m_sessionMutex);
        session = m_session;
    }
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

namespace {

// `value` in double quotes when it holds one of `reserved` or a blank (or is empty).
QString quotedWhenItHolds(const QString &value, QStringView reserved)
{
    bool needs = value.isEmpty();
    for (const QChar c : value)
        needs = needs || reserved.contains(c) || c.isSpace();
    if (!needs)
        return value;
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

// A column or alias of a select list keeps its quotes, so "a,b" stays one column.
QString selectName(const QString &name)
{
    return name == u'*' ? name : quotedWhenItHolds(name, u",.:()!\"\\");
}

} // namespace

QString RestBackend::quoteValue(const QString &value)
{
    return quotedWhenItHolds(value, u",.:()\"\\");
}

QString RestBackend::filterText(const FilterNode &node)
{
    if (node.kind == FilterNode::Kind::Leaf)
        return node.column + u'.' + leafValue(node, true);
    const QString name
        = node.kind == FilterNode::Kind::Or ? QStringLiteral("or") : QStringLiteral("and");
    return (node.negated ? QStringLiteral("not.") : QString()) + name + groupText(node);
}

QString RestBackend::selectText(const std::vector<SelectItem> &items)
{
    QStringList parts;
    for (const SelectItem &item : items) {
        QString text = item.alias.isEmpty() ? QString() : selectName(item.alias) + u':';
        text += selectName(item.name);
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

RestBackend::Request RestBackend::encode(const QueryDraft &draft)
{
    Request r;
    r.path = QStringLiteral("/rest/v1/") + draft.table;
    QStringList prefer;
    const bool write = draft.action != QueryDraft::Action::Select;
    if (!write || draft.returning)
        r.query.append({QStringLiteral("select"),
            draft.select.empty() ? QStringLiteral("*") : selectText(draft.select)});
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
        for (const OrderKey &k : draft.order)
            keys << k.column
                    + (k.direction == Order::Asc ? QStringLiteral(".asc") : QStringLiteral(".desc"))
                    + (k.nulls == Nulls::First ? QStringLiteral(".nullsfirst")
                                               : QStringLiteral(".nullslast"));
        r.query.append({QStringLiteral("order"), keys.join(u',')});
    }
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
            if (!draft.onConflict.isEmpty())
                r.query.append({QStringLiteral("on_conflict"), draft.onConflict.join(u',')});
        }
        // Rows of one batch may carry different keys; the hosted server takes them only when
        // told every column, and gives a row's missing ones their defaults as this store does.
        r.query.append({QStringLiteral("columns"), columnsOf(draft.rows).join(u',')});
        prefer << QStringLiteral("missing=default");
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
    if (!prefer.isEmpty())
        r.headers.append({"Prefer", prefer.join(u',').toUtf8()});
    return r;
}

RestBackend::Reply RestBackend::sendOnce(const Request &request, bool withSession)
{
    QUrl url(m_options.projectUrl + request.path);
    const QString q = request.queryString();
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
    for (const auto &[name, value] : request.headers)
        req.setRawHeader(name, value);

    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *reply = manager.sendCustomRequest(req, request.method, request.body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    Reply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    out.contentRange = reply->rawHeader("Content-Range");
    const auto error = reply->error();
    reply->deleteLater();
    // A connection lost part-way can still leave a status: the answer is not whole then.
    if (out.status == 0
        || (error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError)) {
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
    if (reply.status == 401 && withSession && currentSession() && refresh())
        reply = sendOnce(request, withSession);
    if (reply.status >= 400)
        throw errorOf(reply.status, reply.body);
    return reply;
}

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
    if (draft.limit || draft.countOnly)
        return runDirect(draft).rows;
    // Stable pages: the key decides among equal sort values.
    for (const QString &key : keyColumns(draft.table)) {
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
        if (got < m_options.pageSize)
            return all;
        offset += got;
    }
}

QStringList RestBackend::keyColumns(const QString &table) const
{
    const Table *t = m_schema.table(table);
    if (!t)
        return {};
    if (const UniqueKey *key = t->primaryKey())
        return key->columns;
    return {};
}

bool RestBackend::inUnit() const
{
    return m_depth > 0 && m_unitThread == std::this_thread::get_id();
}

QueryResult RestBackend::run(const QueryDraft &draft)
{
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

// The rows of `table` matching `column` in `values`, read in pieces a request line can carry.
RowList RestBackend::readWhereIn(
    const QString &table, const QString &column, const QVariantList &values)
{
    RowList rows;
    constexpr qsizetype kPiece = 100;
    for (qsizetype from = 0; from < values.size(); from += kPiece) {
        QueryDraft read;
        read.table = table;
        read.filters.push_back(FilterNode::leaf(column, FilterOp::In, values.mid(from, kPiece)));
        rows += readAll(read);
    }
    return rows;
}

// Records the undo of deleting `rows`: the rows the database deletes or clears with them
// first, so that undoing, which runs backwards, writes the parents back before their children.
int RestBackend::recordDeletes(const QString &table, const RowList &rows, int depth)
{
    if (rows.isEmpty() || depth > 8)
        return 0;
    int recorded = 0;
    for (const ForeignKey *fk : m_schema.referencing(table)) {
        if (fk->onDelete == ForeignKey::OnDelete::NoAction || fk->table == table)
            continue;
        QVariantList parents;
        for (const Row &row : rows)
            if (!row.value(fk->refColumn).isNull())
                parents.append(row.value(fk->refColumn));
        const RowList children = readWhereIn(fk->table, fk->column, parents);
        if (fk->onDelete == ForeignKey::OnDelete::Cascade) {
            recorded += recordDeletes(fk->table, children, depth + 1);
            continue;
        }
        Row cleared {{fk->column, QVariant()}};
        if (const QJsonObject step = updateStep(fk->table, children, cleared); !step.isEmpty()) {
            m_journal->record(step);
            ++recorded;
        }
    }
    QJsonArray stored;
    for (const Row &row : rows)
        stored.append(QJsonObject::fromVariantMap(row));
    m_journal->record(QJsonObject {{QStringLiteral("kind"), QStringLiteral("delete")},
        {QStringLiteral("table"), table}, {QStringLiteral("rows"), stored}});
    return recorded + 1;
}

// The undo of setting `values` on `rows`: each row's key, the old values of those columns and
// the new ones, so the undo writes the old back only where the row still holds the new.
QJsonObject RestBackend::updateStep(const QString &table, const RowList &rows, const Row &values)
{
    const QStringList keys = keyColumns(table);
    QJsonArray changed;
    for (const Row &row : rows) {
        Row old;
        for (auto it = values.begin(); it != values.end(); ++it)
            if (!keys.contains(it.key()))
                old.insert(it.key(), row.value(it.key()));
        if (old.isEmpty())
            continue;
        Row written = values;
        for (const QString &k : keys)
            written.remove(k);
        changed.append(
            QJsonObject {{QStringLiteral("key"), QJsonObject::fromVariantMap(keyOf(row, keys))},
                {QStringLiteral("old"), QJsonObject::fromVariantMap(old)},
                {QStringLiteral("new"), QJsonObject::fromVariantMap(written)}});
    }
    if (changed.isEmpty())
        return {};
    return {{QStringLiteral("kind"), QStringLiteral("update")}, {QStringLiteral("table"), table},
        {QStringLiteral("rows"), changed}};
}

// The undo of inserting rows, found by what was written until the answer names their keys.
QJsonObject RestBackend::insertStep(const QString &table, const RowList &rows)
{
    const Table *t = m_schema.table(table);
    QJsonArray matches;
    for (const Row &row : rows) {
        Row match;
        for (auto it = row.begin(); it != row.end(); ++it) {
            const Column *c = t ? t->column(it.key()) : nullptr;
            if (c && c->type != ColumnType::Json)
                match.insert(it.key(), it.value());
        }
        matches.append(QJsonObject::fromVariantMap(match));
    }
    return {{QStringLiteral("kind"), QStringLiteral("insert")}, {QStringLiteral("table"), table},
        {QStringLiteral("match"), matches}};
}

QueryResult RestBackend::runInUnit(const QueryDraft &draft)
{
    const QStringList keys = keyColumns(draft.table);
    QueryDraft before;
    before.table = draft.table;
    before.filters = draft.filters;
    int recorded = 0;
    RowList existing; // rows an upsert merges into
    RowList inserted; // rows an insert or upsert adds
    auto record = [&](const QJsonObject &step) {
        if (step.isEmpty())
            return;
        m_journal->record(step);
        ++recorded;
    };
    switch (draft.action) {
    case QueryDraft::Action::Update:
        record(updateStep(draft.table, readAll(before), draft.values));
        break;
    case QueryDraft::Action::Delete:
        recorded += recordDeletes(draft.table, readAll(before), 0);
        break;
    case QueryDraft::Action::Insert:
        inserted = draft.rows;
        break;
    case QueryDraft::Action::Upsert: {
        const QStringList conflict = draft.onConflict.isEmpty() ? keys : draft.onConflict;
        for (const Row &row : draft.rows) {
            QueryDraft one = before;
            for (const QString &c : conflict)
                if (row.contains(c))
                    one.filters.push_back(FilterNode::leaf(c, FilterOp::Eq, row.value(c)));
            const RowList found = one.filters.size() == conflict.size() ? readAll(one) : RowList {};
            if (found.isEmpty() || draft.ignoreDuplicates) {
                if (found.isEmpty())
                    inserted.append(row);
                continue;
            }
            existing += found;
            record(updateStep(draft.table, found, row));
        }
        break;
    }
    case QueryDraft::Action::Select:
        break;
    }
    if (!inserted.isEmpty())
        record(insertStep(draft.table, inserted));

    // Inserted rows are undone by key, so they must come back whatever the caller asked.
    QueryDraft changed = draft;
    const bool insertLike
        = draft.action == QueryDraft::Action::Insert || draft.action == QueryDraft::Action::Upsert;
    if (insertLike) {
        changed.returning = true;
        changed.select.clear();
    }
    QueryResult result;
    try {
        result = runDirect(changed);
    } catch (const CloudError &error) {
        // A refusal by the database changed nothing; any other failure may have.
        if (error.httpStatus() >= 400 && error.httpStatus() < 500)
            for (int i = 0; i < recorded; ++i)
                m_journal->dropLast();
        throw;
    }
    if (insertLike) {
        QJsonArray matches;
        for (const Row &row : result.rows) {
            const Row key = keyOf(row, keys);
            const bool merged = std::any_of(existing.begin(), existing.end(),
                [&](const Row &old) { return keyOf(old, keys) == key; });
            if (!merged)
                matches.append(QJsonObject::fromVariantMap(key));
        }
        if (!inserted.isEmpty() && !keys.isEmpty())
            m_journal->replaceLast(QJsonObject {{QStringLiteral("kind"), QStringLiteral("insert")},
                {QStringLiteral("table"), draft.table}, {QStringLiteral("match"), matches}});
        if (!draft.returning) {
            result.rows.clear();
        } else if (!draft.select.empty()) {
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
    return result;
}

namespace {

// A filter that holds where `column` has `value`; null compares with "is".
FilterNode holds(const QString &column, const QVariant &value)
{
    return value.isNull() ? FilterNode::leaf(column, FilterOp::Is, QVariant())
                          : FilterNode::leaf(column, FilterOp::Eq, value);
}

} // namespace

void RestBackend::undoStep(const QJsonObject &step)
{
    const QString kind = step.value(QStringLiteral("kind")).toString();
    const QString table = step.value(QStringLiteral("table")).toString();
    const Table *t = m_schema.table(table);
    auto comparable = [&](const QString &column) {
        const Column *c = t ? t->column(column) : nullptr;
        return c && c->type != ColumnType::Json;
    };
    if (kind == QStringLiteral("insert")) {
        for (const QJsonValue &m : step.value(QStringLiteral("match")).toArray()) {
            const Row match = m.toObject().toVariantMap();
            if (match.isEmpty())
                continue;
            QueryDraft drop;
            drop.table = table;
            drop.action = QueryDraft::Action::Delete;
            for (auto it = match.begin(); it != match.end(); ++it)
                drop.filters.push_back(holds(it.key(), it.value()));
            runDirect(drop);
        }
    } else if (kind == QStringLiteral("update")) {
        for (const QJsonValue &r : step.value(QStringLiteral("rows")).toArray()) {
            const QJsonObject row = r.toObject();
            QueryDraft put;
            put.table = table;
            put.action = QueryDraft::Action::Update;
            put.values = row.value(QStringLiteral("old")).toObject().toVariantMap();
            const Row key = row.value(QStringLiteral("key")).toObject().toVariantMap();
            for (auto it = key.begin(); it != key.end(); ++it)
                put.filters.push_back(holds(it.key(), it.value()));
            // Only where the row still holds what the unit wrote: a later change stays.
            const Row written = row.value(QStringLiteral("new")).toObject().toVariantMap();
            for (auto it = written.begin(); it != written.end(); ++it)
                if (comparable(it.key()))
                    put.filters.push_back(holds(it.key(), it.value()));
            runDirect(put);
        }
    } else if (kind == QStringLiteral("delete")) {
        call(QStringLiteral("restore_rows"),
            {{QStringLiteral("p_table"), table},
                {QStringLiteral("p_rows"), step.value(QStringLiteral("rows")).toVariant()}});
    } else if (kind == QStringLiteral("voucher")) {
        call(QStringLiteral("unpost_voucher"),
            {{QStringLiteral("p_voucher_no"), step.value(QStringLiteral("voucher_no")).toString()},
                {QStringLiteral("p_created_at"),
                    step.value(QStringLiteral("created_at")).toString()},
                {QStringLiteral("p_moves"), step.value(QStringLiteral("moves")).toVariant()}});
    }
}

// Undoes the journal's steps, last first. False while the store cannot be reached or another
// account is signed in; a step the store refuses outright is given up, so it cannot block
// every later save.
bool RestBackend::replayJournal()
{
    if (!m_journal->pending())
        return true;
    const auto session = currentSession();
    if (!session || session->user.id != m_journal->userId())
        return false;
    const QList<QJsonObject> steps = m_journal->steps();
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        if (steps[i].value(QStringLiteral("undone")).toBool())
            continue;
        try {
            undoStep(steps[i]);
        } catch (const CloudError &error) {
            if (error.httpStatus() < 400 || error.httpStatus() >= 500 || error.httpStatus() == 401)
                return false;
        }
        m_journal->markUndone(i);
    }
    m_journal->finish();
    m_undoPending = false;
    return true;
}

void RestBackend::setUndoStatus(UndoStatus::State state, const QString &cause)
{
    std::lock_guard lock(m_sessionMutex);
    m_undoStatus.state = state;
    if (!cause.isEmpty())
        m_undoStatus.cause = cause;
}

bool RestBackend::finishUndo()
{
    std::lock_guard lock(m_unitMutex);
    if (!m_journal->pending())
        return true;
    if (!replayJournal())
        return false;
    setUndoStatus(UndoStatus::State::Undone);
    return true;
}

void RestBackend::resumeQuietly()
{
    if (m_undoPending)
        finishUndo();
}

UndoStatus RestBackend::undoStatus() const
{
    std::lock_guard lock(m_sessionMutex);
    return m_undoStatus;
}

void RestBackend::acknowledgeUndo()
{
    std::lock_guard lock(m_sessionMutex);
    if (m_undoStatus.state == UndoStatus::State::Undone)
        m_undoStatus = {};
}

void RestBackend::atomically(const std::function<void()> &work)
{
    std::lock_guard lock(m_unitMutex);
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
    // What an earlier unit left is taken back before anything new is written on top of it.
    if (!finishUndo())
        throw CloudError(QStringLiteral("undo_pending"),
            QStringLiteral("An earlier save that did not finish is still being undone"), {}, {},
            503);
    const auto session = currentSession();
    m_journal->start(session ? session->user.id : QString());
    m_depth = 1;
    m_unitThread = std::this_thread::get_id();
    try {
        work();
    } catch (const std::exception &error) {
        failUnit(QString::fromUtf8(error.what()));
        throw;
    } catch (...) {
        failUnit(QString());
        throw;
    }
    m_depth = 0;
    m_unitThread = {};
    m_journal->finish();
}

void RestBackend::failUnit(const QString &cause)
{
    m_depth = 0;
    m_unitThread = {};
    if (!m_journal->pending())
        return; // nothing was written
    m_undoPending = true;
    setUndoStatus(UndoStatus::State::Undoing, cause);
    try {
        if (replayJournal())
            setUndoStatus(UndoStatus::State::Undone);
    } catch (const std::exception &) {
        // The journal stays on the disk and is tried again; the caller gets the first error.
    }
}

QVariant RestBackend::call(const QString &name, const QVariantMap &params)
{
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/rest/v1/rpc/") + name;
    r.body = jsonBody(params);
    const Reply reply = send(r);
    if (reply.body.trimmed().isEmpty())
        return {};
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
    // time, with its balance moves, by a procedure that does nothing when it finds none.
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
        if (error.httpStatus() >= 400 && error.httpStatus() < 500)
            m_journal->dropLast();
        throw;
    }
}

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
        const int expiresIn = o.value(QStringLiteral("expires_in")).toInt(3600);
        {
            std::lock_guard lock(m_sessionMutex);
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
    if (reply.status >= 400)
        return false;
    return takeSession(reply.body).session.has_value();
}

void RestBackend::refreshIfDue()
{
    bool due = false;
    {
        std::lock_guard lock(m_sessionMutex);
        due = m_session && QDateTime::currentDateTimeUtc().secsTo(m_expiresAt) < 60;
    }
    if (due)
        refresh();
}

void RestBackend::signOut(SignOutScope scope)
{
    std::optional<AuthSession> old;
    {
        std::lock_guard lock(m_sessionMutex);
        old.swap(m_session);
    }
    if (!old)
        return;
    saveSession();
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/auth/v1/logout");
    if (scope == SignOutScope::AllDevices)
        r.query.append({QStringLiteral("scope"), QStringLiteral("global")});
    r.headers.append({"Authorization", "Bearer " + old->accessToken.toUtf8()});
    const Reply reply = sendOnce(r, false);
    if (reply.status >= 400 && reply.status != 401 && reply.status != 403 && reply.status != 404)
        throw errorOf(reply.status, reply.body);
}

std::optional<AuthSession> RestBackend::currentSession() const
{
    std::lock_guard lock(m_sessionMutex);
    return m_session;
}

void RestBackend::resetPasswordForEmail(const QString &email)
{
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/auth/v1/recover");
    r.body = jsonBody(QVariantMap {{QStringLiteral("email"), email}});
    send(r, false);
}

QString RestBackend::codeVerifier() const
{
    std::lock_guard lock(m_sessionMutex);
    return m_codeVerifier;
}

} // namespace torvane::cloud
