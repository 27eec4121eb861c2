/*
 * Loads a JSON fixture of small account books, writes it into the cloud tables and turns procedure
 * results into text that can be compared with the fixture's expected rows. `fill` works from
 * parents to children, because entries, bill items and stock movements need ids that the database
 * hands out on earlier inserts. The account names it returns by id are what `shaped` later needs
 * to replace those ids, which differ from run to run, with stable names.
 */
#include "support/aggregate_books.h"

#include "support/test_cloud.h"

#include "cloud/client/supabase_service.h"

#include <QFile>
#include <QJsonDocument>

namespace torvane::test {

QJsonObject AggregateBooks::fixture()
{
    QFile file(TestCloud::fixturePath("cloud/aggregate_books.json"));
    file.open(QIODevice::ReadOnly);
    // A file that cannot be read or parsed yields an empty object, so the failure shows up later
    // as missing books.
    return QJsonDocument::fromJson(file.readAll()).object();
}

namespace {

QVariant dateOf(const QJsonObject &o)
{
    // A null date has to stay a null variant; `toString()` on it would send an empty text instead.
    return o.value("date").isNull() ? QVariant() : QVariant(o.value("date").toString());
}

} // namespace

QHash<qint64, QString> AggregateBooks::fill(cloud::CloudClient &client, const QJsonObject &books)
{
    RowList accounts;
    for (const QJsonValue &a : books.value("accounts").toArray())
        accounts.append({{"account_name", a["name"].toString()},
            {"account_type", a["type"].toString()}, {"group_account", a["group"].toVariant()}});
    QHash<qint64, QString> names;
    QHash<QString, qint64> ids;
    // The ids are matched by the returned account name and not by row position, so names must be
    // unique within one set of books.
    for (const Row &row :
        client.from("accounts").insert(accounts).select("id, account_name").execute()) {
        names.insert(row.value("id").toLongLong(), row.value("account_name").toString());
        ids.insert(row.value("account_name").toString(), row.value("id").toLongLong());
    }
    for (const QJsonValue &v : books.value("vouchers").toArray()) {
        // The header totals are summed from the lines, so the fixture does not state them. Debits
        // of 60 and 40 give a `total_debit` of 100.
        double debits = 0;
        double credits = 0;
        for (const QJsonValue &l : v["lines"].toArray()) {
            debits += l["debit"].toDouble();
            credits += l["credit"].toDouble();
        }
        // Vouchers go in one at a time because their lines need the new id. One without a type is
        // stored as JOURNAL.
        const QVariant voucher = client.from("transactions")
                                     .insert(Row {{"voucher_no", v["no"].toString()},
                                         {"voucher_type", v["type"].toString("JOURNAL")},
                                         {"transaction_date", dateOf(v.toObject())},
                                         {"total_debit", debits}, {"total_credit", credits}})
                                     .select("id")
                                     .single()
                                     .value("id");
        RowList lines;
        for (const QJsonValue &l : v["lines"].toArray()) {
            const QString account = l["account"].toString();
            // An unlinked line keeps the account's name but gets a null id. `lines.size()` is read
            // before the append, so `entry_order` runs 0, 1, 2 within each voucher.
            lines.append({{"transaction_id", voucher}, {"account", account},
                {"account_id", l["unlinked"].toBool() ? QVariant() : QVariant(ids.value(account))},
                {"debit_amount", l["debit"].toDouble()}, {"credit_amount", l["credit"].toDouble()},
                {"entry_order", lines.size()}});
        }
        client.from("transaction_entries").insert(lines).execute();
    }
    QHash<QString, QVariant> sales; // ids by voucher number, for the movements naming one
    // Sales and purchases share one shape and differ only in table names, the party column and the
    // key that ties items to their bill, so a single loop writes both.
    for (const auto &[table, partyColumn, items, key] :
        {std::tuple {"sales", "account", "sale_items", "sale_id"},
            std::tuple {"purchases", "party", "purchase_items", "purchase_id"}}) {
        for (const QJsonValue &b : books.value(table).toArray()) {
            const QVariant bill = client.from(table)
                                      .insert(Row {{"voucher_number", b["no"].toString()},
                                          {"voucher_date", dateOf(b.toObject())},
                                          {partyColumn, b["party"].toString()},
                                          {"total_item_amount", b["taxable"].toDouble()},
                                          {"cgst_amount", b["cgst"].toDouble()},
                                          {"sgst_amount", b["sgst"].toDouble()},
                                          {"igst_amount", b["igst"].toDouble()},
                                          {"total_amount", b["total"].toDouble()}})
                                      .select("id")
                                      .single()
                                      .value("id");
            // Only sales are remembered, since a stock movement refers to a sale by voucher number
            // and never to a purchase. Comparing through `QLatin1String` compares the text and not
            // the pointers.
            if (QLatin1String(table) == QLatin1String("sales"))
                sales.insert(b["no"].toString(), bill);
            RowList lines;
            for (const QJsonValue &i : b["items"].toArray())
                lines.append({{key, bill}, {"product_name", i["product"].toString()},
                    {"qty", i["qty"].toDouble()}, {"unit", i["unit"].toVariant()},
                    {"amount", i["amount"].toDouble()}});
            client.from(items).insert(lines).execute();
        }
    }
    RowList movements;
    // This has to follow the bills: a movement naming a sale gets the id stored above, and one
    // without a sale gets null.
    for (const QJsonValue &m : books.value("stock").toArray())
        movements.append(
            {{"product_name", m["product"].toVariant()}, {"transaction_type", m["type"].toString()},
                {"total_units_quantity", m["qty"].toDouble()}, {"rate", m["rate"].toDouble()},
                {"total_units_value", m["value"].toDouble()},
                {"transaction_date", m["date"].toString()},
                {"sale_id",
                    m["sale"].isString() ? QVariant(sales.value(m["sale"].toString()).toString())
                                         : QVariant()}});
    if (!movements.isEmpty())
        client.from("stock_transactions").insert(movements).execute();
    for (const QJsonValue &l : books.value("loans").toArray())
        client.from("loans")
            .insert(
                Row {{"voucher_no", l["no"].toString()}, {"loan_amount", l["amount"].toDouble()},
                    {"emi", l["emi"].isNull() ? QVariant() : QVariant(l["emi"].toDouble())}})
            .execute();
    return names;
}

QString AggregateBooks::shaped(const RowList &rows, const QHash<qint64, QString> &names)
{
    QJsonArray out;
    // Each row is copied, so taking `account_id` out leaves the caller's list alone. If id 7 is
    // named Cash, the row gains `linked` true and `account` "Cash"; a null id gives `linked` false
    // and adds no name. Rows without that column pass unchanged.
    for (Row row : rows) {
        if (row.contains("account_id")) {
            const QVariant id = row.take("account_id");
            row.insert("linked", !id.isNull());
            if (!id.isNull())
                row.insert("account", names.value(id.toLongLong()));
        }
        out.append(QJsonObject::fromVariantMap(row));
    }
    // `QJsonObject` keeps its keys sorted, so the order in which fields were added does not affect
    // the text; the order of the rows does.
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

QString AggregateBooks::shaped(const QJsonArray &rows)
{
    // Uses the same compact form as the other overload, so expected and actual rows can be
    // compared as plain strings.
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

qint64 AggregateBooks::voucherId(const QString &number)
{
    return db()
        .from("transactions")
        .select("id")
        .eq("voucher_no", number)
        .single()
        .value("id")
        .toLongLong();
}

} // namespace torvane::test
