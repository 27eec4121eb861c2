#include "ui/pickers/unsaved_work_guard.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/pickers/confirmation_sheet.h"

namespace torvane {

UnsavedWorkGuard::UnsavedWorkGuard(QWidget *form, std::function<bool()> holdsUnsavedWork)
    : LeaveGuard(form)
    , m_form(form)
    , m_holds(std::move(holdsUnsavedWork))
{ }

bool UnsavedWorkGuard::mayLeave(std::function<void()> leave, std::function<void()> stay)
{
    if (!m_holds())
        return true;
    BottomSheet *sheet = ConfirmationSheet::showDiscard(m_form, std::move(leave));
    if (!sheet)
        return true;
    // "Discard" finishes the sheet with true; every other way of closing keeps the form.
    connect(sheet, &BottomSheet::finished, this, [stay = std::move(stay)](const QVariant &answer) {
        if (!answer.toBool())
            stay();
    });
    return false;
}

} // namespace torvane
