/*
 * Walks the import hub and two of its sheets in both looks and reports the texts that the contrast
 * helper finds too poor to read. For each look the style sheet is applied first, then the hub is
 * clicked through tab by tab, then each sheet is opened in a window of its own. Poor texts are
 * collected as failures that do not stop the run. The style sheet belongs to the whole
 * application, so the light look is set again at the end.
 */
#include "ui/foundation/app_style_sheet.h"
#include "ui/imports/busy_duplicate_sheet.h"
#include "ui/imports/import_sources.h"
#include "ui/imports/select_software.h"
#include "ui/imports/tally_direct_sync_sheet.h"

#include "support/sheet_window.h"
#include "support/text_contrast.h"

#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Emoji draw in their own colours: only texts with a letter or a figure are measured.
bool importWords(const QString &text)
{
    // An empty text has no such character either, so it is skipped as well.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// ADD_FAILURE does not return, so one run lists the poor texts of every tab and sheet instead of
// stopping at the first.
void reportPoorImportTexts(QWidget *root, const QString &name, bool dark)
{
    for (const test::PoorText &poor : test::poorTexts(root))
        if (importWords(poor.text))
            ADD_FAILURE() << name.toStdString() << (dark ? " (dark): " : " (light): ")
                          << poor.text.toStdString() << " (" << poor.objectName.toStdString()
                          << ") at " << poor.ratio << ":1, " << poor.drawn.ink.name().toStdString()
                          << " on " << poor.drawn.background.name().toStdString();
}

TEST(ImportsContrast, EveryTextOfTheImportHubAndItsSheetsReadsInTheLightAndTheDarkLook)
{
    for (bool dark : {false, true}) {
        AppStyleSheet::apply(dark);
        {
            // Made after the look is applied and closed with this block, so the hub of the light
            // pass is gone before the dark pass begins.
            test::SheetWindow w;
            w.window.resize(1400, 900);
            w.navigator->setGeometry(0, 0, 1400, 900);
            auto *hub = new SelectSoftware({{"organizationName", "Asha Traders"}});
            w.navigator->push(hub);
            w.clock.advance(400);
            for (const ImportSources::Source &source : ImportSources::all()) {
                auto *tab = hub->findChild<QPushButton *>("importTab" + source.tabLabel);
                ASSERT_NE(tab, nullptr) << source.tabLabel.toStdString();
                QTest::mouseClick(tab, Qt::LeftButton);
                // Widgets released with deleteLater stay in the tree until a DeferredDelete event
                // is handled, and this loop never returns to an event loop. Without the flush,
                // findChild could still meet parts of the previous tab and measure them under the
                // new source's name.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // The hub's own tabs and page, not the working screens' shared header.
                for (const char *part : {"importHubTabs", "importHubPage"})
                    reportPoorImportTexts(hub->findChild<QWidget *>(part), source.name, dark);
            }
        }
        // One shared signature lets the loop below treat a sheet that needs data like one that
        // needs only the page.
        const std::function<void(QWidget *)> sheets[] = {
            [](QWidget *page) { TallyDirectSyncSheet::open(page); },
            [](QWidget *page) {
                // Seven groups of one item each, so the sheet has headings and item texts to
                // measure.
                QList<BusyDuplicateChecker::Found> found;
                for (const char *label : {"Products", "Accounts", "Groups", "Brokers",
                         "Purchase Vouchers", "Sales Vouchers", "Other"})
                    found.append({label, {QStringLiteral("An item of %1").arg(label)}});
                BusyDuplicateSheet::open(page, found);
            },
        };
        // A new window each time, so that the last open sheet is the one just opened.
        for (const auto &open : sheets) {
            test::SheetWindow w;
            open(w.page);
            w.clock.advance(400);
            const auto shown = w.navigator->openSheets();
            // Calling last() on an empty list is not allowed, so a sheet that failed to open must
            // end the test here.
            ASSERT_FALSE(shown.isEmpty());
            reportPoorImportTexts(shown.last(), shown.last()->objectName(), dark);
        }
    }
    AppStyleSheet::apply(false);
}

} // namespace
} // namespace torvane
