#include "ui/tables/section_body_container.h"

#include "ui/foundation/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

SectionBodyContainer::SectionBodyContainer(const QString &title, const QIcon &icon,
    const QList<QWidget *> &children, QWidget *trailing, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("sectionBodyContainer");
    setAttribute(Qt::WA_StyledBackground);
    applyLook();
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *iconLabel = new QLabel;
    iconLabel->setPixmap(icon.pixmap(20, 20));
    auto *titleLabel = new QLabel(title);
    titleLabel->setObjectName("sectionTitle");
    titleLabel->setStyleSheet(QStringLiteral("font-weight:bold;"));
    header->addWidget(iconLabel);
    header->addWidget(titleLabel, 1);
    if (trailing)
        header->addWidget(trailing);
    column->addLayout(header);
    for (QWidget *child : children)
        column->addWidget(child);
}

void SectionBodyContainer::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The card's fill follows the look, or its labels, which follow the palette, vanish on it.
    if (event->type() == QEvent::PaletteChange && AppTheme::isDark(nullptr) != m_dark)
        applyLook();
}

void SectionBodyContainer::applyLook()
{
    // The application's look, not this card's palette: its own fill is written into that.
    m_dark = AppTheme::isDark(nullptr);
    setStyleSheet(QStringLiteral("#sectionBodyContainer{background:%1;border-radius:12px;}")
                      .arg(m_dark ? "#1E1E1E" : "#FFFFFF"));
}

} // namespace torvane
