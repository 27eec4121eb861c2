#pragma once

#include "cloud/client/cloud_client.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

namespace torvane::test {

// The small books of tests/fixtures/cloud/aggregate_books.json and the figures the figure
// procedures give for them; the PostgreSQL test reads the same file.
class AggregateBooks
{
public:
    static QJsonObject fixture();
    // Writes one owner's books through the client; returns the owner's account names by id.
    static QHash<qint64, QString> fill(cloud::CloudClient &client, const QJsonObject &books);
    // Procedure rows as the fixture writes them (an account id becomes the account's name),
    // as compact JSON text.
    static QString shaped(const RowList &rows, const QHash<qint64, QString> &names);
    static QString shaped(const QJsonArray &rows);
    // The id of the signed-in owner's voucher numbered `number`, through db().
    static qint64 voucherId(const QString &number);
};

} // namespace torvane::test
