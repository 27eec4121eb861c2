/*
 * Turns stored account rows into the display rows of an account list, and decides their type
 * label, filter matches and protection. Raw rows go through displayMaps first; the other checks
 * read the keys it writes, such as groupAccount and isSystemAccount, and would miss the stored
 * snake_case names. Everything is computed from the arguments, without shared state apart from the
 * constant option list.
 */
#include "services/masters/account_list_rules.h"

#include "core/date_format.h"
#include "core/row_values.h"

namespace torvane {

namespace {

// Tries the keys in the order given, so a stored column name listed first wins over its camel-case
// form.
QString textOf(
    const Row &row, std::initializer_list<const char *> keys, const QString &fallback = {})
{
    return RowValues::first(row, keys, fallback).toString();
}

QString group(const Row &d)
{
    return d.value(QStringLiteral("groupAccount")).toString();
}

QString type(const Row &d)
{
    return d.value(QStringLiteral("account_type")).toString();
}

} // namespace

// Each option must match what passes understands. Transport, Expense, Tax, Income, Asset and Stock
// are compared directly with account_type, so their spelling has to equal the stored type. Bill
// Sundry has its own branch there because the type is written "BillSundry".
const QStringList &AccountListRules::filterOptions()
{
    static const QStringList options
        = {"All", "System", "User", "Bank", "Debtors", "Creditors", "Employee", "Transport",
            "Bill Sundry", "Cash", "Expense", "Tax", "Income", "Asset", "Stock"};
    return options;
}

// Numbers pass through and text is trimmed and parsed: " 12.50 " gives 12.5. Text that does not
// parse in full gives 0.0, including "1,200", as the conversion accepts no thousands separator.
// Null and other types also give 0.0.
double AccountListRules::parseBalance(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok ? number : 0.0;
    }
    default:
        return 0.0;
    }
}

Row AccountListRules::displayMap(const Row &row)
{
    // A name that is empty or only blanks gives an empty row, which displayMaps takes as the sign
    // to leave the account out.
    const QString name = row.value(QStringLiteral("account_name")).toString().trimmed();
    if (name.isEmpty())
        return {};
    const QString accountType = textOf(row, {"account_type"}, QStringLiteral("User"));
    const QString createdBy = textOf(row, {"created_by"}, QStringLiteral("user"));
    // Either the type or the creator makes an account a system one, in any letter case. A row of
    // type "Expense" created by "System" gets accountType "System", while its account_type stays
    // "Expense".
    const bool system = accountType.toLower() == QLatin1String("system")
        || createdBy.toLower() == QLatin1String("system");
    const QVariant enabled = row.value(QStringLiteral("is_enabled"));
    // Two balances are kept apart: opening_balance prefers the balance column, and
    // stored_opening_balance reads only the opening one. A row with balance 150 and
    // opening_balance 100 shows 150 and keeps 100 as stored. Likewise account_type is the stored
    // type, whereas accountType is just System or User.
    return {
        {"id", row.value(QStringLiteral("id"))},
        {"accountName", name},
        {"groupAccount", textOf(row, {"group_account", "groupAccount"}, QStringLiteral("Other"))},
        {"opening_balance",
            parseBalance(RowValues::first(row, {"balance", "opening_balance"}, 0.0))},
        {"stored_opening_balance", parseBalance(RowValues::first(row, {"opening_balance"}, 0.0))},
        {"balanceType", textOf(row, {"balance_type"}, QStringLiteral("D"))},
        {"phoneNumber", textOf(row, {"phone_number", "phoneNumber"})},
        {"email", textOf(row, {"email"})},
        {"accountNumber", textOf(row, {"account_number", "accountNumber"})},
        {"ifscCode", textOf(row, {"ifsc_code", "ifscCode"})},
        {"branchName", textOf(row, {"branch_name", "branchName"})},
        {"branchAddress", textOf(row, {"branch_address", "branchAddress"})},
        {"addressLine1", textOf(row, {"address_line1", "addressLine1"})},
        {"city", textOf(row, {"city"})},
        {"state", textOf(row, {"state"})},
        {"zipCode", textOf(row, {"zip_code", "zipCode"})},
        {"gstin", textOf(row, {"gstin"})},
        {"created_by", createdBy},
        {"account_type", accountType},
        {"editable", RowValues::first(row, {"editable"}, true)},
        {"isSystemAccount", system},
        {"accountType", system ? QStringLiteral("System") : QStringLiteral("User")},
        {"isEnabled",
            RowValues::isOn(enabled) || RowValues::isOn(row.value(QStringLiteral("isEnabled")))},
        {"createdAt", textOf(row, {"created_at", "createdAt"}, DateFormat::isoLocalNow())},
    };
}

