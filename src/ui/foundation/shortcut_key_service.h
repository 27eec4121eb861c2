#pragma once

#include "shortcut_intent.h"

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace torvane {

class Navigator;

// Turns the keys of the shortcut table into intents for ShortcutActionManager. It watches the
// keys that reach `target` (the root window) without a control consuming them on the way. When
// no page handles an intent, its label ("Save (F2)") shows over the pages for 900 ms; Back then
// also pops the navigator. F10 is left to go on unconsumed; arrows and Enter are consumed silently.
//
//   auto *keys = new ShortcutKeyService(rootWidget, navigator, rootWidget);
class ShortcutKeyService : public QObject
{
    Q_OBJECT

public:
    static constexpr int kLabelMs = 900;

    ShortcutKeyService(QWidget *target, Navigator *navigator, QObject *parent = nullptr);
    ~ShortcutKeyService() override;

    // Enter on a focused push or tool button inside `scope` clicks it, as Space does; true when
    // it did. Buttons outside dialogs take no Enter of their own.
    static bool pressFocusedButton(const QKeyEvent *key, const QWidget *scope);
    // Runs the action of `intent` as if its key had been pressed; false when it has no action.
    bool trigger(ShortcutIntent intent);
    // The label on screen, or null.
    QWidget *visibleLabel() const { return m_label; }
    // The system settings' "Keyboard Shortcuts": switched off, every key goes on as typed.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLabel(const QString &text);
    void hideLabel();
    void backFallback();
    Navigator *navigator() const;

    QPointer<QWidget> m_target;
    QPointer<Navigator> m_navigator;
    QPointer<QWidget> m_label;
    quint64 m_pending = 0; // the label waiting for the next frame, by serial
    quint64 m_serial = 0;
    bool m_enabled = true;
};

} // namespace torvane
