/*
 * Builds the whole analytics page from one set of sheet figures. setFigures() empties the column,
 * has BalanceSheetAnalytics compute the ratios, then adds from top to bottom the banner, the
 * metric cards, the composition of both sides and the health verdicts. The helpers before it each
 * return a new widget without a parent, which gets its owner when its layout is joined to the
 * view's. Looks, tones and text sizes are mostly set as dynamic properties, and object names
 * identify the single figures.
 */
#include "ui/reports/balance_sheet_analytics_view.h"

#include "core/number_text.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/reports/balance_sheet_analytics.h"
#include "ui/reports/balance_sheet_look.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace torvane {

namespace {

using Look = BalanceSheetLook;

// A frame bordered in `color` over a faint wash of it; `wide` draws the border twice as thick.
QFrame *tinted(const QString &objectName, const Look::Hue &color, bool wide)
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setProperty("look", "bsTint");
    frame->setProperty("hue", color.tone);
    frame->setProperty("wide", wide);
    return frame;
}

// A label of the application's sheet: a look, or else a tone at a size of the type scale.
QLabel *text(const QString &content, const char *look, const QString &objectName = {})
{
    // A null look leaves the property unset, for callers that style the label by tone and size or
    // set a look of their own afterwards.
    auto *label = new GlyphLabel(content);
    if (look)
        label->setProperty("look", look);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

// Without a size the textSize property is not set at all, so the label keeps whatever size it has
// otherwise.
QLabel *colored(const QString &content, const Look::Hue &color,
    std::optional<TypeScale::Size> size = {}, bool bold = false, const QString &objectName = {})
{
    QLabel *label = text(content, nullptr, objectName);
    TextLook::set(label, color.tone, bold);
    if (size)
        label->setProperty("textSize", TypeScale::name(*size));
    return label;
}

QWidget *banner()
{
    QFrame *frame = Look::card("bsAnalyticsBanner");
    frame->setProperty("look", "bsBanner");
    auto *column = new QVBoxLayout(frame);
    auto *top = new QHBoxLayout;
    top->addWidget(text(QStringLiteral("📊"), "glyph"));
    QLabel *title = text(QStringLiteral("Financial Analytics Dashboard"), nullptr);
    title->setProperty("textSize", TypeScale::name(TypeScale::Size::Headline));
    title->setProperty("bold", true);
    top->addWidget(title, 1);
    top->addWidget(text(QStringLiteral("LIVE"), "bsLive"));
    column->addLayout(top);
    column->addWidget(text(QStringLiteral("Real-time Balance Sheet Intelligence & Performance "
                                          "Metrics"),
        "bsBannerNote"));
    return frame;
}

// The plain object name goes to the figure and the frame takes it with "Card" added, so
// bsTotalEquity is the label and bsTotalEquityCard the box around it.
QWidget *metricCard(const QString &title, const QString &value, const Look::Hue &color,
    const QString &icon, const QString &objectName)
{
    QFrame *frame = Look::card(objectName + QStringLiteral("Card"));
    auto *column = new QVBoxLayout(frame);
    QLabel *figure = colored(value, color, TypeScale::Size::Headline, true, objectName);
    figure->setProperty("look", "bsMono");
    QLabel *glyph = text(icon, nullptr);
    glyph->setProperty("textSize", TypeScale::name(TypeScale::Size::Display));
    // The order of this list is the order down the card: glyph, title, figure.
    for (QLabel *label : {glyph, text(title, "muted"), figure}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    return frame;
}

// A labelled bar: the share of `part` in `whole`, its text uncapped, its fill clipped at the
// track's end.
QWidget *shareBar(const QString &label, const Look::Hue &color, double part, double whole,
    const QString &objectName)
{
    // Text and fill both come from this one value, so they can differ only by rounding and by the
    // clipping of the fill.
    const double share = BalanceSheetAnalytics::share(part, whole);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 4);
    auto *line = new QHBoxLayout;
    QLabel *name = text(label, nullptr);
    name->setProperty("textSize", TypeScale::name(TypeScale::Size::Body));
    line->addWidget(name, 1);
    line->addWidget(colored(
        QString::number(share, 'f', 1) + QLatin1Char('%'), color, std::nullopt, true, objectName));
    column->addLayout(line);
    auto *bar = new QProgressBar;
    bar->setObjectName(objectName + QStringLiteral("Bar"));
    // A thousand steps let the fill move by tenths of a percent, the same precision as the text
    // beside the name.
    bar->setRange(0, 1000);
    // A share of 33.33 sets 333 and reads "33.3%"; a share of 150 still reads "150.0%" but is held
    // at 1000, since QProgressBar ignores values outside its range.
    bar->setValue(int(std::lround(std::min(share, 100.0) * 10)));
    // The percentage already stands in the line above, so the bar's own text is off.
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setProperty("look", "bsBar");
    bar->setProperty("hue", color.tone);
    column->addWidget(bar);
    return box;
}

// The sign of the amount is dropped: a total of -500 is written as 500. The frame is named with
// "Box" added to the figure's name.
QWidget *sideBox(const QString &title, const Look::Hue &color, const QString &icon, double amount,
    const QString &objectName)
{
    QFrame *frame = tinted(objectName + QStringLiteral("Box"), color, true);
    auto *column = new QVBoxLayout(frame);
    auto *top = new QHBoxLayout;
    top->addWidget(colored(icon, color));
    top->addWidget(colored(title, color, std::nullopt, true), 1);
    column->addLayout(top);
    QLabel *figure = colored(
        NumberText::rupees(std::fabs(amount)), color, TypeScale::Size::Headline, true, objectName);
    figure->setProperty("look", "bsMono");
    column->addWidget(figure);
    return frame;
}

// A verdict tile; `none` names why a ratio without a denominator has no verdict.
QWidget *verdict(const QString &title, const QString &good, const QString &bad, bool isGood,
    const QString &name, const QString &none = {})
{
    // A reason in `none` takes precedence over isGood in the colour, the glyph and the words.
    // Without liabilities liquid() is false, so the tile would otherwise come out red although
    // there is nothing to judge.
    const Look::Hue color = !none.isEmpty() ? Look::blue : isGood ? Look::green : Look::red;
    const QString glyph = !none.isEmpty() ? QStringLiteral("ℹ")
        : isGood                          ? QStringLiteral("✔")
                                          : QStringLiteral("⚠");
    QFrame *frame = tinted(name + QStringLiteral("Tile"), color, false);
    auto *column = new QVBoxLayout(frame);
    // Read from top to bottom: glyph, title, verdict. Only the verdict label carries the bare
    // object name; the frame has "Tile" added to it.
    for (QLabel *label : {colored(glyph, color), colored(title, Look::plain, std::nullopt, true),
             colored(!none.isEmpty() ? none
                     : isGood        ? good
                                     : bad,
                 color, std::nullopt, true, name)}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    return frame;
}

QLabel *cardTitle(const QString &icon, const QString &title)
{
    return colored(
        icon + QStringLiteral("  ") + title, Look::plain, TypeScale::Size::Subtitle, true);
}

} // namespace

// Only the empty column is set up here; nothing shows until setFigures() is called.
BalanceSheetAnalyticsView::BalanceSheetAnalyticsView(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setObjectName("bsAnalyticsView");
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
}

void BalanceSheetAnalyticsView::setFigures(const BalanceSheetSections &sheet)
{
    // Each call appends a full set of widgets and a closing stretch, so the column has to be
    // emptied first or a second call would stack a second page under the first.
    clearLayout(m_column);
    const BalanceSheetAnalytics a(sheet);
    m_column->addWidget(banner());

    auto *metrics = new QHBoxLayout;
    // The optional is tested before it is read: without current liabilities the card shows a dash
    // in blue. Otherwise a ratio of 1 or more is green and a lower one red, so 600 held against
    // 400 owed gives a green 1.50.
    metrics->addWidget(
        metricCard(QStringLiteral("Liquidity Ratio"),
            a.liquidity ? NumberText::heldDecimals(*a.liquidity, 2) : QStringLiteral("—"),
            !a.liquidity     ? Look::blue
                : a.liquid() ? Look::green
                             : Look::red,
            QStringLiteral("💧"), QStringLiteral("bsLiquidityRatio")),
        1);
    // A ratio of exactly 1 still counts as low leverage. Above that the card turns orange, while
    // the leverage tile further down turns red on the same test.
    metrics->addWidget(
        metricCard(QStringLiteral("Debt-to-Equity"), NumberText::heldDecimals(a.debtToEquity, 2),
            a.lowLeverage() ? Look::green : Look::orange, QStringLiteral("⚖"),
            QStringLiteral("bsDebtToEquity")),
        1);
    metrics->addWidget(
        metricCard(QStringLiteral("Working Capital"), NumberText::wholeRupees(a.workingCapital),
            a.positiveWorkingCapital() ? Look::green : Look::red, QStringLiteral("📈"),
            QStringLiteral("bsWorkingCapital")),
        1);
    metrics->addWidget(metricCard(QStringLiteral("Total Equity"), NumberText::wholeRupees(a.equity),
                           Look::blue, QStringLiteral("🏦"), QStringLiteral("bsTotalEquity")),
        1);
    m_column->addLayout(metrics);

    // Assets and profit keep their sign here, while liabilities are made absolute at once. The
    // bars below therefore take the absolute value of assets as their whole, but can use
    // liabilities as they are.
    const double assets = sheet.totalAssets.toDouble();
    const double liabilities = sheet.totalLiabilities.abs().toDouble();
    const double profit = sheet.profit.toDouble();
    QFrame *composition = Look::card("bsCompositionCard");
    auto *compositionColumn = new QVBoxLayout(composition);
    compositionColumn->addWidget(cardTitle(QStringLiteral("◔"), "Balance Sheet Composition"));
    auto *sides = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(sideBox(QStringLiteral("TOTAL ASSETS"), Look::green, QStringLiteral("📈"),
        assets, QStringLiteral("bsAnalyticsAssets")));
    // share() returns 0 for a whole that is not above 0, hence the absolute value: fixed assets of
    // -200 in total assets of -500 still give 40.0%.
    left->addWidget(shareBar(QStringLiteral("Fixed Assets"), Look::blue,
        sheet.fixedAssets.toDouble(), std::fabs(assets), QStringLiteral("bsShareFixedAssets")));
    left->addWidget(
        shareBar(QStringLiteral("Current Assets"), Look::cyan, sheet.totalCurrentAssets.toDouble(),
            std::fabs(assets), QStringLiteral("bsShareCurrentAssets")));
    // A loss is shown as a part of the assets side and a profit, further down, as a part of the
    // liabilities side, so the two bars never appear together. The negative figure needs no
    // conversion, because share() takes the absolute value of the part.
    if (sheet.profit.isNegative())
        left->addWidget(shareBar(QStringLiteral("Loss"), Look::red, profit, std::fabs(assets),
            QStringLiteral("bsShareLoss")));
    // The two columns can hold different numbers of bars; the stretch at the end of each keeps
    // their boxes and bars aligned at the top.
    left->addStretch();
    auto *equals = text(QStringLiteral("="), "bsEquals");
    equals->setFixedSize(40, 40);
    equals->setAlignment(Qt::AlignCenter);
    auto *right = new QVBoxLayout;
    right->addWidget(sideBox(QStringLiteral("LIABILITIES + EQUITY"), Look::orange,
        QStringLiteral("👛"), liabilities, QStringLiteral("bsAnalyticsLiabilities")));
    // Uses the equity of the ratios, capital less adjustment without its sign, so this bar agrees
    // with the Total Equity card.
    right->addWidget(shareBar(QStringLiteral("Capital Account"), Look::purple, a.equity,
        liabilities, QStringLiteral("bsShareCapital")));
    right->addWidget(shareBar(QStringLiteral("Current Liabilities"), Look::red,
        sheet.totalCurrentLiabilities.toDouble(), liabilities,
        QStringLiteral("bsShareCurrentLiabilities")));
    if (sheet.profit > Money())
        right->addWidget(shareBar(QStringLiteral("Profit"), Look::green, profit, liabilities,
            QStringLiteral("bsShareProfit")));
    right->addStretch();
    // Equal stretches give both sides the same share of the width, with the fixed equals sign
    // between them taking none of the spare room.
    sides->addLayout(left, 1);
    sides->addWidget(equals, 0, Qt::AlignVCenter);
    sides->addLayout(right, 1);
    compositionColumn->addLayout(sides);
    m_column->addWidget(composition);

    QFrame *health = Look::card("bsHealthCard");
    auto *healthColumn = new QVBoxLayout(health);
    healthColumn->addWidget(cardTitle(QStringLiteral("♥"), "Financial Health Score"));
    auto *tiles = new QHBoxLayout;
    // The last argument is empty whenever a ratio exists, which is how verdict() knows to judge it
    // as good or bad.
    tiles->addWidget(
        verdict(QStringLiteral("Liquidity"), QStringLiteral("Excellent"),
            QStringLiteral("Needs Attention"), a.liquid(), QStringLiteral("bsLiquidityVerdict"),
            a.liquidity ? QString() : QStringLiteral("No Current Liabilities")),
        1);
    tiles->addWidget(
        verdict(QStringLiteral("Leverage"), QStringLiteral("Healthy"), QStringLiteral("High Risk"),
            a.lowLeverage(), QStringLiteral("bsLeverageVerdict")),
        1);
    tiles->addWidget(verdict(QStringLiteral("Working Capital"), QStringLiteral("Positive"),
                         QStringLiteral("Negative"), a.positiveWorkingCapital(),
                         QStringLiteral("bsWorkingCapitalVerdict")),
        1);
    healthColumn->addLayout(tiles);
    m_column->addWidget(health);
    // Takes up the spare height, so the cards stay together at the top of a tall window.
    m_column->addStretch();
}

} // namespace torvane
