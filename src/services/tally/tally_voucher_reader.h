#pragma once

#include "core/money.h"
#include "tally_voucher.h"

#include "core/row.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace torvane {

class TallyXmlWalker;
struct TallyXmlNode;

// Turns the vouchers of a Tally reply into voucher records: every VOUCHER element, then every
// DSPACCVOUCHER element; a reply holding only month summaries (DSPPERIOD) gives one record per
// month instead. Attach it to a walker, walk the reply, then take the records.
class TallyVoucherReader
{
public:
    using Sink = std::function<void(const TallyVoucher &)>;

    // With a sink each voucher goes there as soon as it is read, and none is kept.
    explicit TallyVoucherReader(Sink sink = {})
        : m_sink(std::move(sink))
    { }

    void attach(TallyXmlWalker &walker);
    // After the walk: hands on the DSPACCVOUCHER vouchers, which follow all VOUCHER ones.
    void finish();
    // The voucher records in order (finished first); one without a number is "V" and its
    // place, from 1.
    RowList takeVouchers();
    // The reply holds month summaries and no voucher at all.
    bool periodsOnly() const;
    // The month summaries, dated in the financial year that starts in April of `firstYear`
    // (January to March in the year after); undated without a year.
    RowList periods(std::optional<int> firstYear) const;

    // "05" for "May"; "01" for a text that is not a full month name.
    static QString monthNumber(const QString &monthName);

private:
    struct Period
    {
        QString month;
        int place = 0; // among all month summaries, from 1
        Money debit;
        Money credit;
    };

    void take(const TallyXmlNode &voucher, bool accountVoucher);
    void deliver(TallyVoucher &&voucher);
    void takePeriod(const TallyXmlNode &period, const TallyXmlNode *next);

    Sink m_sink;
    RowList m_vouchers;
    std::vector<TallyVoucher> m_accountVouchers;
    int m_emitted = 0;
    std::vector<Period> m_periods;
    int m_periodElements = 0;
};

} // namespace torvane
