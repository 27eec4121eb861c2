/*
 * Shows how a report's total cost of goods sold is spread over its products. The report, filter,
 * sort key and direction are the tab's whole state: each setter stores its value and calls
 * rebuild, which makes the entire body anew from them. The static functions do the arithmetic, and
 * a product's share of the total decides whether the filter keeps it and which colour and icon its
 * card gets. The controls live inside the body they cause to be replaced, which is why rebuild
 * lets the old one die later.
 */
#include "ui/stock/stock_cogs_tab.h"

#include "core/number_text.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/stock/lazy_card_list.h"
#include "ui/stock/stock_dashboard_parts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

using Parts = StockDashboardParts;

// The first text is the key that keeps tests and the combo box stores as item data; the second is
// only what the user reads. The key "all" is not tested by name, it simply falls through.
const std::pair<const char *, const char *> kFilters[]
    = {{"all", "All"}, {"high", "High >20%"}, {"medium", "Medium 5-20%"}, {"low", "Low <5%"}};
// products tests for "name" and "percentage"; "cost" is its fallback, as is any unknown key.
const std::pair<const char *, const char *> kSorts[]
    = {{"cost", "Cost"}, {"name", "Name"}, {"percentage", "%"}};

// A missing key, or a value that is no number, counts as 0.
double cogsNumber(const Row &row, const char *key)
{
    return row.value(QString::fromLatin1(key)).toDouble();
}

// Taking the array by reference lets the compiler deduce its length, so lists of different sizes
// share this function.
template <size_t N>
QComboBox *choice(const std::pair<const char *, const char *> (&items)[N], const QString &current,
    const QString &objectName)
{
    auto *box = new QComboBox;
    box->setObjectName(objectName);
    for (const auto &[value, text] : items)
        box->addItem(QString::fromUtf8(text), QString::fromLatin1(value));
    // Selects by stored key, not by shown text. A key that is not in the list gives index -1,
    // which leaves the box with nothing selected.
    box->setCurrentIndex(box->findData(current));
    return box;
}

// A figure of the control strip: icon and label, the value in `color`, a grey caption.
QWidget *enhancedStat(const QString &label, const QString &value, const QString &icon,
    AppTheme::Role hue, const QString &caption, const QString &objectName)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setSpacing(2);
    auto *top = TextLook::label(icon + u' ' + label, TypeScale::Size::Small, "muted");
    column->addWidget(top);
    auto *figure = new GlyphLabel(value);
    figure->setObjectName(objectName);
    figure->setProperty("look", "stockFigure");
    Parts::paint(figure, "ink", hue);
    column->addWidget(figure);
    auto *note = new GlyphLabel(caption);
    // The caption's name is derived from the figure's, so cogsTotal has cogsTotalCaption below it.
    note->setObjectName(objectName + QStringLiteral("Caption"));
    TextLook::set(note, TypeScale::Size::Caption, "muted");
    column->addWidget(note);
    return box;
}

} // namespace

StockCogsTab::StockCogsTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("stockCogsTab"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
}

bool StockCogsTab::keeps(const QString &filter, double share)
{
    if (filter == u"high")
        return share >= 20;
    if (filter == u"medium")
        return share >= 5 && share < 20;
    if (filter == u"low")
        return share < 5;
    return true;
}

// The middle step starts at 10 here, not at 5 as in the medium filter. A product with a share of 7
// is therefore listed under medium but wears the success colour, and one with 12 wears the warning
// colour.
StockCogsTab::Band StockCogsTab::bandOf(double share)
{
    if (share >= 20)
        return {AppTheme::Role::NegativeFill, QStringLiteral("❗")};
    if (share >= 10)
        return {AppTheme::Role::WarningFill, QStringLiteral("📈")};
    return {AppTheme::Role::SuccessFill, QStringLiteral("📉")};
}

double StockCogsTab::marginOf(const Row &cogs)
{
    const double sales = cogsNumber(cogs, "totalSales");
    // Sales of 4,800 with costs of 3,000 give 1,800 / 4,800 × 100 = 37.5. Without positive sales
    // there is nothing to divide by, and the margin is 0.
    return sales > 0 ? (sales - cogsNumber(cogs, "totalCOGS")) / sales * 100 : 0.0;
}

