#pragma once

#include <QObject>

namespace torvane {

// The rules every form's boxes follow, kept once for the whole application: a multi-line box
// hands Tab on to the next box instead of typing it, and a choice box (a drop-down, a spin box)
// takes the mouse wheel only while it holds the keyboard focus, so scrolling a page under the
// pointer changes no value; the page scrolls instead.
class FormInputFilter : public QObject
{
    Q_OBJECT
public:
    // Watches the whole application from now until it is destroyed.
    explicit FormInputFilter(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace torvane
