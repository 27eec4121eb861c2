/*
 * Keeps recently written amounts in two small tables, one keyed by paise and one by whole rupees,
 * and asks PlainRupeeFormat only on a miss.
 */
#include "core/plain_rupee_texts.h"

#include "core/money.h"
#include "core/plain_rupee_format.h"

#include <cmath>
#include <stdexcept>

namespace torvane {

QString PlainRupeeTexts::twoDecimals(double value)
{
    std::int64_t paise = 0;
    try {
        paise = Money::fromDouble(value).paise();
    } catch (const std::invalid_argument &) {
        return PlainRupeeFormat::twoDecimals(value);
    }
    Slot &slot = slotOf(m_paise, paise);
    // A null text marks a slot not yet filled; without this test an amount of 0 would match the
    // default key 0 and return no text.
    if (slot.text.isNull() || slot.key != paise)
        slot = {paise, PlainRupeeFormat::twoDecimals(value)};
    return slot.text;
}

QString PlainRupeeTexts::whole(double value)
{
    // In this range the whole text is that of the rounded value alone (see PlainRupeeFormat).
    if (!std::isfinite(value) || std::fabs(value) >= 4'503'599'627'370'496.0)
        return PlainRupeeFormat::whole(value);
    const std::int64_t rupees = std::llround(value);
    Slot &slot = slotOf(m_rupees, rupees);
    if (slot.text.isNull() || slot.key != rupees)
        slot = {rupees, PlainRupeeFormat::whole(value)};
    return slot.text;
}

PlainRupeeTexts::Slot &PlainRupeeTexts::slotOf(Slots &kept, std::int64_t key)
{
    // The cast keeps the index in 0 to 63 for negative keys too: -1 lands in slot 63. Keys 5 and
    // 69 share slot 5 and replace each other.
    return kept[std::uint64_t(key) % kept.size()];
}

} // namespace torvane
