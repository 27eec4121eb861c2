#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace torvane {

// The plain rupee texts (see PlainRupeeFormat) of the amounts of one table: an amount written
// shortly before shares its text, as amounts repeat over an import's rows.
class PlainRupeeTexts
{
public:
    QString twoDecimals(double value);
    QString whole(double value);

private:
    struct Slot
    {
        std::int64_t key = 0;
        QString text;
    };
    using Slots = std::array<Slot, 64>;

    // The slot of `key`; it holds no text, or the text of another key, when the key is new.
    static Slot &slotOf(Slots &kept, std::int64_t key);

    Slots m_paise;
    Slots m_rupees;
};

} // namespace torvane
