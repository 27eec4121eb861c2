/*
 * Turns role rows into rich-text cards, each tinted by the role's name and listing its permissions
 * as tags. setRoles() drives it: roleTone() picks the tint, permissionTags() cuts the permissions
 * text, and LookMarkup fills the result into a label. Each call replaces the whole set of cards.
 */
#include "role_templates_page.h"

#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/look_markup.h"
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

AppTheme::Role RoleTemplatesPage::roleTone(const QString &role)
{
    using R = AppTheme::Role;
    // Keys must be in lower case, as the lookup lowers the name first: "Sales Manager" finds
    // "sales manager" and gets Positive. Spaces are not trimmed, so " owner" falls back to
    // MutedText.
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
    // For "view, edit,," the split gives "view", " edit" and two empty parts, and the result is
    // "view" and "edit". An empty text gives no tags.
    for (const QString &part : permissions.split(QLatin1Char(','))) {
        if (!part.trimmed().isEmpty())
            tags << part.trimmed();
    }
    return tags;
}

void RoleTemplatesPage::setRoles(const RowList &roles)
{
    // The cards are not updated in place, so the old ones go first; otherwise a second call would
    // add its cards below them.
    clearLayout(m_cards);
    for (const Row &role : roles) {
        const QString name = role.value("role_name").toString();
        const QString tone = AppTheme::name(roleTone(name));
        // Row texts are escaped before they enter the markup, so a "<" in a name shows as a
        // character. Both arg() calls pass their values together, which keeps a "%1" inside a text
        // from being taken as a place marker.
        QString tags;
        for (const QString &tag : permissionTags(role.value("permissions").toString()))
            tags += QStringLiteral("<span style='background:${%1/26}; color:${%1}'>&nbsp;%2&nbsp;"
                                   "</span> ")
                        .arg(tone, LookMarkup::escaped(tag));
        auto *card = new GlyphLabel;
        // The tones are roles of the markup, filled again when the look changes.
        LookMarkup::set(card,
            QStringLiteral("<span style='color:${%1}; font-size:@{subtitle}; font-weight:600'>🛡 "
                           "%2</span><br><span style='color:${mutedText}'>%3</span><br>%4")
                .arg(tone, LookMarkup::escaped(name),
                    LookMarkup::escaped(role.value("description").toString()), tags));
        card->setObjectName(QStringLiteral("roleTemplateCard"));
        card->setWordWrap(true);
        card->setProperty("look", "outlineNote");
        m_cards->addWidget(card);
    }
    // Takes the spare height, so that a few cards stay at the top instead of spreading over the
    // page.
    m_cards->addStretch(1);
}

} // namespace torvane
