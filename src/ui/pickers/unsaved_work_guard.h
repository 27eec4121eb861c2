#pragma once

#include "ui/foundation/leave_guard.h"

#include <functional>

namespace torvane {

// Keeps a form's typed entries from going silently: while `holdsUnsavedWork` answers true, the
// page the form lies in is popped or replaced only after the user says "Discard".
//
//   new UnsavedWorkGuard(this, [this] { return m_state.differsFromSaved(); });
class UnsavedWorkGuard : public LeaveGuard
{
    Q_OBJECT
public:
    UnsavedWorkGuard(QWidget *form, std::function<bool()> holdsUnsavedWork);

    bool mayLeave(std::function<void()> leave, std::function<void()> stay) override;

private:
    QWidget *m_form;
    std::function<bool()> m_holds;
};

} // namespace torvane
