#include "ui/tables/section_body_container.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/role_icon.h"

#include <QAbstractButton>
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
    setProperty("look", "sectionBody");
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *iconLabel = new GlyphLabel;
    RoleIcon::show(iconLabel, icon, 20);
    auto *titleLabel = new GlyphLabel(title);
    titleLabel->setObjectName("sectionTitle");
    titleLabel->setProperty("bold", true);
    header->addWidget(iconLabel);
    header->addWidget(titleLabel, 1);
    if (trailing)
        header->addWidget(trailing);
    // A switch beside the title says what it switches.
    if (auto *button = qobject_cast<QAbstractButton *>(trailing);
        button && button->text().isEmpty() && button->accessibleName().isEmpty())
        button->setAccessibleName(title);
    column->addLayout(header);
    for (QWidget *child : children)
        column->addWidget(child);
}

} // namespace torvane
