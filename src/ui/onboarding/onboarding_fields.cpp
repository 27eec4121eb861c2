/*
 * Builds the labelled fields and titled cards that the onboarding pages are made of. Fields can be
 * created without a parent and then passed to section(), which takes them over and lays them out
 * in one row. Nothing is kept between calls; the widgets carry their looks and names as properties
 * and object names.
 */
#include "onboarding_fields.h"

#include "ui/foundation/glyph_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

QString OnboardingFields::requiredLabel(const QString &label)
{
    // The test includes the space: "Phone Number" becomes "Phone Number *", while "CA Certificate
    // Number *" comes back unchanged.
    return label.endsWith(QLatin1String(" *")) ? label : label + QStringLiteral(" *");
}

CentralizedTextField *OnboardingFields::field(const QString &objectName, const QString &label,
    const QString &hint, bool required, QWidget *parent)
{
    auto *field = new CentralizedTextField(
        {.label = required ? requiredLabel(label) : label, .hint = hint, .objectName = objectName},
        parent);
    // The field draws its caption in its own text colour.
    if (required)
        field->setProperty("ink", "negative");
    return field;
}

CentralizedTextField *OnboardingFields::tapField(const QString &objectName, const QString &label,
    const QString &hint, std::function<void()> onTap, QWidget *parent)
{
    return new CentralizedTextField({.label = label,
                                        .hint = hint,
                                        .readOnly = true,
                                        .onTap = std::move(onTap),
                                        .objectName = objectName},
        parent);
}

QWidget *OnboardingFields::section(const QString &objectName, const QString &title,
    const QList<QWidget *> &children, QWidget *parent)
{
    auto *card = new QWidget(parent);
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "card");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 12);
    auto *strip = new GlyphLabel(title, card);
    strip->setObjectName(QStringLiteral("sectionTitle"));
    strip->setProperty("look", "onboardingStrip");
    column->addWidget(strip);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 4, 16, 0);
    row->setSpacing(12);
    for (QWidget *child : children) {
        // Fields made without a parent get their owner here, so the card deletes them with itself.
        child->setParent(card);
        // Room for the caption and a full box: the field's own hint is tighter than its padding.
        if (qobject_cast<CentralizedTextField *>(child))
            child->setMinimumHeight(86);
        // The same stretch factor for every child is what shares the width evenly, whatever the
        // number of children.
        row->addWidget(child, 1);
    }
    column->addLayout(row);
    return card;
}

} // namespace torvane
