/*
 * Puts a form into a frameless scroll area that stretches it to the viewport.
 */
#include "ui/tables/centralized_add_tab.h"

namespace torvane {

CentralizedAddTab::CentralizedAddTab(QWidget *form, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName("centralizedAddTab");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(form);
}

} // namespace torvane
