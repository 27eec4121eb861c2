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
QWidget *sideBox(const QString &name, const QString &arrow, const QString &word, double amount,
    const QColor &color)
{
    auto *box = new QFrame;
    box->setObjectName(name);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 10px; }")
                           .arg(name, AnalysisStyle::rgba(color, 0.1)));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 12, 8);
    const QString style = QStringLiteral("color: %1; font-weight: 600;").arg(color.name());
    row->addWidget(AnalysisStyle::label(arrow + QLatin1Char(' ') + word, {}, style));
    row->addStretch(1);
    row->addWidget(
        AnalysisStyle::label(AnalysisStyle::money(amount), name + QStringLiteral("Amount"), style));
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
    if (figures.types().isEmpty())
        page->addWidget(AnalysisCard::emptyView("voucherEmpty", "🧾", "No Voucher Data Available",
            "Create vouchers to see detailed analysis by type", dark));
    for (const auto &type : figures.types())
        page->addWidget(typeCard(type, dark));
}

QWidget *AccountVoucherTab::distribution(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("voucherDistribution", "🥧", "Voucher Distribution",
        {.dark = dark, .tile = AnalysisStyle::kPurple});
    auto *chart = new AppChart;
    chart->setObjectName("voucherPie");
    chart->setMinimumHeight(260);
    chart->chart()->legend()->hide();
    const double total = figures.voucherTotal();
    QList<AppChart::Slice> slices;
    QStringList legend;
    for (const auto &type : figures.types()) {
        const QColor color = AnalysisStyle::voucherColor(type.type);
        slices.append({type.total().toDouble(), color,
            AccountAnalysisFigures::shareOf(type.total().toDouble(), total)});
        legend.append(QStringLiteral("<span style='color:%1'>●</span>&nbsp;%2")
                          .arg(color.name(), type.type.toHtmlEscaped()));
    }
    if (slices.isEmpty())
        chart->setEmpty(true, "No voucher data available");
    else
        chart->addDoughnut(slices, 0.4);
    card->body()->addWidget(chart);
    auto *legendLine = AnalysisStyle::markup(legend.join(QStringLiteral(" &nbsp;&nbsp;&nbsp; ")),
        "voucherLegend", QStringLiteral("color: %1;").arg(AnalysisCard::textColor(dark).name()));
    legendLine->setWordWrap(true);
    card->body()->addWidget(legendLine);
    return card;
}

QWidget *AccountVoucherTab::summary(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard(
        "voucherSummary", "📊", "Voucher Summary", {.dark = dark, .tile = AnalysisStyle::kBlue});
    const QList<AnalysisFigureRow::Figure> rows = {
        {"totalVouchers", "📃", "Total Vouchers", AnalysisStyle::count(figures.voucherCount()),
            AnalysisStyle::kBlue},
        {"totalAmount", "👛", "Total Amount", AnalysisStyle::money(figures.voucherTotal()),
            AnalysisStyle::kGreen},
        {"averageAmount", "📈", "Average Amount",
            AnalysisStyle::money(figures.averageVoucherAmount()), AnalysisStyle::kOrange},
        {"voucherTypes", "🗂", "Voucher Types", QString::number(figures.types().size()),
            AnalysisStyle::kPurple},
    };
    AnalysisFigureRow::addRows(card->body(), rows, {.dark = dark});
    return card;
}

QWidget *AccountVoucherTab::typeCard(const AccountAnalysisFigures::VoucherType &type, bool dark)
{
    const QColor color = AnalysisStyle::voucherColor(type.type);
    auto *card = new QFrame;
    card->setObjectName("voucherCard");
    card->setStyleSheet(AnalysisCard::frameStyle("voucherCard", dark, color));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto *top = new QHBoxLayout;
    auto *tile = AnalysisStyle::label(AnalysisStyle::voucherGlyph(type.type), {},
        QStringLiteral("background: %1; border-radius: 10px; font-size: 18px;").arg(color.name()));
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    top->addWidget(tile);
    auto *names = new QVBoxLayout;
    names->addWidget(AnalysisStyle::label(type.type, "voucherCardType",
        QStringLiteral("color: %1; font-size: 17px; font-weight: 700;")
            .arg(AnalysisCard::textColor(dark).name())));
    names->addWidget(
        AnalysisStyle::label(QStringLiteral("%1 transactions").arg(type.count), "voucherCardCount",
            QStringLiteral("color: %1; font-size: 12px;")
                .arg(AnalysisStyle::css(AnalysisCard::secondaryColor(dark)))));
    top->addLayout(names, 1);
    top->addWidget(
        AnalysisStyle::label(AnalysisStyle::money(type.total().toDouble()), "voucherCardTotal",
            QStringLiteral("background: %1; color: white; border-radius: 10px; padding: 4px 10px;"
                           " font-weight: 700;")
                .arg(color.name())));
    column->addLayout(top);
    auto *boxes = new QHBoxLayout;
    if (type.debit > Money())
        boxes->addWidget(
            sideBox("voucherDebit", "⬆", "Debit", type.debit.toDouble(), AnalysisStyle::kGreen), 1);
    if (type.credit > Money())
        boxes->addWidget(
            sideBox("voucherCredit", "⬇", "Credit", type.credit.toDouble(), AnalysisStyle::kRed),
            1);
    column->addLayout(boxes);
    return card;
}

} // namespace torvane
