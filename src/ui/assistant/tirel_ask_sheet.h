#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace torvane {

class BottomSheet;

// A centred question with two answers. `answered` runs once with true for the yes button and
// false for the no button or any other way of closing.
class TirelAskSheet
{
public:
    static BottomSheet *ask(QWidget *context, const QString &title, const QString &text,
        const QString &noText, const QString &yesText, std::function<void(bool)> answered);
    // Before the first request of an account to the chat-completion service: what leaves the
    // machine. Runs `then` at once when agreed before or when nothing can be sent anyway.
    static void askToSend(QWidget *context, const QString &what, std::function<void()> then);
};

} // namespace torvane
