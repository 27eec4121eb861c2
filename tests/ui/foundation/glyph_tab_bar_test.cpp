#include "ui/foundation/glyph_tab_bar.h"

#include "ui/foundation/app_style_sheet.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QTabBar>

#include <functional>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A kept bar beside a plain one, both of the same tabs under the application's sheet.
struct TwoBars
{
    QWidget window;
    QTabBar *plain = new QTabBar(&window);
    GlyphTabBar *kept = new GlyphTabBar(&window);

    TwoBars()
    {
        AppStyleSheet::setWindow(&window);
        AppStyleSheet::apply(false);
        auto *row = new QHBoxLayout(&window);
        for (QTabBar *bar : bars()) {
            bar->setProperty("look", "centralTabs");
            bar->setElideMode(Qt::ElideRight);
            bar->setExpanding(true);
            bar->addTab(QStringLiteral("➕  Add Account"));
            bar->addTab(QStringLiteral("📋  Existing Accounts"));
            row->addWidget(bar);
        }
        window.resize(900, 120);
        window.show();
    }
    ~TwoBars() { AppStyleSheet::setWindow(nullptr); }

    QList<QTabBar *> bars() const { return {plain, kept}; }
    void onBoth(const std::function<void(QTabBar *)> &change) const
    {
        for (QTabBar *bar : bars())
            change(bar);
    }
};

// What a user sees of a bar's tabs: each tab's rectangle, and the room the bar asks for.
QList<QRect> geometry(QTabBar *bar)
{
    QList<QRect> rects {QRect(QPoint(), bar->sizeHint()), QRect(QPoint(), bar->minimumSizeHint())};
    for (int i = 0; i < bar->count(); ++i)
        rects << bar->tabRect(i);
    return rects;
}

TEST(GlyphTabBar, LaysItsTabsOutAsAPlainTabBarThroughEveryChange)
{
    TwoBars bars;
    ASSERT_EQ(geometry(bars.kept), geometry(bars.plain)) << "as built";
    struct Step
    {
        const char *what;
        std::function<void(QTabBar *)> change;
        bool resizes;
    };
    const Step steps[] = {
        {"turned to the second tab", [](QTabBar *bar) { bar->setCurrentIndex(1); }, false},
        {"a longer text",
            [](QTabBar *bar) { bar->setTabText(0, QStringLiteral("➕  Add a New Ledger Account")); },
            true},
        {"a larger font",
            [](QTabBar *bar) {
                QFont font = bar->font();
                font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() + 6 : 24);
                bar->setFont(font);
            },
            true},
        // A bar restyled in place lays its tabs out again only at its next change, which must
        // then take the new look's sizes, not those kept under the old one.
        {"another look", [](QTabBar *bar) { AppStyleSheet::setState(bar, "look", "masterTabs"); },
            false},
        {"an icon",
            [](QTabBar *bar) {
                QPixmap dot(16, 16);
                dot.fill(Qt::red);
                bar->setTabIcon(1, QIcon(dot));
            },
            true},
        {"a third tab", [](QTabBar *bar) { bar->addTab(QStringLiteral("🗑  Removed")); }, true},
        {"no eliding", [](QTabBar *bar) { bar->setElideMode(Qt::ElideNone); }, false},
    };
    for (const Step &step : steps) {
        const QList<QRect> before = geometry(bars.kept);
        bars.onBoth(step.change);
        EXPECT_EQ(geometry(bars.kept), geometry(bars.plain)) << step.what;
        if (step.resizes)
            EXPECT_NE(geometry(bars.kept), before) << step.what << " changed nothing";
    }
}

} // namespace
} // namespace torvane
