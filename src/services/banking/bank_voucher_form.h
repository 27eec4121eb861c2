#pragma once

#include "core/money.h"
#include "core/row.h"
#include "services/ledger/dc_option.h"
#include "services/ledger/voucher_form_rules.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace torvane {

// The bank transaction form as typed: row 1 on the bank account, row 2 on the other account
// taking the same amount on the opposite side, and the rows added under them.
struct BankVoucherDraft
{
    QString voucherNumber;
    QString bankAccountId;
    QString bankAccountName;
    std::optional<DCOption> bankSide = DCOption::Debit;
    QString amountText;
    QString otherAccountName;
    QString description;
    QList<VoucherRowDraft> added;
};

// What a form that passed its checks posts: the lines in order and both totals.
struct BankVoucherPosting
{
    RowList lines;
    Money debit;
    Money credit;
};

// The checks and lines of the bank transaction form, and the form a listed voucher fills.
class BankVoucherForm
{
public:
    // The lines to post, or the message of the first check the draft fails.
    static std::variant<BankVoucherPosting, QString> check(const BankVoucherDraft &draft);
    // The form of a listed voucher's row map: the last line on its bank account in row 1, the
    // first other line in row 2 and the rest as added rows in their order.
    static BankVoucherDraft draftOf(const Row &listed, const QString &bankAccountId);
};

} // namespace torvane
