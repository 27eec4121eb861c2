/*
 * Writes sales and purchases from a JSON fixture through the cloud client, each voucher as a
 * header row followed by its item and sundry rows. Both kinds share one routine, which is told the
 * table names and the few columns that differ. The fixture holds one set of books for each of two
 * accounts.
 */
#include "support/trade_list_books.h"

#include "support/test_cloud.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace torvane::test {

namespace {

// The tables of one kind of voucher; link is the column by which item and sundry rows point to
// their header's id.
struct BookTables
{
    const char *header;
    const char *items;
    const char *sundries;
    const char *link;
};

void fillKind(
    cloud::CloudClient &client, const QJsonArray &vouchers, const BookTables &t, bool purchase)
{
    for (const QJsonValue &v : vouchers) {
        // The other side's name goes into "party" for a purchase but "account" for a sale.
        Row header {{"voucher_number", v["no"].toString()}, {"voucher_date", v["date"].toVariant()},
            {purchase ? "party" : "account", v["party"].toString()},
            {"notes", v["notes"].toVariant()}};
        if (purchase) {
            header.insert("gst_nature", v["gst"].toString());
            header.insert("mat_centre", v["centre"].toString());
            header.insert("total_amount", v["total"].toVariant());
        } else {
            header.insert("total_bs_amount", v["stated"].toVariant());
        }
        // The header goes in first, since the id read back from its insert is needed by every
        // child row.
        const QVariant id = client.from(t.header).insert(header).select("id").single().value("id");
        RowList items;
        for (const QJsonValue &i : v["items"].toArray())
            items.append({{t.link, id}, {"product_name", i["product"].toVariant()},
                {"item", i["item"].toVariant()}, {"qty", i["qty"].toDouble()},
                {"unit", i["unit"].toVariant()}, {"amount", i["amount"].toDouble()}});
        // The lines go in as one batch, and a voucher without any sends no insert.
        if (!items.isEmpty())
            client.from(t.items).insert(items).execute();
        // Sundries are bare amounts in the fixture: [50, 20] becomes two rows, both labelled
        // "Charge", with amounts 50 and 20.
        RowList sundries;
        for (const QJsonValue &amount : v["sundries"].toArray())
            sundries.append({{t.link, id}, {"label", "Charge"}, {"amount", amount.toDouble()}});
        if (!sundries.isEmpty())
            client.from(t.sundries).insert(sundries).execute();
    }
}

} // namespace

QJsonObject TradeListBooks::fixture()
{
    QFile file(TestCloud::fixturePath("cloud/trade_list_books.json"));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

void TradeListBooks::fill(cloud::CloudClient &client, const QJsonObject &books)
{
    fillKind(client, books.value("sales").toArray(),
        {"sales", "sale_items", "sale_bill_sundry", "sale_id"}, false);
    fillKind(client, books.value("purchases").toArray(),
        {"purchases", "purchase_items", "purchase_bill_sundry", "purchase_id"}, true);
}

// The owner's sign-up comes second, so a test continues as the owner, with the other account's
// rows already in the same tables.
void TradeListBooks::fillBoth(cloud::CloudClient &client)
{
    const QJsonObject books = fixture();
    client.signUp("other@example.in", "secret-123");
    fill(client, books.value("other").toObject());
    client.signUp("owner@example.in", "secret-123");
    fill(client, books.value("owner").toObject());
}

// Keeps the order of the rows given, so a test can check sorting and paging; a row lacking a
// number yields an empty string.
QStringList TradeListBooks::numbers(const RowList &vouchers)
{
    QStringList out;
    for (const Row &voucher : vouchers)
        out << voucher.value("voucher_number").toString();
    return out;
}

} // namespace torvane::test
