#include "ui/assistant/tirel_mini_backdrop.h"

#include "ui/foundation/app_style_sheet.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// What the window shows now, as its last repaints left it.
QImage shownIn(QWidget &window)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

TEST(TirelMiniBackdropBurst, EachStepRepaintsAllThatChangedAndLeavesNoTrail)
{
    for (bool dark : {false, true}) {
        AppStyleSheet::apply(dark);
        QWidget window;
        window.resize(900, 700);
        auto *backdrop = new TirelMiniBackdrop(&window);
        backdrop->setGeometry(window.rect());
        window.show();
        TirelMiniBackdrop::Look look;
        look.veil = 1;
        look.capsule = QRect(90, 600, 720, 56);
        look.glow = 1;
        backdrop->setLook(look);
        // Steps of a frame, longer ones, and back to the start of a new burst.
        for (qreal burst : {0.1, 0.108, 0.3, 0.31, 0.6, 0.0}) {
            look.burst = burst;
            backdrop->setLook(look);
            const QImage stepped = shownIn(window);
            backdrop->update();
            EXPECT_EQ(stepped, shownIn(window)) << "dark " << dark << ", burst at " << burst;
        }
    }
}

} // namespace
} // namespace torvane
