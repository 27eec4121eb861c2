/*
 * Holds three widgets that paint their own texts to the looks of the same content built from child
 * labels. The labelled functions build the label versions, and each test hands pairs of a painted
 * widget and its labelled twin to expectSameLooks. Both halves of a pair get the same texts and
 * hue, so a difference comes from how they are drawn or laid out. Two of the tests also read back
 * the texts that the widget paints, in order.
 */
#include "ui/stock/stock_card_head.h"
#include "ui/stock/stock_compact_detail.h"
#include "ui/stock/stock_dashboard_parts.h"
#include "ui/stock/stock_figure_box.h"

#include "support/painted_pairs.h"
#include "support/painted_texts.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Makes a new button on each call, since a widget has one parent and both halves of a pair need
// their own.
QToolButton *detailButton()
{
    auto *button = new QToolButton;
    button->setText(QStringLiteral("▦"));
    return button;
}

// The box as it was built of a caption label over a bold figure label, to hold the painted one to.
QWidget *labelledBox(const QString &label, const QString &value, QWidget *trailing)
{
    auto *box = new QWidget;
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "docInfo");
    // The layouts here keep the style's default margins and spacing, so the painted box has to
    // follow those and not fixed numbers.
    auto *row = new QHBoxLayout(box);
    auto *column = new QVBoxLayout;
    column->addWidget(TextLook::label(label, TypeScale::Size::Caption, "muted"));
    auto *figure = new GlyphLabel(value);
    TextLook::set(figure, TypeScale::Size::Subtitle, "text", true);
    column->addWidget(figure);
    // The stretch gives spare width to the texts, and the button keeps its own width at the end of
    // the row.
    row->addLayout(column, 1);
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    return box;
}

// The figure as it was built of an icon label and a bold value label in the hue's ink over a
// caption label.
QWidget *labelledDetail(
    const QString &label, const QString &value, const QString &icon, AppTheme::Role hue)
{
    // Icon and value share one look and one ink, so both are made here; the value alone is made
    // bold afterwards.
    const auto tinted = [hue](const QString &text) {
        auto *part = new GlyphLabel(text);
        part->setProperty("look", "stockInk");
        StockDashboardParts::paint(part, "ink", hue);
        return part;
    };
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    // These numbers are part of the look compared: the margins add 8 to the width of the contents,
    // and 8 plus the gap of 2 to the height.
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->addWidget(tinted(icon));
    auto *number = tinted(value);
    number->setProperty("bold", true);
    row->addWidget(number, 1);
    column->addLayout(row);
    column->addWidget(TextLook::label(label, TypeScale::Size::Caption, "muted"));
    return box;
}

// The head as it was built of the rank badge beside the name label over the two chip labels.
QWidget *labelledHead(int rank, const QString &name, const QString &category, const QString &status,
    AppTheme::Role hue)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    // With no margins of its own, the box starts its badge right at the edge, and the painted head
    // must do the same.
    column->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(StockDashboardParts::rankBadge(rank, hue));
    auto *titles = new QVBoxLayout;
    auto *shown = new GlyphLabel(name);
    TextLook::set(shown, TypeScale::Size::Subtitle, "text", true);
    titles->addWidget(shown);
    auto *chips = new QHBoxLayout;
    // The category chip keeps the muted colour whatever the status; the hue goes to the rank badge
    // and the status chip.
    chips->addWidget(StockDashboardParts::chip(category, AppTheme::Role::MutedText, {}));
    chips->addWidget(StockDashboardParts::chip(status, hue, {}));
    // Takes up the spare width, so the chips stay at the start of the row and are not stretched.
    chips->addStretch(1);
    titles->addLayout(chips);
    top->addLayout(titles, 1);
    column->addLayout(top);
    return box;
}

// Two captions and figures, each with and without a button, make four pairs. The negative figure
// brings a sign, a currency mark and grouping commas into the comparison.
TEST(StockFigureBox, LooksAsItsCaptionAndFigureLabelsDidWithOrWithoutItsButton)
{
    test::PaintedPairs::expectSameLooks(360, [](test::PaintedPairs::Pairs &pairs) {
        for (bool button : {false, true})
            for (const auto &[label, value] : {std::pair {"Current Stock", "6.0 PCS"},
                     std::pair {"Current Stock Value", "₹-12,34,567"}}) {
                pairs.append({new StockFigureBox(QString::fromUtf8(label), QString::fromUtf8(value),
                                  button ? detailButton() : nullptr),
                    labelledBox(QString::fromUtf8(label), QString::fromUtf8(value),
                        button ? detailButton() : nullptr)});
            }
    });
    StockFigureBox box(QStringLiteral("Current Stock Value"), QStringLiteral("₹-30"));
    box.resize(box.sizeHint());
    // The caption and figure are painted and not held by labels, so the accessible name has to
    // carry both.
    EXPECT_EQ(box.accessibleName(), QStringLiteral("Current Stock Value: ₹-30"));
    EXPECT_EQ(test::PaintedTexts::of(&box),
        QStringList({QStringLiteral("Current Stock Value"), QStringLiteral("₹-30")}));
}

TEST(StockCompactDetail, LooksAsItsIconValueAndCaptionLabelsDid)
{
    test::PaintedPairs::expectSameLooks(360, [](test::PaintedPairs::Pairs &pairs) {
        // std::tuple turns the literals into const char *, which gives the entries one common
        // type, as a loop over a braced list needs.
        for (const auto &[label, value, icon, hue] :
            {std::tuple {"Avg Sale", "₹5", "🏷", AppTheme::Role::AnalysisPurple},
                std::tuple {"Profit Margin", "-60.0%", "📈", AppTheme::Role::NegativeFill}}) {
            pairs.append({new StockCompactDetail(QString::fromUtf8(label), QString::fromUtf8(value),
                              QString::fromUtf8(icon), hue),
                labelledDetail(QString::fromUtf8(label), QString::fromUtf8(value),
                    QString::fromUtf8(icon), hue)});
        }
    });
}

TEST(StockCardHead, LooksAsItsRankBadgeNameAndChipLabelsDid)
{
    test::PaintedPairs::expectSameLooks(360, [](test::PaintedPairs::Pairs &pairs) {
        // Ranks of one, two and three digits, names and chips of different lengths, and an emoji
        // inside a name vary the space that the parts need.
        for (const auto &[rank, name, category, status, hue] :
            {std::tuple {1, "Gear 🔧", "Tools", "✔ In Stock", AppTheme::Role::SuccessFill},
                std::tuple {12, "Nut", "Fasteners of many kinds", "⚠ Low Stock",
                    AppTheme::Role::WarningFill},
                std::tuple {100, "Sand", "N/A", "⛔ Out of Stock", AppTheme::Role::NegativeFill}}) {
            const auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
            pairs.append({new StockCardHead(rank, text(name), text(category), text(status), hue),
                labelledHead(rank, text(name), text(category), text(status), hue)});
        }
    });
    StockCardHead head(3, QStringLiteral("Bolt"), QStringLiteral("Hardware"),
        QStringLiteral("✔ In Stock"), AppTheme::Role::SuccessFill);
    head.resize(head.sizeHint());
    // The status is painted as two runs, its sign and then the rest with the leading space kept,
    // so it reads back as two texts.
    EXPECT_EQ(test::PaintedTexts::of(&head),
        QStringList({QStringLiteral("#3"), QStringLiteral("Bolt"), QStringLiteral("Hardware"),
            QStringLiteral("✔"), QStringLiteral(" In Stock")}));
}

} // namespace
} // namespace torvane
