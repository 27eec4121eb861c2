/*
 * Reads on/off columns held as booleans or numbers; a value that is neither fails both checks, so
 * isOff is not the opposite of isOn.
 */
#include "services/masters/master_flag.h"

namespace torvane {

bool MasterFlag::isOn(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && number == 1.0;
}

bool MasterFlag::isOff(const QVariant &value)
{
    // A typed null could convert to 0 and pass for off.
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return !value.toBool();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && number == 0.0;
}

} // namespace torvane
