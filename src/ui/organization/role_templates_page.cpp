#include "role_templates_page.h"

#include "ui/foundation/clear_layout.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/foundation/type_scale.h"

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

AppTheme::Role RoleTemplatesPage::roleTone(const QString &role)
{
    using R = AppTheme::Role;
    static const QHash<QString, R> tones {
        {"owner", R::AnalysisPurple},
        {"chartered accountant", R::Link},
        {"personal accountant", R::Warning},
        {"sales manager", R::Positive},
        {"purchase manager", R::Indigo},
        {"inventory manager", R::Series5},
        {"customer", R::AnalyticsAccent},
        {"supplier", R::AnalysisBrown},
        {"organization manager", R::BrandText},
        {"report analyst", R::AnalysisCyan},
        {"customer manager", R::AnalysisPink},
        {"expenses manager", R::Negative},
    };
    return tones.value(role.toLower(), R::MutedText);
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
        // Rich text takes no sheet: the tones are read in the look in force when it is built.
        const QColor tone = AppTheme::color(roleTone(name), this);
        QColor wash = tone;
        wash.setAlpha(26);
        QString tags;
        for (const QString &tag : permissionTags(role.value("permissions").toString()))
            tags += QStringLiteral("<span style='background:%1; color:%2'>&nbsp;%3&nbsp;</span> ")
                        .arg(wash.name(QColor::HexArgb), tone.name(), tag.toHtmlEscaped());
        auto *card = new QLabel(
            QStringLiteral("<span style='color:%1; font-size:%5px; font-weight:600'>🛡 %2</span>"
                           "<br><span style='color:%6'>%3</span><br>%4")
                .arg(tone.name(), name.toHtmlEscaped(),
                    role.value("description").toString().toHtmlEscaped(), tags,
                    QString::number(TypeScale::pixels(TypeScale::Size::Subtitle)),
                    AppTheme::css(AppTheme::Role::MutedText, AppTheme::isDark(this))));
        card->setObjectName(QStringLiteral("roleTemplateCard"));
        card->setWordWrap(true);
        card->setProperty("look", "outlineNote");
        m_cards->addWidget(card);
    }
    m_cards->addStretch(1);
}

} // namespace torvane
