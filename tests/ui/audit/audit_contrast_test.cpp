/*
 * Draws the accountant tools in the light and then the dark look and fails for each poorly
 * readable text that holds a letter or digit. A client is chosen first, so the tabs show their
 * tools instead of a request to choose one. Each failure names the tab, look, text, contrast ratio
 * and both colours.
 */
#include "ui/audit/ca_tools.h"

#include "support/sheet_window.h"
#include "support/text_contrast.h"
#include "ui/foundation/app_style_sheet.h"

#include <QApplication>
#include <QComboBox>
#include <QStackedWidget>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace torvane {
namespace {

// Glyphs and emoji stand for icons; words and figures are what must read.
bool words(const test::PoorText &poor)
{
    // One letter or digit is enough: "40%" counts, while a lone emoji or arrow does not.
    return std::any_of(
        poor.text.begin(), poor.text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Every tab of the accountant tools, its tool cards and summary cards drawn in the tools' hues,
// reads in either look.
TEST(AuditContrast, EveryTabOfTheAccountantToolsReadsInTheLightAndTheDarkLook)
{
    for (bool dark : {false, true}) {
        AppStyleSheet::apply(dark);
        test::SheetWindow w;
        w.window.resize(1366, 2200);
        w.navigator->setGeometry(0, 0, 1366, 2200);
        auto *tools = new CATools(Row {{"organizationName", "Asha Textiles"}}, false, {});
        w.navigator->push(tools);
        w.clock.advance(400);
        auto *client = tools->pages()->widget(0)->findChild<QComboBox *>("caClientField");
        ASSERT_NE(client, nullptr);
        client->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
        // sent by hand.
        emit client->activated(1);
        // Lets the delayed move to the financial tab happen now, before the loop sets tabs itself.
        w.clock.advance(400);
        for (int tab = 0; tab < tools->tabBar()->count(); ++tab) {
            tools->tabBar()->setCurrentIndex(tab);
            QApplication::processEvents();
            for (const test::PoorText &poor : test::poorTexts(tools))
                if (words(poor))
                    ADD_FAILURE() << tools->tabBar()->tabText(tab).toStdString()
                                  << (dark ? " (dark): " : " (light): ") << poor.text.toStdString()
                                  << " (" << poor.objectName.toStdString() << ") at " << poor.ratio
                                  << ":1, " << poor.drawn.ink.name().toStdString() << " on "
                                  << poor.drawn.background.name().toStdString();
        }
    }
    // The look applies to the whole application, so later tests get the light one back.
    AppStyleSheet::apply(false);
}

} // namespace
} // namespace torvane
