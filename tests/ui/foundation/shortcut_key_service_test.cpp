/*
 * Follows a key press from the focused widget to what it sets off. A key with its modifiers is
 * matched to an intent, the intent is offered to the newest handler with a live owner, and without
 * one the service may show a short label naming the key. The handler table is static and shared by
 * the tests, so handlers have to go with their owners. Labels are timed by a hand-moved clock.
 */
#include "ui/foundation/navigator.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/foundation/shortcut_key_service.h"

#include "support/manual_clock.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(ShortcutIntents, MatchOnlyTheExactCombination)
{
    // Shift, Control and Alt must match exactly, so Ctrl+L is an intent but Ctrl+Shift+L and plain
    // L are not. The keypad modifier does not stand in the way: Enter and Down with it still
    // match.
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<ShortcutIntent> intent;
    } cases[] = {
        {Qt::Key_F1, Qt::NoModifier, ShortcutIntent::Add},
        {Qt::Key_F1, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_F5, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_F10, Qt::NoModifier, ShortcutIntent::Calculator},
        {Qt::Key_L, Qt::ControlModifier, ShortcutIntent::AccountList},
        {Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
        {Qt::Key_L, Qt::NoModifier, std::nullopt},
        {Qt::Key_Z, Qt::ControlModifier, ShortcutIntent::TirelAI},
        {Qt::Key_Escape, Qt::NoModifier, ShortcutIntent::Back},
        {Qt::Key_Enter, Qt::KeypadModifier, ShortcutIntent::Enter},
        {Qt::Key_Return, Qt::NoModifier, ShortcutIntent::Enter},
        {Qt::Key_Down, Qt::KeypadModifier, ShortcutIntent::DownArrow},
        {Qt::Key_F4, Qt::AltModifier, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShortcutIntents::match(c.key, c.modifiers), c.intent)
            << c.key << " " << c.modifiers;
}

// Handlers form a stack per intent. Of the three registered, upper2 is the newest and runs;
// deleting its owner also retires the owner's earlier handler, so the next call reaches lower.
TEST(ShortcutActionManager, TheNewestLiveOwnerRunsAndADeadOneNever)
{
    QStringList ran;
    auto *lower = new QObject;
    auto *upper = new QObject;
    ShortcutActionManager::registerHandler(ShortcutIntent::Save, lower, [&] { ran << "lower"; });
    ShortcutActionManager::registerHandler(ShortcutIntent::Save, upper, [&] { ran << "upper"; });
    ShortcutActionManager::registerHandler(ShortcutIntent::Save, upper, [&] { ran << "upper2"; });
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Save));
    delete upper;
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Save));
    ShortcutActionManager::unregisterHandler(ShortcutIntent::Save, lower);
    // Nothing was registered for this intent, and removing it must be harmless.
    ShortcutActionManager::unregisterHandler(ShortcutIntent::Edit, lower);
    // With no handler left, invoke() reports false, which lets a caller fall back on something
    // else.
    EXPECT_FALSE(ShortcutActionManager::invoke(ShortcutIntent::Save));
    EXPECT_EQ(ran, (QStringList {"upper2", "lower"}));
    delete lower;
}

struct Keys
{
    // Members are destroyed in reverse order: the service first, then the root with its child
    // navigator, and last the clock they were built with.
    test::ManualClock clock;
    QWidget root;
    Navigator *navigator = new Navigator(&clock, &root);
    ShortcutKeyService service {&root, navigator};

    Keys()
    {
        root.resize(800, 600);
        navigator->setGeometry(root.rect());
        navigator->push(named("home"));
        root.show();
    }
    static QWidget *named(const QString &name)
    {
        auto *w = new QWidget;
        w->setObjectName(name);
        w->setFocusPolicy(Qt::StrongFocus);
        return w;
    }
    // Sends the key straight to the current page, so the tests do not depend on which window has
    // the focus. Qt passes an ignored key press on to the parents, and lastAccepted keeps whether
    // anyone consumed it.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeat);
        QApplication::sendEvent(focusTarget(), &event);
        lastAccepted = event.isAccepted();
    }
    QWidget *focusTarget() { return navigator->currentPage(); }
    // Returns an empty string when no label is showing, so tests can compare in both cases.
    QString label() const
    {
        QWidget *shown = service.visibleLabel();
        auto *text = shown ? shown->findChild<QLabel *>("shortcutLabelText") : nullptr;
        return text ? text->text() : QString();
    }
    bool lastAccepted = false;
};

