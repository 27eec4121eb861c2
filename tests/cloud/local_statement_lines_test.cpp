#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct Line
{
    const char *account;
    bool linked; // carries the id of the account of that name
    int order;
};

class StatementLinesTest : public ::testing::Test
{
protected:
    qint64 account(const QString &name)
    {
        const qint64 id = db().from("accounts")
                              .insert(Row {{"account_name", name}, {"balance", 0.0}})
                              .select("id")
                              .single()
                              .value("id")
                              .toLongLong();
        m_ids.insert(name, id);
        return id;
    }
    // Lines of one voucher, written in the order given with one written moment for all.
    void voucher(const QString &number, const QString &writtenAt, const QList<Line> &lines,
        const QVariant &date = QStringLiteral("2024-04-05T10:00:00.000"))
    {
        const QVariant id = db().from("transactions")
                                .insert(Row {{"voucher_no", number}, {"voucher_type", "JOURNAL"},
                                    {"transaction_date", date}, {"long_narration", "by " + number}})
                                .select("id")
                                .single()
                                .value("id");
        RowList rows;
        for (const Line &l : lines)
            rows.append({{"transaction_id", id}, {"account", l.account},
                {"account_id", l.linked ? QVariant(m_ids.value(l.account)) : QVariant()},
                {"entry_order", l.order}, {"debit_amount", 1.5}, {"credit_amount", 0},
                {"created_at", writtenAt}});
        db().from("transaction_entries").insert(rows).execute();
    }

    test::TestCloud cloud;
    QHash<QString, qint64> m_ids;
};

// Each line of the account comes with its voucher's header and the account of the voucher's
// first named line without the account's id, only when that line carries an id itself.
TEST_F(StatementLinesTest, NameTheFirstOtherLineOfEachVoucherWhenItCarriesAnId)
{
    cloud.signUp("other@example.in");
    account("Cash");
    cloud.signUp("owner@example.in");
    const qint64 cash = account("Cash");
    for (const char *name : {"Bank", "Sales", "Rent"})
        account(name);
    m_ids.insert("", m_ids.value("Bank"));
    voucher("L1", "2024-04-05T10:00:02", {{"Cash", true, 0}, {"Sales", true, 1}});
    // First comes a line without an id whose name may or may not reach the account.
    voucher(
        "L2", "2024-04-05T10:00:03", {{"Cash", true, 0}, {"cash ", false, 1}, {"Bank", true, 2}});
    voucher("L3", "2024-04-05T10:00:01", {{"Petty", false, 0}, {"Cash", true, 1}});
    voucher("L4", "2024-04-05T10:00:04", {{"Cash", true, 0}, {"Cash", true, 1}});
    voucher("L5", "2024-04-05T10:00:05", {{"Cash", true, 0}, {"", true, 1}, {"Rent", true, 2}});
    voucher(
        "L6", "2024-04-05T10:00:06", {{"Sales", true, 2}, {"Bank", true, 1}, {"Cash", true, 0}});
    voucher("L7", "2024-04-05T10:00:07", {{"Sales", true, 0}, {"Rent", true, 1}});
    cloud.signIn("other@example.in");
    voucher("X1", "2024-04-05T10:00:00", {{"Cash", true, 0}, {"Rent", false, 1}});
    cloud.signIn("owner@example.in");

    const RowTable lines = db().rpcTable("account_statement_lines", {{"p_account_id", cash}});
    QStringList seen;
    for (const auto &line : lines)
        seen << line.value("voucher_no").toString() + ": " + line.value("other_account").toString();
    EXPECT_EQ(
        seen, (QStringList {"L3: ", "L1: Sales", "L2: ", "L4: ", "L4: ", "L5: Rent", "L6: Bank"}));
    ASSERT_EQ(lines.size(), 7);
    const Row first = lines[0].toRow();
    EXPECT_TRUE(first.value("other_account").isNull());
    EXPECT_EQ(first.value("transaction_date"), "2024-04-05T10:00:00.000");
    EXPECT_EQ(first.value("voucher_type"), "JOURNAL");
    EXPECT_EQ(first.value("long_narration"), "by L3");
    EXPECT_DOUBLE_EQ(first.value("debit_amount").toDouble(), 1.5);
    EXPECT_EQ(db().rpcRows("account_statement_lines", {{"p_account_id", cash}}), lines.toRows());
}

// With a period only the lines of vouchers whose date text falls in its days come, and those
// whose date says nothing of where they fall, each once, still in written order: both while the
// period holds fewer vouchers than the account has lines and once it holds more.
TEST_F(StatementLinesTest, APeriodKeepsTheVouchersOfItsDaysAndThoseNotDatedAsDays)
{
    cloud.signUp("owner@example.in");
    const qint64 cash = account("Cash");
    account("Sales");
    // Written in this order, which is not the order of their dates.
    const QList<std::pair<QString, QVariant>> vouchers {
        {"ODD", "31/05/2025"}, {"MAY31", "2025-05-31T10:00:00"},
        {"APR30", "2025-04-30T23:00:00.000"}, {"UNDATED", QVariant()}, {"MAY1", "2025-05-01"},
        {"JUNK", "2025-05-xx"}, {"JUNE1", "2025-06-01T00:00:00.000"}, {"SHORT", "2025-05-1"},
        {"OTHERS", "2025-05-10T10:00:00"}, // without a line of the account
    };
    for (qsizetype i = 0; i < vouchers.size(); ++i)
        voucher(vouchers[i].first, QStringLiteral("2025-07-01T10:00:%1").arg(i + 10),
            {{i == vouchers.size() - 1 ? "Sales" : "Cash", true, 0}, {"Sales", true, 1}},
            vouchers[i].second);

    const struct
    {
        QVariant from;
        QVariant to;
        QStringList numbers;
    } cases[] {
        {"2025-05-01", "2025-05-31", {"ODD", "MAY31", "UNDATED", "MAY1", "JUNK", "SHORT"}},
        {"2025-05-01", QVariant(), {"ODD", "MAY31", "UNDATED", "MAY1", "JUNK", "JUNE1", "SHORT"}},
        {QVariant(), "2025-04-30", {"ODD", "APR30", "UNDATED", "SHORT"}},
        {"2025-06-02", "2025-06-30", {"ODD", "UNDATED", "SHORT"}},
        {QVariant(), QVariant(),
            {"ODD", "MAY31", "APR30", "UNDATED", "MAY1", "JUNK", "JUNE1", "SHORT"}},
    };
    const auto check = [&](const char *vouchersOfDays) {
        for (const auto &c : cases) {
            QVariantMap params {{"p_account_id", cash}};
            if (!c.from.isNull())
                params.insert("p_from", c.from);
            if (!c.to.isNull())
                params.insert("p_to", c.to);
            QStringList seen;
            for (const Row &line : db().rpcRows("account_statement_lines", params))
                seen << line.value("voucher_no").toString() + ": "
                        + line.value("other_account").toString();
            QStringList expected;
            for (const QString &number : c.numbers)
                expected << number + ": Sales";
            EXPECT_EQ(seen, expected)
                << vouchersOfDays << " vouchers, " << c.from.toString().toStdString() << " to "
                << c.to.toString().toStdString();
        }
    };
    check("few");
    // More vouchers without a line of the account in every period than the account has lines.
    for (const char *day : {"2025-04-15", "2025-05-15", "2025-06-15"})
        for (qsizetype i = 0; i < vouchers.size(); ++i)
            voucher(QStringLiteral("%1/%2").arg(day).arg(i), "2025-07-02T10:00:00",
                {{"Sales", true, 0}}, day);
    check("many");
}

} // namespace
} // namespace torvane
