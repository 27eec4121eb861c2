#pragma once

#include <QLabel>
#include <QSignalSpy>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace torvane::test {

// Runs `action` and waits, up to ten seconds, for the `loaded` signal it sets off in `screen`
// (at once when the signal came during the action).
template <typename Screen> void waitForLoad(Screen *screen, const std::function<void()> &action)
{
    QSignalSpy loaded(screen, &Screen::loaded);
    action();
    if (loaded.isEmpty()) {
        ASSERT_TRUE(loaded.wait(10000));
    }
}

// The text of the label `name` below `root`, or a text naming the label that is missing.
inline QString labelText(const QWidget *root, const QString &name)
{
    const auto *label = root->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
}

} // namespace torvane::test
