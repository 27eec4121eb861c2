/*
 * Checks that the statement model shows its rows a page at a time while holding the whole list.
 * Each test fills the model through setRows with a highlighted index, then reads rowCount after a
 * fetch or a new highlight. The counts cover the shown part, and rows() the full list.
 */
#include "ui/ledgers/ledger_statement_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace torvane {
namespace {

RowList statementRows(int count)
{
    RowList rows;
    for (int i = 0; i < count; ++i)
        rows.append(Row {{"voucherNo", QStringLiteral("V-%1").arg(i)}, {"debit", i}});
    return rows;
}

TEST(LedgerStatementModel, HandsTheViewItsRowsAPageAtATime)
{
    const int page = LedgerStatementModel::kPage;
    struct Case
    {
        int rows;
        int highlighted;
        QList<int> shownAfterEachFetch; // the first before any fetch
    };
    // An index is one less than the count that shows it, so highlighting page + 10 starts at page
    // + 11. Fetches then add a page, and the last stops at the total, 3 * page.
    const Case cases[] = {
        {0, -1, {0}},
        {page - 1, 0, {page - 1}},
        {2 * page + 50, 0, {page, 2 * page, 2 * page + 50}},
        // A row highlighted further down is shown from the start.
        {3 * page, page + 10, {page + 11, 2 * page + 11, 3 * page}},
    };
    for (const Case &c : cases) {
        LedgerStatementModel model;
        model.setRows(statementRows(c.rows), c.highlighted);
        QList<int> shown {model.rowCount()};
        while (model.canFetchMore({})) {
            model.fetchMore({});
            shown.append(model.rowCount());
        }
        EXPECT_EQ(shown, c.shownAfterEachFetch) << c.rows;
        EXPECT_EQ(model.rows().size(), c.rows);
    }
}

TEST(LedgerStatementModel, HighlightingARowNotYetShownShowsTheRowsUpToItsPage)
{
    const int page = LedgerStatementModel::kPage;
    LedgerStatementModel model;
    model.setRows(statementRows(3 * page + 5), 0);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.setHighlighted(2 * page + 3);
    // Row 2 * page + 3 lies in the third page, so the count rises to that page's end, in one
    // insertion.
    EXPECT_EQ(model.rowCount(), 3 * page);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.data(model.index(2 * page + 3, 1), Qt::DisplayRole).toString(),
        QStringLiteral("V-%1").arg(2 * page + 3));
    model.setHighlighted(3 * page + 4);
    EXPECT_EQ(model.rowCount(), 3 * page + 5);
}

} // namespace
} // namespace torvane
