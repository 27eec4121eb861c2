/*
 * Keeps on each voucher the first named line and the first one on a different account, so that a
 * ledger can show the opposite side without reading the voucher's lines. A single UPDATE works
 * both out from the lines; the triggers differ only in when they run it and for which vouchers.
 * Installing adds the triggers and then runs it once over the whole table.
 */
#include "cloud/local/local_voucher_sides.h"

#include "cloud/local/local_kept_table.h"

#include <QString>

#include <SQLiteCpp/SQLiteCpp.h>

namespace torvane::cloud {

namespace {

// The owner's named lines of the voucher being set, in line order, from the voucher-lines index.
const QString kSidesNamedLines = QStringLiteral(
    " FROM transaction_entries f WHERE f.transaction_id = transactions.id AND f.user_id = "
    "transactions.user_id AND f.account <> ''");
// The closing bracket ends the subselect that the caller opened, which is why sidesSet appends
// this twice at its end.
const QString kSidesFirst = QStringLiteral(" ORDER BY f.entry_order, f.id LIMIT 1)");
// A line without an account id still takes a side, but its name shows as null.
const QString kSidesShown = QStringLiteral("CASE WHEN f.account_id IS NOT NULL THEN f.account END");

// An update of `transactions` that works its sides out again from its lines.
QString sidesSet()
{
    return QStringLiteral("UPDATE transactions SET (first_line_id, first_account_id, first_side) "
                          "= (SELECT f.id, f.account_id, ")
        + kSidesShown + kSidesNamedLines + kSidesFirst
        + QStringLiteral(", (second_line_id, second_side) = (SELECT f.id, ") + kSidesShown
        + kSidesNamedLines + QStringLiteral(" AND f.account_id IS NOT (SELECT f.account_id")
        + kSidesNamedLines + kSidesFirst + kSidesFirst;
}

// Looks the name up among tables, indexes and triggers alike.
bool sidesExist(SQLite::Database &db, const QString &name)
{
    SQLite::Statement find(db, "SELECT 1 FROM sqlite_master WHERE name = ?");
    find.bind(1, name.toStdString());
    return find.executeStep();
}

bool sidesHaveColumns(SQLite::Database &db)
{
    SQLite::Statement columns(db,
        "SELECT count(*) FROM pragma_table_info('transactions') WHERE name IN ('first_line_id', "
        "'first_account_id', 'first_side', 'second_line_id', 'second_side')");
    return columns.executeStep() && columns.getColumn(0).getInt() == 5;
}

void sidesTrigger(
    SQLite::Database &db, const QString &name, const QString &when, const QString &which)
{
    LocalKeptTable::trigger(db, LocalVoucherSides::keeper, name, when, sidesSet() + which + u';');
}

} // namespace

void LocalVoucherSides::install(SQLite::Database &db)
{
    const QString keeper = QString::fromLatin1(LocalVoucherSides::keeper);
    // The first trigger's name marks a finished install, so it has to match the name created
    // below. A store lacking one of the five columns or the lines table is left as it is.
    if (sidesExist(db, keeper + QStringLiteral("_line_added")) || !sidesHaveColumns(db)
        || !sidesExist(db, QStringLiteral("transaction_entries")))
        return;
    SQLite::Transaction transaction(db);
    // A line added after the voucher's second side changes neither side.
    sidesTrigger(db, QStringLiteral("line_added"),
        QStringLiteral("AFTER INSERT ON transaction_entries WHEN NEW.account <> ''"),
        QStringLiteral(" WHERE id = NEW.transaction_id AND user_id = NEW.user_id AND NOT EXISTS "
                       "(SELECT 1 FROM transaction_entries o WHERE o.id = "
                       "transactions.second_line_id AND o.transaction_id = NEW.transaction_id "
                       "AND (o.entry_order, o.id) < (NEW.entry_order, NEW.id))"));
    // The voucher still holds the deleted line's id at this point, which tells whether one of its
    // sides is gone. Losing another line changes neither.
    sidesTrigger(db, QStringLiteral("line_removed"),
        QStringLiteral("AFTER DELETE ON transaction_entries WHEN OLD.account <> ''"),
        QStringLiteral(
            " WHERE id = OLD.transaction_id AND OLD.id IN (first_line_id, second_line_id)"));
    // A side shows its line's name, so a line renamed (its account renamed) renames it.
    sidesTrigger(db, QStringLiteral("line_changed"),
        QStringLiteral(
            "AFTER UPDATE OF transaction_id, user_id, account, account_id, entry_order ON "
            "transaction_entries WHEN OLD.transaction_id IS NOT NEW.transaction_id OR "
            "OLD.user_id IS NOT NEW.user_id OR OLD.account_id IS NOT NEW.account_id OR "
            "OLD.entry_order IS NOT NEW.entry_order OR OLD.account IS NOT NEW.account"),
        QStringLiteral(" WHERE id IN (OLD.transaction_id, NEW.transaction_id)"));
    // A voucher written with sides (copied from other books) has them worked out afresh.
    sidesTrigger(db, QStringLiteral("voucher_added"),
        QStringLiteral("AFTER INSERT ON transactions WHEN NEW.first_line_id IS NOT NULL OR "
                       "NEW.first_account_id IS NOT NULL OR NEW.first_side IS NOT NULL OR "
                       "NEW.second_line_id IS NOT NULL OR NEW.second_side IS NOT NULL"),
        QStringLiteral(" WHERE id = NEW.id"));
    // Only lines with the voucher's own user_id count, so a new owner can change which lines are
    // its sides.
    sidesTrigger(db, QStringLiteral("voucher_owner"),
        QStringLiteral(
            "AFTER UPDATE OF user_id ON transactions WHEN OLD.user_id IS NOT NEW.user_id"),
        QStringLiteral(" WHERE id = NEW.id"));
    // Without a WHERE this gives the vouchers already in the books their sides. It writes only
    // side columns, so it does not set off the owner trigger.
    db.exec(sidesSet().toStdString());
    transaction.commit();
}

// The query using this must name the voucher t and the line e. In a voucher of Cash and Sales,
// with Cash first, the Sales line shows Cash and the Cash line shows Sales. With more accounts,
// each line on an account other than the first shows the first side.
const char *LocalVoucherSides::otherSideOf()
{
    return "CASE WHEN t.first_account_id IS NOT e.account_id THEN t.first_side ELSE "
           "t.second_side END";
}

} // namespace torvane::cloud
