/*
 * Supplies the rows a new set of books starts with, on three levels: parent groups with their root
 * category, groups under them, and accounts. The levels are joined by name and not by id, so a
 * renamed group must be renamed in each table that mentions it. The rows are built afresh from
 * constant tables on each call; nothing is stored here, and saving them is left to the caller.
 */
#include "default_chart_of_accounts.h"

namespace torvane {

namespace {

// The common base of the account rows: zero balance on side "D", enabled, created by "system".
// Columns that apply only to banks, taxes or bill sundries start as null, and `accounts()` fills
// them in afterwards, so each row has the same set of keys whatever its kind.
Row account(const char *name, const char *group, const char *type, bool editable)
{
    return Row {{"account_name", QString::fromUtf8(name)},
        {"group_account", QString::fromUtf8(group)}, {"balance", 0.0}, {"balance_type", "D"},
        {"account_type", QString::fromUtf8(type)}, {"created_by", "system"}, {"is_enabled", true},
        {"editable", editable}, {"bank_name", QVariant()}, {"account_number", QVariant()},
        {"ifsc_code", QVariant()}, {"branch_name", QVariant()}, {"gst_nature", QVariant()},
        {"gst_type", QVariant()}, {"default_percentage", 0.0}, {"sundry_type", QVariant()},
        {"is_positive", QVariant()}};
}

// Keeps a missing text as null instead of an empty string, matching what `account()` puts in
// columns that do not apply.
QVariant textOrNull(const char *text)
{
    return text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

} // namespace

// The top level, which ties a group to its root category. "Sundry Debtors" names "Current Assets"
// in `groups()`, and "Current Assets" has the root "Assets" here.
RowList DefaultChartOfAccounts::parentGroups()
{
    // The first column is what the second column of the table in `groups()` refers to, so
    // spelling, spaces and brackets must agree exactly.
    static const char *const table[][2] = {
        {"Self", "Equity"},
        {"Current Assets", "Assets"},
        {"Current Liabilities", "Liabilities"},
        {"Loans (Liability)", "Liabilities"},
        {"Income", "Income"},
        {"Expenses", "Expenses"},
        {"Opening Stock", "Assets"},
        {"Closing Stock", "Assets"},
        {"Profit", "Equity"},
        {"Loss", "Equity"},
        {"Profit & Loss", "Equity"},
        {"Purchase", "Expenses"},
        {"Sale", "Income"},
        {"Securities & Deposits (Asset)", "Assets"},
        {"Suspense Account", "Equity"},
    };
    RowList rows;
    for (const auto &r : table)
        rows << Row {{"parent_group_name", QString::fromUtf8(r[0])},
            {"root_category", QString::fromUtf8(r[1])}, {"account_type", "System"}, {"editable", 0},
            {"is_enabled", 1}};
    return rows;
}

// A name is unique only within its level: "Purchase" is a parent group, a group and an account. A
// lookup by name therefore has to know which level it wants.
RowList DefaultChartOfAccounts::groups()
{
    // Each second column must be a name from `parentGroups()`; a group with any other parent would
    // have no root category.
    static const char *const table[][2] = {
        {"Bank Accounts", "Current Assets"},
        {"Cash-in-hand", "Current Assets"},
        {"Stock-in-hand", "Current Assets"},
        {"Sundry Debtors", "Current Assets"},
        {"Sundry Creditors", "Current Liabilities"},
        {"Duties & Taxes", "Current Liabilities"},
        {"Unsecured Loans", "Loans (Liability)"},
        {"Secured Loans", "Loans (Liability)"},
        {"Expenses (Indirect/Admn.)", "Expenses"},
        {"Expenses (Mfg/Development)", "Expenses"},
        {"Expenses (Indirect)", "Expenses"},
        {"Opening Balance", "Self"},
        {"Capital Account", "Self"},
        {"Income (By Admin)", "Income"},
        {"Income (Indirect)", "Income"},
        {"Provisions/Expenses Payable", "Current Liabilities"},
        {"Provisions/Expenses Receivable", "Current Assets"},
        {"Fixed Assets", "Self"},
        {"Investments", "Self"},
        {"Loans & Advances (Asset)", "Current Assets"},
        // The trade accounts name these groups: without them sales, purchases and the profit
        // and loss account would reach neither side of the balance sheet.
        {"Sale", "Income"},
        {"Purchase", "Expenses"},
        {"Rent", "Expenses"},
        {"Profit & Loss", "Self"},
    };
    RowList rows;
    for (const auto &r : table)
        rows << Row {{"group_name", QString::fromUtf8(r[0])},
            {"parent_group", QString::fromUtf8(r[1])}, {"account_type", "System"},
            {"created_by", "system"}, {"is_enabled", true}, {"editable", false}};
    return rows;
}

// Rows come out in a fixed order: general ledgers, banks, stock and adjustment accounts, bill
// sundries, taxes. Each table lists only what differs between its rows; the loops at the end add
// what they share.
RowList DefaultChartOfAccounts::accounts()
{
    // `ledgers` and `afterBanks` have the same shape and are built the same way. They are two
    // arrays only because the bank rows go between them.
    static const struct
    {
        const char *name, *group, *type;
        bool editable;
    } ledgers[] = {
        {"Sales", "Sale", "System", false},
        {"Purchase", "Purchase", "System", false},
        {"Rent", "Rent", "System", false},
        {"Advertisement & Publicity", "Expenses (Indirect/Admn.)", "Expense", true},
        {"Bank Charges", "Expenses (Indirect/Admn.)", "Expense", true},
        {"Cash", "Cash-in-hand", "Cash", true},
        {"Profit & Loss", "Profit & Loss", "System", true},
        {"Salary & Bonus Payable", "Provisions/Expenses Payable", "System", true},
        {"Service Charges Receipts", "Income (Indirect)", "Income", true},
        {"SHE Cess on TDS", "Duties & Taxes", "Tax", true},
        {"Staff Welfare Expenses", "Expenses (Indirect/Admn.)", "Expense", true},
        {"Travelling Expenses", "Expenses (Indirect/Admn.)", "Expense", true},
        {"Water & Electricity Expenses", "Expenses (Indirect/Admn.)", "Expense", true},
        {"Salary & Wages", "Expenses (Indirect/Admn.)", "Expense", true},
        {"Bonus Payable", "Provisions/Expenses Payable", "System", true},
        {"Building", "Fixed Assets", "Asset", true},
        {"Land", "Fixed Assets", "Asset", true},
        {"Machinery", "Fixed Assets", "Asset", true},
        {"Interest Income", "Income (Indirect)", "Income", true},
        {"Rental Income", "Income (Indirect)", "Income", true},
        {"Rent Expenses", "Expenses (Indirect/Admn.)", "Expense", true},
        {"Audit Fees", "Expenses (Indirect/Admn.)", "Expense", true},
        {"Fixed Deposits", "Investments", "System", true},
        {"Shares & Securities", "Investments", "System", true},
    },
      afterBanks[] = {
          {"StockMaintain", "Stock-in-hand", "Stock", false},
          {"Stock", "Stock-in-hand", "Stock", false},
          {"Cost of Goods Sold", "Expenses (Indirect/Admn.)", "Expense", true},
          {"Customer Returns", "Sundry Debtors", "Debtors", true},
          {"Supplier Returns", "Sundry Creditors", "Creditors", true},
          {"Adjustment Account", "Self", "System", false},
      };
    // `name` is the account's name in the books and `bank` the name of the bank itself. A null
    // `ifsc` means the code is derived from `code` in the loop below.
    static const struct
    {
        const char *name, *bank, *code, *ifsc;
    } banks[] = {
        {"State Bank of India (SBI)", "State Bank of India", "SBIN", nullptr},
        {"HDFC Bank", "HDFC", "HDFC", nullptr},
        {"ICICI Bank", "ICICI", "ICIC", nullptr},
        {"Axis Bank", "Axis", "UTIB", nullptr},
        {"Kotak Mahindra Bank", "Kotak Mahindra", "KKBK", nullptr},
        {"IDBI Bank", "IDBI", "IBKL", nullptr},
        {"Punjab National Bank (PNB)", "Punjab National Bank", "PUNB", nullptr},
        {"Bank of Baroda (BOB)", "Bank of Baroda", "BARB", nullptr},
        {"Bank of India (BOI)", "Bank of India", "BKID", nullptr},
        {"Bank of Maharashtra (BOM)", "Bank of Maharashtra", "MAHB", nullptr},
        {"Canara Bank", "Canara Bank", "CNRB", nullptr},
        {"Central Bank of India (CBI)", "Central Bank of India", "CBIN", nullptr},
        {"City Union Bank (CUB)", "City Union Bank", "CIUB", nullptr},
        {"Union Bank of India (UBI)", "Union Bank of India", "UBIN", nullptr},
        {"United Bank of India (UBI)", "United Bank of India", "UTBI", "UTBI0CAL131"},
        {"UCO Bank", "UCO Bank", "UCBA", nullptr},
        {"Yes Bank", "Yes Bank", "YESB", nullptr},
    };
    // `addition` says whether the item raises or lowers the bill. The direction belongs to the
    // account, which is why rounding needs two of them, one for each way.
    static const struct
    {
        const char *name;
        bool addition;
    } sundries[] = {
        {"Discount", false},
        {"Cash Discount", false},
        {"Volume Discount", false},
        {"Freight & Forwarding Charges", true},
        {"Packing Charges", true},
        {"Loading Charges", true},
        {"Insurance Charges", true},
        {"Handling Charges", true},
        {"Service Charges", true},
        {"Documentation Charges", true},
        {"Rounded Off (-)", false},
        {"Rounded Off (+)", true},
        {"Other Charges", true},
        {"Other Deductions", false},
    };
    // The central and state rates are halves of the integrated one: 2.5 + 2.5 = 5.0. A change to
    // one default rate has to keep that sum. `type` also decides in the loop below whether the row
    // counts as an addition to a bill.
    static const struct
    {
        const char *name, *type, *nature, *side;
        double percentage;
    } taxes[] = {
        {"CGST Output", "BillSundry", "CGST", "Output", 2.5},
        {"CGST Input", "BillSundry", "CGST", "Input", 2.5},
        {"SGST Output", "BillSundry", "SGST", "Output", 2.5},
        {"SGST Input", "BillSundry", "SGST", "Input", 2.5},
        {"IGST Output", "BillSundry", "IGST", "Output", 5.0},
        {"IGST Input", "BillSundry", "IGST", "Input", 5.0},
        {"Cess Output", "Tax", "CESS", "Output", 0.0},
        {"Cess Input", "Tax", "CESS", "Input", 0.0},
        {"TCS (CGST)", "Tax", nullptr, nullptr, 0.0},
        {"TCS (IGST)", "Tax", nullptr, nullptr, 0.0},
        {"TCS (SGST)", "Tax", nullptr, nullptr, 0.0},
        {"TDS (CGST)", "Tax", nullptr, nullptr, 0.0},
        {"TDS (IGST)", "Tax", nullptr, nullptr, 0.0},
        {"TDS (SGST)", "Tax", nullptr, nullptr, 0.0},
        {"TDS (Salary)", "Tax", nullptr, nullptr, 0.0},
    };

    RowList rows;
    for (const auto &l : ledgers)
        rows << account(l.name, l.group, l.type, l.editable);
    for (const auto &b : banks) {
        // The base row leaves the four bank columns null; they are filled here.
        Row row = account(b.name, "Bank Accounts", "Bank", true);
        const QString code = QString::fromUtf8(b.code);
        row["bank_name"] = QString::fromUtf8(b.bank);
        // For "SBIN" the number is "SBIN0000000001", so accounts of different banks differ by
        // their prefix.
        row["account_number"] = code + QStringLiteral("0000000001");
        // Four letters and seven zeros make the eleven characters of an IFSC: "SBIN" gives
        // "SBIN0000000". A row with its own code, as "UTBI" has, keeps that one.
        row["ifsc_code"] = b.ifsc ? QString::fromUtf8(b.ifsc) : code + QStringLiteral("0000000");
        row["branch_name"] = QStringLiteral("Branch Name");
        rows << row;
    }
    for (const auto &l : afterBanks)
        rows << account(l.name, l.group, l.type, l.editable);
    for (const auto &s : sundries) {
        // All bill sundries share one group, charges and discounts alike; only the two columns
        // below tell them apart.
        Row row = account(s.name, "Expenses (Mfg/Development)", "BillSundry", true);
        // Both columns come from the same flag and must agree: "Freight & Forwarding Charges" gets
        // "addition" and true, "Discount" gets "deduction" and false.
        row["sundry_type"] = s.addition ? QStringLiteral("addition") : QStringLiteral("deduction");
        row["is_positive"] = s.addition;
        rows << row;
    }
    for (const auto &t : taxes) {
        Row row = account(t.name, "Duties & Taxes", t.type, true);
        // The TCS and TDS rows have neither nature nor side, and both columns stay null for them.
        row["gst_nature"] = textOrNull(t.nature);
        row["gst_type"] = textOrNull(t.side);
        row["default_percentage"] = t.percentage;
        // Wrapped so that the characters are compared; `==` on two `const char *` would compare
        // addresses. The type decides, not the nature: "Cess Output" has the nature "CESS" but the
        // type "Tax", so this is false for it.
        const bool gst = QLatin1String(t.type) == QLatin1String("BillSundry");
        row["sundry_type"] = gst ? QVariant(QStringLiteral("addition")) : QVariant();
        // Null and not false for the others, because false marks a deduction in the bill sundries
        // above.
        row["is_positive"] = gst ? QVariant(true) : QVariant();
        rows << row;
    }
    return rows;
}

} // namespace torvane
