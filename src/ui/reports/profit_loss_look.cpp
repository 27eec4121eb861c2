/*
 * Builds the small pieces the profit-and-loss views are assembled from, each as a new widget
 * without a parent that the caller must put into a layout. Styling is not set here: the builders
 * attach object names and dynamic properties such as "look", "hue" and "ink", and the
 * application's sheet has to match them. The functions hold no state, so calls can come in any
 * order.
 */
#include "ui/reports/profit_loss_look.h"

#include "core/number_text.h"

#include "ui/analytics/analysis_style.h"
#include "ui/foundation/glyph_label.h"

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

ProfitLossLook::Hue ProfitLossLook::resultColor(Money amount)
{
    return amount.isNegative() ? kResultRed : kResultGreen;
}

QFrame *ProfitLossLook::card(const QString &objectName)
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setProperty("look", "card");
    return frame;
}

QWidget *ProfitLossLook::band(const QString &title, const Hue &color)
{
    auto *band = new QFrame;
    band->setObjectName("plBand");
    band->setAttribute(Qt::WA_StyledBackground);
    band->setProperty("look", "plBand");
    band->setProperty("hue", color.tone);
    auto *line = new QHBoxLayout(band);
    line->setContentsMargins(12, 6, 12, 6);
    auto *name = new GlyphLabel(title);
    name->setObjectName("plBandTitle");
    line->addWidget(name);
    line->addStretch(1);
    line->addWidget(new GlyphLabel(QStringLiteral("Amount (₹)")));
    return band;
}

QPushButton *ProfitLossLook::row(
    const QString &glyph, const QString &name, const QString &amount, bool opens)
{
    auto *row = new QPushButton;
    row->setObjectName("plRow");
    row->setProperty("rowName", name);
    // The button has no text of its own, as its content sits in child labels, so a screen reader
    // needs the name and amount given here.
    row->setAccessibleName(name + QStringLiteral(" ") + amount);
    row->setFlat(true);
    // A row that opens nothing is still a button, but it takes no focus and shows the plain arrow
    // cursor.
    row->setFocusPolicy(opens ? Qt::StrongFocus : Qt::NoFocus);
    row->setCursor(opens ? Qt::PointingHandCursor : Qt::ArrowCursor);
    row->setMinimumHeight(34);
    row->setProperty("look", "plRow");
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(8, 4, 8, 4);
    // Returns the label so that a caller can add further properties, as the amount does. Only the
    // name is added with stretch 1, so it takes the spare width and pushes the amount to the right
    // edge.
    const auto add = [line](const QString &text, const char *objectName, int stretch) {
        auto *label = new GlyphLabel(text);
        label->setObjectName(QLatin1String(objectName));
        // The labels cover the button, so without this a click on the text would land on a label.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setProperty("ink", "text");
        line->addWidget(label, stretch);
        return label;
    };
    if (!glyph.isEmpty())
        add(glyph, "plRowGlyph", 0);
    add(name, "plRowName", 1);
    add(amount, "plRowAmount", 0)->setProperty("look", "bsMono");
    if (opens)
        add(QStringLiteral("›"), "plRowArrow", 0);
    return row;
}

QWidget *ProfitLossLook::tile(
    const QString &caption, const QString &value, const Hue &color, const QString &objectName)
{
    auto *tile = new QFrame;
    // The one name yields three: "plNetProfit" names the figure, "plNetProfitTile" the frame and
    // "plNetProfitCaption" the caption.
    tile->setObjectName(objectName + QStringLiteral("Tile"));
    tile->setAttribute(Qt::WA_StyledBackground);
    tile->setProperty("look", "plTile");
    tile->setProperty("hue", color.tone);
    auto *column = new QVBoxLayout(tile);
    auto *title = new GlyphLabel(caption);
    title->setObjectName(objectName + QStringLiteral("Caption"));
    title->setProperty("look", "muted");
    auto *figure = new GlyphLabel(value);
    figure->setObjectName(objectName);
    figure->setProperty("look", "plFigure");
    figure->setProperty("ink", color.tone);
    column->addWidget(title);
    column->addWidget(figure);
    return tile;
}

QLabel *ProfitLossLook::heading(const QString &text, const QString &objectName)
{
    return AnalysisStyle::lookLabel(text, objectName, "analysisTitle");
}

} // namespace torvane
