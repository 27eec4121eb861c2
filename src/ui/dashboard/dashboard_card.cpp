/*
 * Builds the shared frame of the dashboard cards and swaps what is inside it. The outer layout
 * lives as long as the card, while everything shown sits in m_content, which begin() deletes and
 * replaces. header() and tintedRow() create their widgets under the current m_content but leave
 * placing them to the caller, so begin() has to come first.
 */
#include "ui/dashboard/dashboard_card.h"

#include "ui/dashboard/dashboard_style.h"
#include "ui/foundation/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

// A width of 0 leaves the block free to stretch with its layout; only the height is always fixed.
QWidget *block(int height, int width, int radius, QWidget *parent)
{
    auto *box = new QWidget(parent);
    // A plain QWidget doesn't paint a style sheet background without this attribute.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "shimmer");
    box->setProperty("radius", radius);
    box->setFixedHeight(height);
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

} // namespace

DashboardCard::DashboardCard(const QString &objectName, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setProperty("look", "dashboardCard");
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(16, 16, 16, 16);
    // Has to come last: showLoading() derives a name from objectName() and begin() adds to the
    // frame layout.
    showLoading();
}

QVBoxLayout *DashboardCard::begin()
{
    // Deletes at once, with all child widgets, so pointers to earlier rows, chips or labels dangle
    // after this call.
    delete m_content;
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The cast relies on the QVBoxLayout installed by the constructor; a card must not be given
    // another kind of layout.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_content);
    m_loading = false;
    return column;
}

void DashboardCard::showLoading()
{
    QVBoxLayout *column = begin();
    // Set after begin(), which clears the flag.
    m_loading = true;
    m_content->setObjectName(objectName() + QStringLiteral("Loading"));
    auto *row = new QHBoxLayout;
    row->addWidget(block(48, 48, 12, m_content));
    auto *bars = new QVBoxLayout;
    bars->addWidget(block(16, 0, 4, m_content));
    bars->addWidget(block(12, 120, 4, m_content));
    row->addSpacing(16);
    row->addLayout(bars, 1);
    column->addLayout(row);
    column->addWidget(block(60, 0, 12, m_content));
    column->addWidget(block(40, 0, 8, m_content));
    column->addStretch(1);
}

QWidget *DashboardCard::header(const QString &glyph, DashboardStyle::Hue hue, const QString &title,
    const QString &subtitle, QWidget *trailing)
{
    auto *row = new QWidget(m_content);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(DashboardStyle::iconTile(glyph, hue, row));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    QLabel *heading = DashboardStyle::text(title, 18, true, "text", row);
    heading->setObjectName(objectName() + QStringLiteral("Title"));
    titles->addWidget(heading);
    QLabel *caption = DashboardStyle::text(subtitle, 12, false, "muted", row);
    caption->setObjectName(objectName() + QStringLiteral("Subtitle"));
    titles->addWidget(caption);
    line->addLayout(titles, 1);
    if (trailing) {
        // The caller may have created the widget under another parent, such as the card; moving it
        // here makes it go away with the row.
        trailing->setParent(row);
        line->addWidget(trailing);
    }
    return row;
}

QWidget *DashboardCard::tintedRow(const QString &glyph, DashboardStyle::Hue hue,
    const QString &text, QWidget *chip, const QString &name, const QString &detail)
{
    QWidget *box = DashboardStyle::tintedBox(hue, m_content);
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(10, 8, 10, 8);
    line->addWidget(DashboardStyle::iconTile(glyph, hue, box, 28));
    QLabel *label = DashboardStyle::text(text, 14, true, "text", box);
    label->setObjectName(name + QStringLiteral("Text"));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label);
    if (!detail.isEmpty()) {
        QLabel *second = DashboardStyle::text(detail, 12, false, hue, box);
        second->setObjectName(name + QStringLiteral("Detail"));
        texts->addWidget(second);
    }
    line->addLayout(texts, 1);
    if (chip) {
        chip->setParent(box);
        // Replaces any name the chip had. The row name "cashInflow" gives "cashInflowText" and
        // "cashInflowChip", plus "cashInflowDetail" when there is a detail line.
        chip->setObjectName(name + QStringLiteral("Chip"));
        line->addWidget(chip);
    }
    box->setProperty("dashboardRow", name);
    return box;
}

void DashboardCard::showEmpty(const QString &glyph, DashboardStyle::Hue hue, const QString &text)
{
    QVBoxLayout *column = begin();
    // This stretch and the one at the end share the spare height, which centres the glyph and text
    // vertically.
    column->addStretch(1);
    column->addWidget(DashboardStyle::iconTile(glyph, hue, m_content, 48), 0, Qt::AlignHCenter);
    QLabel *line = DashboardStyle::text(text, 14, true, hue, m_content);
    line->setObjectName(objectName() + QStringLiteral("Empty"));
    column->addWidget(line, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

} // namespace torvane
