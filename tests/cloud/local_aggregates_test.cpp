#include "cloud/cloud_client.h"
#include "cloud/cloud_error.h"
#include "cloud/rest_backend.h"
#include "support/fake_cloud/fake_cloud.h"
#include "support/test_cloud.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using cloud::CloudClient;

// The books and expected figures of tests/fixtures/cloud/aggregate_books.json, which the
// PostgreSQL test reads as well.
QJsonObject fixture()
{
    QFile file(test::TestCloud::fixturePath("cloud/aggregate_books.json"));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

QVariant dateOf(const QJsonObject &o)
{
    return o.value("date").isNull() ? QVariant() : QVariant(o.value("date").toString());
}

// Writes one owner's books; returns the owner's account names by id.
QHash<qint64, QString> fill(CloudClient &client, const QJsonObject &books)
{
    RowList accounts;
    for (const QJsonValue &a : books.value("accounts").toArray())
        accounts.append(
            {{"account_name", a["name"].toString()}, {"account_type", a["type"].toString()}});
    QHash<qint64, QString> names;
    QHash<QString, qint64> ids;
    for (const Row &row :
        client.from("accounts").insert(accounts).select("id, account_name").execute()) {
        names.insert(row.value("id").toLongLong(), row.value("account_name").toString());
        ids.insert(row.value("account_name").toString(), row.value("id").toLongLong());
    }
    for (const QJsonValue &v : books.value("vouchers").toArray()) {
        const QVariant voucher = client.from("transactions")
                                     .insert(Row {{"voucher_no", v["no"].toString()},
                                         {"transaction_date", dateOf(v.toObject())}})
                                     .select("id")
                                     .single()
                                     .value("id");
        RowList lines;
        for (const QJsonValue &l : v["lines"].toArray()) {
            const QString account = l["account"].toString();
            lines.append({{"transaction_id", voucher}, {"account", account},
                {"account_id", l["unlinked"].toBool() ? QVariant() : QVariant(ids.value(account))},
                {"debit_amount", l["debit"].toDouble()}, {"credit_amount", l["credit"].toDouble()},
                {"entry_order", lines.size()}});
        }
        client.from("transaction_entries").insert(lines).execute();
    }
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
            RowList lines;
            for (const QJsonValue &i : b["items"].toArray())
                lines.append({{key, bill}, {"product_name", i["product"].toString()},
                    {"qty", i["qty"].toDouble()}, {"amount", i["amount"].toDouble()}});
            client.from(items).insert(lines).execute();
        }
    }
    return names;
}

// A procedure's rows as the fixture writes them: an account id becomes the account's name.
QString shaped(const RowList &rows, const QHash<qint64, QString> &names)
{
    QJsonArray out;
    for (Row row : rows) {
        if (row.contains("account_id")) {
            const QVariant id = row.take("account_id");
            row.insert("linked", !id.isNull());
            if (!id.isNull())
                row.insert("account", names.value(id.toLongLong()));
        }
        out.append(QJsonObject::fromVariantMap(row));
    }
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

QString shaped(const QJsonArray &rows)
{
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

// Each case once on the embedded store and once over REST against the loopback fake, whose
// tiny pages make the procedure's rows come back in several requests.
class LocalAggregates : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (!GetParam())
            return;
        fake = std::make_unique<test::FakeCloud>(cloud.backend());
        cloud::RestBackend::Options options {fake->url(), test::FakeCloud::anonKey()};
        options.pageSize = 2;
        options.keepSession = false;
        rest = std::make_unique<CloudClient>(std::make_shared<cloud::RestBackend>(options));
    }

    CloudClient &client() { return rest ? *rest : cloud.client(); }

    test::TestCloud cloud;
    std::unique_ptr<test::FakeCloud> fake;
    std::unique_ptr<CloudClient> rest;
};

TEST_P(LocalAggregates, GiveTheFiguresOfTheSignedInOwnersBooksOnly)
{
    const QJsonObject books = fixture().value("books").toObject();
    client().signUp("other@example.in", "secret-123");
    fill(client(), books.value("other").toObject());
    client().signUp("owner@example.in", "secret-123");
    const QHash<qint64, QString> names = fill(client(), books.value("owner").toObject());

    for (const QJsonValue &c : fixture().value("cases").toArray()) {
        const QString procedure = c["procedure"].toString();
        const QVariantMap params = c["params"].toObject().toVariantMap();
        SCOPED_TRACE(QString(
            procedure + u' ' + QJsonDocument(c["params"].toObject()).toJson(QJsonDocument::Compact))
                         .toStdString());
        EXPECT_EQ(shaped(client().rpcRows(procedure, params), names), shaped(c["rows"].toArray()));
    }
}

TEST_P(LocalAggregates, RefuseSignedOutCallersAndDatesThatAreNoDates)
{
    const auto code = [&](const QVariantMap &params) {
        try {
            client().rpcRows("account_totals", params);
        } catch (const cloud::CloudError &e) {
            return e.code();
        }
        return QStringLiteral("none");
    };
    client().signUp("owner@example.in", "secret-123");
    EXPECT_EQ(code({{"p_to", "2024-04-30"}}), "none");
    EXPECT_EQ(code({{"p_to", "31-04-2024"}}), "22007");
    EXPECT_EQ(code({{"p_from", "2024-04-01'; drop table accounts; --"}}), "22007");
    client().signOut();
    EXPECT_EQ(code({}), "42501");
}

INSTANTIATE_TEST_SUITE_P(Backends, LocalAggregates, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? "rest" : "embedded"; });

} // namespace
} // namespace torvane
