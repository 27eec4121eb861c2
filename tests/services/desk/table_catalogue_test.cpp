/*
 * Checks how stored rows become the tables the user sees, from cell text and row order to the text
 * the search box matches. The tests on plain rows call buildRows, formatDate, textForm and filter
 * directly and need no session. The fixture tests sign up in a test cloud, write rows as the
 * signed-in user and read them back through TableCatalogue::load, so signing up has to come before
 * writing. Besides its visible columns a row carries hidden keys such as _type and _fullDetails,
 * and the search tests rely on those being matched too.
 */
#include "services/desk/table_catalogue.h"

#include "cloud/client/supabase_service.h"
#include "core/table_record.h"
#include "services/desk/table_display_forms.h"
#include "services/desk/table_row_search.h"
#include "services/ledger/transaction_service.h"
#include "services/masters/employee_service.h"
#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "support/insert_id.h"
#include "support/ledger_books.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torvane {
namespace {

// Gathers one column as text in row order, so a single comparison with an expected list checks the
// values, the number of rows and the sorting together.
QStringList columnValues(const RowTable &rows, const QString &header)
{
    QStringList out;
    for (const RowTable::Record row : rows)
        out << row.value(header).toString();
    return out;
}

TEST(TableDisplayForms, FormatDateReadsIsoDatesAndTimesByTheirZone)
{
    struct Case
    {
        const char *text;
        const char *shown;
    };
    // A time without an offset, or with Z, keeps the day it is written with, while any other
    // offset is first brought to UTC: 23:30 at -01:00 on 31 December is 00:30 on 1 January. Day
    // and month are shown without leading zeros, and a date that cannot exist, such as 30
    // February, gives N/A just as empty text does.
    const Case cases[] = {
        {"2024-03-05", "5/3/2024"},
        {"2024-12-31T23:30:00Z", "31/12/2024"},
        {"2024-12-31T23:30:00-01:00", "1/1/2025"},
        {"2024-12-31 23:30:00", "31/12/2024"},
        {"2024-12-31T23:30:00.123", "31/12/2024"},
        {"2024-12-31T23:30:00.123Z", "31/12/2024"},
        {"2024-12-31T23:30:00.123-01:00", "1/1/2025"},
        {"2024-02-30", "N/A"},
        {"", "N/A"},
        {"x", "N/A"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TableDisplayForms::formatDate(c.text), c.shown) << c.text;
}

TEST(TableCatalogue, ListsFourteenMasterAndTwelveTransactionTables)
{
    EXPECT_EQ(TableCatalogue::masterLabels().size(), 14);
    EXPECT_EQ(TableCatalogue::transactionLabels().size(), 12);
    EXPECT_EQ(TableCatalogue::masterLabels().first(), "Organization");
    EXPECT_EQ(TableCatalogue::transactionLabels().last(), "Creditors");
    EXPECT_EQ(TableCatalogue::columnsOf("Organization").size(), 14);
    // A label the catalogue does not know gives an empty column list rather than an error.
    EXPECT_TRUE(TableCatalogue::columnsOf("new_table_15").isEmpty());
}

// A creditor is owed money when the balance is negative, so of the six accounts the ones at 0 and
// 20 get no row. The rest are sorted by the largest amount owed and shown without the minus sign.
TEST(TableCatalogue, CreditorsShowWhatIsOwedByPriority)
{
    RowList accounts;
    // The balances lie on and just past both limits: 100000.01 is High, exactly 100000 is still
    // Medium, 50000.01 is Medium and exactly 50000 is Low. They are given out of order so that the
    // sorting has work to do.
    for (double balance : {-50000.0, -100000.01, 0.0, -50000.01, -100000.0, 20.0})
        accounts.append({{"group_account", "Sundry Creditors"}, {"balance", balance},
            {"account_name", QString::number(balance)}});
    const RowTable rows = TableCatalogue::buildRows("Creditors", accounts);
    EXPECT_EQ(columnValues(rows, "Payable Amount"),
        QStringList({"₹100000.01", "₹100000.00", "₹50000.01", "₹50000.00"}));
    EXPECT_EQ(columnValues(rows, "Priority"), QStringList({"High", "Medium", "Medium", "Low"}));
    EXPECT_EQ(rows[0].value("_type"), "creditor");
    // The hidden details keep the stored sign, although the visible column shows the amount as
    // positive.
    EXPECT_EQ(rows[0].value("_fullDetails").toMap().value("balance"), -100000.01);
}

// An amount falls due 30 days after the account was created. With 30 June as today, an account 45
// days old was created on 16 May, fell due on 15 June and is 15 days overdue, while one exactly 30
// days old falls due today and is not overdue yet.
TEST(TableCatalogue, DebtorsCountDaysPastThirty)
{
    // A fixed present moment is handed to buildRows below, so the day counts do not depend on when
    // the test runs.
    const QDateTime now(QDate(2025, 6, 30), QTime(12, 0));
    RowList accounts;
    for (int daysAgo : {30, 31, 45})
        accounts.append({{"group_account", "Sundry Debtors"}, {"balance", 100 + daysAgo},
            {"created_at", now.addDays(-daysAgo).toString(Qt::ISODate)}});
    // With nothing owed there is no row: four accounts go in and three rows are expected.
    accounts.append({{"group_account", "Sundry Debtors"}, {"balance", 0}});
    const RowTable rows = TableCatalogue::buildRows("Debtors", accounts, now);
    EXPECT_EQ(
        columnValues(rows, "Days Overdue"), QStringList({"15 days", "1 days", "Not Overdue"}));
    EXPECT_EQ(columnValues(rows, "Due Date"), QStringList({"15/6/2025", "29/6/2025", "30/6/2025"}));
}

TEST(TableCatalogue, CellFormsFollowTheStoredValues)
{
    struct Case
    {
        const char *label;
        Row stored;
        const char *header;
        const char *shown;
    };
    // The stored type decides the number's text, so the integer 18 gives 18% and the double 18.0
    // gives 18.0%. Missing and empty values differ as well: an absent editable flag reads as Yes
    // and a stored 0 as No, and empty permission text gets a sentence where an empty list prints
    // as []. Amounts are worked out from quantity and price, as 2 times 10.5 gives ₹21.00, and the
    // loan date 05-03-2024 is read day first.
    const Case cases[] = {
        {"Gst Accounts", {{"rate_percentage", 18}}, "Rate (%)", "18%"},
        {"Gst Accounts", {{"rate_percentage", 18.0}}, "Rate (%)", "18.0%"},
        {"Gst Accounts", {}, "Rate (%)", "0%"},
        {"Units", {}, "Unit Type", "WEIGHT"},
        {"Units", {{"unit_type", "bag"}}, "Unit Type", "BAG"},
        {"Roles", {{"permissions", ""}}, "Permissions", "No specific permissions"},
        {"Roles", {{"permissions", QVariantList()}}, "Permissions", "[]"},
        {"Group Accounts", {{"editable", 0}}, "Editable", "No"},
        {"Group Accounts", {{"editable", 1}}, "Editable", "Yes"},
        {"Group Accounts", {}, "Editable", "Yes"},
        {"Bill Sundry", {{"account_type", "BillSundry"}}, "Type", "Deduction (-)"},
        {"Transport", {}, "Status", "Active"},
        {"Transport", {{"owner_name", "Vikram"}, {"contact", "98"}}, "Contact Person", "Vikram"},
        {"Rental", {{"product_quantity", 2}, {"rent_amount", 10.5}}, "Amount", "₹21.00"},
        {"Purchase", {{"party", "Mehta Traders"}}, "Account", "Mehta Traders"},
        {"Sales",
            {{"sale_items",
                QVariantList {Row {{"product_name", "Rice"}, {"qty", 2}, {"price", 10.5}}}}},
            "Amount", "₹21.00"},
        {"Loans", {{"loan_amount", 5000}, {"loan_start_date", "05-03-2024"}}, "Start Date",
            "5/3/2024"},
        {"Loans", {{"loan_amount", 5000}}, "Amount", "₹5000.00"},
    };
    for (const Case &c : cases) {
        const RowTable rows = TableCatalogue::buildRows(c.label, {c.stored});
        // The check below reads row 0, so a table without a row has to end the test here.
        ASSERT_EQ(rows.size(), 1) << c.label;
        EXPECT_EQ(rows[0].value(c.header).toString(), c.shown) << c.label << " " << c.header;
    }
}

TEST(TableCatalogue, AValueThatIsNoNumberShowsAsTextAndTheOtherRowsStay)
{
    const RowTable accounts = TableCatalogue::buildRows("Accounts",
        {{{"account_name", "Odd"}, {"balance", "lots"}},
            {{"account_name", "Cash"}, {"balance", 5}}});
    // Cash comes first although it was given second, so the text balance neither drops its row nor
    // disturbs the order.
    EXPECT_EQ(columnValues(accounts, "Initial Balance"), QStringList({"5.00", "lots"}));
    const RowTable sales = TableCatalogue::buildRows("Rental",
        {{{"product_quantity", "two"}, {"rent_amount", 10}, {"total_rental_amount", 30}}});
    ASSERT_EQ(sales.size(), 1);
    EXPECT_EQ(sales[0].value("Quantity"), "two");
    EXPECT_EQ(sales[0].value("Amount"), "₹30.00"); // no line amount: the stored total
    // The percent sign is added to whatever is stored, number or not.
    const RowTable rates = TableCatalogue::buildRows(
        "Gst Accounts", {{{"rate_percentage", "n/a"}}, {{"rate_percentage", 5}}});
    EXPECT_EQ(columnValues(rates, "Rate (%)"), QStringList({"n/a%", "5%"}));
    // A balance that is no number cannot be counted as owed, so in this table the row is left out
    // instead of being shown as text.
    EXPECT_EQ(TableCatalogue::buildRows(
                  "Debtors", {{{"group_account", "Sundry Debtors"}, {"balance", "lots"}}})
                  .size(),
        0);
}

// Each test gets a fresh fixture and with it a test cloud of its own, so vouchers saved by one
// test are not seen by the next.
class TableCatalogueLoad : public ::testing::Test
{
protected:
    // Stores a sale for whoever is signed in at that moment and returns its id. The sale goes in
    // first because every line has to carry the sale's id.
    qint64 sale(const QString &voucher, const QString &date, double total, const RowList &items)
    {
        const qint64 id = test::insertId("sales",
            {{"voucher_number", voucher}, {"voucher_date", date}, {"account", "Asha Stores"},
                {"total_amount", total}});
        // The line is taken by value because sale_id is added to it and the caller's list is
        // const.
        for (Row item : items) {
            item.insert("sale_id", id);
            db().from("sale_items").insert(item).execute();
        }
        return id;
    }

    test::TestCloud cloud;
};

// The three sales cover one line, several lines and no lines, and they are stored out of date
// order so that newest first has to come from the catalogue. S-2 of 3 April leads, then S-3 of 2
// April, then S-1.
TEST_F(TableCatalogueLoad, SalesShowTheirLinesNewestFirst)
{
    cloud.signUp("tables-sales@example.in");
    sale("S-1", "2025-04-01", 24.78,
        {{{"product_name", "Rice"}, {"qty", 2}, {"price", 10.5}, {"unit", "KG"}}});
    sale("S-2", "2025-04-03", 500,
        {{{"product_name", "Rice"}, {"qty", 1}, {"price", 100}},
            {{"product_name", "Dal"}, {"qty", 4}, {"price", 100}}});
    sale("S-3", "2025-04-02", 75, {});

    const TableLoad load = TableCatalogue::load("Sales");
    ASSERT_EQ(load.rows.size(), 3);
    EXPECT_EQ(columnValues(load.rows, "Voucher Number"), QStringList({"S-2", "S-3", "S-1"}));
    EXPECT_EQ(columnValues(load.rows, "Product"), QStringList({"Rice, Dal", "", "Rice"}));
    // Quantity and price belong to a single line, so a sale with two lines or none shows zeros in
    // both columns.
    EXPECT_EQ(columnValues(load.rows, "Quantity"), QStringList({"0.0", "0.0", "2.0"}));
    EXPECT_EQ(columnValues(load.rows, "Price"), QStringList({"₹0.00", "₹0.00", "₹10.50"}));
    // The amount is the sum of the lines where there are any: S-1 gives 2 times 10.50, which is
    // ₹21.00 and not its stored total of 24.78, and S-2 gives 100 plus 400. S-3 has no lines and
    // falls back to its stored 75.
    EXPECT_EQ(columnValues(load.rows, "Amount"), QStringList({"₹500.00", "₹75.00", "₹21.00"}));
    EXPECT_EQ(load.rows[2].value("Account"), "Asha Stores");
    EXPECT_EQ(load.rows[2].value("Date"), "1/4/2025");
}

// The details behind each row must equal the sale exactly as the database returns it, nested lines
// included, because whatever opens a row gets its data from there.
TEST_F(TableCatalogueLoad, SalesCarryTheirStoredRowsAsRead)
{
    cloud.signUp("tables-details@example.in");
    sale("S-1", "2025-04-01", 24.78, {{{"product_name", "Rice"}, {"qty", 2}}});
    sale("S-2", "2025-04-03", 500, {{{"product_name", "Rice"}}, {{"product_name", "Dal"}}});

    const RowList stored = db().from("sales").select("*, sale_items(*)").execute();
    const TableLoad load = TableCatalogue::load("Sales");
    ASSERT_EQ(load.rows.size(), 2);
    const QStringList texts = TableRowSearch::texts(load.rows);
    for (qsizetype r = 0; r < load.rows.size(); ++r) {
        const Row row = load.rows[r].toRow();
        const Row details = row.value("_fullDetails").toMap();
        // Rows are paired by voucher number, since the loaded table is sorted by date and the
        // plain read asks for no order.
        const auto same = std::find_if(stored.cbegin(), stored.cend(), [&](const Row &read) {
            return read.value("voucher_number") == row.value("Voucher Number");
        });
        ASSERT_NE(same, stored.cend());
        EXPECT_EQ(details, *same);
        // The texts made for the whole table at once must agree, index by index, with the text
        // made from a single row.
        EXPECT_EQ(texts.at(r), TableRowSearch::textOf(row));
    }
}

TEST_F(TableCatalogueLoad, AnotherAccountsRowsAreNeverShown)
{
    cloud.signUp("tables-first@example.in");
    sale("S-1", "2025-04-01", 10, {});
    db().from("transports").insert(Row {{"transport_name", "Ganga Roadways"}}).execute();
    // Signing up also switches the session, so the sale below belongs to the second user.
    cloud.signUp("tables-second@example.in");
    sale("S-9", "2025-04-01", 10, {});

    EXPECT_EQ(
        columnValues(TableCatalogue::load("Sales").rows, "Voucher Number"), QStringList({"S-9"}));
    EXPECT_TRUE(TableCatalogue::load("Transport").rows.isEmpty());
    // Back in the first account the transport is still there, which shows that the empty table
    // above came from keeping accounts apart and not from a lost row.
    cloud.signIn("tables-first@example.in");
    EXPECT_EQ(columnValues(TableCatalogue::load("Transport").rows, "Transport Name"),
        QStringList({"Ganga Roadways"}));
}

TEST_F(TableCatalogueLoad, SignedOutShowsHeadersOnly)
{
    cloud.signUp("tables-out@example.in");
    sale("S-1", "2025-04-01", 10, {});
    // A sale was stored just before, so the empty Sales table is due to the missing session and
    // not to missing data.
    SupabaseService::signOut();
    for (const QString &label :
        TableCatalogue::masterLabels() + TableCatalogue::transactionLabels()) {
        const TableLoad load = TableCatalogue::load(label);
        EXPECT_EQ(load.columns, TableCatalogue::columnsOf(label)) << label.toStdString();
        // Broker has two rows although nobody is signed in and the test stores none, so its rows
        // do not come from the account's data.
        EXPECT_EQ(load.rows.size(), label == "Broker" ? 2 : 0) << label.toStdString();
    }
}

// The filter returns the indexes of matching rows and ignores case. The hidden _type, _index and
// _fullDetails count as text too: "1" finds the second row through its _index alone, and a nested
// empty value can be found as its key followed by null. An empty query matches every row.
TEST(TableRowSearch, HiddenValuesMatchToo)
{
    const RowList rows = {
        {{"Account", "Asha"}, {"_type", "sale"}, {"_index", 0},
            {"_fullDetails", Row {{"notes", "Urgent"}, {"gst_nature", QVariant()}}}},
        {{"Account", "Bala"}, {"_type", "sale"}, {"_index", 1}},
    };
    const QStringList texts = TableRowSearch::texts(rows);
    EXPECT_EQ(TableRowSearch::filter(texts, "SALE"), QList<int>({0, 1}));
    EXPECT_EQ(TableRowSearch::filter(texts, "urgent"), QList<int>({0}));
    EXPECT_EQ(TableRowSearch::filter(texts, "gst_nature: null"), QList<int>({0}));
    EXPECT_EQ(TableRowSearch::filter(texts, "1"), QList<int>({1}));
    EXPECT_EQ(TableRowSearch::filter(texts, ""), QList<int>({0, 1}));
    EXPECT_TRUE(TableRowSearch::filter(texts, "zzz").isEmpty());
}

// Each value is followed by a line break, and keys appear for nested maps but not for the row
// itself. A whole double keeps its .0, an empty value inside a list becomes null, and empty text
// leaves just its line break. Lowering is the search text's own step, as textForm keeps the
// capital in Key.
TEST(TableRowSearch, TextOfARowIsEachValueInItsTextFormLowered)
{
    const Row row {{"a", 12}, {"b", 2.5}, {"c", QVariantList {qlonglong(-7), "X", QVariant()}},
        {"d", Row {{"Key", true}, {"list", QVariantList {}}}}, {"e", 3.0}, {"f", QString()},
        {"g", "ÄB"}};
    EXPECT_EQ(
        TableRowSearch::textOf(row), "12\n2.5\n[-7, x, null]\n{key: true, list: []}\n3.0\n\näb\n");
    EXPECT_EQ(TableDisplayForms::textForm(row.value("d")), "{Key: true, list: []}");
}

// Records of several tables in turn, more than are remembered at once, each table freed before
// the next is made: each record reads as its own row map, under its own table's names.
TEST(TableDisplayForms, RecordsReadAsTheirMapsWhateverTablesCameBefore)
{
    // Some shapes list their columns out of alphabetical order, one has no columns, and two come
    // back after others were used. Names remembered for the wrong table, or values taken in the
    // wrong order, would therefore change the text.
    const QList<QStringList> shapes
        = {{"b", "a"}, {"x"}, {}, {"a", "c", "b"}, {"b", "a"}, {"y", "z"}, {"x"}, {"n", "m"}};
    // The second round meets every shape again after all the others have come between.
    for (int round = 0; round < 2; ++round)
        for (const QStringList &columns : shapes) {
            auto table = std::make_shared<RowTable>(columns);
            for (int r = 0; r < 2; ++r) {
                QVariant *values = table->appendRow();
                // Filled and empty cells alternate like a chessboard: row 0 fills column 0 and
                // leaves column 1 empty, and row 1 does the reverse. Each column is thus read once
                // with a value and once without.
                for (qsizetype c = 0; c < columns.size(); ++c)
                    values[c] = (r + c) % 2 ? QVariant() : QVariant(columns.at(c) + "1");
            }
            for (qsizetype r = 0; r < table->size(); ++r) {
                const QVariant record = QVariant::fromValue(TableRecord(table, r));
                EXPECT_EQ(TableDisplayForms::textForm(record),
                    TableDisplayForms::textForm((*table)[r].toRow()))
                    << columns.join(",").toStdString() << " row " << r;
            }
        }
}

// Both the query and the row text are lowered, accented letters included, while signs without case
// such as ₹ and the dash have to come through unchanged.
TEST(TableRowSearch, MatchesWhateverTheCaseOfPlainAndAccentedText)
{
    const RowList rows = {Row {{"Account", "RAVI Traders"}, {"Amount", "₹52.50 — PAID"}},
        Row {{"Account", "ÄPFEL Haus ZIMMER"}}, Row {{"Account", "Zeta"}}};
    const QStringList texts = TableRowSearch::texts(rows);
    EXPECT_EQ(TableRowSearch::filter(texts, "ravi t"), QList<int>({0}));
    EXPECT_EQ(TableRowSearch::filter(texts, "äpfel haus zimmer"), QList<int>({1}));
    EXPECT_EQ(TableRowSearch::filter(texts, "Z"), QList<int>({1, 2}));
    EXPECT_EQ(TableRowSearch::filter(texts, "₹52.50 — paid"), QList<int>({0}));
}

TEST(TableRowSearch, LowersACasedLetterWhereverItStandsInALongText)
{
    // A sign without a case comes first, so the letter is found past it at any place.
    for (const int at : {0, 30, 31, 32, 33, 63, 64, 100}) {
        // The opening part is seven characters long, so Ä stands at position 7 plus the filler
        // length, for example 38 for a filler of 31. The expected text is Qt's own lowering of the
        // whole string.
        const QString text = "₹ PAID " + QString(at, u'X') + "ÄPFEL Ω ZIMMER";
        EXPECT_EQ(TableRowSearch::textOf(Row {{"Account", text}}), text.toLower() + "\n") << at;
    }
}

// Vouchers, employees, loans and stock are read from where their screens write them.
class TableCatalogueBooks : public test::LedgerBooks
{
};

TEST_F(TableCatalogueBooks, VouchersEmployeesLoansAndStockComeFromWhereTheyAreWritten)
{
    account("Cash", 0, "Cash-in-hand");
    account("Rent", 0, "Expenses (Indirect)");
    account("Sales", 0, "Sales Accounts");
    const QDateTime day(QDate(2025, 4, 2), QTime(10, 0));
    // Builds the two entries of a balanced voucher, the same amount once as debit and once as
    // credit.
    const auto lines = [](const char *debit, const char *credit, double amount) {
        return RowList {{{"account", debit}, {"debitAmount", amount}, {"creditAmount", 0.0}},
            {{"account", credit}, {"debitAmount", 0.0}, {"creditAmount", amount}}};
    };
    // The number PV-9 is expected back in the narration, as "Original Voucher: PV-9 | April rent".
    TransactionService::createPayment(
        lines("Rent", "Cash", 700), "April rent", day, "PV-9", 700, 700);
    TransactionService::createReceipt(lines("Cash", "Sales", 250), "Counter", day, "", 250, 250);
    TransactionService::createJournal(lines("Rent", "Sales", 40), "Moved", day, "", 40, 40);
    EmployeeDraft employee;
    employee.name = "Meena Iyer";
    employee.salary = "18000";
    employee.position = "Cashier";
    employee.group = "Employees";
    EmployeeService::saveEmployee(employee, std::nullopt);
    db().from("loans")
        .insert(Row {
            {"voucher_no", "LN_01"}, {"lender_name", "Bharat Bank Loan"}, {"loan_amount", 50000}})
        .execute();
    ProductDraft rice;
    rice.productName = "Rice";
    rice.openingStock = "12";
    rice.openingStockValue = "600";
    ProductService::insertProduct(rice, {}, "");

    // The account shown is the side that is not cash: the payment names Rent from its debit entry
    // and the receipt names Sales from its credit entry. The journal has no cash side and shows
    // its debit account.
    struct Case
    {
        const char *label;
        const char *header;
        const char *shown;
    } const cases[] = {
        {"Payment", "Account", "Rent"},
        {"Payment", "Debit Amount", "₹700.00"},
        {"Payment", "Narration", "Original Voucher: PV-9 | April rent"},
        {"Receipt", "Account", "Sales"},
        {"Receipt", "Credit Amount", "₹250.00"},
        {"Journal", "Account", "Rent"},
        {"Journal", "Date", "2/4/2025"},
        {"Employee", "Name", "Meena Iyer"},
        {"Employee", "Position", "Cashier"},
        {"Employee", "Salary", "₹18000.00"},
        {"Employee", "Status", "Active"},
        {"Loans", "Account", "Bharat Bank Loan"},
        {"Products", "Stock", "12.00"},
    };
    for (const Case &c : cases) {
        const TableLoad load = TableCatalogue::load(c.label);
        // A voucher of two entries must give one row, not one per entry.
        ASSERT_EQ(load.rows.size(), 1) << c.label;
        EXPECT_EQ(load.rows[0].value(c.header).toString(), c.shown) << c.label << " " << c.header;
    }
    // Nothing has been bought or sold, so the current stock equals the opening stock of 12 that
    // was typed as text.
    const Row details = TableCatalogue::load("Products").rows[0].value("_fullDetails").toMap();
    EXPECT_DOUBLE_EQ(details.value("opening_stock_units").toDouble(), 12);
    EXPECT_DOUBLE_EQ(details.value("currentStock").toDouble(), 12);
}

} // namespace
} // namespace torvane
