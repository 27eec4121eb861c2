/*
 * Builds one page of the wizard as a single centred column, with the icon, title and text at the
 * top and a button row at the bottom. The constructor lays down this fixed skeleton, and addBody
 * and addButton then fill it in the order they are called. Looks are set as dynamic properties, so
 * the style sheet decides the colours.
 */
#include "ui/housekeeping/deletion_card.h"

#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

DeletionCard::DeletionCard(const QString &glyph, const QString &title, const QString &text,
    const QString &objectName, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setProperty("look", "plainCard");
    setMinimumWidth(480);
    setMaximumWidth(560);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(32, 32, 32, 32);
    m_column->setSpacing(16);
    m_icon = new GlyphLabel(glyph, this);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setProperty("look", "deletionGlyph");
    m_column->addWidget(m_icon);
    m_title = new GlyphLabel(title, this);
    m_title->setObjectName(objectName + QStringLiteral("Title"));
    m_title->setAlignment(Qt::AlignCenter);
    TextLook::set(m_title, TypeScale::Size::Headline, "text", true);
    m_column->addWidget(m_title);
    m_text = new GlyphLabel(text, this);
    m_text->setObjectName(objectName + QStringLiteral("Text"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    TextLook::set(m_text, TypeScale::Size::Body, "muted");
    m_column->addWidget(m_text);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(12);
    // The stretch and the button row must stay the last two items of the column, because addBody
    // counts back from the end.
    m_column->addStretch(1);
    m_column->addLayout(m_buttons);
}

void DeletionCard::addBody(QWidget *body)
{
    // Above the stretch and the buttons.
    m_column->insertWidget(m_column->count() - 2, body);
}

QPushButton *DeletionCard::addButton(const QString &text, const QString &objectName, Look look)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", "deletionButton");
    // A plain button gets no fill property at all.
    if (look != Look::Plain)
        button->setProperty("fill", look == Look::Primary ? "accent" : "negative");
    m_buttons->addWidget(button, 1);
    return button;
}

} // namespace torvane
