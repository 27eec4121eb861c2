/*
 * Compares the painted product row with the same row built from labels, then checks the texts the
 * list section derives from a product's figures. In the comparison both rows get identical strings
 * and the same status colour, so only layout and drawing can differ. The last test starts from raw
 * figures instead, which brings rounding, grouping and the default status into play.
 */
#include "ui/analytics/stock_product_row.h"

#include "support/painted_pairs.h"
#include "support/painted_texts.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/stock_list_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace torvane {
namespace {

// The row as it was built of a tile label, the name and stock labels and the value and status
// labels, to hold the painted one to.
QWidget *labelledProductRow(const QString &name, const QString &stock, const QString &value,
    const QString &status, AppTheme::Role hue)
{
    auto *row = new QFrame;
    row->setProperty("look", "analysisRow");
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    QLabel *icon = AnalysisStyle::label(QStringLiteral("📦"), {});
    // The tile is blue whatever the status is. The hue passed in colours the status badge alone.
    AnalysisCard::applyTile(icon, AnalysisStyle::blue(), "wash", 8);
    icon->setFixedSize(32, 32);
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto *middle = new QVBoxLayout;
    middle->addWidget(AnalysisStyle::lookLabel(name, {}, "strong"));
    middle->addWidget(AnalysisStyle::lookLabel(stock, {}, "analysisLabel"));
    // The stretch of 1 gives the spare width to the name and stock, while the value and status
    // keep the width they need at the right edge.
    layout->addLayout(middle, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(AnalysisStyle::lookLabel(value, {}, "strong"), 0, Qt::AlignRight);
    QLabel *state = AnalysisStyle::lookLabel(status, {}, "toneBadge");
    AnalysisStyle::chip(state, hue);
    right->addWidget(state, 0, Qt::AlignRight);
    layout->addLayout(right);
    return row;
}

TEST(StockProductRow, LooksAsItsTileNameStockValueAndStatusLabelsDid)
{
    test::PaintedPairs::expectSameLooks(
        520,
        [](test::PaintedPairs::Pairs &pairs) {
            for (const auto &[name, stock, value, status] :
                {std::tuple {"Green Tea", "Stock: 40 units", "₹1,200", "In Stock"},
                    std::tuple {"Masala Chai of the Assam hills 🍵", "Stock: 3 units", "₹-12,34,567",
                        "Low Stock"},
                    std::tuple {"Unknown Product", "Stock: 0 units", "₹0", "Out of Stock"}}) {
                // The texts hold a rupee sign and an emoji as UTF-8 bytes, so they have to be
                // decoded as UTF-8 to reach both rows intact.
                const auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
                const AppTheme::Role hue = StockListSection::statusColor(text(status));
                pairs.append({new StockProductRow(
                                  text(name), text(stock), text(value), text(status), hue),
                    labelledProductRow(text(name), text(stock), text(value), text(status), hue)});
            }
        },
        [](QWidget *painted, QWidget *labelled) {
            // The page the rows stand in is as long as before.
            EXPECT_EQ(painted->sizeHint(), labelled->sizeHint());
        });
}

TEST(StockProductRow, ShowsAProductsFiguresAsTheListWritesThem)
{
    // 39.6 units are shown as 40, the value is grouped in thousands, and a null status reads as
    // "In Stock".
    std::unique_ptr<QWidget> row(StockListSection::productRow({{"productName", "Green Tea"},
        {"currentStock", 39.6}, {"stockValue", 1234567.0}, {"stockStatus", QVariant()}}));
    // At its own size hint the row has room for its texts, so they can be compared whole.
    row->resize(row->sizeHint());
    EXPECT_EQ(test::PaintedTexts::of(row.get()),
        QStringList(
            {QStringLiteral("📦"), QStringLiteral("Green Tea"), QStringLiteral("Stock: 40 units"),
                QStringLiteral("₹1,234,567"), QStringLiteral("In Stock")}));
    EXPECT_EQ(
        row->accessibleName(), QStringLiteral("Green Tea, Stock: 40 units, ₹1,234,567, In Stock"));
}

} // namespace
} // namespace torvane
