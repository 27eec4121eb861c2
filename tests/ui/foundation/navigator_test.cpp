/*
 * Checks a stack of pages and the sheets that open above it. Pages are pushed, popped and replaced
 * by name, with a guard that can hold a page back until the test answers through one of two
 * callbacks. Sheets are opened from a page on the stack, block it while open, and end with one
 * answer or none. Removed pages are deleted later, so tests that look for their deletion flush the
 * posted deletions first. The root navigator is static state, which the tests that touch it leave
 * cleared.
 */
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/leave_guard.h"
#include "ui/foundation/navigator.h"

#include "support/manual_clock.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The page has no parent; the object name is how the tests tell afterwards which page is on top.
QWidget *page(const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    return w;
}

TEST(Navigator, PushPopReplaceAndPopUntilKeepOnePageAtLeast)
{
    Navigator navigator;
    // pop() reports false both on an empty stack and, below, when only the last page is left.
    EXPECT_FALSE(navigator.pop());
    navigator.push(page("home"));
    EXPECT_FALSE(navigator.canPop());
    EXPECT_FALSE(navigator.pop());
    QPointer<QWidget> second = page("second");
    navigator.push(second);
    navigator.push(page("third"));
    EXPECT_EQ(navigator.depth(), 3);
    navigator.replace(page("fourth"));
    EXPECT_EQ(navigator.currentPage()->objectName(), "fourth");
    EXPECT_EQ(navigator.depth(), 3);
    // Removes fourth and second, stopping at the first page the condition accepts, which stays.
    navigator.popUntil([](QWidget *w) { return w->objectName() == "home"; });
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.currentPage()->objectName(), "home");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull()) << "a popped page is deleted";
}

// Holds every leave until the test answers for the user.
class HeldLeave : public LeaveGuard
{
public:
    using LeaveGuard::LeaveGuard;
    // Returning false means not yet: the navigator must leave the page alone until one of the
    // stored callbacks is called.
    bool mayLeave(std::function<void()> leave, std::function<void()> stay) override
    {
        ++asked;
        goOn = std::move(leave);
        keep = std::move(stay);
        return false;
    }
    int asked = 0;
    std::function<void()> goOn;
    std::function<void()> keep;
};

TEST(Navigator, APageStillBeingBuiltIsLaidOutForTheWidthItWillOpenAt)
{
    test::ManualClock clock;
    QWidget window;
    window.resize(1500, 900);
    auto *navigator = new Navigator(&clock, &window);
    navigator->setGeometry(200, 0, 1300, 900);
    struct Case
    {
        const char *what;
        bool rootShown;
        bool sized;
        int width;
        int windowWidth;
    };
    // The root navigator is 1300 wide in a window of 1500, so an unsized page takes 1300 as its
    // own width and 1500 as its window's. A size already given wins over both. With no root the
    // page keeps 640, Qt's default width for a top-level widget that was never sized.
    const Case cases[] = {
        {"a page being built for the root", true, false, 1300, 1500},
        {"a page a layout has sized", true, true, 480, 480},
        {"a page with no root on screen", false, false, 640, 640},
    };
    for (const Case &c : cases) {
        Navigator::setRoot(c.rootShown ? navigator : nullptr);
        window.setVisible(c.rootShown);
        QWidget page;
        auto *child = new QLabel(QStringLiteral("Cash"), &page);
        if (c.sized)
            page.resize(480, 300);
        EXPECT_EQ(Navigator::openingWidth(&page), c.width) << c.what;
        // Asked through a child label, so the answer has to be worked out from the page the child
        // sits in.
        EXPECT_EQ(Navigator::openingWindowWidth(child), c.windowWidth) << c.what;
    }
    // The root pointer is static, so it is cleared before the window takes the navigator with it.
    Navigator::setRoot(nullptr);
}

TEST(Navigator, APageGoesOnlyOnceAGuardWithinItLetsItGo)
{
    struct Case
    {
        const char *way;
        std::function<void(Navigator &)> leave;
        const char *topAfterYes;
    };
    const Case cases[] = {
        {"pop", [](Navigator &n) { n.pop(); }, "home"},
        {"replace", [](Navigator &n) { n.replace(page("next")); }, "next"},
        {"popUntil",
            [](Navigator &n) { n.popUntil([](QWidget *w) { return w->objectName() == "home"; }); },
            "home"},
    };
    for (const Case &c : cases) {
        for (const bool yes : {false, true}) {
            Navigator navigator;
            navigator.push(page("home"));
            QWidget *form = page("form");
            navigator.push(form);
            navigator.push(page("above"));
            navigator.pop(); // nothing guards the page above the form
            ASSERT_EQ(navigator.currentPage(), form) << c.way;
            // The guard hangs on a widget inside the form, not on the form itself, so the
            // navigator has to search the page for it.
            auto *guard = new HeldLeave(new QWidget(form));
            c.leave(navigator);
            EXPECT_EQ(guard->asked, 1) << c.way;
            EXPECT_EQ(navigator.currentPage(), form) << c.way << ": waits for the answer";
            // Only now does the held move go ahead or get dropped, since c.leave() returned with
            // the form still on top.
            yes ? guard->goOn() : guard->keep();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(navigator.currentPage()->objectName(), yes ? c.topAfterYes : "form")
                << c.way << (yes ? " after yes" : " after no");
            // A yes to pop or popUntil leaves home alone, depth 1. A yes to replace leaves home
            // and next, and a no leaves home and form, so both of those are 2.
            EXPECT_EQ(navigator.depth(), yes && c.topAfterYes == std::string("home") ? 1 : 2)
                << c.way;
            EXPECT_EQ(navigator.findChild<QWidget *>("next") != nullptr,
                yes && c.way == std::string("replace"))
                << c.way << ": a replacing page turned away is deleted";
        }
    }
}

