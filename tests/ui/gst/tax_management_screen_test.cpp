/*
 * Checks the tax management screen against books posted to a test cloud. The first test follows
 * the GST figures from the vouchers to the cards and counts the badges that mark sample content;
 * the second reads the calendar rows as text. Tabs are built when first selected, so a test must
 * select a tab before it looks for the widgets on it.
 */
#include "ui/gst/tax_management_screen.h"

#include "support/gst_books.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(TaxManagementScreen, ShowsTheYearsGstFromTheBooksAndMarksTheRestSample)
{
    test::TestCloud cloud;
    test::SheetWindow w;
    cloud.signUp("overview@example.test");
    test::insertTaxAccount("Output CGST", "CGST", "Output");
    test::insertTaxAccount("Input CGST", "CGST", "Input");
    test::postGstVoucher("S-1", "SALE", "2024-06-01", {{"Output CGST", 0, 4250}});
    test::postGstVoucher("P-1", "PURCHASE", "2024-06-02", {{"Input CGST", 1250, 0}});
    // The financial year starts on 1 April 2024, so this voucher of the day before must stay out.
    // Collected is then 4250, not 5249, and payable is 4250 - 1250 = 3000.
    test::postGstVoucher("S-0", "SALE", "2024-03-31", {{"Output CGST", 0, 999}});

    auto *s = new TaxManagementScreen(
        Row {{"organizationId", "org-o"}, {"financialYearStartDate", "01-04-2024"}},
        QDate(2024, 12, 1));
    QSignalSpy loaded(s, &TaxManagementScreen::figuresLoaded);
    w.navigator->push(s);
    ASSERT_TRUE(loaded.wait(3000));
    // Only the first tab is built as the screen opens; the figures loaded meanwhile are on the
    // GST tab's cards once it is shown.
    EXPECT_EQ(s->gstFigure("GST Collected"), QString());
    s->tabs()->setCurrentIndex(2);
    EXPECT_EQ(s->gstFigure("GST Collected"), "₹4,250");
    EXPECT_EQ(s->gstFigure("Input Credit"), "₹1,250");
    EXPECT_EQ(s->gstFigure("GST Payable"), "₹3,000");
    // Every sample card and list carries the badge: 4 tabs × (3 cards + a list) less the
    // calendar's cards, and the GST tab's returns list.
    for (int tab = 0; tab < 5; ++tab)
        s->tabs()->setCurrentIndex(tab);
    // Four tabs of four make 16, less the calendar's 3 cards is 13, and the returns list makes 14.
    EXPECT_EQ(s->findChildren<QLabel *>("sampleBadge").size(), 3 * 4 + 1 + 1);
}

TEST(TaxManagementScreen, TheCalendarSaysDaysLeftOrOverdueBesideEachStatusPill)
{
    test::TestCloud cloud;
    test::SheetWindow w;
    cloud.signUp("calendar@example.test");
    auto *s = new TaxManagementScreen(Row {{"organizationId", "org-c"}}, QDate(2024, 12, 1));
    w.navigator->push(s);
    s->tabs()->setCurrentIndex(4);
    QStringList shown;
    for (QWidget *row : s->findChildren<QWidget *>("taxListRow")) {
        const QString title = row->findChild<QLabel *>("taxRowTitle")->text();
        if (!QStringList {"GSTR-1 Filing", "ESI Return", "TDS Payment March", "GST Annual Return"}
                 .contains(title))
            continue;
        QStringList parts {title};
        for (const char *name : {"taxDaysText", "taxStatusPill"})
            if (auto *label = row->findChild<QLabel *>(name))
                parts << label->text();
        shown << parts.join(" | ");
    }
    // The list is compared in the order in which the rows are found, so a change of row order
    // fails here too.
    EXPECT_EQ(shown,
        QStringList({"GST Annual Return | 260 days left | Future",
            "GSTR-1 Filing | -4 days overdue | Overdue", "TDS Payment March | Completed",
            "ESI Return | 0 days left | Upcoming"}));
}

} // namespace
} // namespace torvane
