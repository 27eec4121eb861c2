/*
 * Shows an account's entries by voucher type: a ring chart with a legend, a card of totals, and
 * below them one card per type. build() lays these out, and when there are no types an empty view
 * takes the place of the type cards. The list from types() drives the ring, the legend and the
 * cards, so all three follow the same order. AnalysisStyle::voucherColor() supplies the hue for a
 * type in each of them, which is how a reader matches a slice to its card.
 */
#include "ui/analytics/account_voucher_tab.h"

#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_figure_row.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_chart.h"

#include <QChart>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The debit or credit box of a type card.
QWidget *sideBox(
    const QString &name, const QString &arrow, const QString &word, double amount, bool debit)
{
    // The name is also the stem for the amount label: "voucherDebit" gives "voucherDebitAmount".
    // The flag decides both colours, green ground with the "positive" tone for debit, red with
    // "negative" for credit.
    auto *box = new QFrame;
    box->setObjectName(name);
    // The default ground is used here, a "wash" rather than the solid "fill" of the glyph tiles.
    // The frame has no look of its own, so applyTile gives it "analysisTile".
    AnalysisCard::applyTile(box, debit ? AnalysisStyle::green() : AnalysisStyle::red());
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 12, 8);
    const char *tone = debit ? "positive" : "negative";
    row->addWidget(AnalysisStyle::lookLabel(arrow + QLatin1Char(' ') + word, {}, "strong", tone));
    row->addStretch(1);
    row->addWidget(AnalysisStyle::lookLabel(
        AnalysisStyle::money(amount), name + QStringLiteral("Amount"), "strong", tone));
    return box;
}

} // namespace

AccountVoucherTab::AccountVoucherTab(QWidget *parent)
    : AnalysisTabPage(QStringLiteral("voucherTab"), parent)
{ }

void AccountVoucherTab::build(QVBoxLayout *page, const AccountAnalysisFigures &figures, bool dark)
{
    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(distribution(figures, dark), 1);
    top->addWidget(summary(figures, dark), 1);
    page->addLayout(top);
    // The two cards above stay in place even without types; the ring then shows its own empty
    // text. The loop below adds nothing in that case, so the empty view is the last thing on the
    // page.
    if (figures.types().isEmpty())
        page->addWidget(AnalysisCard::emptyView("voucherEmpty", "🧾", "No Voucher Data Available",
            "Create vouchers to see detailed analysis by type", dark));
    for (const auto &type : figures.types())
        page->addWidget(typeCard(type, dark));
}

QWidget *AccountVoucherTab::distribution(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("voucherDistribution", "🥧", "Voucher Distribution",
        {.dark = dark, .tile = AnalysisStyle::purple()});
    auto *chart = new AppChart;
    chart->setObjectName("voucherPie");
    chart->setMinimumHeight(260);
    chart->chart()->legend()->hide();
    // This is the whole against which each type's share is taken. It is read once, ahead of the
    // loop, so that all slices are measured against the same number.
    const double total = figures.voucherTotal();
    QList<AppChart::Slice> slices;
    auto *legend = new QWidget;
    legend->setObjectName("voucherLegend");
    auto *entries = new QHBoxLayout(legend);
    entries->setContentsMargins(0, 0, 0, 0);
    // One pass fills both the slices and the legend, which keeps their order and hues in step.
    // Splitting it would mean keeping two loops alike by hand.
    for (const auto &type : figures.types()) {
        const AppTheme::Role hue = AnalysisStyle::voucherColor(type.type);
        slices.append({type.total().toDouble(), hue,
            AccountAnalysisFigures::shareOf(type.total().toDouble(), total)});
        // The dot is painted as "ink", so it takes the ink variant of the hue, while the slice is
        // given the hue itself.
        QLabel *dot = AnalysisStyle::label(QStringLiteral("●"), {});
        AnalysisStyle::paint(dot, "ink", hue);
        entries->addWidget(dot);
        entries->addWidget(AnalysisStyle::lookLabel(type.type, {}, "text"));
        entries->addSpacing(12);
    }
    // The stretch takes up the spare width and keeps the entries together on the left.
    entries->addStretch(1);
    // The ring is drawn just when there is at least one slice; otherwise the chart is switched to
    // its empty state with a message.
    if (slices.isEmpty())
        chart->setEmpty(true, "No voucher data available");
    else
        chart->addDoughnut(slices, 0.4);
    card->body()->addWidget(chart);
    card->body()->addWidget(legend);
    return card;
}

QWidget *AccountVoucherTab::summary(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard(
        "voucherSummary", "📊", "Voucher Summary", {.dark = dark, .tile = AnalysisStyle::blue()});
    const QList<AnalysisFigureRow::Figure> rows = {
        {"totalVouchers", "📃", "Total Vouchers", AnalysisStyle::count(figures.voucherCount()),
            AnalysisStyle::blue()},
        {"totalAmount", "👛", "Total Amount", AnalysisStyle::money(figures.voucherTotal()),
            AnalysisStyle::green()},
        {"averageAmount", "📈", "Average Amount",
            AnalysisStyle::money(figures.averageVoucherAmount()), AnalysisStyle::orange()},
        {"voucherTypes", "🗂", "Voucher Types", QString::number(figures.types().size()),
            AnalysisStyle::purple()},
    };
    // Neither tint nor coloured values are asked for, so the colour of a row shows on its glyph
    // tile and the value keeps the card's text colour.
    AnalysisFigureRow::addRows(card->body(), rows, {.dark = dark});
    return card;
}

QWidget *AccountVoucherTab::typeCard(const AccountAnalysisFigures::VoucherType &type, bool dark)
{
    const AppTheme::Role color = AnalysisStyle::voucherColor(type.type);
    auto *card = new QFrame;
    // Each type's card and its inner labels carry the same object names, so a search by name has
    // to start from the card in question or collect all matches.
    card->setObjectName("voucherCard");
    AnalysisCard::applyFrame(card, color);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto *top = new QHBoxLayout;
    auto *tile
        = AnalysisStyle::lookLabel(AnalysisStyle::voucherGlyph(type.type), {}, "analysisTile");
    tile->setProperty("size", "large");
    // The solid "fill" matches the total badge on the right, which is painted in the same hue. The
    // look set by lookLabel stays as it is.
    AnalysisCard::applyTile(tile, color, "fill");
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    top->addWidget(tile);
    auto *names = new QVBoxLayout;
    names->addWidget(AnalysisStyle::lookLabel(type.type, "voucherCardType", "analysisHeading"));
    names->addWidget(AnalysisStyle::lookLabel(
        QStringLiteral("%1 transactions").arg(type.count), "voucherCardCount", "analysisLabel"));
    top->addLayout(names, 1);
    QLabel *total = AnalysisStyle::lookLabel(
        AnalysisStyle::money(type.total().toDouble()), "voucherCardTotal", "fillBadge");
    AnalysisStyle::paint(total, "fill", color);
    top->addWidget(total);
    column->addLayout(top);
    auto *boxes = new QHBoxLayout;
    // A side gets a box just when its amount is above a default Money(). With a debit of 500 and
    // no credit, the debit box alone takes the full width; with both present, the equal stretch
    // gives each half.
    if (type.debit > Money())
        boxes->addWidget(sideBox("voucherDebit", "⬆", "Debit", type.debit.toDouble(), true), 1);
    if (type.credit > Money())
        boxes->addWidget(sideBox("voucherCredit", "⬇", "Credit", type.credit.toDouble(), false), 1);
    column->addLayout(boxes);
    return card;
}

} // namespace torvane
