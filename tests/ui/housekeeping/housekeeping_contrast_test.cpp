#include "ui/foundation/app_style_sheet.h"
#include "ui/housekeeping/brelmor.h"
#include "ui/housekeeping/system_settings.h"
#include "ui/housekeeping/transaction_synchronization.h"
#include "ui/housekeeping/update_bottom_sheet.h"

#include "support/sheet_window.h"
#include "support/text_contrast.h"

#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace torvane {
namespace {

Row contrastRelease()
{
    const QVariantList groups {
        Row {{"type", "Added"}, {"lines", QStringList {"Day book: a new report"}}},
        Row {{"type", "Removed"}, {"lines", QStringList {"Old export"}}},
    };
    return Row {{"version", "2.0.0"}, {"title", "Spring release"}, {"level", "Major"},
        {"is_mandatory", true}, {"updates", groups}};
}

// Emoji draw in their own colours, and the working screens' shared header is not of this area.
bool housekeepingWords(const test::PoorText &poor)
{
    return !poor.objectName.startsWith("header")
        && std::any_of(
            poor.text.begin(), poor.text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

void reportPoorTexts(QWidget *root, const char *name, bool dark)
{
    for (const test::PoorText &poor : test::poorTexts(root))
        if (housekeepingWords(poor))
            ADD_FAILURE() << name << (dark ? " (dark): " : " (light): ") << poor.text.toStdString()
                          << " (" << poor.objectName.toStdString() << ") at " << poor.ratio
                          << ":1, " << poor.drawn.ink.name().toStdString() << " on "
                          << poor.drawn.background.name().toStdString();
}

TEST(HousekeepingContrast, EveryTextOfTheHousekeepingScreensReadsInTheLightAndTheDarkLook)
{
    struct Case
    {
        const char *name;
        std::function<QWidget *()> make;
        const char *tab = nullptr; // a button pressed before the texts are read
    } cases[] = {
        {"about the maker", [] { return new Brelmor(Row {}, false, {}); }},
        {"about the maker, technology", [] { return new Brelmor(Row {}, false, {}); },
            "brelmorTabTechnology"},
        {"about the maker, contact", [] { return new Brelmor(Row {}, false, {}); },
            "brelmorTabContact"},
        {"system settings", [] { return new SystemSettings; }},
        {"transaction synchronization", [] { return new TransactionSynchronization(Row {}); }},
    };
    for (bool dark : {false, true}) {
        for (const Case &c : cases) {
            AppStyleSheet::apply(dark);
            test::SheetWindow w;
            w.window.resize(1400, 900);
            w.navigator->setGeometry(0, 0, 1400, 900);
            QWidget *screen = c.make();
            w.navigator->push(screen);
            w.clock.advance(400);
            if (auto *settings = qobject_cast<SystemSettings *>(screen)) {
                EXPECT_TRUE(QTest::qWaitFor([settings] { return !settings->isLoading(); }));
            }
            if (c.tab) {
                auto *tab = screen->findChild<QPushButton *>(c.tab);
                ASSERT_NE(tab, nullptr) << c.tab;
                QTest::mouseClick(tab, Qt::LeftButton);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            reportPoorTexts(screen, c.name, dark);
        }
        AppStyleSheet::apply(dark);
        test::SheetWindow w;
        showUpdateBottomSheet(w.page, contrastRelease(), "Torvane", {});
        w.clock.advance(400);
        const auto sheets = w.navigator->openSheets();
        ASSERT_FALSE(sheets.isEmpty());
        reportPoorTexts(sheets.last(), "update sheet", dark);
    }
    AppStyleSheet::apply(false);
}

} // namespace
} // namespace torvane
