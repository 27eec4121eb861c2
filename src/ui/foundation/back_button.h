#pragma once

class QString;
class QToolButton;
class QWidget;

namespace torvane {

// The "←" button of a page's own title bar: a click closes the page on its navigator.
QToolButton *backButton(QWidget *page, const QString &objectName);

} // namespace torvane
