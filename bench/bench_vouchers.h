/*
 * Generates balanced vouchers in memory and posts them one at a time through TransactionService.
 * generateVouchers touches no store, so a bench can make its data before it starts timing, then
 * hand each voucher to postVoucher. Accounts are plain indexes until posting, when
 * benchAccountName turns them into the names the service receives.
 */
#pragma once

#include "core/money.h"
#include "services/ledger/transaction_service.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace torvane::bench {

// Books made from a seed for the posting and ledger benches: `count` vouchers of 2 to 4 lines
// over `accounts` accounts, spread evenly over the year from `start`, every tenth on "Cash".
struct VoucherLine
{
    // An index for benchAccountName, where 0 is "Cash". Debit and credit are in paise, and one of
    // them is zero.
    int account;
    std::int64_t debit;
    std::int64_t credit;
};

struct BenchVoucher
{
    int kind; // 0 receipt, 1 payment, 2 journal
    QDateTime date;
    std::vector<VoucherLine> lines;
};

// Pads to at least three digits: 7 gives "Account 007", 1000 gives "Account 1000".
inline QString benchAccountName(int index)
{
    return index == 0 ? QStringLiteral("Cash")
                      : QStringLiteral("Account %1").arg(index, 3, 10, QLatin1Char('0'));
}

// Needs `accounts` of at least 5: a voucher may want four different accounts out of 1 to accounts
// - 1, and the draw repeats until it has them.
inline std::vector<BenchVoucher> generateVouchers(
    int count, int accounts, std::uint64_t seed, const QDateTime &start)
{
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> lineCount(2, 4);
    std::uniform_int_distribution<int> other(1, accounts - 1);
    std::uniform_int_distribution<std::int64_t> paise(100, 5'000'000);
    std::vector<BenchVoucher> books;
    books.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        BenchVoucher voucher {i % 3, start.addSecs(qint64(i) * 365 * 86400 / count), {}};
        const int n = lineCount(random);
        std::vector<int> chosen;
        // Index 0 is never drawn at random, so "Cash" appears in these vouchers only, always as
        // the first debit line.
        if (i % 10 == 0)
            chosen.push_back(0);
        while (int(chosen.size()) < n) {
            const int candidate = other(random);
            if (std::find(chosen.begin(), chosen.end(), candidate) == chosen.end())
                chosen.push_back(candidate);
        }
        std::int64_t total = 0;
        // All lines but the last are debits, and the last credits their sum. With n = 3 and debits
        // of 500 and 700 paise, the third line credits 1200.
        for (int k = 0; k + 1 < n; ++k) {
            const std::int64_t amount = paise(random);
            total += amount;
            voucher.lines.push_back({chosen[size_t(k)], amount, 0});
        }
        voucher.lines.push_back({chosen[size_t(n - 1)], 0, total});
        books.push_back(std::move(voucher));
    }
    return books;
}

// Posts one voucher through the ledger service, as the voucher screens do.
inline void postVoucher(const BenchVoucher &voucher)
{
    RowList lines;
    std::int64_t total = 0;
    for (const VoucherLine &line : voucher.lines) {
        // Summing the debits alone gives the voucher's amount, as the credit line equals them. It
        // is passed as both totals below.
        total += line.debit;
        lines.append({{"account", benchAccountName(line.account)},
            {"debitAmount", Money::fromPaise(line.debit).toDouble()},
            {"creditAmount", Money::fromPaise(line.credit).toDouble()},
            {"shortNarration", QString()}});
    }
    const double amount = Money::fromPaise(total).toDouble();
    switch (voucher.kind) {
    case 0:
        TransactionService::createReceipt(lines, "bench", voucher.date, "R", amount, amount);
        break;
    case 1:
        TransactionService::createPayment(lines, "bench", voucher.date, "P", amount, amount);
        break;
    default:
        TransactionService::createJournal(lines, "bench", voucher.date, "J", amount, amount);
        break;
    }
}

} // namespace torvane::bench
