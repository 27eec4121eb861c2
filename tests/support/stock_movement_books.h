#pragma once

#include "cloud/client/cloud_client.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace torvane::test {

// The stock movements of tests/fixtures/cloud/stock_movement_books.json, each labelled in its
// narration, with the pages stock_movement_page gives for them; the PostgreSQL test reads the
// same file.
class StockMovementBooks
{
public:
    static QJsonObject fixture();
    // Writes the movements for the signed-in user.
    static void fill(cloud::CloudClient &client, const QJsonArray &movements);
    // Signs up an account for the "other" movements, fills them, then signs up and fills the
    // owner's.
    static void fillBoth(cloud::CloudClient &client);
    // The labels of the movements of these ids, in their order.
    static QStringList labels(cloud::CloudClient &client, const QVariantList &ids);
};

} // namespace torvane::test
