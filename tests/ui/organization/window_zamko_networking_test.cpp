/*
 * Checks the networking hub page: its status figures, where its links lead, when its beacon
 * animates and how long a scan lasts. The fixture opens the hub in a test window and presses
 * buttons by their label. Time passes on the window's clock, and each press already uses up 100 ms
 * of it, which the scan test has to count in.
 */
#include "ui/organization/window_zamko_networking.h"

#include "support/sheet_window.h"
#include "ui/navigation/destination_registry.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimeLine>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class NetworkingHub : public ::testing::Test
{
protected:
    WindowZamkoNetworking *open()
    {
        window.window.resize(1366, 768);
        window.navigator->setGeometry(0, 0, 1366, 768);
        auto *hub = new WindowZamkoNetworking(
            Row {{"organizationId", "KBZ-H"}, {"organizationName", "Hub Traders"}}, false);
        window.navigator->push(hub);
        window.clock.advance(400);
        return hub;
    }

    // Compares the end of the button text, so anything in front of the label is ignored. The first
    // match is pressed, and a label that fits no button fails the test.
    void press(QWidget *in, const QString &text)
    {
        for (QPushButton *button : in->findChildren<QPushButton *>())
            if (button->text().endsWith(text)) {
                QTest::mouseClick(button, Qt::LeftButton);
                window.clock.advance(100);
                return;
            }
        ADD_FAILURE() << text.toStdString();
    }

    test::SheetWindow window;
};

TEST_F(NetworkingHub, CountsItsSourcesAndMarksTheFixedFiguresAsSamples)
{
    WindowZamkoNetworking *hub = open();
    EXPECT_EQ(hub->findChild<QLabel *>("statusSources")->text(), "7");
    EXPECT_EQ(hub->findChild<QLabel *>("statusNetwork")->text(), "Online");
    // Network, Speed and the four traffic figures.
    EXPECT_EQ(hub->findChildren<QLabel *>("sampleTag").size(), 6);
}

TEST_F(NetworkingHub, LinksWithoutAScreenSayTheyAreNotAvailableAndTheOthersOpen)
{
    WindowZamkoNetworking *hub = open();
    for (const char *label : {"Support Center", "WhatsApp Duroriro", "Discord Server",
             "Video Conference", "Settings", "Monitor"}) {
        press(hub, label);
        EXPECT_TRUE(window.messages().contains(QString(label) + " is not available")) << label;
        EXPECT_EQ(window.navigator->currentPage(), hub) << label;
    }
    Row handed;
    DestinationRegistry::registerDestination(
        "WindowLinkOrganizations", [&handed](const DestinationArgs &args) {
            handed = args.organization;
            auto *page = new QWidget;
            page->setObjectName("linkStandIn");
            return page;
        });
    // The registered function holds a reference to handed, a local of this test. The guard removes
    // it on every way out, so no later test can call it after that variable is gone.
    const auto forget = qScopeGuard(
        [] { DestinationRegistry::unregisterDestination("WindowLinkOrganizations"); });
    press(hub, "Link Organizations");
    EXPECT_EQ(window.navigator->currentPage()->objectName(), "linkStandIn");
    EXPECT_EQ(handed.value("organizationId"), "KBZ-H");
}

TEST_F(NetworkingHub, TheBeaconBreathesOnlyWhileTheHubIsOnShow)
{
    WindowZamkoNetworking *hub = open();
    auto *pulse = hub->findChild<QTimeLine *>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(pulse->state(), QTimeLine::Running);
    window.navigator->push(new QWidget);
    EXPECT_NE(pulse->state(), QTimeLine::Running) << "covered by the page opened over it";
    window.navigator->pop();
    EXPECT_EQ(pulse->state(), QTimeLine::Running);
}

TEST_F(NetworkingHub, TheScanClearsAfterThreeSecondsAndItsTimerDiesWithThePage)
{
    QPointer<WindowZamkoNetworking> hub = open();
    press(hub, "Scan");
    EXPECT_TRUE(hub->isScanning());
    // The press has already moved the clock 100 ms, so this reaches 2900 ms and the next 100 ms
    // complete the three seconds.
    window.clock.advance(2800);
    EXPECT_TRUE(hub->isScanning());
    window.clock.advance(100);
    EXPECT_FALSE(hub->isScanning());

    // Starting a scan must add exactly one timer, and deleting the page must take it away again.
    // The last advance goes well past its due time to show that nothing fires into the deleted
    // page.
    const int before = window.clock.pending();
    hub->startNetworkScan();
    EXPECT_EQ(window.clock.pending(), before + 1);
    delete hub.data();
    EXPECT_EQ(window.clock.pending(), before);
    window.clock.advance(5000);
}

} // namespace
} // namespace torvane
