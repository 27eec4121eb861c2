/*
 * Turns budget rows into text and into clickable list entries. The text helpers decide the
 * wording, rounding and overspent state, and the two entry builders combine them with small local
 * widget makers. Nothing is kept between calls: an entry shows the row as it was when built and
 * has to be built again when the row changes. The entries are returned without a parent, so the
 * caller must place them in a layout or otherwise own them.
 */
#include "ui/budgets/budget_entries.h"

#include "ui/foundation/glyph_label.h"

#include "core/money.h"
#include "core/number_text.h"
#include "core/row_values.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

// `look` must be given, while a null `ink` leaves the label in the colour of its look.
QLabel *entryLabel(
    const QString &text, const char *name, const char *look, const char *ink = nullptr)
{
    auto *l = new GlyphLabel(text);
    l->setObjectName(name);
    l->setProperty("look", look);
    if (ink)
        l->setProperty("ink", ink);
    return l;
}

const char *entryTone(bool red)
{
    return red ? "negative" : "positive";
}

// The fraction is held to 0 to 1 and drawn in thousandths: 0.456 sets 456, and 1.2 fills the bar
// at 1000. Overspending therefore shows through the tone and not the length, which is why `red` is
// passed separately.
QProgressBar *bar(double fraction, bool red, int height, const char *name)
{
    auto *b = new QProgressBar;
    b->setObjectName(name);
    b->setRange(0, 1000);
    b->setValue(int(std::lround(std::clamp(fraction, 0.0, 1.0) * 1000)));
    b->setTextVisible(false);
    b->setFixedHeight(height);
    // Height also picks the style: the 4 pixel bar of budgetEntry is "budgetBar", the 8 pixel one
    // of summaryEntry "budgetThickBar".
    b->setProperty("look", height > 4 ? "budgetThickBar" : "budgetBar");
    b->setProperty("tone", entryTone(red));
    return b;
}

// A push button serves as the container, so the whole entry can be clicked; the click is left for
// the caller to connect.
QPushButton *entryFrame(const char *name)
{
    auto *entry = new QPushButton;
    entry->setObjectName(name);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setProperty("look", "budgetEntry");
    return entry;
}

QLabel *iconTile(const QString &glyph)
{
    auto *tile = new GlyphLabel(glyph);
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setProperty("look", "budgetIconTile");
    return tile;
}

// The tip doubles as the accessible name, since the button's text is only a glyph. `action` must
// hold a callable, because calling an empty std::function throws.
QToolButton *roundButton(const QString &glyph, const char *tone, const char *name,
    const QString &tip, std::function<void()> action)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(tip);
    button->setFixedSize(32, 32);
    button->setAccessibleName(tip);
    button->setProperty("look", "budgetRound");
    button->setProperty("fill", tone);
    QObject::connect(button, &QToolButton::clicked, button, [action] { action(); });
    return button;
}

// A push button takes its size hint from its own text and icon and not from a layout inside it, so
// without this the entry would be too low for its content. Call it last, once the layout is
// filled.
void fitHeight(QPushButton *entry)
{
    entry->setMinimumHeight(entry->layout()->sizeHint().height());
}

} // namespace

QString BudgetEntries::amount(double value)
{
    return NumberText::rupees(value);
}

QString BudgetEntries::accountName(const Row &row)
{
    const QString name = row.value("account_name").toString();
    return name.isEmpty() ? QStringLiteral("Unknown Account") : name;
}

// Both sides are converted to Money before comparing. Spending exactly the budget is not
// overspent, while any positive spending against a zero budget is.
bool BudgetEntries::isOverspent(const Row &row)
{
    return Money::fromDouble(RowValues::number(row, "spent"))
        > Money::fromDouble(RowValues::number(row, "budget"));
}

QString BudgetEntries::usedPercent(const Row &row)
{
    // Without a positive budget there is nothing to take a share of, so the stored utilization is
    // ignored.
    if (Money::fromDouble(RowValues::number(row, "budget")) <= Money())
        return QStringLiteral("0.0");
    // The share is not capped, so an overspent budget can read "123.5".
    return QString::number(RowValues::number(row, "utilization"), 'f', 1);
}

