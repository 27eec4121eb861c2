/*
 * Turns key presses that reach the target widget into intents. A press first goes to a focused
 * button if it is a plain Enter, then through the key table to the newest handler, and if none
 * takes it, a dimmed overlay names the key for a while. Back without a handler also pops a page.
 * The overlay is made a turn later, so m_serial and m_pending tell the latest request from older
 * ones, and m_label holds the one on show.
 */
#include "shortcut_key_service.h"

#include "ui/foundation/glyph_label.h"

#include "navigator.h"
#include "shortcut_action_manager.h"
#include "type_scale.h"

#include "core/console.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace torvane {

namespace {

// Dims the pages and holds the white card with the key's label.
class KeyLabel : public QWidget
{
public:
    explicit KeyLabel(const QString &text)
    {
        setObjectName(QStringLiteral("shortcutLabel"));
        // Clicks pass through to what lies beneath, so the overlay does not block the page while
        // it is up.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *layout = new QVBoxLayout(this);
        auto *card = new GlyphLabel(text, this);
        card->setObjectName(QStringLiteral("shortcutLabelText"));
        QFont font = card->font();
        font.setPixelSize(TypeScale::pixels(TypeScale::Size::Display));
        font.setBold(true);
        card->setFont(font);
        card->setAlignment(Qt::AlignCenter);
        card->setProperty("look", "shortcutLabel");
        auto *shadow = new QGraphicsDropShadowEffect(card);
        shadow->setColor(QColor(0, 0, 0, 64));
        shadow->setBlurRadius(20);
        shadow->setOffset(0, 4);
        card->setGraphicsEffect(shadow);
        layout->addWidget(card, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Black at alpha 77 of 255, about 30 percent.
        painter.fillRect(rect(), QColor(0, 0, 0, 77));
    }
};

} // namespace

ShortcutKeyService::ShortcutKeyService(QWidget *target, Navigator *navigator, QObject *parent)
    : QObject(parent)
    , m_target(target)
    , m_navigator(navigator)
{
    // The filter sees events sent to the target itself; a key press that a child widget leaves
    // unaccepted climbs to its parents and arrives here that way.
    if (target)
        target->installEventFilter(this);
    if (navigator) {
        // A page's handlers leave with it, even before its deferred deletion.
        connect(navigator, &Navigator::removing, this,
            [](QWidget *widget) { ShortcutActionManager::unregisterAll(widget); });
    }
}

ShortcutKeyService::~ShortcutKeyService()
{
    // No request is left waiting, and an overlay on show is deleted along with the service.
    m_pending = 0;
    if (m_label)
        m_label->deleteLater();
}

// Falls back to the root navigator when there is no own one. The result can still be null, so the
// callers check it.
Navigator *ShortcutKeyService::navigator() const
{
    return m_navigator ? m_navigator.data() : Navigator::root();
}

// Clicks the focused button on an unmodified Enter or Return and says whether it did. Check boxes
// and radio buttons do not count, as they are neither push nor tool buttons.
bool ShortcutKeyService::pressFocusedButton(const QKeyEvent *key, const QWidget *scope)
{
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    // isAncestorOf() holds only within one window, so a button in a separate dialog is left to
    // that dialog.
    if (!button || !(qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button))
        || !button->isEnabled() || !scope || !scope->isAncestorOf(button))
        return false;
    button->click();
    return true;
}

bool ShortcutKeyService::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_enabled || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Comes before the key table, or Enter on a focused button would run the page's Enter handler
    // instead.
    if (pressFocusedButton(key, m_target))
        return true;
    const auto intent = ShortcutIntents::match(key->key(), key->modifiers());
    if (!intent)
        return false;
    return trigger(*intent);
}

// Returns whether the key is used up, not whether a handler ran: without one the key is still
// swallowed. Only the calculator gives false, so its key travels on.
bool ShortcutKeyService::trigger(ShortcutIntent intent)
{
    if (intent == ShortcutIntent::Calculator)
        return false;
    const QString name = ShortcutIntents::name(intent);
    // Add is quiet here because it logs its own line after the handler, with the outcome.
    const bool quiet = intent == ShortcutIntent::Back || intent == ShortcutIntent::AccountList
        || intent == ShortcutIntent::Add || intent == ShortcutIntent::UpArrow
        || intent == ShortcutIntent::DownArrow || intent == ShortcutIntent::Enter;
    if (!quiet)
        Console::print(name + QStringLiteral(" triggered"));
    const bool handled = ShortcutActionManager::invoke(intent);
    if (intent == ShortcutIntent::Add)
        Console::print(QStringLiteral("🔍 AddIntent handled: ") + (handled ? "true" : "false"));
    if (handled)
        return true;
    const QString label = ShortcutIntents::label(intent);
    // The arrows and Enter end here when no handler took them: the key is consumed and nothing is
    // shown.
    if (label.isEmpty())
        return true;
    if (intent == ShortcutIntent::Add)
        Console::warning(QStringLiteral("No handler found for AddIntent, showing overlay"));
    showLabel(label);
    if (intent == ShortcutIntent::Back) {
        // Put off to a later turn, so the page is not popped while its key press is still being
        // delivered.
        if (Navigator *nav = navigator())
            nav->clock()->after(0, this, [this] { backFallback(); });
    }
    return true;
}

void ShortcutKeyService::showLabel(const QString &text)
{
    Navigator *nav = navigator();
    // While an overlay is up, further keys neither replace it nor extend its time.
    if (!nav || m_label)
        return;
    const quint64 serial = ++m_serial;
    // Two presses before the next turn get serials 1 and 2 and leave m_pending at 2, so the first
    // callback gives up and only the second key is shown.
    m_pending = serial;
    // Shown on the next turn of the event loop, after the key's own frame.
    nav->clock()->after(0, this, [this, serial, text] {
        // Fetched again, since the navigator may have gone between the key press and this turn.
        Navigator *current = navigator();
        if (m_pending != serial || !current)
            return;
        m_pending = 0;
        auto *label = new KeyLabel(text);
        current->addFullOverlay(label);
        m_label = label;
        current->clock()->after(kLabelMs, this, [this, label] {
            // Hides only the overlay this timer was started for; the pointer is compared and not
            // followed until it matches.
            if (m_label == label)
                hideLabel();
        });
    });
}

void ShortcutKeyService::hideLabel()
{
    if (!m_label)
        return;
    QWidget *label = m_label;
    // Cleared at once so that the next key can show its own overlay; hide() takes this one off the
    // screen now, while deletion waits for the event loop.
    m_label = nullptr;
    label->hide();
    label->deleteLater();
}

void ShortcutKeyService::backFallback()
{
    Navigator *nav = navigator();
    // Checked when the turn comes, as the stack may have changed since the key press; a page that
    // cannot be popped stays.
    if (nav && nav->canPop())
        nav->pop();
}

} // namespace torvane
