#pragma once

#include "ui/foundation/app_theme.h"

#include <QFrame>
#include <QString>

class QLabel;
class QPainter;
class QSpacerItem;

namespace torvane {

// One line of a profit-and-loss section: a glyph on a tile washed in the section's colour, the
// name ("sectionRowName") over its detail, and the amount in the colour. The detail and the
// amount are drawn by the line itself into room its layout keeps for them: every widget is one
// more match against the application's sheet, and a section's list has many lines.
class ProfitLossSectionRow : public QFrame
{
    Q_OBJECT

public:
    struct Texts
    {
        QString glyph;
        QString name;
        QString detail;
        QString amount;
    };

    ProfitLossSectionRow(const Texts &texts, AppTheme::Role color, QWidget *parent = nullptr);

    QString detail() const { return m_texts.detail; }
    QString amount() const { return m_texts.amount; }
    // The amount's colour in the look in force.
    QColor amountColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The fonts the sheet gives a caption and a strong text under this line.
    QFont detailFont() const;
    QFont amountFont() const;
    // Sizes the room of the drawn texts for the fonts in force.
    void measure();
    void drawText(QPainter &painter, const QRect &room, const QFont &font, const QColor &color,
        const QString &text) const;

    Texts m_texts;
    AppTheme::Role m_color;
    QSpacerItem *m_detailRoom;
    QSpacerItem *m_amountRoom;
};

} // namespace torvane
