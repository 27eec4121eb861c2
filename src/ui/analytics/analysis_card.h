#pragma once

#include "ui/foundation/app_theme.h"

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace torvane {

// A rounded card of the account analysis: a heading (a glyph on a coloured tile, the title and,
// for figures the fixed rules give, a caption saying so) above the card's own content.
//
//   auto *card = new AnalysisCard("monthlyInsights", "💡", "Monthly Insights", dark);
//   card->body()->addWidget(rows);
class AnalysisCard : public QFrame
{
    Q_OBJECT

public:
    struct Look
    {
        bool dark = false;
        QColor tile = AppTheme::color(AppTheme::Role::AnalysisIndigo);
        QString caption = {};
    };

    AnalysisCard(const QString &objectName, const QString &glyph, const QString &title,
        const Look &look, QWidget *parent = nullptr);

    QHBoxLayout *heading() const { return m_heading; }
    QVBoxLayout *body() const { return m_body; }

    // A frame's sheet in the card's look, for cards not migrated to `applyFrame`.
    static QString frameStyle(const QString &objectName, bool dark, const QColor &border = {});
    static QColor textColor(bool dark) { return AppTheme::color(AppTheme::Role::Text, dark); }
    static QColor secondaryColor(bool dark)
    {
        return AppTheme::color(AppTheme::Role::MutedText, dark);
    }
    // The card's look; a card edged in a colour of its own keeps the look's fill under it.
    static void applyFrame(QFrame *card, const QColor &border = {});
    // A tile behind a glyph, tinted with `color`; a widget without a look of its own takes the
    // tile's glyph size.
    static void applyTile(QWidget *tile, const QColor &color, double opacity = 1, int radius = 10);
    // The view of a tab with nothing to show: a glyph in a circle, a title and a hint. The title
    // label is named `<objectName>Title`.
    static QWidget *emptyView(const QString &objectName, const QString &glyph, const QString &title,
        const QString &hint, bool dark);

private:
    QHBoxLayout *m_heading;
    QVBoxLayout *m_body;
};

} // namespace torvane