RowList AccountListRules::displayMaps(const RowList &rows)
{
    RowList out;
    for (const Row &row : rows) {
        Row display = displayMap(row);
        if (!display.isEmpty())
            out.append(std::move(display));
    }
    return out;
}

// displayMap fills in true when a row has no editable value, so such an account is not protected.
bool AccountListRules::isProtected(const Row &display)
{
    return RowValues::isOff(display.value(QStringLiteral("editable")));
}

// displayMap sets both fields alike; testing either one also accepts a row that carries only one
// of them.
bool AccountListRules::isSystem(const Row &display)
{
    return display.value(QStringLiteral("isSystemAccount")).toBool()
        || display.value(QStringLiteral("accountType")).toString() == QLatin1String("System");
}

bool AccountListRules::isTransport(const Row &display)
{
    return type(display).toLower() == QLatin1String("transport");
}

bool AccountListRules::isBank(const Row &display)
{
    return group(display) == QLatin1String("Bank Accounts");
}

// The first match wins, so the order of the tests decides the label. The bank group comes before
// any type: an account of type "Employee" in "Bank Accounts" is shown as Bank. System and User
// come last, so a system account of type "Tax" is labelled Tax.
QString AccountListRules::typeText(const Row &d)
{
    const QString g = group(d);
    const QString ty = type(d);
    if (g == QLatin1String("Bank Accounts"))
        return QStringLiteral("Bank");
    if (g == QLatin1String("Sundry Debtors") || ty == QLatin1String("Debtors"))
        return QStringLiteral("Debtors");
    if (g == QLatin1String("Sundry Creditors") || ty == QLatin1String("Creditors"))
        return QStringLiteral("Creditors");
    if (ty == QLatin1String("Employee") || g == QLatin1String("Employees"))
        return QStringLiteral("Employee");
    if (ty == QLatin1String("Transport"))
        return QStringLiteral("Transport");
    if (ty == QLatin1String("BillSundry") || g == QLatin1String("Bill Sundry"))
        return QStringLiteral("Bill Sundry");
    if (ty == QLatin1String("Cash") || g == QLatin1String("Cash-in-hand"))
        return QStringLiteral("Cash");
    for (const char *word : {"Expense", "Tax", "Income", "Asset", "Stock"}) {
        if (ty == QLatin1String(word))
            return ty;
    }
    return isSystem(d) ? QStringLiteral("System") : QStringLiteral("User");
}

// Each option is tested on its own, unlike the single label of typeText, so one account can pass
// several. A system account of type "Expense" appears under System, Expense and All.
bool AccountListRules::passes(const QString &option, const Row &d)
{
    const QString g = group(d);
    const QString ty = type(d);
    if (option == QLatin1String("All"))
        return true;
    if (option == QLatin1String("System"))
        return isSystem(d);
    if (option == QLatin1String("User"))
        return !isSystem(d) && g != QLatin1String("Bank Accounts")
            && ty != QLatin1String("Employee");
    if (option == QLatin1String("Bank"))
        return g == QLatin1String("Bank Accounts");
    if (option == QLatin1String("Debtors"))
        return ty == QLatin1String("Debtors") || g == QLatin1String("Sundry Debtors");
    if (option == QLatin1String("Creditors"))
        return ty == QLatin1String("Creditors") || g == QLatin1String("Sundry Creditors");
    if (option == QLatin1String("Employee"))
        return ty == QLatin1String("Employee") || g == QLatin1String("Employees");
    if (option == QLatin1String("Bill Sundry"))
        return ty == QLatin1String("BillSundry") || g == QLatin1String("Bill Sundry");
    if (option == QLatin1String("Cash"))
        return ty == QLatin1String("Cash") || g == QLatin1String("Cash-in-hand");
    // The comparison is exact in letter case, and an unknown option passes only accounts whose
    // type has that very text.
    return ty == option; // Transport, Expense, Tax, Income, Asset, Stock
}

// Keeps the rows that pass the option and hold the search text, in their given order. An empty
// search skips the text test; blanks around the search are not trimmed and have to match too.
RowList AccountListRules::filtered(
    const RowList &rows, const QString &option, const QString &search)
{
    const QString needle = search.toLower();
    RowList out;
    for (const Row &d : rows) {
        if (!passes(option, d))
            continue;
        if (!needle.isEmpty()) {
            bool found = false;
            // accountType holds only System or User here, so searching "expense" finds accounts by
            // name, group or email but not by their stored account_type.
            for (const char *key : {"accountName", "groupAccount", "email", "accountType"})
                found = found || d.value(QLatin1String(key)).toString().toLower().contains(needle);
            if (!found)
                continue;
        }
        out.append(d);
    }
    return out;
}

} // namespace torvane