// An 800 by 600 navigator with one page. The clock stands before the navigator that is given its
// address, so it is built earlier and destroyed later.
struct SheetFixture
{
    test::ManualClock clock;
    Navigator navigator {&clock};
    QWidget *home = page("home");
    SheetFixture()
    {
        navigator.resize(800, 600);
        navigator.push(home);
        navigator.show();
    }
    // Opens a sheet whose button answers 42, then moves the clock on by 300 ms, so callers click
    // and measure at that point and not at the moment of opening. The button is handed back
    // through answer when one is given.
    BottomSheet *open(bool dismissible, QPushButton **answer = nullptr)
    {
        auto *content = new QWidget;
        auto *button = new QPushButton("Yes", content);
        button->setObjectName("yes");
        button->resize(120, 40);
        content->setMinimumHeight(200);
        BottomSheet *sheet = BottomSheet::open(home, content, {.dismissible = dismissible});
        // With the sheet as context object the connection ends when the sheet is destroyed, so the
        // captured pointer is not used after that.
        QObject::connect(button, &QPushButton::clicked, sheet, [sheet] { sheet->finish(42); });
        if (answer)
            *answer = button;
        clock.advance(300);
        return sheet;
    }
};

TEST(BottomSheet, FinishesOnceWithTheAnswerAndFreesThePagesBeneath)
{
    SheetFixture f;
    QPushButton *yes = nullptr;
    BottomSheet *sheet = f.open(false, &yes);
    EXPECT_FALSE(f.home->isEnabled()) << "the page beneath is modal-blocked";
    EXPECT_TRUE(f.navigator.canPop());
    QSignalSpy finished(sheet, &BottomSheet::finished);
    QTest::mouseClick(yes, Qt::LeftButton);
    // A second finish must change nothing: the signal stays at one emission and the result stays
    // 42, not 7.
    sheet->finish(7);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), 42);
    EXPECT_EQ(sheet->result().toInt(), 42);
    EXPECT_TRUE(f.home->isEnabled());
    EXPECT_FALSE(f.navigator.canPop());
}

TEST(BottomSheet, AScrimClickClosesOnlyADismissibleSheet)
{
    for (const bool dismissible : {true, false}) {
        SheetFixture f;
        BottomSheet *sheet = f.open(dismissible);
        ASSERT_LT(sheet->panel()->geometry().top(), 600);
        EXPECT_GT(sheet->panel()->geometry().top(), 0) << "the panel sits at the bottom";
        // The point lies 20 pixels from the top of the sheet widget, above the panel at its
        // bottom, so the click lands on the scrim.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(400, 20));
        EXPECT_EQ(sheet->isFinished(), dismissible);
        if (dismissible) {
            // Closed without an answer, the result is an invalid variant, which callers can tell
            // from any real value.
            EXPECT_FALSE(sheet->result().isValid());
        }
    }
}

TEST(BottomSheet, PopClosesTheTopSheetWithoutAnAnswerBeforeAnyPage)
{
    SheetFixture f;
    f.navigator.push(page("second"));
    BottomSheet *sheet = f.open(false);
    // Closes the sheet although it is not dismissible, since that setting concerns scrim clicks.
    // Both pages remain, so depth is still 2.
    EXPECT_TRUE(f.navigator.pop());
    EXPECT_TRUE(sheet->isFinished());
    EXPECT_FALSE(sheet->result().isValid());
    EXPECT_EQ(f.navigator.depth(), 2);
}

TEST(BottomSheet, WaitForResultReturnsTheAnswerGivenLater)
{
    SheetFixture f;
    BottomSheet *sheet = f.open(false);
    // Queued, so the answer comes only once events are processed; waitForResult() must therefore
    // keep the event loop turning while it blocks its caller.
    QMetaObject::invokeMethod(
        sheet, [sheet] { sheet->finish(QStringLiteral("done")); }, Qt::QueuedConnection);
    EXPECT_EQ(sheet->waitForResult().toString(), "done");
}

TEST(BottomSheet, WithoutANavigatorNothingOpens)
{
    // With no root set and no navigator among the widget's parents there is nowhere to open, and
    // the caller gets null.
    Navigator::setRoot(nullptr);
    QWidget lonely;
    EXPECT_EQ(BottomSheet::open(&lonely, new QLabel("x")), nullptr);
}

} // namespace
} // namespace torvane
