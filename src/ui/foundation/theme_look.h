#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace torvane {

// Keeps a widget's own colours in step with the application's look. Colours written into a
// style sheet when a widget is built stay as they were when the user switches between light and
// dark, and a label dark on light vanishes on the new page colour; `follow` writes them again
// on every switch, for as long as the widget lives.
class ThemeLook : public QObject
{
public:
    // Calls `apply` with whether the look is dark now and again after every switch.
    static void follow(QWidget *owner, std::function<void(bool dark)> apply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ThemeLook(QWidget *owner, std::function<void(bool dark)> apply);

    std::function<void(bool dark)> m_apply;
    bool m_dark;
};

} // namespace torvane
