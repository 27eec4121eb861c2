#pragma once

#include "core/row.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace torvane {

// One cash account's book over whole days.
struct CashBook
{
    bool signedIn = false;
    // The accounts of "Cash-in-hand" and its sub-groups; "Cash" alone when there are none.
    QStringList accounts;
    // The account shown: the one asked for when it is offered, else the first offered.
    QString account;
    // Oldest first (date, then voucher, then line): each a line of the account with
    // `transaction_id`, `transactions` (`id`, `voucher_no`, `transaction_date`, `voucher_type`),
    // `contra_account`, `debit_amount` and `credit_amount`. A line against several others is
    // one line per other account, with that account's amounts on the opposite sides; every such
    // line after the first has `show_blank` true.
    RowList lines;
    double opening = 0.0; // debit minus credit of the account's lines before the first day
    double totalDebit = 0.0;
    double totalCredit = 0.0;
    double closing = 0.0;
};

// The cash book of the signed-in owner, read from the books; lines belong to the account by the
// one rule of AccountResolver.
class CashBookService
{
public:
    static inline const QString kGroup = QStringLiteral("Cash-in-hand");
    static inline const QString kDefaultAccount = QStringLiteral("Cash");

    // From the first moment of `from` to the last of `to`; nothing but `signedIn` false when
    // signed out; raises on a failed read.
    static CashBook load(const QString &account, const QDate &from, const QDate &to);

    // Date, voucher, type, particulars, receipt and payment per line, after the opening and
    // before the totals and the closing balance; RFC 4180 quoting.
    static QString toCsv(const CashBook &book, const QDate &from, const QDate &to);
    // Writes toCsv to <Documents>/Zamko_Exports/<account>_cashbook_<ms>.csv; returns the path,
    // raises when it cannot.
    static QString exportToFile(const CashBook &book, const QDate &from, const QDate &to);
};

} // namespace torvane
