#include "ui/masters/master_widgets.h"

#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_glyph_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace torvane {

namespace {

// A chip whose hue depends on the row: it paints its tint and text in the roles' colours of
// the look in force, so a switch between light and dark reaches it without a sheet.
class MasterChipLabel : public QLabel
{
public:
    MasterChipLabel(const QString &text, AppTheme::Role ink, AppTheme::Role fill, bool outlined,
        QWidget *parent)
        : QLabel(text, parent)
        , m_ink(ink)
        , m_fill(fill)
        , m_outlined(outlined)
    {
        setObjectName("tableChip");
        setProperty("textSize", "caption");
        setProperty("textWeight", "600");
        setContentsMargins(8, 2, 8, 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = AppTheme::color(m_ink, this);
        QColor fill = AppTheme::color(m_fill, this);
        fill.setAlphaF(m_outlined ? 0.1 : 0.12);
        QColor edge = ink;
        edge.setAlphaF(0.3);
        painter.setPen(m_outlined ? QPen(edge) : QPen(Qt::NoPen));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.setPen(ink);
        painter.setFont(font());
        painter.drawText(contentsRect(), int(alignment()), text());
    }

private:
    AppTheme::Role m_ink;
    AppTheme::Role m_fill;
    bool m_outlined;
};

QWidget *chipHolder(const QString &text, AppTheme::Role ink, AppTheme::Role fill, bool outlined)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new MasterChipLabel(text, ink, fill, outlined, holder));
    row->addStretch(1);
    return holder;
}

} // namespace

QWidget *MasterWidgets::chip(
    const QString &text, AppTheme::Role color, std::optional<AppTheme::Role> fill)
{
    return chipHolder(text, color, fill.value_or(color), false);
}

QWidget *MasterWidgets::outlinedChip(const QString &text, AppTheme::Role color)
{
    return chipHolder(text, color, color, true);
}

TableColumnConfig MasterWidgets::column(
    const QString &label, const QString &key, int flex, bool numeric)
{
    TableColumnConfig c;
    c.label = label;
    c.key = key;
    c.flex = flex;
    c.isNumeric = numeric;
    return c;
}

QLabel *MasterWidgets::formTitle(const QString &objectName, QWidget *parent)
{
    auto *title = new GlyphLabel(parent);
    title->setObjectName(objectName);
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    return title;
}

QLabel *MasterWidgets::formSubtitle(const QString &objectName, QWidget *parent)
{
    auto *subtitle = new GlyphLabel(parent);
    subtitle->setObjectName(objectName);
    subtitle->setProperty("look", "muted");
    return subtitle;
}

void MasterWidgets::setPurpleLook(QPushButton *button)
{
    button->setProperty("look", "purpleButton");
}

QPushButton *MasterWidgets::submitButton(const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setMinimumHeight(48);
    setPurpleLook(button);
    return button;
}

QWidget *MasterWidgets::sideBySide(QWidget *left, QWidget *right)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(left, 1);
    if (right)
        layout->addWidget(right, 1);
    else
        layout->addStretch(1);
    return row;
}

RowList MasterWidgets::rowsHolding(
    const RowList &rows, const QString &search, const QStringList &keys)
{
    if (search.isEmpty())
        return rows;
    RowList out;
    for (const Row &row : rows)
        if (std::any_of(keys.begin(), keys.end(), [&](const QString &key) {
                return row.value(key).toString().contains(search, Qt::CaseInsensitive);
            }))
            out.append(row);
    return out;
}

QList<TableAction> MasterWidgets::editDeleteActions(
    std::function<void(const Row &)> onEdit, std::function<void(const Row &)> onDelete)
{
    return {{masterGlyphIcon(QStringLiteral("✎"), AppTheme::Role::OnFill), AppTheme::Role::Accent,
                std::move(onEdit), QStringLiteral("Edit")},
        {masterGlyphIcon(QStringLiteral("🗑"), AppTheme::Role::OnFill),
            AppTheme::Role::NegativeFill, std::move(onDelete), QStringLiteral("Delete")}};
}

QString MasterWidgets::requiredText(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("This field is required") : QString();
}

} // namespace torvane
