/*
 * Builds the detailed expense view as three cards: the accounts by group, one page of entries in a
 * table, and the breakdown by department and vendor. show() throws away the previous cards and
 * makes new ones from its arguments, and the rows are not kept in the view. The pager buttons
 * therefore load nothing themselves; they emit pageRequested with the offset wanted, and the owner
 * reads that page and calls show() again.
 */
#include "ui/analytics/expense_detailed_view.h"

#include "core/number_text.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/clear_layout.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Lays out one line per share with name, amount and percentage, in the order given. A share
// without a name reads "Other", and an empty list leaves just the title.
QWidget *breakdownColumn(
    const QString &name, const QString &title, const QList<AnalyticsShare> &parts)
{
    auto *column = new QWidget;
    column->setObjectName(name);
    auto *lines = new QVBoxLayout(column);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->addWidget(AnalysisStyle::lookLabel(title, {}, "strong"));
    for (const auto &part : parts) {
        auto *row = new QHBoxLayout;
        row->addWidget(AnalysisStyle::lookLabel(
                           part.name.isEmpty() ? "Other" : part.name, name + "Name", "text"),
            1);
        row->addWidget(AnalysisStyle::lookLabel(
            NumberText::thousandsRupees(part.amount), name + "Amount", "strong"));
        row->addWidget(
            AnalysisStyle::lookLabel("(" + part.percentText() + ")", name + "Share", "muted"));
        lines->addLayout(row);
    }
    lines->addStretch(1);
    return column;
}

} // namespace

ExpenseDetailedView::ExpenseDetailedView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("expenseDetailed");
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(24);
}

// The entries are one page starting at offset, while figures.entries is the count the pager
// measures against, so both must come from the same filters.
void ExpenseDetailedView::show(const RowList &accounts,
    const ExpenseAnalyticsService::Figures &figures, const RowList &entries, int offset)
{
    clearLayout(m_column);
    m_column->addWidget(accountsCard(accounts, figures));
    m_column->addWidget(tableCard(entries, offset, figures.entries));
    m_column->addWidget(breakdownCard(figures));
}

QWidget *ExpenseDetailedView::accountsCard(
    const RowList &accounts, const ExpenseAnalyticsService::Figures &figures)
{
    auto *card = new AnalysisCard("expenseAccounts", "🏦", "Expense Accounts Overview", {});
    if (accounts.isEmpty()) {
        card->body()->addWidget(
            AnalysisStyle::lookLabel("No expense accounts found", "expenseAccountsEmpty", "muted"));
        return card;
    }
    // The hash has no order of its own, so the list remembers the groups as they first appear.
    // Accounts in groups A, B, A give the headings A, B, with both A accounts under the first.
    QStringList groups;
    QHash<QString, RowList> byGroup;
    for (const Row &account : accounts) {
        const QString group = account.value("group_account").toString();
        if (!byGroup.contains(group))
            groups.append(group);
        byGroup[group].append(account);
    }
    for (const QString &group : groups) {
        card->body()->addWidget(
            AnalysisStyle::lookLabel(group, "expenseAccountGroup", "groupHeading"));
        for (const Row &account : byGroup.value(group)) {
            const QString name = account.value("account_name").toString();
            // An account's spending is the vendor share that carries exactly its name. Without a
            // match the share stays as constructed, and the account is still listed with its
            // balance.
            AnalyticsShare spent;
            for (const auto &vendor : figures.vendors)
                if (vendor.name == name)
                    spent = vendor;
            const QString type = account.value("account_type").toString();
            auto *line = new QFrame;
            line->setObjectName("expenseAccountLine");
            line->setProperty("look", "expenseItem");
            auto *row = new QHBoxLayout(line);
            auto *left = new QVBoxLayout;
            left->addWidget(AnalysisStyle::lookLabel(name, "expenseAccountName", "strong"));
            left->addWidget(AnalysisStyle::lookLabel(QStringLiteral("%1 · %2 entries")
                                                         .arg(type.isEmpty() ? "User" : type)
                                                         .arg(spent.count),
                "expenseAccountEntries", "muted"));
            row->addLayout(left, 3);
            auto *right = new QVBoxLayout;
            right->addWidget(AnalysisStyle::lookLabel("Balance: "
                                     + NumberText::thousandsRupees(
                                         NumberText::numberOf(account.value("balance")), 2),
                                 "expenseAccountBalance", "text"),
                0, Qt::AlignRight);
            // Only spending above zero gets the normal text look and the "negative" tone; zero or
            // less is muted.
            right->addWidget(AnalysisStyle::lookLabel(
                                 "Expenses: " + NumberText::thousandsRupees(spent.amount, 2),
                                 "expenseAccountSpent", spent.amount > 0 ? "text" : "muted",
                                 spent.amount > 0 ? "negative" : nullptr),
                0, Qt::AlignRight);
            row->addLayout(right, 2);
            card->body()->addWidget(line);
        }
    }
    return card;
}

