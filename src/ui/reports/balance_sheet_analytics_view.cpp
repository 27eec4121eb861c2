#include "ui/reports/balance_sheet_analytics_view.h"

#include "core/number_text.h"
#include "ui/foundation/clear_layout.h"
#include "ui/reports/balance_sheet_analytics.h"
#include "ui/reports/balance_sheet_look.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

using Look = BalanceSheetLook;

// A frame with a border of `color` over a faint tint of it.
QFrame *tinted(const QString &objectName, const QColor &color, int border, int radius)
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    QColor tint = color;
    tint.setAlphaF(0.08);
    frame->setStyleSheet(QStringLiteral("#%1 { border: %2px solid %3; border-radius: %4px; "
                                        "background: %5; }")
                             .arg(objectName)
                             .arg(border)
                             .arg(Look::css(color))
                             .arg(radius)
                             .arg(Look::css(tint)));
    return frame;
}

QLabel *text(const QString &content, const QString &style, const QString &objectName = {})
{
    auto *label = new QLabel(content);
    label->setStyleSheet(style);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

QString colored(const QColor &color, const QString &more = {})
{
    return QStringLiteral("color: %1; %2").arg(Look::css(color), more);
}

QWidget *banner()
{
    QFrame *frame = Look::card("bsAnalyticsBanner");
    frame->setStyleSheet(QStringLiteral("#bsAnalyticsBanner { border-radius: 12px; background: "
                                        "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #2563EB, "
                                        "stop:1 #1E40AF); }"));
    auto *column = new QVBoxLayout(frame);
    auto *top = new QHBoxLayout;
    top->addWidget(text(QStringLiteral("📊"), QStringLiteral("font-size: 22px;")));
    top->addWidget(text(QStringLiteral("Financial Analytics Dashboard"),
                       QStringLiteral("color: white; font-size: 20px; font-weight: bold;")),
        1);
    top->addWidget(text(QStringLiteral("LIVE"),
        QStringLiteral("color: white; background: rgba(255, 255, 255, 50); border-radius: 8px; "
                       "padding: 2px 10px; font-weight: bold;")));
    column->addLayout(top);
    column->addWidget(text(QStringLiteral("Real-time Balance Sheet Intelligence & Performance "
                                          "Metrics"),
        QStringLiteral("color: rgba(255, 255, 255, 220);")));
    return frame;
}

QWidget *metricCard(const QString &title, const QString &value, const QColor &color,
    const QString &icon, const QString &objectName)
{
    QFrame *frame = Look::card(objectName + QStringLiteral("Card"));
    auto *column = new QVBoxLayout(frame);
    for (QLabel *label : {text(icon, QStringLiteral("font-size: 26px;")),
             text(title, QStringLiteral("color: #6B7280;")),
             text(value,
                 colored(color,
                     QStringLiteral("font-size: 20px; font-weight: bold; "
                                    "font-family: monospace;")),
                 objectName)}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    return frame;
}

// A labelled bar: the share of `part` in `whole`, its text uncapped, its fill clipped at the
// track's end.
QWidget *shareBar(
    const QString &label, const QColor &color, double part, double whole, const QString &objectName)
{
    const double share = BalanceSheetAnalytics::share(part, whole);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 4);
    auto *line = new QHBoxLayout;
    line->addWidget(text(label, QStringLiteral("font-size: 13px;")), 1);
    line->addWidget(text(QString::number(share, 'f', 1) + QLatin1Char('%'),
        colored(color, QStringLiteral("font-weight: bold;")), objectName));
    column->addLayout(line);
    auto *bar = new QProgressBar;
    bar->setObjectName(objectName + QStringLiteral("Bar"));
    bar->setRange(0, 1000);
    bar->setValue(int(std::lround(std::min(share, 100.0) * 10)));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    QColor faded = color;
    faded.setAlphaF(0.7);
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: #E5E7EB; border: none; "
                                      "border-radius: 4px; } QProgressBar::chunk { "
                                      "border-radius: 4px; background: qlineargradient(x1:0, "
                                      "y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); }")
                           .arg(Look::css(color), Look::css(faded)));
    column->addWidget(bar);
    return box;
}

QWidget *sideBox(const QString &title, const QColor &color, const QString &icon, double amount,
    const QString &objectName)
{
    QFrame *frame = tinted(objectName + QStringLiteral("Box"), color, 2, 12);
    auto *column = new QVBoxLayout(frame);
    auto *top = new QHBoxLayout;
    top->addWidget(text(icon, colored(color)));
    top->addWidget(text(title, colored(color, QStringLiteral("font-weight: bold;"))), 1);
    column->addLayout(top);
    column->addWidget(text(NumberText::rupees(std::fabs(amount)),
        colored(color,
            QStringLiteral("font-size: 22px; font-weight: bold; font-family: "
                           "monospace;")),
        objectName));
    return frame;
}

