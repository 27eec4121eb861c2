/*
 * Paints a grid cell entirely by itself, without the base class's drawing, from the model's text
 * and editable flag plus the Marks its owner sets through marks(). A mark is matched by a key made
 * of the shown row and the header text, so it belongs to a place on screen and not to a record.
 * Writing a mark triggers no repaint here; the code that changes it has to update the view.
 */
#include "ui/desk/table_grid_delegate.h"

#include "ui/desk/table_grid_model.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/line_icon.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace torvane {
namespace {

using GridRole = AppTheme::Role;

// Compares the whole text without regard to case: "YES" is positive, while "yes, partly" stays
// plain text.
GridRole gridTextRole(const QString &text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("yes"))
        return GridRole::Positive;
    if (lower == QLatin1String("no"))
        return GridRole::Negative;
    return GridRole::Text;
}

QColor gridTint(GridRole role, const QWidget *context, int alpha)
{
    QColor colour = AppTheme::color(role, context);
    colour.setAlpha(alpha);
    return colour;
}

} // namespace

TableGridDelegate::TableGridDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

// Row 3 under "Created At" gives "3_Created At". The underscore is there even for an empty column
// name, so an empty mark matches no cell.
QString TableGridDelegate::cellKey(int row, const QString &column)
{
    return QString::number(row) + QLatin1Char('_') + column;
}

bool TableGridDelegate::takesEdits(const QString &column)
{
    return column != QLatin1String("Created At");
}

void TableGridDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString column = index.model()->headerData(index.column(), Qt::Horizontal).toString();
    const QString key = cellKey(index.row(), column);
    const QString text = index.data().toString();
    const bool hovered = key == m_marks.hoveredCell;
    const bool refused = key == m_marks.restrictedCell;

    const QWidget *view = option.widget;
    const auto colour = [view](GridRole role) { return AppTheme::color(role, view); };
    const QColor accent = colour(GridRole::AnalysisIndigo);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The stripe comes first, since the hover tint, the lines and the frames are laid over it.
    painter->fillRect(
        option.rect, colour(index.row() % 2 == 0 ? GridRole::Card : GridRole::Raised));
    if (index.row() == m_marks.hoveredRow)
        painter->fillRect(option.rect, gridTint(GridRole::Accent, view, 14));
    painter->setPen(colour(GridRole::Border));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

    QRectF frame = QRectF(option.rect).adjusted(4, 4, -4, -4);
    if (refused) {
        // Over a shake of 0 to 1 the sine runs two full periods: at 0.125 the frame sits 4 pixels
        // to the right, at 0.375 it sits 4 pixels to the left.
        frame.translate(4 * std::sin(m_marks.shake * 3.14159 * 4), 0);
        QPainterPath path;
        path.addRoundedRect(frame, 6, 6);
        painter->fillPath(path, colour(GridRole::NegativeSoft));
        painter->setPen(QPen(colour(GridRole::Negative), 2));
        painter->drawPath(path);
    } else if (hovered) {
        QPainterPath path;
        path.addRoundedRect(frame.adjusted(0, -1, 0, -1), 6, 6);
        painter->fillPath(path, gridTint(GridRole::AnalysisIndigo, view, 25));
        painter->setPen(QPen(accent, 1.5));
        painter->drawPath(path);
    }

    const bool pencil = takesEdits(column) && index.data(TableGridModel::kEditableRole).toBool();
    // A 180 pixel column leaves 148 for the text, or 124 once the pencil's room is taken.
    QRectF textBox = QRectF(option.rect).adjusted(kPadding, 0, -kPadding, 0);
    // Taking off the frame's 4 pixel inset leaves just the shake's shift, so text and pencil move
    // with the frame.
    if (refused)
        textBox.translate(frame.left() - option.rect.left() - 4, 0);
    if (pencil)
        textBox.setRight(textBox.right() - kPencilWidth);
    QFont font = option.font;
    font.setPointSize(10);
    font.setWeight(hovered ? QFont::Bold : QFont::Medium);
    painter->setFont(font);
    painter->setPen(hovered ? accent : colour(gridTextRole(text)));
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, int(textBox.width()));
    painter->drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (pencil) {
        const QRectF mark(textBox.right() + 6, option.rect.center().y() - 7, 14, 14);
        LineIcon::paint(*painter, LineIcon::Kind::Pencil, mark, colour(GridRole::MutedText));
    }
    painter->restore();
}

QSize TableGridDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {kColumnWidth, kRowHeight};
}

} // namespace torvane
