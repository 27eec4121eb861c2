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
    Q_OBJECT
public:
    // Calls `apply` with whether the look is dark now and again after every switch.
    static void follow(QWidget *owner, std::function<void(bool dark)> apply);

signals:
    void switched(bool dark);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ThemeLook(QObject *application);
    // The one watcher of the application's palette.
    static ThemeLook &watcher();

    bool m_dark;
};

} // namespace torvane
