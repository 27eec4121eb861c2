/*
 * Holds a recipe for each table the desk can show (where its rows come from, which are kept, how
 * they are sorted and what each cell reads) and turns stored rows into display rows by it. A load
 * finds the recipe by label, reads the rows, then adapts, filters, sorts and renders them in that
 * order, so that filters and sort keys can use adapted names. Between reading and rendering, a row
 * is a view of its stored row with a few values laid over it, so the stored rows must outlive the
 * views.
 */
#include "services/desk/table_catalogue.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "core/number_text.h"
#include "core/row_values.h"
#include "core/table_record.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/base/voucher_columns.h"
#include "services/desk/table_display_forms.h"
#include "services/ledger/account_service.h"
#include "services/stock/product_service.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

namespace torvane {
namespace {

using Forms = TableDisplayForms;

// Values taken to the names the cells read. A row has a few, so a list searched in turn costs
// less than a map made and freed for each row of a long table.
class Extra
{
public:
    // The pointer refers to a value inside the vector, so inserting a new name may leave it
    // dangling.
    const QVariant *find(const QString &key) const
    {
        for (const auto &[name, value] : m_values)
            if (name == key)
                return &value;
        return nullptr;
    }
    bool contains(const QString &key) const { return find(key) != nullptr; }
    void insert(const QString &key, QVariant value)
    {
        // A name is held once: a second insert replaces its value, which is how loanOf puts an ISO
        // date over the renamed one.
        for (auto &[name, kept] : m_values)
            if (name == key) {
                kept = std::move(value);
                return;
            }
        // Space is taken at the first new name, so a row that needs no extra values allocates
        // nothing.
        if (m_values.empty())
            m_values.reserve(kTypical);
        m_values.emplace_back(key, std::move(value));
    }

private:
    // A first reservation, not a limit; the vector still grows past it.
    static constexpr size_t kTypical = 6;
    std::vector<std::pair<QString, QVariant>> m_values;
};

// The positions of the columns of a table read that its rows' cells ask for, each found by name
// once for all the rows: the cells of a long table would search its names again in every row.
class ColumnPositions
{
public:
    // Keeps a reference, so the table must outlive this object.
    explicit ColumnPositions(const RowTable &table)
        : m_table(table)
    { }
    int of(const QString &name) const
    {
        // A name the table lacks is remembered too, with its negative position, so it is also
        // searched for only once.
        auto found = m_found.constFind(name);
        if (found == m_found.cend())
            found = m_found.insert(name, m_table.column(name));
        return *found;
    }

private:
    const RowTable &m_table;
    // Filled from a const look-up, so two threads must not use one object at the same time without
    // a lock.
    mutable QHash<QString, int> m_found;
};

// A stored row as its cells read it: the stored columns, and over them the values taken to the
// names the cells use (a renamed column, a bill's one line), kept apart so no row is copied.
// The stored row is a row map, or a row of a table read.
struct Fields
{
    // One of stored and table is set, never both: buildRows fills in the row map, tableRows the
    // table with its row number and positions. The readers below take a null stored to mean a
    // table row.
    const Row *stored = nullptr;
    const RowTable *table = nullptr;
    qsizetype row = 0;
    Extra extra;
    const ColumnPositions *positions = nullptr; // of `table`

