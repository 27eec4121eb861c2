/*
 * Tests the audit screen through its registry entry, its frame and its sample pages. Most tests
 * build an AuditWindow, which pushes the screen on a navigator with a manual clock and records the
 * values its sidebar callback receives. Pages are reached by turning the tab bar, so looking up a
 * page or card also changes the current tab. The texts and tones of the sample pages are checked
 * both by static calls and on the drawn cards.
 */
#include "ui/audit/audit_management_screen.h"

#include "support/sheet_window.h"
#include "ui/audit/audit_charts.h"
#include "ui/audit/audit_sample_pages.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/showcase_frame.h"
#include "ui/navigation/window_global_sidebar.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Holds one audit screen in a window of the given width. The callback writes into this object, so
// it must outlive the screen's last toggle.
struct AuditWindow
{
    test::SheetWindow w;
    QList<bool> toggles;
    AuditManagementScreen *screen = nullptr;

    explicit AuditWindow(int width = 1366, bool collapsed = false)
    {
        w.window.resize(width, 800);
        w.navigator->setGeometry(0, 0, width, 800);
        screen = new AuditManagementScreen(Row {{"organizationName", "Asha Textiles"}}, collapsed,
            [this](bool value) { toggles << value; });
        w.navigator->push(screen);
        // 400 ms pass and pending events run before a test starts, so durations measured later
        // begin from a settled screen.
        w.clock.advance(400);
        QApplication::processEvents();
    }
    // The page of a tab, opened as the user opens it.
    QWidget *page(int tab) const
    {
        screen->findChild<QTabBar *>("auditTabBar")->setCurrentIndex(tab);
        return screen->pages()->widget(tab);
    }
    // Turns to tab 3 as a side effect and compares the program property with the whole name.
    // Returns null when no card matches, which auditText accepts.
    QWidget *programCard(const QString &name) const
    {
        for (QWidget *card : page(3)->findChildren<QWidget *>("auditProgramCard"))
            if (card->property("program").toString() == name)
                return card;
        return nullptr;
    }
};

QString auditText(QWidget *in, const char *name)
{
    const QLabel *label = in ? in->findChild<QLabel *>(name) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}

TEST(AuditManagementScreen, IsRegisteredWithTheFlagAndTheToggle)
{
    AuditManagementScreen::registerDestination();
    // The registry outlives the test, so the entry is removed even when an ASSERT returns early.
    const auto forget
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("AuditManagementScreen"); });
    QList<bool> seen;
    DestinationArgs args;
    args.isCollapsed = true;
    args.onToggleSidebar = [&seen](bool value) { seen << value; };
    // The built page has no parent here, so the test owns and deletes it.
    std::unique_ptr<QWidget> page(DestinationRegistry::build("AuditManagementScreen", "", args));
    auto *screen = qobject_cast<AuditManagementScreen *>(page.get());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->frame()->isSidebarCollapsed());
    screen->frame()->toggleSidebar(false);
    EXPECT_EQ(seen, QList<bool> {false});
}

TEST(AuditManagementScreen, IsWideFromNineHundredPixelsAndHasNoSidebarBelow)
{
    // 900 is the first wide width and 899 the last narrow one. The appBar value also serves as the
    // expected narrow flag, and its opposite as the sidebar's visibility.
    const struct
    {
        int width;
        bool appBar;
        int sidebarBox;
    } cases[] = {{900, false, 290}, {899, true, 0}, {1920, false, 290}};
    for (const auto &c : cases) {
        AuditWindow a(c.width);
        ShowcaseFrame *frame = a.screen->frame();
        EXPECT_EQ(frame->isNarrow(), c.appBar) << c.width;
        EXPECT_EQ(frame->appBar()->isVisible(), c.appBar) << c.width;
        EXPECT_EQ(frame->sidebarBoxWidth(), c.sidebarBox) << c.width;
        EXPECT_EQ(frame->sidebar()->isVisible(), !c.appBar) << c.width;
    }
}

