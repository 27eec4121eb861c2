#pragma once

#include "support/sheet_window.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>

namespace torvane::test {

// Keys as a user types them: to the box that has the focus, else to the window, with the
// screen let settle after each step.
//
//   const KeyboardUser user {w, [this] { settle(); }};
//   user.type("S-21");
//   user.press(Qt::Key_Return);
struct KeyboardUser
{
    SheetWindow &w;
    std::function<void()> settle;

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(target(), Qt::Key(key), modifiers);
        settle();
    }
    void type(const QString &text) const
    {
        QTest::keyClicks(target(), text);
        settle();
    }
    // In the open product picker: finds `product` and keys its line's quantity sheet at once,
    // before the sheet is up (Enter past the terms, the quantity, Enter, Enter past the note),
    // then lets the sheet come and go.
    void keyLine(const QString &product, const QString &quantity) const
    {
        type(product);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        type(quantity);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        wait(500);
    }
    // Lets `milliseconds` pass on the window's clock, and what they set going run.
    void wait(int milliseconds) const
    {
        w.clock.advance(milliseconds);
        QCoreApplication::processEvents();
        settle();
    }

private:
    QWidget *target() const
    {
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused : &w.window;
    }
};

} // namespace torvane::test
