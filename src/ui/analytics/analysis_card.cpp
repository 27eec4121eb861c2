#include "ui/analytics/analysis_card.h"

#include "ui/analytics/analysis_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

AnalysisCard::AnalysisCard(const QString &objectName, const QString &glyph, const QString &title,
    const Look &look, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setStyleSheet(frameStyle(objectName, look.dark));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    m_heading = new QHBoxLayout;
    m_heading->setSpacing(10);
    auto *tile = new QLabel(glyph);
    tile->setFixedSize(34, 34);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px; font-size: 16px;")
                            .arg(look.tile.name()));
    m_heading->addWidget(tile);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *heading = new QLabel(title);
    heading->setObjectName(objectName + QStringLiteral("Title"));
    heading->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 700;")
                               .arg(textColor(look.dark).name()));
    titles->addWidget(heading);
    if (!look.caption.isEmpty()) {
        auto *caption = new QLabel(look.caption);
        caption->setObjectName(objectName + QStringLiteral("Caption"));
        caption->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;")
                                   .arg(AnalysisStyle::css(secondaryColor(look.dark))));
        titles->addWidget(caption);
    }
    m_heading->addLayout(titles, 1);
    column->addLayout(m_heading);
    m_body = new QVBoxLayout;
    m_body->setSpacing(10);
    column->addLayout(m_body, 1);
}

QString AnalysisCard::frameStyle(const QString &objectName, bool dark, const QColor &border)
{
    const QColor edge = border.isValid() ? border : QColor(dark ? 0x404040 : 0xE5E7EB);
    return QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
        .arg(objectName, dark ? QStringLiteral("#2D2D2D") : QStringLiteral("white"),
            AnalysisStyle::rgba(edge, border.isValid() ? 0.3 : 1));
}

QColor AnalysisCard::textColor(bool dark)
{
    return dark ? QColor(Qt::white) : QColor(0x37, 0x41, 0x51);
}

QColor AnalysisCard::secondaryColor(bool dark)
{
    return dark ? QColor(255, 255, 255, 153) : QColor(0x6B, 0x72, 0x80);
}

QWidget *AnalysisCard::emptyView(const QString &objectName, const QString &glyph,
    const QString &title, const QString &hint, bool dark)
{
    auto *view = new QWidget;
    view->setObjectName(objectName);
    auto *column = new QVBoxLayout(view);
    QLabel *circle = AnalysisStyle::label(glyph, {},
        QStringLiteral("background: %1; border-radius: 40px; font-size: 30px;")
            .arg(dark ? "#404040" : "#F3F4F6"));
    circle->setFixedSize(80, 80);
    circle->setAlignment(Qt::AlignCenter);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    const QString color
        = dark ? QStringLiteral("rgba(255, 255, 255, 180)") : QStringLiteral("#374151");
    column->addWidget(
        AnalysisStyle::label(title, objectName + QStringLiteral("Title"),
            QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(color)),
        0, Qt::AlignHCenter);
    column->addWidget(AnalysisStyle::label(hint, {}, QStringLiteral("color: %1;").arg(color)), 0,
        Qt::AlignHCenter);
    return view;
}

} // namespace torvane
