#include "app/screen_catalog.h"
#include "core/context_slot.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "support/sheet_looks.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "support/text_contrast.h"
#include "support/trading_books.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/clock_animation.h"
#include "ui/foundation/text_scale.h"
#include "ui/navigation/destination_registry.h"
#include "ui/tables/centralized_data_table.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAccessible>
#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <utility>

namespace torvane {
namespace {

// Screens whose texts do not yet read in a look, as "screen/look", until their colours come from
// the theme's roles. Any other screen fails at its first poor text.
const QSet<QString> kPoorScreens {};

constexpr int kCatalogueBuckets = 16;

const Row kContrastOrganization {{"organizationId", "ORG-LOOK"},
    {"organizationName", "Meera Foods"}, {"companyName", "Meera Foods"}, {"dataPath", QString()}};

QStringList registeredScreens()
{
    return ContextSlot<DestinationRegistry::Map>::get().builders.keys();
}

// Whether a fade or a slide of `root` is still under way, a page waits faded out for its
// entrance to start or a table still shows the placeholders of its loading rows; an endless
// pulse never ends.
bool animating(const QWidget *root)
{
    const auto animations = root->findChildren<QAbstractAnimation *>();
    const auto steps = root->findChildren<ClockAnimation *>();
    const auto tables = root->findChildren<CentralizedDataTable *>();
    const auto effects = root->findChildren<QGraphicsOpacityEffect *>();
    return std::any_of(animations.cbegin(), animations.cend(), [](QAbstractAnimation *a) {
        return a->state() == QAbstractAnimation::Running && a->loopCount() != -1;
    }) || std::any_of(steps.cbegin(), steps.cend(), [](ClockAnimation *a) {
        return a->isRunning() && !a->isLooping();
    }) || std::any_of(tables.cbegin(), tables.cend(), [](CentralizedDataTable *t) {
        return t->isVisible() && t->showsPlaceholders();
    }) || std::any_of(effects.cbegin(), effects.cend(), [](QGraphicsOpacityEffect *e) {
        const auto *faded = qobject_cast<QWidget *>(e->parent());
        return e->isEnabled() && e->opacity() < 0.05 && faded && faded->isVisible();
    });
}

// Runs the loop, with the window's clock moving, until no background job runs and no animation
// of `root` has been under way for a while, long enough for a screen's delayed entrance to have
// started; bounded for a screen that never settles.
void settleScreen(test::ManualClock &clock, const QWidget *root, qint64 quietMs)
{
    QElapsedTimer waited, quiet;
    waited.start();
    quiet.start();
    // Three seconds of the window's clock end its fades and slides; more would start the
    // screens' periodic refreshes.
    int clockMs = 0;
    while (quiet.elapsed() < quietMs && waited.elapsed() < 15'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (clockMs < 3000) {
            clock.advance(50);
            clockMs += 50;
        }
        if (QThreadPool::globalInstance()->activeThreadCount() > 0 || animating(root))
            quiet.restart();
        QThread::msleep(5);
    }
    // A job's answer handled in the last step may have asked for a new layout (a count that
    // grew): it lands before the screen is judged.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Books, a window and the catalogue's screens; `visit` opens every screen of one bucket of the
// sorted catalogue in turn, so the cases spread over the shards. Each screen is built in one
// look and judged in the other once it has settled, as a user switches with a screen open, so a
// colour read once when the screen was built shows; then it is judged again back in the look it
// was built in, so a switch that does not undo itself shows. Screens alternate the look they are
// built in.
class CatalogueScreens
{
public:
    CatalogueScreens()
    {
        const QString ownerId = cloud.signUp("look@example.in");
        AppState::organization()->setOrganization(kContrastOrganization, std::nullopt);
        test::postInputTaxBooks(QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
        const QStringList shell = registeredScreens();
        ScreenCatalog::registerAll();
        for (const QString &name : registeredScreens())
            if (!shell.contains(name))
                screens.append(name);
        std::sort(screens.begin(), screens.end());
        args.organization = kContrastOrganization;
        args.organizationId = kContrastOrganization.value("organizationId").toString();
        args.ownerId = ownerId;
        args.accountName = QStringLiteral("Cash");
    }

    // `check` is given the screen and the window it is open in.
    void visit(
        int bucket, const std::function<void(const QString &, QWidget *, QWidget *, bool)> &check)
    {
        ASSERT_GT(screens.size(), kCatalogueBuckets);
        test::SheetWindow w;
        w.window.resize(1366, 768);
        w.navigator->setGeometry(0, 0, 1366, 768);
        for (int i = bucket; i < screens.size(); i += kCatalogueBuckets) {
            const bool builtDark = (i / kCatalogueBuckets) % 2 == 1;
            AppStyleSheet::apply(builtDark);
            QWidget *screen = DestinationRegistry::build(screens[i], screens[i], args);
            ASSERT_NE(screen, nullptr) << screens[i].toStdString();
            w.navigator->push(screen);
            settleScreen(w.clock, &w.window, 300);
            for (const bool dark : {!builtDark, builtDark}) {
                AppStyleSheet::apply(dark);
                settleScreen(w.clock, &w.window, 50);
                check(screens[i], screen, &w.window, dark);
            }
            w.navigator->popUntil([](QWidget *) { return false; });
            settleScreen(w.clock, &w.window, 50);
        }
    }

private:
    test::TestCloud cloud;
    QStringList screens;
    DestinationArgs args;
};

// Every visible text of `screen` against what is drawn behind it.
void checkTexts(const QString &name, QWidget *screen, const char *look)
{
    QList<test::PoorText> poor = test::poorTexts(screen);
    const bool listed = kPoorScreens.contains(name + "/" + look);
    if (listed && poor.isEmpty())
        std::cout << name.toStdString() << " now reads in the " << look
                  << " look: it can come off the list\n";
    if (!listed)
        for (const test::PoorText &text : poor)
            ADD_FAILURE() << name.toStdString() << " (" << look
                          << "): " << text.text.left(60).toStdString() << " ("
                          << text.objectName.toStdString() << ") at " << text.ratio << ":1, "
                          << text.drawn.ink.name().toStdString() << " on "
                          << text.drawn.background.name().toStdString();
}

// What a screen reader says for a button: a word or a figure, not only a symbol or a picture.
bool sayableName(QAbstractButton *button)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

void checkButtonNames(const QString &name, QWidget *screen)
{
    for (QAbstractButton *button : screen->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(screen) && !sayableName(button))
            ADD_FAILURE() << name.toStdString() << ": the button \"" << button->text().toStdString()
                          << "\" (" << button->objectName().toStdString() << ")"
                          << (button->toolTip().isEmpty() ? "" : " beside its tooltip")
                          << " has no name";
}

// A look's rules name the classes that wear it, so each widget is matched only against the
// rules of its own classes: a widget of another class wearing the look would lose it.
void checkLooksStyled(const QString &name, QWidget *window)
{
    static const test::SheetLooks looks(AppStyleSheet::styleSheet(false, TextScale::factor()));
    for (const QString &unstyled : looks.unstyledUnder(window))
        ADD_FAILURE() << name.toStdString() << ": " << unstyled.toStdString();
}

class CatalogueScreensRead : public ::testing::TestWithParam<int>
{
};

// Opening a screen is the slow part, so the first look a screen is judged in also asks every
// visible button for the name a screen reader says, and every widget of the window whether the
// sheet styles the look it wears for its class.
TEST_P(CatalogueScreensRead, EveryTextInBothLooksEveryButtonByItsNameAndEveryLookForItsClass)
{
    CatalogueScreens catalogue;
    QString named;
    catalogue.visit(
        GetParam(), [&](const QString &name, QWidget *screen, QWidget *window, bool dark) {
            checkTexts(name, screen, dark ? "dark" : "light");
            if (name != std::exchange(named, name)) {
                checkButtonNames(name, screen);
                checkLooksStyled(name, window);
            }
        });
    AppStyleSheet::apply(false);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueScreensRead, ::testing::Range(0, kCatalogueBuckets),
    [](const ::testing::TestParamInfo<int> &info) {
        return "Bucket" + std::to_string(info.param);
    });

} // namespace
} // namespace torvane
