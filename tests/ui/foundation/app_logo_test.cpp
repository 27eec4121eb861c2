/*
 * Samples single pixels of the icon at three sizes and of the logo painted on a canvas, to tell
 * the picture from an empty or misplaced one.
 */
#include "ui/foundation/app_logo.h"

#include "support/logo_pixels.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::isLogoPurple;

TEST(AppLogo, TheIconAndThePaintedLogoShowTheProjectsOwnPicture)
{
    ASSERT_TRUE(QFile::exists(AppLogo::resourcePath()));
    const QIcon icon = AppLogo::icon();
    ASSERT_FALSE(icon.isNull());
    for (int side : {16, 64, 256}) {
        const QImage image = icon.pixmap(side, side).toImage();
        EXPECT_EQ(image.width(), side);
        // Just inside the left edge at mid height: x is 2, 7 and 26 for the three sides.
        EXPECT_TRUE(isLogoPurple(image.pixel(side / 10 + 1, side / 2))) << side;
    }

    // Drawn into a wide box it keeps its square and sits in the middle.
    QImage canvas(300, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    AppLogo::paint(painter, QRectF(0, 0, 300, 100));
    painter.end();
    // The square is 100 wide and starts at x = 100, so 20 stays white and 106 falls inside.
    EXPECT_EQ(canvas.pixel(20, 50), qRgb(255, 255, 255));
    EXPECT_TRUE(isLogoPurple(canvas.pixel(106, 50)));
}

} // namespace
} // namespace torvane
