#include "role_templates_page.h"

#include "ui/foundation/clear_layout.h"
#include "ui/foundation/scrolled_page.h"

#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

RoleTemplatesPage::RoleTemplatesPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("roleTemplatesPage"));
    auto *content = new QWidget;
    m_cards = new QVBoxLayout(content);
    setScrolledContent(this, content);
}

QColor RoleTemplatesPage::roleColor(const QString &role)
{
    static const QHash<QString, QColor> colors {
        {"owner", QColor(0x8E, 0x24, 0xAA)},
        {"chartered accountant", QColor(0x1E, 0x88, 0xE5)},
        {"personal accountant", QColor(0xFB, 0x8C, 0x00)},
        {"sales manager", QColor(0x43, 0xA0, 0x47)},
        {"purchase manager", QColor(0x39, 0x49, 0xAB)},
        {"inventory manager", QColor(0x00, 0x89, 0x7B)},
        {"customer", QColor(0xFF, 0xB3, 0x00)},
        {"supplier", QColor(0x6D, 0x4C, 0x41)},
        {"organization manager", QColor(0x5E, 0x35, 0xB1)},
        {"report analyst", QColor(0x03, 0x9B, 0xE5)},
        {"customer manager", QColor(0xD8, 0x1B, 0x60)},
        {"expenses manager", QColor(0xE5, 0x39, 0x35)},
    };
    return colors.value(role.toLower(), QColor(0x75, 0x75, 0x75));
}

QStringList RoleTemplatesPage::permissionTags(const QString &permissions)
{
    QStringList tags;
    for (const QString &part : permissions.split(QLatin1Char(','))) {
        if (!part.trimmed().isEmpty())
            tags << part.trimmed();
    }
    return tags;
}

void RoleTemplatesPage::setRoles(const RowList &roles)
{
    clearLayout(m_cards);
    for (const Row &role : roles) {
        const QString name = role.value("role_name").toString();
        const QString color = roleColor(name).name();
        QString tags;
        for (const QString &tag : permissionTags(role.value("permissions").toString()))
            tags += QStringLiteral("<span style='background:%1; color:%2'>&nbsp;%3&nbsp;</span> ")
                        .arg(QColor(roleColor(name).red(), roleColor(name).green(),
                                 roleColor(name).blue(), 26)
                                 .name(QColor::HexArgb),
                            color, tag.toHtmlEscaped());
        auto *card = new QLabel(
            QStringLiteral("<span style='color:%1; font-size:16px; font-weight:600'>🛡 %2</span>"
                           "<br><span style='color:#757575'>%3</span><br>%4")
                .arg(color, name.toHtmlEscaped(),
                    role.value("description").toString().toHtmlEscaped(), tags));
        card->setObjectName(QStringLiteral("roleTemplateCard"));
        card->setWordWrap(true);
        card->setStyleSheet(
            QStringLiteral("border: 1px solid #E0E0E0; border-radius: 8px; padding: 10px;"));
        m_cards->addWidget(card);
    }
    m_cards->addStretch(1);
}

} // namespace torvane
