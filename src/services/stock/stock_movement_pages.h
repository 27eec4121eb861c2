#pragma once

#include "core/models/stock_movement_list.h"
#include "core/models/stock_transaction_model.h"

#include <QList>

namespace torvane {

// A long list of stock movements read from the store a page at a time, searched, filtered by
// kind and sorted there by the list's own rules (StockMovementList; stock_movement_page of
// supabase/schema.sql), so a screen holds only what it shows. Each raises when the read fails;
// signed out there is nothing to read.
class StockMovementPages
{
public:
    static constexpr int kPage = 100;

    struct Page
    {
        QList<StockTransactionModel> movements;
        bool more = false; // the store holds movements of the query after these
    };
    // `limit` movements of the query from `offset`, read as loadStockTransactions reads them.
    static Page page(const StockMovementList::Query &query, int offset, int limit = kPage);
    // Every movement of the query in its order, read a page at a time: for a drawing of all
    // of them, not for a table.
    static QList<StockTransactionModel> all(const StockMovementList::Query &query);
    // How many movements the user has.
    static qsizetype count();
};

} // namespace torvane
