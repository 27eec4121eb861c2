/*
 * Shows a stock movement report as two pages of summary cards above a list of product cards.
 * setReport rebuilds everything under m_body: it reads the rows, totals them with totalsOf, sorts
 * them by net movement, then adds the pager and the panel. bandOf picks the label, colour and icon
 * of each product card from its net movement. The chosen page lives in m_page, outside the rebuilt
 * widgets, so a new report opens on the page the user left. While loading there is no pager, and
 * showPage only remembers the page.
 */
#include "ui/stock/stock_movement_tab.h"

#include "core/number_text.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/stock/lazy_card_list.h"
#include "ui/stock/stock_dashboard_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

using Parts = StockDashboardParts;

// Fills under white text, alike in both looks.
constexpr AppTheme::Role kMovementGreen = AppTheme::Role::SuccessFill;
constexpr AppTheme::Role kMovementRed = AppTheme::Role::NegativeFill;
constexpr AppTheme::Role kMovementBlue = AppTheme::Role::Accent;
constexpr AppTheme::Role kMovementOrange = AppTheme::Role::WarningFill;
constexpr AppTheme::Role kMovementPurple = AppTheme::Role::PurpleFill;

// A missing key or a value that is not a number reads as 0, so an incomplete row still gets a card
// and adds nothing to the sums.
double movementNumber(const Row &row, const char *key)
{
    return row.value(QString::fromLatin1(key)).toDouble();
}

QString kgs(double quantity, int decimals)
{
    return NumberText::thousands(quantity, decimals) + QStringLiteral(" KGS");
}

// One coloured card of the pager. The value comes in already formatted, so the same card serves
// both weights and plain counts. The hue must be one that carries white text, since the card is
// grounded in a sweep of it.
QWidget *summaryCard(const QString &title, const QString &value, const QString &icon,
    AppTheme::Role hue, const QString &caption, const QString &objectName)
{
    auto *card = new QWidget;
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "stockSummary");
    Parts::sweep(card, hue);
    auto *column = new QVBoxLayout(card);
    auto *top = new QHBoxLayout;
    auto *mark = new GlyphLabel(icon);
    TextLook::set(mark, TypeScale::Size::Title, "onFill");
    top->addWidget(mark);
    top->addStretch(1);
    auto *chart = new GlyphLabel(QStringLiteral("▤"));
    chart->setProperty("look", "heroNote");
    top->addWidget(chart);
    column->addLayout(top);
    auto *figure = new GlyphLabel(value);
    figure->setObjectName(QStringLiteral("summaryValue"));
    TextLook::set(figure, TypeScale::Size::Headline, "onFill", true);
    column->addWidget(figure);
    auto *heading = new GlyphLabel(title);
    TextLook::set(heading, TypeScale::Size::Small, "onFill");
    // Set on its own because the TextLook call above asks for no bold; it gives the title a weight
    // between the caption and the figure.
    heading->setProperty("textWeight", "600");
    column->addWidget(heading);
    auto *note = new GlyphLabel(caption);
    note->setObjectName(QStringLiteral("summaryCaption"));
    note->setProperty("look", "fillCaption");
    column->addWidget(note);
    return card;
}

} // namespace

StockMovementTab::StockMovementTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("stockMovementTab"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
}

// Bands a net movement in KGS; the first test that holds wins. The edges fall to the milder band:
// 50 is "Positive" and 50.1 "High Inflow", -50 is "Negative" and -50.1 "High Outflow". A net of
// exactly 0 is not above 0, so it lands in "Negative".
StockMovementTab::Band StockMovementTab::bandOf(double x)
{
    if (x > 50)
        return {QStringLiteral("High Inflow"), kMovementGreen, QStringLiteral("📈")};
    if (x > 0)
        return {QStringLiteral("Positive"), kMovementBlue, QStringLiteral("↑")};
    if (x >= -50)
        return {QStringLiteral("Negative"), kMovementOrange, QStringLiteral("↓")};
    return {QStringLiteral("High Outflow"), kMovementRed, QStringLiteral("📉")};
}

// Sums the rows of the report. The product count is the number of rows, so it relies on the report
// giving one row per product.
StockMovementTab::Totals StockMovementTab::totalsOf(const QList<Row> &entries)
{
    Totals t;
    for (const Row &entry : entries) {
        t.in += movementNumber(entry, "totalIn");
        t.out += movementNumber(entry, "totalOut");
        t.movements += entry.value(QStringLiteral("transactionCount")).toLongLong();
    }
    // Taken from the two sums, not from the rows' own "netMovement", which the sorting and the
    // cards use. With 120 in and 45.5 out the net is 74.5.
    t.net = t.in - t.out;
    t.products = int(entries.size());
    return t;
}