// Works out each product's share, drops those the filter rejects, then sorts the rest. Shares are
// taken from the report's own total, not from the sum of the products kept, so filtering never
// changes a percentage.
QList<StockCogsTab::Product> StockCogsTab::products(
    const Row &cogs, const QString &filter, const QString &sortKey, bool ascending)
{
    const double total = cogsNumber(cogs, "totalCOGS");
    const Row perProduct = cogs.value(QStringLiteral("productCOGS")).toMap();
    QList<Product> out;
    for (auto it = perProduct.cbegin(); it != perProduct.cend(); ++it) {
        const double cost = it.value().toDouble();
        // A cost of 600 in a total of 3,000 is a share of 20. If the total is not positive every
        // share is 0, which puts all the products in the low group.
        const Product p {it.key(), cost, total > 0 ? cost / total * 100 : 0.0};
        if (keeps(filter, p.share))
            out.append(p);
    }
    // Always compares in ascending order; the direction is applied by the sort below. Names
    // compare by character code, so capitals come before small letters.
    const auto less = [&sortKey](const Product &a, const Product &b) {
        if (sortKey == u"name")
            return a.name < b.name;
        if (sortKey == u"percentage")
            return a.share < b.share;
        return a.cogs < b.cogs;
    };
    // Descending order swaps the arguments instead of negating the result. Negation would call
    // equal items less than each other, which breaks the ordering the sort requires. With the
    // swap, ties keep the map's order in both directions.
    std::stable_sort(out.begin(), out.end(),
        [&](const Product &a, const Product &b) { return ascending ? less(a, b) : less(b, a); });
    return out;
}

// Filter, sort key and direction are left as they are, so the user's choices survive a new report.
void StockCogsTab::setReport(const Row &cogs, bool loading)
{
    m_report = cogs;
    m_loading = loading;
    rebuild();
}

void StockCogsTab::setFilter(const QString &filter)
{
    m_filter = filter;
    rebuild();
}

void StockCogsTab::setSortKey(const QString &key)
{
    m_sortKey = key;
    rebuild();
}

void StockCogsTab::setAscending(bool ascending)
{
    m_ascending = ascending;
    rebuild();
}

