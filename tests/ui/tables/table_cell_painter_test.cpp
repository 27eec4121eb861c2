/*
 * Compares a direct cell painter with the item drawing of Qt's style, pixel by pixel. A test
 * window supplies a table view under the application's style sheet and turns a compact cell
 * description into the option a delegate would receive. The same option is then drawn twice on
 * equal white images, once by TableCellPainter::plainText and once by the view's style. Cells that
 * the painter declines must give false and leave the image as it was, so that a caller can still
 * hand them to the style.
 */
#include "ui/tables/table_cell_painter.h"

#include "ui/foundation/app_style.h"
#include "ui/foundation/app_style_sheet.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

namespace torvane {
namespace {

// A cell of a table under the application's sheet, as its delegate hands it over.
struct Cell
{
    // Appears in failure messages and has no part in the drawing.
    const char *name;
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int width = 160;
    QFont::Weight weight = QFont::Medium;
    QColor ink = Qt::black;
    // Stays an invalid colour unless a case sets it, and option() then leaves the background brush
    // alone.
    QColor fill;
    bool enabled = true;
};

// Holds a shown window with a table view in it, with the style sheet applied before the view is
// asked for its font, palette and state. The view is a child of the window and is deleted with it.
struct SheetWindow
{
    // Outlives the window: a widget does not own the style it is given.
    AppStyle ownStyle;
    QWidget window;
    QTableView *view = new QTableView(&window);

    explicit SheetWindow(bool withOwnStyle)
    {
        AppStyleSheet::setWindow(&window);
        AppStyleSheet::apply(false);
        if (withOwnStyle)
            view->setStyle(&ownStyle);
        window.resize(400, 200);
        window.show();
    }
    // The destructor body runs before the members are destroyed, so the sheet is told to let go of
    // the window while it still exists.
    ~SheetWindow() { AppStyleSheet::setWindow(nullptr); }

