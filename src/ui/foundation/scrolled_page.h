#pragma once

class QWidget;

namespace torvane {

// Fills `page` with a frameless scroll area holding `content`, which takes the page's width.
void setScrolledContent(QWidget *page, QWidget *content);

} // namespace torvane
