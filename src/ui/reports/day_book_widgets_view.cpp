/*
 * Turns one set of day book figures into four rows of cards. The constructor builds four empty
 * grids, each in a two-page stack made by section(), and starts on the loading page. setFigures()
 * empties and refills the grids through fill(), while setLoading() turns all the stacks together.
 * The two don't call each other, so new cards stay hidden until setLoading(false) is called. Each
 * card is described by a Card value and drawn by statCard() or smallCard(), which share frameOf()
 * and iconTile().
 */
#include "ui/reports/day_book_widgets_view.h"

#include "core/money.h"
#include "core/number_text.h"
#include "core/row_values.h"
#include "core/unit_quantities.h"
#include "services/reports/day_book_figures.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/reports/day_book_look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace torvane {

namespace {

using DayLook = DayBookLook;

// setFigures() fills this by position in braces, so the order of the members matters; the two
// bools stand side by side and would swap without a compile error. Only smallCard() reads
// `estimate` and `valueInAccent`, and only statCard() reads `lines`, `badge` and `quantity`.
struct Card
{
    QString label;
    QString value;
    QString icon;
    DayLook::Hue accent;
    QString trend; // "up", "down" or empty
    bool estimate = false;
    bool valueInAccent = false;
    QStringList lines; // the stat card's two further lines
    // Empty when there is no earlier amount to compare with; the card then has no badge.
    std::optional<QString> badge;
    std::optional<std::pair<QString, QString>> quantity; // total quantity, amount per unit
};

// `look` is a look of the application's sheet, or none.
QLabel *named(const QString &text, const char *objectName, const char *look = nullptr)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(QLatin1String(objectName));
    if (look)
        label->setProperty("look", look);
    return label;
}

// Text in the accent's tone on a wash of it.
QLabel *washed(const QString &text, const char *objectName, const char *look, const Card &card)
{
    QLabel *label = named(text, objectName, look);
    label->setProperty("wash", card.accent.tone);
    label->setProperty("ink", card.accent.tone);
    return label;
}

QWidget *iconTile(const Card &card)
{
    QLabel *icon = washed(card.icon, "cardIcon", "dayIcon", card);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setProperty("trend", card.trend);
    return icon;
}

QWidget *frameOf(const Card &card, bool bordered)
{
    auto *frame = new QWidget;
    frame->setObjectName("dayBookCard");
    frame->setProperty("cardLabel", card.label);
    // Asks Qt to draw the style sheet's background on what is a plain QWidget.
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setProperty("look", "dayCard");
    // Without a border the property stays unset, so a sheet rule on `edge` has nothing to match.
    if (bordered)
        frame->setProperty("edge", card.accent.tone);
    return frame;
}

QWidget *smallCard(const Card &card, bool bordered)
{
    QWidget *frame = frameOf(card, bordered);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(14, 14, 14, 14);
    auto *top = new QHBoxLayout;
    top->addWidget(iconTile(card));
    top->addStretch(1);
    if (card.estimate)
        top->addWidget(TextLook::label(QStringLiteral("Estimate"), TypeScale::Size::Caption,
            DayLook::orange.tone, false, QStringLiteral("cardEstimate")));
    column->addLayout(top);
    column->addWidget(named(card.label, "cardLabel", "muted"));
    // The accent colours the value only on request; otherwise it keeps the ordinary text tone and
    // just the icon shows the hue.
    column->addWidget(TextLook::label(card.value, TypeScale::Size::Title,
        card.valueInAccent ? card.accent.tone : "text", true, QStringLiteral("cardValue")));
    return frame;
}

QWidget *statCard(const Card &card)
{
    QWidget *frame = frameOf(card, false);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 16, 16, 12);
    auto *top = new QHBoxLayout;
    top->addWidget(iconTile(card));
    top->addStretch(1);
    // The arrow follows the sign that change() wrote: "-66.7%" gets ▼, everything else, "+0.0%"
    // included, gets ▲. The colour is the card's accent and says nothing about the direction.
    if (card.badge)
        top->addWidget(
            washed((card.badge->startsWith(u'-') ? QStringLiteral("▼ ") : QStringLiteral("▲ "))
                    + *card.badge,
                "cardBadge", "dayBadge", card));
    column->addLayout(top);
    column->addWidget(named(card.label, "cardLabel", "muted"));
    column->addWidget(TextLook::label(
        card.value, TypeScale::Size::Display, "text", true, QStringLiteral("cardValue")));
    // value() gives an empty string for a line that isn't there, where an index would be out of
    // range. Both texts go into one arg() call, so a percent sign in the first can't be taken for
    // a place marker.
    column->addWidget(
        named(QStringLiteral("🧾 %1  •  %2").arg(card.lines.value(0), card.lines.value(1)),
            "cardLine", "muted"));
    // Trade cards carry a quantity; the expense card has none and ends at the line above.
    if (card.quantity) {
        auto *strip = new QHBoxLayout;
        const auto &[quantity, perUnit] = *card.quantity;
        auto *qty = named(quantity + QStringLiteral("\nTotal Qty"), "cardQty");
        auto *unit = named(perUnit + QStringLiteral("\nPer Unit"), "cardPerUnit");
        for (QLabel *l : {qty, unit})
            l->setAlignment(Qt::AlignCenter);
        strip->addWidget(qty, 1);
        auto *rule = new QWidget;
        rule->setFixedWidth(1);
        rule->setProperty("look", "divider");
        strip->addWidget(rule);
        strip->addWidget(unit, 1);
        column->addLayout(strip);
    }
    return frame;
}

