/*
 * Checks the about page: switching tabs, the claims its text must not make, and copying contact
 * details. A fixture shows the page in a test window with a manual clock, so the hero card's
 * spring can be stopped at a known moment. Tests tap buttons by object name and read the labels of
 * the tab that results, since the page holds only the selected tab.
 */
#include "ui/housekeeping/brelmor.h"

#include "support/sheet_window.h"
#include "ui/housekeeping/about_hero.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct AboutPage
{
    test::SheetWindow ui;
    Brelmor *page = new Brelmor(Row {{"organizationName", "Asha Traders"}}, false, {});

    AboutPage()
    {
        // Window and navigator get their size before the page is pushed, so the page is laid out
        // at full size from the start.
        ui.window.resize(1400, 900);
        ui.navigator->setGeometry(0, 0, 1400, 900);
        ui.navigator->push(page);
        ui.clock.advance(400);
    }
    void tap(const QString &name)
    {
        auto *button = page->findChild<QPushButton *>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        // deleteLater() takes effect only when its event is delivered, and no event loop runs
        // here. Without this call a tab just replaced could still be found by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString texts(const QString &tab) const
    {
        QStringList out;
        // A tab that is not built gives an empty string, so a check for its text fails instead of
        // using a null pointer.
        if (QWidget *root = page->findChild<QWidget *>(tab))
            for (QLabel *label : root->findChildren<QLabel *>())
                out << label->text();
        return out.join('|');
    }
};

TEST(Brelmor, SwitchingTabsShowsEachTabWithoutReplayingTheHeroCard)
{
    AboutPage about;
    EXPECT_TRUE(about.page->hero()->isSpringing());
    // The spring is still running after the fixture's 400 ms. Its whole duration on top of that
    // must end it, at a scale of exactly 1.
    about.ui.clock.advance(AboutHero::kSpringMs);
    EXPECT_FALSE(about.page->hero()->isSpringing());
    EXPECT_DOUBLE_EQ(about.page->hero()->scale(), 1.0);
    EXPECT_NE(about.page->findChild<QWidget *>("brelmorOverviewTab"), nullptr);

    about.tap("brelmorTabFeatures");
    EXPECT_EQ(about.page->selectedTab(), Brelmor::Features);
    EXPECT_EQ(about.page->findChild<QWidget *>("brelmorOverviewTab"), nullptr);
    QWidget *features = about.page->findChild<QWidget *>("brelmorFeaturesTab");
    ASSERT_NE(features, nullptr);
    EXPECT_FALSE(about.page->hero()->isSpringing());

    // The selected segment again changes nothing.
    about.tap("brelmorTabFeatures");
    // The same pointer as before shows that the tab was kept and not built again.
    EXPECT_EQ(about.page->findChild<QWidget *>("brelmorFeaturesTab"), features);

    about.tap("brelmorTabTechnology");
    const QString technology = about.texts("brelmorTechnologyTab");
    for (const char *name : {"Qt 6", "C++20", "SQLite", "PostgreSQL over REST"})
        EXPECT_TRUE(technology.contains(name)) << name;
    about.tap("brelmorTabOverview");
    EXPECT_NE(about.page->findChild<QWidget *>("brelmorOverviewTab"), nullptr);
    EXPECT_FALSE(about.page->hero()->isSpringing());
}

TEST(Brelmor, MakesNoClaimAboutSecurityOrServicesTheApplicationDoesNotUse)
{
    AboutPage about;
    QString shown;
    for (const char *tab : {"brelmorTabFeatures", "brelmorTabTechnology"}) {
        about.tap(tab);
        // Collected after each tap, because the next tap removes the tab. The separator keeps the
        // end of one label and the start of the next from forming a phrase that neither shows.
        for (QLabel *label : about.page->findChildren<QLabel *>())
            shown += label->text() + '|';
    }
    for (const char *claim : {"AWS", "Bank-level", "encryption", "machine learning", "Android"})
        EXPECT_FALSE(shown.contains(claim, Qt::CaseInsensitive)) << claim;
}

TEST(Brelmor, AContactCardCopiesExactlyTheValueItShows)
{
    // Set before the page is built, so that the values are there when it reads them. The spaces
    // around the address are deliberate input: label and clipboard must both keep them.
    qputenv("TORVANE_SUPPORT_EMAIL", " help@brelmor.example ");
    qputenv("TORVANE_WEBSITE_URL", "https://brelmor.example/");
    // Also runs when an ASSERT leaves the test early, so later tests in the process do not inherit
    // the variables.
    const auto unset = qScopeGuard([] {
        qunsetenv("TORVANE_SUPPORT_EMAIL");
        qunsetenv("TORVANE_WEBSITE_URL");
    });
    AboutPage about;
    about.tap("brelmorTabContact");
    struct Case
    {
        const char *card;
        const char *value;
        const char *message;
    };
    const Case cases[] = {
        {"brelmorContactEmail", " help@brelmor.example ", "Email copied to clipboard!"},
        {"brelmorContactWebsite", "https://brelmor.example/", "Website link copied!"},
    };
    for (const Case &c : cases) {
        // The label that shows a value is named after its card with Value added.
        const auto *value = about.page->findChild<QLabel *>(QString(c.card) + "Value");
        ASSERT_NE(value, nullptr) << c.card;
        EXPECT_EQ(value->text(), c.value);
        about.tap(c.card);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.value);
        EXPECT_TRUE(about.ui.messages().contains(c.message)) << c.card;
    }

    // A channel the installation does not name copies nothing and says so.
    QGuiApplication::clipboard()->setText("kept");
    about.tap("brelmorContactPhone");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_TRUE(about.ui.messages().contains("Phone is not set on this installation"));
}

} // namespace
} // namespace torvane