TEST(ShortcutKeyService, AnUnhandledKeyShowsItsLabelFor900Milliseconds)
{
    Keys k;
    k.press(Qt::Key_F2);
    // Moving the clock by zero gives work that is due now its turn before the label is read.
    k.clock.advance(0);
    EXPECT_EQ(k.label(), "Save (F2)");
    k.clock.advance(899);
    k.press(Qt::Key_F3); // no new label while one shows
    k.clock.advance(0);
    EXPECT_EQ(k.label(), "Save (F2)");
    // At 900 ms the label goes and none follows it, which shows that the F3 press was dropped, not
    // queued.
    k.clock.advance(1);
    EXPECT_EQ(k.label(), "");
    k.press(Qt::Key_F9);
    k.clock.advance(0);
    EXPECT_EQ(k.label(), "Hide (F9)");
}

TEST(ShortcutKeyService, AHandledKeyRunsThePageHandlerAndShowsNothing)
{
    Keys k;
    int saves = 0;
    // The page is the owner, so the handler lasts no longer than the page does.
    ShortcutActionManager::registerHandler(
        ShortcutIntent::Save, k.navigator->currentPage(), [&] { ++saves; });
    k.press(Qt::Key_F2);
    k.press(Qt::Key_F2, Qt::NoModifier, true); // a held key repeats its intent
    k.clock.advance(0);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(k.label(), "");
}

TEST(ShortcutKeyService, F10PassesOnAndArrowsAreConsumedSilently)
{
    // F10 matches an intent and is still left unaccepted, so others can act on it. Up and Return
    // are accepted though nothing handles them. The last two match no intent and pass by.
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool consumed;
    } cases[] = {
        {Qt::Key_F10, Qt::NoModifier, false},
        {Qt::Key_Up, Qt::NoModifier, true},
        {Qt::Key_Return, Qt::NoModifier, true},
        {Qt::Key_F1, Qt::ShiftModifier, false},
        {Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const Case &c : cases) {
        Keys k;
        k.press(c.key, c.modifiers);
        k.clock.advance(0);
        EXPECT_EQ(k.lastAccepted, c.consumed) << c.key;
        EXPECT_EQ(k.label(), "") << c.key;
    }
}

TEST(ShortcutKeyService, ClosingTheUpperPageLeavesTheLowerPagesHandlersWorking)
{
    Keys k;
    QStringList ran;
    QWidget *lower = k.navigator->currentPage();
    ShortcutActionManager::registerHandler(ShortcutIntent::Save, lower, [&] { ran << "lower"; });
    QWidget *upper = Keys::named("upper");
    k.navigator->push(upper);
    ShortcutActionManager::registerHandler(ShortcutIntent::Save, upper, [&] { ran << "upper"; });
    // Both pages have a Save handler, and the one on top, registered later, takes this press.
    k.press(Qt::Key_F2);
    k.navigator->pop(); // removed at once, even before its deferred deletion
    k.press(Qt::Key_F2);
    EXPECT_EQ(ran, (QStringList {"upper", "lower"}));
}

TEST(ShortcutKeyService, BackWithoutAHandlerShowsItsLabelAndPops)
{
    Keys k;
    k.navigator->push(Keys::named("second"));
    // trigger() is called without a key event and counts as successful though no handler exists:
    // the navigator pops the page, and the label shows as well.
    ASSERT_TRUE(k.service.trigger(ShortcutIntent::Back));
    k.clock.advance(0);
    EXPECT_EQ(k.label(), "Back (Esc)");
    EXPECT_EQ(k.navigator->currentPage()->objectName(), "home");
}

TEST(ShortcutKeyService, AKeyAFocusedFieldIgnoresTravelsOnToTheLayer)
{
    Keys k;
    // The key goes to the edit by hand, since press() would send it to the page and skip the
    // field.
    auto *edit = new QLineEdit(k.navigator->currentPage());
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(edit, &f8); // an edit has no use for F8: it reaches the layer
    k.clock.advance(0);
    EXPECT_EQ(k.label(), "List (F8)");
}

} // namespace
} // namespace torvane
