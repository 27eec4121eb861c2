/*
 * Holds the painted sales row to a row of real labels that stands as its reference. One set of
 * sale strings feeds both builders, so a difference in the comparison comes from how the row is
 * laid out or drawn, not from its data. The first test compares looks and size hints at a wide and
 * a narrow width. The second narrows one row until a cell is cut, then checks that the whole text
 * can still be reached through the text list, the accessible name and the tooltip.
 */
#include "ui/analytics/sales_recent_row.h"

#include "support/painted_pairs.h"
#include "support/painted_texts.h"
#include "ui/analytics/analysis_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>

namespace torvane {
namespace {

using RecentCell = SalesRecentRow::Cell;

// The ignored horizontal policy and the small minimum width keep a long text from widening its
// cell, so the layout divides the row by the stretch shares alone. The tooltip keeps the text
// whole where the label has no room for it.
QLabel *recentCell(
    const QString &text, const char *look, const char *tone, Qt::Alignment align = Qt::AlignLeft)
{
    QLabel *label = AnalysisStyle::lookLabel(text, {}, look, tone);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setMinimumWidth(20);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setToolTip(text);
    return label;
}

// A sale's cells as the row's labels showed them, with the looks and tones they wore.
struct RecentSale
{
    QString number, date, party, amount, mode, profit;

    // The number after each text is the cell's share of the width and has to match the share given
    // to the same text in labelled(). The status is left out here, because painted() hands it over
    // as a separate label with its own share of 2.
    QList<RecentCell> cells() const
    {
        return {{number, 2, true, AppTheme::Role::BrandText}, {date, 2}, {party, 3},
            {amount, 2, true, AppTheme::Role::Positive, Qt::AlignRight},
            {mode, 2, true, AppTheme::Role::Link},
            {profit, 2, true, AppTheme::Role::AnalyticsAccentInk, Qt::AlignRight}};
    }

    QWidget *labelled() const
    {
        auto *row = new QFrame;
        row->setProperty("look", "analysisRule");
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(8, 8, 8, 8);
        using Labelled = std::tuple<QString, int, const char *, const char *, Qt::Alignment>;
        for (const auto &[text, share, look, tone, align] :
            {Labelled {number, 2, "strong", "brand", Qt::AlignLeft},
                Labelled {date, 2, "text", nullptr, Qt::AlignLeft},
                Labelled {party, 3, "text", nullptr, Qt::AlignLeft},
                Labelled {amount, 2, "strong", "positive", Qt::AlignRight},
                Labelled {mode, 2, "strong", "link", Qt::AlignLeft},
                Labelled {profit, 2, "strong", "accent", Qt::AlignRight},
                Labelled {"Completed", 2, "doneChip", nullptr, Qt::AlignHCenter}})
            layout->addWidget(recentCell(text, look, tone, align), share);
        return row;
    }

    QWidget *painted() const
    {
        return new SalesRecentRow(cells(),
            recentCell(QStringLiteral("Completed"), "doneChip", nullptr, Qt::AlignHCenter), 2);
    }
};

const QList<RecentSale> kRecentSales {
    {"S-0001", "2026-01-05", "Ravi Traders", "₹1,250", "Cash", "₹300"},
    {"INV/2025-26/000123", "Unknown", "Sharma Brothers Whol...", "₹-12,34,567", "Credit",
        "₹-4,500"},
    {"N/A", "2026-03-31", "Unknown", "₹0", "Credit", "₹0"}};

TEST(SalesRecentRow, LooksAsItsCellLabelsDidAtAnyWidth)
{
    for (int width : {1100, 560}) {
        SCOPED_TRACE(width);
        test::PaintedPairs::expectSameLooks(
            width,
            [](test::PaintedPairs::Pairs &pairs) {
                for (const RecentSale &sale : kRecentSales)
                    pairs.append(std::pair {sale.painted(), sale.labelled()});
            },
            [](QWidget *painted, QWidget *labelled) {
                // The size hints are compared as well as the looks, since a layout holding the row
                // reads them to place it.
                EXPECT_EQ(painted->sizeHint(), labelled->sizeHint());
                EXPECT_EQ(painted->minimumSizeHint(), labelled->minimumSizeHint());
            });
    }
}

TEST(SalesRecentRow, TellsEachCellsTextAndItsWholeTextAsATooltip)
{
    const RecentSale &sale = kRecentSales.at(1);
    // The cast holds because painted() builds a SalesRecentRow and returns it as a plain QWidget.
    // The row has no parent, so the pointer owns it.
    std::unique_ptr<SalesRecentRow> row(static_cast<SalesRecentRow *>(sale.painted()));
    row->resize(560, row->sizeHint().height());
    row->show();
    EXPECT_EQ(row->texts(),
        QStringList({"INV/2025-26/000123", "Unknown", "Sharma Brothers Whol...", "₹-12,34,567",
            "Credit", "₹-4,500", "Completed"}));
    EXPECT_EQ(row->accessibleName(), row->texts().join(", "));
    EXPECT_EQ(test::PaintedTexts::of(row.get()).first(), "INV/2025…") << "cut to its share";
    // The point 12 pixels from the left falls in the first cell. sendEvent delivers the event
    // before it returns, so the tooltip can be read on the next line without waiting.
    QHelpEvent help(
        QEvent::ToolTip, QPoint(12, row->height() / 2), row->mapToGlobal(QPoint(12, 0)));
    QApplication::sendEvent(row.get(), &help);
    EXPECT_EQ(QToolTip::text(), "INV/2025-26/000123");
}

} // namespace
} // namespace torvane
