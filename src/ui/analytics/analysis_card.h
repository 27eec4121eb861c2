#pragma once

#include "ui/foundation/app_theme.h"

#include <QFrame>

#include <optional>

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
        AppTheme::Role tile = AppTheme::Role::AnalysisIndigo;
        QString caption = {};
    };

    AnalysisCard(const QString &objectName, const QString &glyph, const QString &title,
        const Look &look, QWidget *parent = nullptr);

    QHBoxLayout *heading() const { return m_heading; }
    QVBoxLayout *body() const { return m_body; }

    // The card's look, edged in `edge` where given.
    static void applyFrame(QFrame *card, std::optional<AppTheme::Role> edge = {});
    // A tile behind a glyph on `ground` ("wash", "stripe" or a solid "fill") of `hue`, rounded
    // by `radius` (a step of the sheet's radii); a widget without a look of its own takes the
    // tile's glyph size.
    static void applyTile(
        QWidget *tile, AppTheme::Role hue, const char *ground = "wash", int radius = 10);
    // The view of a tab with nothing to show: a glyph in a circle, a title and a hint. The title
    // label is named `<objectName>Title`.
    static QWidget *emptyView(const QString &objectName, const QString &glyph, const QString &title,
        const QString &hint, bool dark);

private:
    QHBoxLayout *m_heading;
    QVBoxLayout *m_body;
};

} // namespace torvane