// Shows the given page and a pager. Here total counts the entries of the whole selection, not the
// rows in the table.
QWidget *ExpenseDetailedView::tableCard(const RowList &entries, int offset, int total)
{
    auto *card = new AnalysisCard("expenseEntries", "📋", "Detailed Expense Transactions", {});
    auto *table = new QTableWidget(int(entries.size()), 6);
    table->setObjectName("expenseEntryTable");
    table->setHorizontalHeaderLabels(
        {"Date", "Account", "Group", "Amount", "Voucher", "Description"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < entries.size(); ++r) {
        const Row &entry = entries.at(r);
        // The first ten characters are the ISO date, so a time after it is ignored: "2024-03-05
        // 10:30" shows as 05/03/2024. Text that is no date gives an invalid QDate and an empty
        // cell.
        const QDate day
            = QDate::fromString(entry.value("transaction_date").toString().left(10), Qt::ISODate);
        const QStringList cells {day.toString("dd/MM/yyyy"), entry.value("account").toString(),
            entry.value("group_account").toString(),
            NumberText::thousandsRupees(entry.value("amount").toDouble(), 2),
            entry.value("voucher_no").toString(), entry.value("narration").toString()};
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    // Allows 30 pixels a row plus 60, up to 600: 10 rows ask for 360, and from 18 rows on the
    // minimum stays at 600.
    table->setMinimumHeight(std::min(600, 60 + int(entries.size()) * 30));
    card->body()->addWidget(table);
    auto *pager = new QHBoxLayout;
    // The offset counts from zero and the text from one, so last is both the number of the last
    // row shown and the offset of the next page. With offset 50, 20 rows and a total of 70 the
    // text reads "51–70 of 70" and "Older" is disabled.
    const int last = offset + int(entries.size());
    pager->addWidget(
        AnalysisStyle::lookLabel(total == 0
                ? QStringLiteral("No entries")
                : QStringLiteral("%1–%2 of %3, newest first").arg(offset + 1).arg(last).arg(total),
            "expenseEntryPage", "muted"),
        1);
    auto *newer = new QPushButton("Newer");
    newer->setObjectName("expenseNewerPage");
    newer->setEnabled(offset > 0);
    // Goes back one full page but not below zero, so an offset smaller than a page leads to the
    // first page.
    connect(newer, &QPushButton::clicked, this,
        [this, offset] { emit pageRequested(std::max(0, offset - kPageSize)); });
    auto *older = new QPushButton("Older");
    older->setObjectName("expenseOlderPage");
    older->setEnabled(last < total);
    connect(older, &QPushButton::clicked, this, [this, last] { emit pageRequested(last); });
    pager->addWidget(newer);
    pager->addWidget(older);
    card->body()->addLayout(pager);
    return card;
}

QWidget *ExpenseDetailedView::breakdownCard(const ExpenseAnalyticsService::Figures &figures)
{
    auto *card = new AnalysisCard("expenseBreakdowns", "📊", "Detailed Analysis", {});
    auto *row = new QHBoxLayout;
    // A copy, because the figures are const and the names are changed for display: "sales" becomes
    // "Sales". Empty names are skipped, as they have no first character to change, and
    // breakdownColumn() shows them as "Other".
    QList<AnalyticsShare> departments = figures.departments;
    for (auto &part : departments)
        if (!part.name.isEmpty())
            part.name[0] = part.name[0].toUpper();
    row->addWidget(
        breakdownColumn("expenseDepartments", "Department-wise Expenses", departments), 1);
    row->addWidget(breakdownColumn("expenseVendors", "Top Vendors", figures.vendors), 1);
    card->body()->addLayout(row);
    return card;
}

} // namespace torvane
