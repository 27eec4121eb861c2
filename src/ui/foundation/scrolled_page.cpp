/*
 * Puts the content in a resizable scroll area that fills the page through a layout without
 * margins; the page must not have a layout yet.
 */
#include "scrolled_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

void setScrolledContent(QWidget *page, QWidget *content)
{
    auto *scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

} // namespace torvane