// Movements per product with one decimal: 7 movements of 2 products give "3.5". Without products
// it gives "0.0" instead of dividing by zero.
QString StockMovementTab::averageText(const Totals &totals)
{
    return QString::number(
        totals.products > 0 ? double(totals.movements) / totals.products : 0.0, 'f', 1);
}

void StockMovementTab::showPage(int page)
{
    // Clamped to the two pages, so stepping back from the first or on from the second stays where
    // it is: from page 1, "›" asks for 2 and gets 1.
    m_page = std::clamp(page, 0, 1);
    // m_pages is null while the tab shows its loading state; summaryPager applies the remembered
    // page later.
    if (m_pages)
        m_pages->setCurrentIndex(m_page);
}

int StockMovementTab::currentPage() const
{
    return m_page;
}

void StockMovementTab::setReport(const Row &movement, bool loading)
{
    // Deleting the body takes its children along, the page stack among them, so m_pages must be
    // cleared at once or showPage would reach a destroyed widget.
    delete m_body;
    m_pages = nullptr;
    m_body = new QWidget(this);
    m_column->addWidget(m_body);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    if (loading) {
        column->addWidget(Parts::busy());
        return;
    }
    QList<Row> entries;
    // A report without "movements" yields an empty list, which leads to zero totals and the empty
    // state below.
    for (const QVariant &entry : movement.value(QStringLiteral("movements")).toList())
        entries.append(entry.toMap());
    const Totals totals = totalsOf(entries);
    // Largest net gain first, largest loss last: nets of 30, -5 and 80 come out as 80, 30, -5. The
    // sort is stable, so products with equal nets keep the report's order.
    std::stable_sort(entries.begin(), entries.end(), [](const Row &a, const Row &b) {
        return movementNumber(a, "netMovement") > movementNumber(b, "netMovement");
    });
    // Added before the test for rows, so an empty report still shows the summary cards, with
    // zeros.
    column->addWidget(summaryPager(totals));

    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("movementPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty("look", "dashboardCard");
    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(
        Parts::headerBand(QStringLiteral("⇄"), QStringLiteral("Stock Movement Analysis"),
            QStringLiteral("Track inventory flow and transactions"),
            QStringLiteral("%1 Products").arg(totals.products), QStringLiteral("movementCount")));
    if (entries.isEmpty()) {
        inner->addWidget(Parts::emptyState(QStringLiteral("No Movement Data"),
                             QStringLiteral("Stock movements will appear here")),
            1);
    } else {
        auto *strip = new QHBoxLayout;
        strip->setContentsMargins(16, 0, 16, 0);
        strip->addWidget(
            Parts::quickStat(QStringLiteral("Active Products"), QString::number(totals.products),
                QStringLiteral("📦"), QStringLiteral("statActiveProducts")));
        strip->addWidget(Parts::quickStat(QStringLiteral("Avg Transactions"), averageText(totals),
            QStringLiteral("📊"), QStringLiteral("statAvgTransactions")));
        strip->addStretch(1);
        strip->addWidget(Parts::orderNote(QStringLiteral("By Net Movement")));
        inner->addLayout(strip);
        // The builder holds its own copy of the sorted rows, because the local list is gone once
        // setReport returns. Index i therefore refers to the sorted order, not to that of the
        // report.
        inner->addWidget(new LazyCardList(
                             int(entries.size()),
                             [this, entries](int i) { return movementCard(entries.at(i)); }, panel),
            1);
    }
    column->addWidget(panel, 1);
}

// Builds the two pages of paired cards with an arrow button on each side, and sets m_pages for
// showPage. The totals are read only while building; the buttons' handlers capture just the tab.
QWidget *StockMovementTab::summaryPager(const Totals &t)
{
    auto *pager = new QWidget;
    pager->setFixedHeight(140);
    auto *row = new QHBoxLayout(pager);
    row->setContentsMargins(0, 0, 0, 0);
    auto *previous = new QToolButton;
    previous->setObjectName(QStringLiteral("movementPagePrevious"));
    previous->setText(QStringLiteral("‹"));
    auto *next = new QToolButton;
    next->setObjectName(QStringLiteral("movementPageNext"));
    next->setText(QStringLiteral("›"));
    m_pages = new QStackedWidget;
    // A net of 0 counts as a gain here, so the card reads "Net Gain", while bandOf calls a product
    // with the same net "Negative".
    const bool gain = t.net >= 0;
    // The cards have no parent yet; each gets one when the loop below adds it to its page's
    // layout, so a card listed here must also be added there.
    const QList<QList<QWidget *>> pages {
        {summaryCard(QStringLiteral("Total Inflow"), kgs(t.in, 2), QStringLiteral("↓"),
             kMovementGreen, QStringLiteral("Stock Added"), QStringLiteral("inflowCard")),
            summaryCard(QStringLiteral("Total Outflow"), kgs(t.out, 2), QStringLiteral("↑"),
                kMovementRed, QStringLiteral("Stock Removed"), QStringLiteral("outflowCard"))},
        {summaryCard(QStringLiteral("Net Movement"), kgs(t.net, 2),
             gain ? QStringLiteral("📈") : QStringLiteral("📉"),
             gain ? kMovementBlue : kMovementOrange,
             gain ? QStringLiteral("Net Gain") : QStringLiteral("Net Loss"),
             QStringLiteral("netCard")),
            summaryCard(QStringLiteral("Transactions"), QString::number(t.movements),
                QStringLiteral("⇅"), kMovementPurple, QStringLiteral("Total Count"),
                QStringLiteral("transactionsCard"))}};
    for (const auto &cards : pages) {
        auto *page = new QWidget;
        auto *pair = new QHBoxLayout(page);
        pair->setContentsMargins(0, 0, 0, 0);
        for (QWidget *card : cards)
            pair->addWidget(card, 1);
        m_pages->addWidget(page);
    }
    // A new stack starts at its first page, so the page chosen before the rebuild is restored
    // here.
    m_pages->setCurrentIndex(m_page);
    // Both arrows go through showPage, which keeps m_page and the stack in step; setting the
    // stack's index directly would lose the page at the next report.
    connect(previous, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    row->addWidget(previous);
    row->addWidget(m_pages, 1);
    row->addWidget(next);
    return pager;
}

// Builds one product's card from its row: mark, name, band and net amount on top, the three detail
// figures below. The report's own net movement decides the band, which then colours the stripe,
// the mark, the chip and the amount alike.
QWidget *StockMovementTab::movementCard(const Row &entry)
{
    const double net = movementNumber(entry, "netMovement");
    const Band band = bandOf(net);
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("movementCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "stockBandCard");
    Parts::paint(card, "stripe", band.color);
    auto *column = new QVBoxLayout(card);
    auto *top = new QHBoxLayout;
    auto *mark = new GlyphLabel(band.icon);
    mark->setFixedSize(40, 40);
    mark->setAlignment(Qt::AlignCenter);
    mark->setProperty("look", "stockMark");
    Parts::sweep(mark, band.color);
    top->addWidget(mark);
    auto *titles = new QVBoxLayout;
    auto *name = new GlyphLabel(entry.value(QStringLiteral("productName")).toString());
    name->setObjectName(QStringLiteral("cardName"));
    TextLook::set(name, TypeScale::Size::Subtitle, "text", true);
    titles->addWidget(name);
    auto *chipRow = new QHBoxLayout;
    chipRow->addWidget(Parts::chip(band.label, band.color, QStringLiteral("cardBand")));
    // Takes the spare width, so the chip stays as wide as its text.
    chipRow->addStretch(1);
    titles->addLayout(chipRow);
    top->addLayout(titles, 1);
    auto *right = new QVBoxLayout;
    // Shown without its sign; the band's label, icon and colour carry the direction. A net of
    // -62.5 appears as 62.5 KGS in a card marked "High Outflow".
    auto *size = new GlyphLabel(kgs(std::fabs(net), 1));
    size->setObjectName(QStringLiteral("cardNet"));
    size->setAlignment(Qt::AlignRight);
    size->setProperty("look", "stockCost");
    // As "ink", the band's colour is turned into its text role, whereas the stripe above takes the
    // fill hue itself.
    Parts::paint(size, "ink", band.color);
    right->addWidget(size);
    auto *caption = new GlyphLabel(QStringLiteral("Net Movement"));
    caption->setAlignment(Qt::AlignRight);
    TextLook::set(caption, TypeScale::Size::Caption, "muted");
    right->addWidget(caption);
    top->addLayout(right);
    column->addLayout(top);
    auto *details = new QHBoxLayout;
    // The detail figures keep fixed colours, whatever the band: green for inflow, red for outflow,
    // blue for the count. Weights have one decimal here and two in the summary cards, so rounded
    // cards need not add up to the totals shown.
    details->addWidget(
        Parts::compactDetail(QStringLiteral("Inflow"), kgs(movementNumber(entry, "totalIn"), 1),
            QStringLiteral("↓"), kMovementGreen, QStringLiteral("cardIn")));
    details->addWidget(Parts::rule());
    details->addWidget(
        Parts::compactDetail(QStringLiteral("Outflow"), kgs(movementNumber(entry, "totalOut"), 1),
            QStringLiteral("↑"), kMovementRed, QStringLiteral("cardOut")));
    details->addWidget(Parts::rule());
    details->addWidget(Parts::compactDetail(QStringLiteral("Transactions"),
        QString::number(entry.value(QStringLiteral("transactionCount")).toLongLong()),
        QStringLiteral("🧾"), kMovementBlue, QStringLiteral("cardMovements")));
    column->addLayout(details);
    return card;
}

} // namespace torvane
