/*
 * Loads stock movements from a JSON fixture into the stock_transactions table and turns row ids
 * back into readable labels. Each movement's label is stored as its narration, which is what the
 * id lookup later reads.
 */
#include "support/stock_movement_books.h"

#include "support/test_cloud.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>

namespace torvane::test {

QJsonObject StockMovementBooks::fixture()
{
    QFile file(TestCloud::fixturePath("cloud/stock_movement_books.json"));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

void StockMovementBooks::fill(cloud::CloudClient &client, const QJsonArray &movements)
{
    for (const QJsonValue &m : movements) {
        // Fields passed as variants keep a JSON null or a missing key as no value, while a missing
        // quantity or rate becomes 0.
        Row row {{"narration", m["label"].toString()}, {"product_name", m["product"].toVariant()},
            {"transaction_type", m["type"].toVariant()},
            {"total_units_quantity", m["qty"].toDouble()}, {"rate", m["rate"].toDouble()},
            {"total_units_value", m["value"].toVariant()},
            {"transaction_date", m["date"].toVariant()},
            {"transaction_id", m["reference"].toVariant()}};
        // Without a "created" key the column is left out of the insert altogether, not sent as an
        // empty string.
        if (m.toObject().contains("created"))
            row.insert("created_at", m["created"].toString());
        client.from("stock_transactions").insert(row).execute();
    }
}

void StockMovementBooks::fillBoth(cloud::CloudClient &client)
{
    const QJsonObject books = fixture();
    // Rows go in under whichever account is signed in, so each sign-up must precede its fill; the
    // owner comes last and stays signed in.
    client.signUp("other@example.in", "secret-123");
    fill(client, books.value("other").toArray());
    client.signUp("owner@example.in", "secret-123");
    fill(client, books.value("owner").toArray());
}

QStringList StockMovementBooks::labels(cloud::CloudClient &client, const QVariantList &ids)
{
    // One query serves all the ids; an id it didn't return shows as "?", and a repeated id repeats
    // its label.
    QHash<QString, QString> labelOf;
    for (const Row &row : client.from("stock_transactions").select("id, narration").execute())
        labelOf.insert(row.value("id").toString(), row.value("narration").toString());
    QStringList out;
    for (const QVariant &id : ids)
        out << labelOf.value(id.toString(), "?");
    return out;
}

} // namespace torvane::test
