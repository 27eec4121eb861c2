#include "ui/reports/profit_loss_look.h"

#include "core/number_text.h"

#include "ui/analytics/analysis_style.h"
#include "ui/ledgers/ledger_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

QString ProfitLossLook::plain(Money amount)
{
    return NumberText::rupees(amount.toDouble());
}

QString ProfitLossLook::signedForm(Money amount)
{
    return NumberText::rupeesMinusFirst(amount.toDouble());
}

QColor ProfitLossLook::resultColor(Money amount)
{
    return amount.isNegative() ? kResultRed : kResultGreen;
}

QFrame *ProfitLossLook::card(const QString &objectName)
{
    return LedgerStyle::card(objectName);
}

QWidget *ProfitLossLook::band(const QString &title, const QColor &color)
{
    auto *band = new QFrame;
    band->setObjectName("plBand");
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(
        QStringLiteral("#plBand { background: %1; border-radius: 6px; } QLabel { color: white;"
                       " font-weight: bold; }")
            .arg(color.name()));
    auto *line = new QHBoxLayout(band);
    line->setContentsMargins(12, 6, 12, 6);
    auto *name = new QLabel(title);
    name->setObjectName("plBandTitle");
    line->addWidget(name);
    line->addStretch(1);
    line->addWidget(new QLabel(QStringLiteral("Amount (₹)")));
    return band;
}

QPushButton *ProfitLossLook::row(
    const QString &glyph, const QString &name, const QString &amount, bool opens)
{
    auto *row = new QPushButton;
    row->setObjectName("plRow");
    row->setProperty("rowName", name);
    row->setAccessibleName(name + QStringLiteral(" ") + amount);
    row->setFlat(true);
    row->setFocusPolicy(opens ? Qt::StrongFocus : Qt::NoFocus);
    row->setCursor(opens ? Qt::PointingHandCursor : Qt::ArrowCursor);
    row->setMinimumHeight(34);
    row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; }"
                                      " QPushButton:hover { background: #F1F5F9; }"
                                      " QLabel { color: #1F2937; }"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(8, 4, 8, 4);
    const auto add = [line](const QString &text, const char *objectName, int stretch) {
        auto *label = new QLabel(text);
        label->setObjectName(QLatin1String(objectName));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(label, stretch);
        return label;
    };
    if (!glyph.isEmpty())
        add(glyph, "plRowGlyph", 0);
    add(name, "plRowName", 1);
    add(amount, "plRowAmount", 0)->setStyleSheet(QStringLiteral("font-family: monospace;"));
    if (opens)
        add(QStringLiteral("›"), "plRowArrow", 0);
    return row;
}

QWidget *ProfitLossLook::tile(
    const QString &caption, const QString &value, const QColor &color, const QString &objectName)
{
    auto *tile = new QFrame;
    tile->setObjectName(objectName + QStringLiteral("Tile"));
    tile->setAttribute(Qt::WA_StyledBackground);
    tile->setStyleSheet(QStringLiteral("#%1Tile { background: %2; border-radius: 10px; }")
                            .arg(objectName, AnalysisStyle::rgba(color, 0.08)));
    auto *column = new QVBoxLayout(tile);
    auto *title = new QLabel(caption);
    title->setObjectName(objectName + QStringLiteral("Caption"));
    title->setStyleSheet(QStringLiteral("color: #6B7280;"));
    auto *figure = new QLabel(value);
    figure->setObjectName(objectName);
    figure->setStyleSheet(QStringLiteral("color: %1; font-size: 20px; font-weight: bold;"
                                         " font-family: monospace;")
                              .arg(color.name()));
    column->addWidget(title);
    column->addWidget(figure);
    return tile;
}

QLabel *ProfitLossLook::heading(const QString &text, const QString &objectName)
{
    return AnalysisStyle::label(
        text, objectName, QStringLiteral("font-size: 16px; font-weight: bold; color: #1F2937;"));
}

} // namespace torvane