// Replaces whatever the grid holds with `cards`, side by side in row 0. The old cards are deleted
// at once, so no pointer to a card may be kept across a call.
void fill(QGridLayout *grid, const QList<QWidget *> &cards)
{
    // A layout item doesn't own its widget, so the widget is deleted first and the item after it.
    // Deleting the item alone would leave the old card on screen.
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < cards.size(); ++i) {
        // Styled apart, the card is matched against the sheet once, as it joins the window,
        // and not again when its section is shown.
        grid->addWidget(AppStyleSheet::polishApart(cards[i]), 0, i);
        // Gives the columns equal widths on every call. A caller that wants other proportions must
        // set them after fill().
        grid->setColumnStretch(i, 1);
    }
}

// Whole quantities without decimals, others with two.
QString quantityNumber(double quantity)
{
    // 12 is written "12" and 2.5 is written "2.50".
    return QString::number(quantity, 'f', quantity == std::floor(quantity) ? 0 : 2);
}

// Metres and pieces are shown apart, and no amount is spread over both.
std::pair<QString, QString> quantityStrip(double total, const UnitQuantities &quantities)
{
    const double quantity = quantities.total();
    // An amount of 1200 over 8 pieces of one unit comes to 150 each. With mixed units a dash
    // stands in, and a quantity of zero or less gives 0 instead of a division.
    const QString perUnit = !quantities.hasOneUnit()
        ? QStringLiteral("—")
        : NumberText::rupees(quantity > 0 ? total / quantity : 0.0);
    return {quantities.text(quantityNumber), perUnit};
}

// Serves purchases and sales alike, since both rows are read by the same keys. `previous` is the
// earlier amount the badge is measured against, and `accent` colours icon and badge.
Card tradeCard(const QString &label, const Row &data, double previous,
    const UnitQuantities &quantities, const QString &icon, const DayLook::Hue &accent)
{
    const double total = RowValues::number(data, "totalAmount");
    // Only the first four members are given here; the trend stays empty and both flags false.
    Card card {label, DayLook::money(total), icon, accent};
    card.lines = {QStringLiteral("%1 Bills").arg(data.value("billCount").toInt()),
        DayLook::average(RowValues::number(data, "avgAmount"))};
    card.badge = DayLook::change(total, previous);
    card.quantity = quantityStrip(total, quantities);
    return card;
}

} // namespace

DayBookWidgetsView::DayBookWidgetsView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("dayBookWidgets");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // Runs over the addresses of the four members so that the loop can set them. The order here is
    // the order of the sections from top to bottom.
    for (QGridLayout **grid : {&m_today, &m_metrics, &m_expense, &m_net}) {
        auto *content = new QWidget;
        *grid = new QGridLayout(content);
        (*grid)->setContentsMargins(0, 0, 0, 0);
        (*grid)->setHorizontalSpacing(16);
        column->addWidget(section(content));
    }
    column->addStretch(1);
    // Must follow the loop, because it reaches only the stacks that section() has already put into
    // m_sections.
    setLoading(true);
}

// Wraps `content` behind the progress page and remembers the stack for setLoading(). The list
// holds plain pointers; the stacks belong to the widget tree once they are in the column.
QStackedWidget *DayBookWidgetsView::section(QWidget *content)
{
    QStackedWidget *stack = DayLook::waitingStack(content);
    m_sections.append(stack);
    return stack;
}

void DayBookWidgetsView::setLoading(bool loading)
{
    // Page 0 is the progress indicator and page 1 the content, as waitingStack() adds them.
    for (QStackedWidget *stack : std::as_const(m_sections))
        stack->setCurrentIndex(loading ? 0 : 1);
}

