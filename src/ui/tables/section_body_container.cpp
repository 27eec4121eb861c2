#include "ui/tables/section_body_container.h"

#include "ui/foundation/app_theme.h"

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
    setStyleSheet(QStringLiteral("#sectionBodyContainer{background:%1;border-radius:12px;}")
                      .arg(AppTheme::isDark(this) ? "#1E1E1E" : "#FFFFFF"));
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

} // namespace torvane