// A verdict tile; `none` names why a ratio without a denominator has no verdict.
QWidget *verdict(const QString &title, const QString &good, const QString &bad, bool isGood,
    const QString &name, const QString &none = {})
{
    const QColor color = !none.isEmpty() ? Look::blue : isGood ? Look::green : Look::red;
    const QString glyph = !none.isEmpty() ? QStringLiteral("ℹ")
        : isGood                          ? QStringLiteral("✔")
                                          : QStringLiteral("⚠");
    QFrame *frame = tinted(name + QStringLiteral("Tile"), color, 1, 10);
    auto *column = new QVBoxLayout(frame);
    for (QLabel *label :
        {text(glyph, colored(color)), text(title, QStringLiteral("font-weight: bold;")),
            text(!none.isEmpty() ? none
                    : isGood     ? good
                                 : bad,
                colored(color, QStringLiteral("font-weight: bold;")), name)}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    return frame;
}

QLabel *cardTitle(const QString &icon, const QString &title)
{
    return text(
        icon + QStringLiteral("  ") + title, QStringLiteral("font-size: 16px; font-weight: bold;"));
}

} // namespace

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
    clearLayout(m_column);
    const BalanceSheetAnalytics a(sheet);
    m_column->addWidget(banner());

    auto *metrics = new QHBoxLayout;
    metrics->addWidget(
        metricCard(QStringLiteral("Liquidity Ratio"),
            a.liquidity ? NumberText::twoDecimals(*a.liquidity) : QStringLiteral("—"),
            !a.liquidity     ? Look::blue
                : a.liquid() ? Look::green
                             : Look::red,
            QStringLiteral("💧"), QStringLiteral("bsLiquidityRatio")),
        1);
    metrics->addWidget(
        metricCard(QStringLiteral("Debt-to-Equity"), NumberText::twoDecimals(a.debtToEquity),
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
    left->addWidget(shareBar(QStringLiteral("Fixed Assets"), Look::blue,
        sheet.fixedAssets.toDouble(), std::fabs(assets), QStringLiteral("bsShareFixedAssets")));
    left->addWidget(
        shareBar(QStringLiteral("Current Assets"), Look::cyan, sheet.totalCurrentAssets.toDouble(),
            std::fabs(assets), QStringLiteral("bsShareCurrentAssets")));
    if (sheet.profit.isNegative())
        left->addWidget(shareBar(QStringLiteral("Loss"), Look::red, profit, std::fabs(assets),
            QStringLiteral("bsShareLoss")));
    left->addStretch();
    auto *equals = text(QStringLiteral("="),
        QStringLiteral("color: white; background: #10B981; border-radius: 20px; font-size: 20px; "
                       "font-weight: bold;"));
    equals->setFixedSize(40, 40);
    equals->setAlignment(Qt::AlignCenter);
    auto *right = new QVBoxLayout;
    right->addWidget(sideBox(QStringLiteral("LIABILITIES + EQUITY"), Look::orange,
        QStringLiteral("👛"), liabilities, QStringLiteral("bsAnalyticsLiabilities")));
    right->addWidget(shareBar(QStringLiteral("Capital Account"), Look::purple, a.equity,
        liabilities, QStringLiteral("bsShareCapital")));
    right->addWidget(shareBar(QStringLiteral("Current Liabilities"), Look::red,
        sheet.totalCurrentLiabilities.toDouble(), liabilities,
        QStringLiteral("bsShareCurrentLiabilities")));
    if (sheet.profit > Money())
        right->addWidget(shareBar(QStringLiteral("Profit"), Look::green, profit, liabilities,
            QStringLiteral("bsShareProfit")));
    right->addStretch();
    sides->addLayout(left, 1);
    sides->addWidget(equals, 0, Qt::AlignVCenter);
    sides->addLayout(right, 1);
    compositionColumn->addLayout(sides);
    m_column->addWidget(composition);

    QFrame *health = Look::card("bsHealthCard");
    auto *healthColumn = new QVBoxLayout(health);
    healthColumn->addWidget(cardTitle(QStringLiteral("♥"), "Financial Health Score"));
    auto *tiles = new QHBoxLayout;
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
    m_column->addStretch();
}

} // namespace torvane
