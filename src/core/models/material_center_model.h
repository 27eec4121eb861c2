#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// A material centre (godown). A creation date that is not a date is logged as a warning and
// the record is still made.
struct MaterialCenterModel
{
    QString name;
    std::optional<QString> description;
    QString location;
    QString managerName;
    QString contactNumber;
    bool editable = false;
    bool isEnabled = false;

    static MaterialCenterModel fromMap(const Row &map);
};

} // namespace torvane