    QStyleOptionViewItem option(const Cell &cell) const
    {
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.widget = view;
        // The rectangle starts away from the origin, so a painter that ignored its position would
        // not match the style. At the default width it ends at x 167 and y 53, inside the 200 by
        // 60 image.
        option.rect = QRect(7, 5, cell.width, 48);
        option.features = QStyleOptionViewItem::HasDisplay;
        option.text = cell.text;
        option.font = view->font();
        option.font.setWeight(cell.weight);
        // Eliding depends on text width, so the metrics are taken after the weight has changed the
        // font.
        option.fontMetrics = QFontMetrics(option.font);
        option.displayAlignment = cell.alignment;
        option.textElideMode = Qt::ElideRight;
        option.palette.setBrush(QPalette::Text, cell.ink);
        if (cell.fill.isValid())
            option.backgroundBrush = cell.fill;
        if (!cell.enabled)
            option.state &= ~QStyle::State_Enabled;
        return option;
    }
};

QImage drawn(const std::function<void(QPainter &)> &paint)
{
    QImage image(QSize(200, 60), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    return image;
}

// The style is taken from the option's widget, so a style set on the view itself is the one that
// draws.
QImage drawnByStyle(const QStyleOptionViewItem &option)
{
    return drawn([&](QPainter &painter) {
        option.widget->style()->drawControl(
            QStyle::CE_ItemViewItem, &option, &painter, option.widget);
    });
}

TEST(TableCellPainter, DrawsAPlainCellPixelForPixelAsTheStyleDrawsIt)
{
    // An alpha of 26 out of 255 lets the white show through, so a fill painted twice would come
    // out darker and differ.
    QColor tint(30, 60, 200, 26);
    const Cell cells[] = {
        {"left", QStringLiteral("Cash in hand")},
        {"right", QStringLiteral("₹1,25,000.00"), Qt::AlignRight | Qt::AlignVCenter},
        {"index", QStringLiteral("12"), Qt::AlignRight | Qt::AlignVCenter, 60},
        {"bold", QStringLiteral("Sundry Debtors"), Qt::AlignLeft | Qt::AlignVCenter, 160,
            QFont::Bold},
        {"ink and tint", QStringLiteral("Overdue"), Qt::AlignLeft | Qt::AlignVCenter, 120,
            QFont::Medium, QColor(200, 30, 30), tint},
        {"blank on tint", QString(), Qt::AlignLeft | Qt::AlignVCenter, 120, QFont::Medium,
            Qt::black, tint},
        {"disabled", QStringLiteral("Closed year"), Qt::AlignLeft | Qt::AlignVCenter, 160,
            QFont::Medium, Qt::black, {}, false},
        {"top", QStringLiteral("GST 18%"), Qt::AlignLeft | Qt::AlignTop},
        {"too long", QStringLiteral("A name far too long for its narrow cell"),
            Qt::AlignLeft | Qt::AlignVCenter, 60},
        {"too long, right", QStringLiteral("Being paid the balance of bill 2024/118"),
            Qt::AlignRight | Qt::AlignVCenter, 90, QFont::DemiBold},
        {"too long, bold on tint", QStringLiteral("Sundry Creditors (Imports)"),
            Qt::AlignLeft | Qt::AlignVCenter, 70, QFont::Bold, QColor(200, 30, 30), tint},
        {"rupees cut", QStringLiteral("₹12,34,56,789.00"), Qt::AlignRight | Qt::AlignVCenter, 50},
    };
    // The first round uses the style the view has by default, the second an AppStyle set directly
    // on the view.
    for (const bool ownStyle : {false, true}) {
        SheetWindow sheet(ownStyle);
        for (const Cell &cell : cells) {
            const QStyleOptionViewItem option = sheet.option(cell);
            bool drewIt = false;
            const QImage painted = drawn(
                [&](QPainter &painter) { drewIt = TableCellPainter::plainText(&painter, option); });
            ASSERT_TRUE(drewIt) << cell.name;
            const QImage expected = drawnByStyle(option);
            EXPECT_EQ(painted, expected) << cell.name << (ownStyle ? " (own style)" : "");
            // Two blank images would also be equal, so a cell with text must differ from an
            // untouched image as well.
            if (!cell.text.isEmpty())
                EXPECT_NE(painted, drawn([](QPainter &) {})) << cell.name << " drew no text";
        }
    }
}

TEST(TableCellPainter, LeavesToTheStyleACellItDoesNotDrawTheSame)
{
    SheetWindow sheet(false);
    const QImage blank = drawn([](QPainter &) {});
    // Starts from true so that the false has to come from plainText, and compares with a blank
    // image to catch a painter that draws first and declines afterwards.
    const auto untouched = [&](const QStyleOptionViewItem &option, const char *name) {
        bool drewIt = true;
        const QImage painted = drawn(
            [&](QPainter &painter) { drewIt = TableCellPainter::plainText(&painter, option); });
        EXPECT_FALSE(drewIt) << name;
        EXPECT_EQ(painted, blank) << name;
    };
    QStyleOptionViewItem unshortened = sheet.option(
        {"too long, not shortened", QStringLiteral("A name far too long for its narrow cell"),
            Qt::AlignLeft | Qt::AlignVCenter, 60});
    // The same text and width are accepted with ElideRight in the test above; it is the elide mode
    // that makes this cell one to decline.
    unshortened.textElideMode = Qt::ElideNone;
    untouched(unshortened, "too long, not shortened");
    untouched(sheet.option({"two lines", QStringLiteral("Line one\nLine two")}), "two lines");
    QStyleOptionViewItem selected = sheet.option({"selected", QStringLiteral("Cash")});
    selected.state |= QStyle::State_Selected;
    untouched(selected, "selected");
    QStyleOptionViewItem checked = sheet.option({"checked", QStringLiteral("Cash")});
    checked.features |= QStyleOptionViewItem::HasCheckIndicator;
    untouched(checked, "checked");
}

} // namespace
} // namespace torvane
