#pragma once

#include <QStringView>

#include <functional>
#include <string_view>

namespace torvane {

// A plain hash of a text's UTF-16 units for the standard containers, which find a QString key
// by a QStringView too. Qt's own hash is seeded against chosen collisions and costs several
// times more; the tables keyed with it hold the program's own names.
struct TextHash
{
    using is_transparent = void;
    size_t operator()(QStringView text) const noexcept
    {
        return std::hash<std::u16string_view>()(std::u16string_view(
            reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())));
    }
};

} // namespace torvane
