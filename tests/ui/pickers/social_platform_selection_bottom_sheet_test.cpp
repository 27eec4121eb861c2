/*
 * Checks the catalogue of social platforms and the sheet that offers it. The icon lookup ignores
 * case and gives unknown names the globe, while the sheet marks a row only when the selected name
 * matches exactly. Choosing a row reports its name and closes the sheet.
 */
#include "ui/pickers/social_platform_selection_bottom_sheet.h"

#include "support/sheet_window.h"
#include "ui/pickers/social_platforms.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(SocialPlatforms, IconsMatchNamesInAnyCaseAndFallBackToTheGlobe)
{
    EXPECT_EQ(SocialPlatforms::getAllPlatforms().size(), 17);
    EXPECT_EQ(SocialPlatforms::getAllPlatforms().first(), "Instagram");
    EXPECT_EQ(SocialPlatforms::getAllPlatforms().last(), "Other");
    struct Case
    {
        const char *name;
        const char *icon;
    } cases[] = {{"WhatsApp", "💬"}, {"WHATSAPP", "💬"}, {"whatsapp", "💬"},
        {"Telegram", "\u2708\uFE0F"}, {"github", "🐙"}, {"Other", "🌐"}, {"MySpace", "🌐"}, {"", "🌐"}};
    // Icons are compared as whole strings, so the variation selector after Telegram's sign counts
    // too. An empty name gets the same globe as an unknown one.
    for (const Case &c : cases)
        EXPECT_EQ(SocialPlatforms::getPlatformIcon(c.name), QString::fromUtf8(c.icon)) << c.name;
}

TEST(SocialPlatformSelectionBottomSheet, ListsTheCatalogueAndMarksOnlyAnExactName)
{
    struct Case
    {
        std::optional<QString> selected;
        int checks;
    } cases[] = {{std::nullopt, 0}, {QString("telegram"), 0}, {QString("Telegram"), 1}};
    // Each case needs its own window, since the click at the end closes the sheet.
    for (const Case &c : cases) {
        test::SheetWindow w;
        QStringList chosen;
        ASSERT_TRUE(SocialPlatformSelectionBottomSheet::show(
            w.page, [&chosen](const QString &s) { chosen << s; }, c.selected));
        auto *sheet = w.sheetContent<SocialPlatformSelectionBottomSheet>();
        EXPECT_EQ(sheet->rowCount(), 17);
        EXPECT_FALSE(sheet->searchField()->isVisible());
        EXPECT_EQ(sheet->findChildren<QLabel *>("pickerRowCheck").size(), c.checks);
        QListWidget *list = sheet->list();
        // Row 12 may lie below the visible part of the list, where a click at its centre would
        // miss the viewport.
        list->scrollToItem(list->item(12));
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(12)).center());
        EXPECT_EQ(chosen, QStringList {"Telegram"});
        EXPECT_EQ(w.openSheets(), 0);
    }
}

} // namespace
} // namespace torvane
