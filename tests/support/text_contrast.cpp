#include "support/text_contrast.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace torvane::test {

namespace {

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &color)
{
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green())
        + 0.0722 * channel(color.blue());
}

QString shownText(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->pixmap().isNull() ? label->text() : QString();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    return {};
}

// A colour emoji is a picture with colours of its own, not text drawn in the text's colour.
bool onlyColourEmoji(const QString &text)
{
    bool any = false;
    for (const char32_t c : text.toUcs4()) {
        if (c == U' ' || c == 0x200D || c == 0xFE0F)
            continue;
        if (c < 0x1F000 || c > 0x1FAFF)
            return false;
        any = true;
    }
    return any;
}

// How often each colour is drawn in the box, alpha aside. A text's box is mostly runs of its
// background: counting runs, not pixels, keeps this cheap over every text of every screen.
QHash<QRgb, qint64> colourCounts(const QImage &image, const QRect &box)
{
    // The formats whose words QImage::pixel() hands back as they are.
    const bool words = image.format() == QImage::Format_RGB32
        || image.format() == QImage::Format_ARGB32
        || image.format() == QImage::Format_ARGB32_Premultiplied;
    QHash<QRgb, qint64> counts;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QRgb run = 0;
        qint64 length = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = (words ? line[x] : image.pixel(x, y)) | 0xFF000000u;
            if (length > 0 && pixel != run) {
                counts[run] += length;
                length = 0;
            }
            run = pixel;
            ++length;
        }
        if (length > 0)
            counts[run] += length;
    }
    return counts;
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

DrawnColours drawnColours(const QImage &image, const QRect &box)
{
    const QHash<QRgb, qint64> counts = colourCounts(image, box);
    QRgb background = 0;
    qint64 most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    QRgb ink = background;
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrastRatio(QColor(background), QColor(it.key()));
        if (ratio > best)
            best = ratio, ink = it.key();
    }
    return {QColor(background), QColor(ink)};
}

namespace {

// What a text whose box is `inRoot` under the grabbed root reads at, when below `minimum`.
class TextJudge
{
public:
    TextJudge(QWidget *root, double minimum)
        : m_image(root->grab().toImage())
        , m_minimum(minimum)
    { }

    void judge(const QString &text, const QString &name, const QRect &inRoot)
    {
        if (text.isEmpty() || onlyColourEmoji(text))
            return;
        const qreal ratio = m_image.devicePixelRatio();
        const QRect box
            = QRect(inRoot.topLeft() * ratio, inRoot.size() * ratio).intersected(m_image.rect());
        if (box.isEmpty())
            return;
        const DrawnColours drawn = drawnColours(m_image, box);
        const double contrast = contrastRatio(drawn.background, drawn.ink);
        if (contrast < m_minimum)
            poor.append({text, name, contrast, drawn});
    }

    QList<PoorText> poor;

private:
    QImage m_image;
    double m_minimum;
};

// Where `widget` shows all of itself under `root`; empty where a list or scroll area cuts it,
// since such a text is judged once scrolled into view.
QRect wholeInRoot(QWidget *widget, QWidget *root)
{
    const QRect shown = widget->visibleRegion().boundingRect();
    if (shown.size() != widget->size())
        return {};
    return QRect(widget->mapTo(root, shown.topLeft()), shown.size());
}

// The cells of a table or list that its viewport shows whole; a cell covered by a widget of its
// own is that widget's to judge.
void judgeCells(TextJudge &judge, QAbstractItemView *view, QWidget *root)
{
    const QAbstractItemModel *model = view->model();
    QWidget *viewport = view->viewport();
    const QRect port = wholeInRoot(viewport, root);
    if (!model || port.isEmpty())
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QRect cell = view->visualRect(index);
            if (cell.isEmpty() || !viewport->rect().contains(cell) || view->indexWidget(index))
                continue;
            judge.judge(index.data().toString().trimmed(),
                QStringLiteral("%1[%2,%3]").arg(view->objectName()).arg(row).arg(column),
                cell.translated(port.topLeft()));
        }
    }
}

} // namespace

QList<PoorText> poorTexts(QWidget *root, double minimum)
{
    TextJudge judge(root, minimum);
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // Disabled controls are meant to recede.
        if (!widget->isVisibleTo(root) || !widget->isEnabled())
            continue;
        if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            judgeCells(judge, view, root);
            continue;
        }
        const QString text = shownText(widget).trimmed();
        if (text.isEmpty())
            continue;
        const QRect inRoot = wholeInRoot(widget, root);
        if (!inRoot.isEmpty())
            judge.judge(text, widget->objectName(), inRoot);
    }
    return judge.poor;
}

} // namespace torvane::test
