/*
 * Prepares rows and column layouts for a table with three tabs: adjustments, opening stock and
 * account balances. The shown function filters the raw rows, numbers the survivors and adds texts
 * the columns expect, while config picks the matching columns. The two must be used together,
 * because some columns read keys such as "sNo" and "openingUnitsText" that only shown inserts.
 * Nothing is stored between calls; the tab value selects the behaviour each time.
 */
#include "ui/reports/adjustment_center_tables.h"

#include "core/date_format.h"
#include "core/number_text.h"
#include "core/row_values.h"
#include "ui/ledgers/ledger_style.h"

namespace torvane {

namespace {

// The row's text is lower-cased but the query is not, so callers must pass a lower-case query:
// "Rent" would never match, "rent" would. Each tab searches only the fields listed for it.
bool matches(AdjustmentCenterTables::Tab tab, const Row &row, const QString &query)
{
    const auto has
        = [&](const char *key) { return RowValues::text(row, key).toLower().contains(query); };
    switch (tab) {
    case AdjustmentCenterTables::Adjustments:
        return has("voucherNo") || has("narration");
    case AdjustmentCenterTables::Stock:
        return has("product_name");
    case AdjustmentCenterTables::Accounts:
        return has("accountName");
    }
    return false;
}

// The texts a row's columns show that depend on more than one of its values.
void addTexts(AdjustmentCenterTables::Tab tab, Row &row)
{
    // A column formatter receives a single value, so a text joining the amount and its unit has to
    // be built on the row beforehand. A blank unit reads "Units".
    if (tab == AdjustmentCenterTables::Stock) {
        const QString unit = RowValues::text(row, "unit");
        row.insert(QStringLiteral("openingUnitsText"),
            NumberText::twoDecimals(RowValues::number(row, "opening_stock_units"))
                + QLatin1Char(' ') + (unit.isEmpty() ? QStringLiteral("Units") : unit));
    } else if (tab == AdjustmentCenterTables::Accounts) {
        // The badge word is stored under "status", the key the Status column reads, replacing any
        // value the copied row already had there.
        row.insert(QStringLiteral("status"),
            AdjustmentCenterTables::badge(RowValues::number(row, "closingBalance")));
    }
}

QString orDash(const QVariant &value)
{
    return value.toString().isEmpty() ? QStringLiteral("-") : value.toString();
}

// Returns a formatter holding its own copy of the fallback, so it stays valid after the column
// builder returns.
std::function<QString(const QVariant &)> orText(const QString &fallback)
{
    return [fallback](const QVariant &value) {
        return value.toString().isEmpty() ? fallback : value.toString();
    };
}

// An amount in its colour when above zero, else a grey dash.
TableColumnConfig amountOrDash(const QString &label, const QString &key, AppTheme::Role color)
{
    // The formatter and the cell role must keep the same above-zero test, or a dash could appear
    // in the amount's colour. With 250 both take the amount branch; with 0 or -50 the cell is a
    // muted dash. The role function looks the value up by key because it is given the whole row.
    TableColumnConfig column {label, key, 2, true};
    column.formatter = [](const QVariant &value) {
        return value.toDouble() > 0 ? LedgerStyle::plain(value.toDouble()) : QStringLiteral("-");
    };
    column.cellRole = [key, color](const Row &row) -> std::optional<AppTheme::Role> {
        return row.value(key).toDouble() > 0 ? color : AppTheme::Role::MutedText;
    };
    return column;
}

QList<TableColumnConfig> adjustmentColumns()
{
    TableColumnConfig date {QStringLiteral("Date"), QStringLiteral("date"), 2};
    date.formatter
        = [](const QVariant &value) { return AdjustmentCenterTables::dateText(value.toString()); };
    TableColumnConfig voucher {QStringLiteral("Voucher No"), QStringLiteral("voucherNo"), 2};
    voucher.formatter = orDash;
    // "sNo" comes from shown, not from the source data. Debit and credit each have their own
    // column, so a side without a positive amount shows a dash.
    return {
        {QStringLiteral("S.No"), QStringLiteral("sNo"), 1},
        voucher,
        date,
        {QStringLiteral("Debit Account"), QStringLiteral("debitAccount"), 3},
        amountOrDash(
            QStringLiteral("Debit"), QStringLiteral("debitAmount"), AppTheme::Role::Negative),
        amountOrDash(
            QStringLiteral("Credit"), QStringLiteral("creditAmount"), AppTheme::Role::Positive),
        {QStringLiteral("Narration"), QStringLiteral("narration"), 2},
    };
}

QList<TableColumnConfig> stockColumns()
{
    TableColumnConfig name {QStringLiteral("Product Name"), QStringLiteral("product_name"), 3};
    name.formatter = orText(QStringLiteral("Unknown Product"));
    TableColumnConfig category {QStringLiteral("Category"), QStringLiteral("category"), 2};
    category.formatter = orDash;
    TableColumnConfig unit {QStringLiteral("Unit"), QStringLiteral("unit"), 2};
    unit.formatter = orDash;
    TableColumnConfig value {QStringLiteral("Opening Stock Value"),
        QStringLiteral("opening_stock_units_value"), 2, true};
    // Unlike the adjustment amounts, a zero value is printed as a number here, not as a dash.
    value.formatter = [](const QVariant &amount) { return LedgerStyle::plain(amount.toDouble()); };
    return {
        {QStringLiteral("S.No"), QStringLiteral("sNo"), 1},
        name,
        category,
        unit,
        {QStringLiteral("Opening Stock Units"), QStringLiteral("openingUnitsText"), 2, true},
        value,
    };
}

QList<TableColumnConfig> accountColumns()
{
    // Shared by the Balance and Status columns so that they always agree in colour. It splits at
    // the same point as badge: a balance of 0 is Positive here and "Credit" there. Change both
    // together.
    const auto signColor = [](const Row &row) -> std::optional<AppTheme::Role> {
        return row.value(QStringLiteral("closingBalance")).toDouble() > 0
            ? AppTheme::Role::Negative
            : AppTheme::Role::Positive;
    };
    TableColumnConfig name {QStringLiteral("Account Name"), QStringLiteral("accountName"), 4};
    name.formatter = orText(QStringLiteral("Unknown Account"));
    TableColumnConfig group {QStringLiteral("Group Account"), QStringLiteral("groupAccount"), 3};
    group.formatter = orDash;
    TableColumnConfig balance {
        QStringLiteral("Balance"), QStringLiteral("closingBalance"), 2, true};
    balance.formatter
        = [](const QVariant &amount) { return LedgerStyle::plain(amount.toDouble()); };
    balance.cellRole = signColor;
    TableColumnConfig status {QStringLiteral("Status"), QStringLiteral("status"), 2};
    // The chip displays the "Debit" or "Credit" text that addTexts put on the row.
    status.chip = true;
    status.cellRole = signColor;
    return {{QStringLiteral("S.No"), QStringLiteral("sNo"), 1}, name, group, balance, status};
}

} // namespace

// Returns changed copies and leaves the input rows as they were. An empty query keeps every row in
// its given order.
RowList AdjustmentCenterTables::shown(Tab tab, const RowList &rows, const QString &query)
{
    RowList out;
    for (const Row &row : rows) {
        if (!query.isEmpty() && !matches(tab, row, query))
            continue;
        Row line = row;
        // Numbering uses the output size, so it counts kept rows only. If the second and fifth of
        // five rows match, they are numbered 1 and 2, with no gaps.
        line.insert(QStringLiteral("sNo"), out.size() + 1);
        addTexts(tab, line);
        out.append(line);
    }
    return out;
}

CentralizedDataTable::Config AdjustmentCenterTables::config(Tab tab, QWidget *emptyWidget)
{
    CentralizedDataTable::Config config;
    // Any tab other than Adjustments and Stock gets the account columns.
    config.columns = tab == Adjustments ? adjustmentColumns()
        : tab == Stock                  ? stockColumns()
                                        : accountColumns();
    // The tabs bring their own "S.No" column, so the table's built-in index would number the rows
    // twice.
    config.showIndexColumn = false;
    config.emptyWidget = emptyWidget;
    return config;
}

QString AdjustmentCenterTables::emptyMessage(Tab tab)
{
    switch (tab) {
    case Adjustments:
        return QStringLiteral("No adjustment transactions found");
    case Stock:
        return QStringLiteral("No stock data found");
    case Accounts:
        return QStringLiteral("No opening balance accounts found");
    }
    // Reached only by a value outside the three tabs, which gets a null string.
    return {};
}

// Day and month carry no leading zero: "2024-03-05" becomes "5/3/2024". Empty or unparsable text
// gives an invalid time and so a dash.
QString AdjustmentCenterTables::dateText(const QString &isoDate)
{
    const QDateTime time = DateFormat::parseIso(isoDate);
    return time.isValid() ? time.date().toString(QStringLiteral("d/M/yyyy")) : QStringLiteral("-");
}

QString AdjustmentCenterTables::badge(double closingBalance)
{
    // Zero counts as "Credit"; only a balance strictly above zero is "Debit".
    return closingBalance > 0 ? QStringLiteral("Debit") : QStringLiteral("Credit");
}

} // namespace torvane