    bool hasStored(const QString &key) const
    {
        return stored ? stored->contains(key) : positions->of(key) >= 0;
    }
    QVariant storedValue(const QString &key) const
    {
        return stored ? stored->value(key) : table->value(row, positions->of(key));
    }
    // As kept: a child list of a read table stays a list of records.
    QVariant storedAsKept(const QString &key) const
    {
        return stored ? stored->value(key) : table->at(row, positions->of(key));
    }
    QVariant value(const QString &key) const
    {
        // A taken value wins by being there, even if it is empty or null; the stored column is not
        // tried after it.
        const QVariant *taken = extra.find(key);
        return taken ? *taken : storedValue(key);
    }
};

using Adapt = std::function<Extra(const Fields &)>;

using CellText = std::function<QString(const Fields &row, const QDateTime &now)>;

struct Column
{
    QString header;
    // The time is handed in so that all the cells of one build measure from the same moment, and
    // so that a caller of buildRows can choose it.
    CellText cell;
};

// Nothing gives headers without rows, Table reads the store table the recipe names, Accounts and
// Products go through their services, and Brokers has its rows written in this code.
enum class Source { Nothing, Table, Accounts, Products, Brokers };
// How the order key is compared: Text as strings, Number as doubles, and Newest as strings from
// the highest down. Newest therefore needs dates whose text sorts by time, such as ISO dates.
enum class KeyKind { Text, Number, Newest };
// Which hidden columns follow the visible ones: IndexAndType adds _index and _type, and All adds
// _fullDetails after those two.
enum class Hidden { None, IndexAndType, All };

struct TableRecipe
{
    QString label;
    Source source = Source::Table;
    QString table;
    QString select = QStringLiteral("*");
    // Equalities the store keeps the rows to, besides the owner.
    QList<std::pair<QString, QVariant>> where;
    // Asked after adapt has run, so it may test adapted names; left unset, every row is kept.
    std::function<bool(const Fields &)> keep;
    // A name as the cells read it, not a header; left empty, the rows stay in the order they were
    // read.
    QString orderKey;
    KeyKind orderKind = KeyKind::Text;
    // Has no effect with KeyKind::Newest, which always runs downwards.
    bool ascending = true;
    // The stored names of this table's columns taken to the names its cells read.
    Adapt adapt;
    QList<Column> columns;
    QString kind;
    Hidden hidden = Hidden::None;
};

TableRecipe made(const QString &label, Source source, const QString &table = {},
    const QString &select = QStringLiteral("*"))
{
    TableRecipe recipe;
    recipe.label = label;
    recipe.source = source;
    recipe.table = table;
    recipe.select = select;
    return recipe;
}

bool present(const Fields &row, const QString &key)
{
    return RowValues::isPresent(row.value(key));
}

// A string is shown unchanged; any other type goes through the shared text form.
QString plainText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : Forms::textForm(value);
}

CellText text(const QString &key, const QString &fallback = {})
{
    // The key and the fallback are captured by copy, because the recipe list keeps this function
    // long after the arguments have gone. The other cell makers below do the same.
    return [=](const Fields &row, const QDateTime &) {
        const QVariant value = row.value(key);
        return RowValues::isPresent(value) ? plainText(value) : fallback;
    };
}

CellText upper(const QString &key, const QString &fallback)
{
    return [=](const Fields &row, const QDateTime &) {
        const QVariant value = row.value(key);
        return RowValues::isPresent(value) ? plainText(value).toUpper() : fallback;
    };
}

// A number in its form; a stored value that is no number shows as it is, so one odd value
// never empties the table.
QString numberShown(const QVariant &value, const std::function<QString(double)> &form)
{
    const auto read = Forms::number(value);
    return read ? form(*read) : plainText(value);
}

CellText money(const QString &key)
{
    return [=](const Fields &row, const QDateTime &) {
        return numberShown(row.value(key), [](double n) { return NumberText::rupees(n); });
    };
}

CellText twoDecimals(const QString &key, const QString &suffix = {})
{
    return [=](const Fields &row, const QDateTime &) {
        // The inner function can refer to suffix without copying it, since numberShown calls it
        // before returning.
        return numberShown(
            row.value(key), [&](double n) { return NumberText::twoDecimals(n) + suffix; });
    };
}

CellText real(const QString &key)
{
    return [=](const Fields &row, const QDateTime &) {
        return numberShown(row.value(key), [](double n) { return NumberText::shortForm(n); });
    };
}

CellText date(const QString &key)
{
    return [=](const Fields &row, const QDateTime &) {
        const QVariant value = row.value(key);
        return RowValues::isPresent(value) ? Forms::formatDate(value.toString())
                                           : QStringLiteral("N/A");
    };
}

CellText flag(const QString &key)
{
    return [=](const Fields &row, const QDateTime &) { return Forms::flag(row.value(key)); };
}

CellText fixed(const QString &value)
{
    return [=](const Fields &, const QDateTime &) { return value; };
}

QDateTime createdOr(const Fields &row, const QDateTime &now)
{
    // A missing or unreadable creation time counts as now, so such a row falls due thirty days
    // from now and is not overdue.
    const QDateTime created
        = DateFormat::parseIso(row.value(QStringLiteral("created_at")).toString());
    return created.isValid() ? created : now;
}

QString dueDate(const Fields &row, const QDateTime &now)
{
    constexpr qint64 kThirtyDaysSeconds = 30LL * 24 * 60 * 60;
    // Thirty days are added as seconds, so a row created on 10 January falls due on 9 February.
    return Forms::formatDate(createdOr(row, now).addSecs(kThirtyDaysSeconds).toString(Qt::ISODate));
}

QString daysOverdue(const Fields &row, const QDateTime &now)
{
    // The division drops part days. A row created 45 days and 20 hours ago counts 45, less the 30
    // allowed, and shows "15 days"; one of 30 days and 23 hours still shows "Not Overdue". A
    // creation time in the future gives zero or less and shows the same.
    const qint64 days = createdOr(row, now).secsTo(now) / (24 * 60 * 60);
    const qint64 overdue = days > 30 ? days - 30 : 0;
    return overdue == 0 ? QStringLiteral("Not Overdue") : QStringLiteral("%1 days").arg(overdue);
}

// A balance that is no number owes nothing either way.
double balanceOf(const Fields &row)
{
    return RowValues::number(row.value(QStringLiteral("balance")));
}

QString priority(const Fields &row, const QDateTime &)
{
    // Creditors' balances are negative, so the size alone is compared. Both limits are exclusive:
    // exactly 100000 is Medium and exactly 50000 is Low.
    const double amount = std::abs(balanceOf(row));
    if (amount > 100000)
        return QStringLiteral("High");
    return amount > 50000 ? QStringLiteral("Medium") : QStringLiteral("Low");
}

// A line amount where the row has a quantity and a price, else the total stored on the bill.
QString lineAmount(const Fields &row, const QDateTime &)
{
    const QVariant quantity = row.value(QStringLiteral("quantity"));
    const QVariant price = row.value(QStringLiteral("price"));
    const auto q = Forms::number(quantity);
    const auto p = Forms::number(price);
    // The product needs both values to be present and to read as numbers: quantity 3 at price 250
    // shows 750 in rupees. For a bill of several lines billOf adds no quantity or price, so unless
    // the bill has such columns itself, its stored total is shown.
    if (RowValues::isPresent(quantity) && RowValues::isPresent(price) && q && p)
        return NumberText::rupees(*q * *p);
    return numberShown(
        row.value(QStringLiteral("stored_total")), [](double n) { return NumberText::rupees(n); });
}

// Each stored column under the name the cells read, where the row has no such column.
Adapt renamed(const QList<QPair<QString, QString>> &names)
{
    // Each pair is the name the cells read, then the stored name.
    return [=](const Fields &stored) {
        Extra extra;
        for (const auto &[read, kept] : names)
            if (!stored.hasStored(read) && stored.hasStored(kept))
                extra.insert(read, stored.storedValue(kept));
        return extra;
    };
}

// Bills keep their product, quantity, unit and price on item rows: a bill of one line shows
// that line, a bill of several names its products and shows its stored total.
Adapt billOf(const QString &itemsKey, const QList<QPair<QString, QString>> &names)
{
    // Made once for the recipe and copied into the function below, not built again for each bill.
    const auto rename = renamed(names);
    return [=](const Fields &stored) {
        Extra row = rename(stored);
        const QVariantList items = stored.storedAsKept(itemsKey).toList();
        const auto of = [](const QVariant &item, const QString &key) {
            return TableRecord::valueOf(item, key);
        };
        // The line's values are laid over any columns of the same names on the bill itself. A bill
        // without items takes neither branch and keeps only its renamed values.
        if (items.size() == 1) {
            const QVariant &item = items.first();
            row.insert(QStringLiteral("product"), of(item, TradeColumns::productName));
            row.insert(QStringLiteral("quantity"), of(item, TradeColumns::qty));
            row.insert(QStringLiteral("unit"), of(item, TradeColumns::unit));
            row.insert(QStringLiteral("price"), of(item, TradeColumns::price));
        } else if (!items.isEmpty()) {
            // Two items named Rice and Wheat show as "Rice, Wheat", in the order the items were
            // read.
            QStringList products;
            for (const QVariant &item : items)
                products << of(item, TradeColumns::productName).toString();
            row.insert(QStringLiteral("product"), products.join(QStringLiteral(", ")));
        }
        return row;
    };
}

// A voucher of `transactions`: its totals and narration under the names the cells read, and
// as its account the accounts of its lines on `side` ("debit_amount" or "credit_amount"), in
// line order.
Adapt voucherOf(const QString &side)
{
    using C = VoucherColumns;
    const auto rename = renamed({{"debit_amount", C::totalDebit}, {"credit_amount", C::totalCredit},
        {"short_narration", C::longNarration}});
    return [=](const Fields &stored) {
        Extra row = rename(stored);
        // This list is a copy, so sorting it leaves the stored row as it was read.
        QVariantList lines = stored.storedAsKept(C::transactionEntries).toList();
        const auto of = [](const QVariant &line, const QString &key) {
            return TableRecord::valueOf(line, key);
        };
        std::stable_sort(lines.begin(), lines.end(), [&](const QVariant &a, const QVariant &b) {
            return RowValues::number(of(a, C::entryOrder))
                < RowValues::number(of(b, C::entryOrder));
        });
        QStringList accounts;
        for (const QVariant &line : lines) {
            const QString account = of(line, C::account).toString();
            // For a voucher that debits Rent 500 and credits Cash 500, the debit side lists only
            // Rent, because Cash has no amount above zero there. Lines without an account name are
            // passed over, so no empty item stands between the commas.
            if (!account.isEmpty() && RowValues::number(TableRecord::valueOf(line, side)) > 0)
                accounts << account;
        }
        // Set even when no line qualifies; the account is then an empty text, whatever the stored
        // row has under that name.
        row.insert(QStringLiteral("account"), accounts.join(QStringLiteral(", ")));
        return row;
    };
}

// The loan screen writes its dates as dd-MM-yyyy; the cells and the order read ISO dates. The
// loan is posted to its lender's account.
Extra loanOf(const Fields &stored)
{
    // The renaming comes first because the loop below looks for the dates under the names it sets.
    Extra row
        = renamed({{"loan_id", "voucher_no"}, {"account", "lender_name"}, {"amount", "loan_amount"},
            {"start_date", "loan_start_date"}, {"end_date", "loan_end_date"}})(stored);
    for (const char *key : {"start_date", "end_date"}) {
        // Takes the renamed date if there is one, else a column already stored as start_date or
        // end_date.
        const QString text
            = (row.contains(key) ? *row.find(key) : stored.storedValue(key)).toString();
        // 31-01-2024 becomes 2024-01-31. Left as it was, it would sort as text after 01-02-2024,
        // although it is the earlier day. A text that is not a date in this form, including one
        // already in ISO form, is not replaced.
        const QDate day = QDate::fromString(text, QStringLiteral("dd-MM-yyyy"));
        if (day.isValid())
            row.insert(key, day.toString(Qt::ISODate));
    }
    return row;
}

QList<Column> billColumns()
{
    // Sales, purchases and rentals share these cells, so the adapt function of each must supply
    // the names its own table does not have.
    return {{"Voucher Number", text("voucher_number")}, {"Date", date("voucher_date")},
        {"Account", text("account")}, {"Product", text("product")}, {"Quantity", real("quantity")},
        {"Unit", text("unit")}, {"Price", money("price")}, {"Amount", lineAmount},
        {"Created At", date("created_at")}};
}

QList<Column> cashColumns()
{
    return {{"Voucher Number", text("voucher_no")}, {"Date", date("transaction_date")},
        {"Account", text("account")}, {"Debit Amount", money("debit_amount")},
        {"Credit Amount", money("credit_amount")}, {"Narration", text("short_narration")},
        {"Created At", date("created_at")}};
}

// The select must also ask for the item rows when adapt is made by billOf, which reads the lines
// from the bill's own row.
TableRecipe bill(const QString &label, const QString &table, const QString &kind, Adapt adapt,
    const QString &select = QStringLiteral("*"))
{
    TableRecipe recipe = made(label, Source::Table, table, select);
    recipe.orderKey = "voucher_date";
    recipe.orderKind = KeyKind::Newest;
    recipe.adapt = std::move(adapt);
    recipe.columns = billColumns();
    recipe.kind = kind;
    recipe.hidden = Hidden::All;
    return recipe;
}

// Payments, receipts and journals are vouchers of `transactions` of their type.
TableRecipe cash(const QString &label, const QString &voucherType, const QString &kind,
    const QString &accountSide)
{
    // The entries are fetched inside each voucher, since voucherOf finds the accounts in them.
    TableRecipe recipe = made(label, Source::Table, VoucherColumns::transactions,
        QStringLiteral("*, transaction_entries(*)"));
    // The three kinds share one table; without this condition each of them would show the vouchers
    // of the others.
    recipe.where = {{VoucherColumns::voucherType, voucherType}};
    recipe.adapt = voucherOf(accountSide);
    recipe.orderKey = "transaction_date";
    recipe.orderKind = KeyKind::Newest;
    recipe.columns = cashColumns();
    recipe.kind = kind;
    recipe.hidden = Hidden::All;
    return recipe;
}

TableRecipe simple(const QString &label, const QString &table, const QString &orderKey,
    QList<Column> columns, const QString &kind = {}, Hidden hidden = Hidden::None)
{
    TableRecipe recipe = made(label, Source::Table, table);
    recipe.orderKey = orderKey;
    recipe.columns = std::move(columns);
    recipe.kind = kind;
    recipe.hidden = hidden;
    return recipe;
}

// Takes a finished recipe and returns it with its order replaced, which is why the recipes wrapped
// in it give simple an empty order key.
TableRecipe newest(TableRecipe recipe, const QString &orderKey)
{
    recipe.orderKey = orderKey;
    recipe.orderKind = KeyKind::Newest;
    return recipe;
}

bool textIs(const Fields &row, const char *key, const char *value)
{
    return row.value(QLatin1String(key)).toString() == QLatin1String(value);
}

QList<TableRecipe> masterRecipes()
{
    // A load reads no rows for this table, so its columns serve for their headers. They still get
    // a cell function, because calling an empty std::function would throw if buildRows were given
    // rows.
    TableRecipe organization = made("Organization", Source::Nothing);
    for (const char *header :
        {"Org ID", "Organization Name", "Print Name", "Email", "Phone", "GST Status", "GST Number",
            "Address", "City", "State", "Pincode", "Country", "Owners Count", "Created At"})
        organization.columns << Column {header, fixed({})};

    TableRecipe products = made("Products", Source::Products);
    products.orderKey = "product_name";
    // Stock on hand, from the stock ledger; it already holds the opening stock.
    products.adapt = renamed({{"stock_quantity", "currentStock"}});
    products.columns = {{"Product Name", text("product_name")}, {"Category", text("category")},
        {"Unit", text("unit")}, {"MRP Price", money("price")}, {"Sale Price", money("sale_price")},
        {"Stock", twoDecimals("stock_quantity")}, {"HSN Code", text("hsn_code")},
        {"Description", text("description")}, {"Created At", date("created_at")}};
    products.kind = "product";
    products.hidden = Hidden::All;

    TableRecipe billSundry = simple("Bill Sundry", "accounts", "account_name",
        {{"Name", text("account_name")}, {"Description", text("description")},
            {"Type",
                [](const Fields &row, const QDateTime &) {
                    return row.value("is_positive").toBool() ? QStringLiteral("Addition (+)")
                                                             : QStringLiteral("Deduction (-)");
                }},
            {"Created At", date("created_at")}});
    // Bill sundries are kept in the accounts table, so the rows read include other accounts, which
    // are dropped here.
    billSundry.keep = [](const Fields &row) { return textIs(row, "account_type", "BillSundry"); };

    TableRecipe transport = simple("Transport", "transports", "transport_name",
        {{"Transport Name", text("transport_name")}, {"Contact Person", text("contact_person")},
            {"Phone", text("phone")}, {"Email", text("email")},
            {"Status", [](const Fields &row, const QDateTime &) {
                 return Forms::isFlagSet(row.value("is_enabled")) ? QStringLiteral("Active")
                                                                  : QStringLiteral("Inactive");
             }}});
    // The transport master keeps the contact person and the phone under these names.
    transport.adapt = renamed({{"contact_person", "owner_name"}, {"phone", "contact"}});

    // The rows come finished from brokerRows, so these columns supply the headers and their cells
    // are not run.
    TableRecipe brokers = made("Broker", Source::Brokers);
    for (const char *header :
        {"Broker Name", "Contact Person", "Phone", "Commission (%)", "Status"})
        brokers.columns << Column {header, text(header)};

    TableRecipe gst = simple("Gst Accounts", "gst_rates", "rate_percentage",
        {{"GST Name", text("rate_name")}, {"Symbol", text("hsn_code")},
            {"Rate (%)",
                [](const Fields &row, const QDateTime &) {
                    return Forms::storedNumber(row.value("rate_percentage")) + QLatin1Char('%');
                }},
            {"Created At", date("created_at")}});
    // As text, a rate of 12 would come before 5.
    gst.orderKind = KeyKind::Number;

    TableRecipe tax = simple("Tax Account", "accounts", "account_name",
        {{"Account Name", text("account_name")}, {"Group Account", text("group_account")},
            {"GST Nature", text("gst_nature")}, {"GST Type", text("gst_type")},
            {"Initial Balance", twoDecimals("balance")}, {"Editable", flag("editable")},
            {"Enabled", flag("is_enabled")}, {"Created At", date("created_at")}},
        "tax_account", Hidden::All);
    // Tax accounts are also rows of the accounts table and are told apart by their group, not by
    // their type.
    tax.keep = [](const Fields &row) { return textIs(row, "group_account", "Duties & Taxes"); };

    TableRecipe categories = simple("Categories", "categories", "category_name",
        {{"Category ID", text("id")}, {"Category Name", text("category_name")},
            {"Description", text("description", "No description")},
            {"Category UUID", text("category_uuid", "N/A")}, {"Owner ID", text("owner_id", "N/A")},
            {"Created At", date("created_at")}},
        "category", Hidden::All);
    // The category master keeps its own id text as category_id.
    categories.adapt = renamed({{"category_uuid", "category_id"}});

    // The order of this list is the order in which masterLabels gives the labels.
    return {organization,
        simple("Roles", "roles", "name",
            {{"Role Name", text("name")}, {"Description", text("description")},
                {"Permissions",
                    [](const Fields &row, const QDateTime &) {
                        const QVariant value = row.value("permissions");
                        // A missing value and one whose text form is empty both end as an empty
                        // text, so one test below covers the two.
                        const QString shown
                            = present(row, "permissions") ? plainText(value) : QString();
                        return shown.isEmpty() ? QStringLiteral("No specific permissions") : shown;
                    }},
                {"Account Type", text("account_type", "System")}, {"Enabled", flag("is_enabled")},
                {"Created At", date("created_at")}},
            "role", Hidden::All),
        simple("Accounts", "accounts", "account_name",
            {{"Account Name", text("account_name")}, {"Group Account", text("group_account")},
                {"Initial Balance", twoDecimals("balance")}, {"Editable", fixed("Yes")},
                {"Enabled", fixed("Yes")}, {"Created At", date("created_at")}},
            "account", Hidden::IndexAndType),
        simple("Group Accounts", "group_accounts", "group_name",
            {{"Group Name", text("group_name")}, {"Parent Group", text("parent_group")},
                {"Account Type", text("account_type", "System")},
                {"Created By", text("created_by", "system")}, {"Editable", flag("editable")},
                {"Enabled", flag("is_enabled")}, {"Created At", date("created_at")}},
            "group_account", Hidden::All),
        simple("Parent Group Account", "parent_group_accounts", "parent_group_name",
            {{"Parent Group Name", text("parent_group_name")},
                {"Account Type", text("account_type", "System")}, {"Editable", fixed("Yes")},
                {"Enabled", fixed("Yes")}, {"Created At", date("created_at")}}),
        products, categories,
        simple("Material Center", "material_centers", "center_name",
            {{"Center Name", text("center_name")}, {"Description", text("description")},
                {"Location", text("location")}, {"Manager", text("manager_name")},
                {"Contact", text("contact_number")}, {"Editable", fixed("Yes")},
                {"Enabled", fixed("Yes")}, {"Created At", date("created_at")}},
            "material_center", Hidden::IndexAndType),
        simple("Units", "units", "unit_name",
            {{"Unit Name", text("unit_name")}, {"Symbol", text("unit_symbol")},
                {"Unit Type", upper("unit_type", "WEIGHT")}, {"Description", text("description")},
                {"Created At", date("created_at")}}),
        billSundry, transport, brokers, gst, tax};
}

QList<TableRecipe> transactionRecipes()
{
    TableRecipe debtors = made("Debtors", Source::Accounts);
    // A debtor has a balance above zero; an account at zero, or one whose balance is no number, is
    // left out.
    debtors.keep = [](const Fields &row) {
        return textIs(row, "group_account", "Sundry Debtors") && balanceOf(row) > 0;
    };
    debtors.orderKey = "balance";
    debtors.orderKind = KeyKind::Number;
    // Puts the largest amount owed first.
    debtors.ascending = false;
    debtors.columns = {{"Account Name", text("account_name")},
        {"Outstanding Amount", money("balance")}, {"Phone", text("phone_number")},
        {"Email", text("email")}, {"Last Transaction", date("created_at")}, {"Due Date", dueDate},
        {"Days Overdue", daysOverdue}};
    debtors.kind = "debtor";
    debtors.hidden = Hidden::All;

    // Starts as a copy, so the source, the order key, its numeric comparison and the hidden
    // columns carry over. Whatever differs has to be set again below, and a later change to the
    // debtors reaches the creditors too.
    TableRecipe creditors = debtors;
    creditors.label = "Creditors";
    creditors.keep = [](const Fields &row) {
        return textIs(row, "group_account", "Sundry Creditors") && balanceOf(row) < 0;
    };
    // These balances are below zero, so rising order puts the largest debt first: -90000 comes
    // before -500.
    creditors.ascending = true;
    creditors.columns = {{"Account Name", text("account_name")},
        {"Payable Amount",
            [](const Fields &row, const QDateTime &) {
                // The balance is negative here and is shown without its sign.
                return NumberText::rupees(std::abs(balanceOf(row)));
            }},
        {"Phone", text("phone_number")}, {"Email", text("email")},
        {"Last Transaction", date("created_at")}, {"Due Date", dueDate}, {"Priority", priority}};
    creditors.kind = "creditor";

    TableRecipe loans = newest(
        simple("Loans", "loans", {},
            {{"Loan ID", text("loan_id")}, {"Account", text("account")},
                {"Amount", money("amount")}, {"Interest Rate", twoDecimals("interest_rate", "%")},
                {"Start Date", date("start_date")}, {"End Date", date("end_date")},
                {"Status", text("status", "Active")}, {"Created At", date("created_at")}},
            "loan", Hidden::All),
        "start_date");
    // The order key start_date is a name this function may supply, and it gives the ISO form that
    // sorting dates as text relies on.
    loans.adapt = loanOf;

    // Employees are ledger accounts of their own type; their group stands for the department.
    TableRecipe employees = newest(
        simple("Employee", "accounts", {},
            {{"Employee ID", text("id")}, {"Name", text("account_name")},
                {"Department", text("group_account")}, {"Position", text("employee_position")},
                {"Salary", money("employee_salary")}, {"Phone", text("phone_number")},
                {"Email", text("email")},
                {"Status",
                    [](const Fields &row, const QDateTime &) {
                        return RowValues::isOn(row.value("is_enabled"))
                            ? QStringLiteral("Active")
                            : QStringLiteral("Inactive");
                    }},
                {"Created At", date("created_at")}},
            "employee", Hidden::All),
        "created_at");
    // Unlike keep, this condition goes into the query, so other accounts are not fetched at all.
    employees.where = {{QStringLiteral("account_type"), QStringLiteral("Employee")}};

    // The order of this list is the order in which transactionLabels gives the labels. Sales and
    // purchases need their item rows, while a rental has its product, quantity and price on the
    // row itself and is only renamed.
    return {bill("Sales", TradeColumns::sales, "sale",
                billOf(TradeColumns::saleItems, {{"stored_total", TradeColumns::totalAmount}}),
                QStringLiteral("*, sale_items(*)")),
        bill("Purchase", TradeColumns::purchases, "purchase",
            billOf(TradeColumns::purchaseItems,
                {{"account", TradeColumns::party}, {"stored_total", TradeColumns::totalAmount}}),
            QStringLiteral("*, purchase_items(*)")),
        bill("Rental", "rentals", "rental",
            renamed({{"voucher_number", "voucher_no"}, {"account", "account_name"},
                {"product", "product_name"}, {"quantity", "product_quantity"},
                {"price", "rent_amount"}, {"stored_total", "total_rental_amount"}})),
        cash("Payment", "PAYMENT", "payment", VoucherColumns::debitAmount),
        cash("Receipt", "RECEIPT", "receipt", VoucherColumns::creditAmount),
        cash("Journal", "JOURNAL", "journal", VoucherColumns::debitAmount), loans,
        newest(simple("Assets", "assets", {},
                   {{"Asset Code", text("asset_code")}, {"Asset Name", text("asset_name")},
                       {"Category", text("category")}, {"Purchase Value", money("purchase_value")},
                       {"Current Value", money("current_value")}, {"Location", text("location")},
                       {"Status", text("status", "ACTIVE")}, {"Created At", date("created_at")}},
                   "asset", Hidden::All),
            "created_at"),
        employees,
        newest(simple("Contractor", "contractors", {},
                   {{"Name", text("name")}, {"Company", text("company")},
                       {"Category", text("category")}, {"Rate", money("rate")},
                       {"Phone", text("phone")}, {"Email", text("email")},
                       {"Contract Start", date("contract_start")},
                       {"Contract End", date("contract_end")}, {"Created At", date("created_at")}},
                   "contractor", Hidden::All),
            "created_at"),
        debtors, creditors};
}

const QList<TableRecipe> &recipes()
{
    // Built on the first call and not changed afterwards, so the pointers recipeOf returns into it
    // stay valid while the program runs.
    static const QList<TableRecipe> all = masterRecipes() + transactionRecipes();
    return all;
}

// Gives the first recipe with this label, so labels must be unique across the master and the
// transaction tables. An unknown label gives null, which callers must test for.
const TableRecipe *recipeOf(const QString &label)
{
    for (const TableRecipe &recipe : recipes())
        if (recipe.label == label)
            return &recipe;
    return nullptr;
}

QStringList headersOf(const TableRecipe &recipe)
{
    QStringList out;
    for (const Column &column : recipe.columns)
        out << column.header;
    return out;
}

// The columns of the display rows: the headers, then the hidden values.
QStringList shownColumns(const TableRecipe &recipe)
{
    // displayRows fills its rows by position, so the names here must stay in the order in which it
    // writes the values.
    QStringList names = headersOf(recipe);
    if (recipe.hidden != Hidden::None)
        names << QStringLiteral("_index") << QStringLiteral("_type");
    if (recipe.hidden == Hidden::All)
        names << QStringLiteral("_fullDetails");
    return names;
}

RowTable brokerRows()
{
    const QList<QStringList> values
        = {{"Prime Brokers", "Rakesh Menon", "9876543210", "2.5%", "Active"},
            {"Elite Brokers", "Sunita Rao", "9123456780", "3.0%", "Active"}};
    RowTable rows({"Broker Name", "Contact Person", "Phone", "Commission (%)", "Status"});
    for (const QStringList &line : values) {
        // The pointer starts at the new row's first cell and moves on once for each value, so a
        // line must have as many values as there are columns, here five.
        QVariant *row = rows.appendRow();
        for (const QString &value : line)
            *row++ = value;
    }
    return rows;
}

template <typename Key>
void sortRows(QList<Fields> &rows, const std::function<Key(const Fields &)> &keyOf, bool ascending)
{
    // Each key is worked out once for each row, since reading it inside the comparison would
    // repeat the look-up many times in a long table.
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (const Fields &fields : rows)
        keys.push_back(keyOf(fields));
    // Positions are sorted instead of rows: the keys 30, 10, 20 in rising order give the positions
    // 1, 2, 0.
    std::vector<qsizetype> positions(rows.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(), [&](qsizetype a, qsizetype b) {
        // Falling order swaps the two sides instead of negating the result, which would call equal
        // keys smaller than each other and break the sort. Rows with equal keys keep their read
        // order in both directions.
        return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    QList<Fields> sorted;
    sorted.reserve(rows.size());
    // Each position comes up once, so no row is moved from twice.
    for (qsizetype position : positions)
        sorted.append(std::move(rows[position]));
    rows = std::move(sorted);
}

void order(const TableRecipe &recipe, QList<Fields> &rows)
{
    const QString key = recipe.orderKey;
    // Newest overrides the recipe's own direction, which is true unless set.
    const bool ascending = recipe.orderKind != KeyKind::Newest && recipe.ascending;
    if (recipe.orderKind == KeyKind::Number)
        sortRows<double>(
            rows, [&](const Fields &row) { return RowValues::number(row.value(key)); }, ascending);
    else
        sortRows<QString>(
            rows, [&](const Fields &row) { return row.value(key).toString(); }, ascending);
}

RowList readStored(const TableRecipe &recipe)
{
    // Only the two services are read here; load takes the rows of the other sources elsewhere.
    switch (recipe.source) {
    case Source::Accounts:
        return AccountService::getAccounts();
    case Source::Products:
        return ProductService::getAllProducts();
    default:
        return {};
    }
}

// A table's rows read whole into one table, so a display row carries its stored row as a
// single value rather than a map of its own.
std::shared_ptr<const RowTable> readTable(const TableRecipe &recipe)
{
    // Without a signed-in user there is no owner to limit the rows to, so the store is not asked
    // and the table is empty.
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return std::make_shared<const RowTable>();
    cloud::Query query = SignedInOwner::from(recipe.table, *userId).select(recipe.select);
    // These conditions are added to the limit to one owner and do not replace it.
    for (const auto &[column, value] : recipe.where)
        query.eq(column, value);
    return std::make_shared<const RowTable>(query.executeTable());
}

// The rows kept and in their order, each with its adapted values.
QList<Fields> keptInOrder(const TableRecipe &recipe, QList<Fields> rows)
{
    QList<Fields> kept;
    kept.reserve(rows.size());
    for (Fields &fields : rows) {
        // Adapt is given a row whose extra values are still empty, so it works from the stored
        // columns alone.
        if (recipe.adapt)
            fields.extra = recipe.adapt(fields);
        if (!recipe.keep || recipe.keep(fields))
            kept.append(std::move(fields));
    }
    // Sorting comes after the filter, so dropped rows cost no sort keys.
    if (!recipe.orderKey.isEmpty())
        order(recipe, kept);
    return kept;
}

// `table`: where the rows' stored rows are kept, when they are rows of a table.
RowTable displayRows(const TableRecipe &recipe, const QList<Fields> &kept, const QDateTime &now,
    const std::shared_ptr<const RowTable> &table = {})
{
    RowTable out(shownColumns(recipe));
    out.reserve(kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const Fields &row = kept.at(i);
        // The pointer moves on by one for each value written; the writes must match shownColumns
        // in number and order, or values land under the wrong names.
        QVariant *values = out.appendRow();
        for (const Column &column : recipe.columns)
            *values++ = column.cell(row, now);
        if (recipe.hidden != Hidden::None) {
            *values++ = i;
            *values++ = recipe.kind;
        }
        // The full details are the stored row without the adapted values. Their row number is the
        // place in the table read, not i: if the third row read sorts first, i is 0 and row.row is
        // 2. Without a table, the row map must be set, because it is dereferenced.
        if (recipe.hidden == Hidden::All)
            *values
                = table ? QVariant::fromValue(TableRecord(table, row.row)) : QVariant(*row.stored);
    }
    return out;
}

RowTable tableRows(const TableRecipe &recipe, const std::shared_ptr<const RowTable> &table)
{
    // The rows hold a pointer to this local object. It lasts long enough because displayRows has
    // turned their cells into values before this function returns.
    const ColumnPositions positions(*table);
    QList<Fields> rows;
    rows.reserve(table->size());
    for (qsizetype r = 0; r < table->size(); ++r)
        rows.append(Fields {nullptr, table.get(), r, {}, &positions});
    return displayRows(
        recipe, keptInOrder(recipe, std::move(rows)), QDateTime::currentDateTime(), table);
}

} // namespace

const QStringList &TableCatalogue::masterLabels()
{
    // Made once, on the first call, from a recipe list of its own that is dropped when the labels
    // have been taken.
    static const QStringList labels = [] {
        QStringList out;
        for (const TableRecipe &recipe : masterRecipes())
            out << recipe.label;
        return out;
    }();
    return labels;
}

const QStringList &TableCatalogue::transactionLabels()
{
    static const QStringList labels = [] {
        QStringList out;
        for (const TableRecipe &recipe : transactionRecipes())
            out << recipe.label;
        return out;
    }();
    return labels;
}

bool TableCatalogue::contains(const QString &label)
{
    return recipeOf(label) != nullptr;
}

bool TableCatalogue::readsStore(const QString &label)
{
    const TableRecipe *recipe = recipeOf(label);
    // False for an unknown label, for the table that has only headers and for the brokers, whose
    // rows are built in.
    return recipe && recipe->source != Source::Nothing && recipe->source != Source::Brokers;
}

QStringList TableCatalogue::columnsOf(const QString &label)
{
    // Only the visible headers are given, without the hidden names that start with an underscore;
    // an unknown label gives an empty list.
    const TableRecipe *recipe = recipeOf(label);
    return recipe ? headersOf(*recipe) : QStringList();
}

RowTable TableCatalogue::buildRows(
    const QString &label, const RowList &stored, const QDateTime &now)
{
    const TableRecipe *recipe = recipeOf(label);
    if (!recipe)
        return {};
    // The given rows are not used for the brokers, whose rows are fixed.
    if (recipe->source == Source::Brokers)
        return brokerRows();
    QList<Fields> rows;
    rows.reserve(stored.size());
    // The loop variable must stay a reference: each view keeps its address, and the address of a
    // copy would dangle after one turn.
    for (const Row &row : stored)
        rows.append(Fields {&row, nullptr, 0, {}, nullptr});
    return displayRows(*recipe, keptInOrder(*recipe, std::move(rows)), now);
}

TableLoad TableCatalogue::load(const QString &label)
{
    const TableRecipe *recipe = recipeOf(label);
    if (!recipe)
        return {};
    // The headers go in before anything can return or fail, so a known table has its columns even
    // when no rows follow.
    TableLoad load {headersOf(*recipe), {}};
    if (recipe->source == Source::Brokers)
        load.rows = brokerRows();
    // The brokers' rows are already set at this point, so they show even when nobody is signed in;
    // the other tables then come back with headers alone.
    if (recipe->source == Source::Nothing || recipe->source == Source::Brokers
        || !SupabaseService::isAuthenticated())
        return load;
    try {
        // A store table is rendered straight from the table read, while the services return row
        // maps and go through buildRows.
        load.rows = recipe->source == Source::Table ? tableRows(*recipe, readTable(*recipe))
                                                    : buildRows(label, readStored(*recipe));
    } catch (const std::exception &) {
        // A failed read ends as headers without rows, the same result as a table with nothing in
        // it, and the exception does not reach the caller.
        load.rows = RowTable();
    }
    return load;
}

} // namespace torvane
