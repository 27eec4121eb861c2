/*
 * Drives the import hub through its tabs and buttons and checks which screen opens, what is said
 * when something is unavailable, and that the texts promise nothing the imports do not do. A
 * fixture puts the hub on a navigator and registers plain pages under the names of the real
 * screens, so a test can tell by object name where a button led. Page and sheet changes run on a
 * clock that the tests move by hand, so it must be advanced before the result is read.
 */
#include "ui/imports/select_software.h"

#include "support/sheet_window.h"
#include "ui/imports/tally_direct_sync_sheet.h"
#include "ui/navigation/destination_registry.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The hub on a navigator, with stand-ins for the screens it opens.
struct HubWindow : test::SheetWindow
{
    // Pushed on the navigator by the constructor; the tests later compare the top page with this
    // pointer to prove that the same hub came back.
    SelectSoftware *hub = new SelectSoftware({{"organizationName", "Asha Traders"}});

    HubWindow()
    {
        // The names are string literals, so the pointer each callback captures stays valid for as
        // long as the registry holds it.
        for (const char *name : {"BusyImportScreen", "ExcelImportScreen", "TallySyncImport"})
            DestinationRegistry::registerDestination(name, [name](const DestinationArgs &args) {
                auto *page = new QWidget;
                page->setObjectName(name);
                // Copied onto the page so that a test can see that the organisation given to the
                // hub reached the screen.
                page->setProperty("organizationName", args.organization.value("organizationName"));
                return page;
            });
        navigator->push(hub);
        clock.advance(400);
    }
    ~HubWindow()
    {
        // The registry is reached through static calls and outlives the window, so the substitutes
        // are taken out before another test can open them.
        for (const char *name : {"BusyImportScreen", "ExcelImportScreen", "TallySyncImport"})
            DestinationRegistry::unregisterDestination(name);
    }
    void tab(const QString &label)
    {
        auto *button = hub->findChild<QPushButton *>("importTab" + label);
        // A failed ASSERT leaves only this helper; the calling test carries on with the tab it had
        // before.
        ASSERT_NE(button, nullptr) << label.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Gives null when the current tab has no such button, which one test below relies on.
    QPushButton *button(const char *name) const { return hub->findChild<QPushButton *>(name); }
    void press(const char *name)
    {
        QPushButton *found = button(name);
        ASSERT_NE(found, nullptr) << name;
        QTest::mouseClick(found, Qt::LeftButton);
        // Unlike a tab change, a press may push a page or open a sheet, so the clock moves on
        // before the caller looks.
        clock.advance(400);
    }
    QString topPage() const { return navigator->pages().last()->objectName(); }
    QString text(const char *name) const { return hub->findChild<QLabel *>(name)->text(); }
};

TEST(SelectSoftware, OpensEachSourceByItsPageName)
{
    struct Case
    {
        const char *tab;
        const char *button;
        const char *opens;
        int index;
        const char *pageName;
    };
    // Tally and Busy lead to the same screen, so the tab index and the source name are what tell
    // them apart on return. The name is not the tab label: "Busy" reads "Busy Solutions".
    const Case cases[] = {
        {"Excel", "importMain", "ExcelImportScreen", 7, "Microsoft Excel"},
        {"Busy", "importMain", "BusyImportScreen", 2, "Busy Solutions"},
        {"Tally", "importMain", "BusyImportScreen", 1, "Tally ERP 9"},
    };
    for (const Case &c : cases) {
        HubWindow window;
        window.tab(c.tab);
        window.press(c.button);
        EXPECT_EQ(window.topPage(), c.opens) << c.tab;
        EXPECT_EQ(window.navigator->pages().last()->property("organizationName"), "Asha Traders");
        // Going back must show the same hub with its tab still chosen, not a new one on the
        // starting tab.
        window.navigator->pop();
        window.clock.advance(400);
        EXPECT_EQ(window.navigator->pages().last(), window.hub) << c.tab;
        EXPECT_EQ(window.hub->selectedTab(), c.index) << c.tab;
        EXPECT_EQ(window.text("importSourceName"), c.pageName) << c.tab;
    }
}

TEST(SelectSoftware, DirectSyncGoesThroughTheSetUpSheetToTheSyncScreen)
{
    HubWindow window;
    window.tab("Tally");
    window.press("importDirectSync");
    ASSERT_EQ(window.openSheets(), 1);
    auto *sheet = window.sheetContent<TallyDirectSyncSheet>();
    ASSERT_NE(sheet, nullptr);
    // All labels are joined into one text, so a banned word is caught wherever it stands on the
    // sheet.
    const QString texts = [&] {
        QStringList all;
        for (QLabel *label : sheet->findChildren<QLabel *>())
            all << label->text();
        return all.join('\n');
    }();
    EXPECT_FALSE(texts.contains("Encrypted")) << texts.toStdString();
    EXPECT_FALSE(texts.contains("Real-time")) << texts.toStdString();
    EXPECT_TRUE(texts.contains("Reads directly from Tally on this computer"));

    // Cancelling must close the sheet and leave the hub on top, and the second press below shows
    // that the sheet can then be opened again.
    QTest::mouseClick(sheet->findChild<QPushButton *>("tallySheetCancel"), Qt::LeftButton);
    window.clock.advance(400);
    EXPECT_EQ(window.openSheets(), 0);
    EXPECT_EQ(window.navigator->pages().last(), window.hub);

    window.press("importDirectSync");
    QTest::mouseClick(
        window.sheetContent<TallyDirectSyncSheet>()->findChild<QPushButton *>("tallySheetContinue"),
        Qt::LeftButton);
    window.clock.advance(400);
    // The sheet has to be gone once the sync screen is up; otherwise it would still be there after
    // the pop, which the last sheet check would catch.
    EXPECT_EQ(window.openSheets(), 0);
    EXPECT_EQ(window.topPage(), "TallySyncImport");
    window.navigator->pop();
    window.clock.advance(400);
    EXPECT_EQ(window.navigator->pages().last(), window.hub);
    EXPECT_EQ(window.openSheets(), 0);
    EXPECT_EQ(window.hub->selectedTab(), 1);
}

TEST(SelectSoftware, SaysPlainlyWhatItCannotDo)
{
    HubWindow window;
    // No tab is picked first, so this runs on the one the hub starts with. The messages are
    // expected in the order of the presses, and neither press may leave the hub.
    window.press("importBackup");
    window.press("importMain");
    EXPECT_EQ(
        window.messages(), QStringList({"Backup is not available", "Restore is not available"}));
    EXPECT_EQ(window.navigator->pages().last(), window.hub);

    for (const char *tab : {"Marg", "Zoho", "Vyapar", "QuickBooks", "PDF"}) {
        window.tab(tab);
        ASSERT_NE(window.button("importMain"), nullptr) << tab;
        EXPECT_FALSE(window.button("importMain")->isEnabled()) << tab;
        EXPECT_TRUE(window.button("importMain")->text().contains("Coming Soon")) << tab;
        // Null rather than disabled: a source without direct sync does not get the button at all.
        EXPECT_EQ(window.button("importDirectSync"), nullptr) << tab;
    }
    for (const char *tab : {"Tally", "Busy", "QuickBooks"}) {
        window.tab(tab);
        EXPECT_FALSE(window.text("importSourceFeature2").contains("encryption")) << tab;
    }
}

TEST(SelectSoftware, ClaimsNothingTheImportsDoNotDo)
{
    HubWindow window;
    const QStringList claims {"Secure API integration with OAuth",
        "AI-powered text recognition and parsing",
        "Secure transfer with encryption and integrity verification",
        "Automatic validation ensures 100% data accuracy", "Real-time"};
    for (const char *tab :
        {"Zamko", "Tally", "Busy", "Marg", "Zoho", "Vyapar", "QuickBooks", "Excel", "PDF"}) {
        window.tab(tab);
        QStringList texts;
        // findChildren also returns hidden labels. isVisibleTo asks whether a label would show if
        // the hub did, so the check does not depend on the window being on screen.
        for (QLabel *label : window.hub->findChildren<QLabel *>())
            if (label->isVisibleTo(window.hub))
                texts << label->text();
        // The line break between labels keeps a claim from matching across two of them.
        for (const QString &claim : claims)
            EXPECT_FALSE(texts.join('\n').contains(claim)) << tab << ": " << claim.toStdString();
    }
    window.tab("Zoho");
    // Only the end is compared, which leaves room for something in front of the sentence.
    EXPECT_TRUE(window.text("importSourceFeature2")
                    .endsWith("Import from Zoho Books is not available yet"));
}

TEST(SelectSoftware, NamesTheSourceInTheFirstCommonStep)
{
    HubWindow window;
    window.tab("Busy");
    EXPECT_EQ(window.text("importStepDescription"),
        "Export your data from Busy Solutions in the required format");
    // The second tab in the same window shows that the step follows the choice and does not keep
    // the first source's wording.
    window.tab("Tally");
    EXPECT_EQ(window.text("importStepDescription"),
        "Export your data from Tally ERP 9 in XML or TSF format");
}

} // namespace
} // namespace torvane