// Builds every card anew on each call, so nothing from the previous figures remains. It leaves the
// visible page as it is.
void DayBookWidgetsView::setFigures(const DayBookFigures &f)
{
    const Row &pl = f.dailyPLData;
    const bool estimate = pl.value("cogsEstimated").toBool();
    fill(m_today,
        {statCard(tradeCard(QStringLiteral("Today Purchase"), f.purchaseData,
             RowValues::number(f.comparison, "previousPurchases"),
             UnitQuantities::fromList(f.comparison.value("purchaseQuantities")),
             QStringLiteral("🛍"), DayLook::red)),
            statCard(tradeCard(QStringLiteral("Today Sales"), f.salesData,
                RowValues::number(f.comparison, "previousSales"),
                UnitQuantities::fromList(f.comparison.value("salesQuantities")),
                QStringLiteral("🏧"), DayLook::green))});

    const double gross = RowValues::number(pl, "grossProfit");
    const double grossMargin = RowValues::number(pl, "grossMargin");
    // Three of these cards rest on the cost of goods and pass `estimate` on; Revenue comes from
    // the sales alone and leaves it false. A gross profit of exactly zero counts as a gain: green,
    // with the rising icon.
    fill(m_metrics,
        {smallCard({QStringLiteral("COGS"), DayLook::money(RowValues::number(pl, "cogs")),
                       QStringLiteral("📦"), DayLook::orange, {}, estimate},
             false),
            smallCard({QStringLiteral("Gross Profit"), DayLook::money(gross),
                          gross >= 0 ? QStringLiteral("📈") : QStringLiteral("📉"),
                          gross >= 0 ? DayLook::green : DayLook::red,
                          gross >= 0 ? QStringLiteral("up") : QStringLiteral("down"), estimate},
                false),
            smallCard({QStringLiteral("Profit Margin"), DayLook::percent(grossMargin),
                          QStringLiteral("%"), grossMargin >= 0 ? DayLook::indigo : DayLook::red,
                          {}, estimate},
                false),
            smallCard({QStringLiteral("Revenue"),
                          DayLook::money(RowValues::number(f.salesData, "totalAmount")),
                          QStringLiteral("👛"), DayLook::purple},
                false)});

    const double expenses = RowValues::number(f.expenseData, "totalAmount");
    Card expense {QStringLiteral("Today Expense"), DayLook::money(expenses), QStringLiteral("💸"),
        DayLook::orange};
    expense.lines = {QStringLiteral("%1 Accounts").arg(f.expenseData.value("accountCount").toInt()),
        DayLook::average(RowValues::number(f.expenseData, "avgAmount"))};
    expense.badge = DayLook::change(expenses, RowValues::number(f.comparison, "previousExpenses"));
    // The blank widgets hold the outer columns, so the single card stands in the middle.
    fill(m_expense, {new QWidget, statCard(expense), new QWidget});
    // Set after fill(), which has just made the columns equal. 11, 18 and 11 add up to 40, so the
    // card takes about 45% of the width.
    m_expense->setColumnStretch(0, 11);
    m_expense->setColumnStretch(1, 18);
    m_expense->setColumnStretch(2, 11);

    const double net = RowValues::number(pl, "netProfit");
    const double netMargin = RowValues::number(pl, "netMargin");
    // Zero counts as a gain, so a day that ends level shows "Achieved" under Break Even.
    const bool gain = net >= 0;
    // All four cards have a border and show their value in the accent. Total Costs adds cost of
    // goods and operating expenses as Money and goes back to double only for the text, so the sum
    // isn't made on raw doubles.
    fill(m_net,
        {smallCard({QStringLiteral("Net Profit"), DayLook::money(net),
                       gain ? QStringLiteral("📈") : QStringLiteral("📉"),
                       gain ? DayLook::green : DayLook::red,
                       gain ? QStringLiteral("up") : QStringLiteral("down"), estimate, true},
             true),
            smallCard(
                {QStringLiteral("Net Margin"), DayLook::percent(netMargin), QStringLiteral("%"),
                    netMargin >= 0 ? DayLook::indigo : DayLook::red, {}, estimate, true},
                true),
            smallCard({QStringLiteral("Total Costs"),
                          DayLook::money((Money::fromDouble(RowValues::number(pl, "cogs"))
                              + Money::fromDouble(RowValues::number(pl, "operatingExpenses")))
                                             .toDouble()),
                          QStringLiteral("💸"), DayLook::orange, {}, estimate, true},
                true),
            smallCard({QStringLiteral("Break Even"),
                          gain ? QStringLiteral("Achieved") : QStringLiteral("Deficit"),
                          gain ? QStringLiteral("✔") : QStringLiteral("⚠"),
                          gain ? DayLook::green : DayLook::red, {}, estimate, true},
                true)});
}

} // namespace torvane
