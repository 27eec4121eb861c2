#pragma once

#include "cloud/client/cloud_client.h"

#include <QJsonObject>
#include <QStringList>

namespace torvane::test {

// The sales and purchases of tests/fixtures/cloud/trade_list_books.json, with the pages, totals
// and filter choices the list procedures give for them; the PostgreSQL test reads the same file.
class TradeListBooks
{
public:
    static QJsonObject fixture();
    // Writes one owner's sales and purchases, with their lines, through the client.
    static void fill(cloud::CloudClient &client, const QJsonObject &books);
    // Signs up an account for the "other" books, fills them, then signs up and fills the owner.
    static void fillBoth(cloud::CloudClient &client);
    static QStringList numbers(const RowList &vouchers);
};

} // namespace torvane::test
