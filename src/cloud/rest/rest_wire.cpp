/*
 * Turns QVariant values into JSON request bodies, and answer bodies back into rows or a
 * CloudError. Reading goes through one recursive converter, so nested objects and arrays follow
 * the same null rule as top-level columns. The functions share no state, and errorOf returns its
 * error for the caller to throw. A body that is not JSON is not reported as such: it gives no
 * rows, or an error built from the HTTP status alone.
 */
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
} // namespace

QByteArray jsonBody(const QVariant &value)
{
    return QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
}

RowList rowsOf(const QByteArray &body)
{
    RowList rows;
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    // An array element that is not an object has no map form and becomes an empty row.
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
    // The first listed key with a non-empty string or a number wins, so the order of the keys is
    // the order of preference.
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
    // An answer without usable JSON still gives a full error: status 502 with an HTML body gets
    // the code "502".
    if (code.isEmpty())
        code = QString::number(status);
    if (message.isEmpty())
        message = QStringLiteral("The cloud project answered with HTTP status %1").arg(status);
    return CloudError(code, message, text({"details"}), text({"hint"}), status);
}

} // namespace torvane::cloud