TEST(AuditManagementScreen, ATogglePassesItsValueOnAndMovesTheSidebarOver300Ms)
{
    AuditWindow a;
    ShowcaseFrame *frame = a.screen->frame();
    frame->toggleSidebar(true);
    EXPECT_EQ(a.toggles, QList<bool> {true});
    // Halfway through the 300 ms the width must lie strictly between 290 and 0. The next 200 ms
    // bring the total to 350, past the end.
    a.w.clock.advance(150);
    EXPECT_GT(frame->sidebarBoxWidth(), 0);
    EXPECT_LT(frame->sidebarBoxWidth(), 290);
    a.w.clock.advance(200);
    EXPECT_EQ(frame->sidebarBoxWidth(), 0);
    EXPECT_FALSE(frame->sidebar()->isVisible());
    frame->toggleSidebar(false);
    a.w.clock.advance(350);
    EXPECT_EQ(frame->sidebarBoxWidth(), 290);
    EXPECT_TRUE(frame->sidebar()->isVisible());
    EXPECT_EQ(a.toggles, (QList<bool> {true, false}));
}

TEST(AuditManagementScreen, AScreenBuiltCollapsedOpensWithoutTheSidebar)
{
    AuditWindow a(1366, true);
    EXPECT_EQ(a.screen->frame()->sidebarBoxWidth(), 0);
    EXPECT_FALSE(a.screen->frame()->sidebar()->isVisible());
}

