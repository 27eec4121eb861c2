/*
 * Parents the guard to its widget, which destroys it.
 */
#include "ui/foundation/leave_guard.h"

#include <QWidget>

namespace torvane {

LeaveGuard::LeaveGuard(QWidget *within)
    : QObject(within)
{ }

} // namespace torvane