QString BudgetEntries::remainingPercent(const Row &row)
{
    // Rounded to tenths before the subtraction, so the two shares always add up to 100.
    const long long usedTenths = std::llround(usedPercent(row).toDouble() * 10);
    // Whole tenths keep the subtraction exact: "33.3" becomes 333, leaving 667 and "66.7". Above
    // the budget the result turns negative, "120.0" giving "-20.0".
    return QString::number(double(1000 - usedTenths) / 10.0, 'f', 1);
}

// The two callbacks move into the round buttons, which handle their own clicks apart from the
// entry's.
QPushButton *BudgetEntries::budgetEntry(
    const Row &row, std::function<void()> onEdit, std::function<void()> onDelete)
{
    QPushButton *entry = entryFrame("budgetEntry");
    auto *line = new QHBoxLayout(entry);
    line->setContentsMargins(12, 10, 12, 10);
    line->addWidget(iconTile(QStringLiteral("🏦")));
    auto *text = new QVBoxLayout;
    text->addWidget(entryLabel(accountName(row), "budgetEntryName", "budgetName"));
    text->addWidget(
        entryLabel(QStringLiteral("Budget: ") + amount(RowValues::number(row, "budget")),
            "budgetEntryBudget", "positive"));
    text->addWidget(entryLabel(QStringLiteral("Spent: %1 | Remaining: %2")
                                   .arg(amount(RowValues::number(row, "spent")),
                                       amount(RowValues::number(row, "remaining"))),
        "budgetEntrySpent", "budgetSmallMuted"));
    // Utilization is a percentage, so it is divided by 100 for the bar; red starts above 100, not
    // at it.
    text->addWidget(bar(RowValues::number(row, "utilization") / 100.0,
        RowValues::number(row, "utilization") > 100, 4, "budgetEntryBar"));
    line->addLayout(text, 1);
    line->addWidget(roundButton(QStringLiteral("✎"), "link", "budgetEdit",
        QStringLiteral("Edit Budget"), std::move(onEdit)));
    line->addWidget(roundButton(QStringLiteral("🗑"), "negative", "budgetDelete",
        QStringLiteral("Delete Budget"), std::move(onDelete)));
    fitHeight(entry);
    return entry;
}

QPushButton *BudgetEntries::summaryEntry(const Row &row)
{
    QPushButton *entry = entryFrame("budgetSummaryEntry");
    auto *column = new QVBoxLayout(entry);
    column->setContentsMargins(14, 12, 14, 12);
    auto *head = new QHBoxLayout;
    head->addWidget(iconTile(QStringLiteral("▦")));
    head->addWidget(entryLabel(accountName(row), "budgetSummaryName", "budgetName"), 1);
    column->addLayout(head);
    const bool over = isOverspent(row);
    // The variance shown is the row's stored "remaining" figure, not a subtraction done here.
    const double variance = RowValues::number(row, "remaining");
    const auto figure = [column](const QString &caption, const QString &value, const char *name,
                            const char *ink) {
        auto *line = new QHBoxLayout;
        line->addWidget(entryLabel(caption, "", "muted"));
        line->addStretch(1);
        line->addWidget(entryLabel(value, name, "strong", ink));
        column->addLayout(line);
    };
    figure(QStringLiteral("Budget:"), amount(RowValues::number(row, "budget")),
        "budgetSummaryBudget", "text");
    figure(QStringLiteral("Actual:"), amount(RowValues::number(row, "spent")),
        "budgetSummaryActual", "text");
    // The sign is tested on the Money value, so a variance of zero takes the positive tone.
    figure(QStringLiteral("Variance:"), amount(variance), "budgetSummaryVariance",
        entryTone(Money::fromDouble(variance).isNegative()));
    auto *shares = new QHBoxLayout;
    shares->addWidget(entryLabel(usedPercent(row) + QStringLiteral("% Used"), "budgetSummaryUsed",
        "strong", entryTone(over)));
    shares->addStretch(1);
    shares->addWidget(entryLabel(
        remainingPercent(row) + QStringLiteral("% Remaining"), "budgetSummaryRemaining", "muted"));
    column->addLayout(shares);
    const double budget = RowValues::number(row, "budget");
    // The test on the budget prevents a division by zero and leaves the bar empty. The length
    // comes from spent over budget, whereas the "% Used" text comes from the stored utilization.
    column->addWidget(bar(
        budget > 0 ? RowValues::number(row, "spent") / budget : 0, over, 8, "budgetSummaryBar"));
    fitHeight(entry);
    return entry;
}

} // namespace torvane
