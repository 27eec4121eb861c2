#include "ui/housekeeping/deletion_card.h"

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
    setStyleSheet(
        QStringLiteral("#%1 { background: white; border-radius: 16px; }").arg(objectName));
    setMinimumWidth(480);
    setMaximumWidth(560);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(32, 32, 32, 32);
    m_column->setSpacing(16);
    m_icon = new QLabel(glyph, this);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setStyleSheet(QStringLiteral("font-size: 64px;"));
    m_column->addWidget(m_icon);
    m_title = new QLabel(title, this);
    m_title->setObjectName(objectName + QStringLiteral("Title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: bold; color: #1F2937;"));
    m_column->addWidget(m_title);
    m_text = new QLabel(text, this);
    m_text->setObjectName(objectName + QStringLiteral("Text"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("font-size: 15px; color: #4B5563;"));
    m_column->addWidget(m_text);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(12);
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
    const QString colours = look == Look::Primary ? QStringLiteral("#2196F3")
        : look == Look::Danger                    ? QStringLiteral("#E53935")
                                                  : QString();
    button->setStyleSheet(colours.isEmpty()
            ? QStringLiteral("QPushButton { background: white; color: #374151;"
                             " border: 1px solid #D1D5DB; border-radius: 8px; padding: 0 20px; }")
            : QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                             " border-radius: 8px; padding: 0 20px; font-weight: 600; }"
                             " QPushButton:disabled { background: #BDBDBD; }")
                  .arg(colours));
    m_buttons->addWidget(button, 1);
    return button;
}

} // namespace torvane
