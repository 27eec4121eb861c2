#pragma once

namespace torvane {

// The style flags a sheet file may carry per cell; the sheet keeps them and writes them back.
struct CellStyle
{
    bool bold = false;
    bool italic = false;
    bool underlined = false;

    bool operator==(const CellStyle &) const = default;
};

} // namespace torvane