void StockCogsTab::rebuild()
{
    // A choice made in the old body's controls rebuilds the tab: the old body goes later.
    if (m_body) {
        m_body->hide();
        // Without a parent the old body leaves the column at once, so it takes no room beside the
        // new one while it waits to be deleted.
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    m_column->addWidget(m_body);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    // The stored report is not touched while loading; the next setReport brings both the data and
    // the cleared flag.
    if (m_loading) {
        column->addWidget(Parts::busy());
        return;
    }
    // Counts the products before filtering, so the header can read 3/12 Products.
    const int total = int(m_report.value(QStringLiteral("productCOGS")).toMap().size());
    const QList<Product> shown = products(m_report, m_filter, m_sortKey, m_ascending);
    column->addWidget(
        Parts::headerBand(QStringLiteral("🧮"), QStringLiteral("Cost of Goods Sold Analysis"),
            QStringLiteral("Detailed breakdown of product costs"),
            QStringLiteral("%1/%2 Products").arg(shown.size()).arg(total),
            QStringLiteral("cogsCount")));
    // Tests the unfiltered count on purpose: when a filter hides every product the control strip
    // must still appear, or the user could not choose another filter.
    if (total == 0) {
        column->addWidget(Parts::emptyState(QStringLiteral("No COGS Data Available"),
                              QStringLiteral("Start adding products to see cost analysis")),
            1);
        return;
    }
    column->addWidget(controlStrip());
    auto *info = new QHBoxLayout;
    info->setContentsMargins(16, 0, 16, 0);
    auto *formula
        = new GlyphLabel(QStringLiteral("💡 COGS = Cost deducted when items sold • Formula: "
                                        "Sold Qty × Average Purchase Price"));
    TextLook::set(formula, TypeScale::Size::Small, "muted");
    info->addWidget(formula, 1);
    auto *more = new QPushButton(QStringLiteral("Learn More"));
    more->setObjectName(QStringLiteral("cogsLearnMore"));
    more->setFlat(true);
    connect(more, &QPushButton::clicked, this, [this] { showGuide(this); });
    info->addWidget(more);
    column->addLayout(info);
    // The list of products is captured by value, since cards may be asked for after rebuild has
    // returned. The position passed on is the place in the present filter and order, so the same
    // product can carry another rank after a change of sorting.
    column->addWidget(new LazyCardList(
                          int(shown.size()),
                          [this, shown](int i) { return productCard(shown.at(i), i + 1); }, m_body),
        1);
}

// Builds the two figures and the three controls afresh from the current state, so the controls
// need no updating when a setter runs.
QWidget *StockCogsTab::controlStrip()
{
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(16, 0, 16, 0);
    const double totalCogs = cogsNumber(m_report, "totalCOGS");
    // With sales of 4,800 and costs of 3,000 the figure is 1,800 and its caption reads 37.5%
    // margin. A profit of exactly 0 still takes the success colour.
    const double profit = cogsNumber(m_report, "totalSales") - totalCogs;
    row->addWidget(enhancedStat(QStringLiteral("Total COGS"),
        NumberText::thousandsRupees(totalCogs), QStringLiteral("👛"), AppTheme::Role::NegativeFill,
        QStringLiteral("Cost deducted"), QStringLiteral("cogsTotal")));
    row->addWidget(enhancedStat(QStringLiteral("Gross Profit"), NumberText::thousandsRupees(profit),
        QStringLiteral("🪙"),
        profit >= 0 ? AppTheme::Role::SuccessFill : AppTheme::Role::NegativeFill,
        QStringLiteral("%1% margin").arg(QString::number(marginOf(m_report), 'f', 1)),
        QStringLiteral("cogsProfit")));
    row->addStretch(1);
    auto *filter = choice(kFilters, m_filter, QStringLiteral("cogsFilter"));
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so setting
    // up the box cannot start another rebuild. The slot replaces the body that holds this very
    // box.
    connect(filter, &QComboBox::activated, this,
        [this, filter](int i) { setFilter(filter->itemData(i).toString()); });
    row->addWidget(filter);
    auto *sort = choice(kSorts, m_sortKey, QStringLiteral("cogsSort"));
    connect(sort, &QComboBox::activated, this,
        [this, sort](int i) { setSortKey(sort->itemData(i).toString()); });
    row->addWidget(sort);
    auto *direction = new QToolButton;
    direction->setObjectName(QStringLiteral("cogsDirection"));
    // Arrow and tooltip tell the present direction, not the one a click would switch to.
    direction->setText(m_ascending ? QStringLiteral("↑") : QStringLiteral("↓"));
    direction->setToolTip(m_ascending ? QStringLiteral("Ascending") : QStringLiteral("Descending"));
    direction->setAccessibleName(direction->toolTip());
    connect(direction, &QToolButton::clicked, this, [this] { setAscending(!m_ascending); });
    row->addWidget(direction);
    return strip;
}

// The band is worked out once from the share and colours the stripe, rank badge, chip, bar and
// cost, so all the parts of a card agree.
QWidget *StockCogsTab::productCard(const Product &product, int position)
{
    const Band band = bandOf(product.share);
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("cogsCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "stockBandCard");
    Parts::paint(card, "stripe", band.color);
    auto *row = new QHBoxLayout(card);
    row->addWidget(Parts::rankBadge(position, band.color));
    auto *middle = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    auto *name = new GlyphLabel(product.name);
    name->setObjectName(QStringLiteral("cardName"));
    TextLook::set(name, TypeScale::Size::Subtitle, "text", true);
    top->addWidget(name, 1);
    top->addWidget(new GlyphLabel(band.icon));
    middle->addLayout(top);
    auto *shareRow = new QHBoxLayout;
    shareRow->addWidget(
        Parts::chip(QStringLiteral("%1% of total").arg(QString::number(product.share, 'f', 1)),
            band.color, QStringLiteral("cardShare")));
    auto *bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("cardShareBar"));
    // The bar counts in tenths of a percent, for finer steps than whole percents would give.
    bar->setRange(0, 1000);
    // A share of 12.34 becomes 123. Clamping comes first because a progress bar ignores a value
    // outside its range, and a share below 0 or above 100 would then leave it unset.
    bar->setValue(int(std::clamp(product.share, 0.0, 100.0) * 10));
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    bar->setProperty("look", "stockShareBar");
    Parts::paint(bar, "hue", band.color);
    shareRow->addWidget(bar, 1);
    middle->addLayout(shareRow);
    row->addLayout(middle, 1);
    auto *right = new QVBoxLayout;
    auto *cost = new GlyphLabel(NumberText::thousandsRupees(product.cogs));
    cost->setObjectName(QStringLiteral("cardCogs"));
    cost->setAlignment(Qt::AlignRight);
    cost->setProperty("look", "stockCost");
    Parts::paint(cost, "ink", band.color);
    right->addWidget(cost);
    auto *caption = new GlyphLabel(QStringLiteral("COGS"));
    caption->setAlignment(Qt::AlignRight);
    TextLook::set(caption, TypeScale::Size::Caption, "muted");
    right->addWidget(caption);
    row->addLayout(right);
    return card;
}

BottomSheet *StockCogsTab::showGuide(QWidget *context)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("cogsGuide"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 16);
    auto *title = new GlyphLabel(QStringLiteral("❔ COGS Guide"));
    TextLook::set(title, TypeScale::Size::Title, "text", true);
    column->addWidget(title);
    // The flag marks the lines drawn as headings. The texts hold rupee signs and bullets, so they
    // are read as UTF-8 below.
    const std::pair<const char *, bool> lines[] = {
        {"What is COGS?", true},
        {"COGS (Cost of Goods Sold) is the cost deducted from your stock when items are sold.",
            false},
        {"Example:", true},
        {"• Purchase: 100 units at ₹50 each = ₹5,000", false},
        {"• Sale: 60 units at ₹80 each = ₹4,800 (revenue)", false},
        {"• COGS: 60 × ₹50 = ₹3,000 (cost deducted)", false},
        {"• Gross Profit: ₹4,800 - ₹3,000 = ₹1,800", false},
        {"Key Points:", true},
        {"• COGS uses average purchase price, not sale price", false},
        {"• Higher COGS = Lower profit margin", false},
        {"• Track COGS to understand true profitability", false},
    };
    auto *text = new QWidget;
    auto *textColumn = new QVBoxLayout(text);
    for (const auto &[line, bold] : lines) {
        auto *label = new GlyphLabel(QString::fromUtf8(line));
        label->setObjectName(QStringLiteral("guideLine"));
        // Lets long lines fold to the sheet's width instead of forcing the content wider.
        label->setWordWrap(true);
        if (bold)
            label->setProperty("look", "guideHeading");
        textColumn->addWidget(label);
    }
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(text);
    column->addWidget(scroll, 1);
    auto *done = new QPushButton(QStringLiteral("Got it!"));
    done->setObjectName(QStringLiteral("cogsGuideDone"));
    done->setFlat(true);
    // The sheet does not exist yet when the button is connected, so it is looked up at the click.
    // The button is also the connection's context, which ends the connection along with it.
    QObject::connect(done, &QPushButton::clicked, done, [done] {
        if (BottomSheet *sheet = BottomSheet::of(done))
            sheet->finish(QVariant());
    });
    column->addWidget(done, 0, Qt::AlignRight);
    // The minimum width of 460 stays below the sheet's maximum of 520, so both limits can hold.
    content->setMinimumSize(460, 420);
    return BottomSheet::open(context, content,
        {.dismissible = true,
            .placement = BottomSheet::Placement::Center,
            .maxWidth = 520,
            .cornerRadius = 16});
}

} // namespace torvane