TEST(AuditSamplePages, ProgramsShowTheirShareOfProceduresDone)
{
    // The share is rounded to the nearest whole percent: 8 of 18 is 44.4 and gives 44, 1 of 8 is
    // 12.5 and gives 13. A count of procedures that is zero or no number gives 0 rather than a
    // division by zero.
    const struct
    {
        const char *procedures, *completed;
        int percent;
    } cases[] = {{"15", "12", 80}, {"12", "12", 100}, {"18", "8", 44}, {"0", "0", 0},
        {"8", "1", 13}, {"x", "1", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(AuditSamplePages::percentOf({"P", c.procedures, c.completed}), c.percent)
            << c.procedures << "/" << c.completed;

    AuditWindow a;
    QWidget *inventory = a.programCard("Inventory Audit Program");
    EXPECT_EQ(auditText(inventory, "auditProgramCounts"), "12/12 procedures completed");
    EXPECT_EQ(auditText(inventory, "auditProgramPercent"), "100%");
    // The percent label turns positive at 100, while the 44 percent card below keeps the link
    // tone.
    EXPECT_EQ(inventory->findChild<QLabel *>("auditProgramPercent")->property("ink"), "positive");
    QWidget *expenditure = a.programCard("Expenditure Cycle Program");
    EXPECT_EQ(auditText(expenditure, "auditProgramCounts"), "8/18 procedures completed");
    EXPECT_EQ(auditText(expenditure, "auditProgramPercent"), "44%");
    EXPECT_EQ(expenditure->findChild<QLabel *>("auditProgramPercent")->property("ink"), "link");
}

TEST(AuditSamplePages, StatusTonesMatchTheWholeTextExactly)
{
    const char *green = "positive", *blue = "link", *orange = "warning", *red = "negative",
               *grey = "muted";
    // "Complete" and "completed" differ from "Completed" by one letter or its case and so fall to
    // the muted tone, as does a status with no tone of its own.
    const struct
    {
        const char *status;
        const char *tone;
    } cases[] = {{"Completed", green}, {"Strong", green}, {"Final", green}, {"In Progress", blue},
        {"Adequate", blue}, {"In Review", blue}, {"Pending", orange}, {"Draft", orange},
        {"Weak", red}, {"Complete", grey}, {"completed", grey}, {"Open", grey}, {"Closed", grey}};
    for (const auto &c : cases)
        EXPECT_STREQ(AuditSamplePages::statusTone(c.status), c.tone) << c.status;
    EXPECT_STREQ(AuditSamplePages::severityTone("Medium"), orange);
    EXPECT_STREQ(AuditSamplePages::severityTone("medium"), grey);
}

TEST(AuditManagementScreen, CommentsAreKeptPerProgramInTheOrderAdded)
{
    AuditWindow a;
    // Returns true when the dialog closed itself, which is how an accepted comment shows. A dialog
    // left open is closed here so that it does not stay up for the next call.
    const auto add = [&a](const QString &program, const QString &text) {
        QDialog *d = a.screen->showCommentsDialog(program);
        d->findChild<QLineEdit *>("auditCommentField")->setText(text);
        d->findChild<QPushButton *>("auditCommentAdd")->click();
        const bool open = d->isVisible();
        if (open)
            d->close();
        return !open;
    };
    EXPECT_FALSE(add("Fixed Assets Program", "")); // stays open, nothing added
    EXPECT_TRUE(add("Fixed Assets Program", "first"));
    // Only an empty text is refused. Three spaces are kept untrimmed, so the list below shows the
    // emoji, its separating space and those three.
    EXPECT_TRUE(add("Fixed Assets Program", "   "));
    EXPECT_TRUE(add("Inventory Audit Program", "other"));
    EXPECT_EQ(
        a.screen->programComments().value("Fixed Assets Program"), (QStringList {"first", "   "}));
    QDialog *d = a.screen->showCommentsDialog("Fixed Assets Program");
    QStringList shown;
    for (QLabel *label : d->findChildren<QLabel *>("auditComment"))
        shown << label->text();
    EXPECT_EQ(shown, (QStringList {"💬 first", "💬    "}));
    // A reopened dialog starts with an empty field, even though the program already has comments.
    EXPECT_EQ(d->findChild<QLineEdit *>("auditCommentField")->text(), "");
    EXPECT_TRUE(a.screen->showCommentsDialog("Revenue Cycle Audit Program")
                    ->findChildren<QLabel *>("auditComment")
                    .isEmpty());
}

TEST(AuditManagementScreen, ALaterAssignmentReplacesTheEarlierOne)
{
    AuditWindow a;
    // Two assignments to the same program: the card must end with the user at index 3 and not keep
    // the one at index 0.
    for (int user : {0, 3}) {
        QDialog *d = a.screen->showAssignUserDialog("Revenue Cycle Audit Program");
        auto *users = d->findChild<QComboBox *>("auditAssignUser");
        // Holds in the second round too: an existing assignment is not preselected.
        EXPECT_EQ(users->currentIndex(), -1);
        users->setCurrentIndex(user);
        emit users->activated(user);
    }
    EXPECT_EQ(auditText(a.programCard("Revenue Cycle Audit Program"), "auditProgramAssignee"),
        "Assigned to: Rohan Iyer");
    EXPECT_EQ(auditText(a.programCard("Fixed Assets Program"), "auditProgramAssignee"), "<none>");
}

TEST(AuditManagementScreen, SampleContentStaysAsItIsAndSaysSo)
{
    AuditWindow a;
    EXPECT_EQ(AuditCharts::findingsTooltip(1), "Medium Risk\n12 findings");
    EXPECT_EQ(AuditCharts::findingsTooltip(0), "High Risk\n8 findings");
    // An index without a slice gives an empty tooltip.
    EXPECT_EQ(AuditCharts::findingsTooltip(3), "");

    // Read after the screen was built, so each entry's age is its whole hours plus the short time
    // since then. The third entry, for example, must be from 10,800 to 10,859 seconds old.
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_EQ(a.screen->history().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const qint64 before = a.screen->history()[i].timestamp.secsTo(now);
        EXPECT_GE(before, 3600 * (i + 1));
        EXPECT_LT(before, 3600 * (i + 1) + 60);
    }
    // Each part is padded, so 12 milliseconds read as .012 and hour 9 as 09.
    EXPECT_EQ(AuditManagementScreen::historyTime(QDateTime(QDate(2024, 4, 1), QTime(9, 5, 7, 12))),
        "2024-04-01 09:05:07.012");

    QDialog *d = a.screen->showAddFindingDialog();
    // Add closes the dialog and says that nothing was kept, so the findings page still has its
    // three titles.
    d->findChild<QPushButton *>("auditFindingAdd")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(a.w.messages().contains("Findings are not kept: nothing was added"));
    EXPECT_EQ(a.page(5)->findChildren<QLabel *>("auditFindingTitle").size(), 3);
    // page(tab) turns to each tab in turn, and each must carry at least one sample badge.
    for (int tab = 0; tab < a.screen->pages()->count(); ++tab)
        EXPECT_FALSE(a.page(tab)->findChildren<QLabel *>("sampleBadge").isEmpty())
            << AuditManagementScreen::tabTitles()[tab].toStdString();
}

} // namespace
} // namespace torvane
