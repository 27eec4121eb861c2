#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace torvane {

enum class MessageType { Success, Error, Warning, Info };

// Short coloured messages near the bottom of the window that go away by themselves:
//
//   MessageComponent::success(this, "✅ Saved");
//   MessageComponent::error(this, "Could not save: " + reason, 5000);
//
// `context` is any widget under the navigator (or none: the root navigator is used). Each message
// is independent, with its own timer on the navigator's clock; several can be on screen at once,
// the newest on top. The user can close one early with its cross. Never blocks, never asks.
class MessageComponent
{
public:
    static constexpr int kSuccessMs = 2000;
    static constexpr int kErrorMs = 3000;
    static constexpr int kWarningMs = 2000;
    static constexpr int kInfoMs = 2000;

    static QWidget *success(QWidget *context, const QString &message, int durationMs = kSuccessMs);
    static QWidget *error(QWidget *context, const QString &message, int durationMs = kErrorMs);
    static QWidget *warning(QWidget *context, const QString &message, int durationMs = kWarningMs);
    static QWidget *info(QWidget *context, const QString &message);
    // An action left without effect says so: "<what> is not available; nothing was done."
    static QWidget *nothingDone(QWidget *context, const QString &what);
    // Returns the message widget (objectName "messageComponent"), or null without a navigator.
    static QWidget *show(
        QWidget *context, const QString &message, MessageType type, int durationMs);

    // Adds a text button ("Retry") to a message `show` returned; a press closes the message and
    // then runs `action`. Does nothing to a null message.
    static void addAction(QWidget *message, const QString &label, std::function<void()> action);

    static QColor color(MessageType type);
};

} // namespace torvane
