#pragma once

#include "ui/foundation/app_theme.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <optional>

namespace torvane {

// One detail section of the profit-and-loss analytics, 400 high: its title and count, a panel in
// its colours with its total and up to two more figures, and a list of rows that scrolls inside
// the card.
class ProfitLossSection : public QFrame
{
    Q_OBJECT

public:
    struct Figure
    {
        QString label;
        QString value;
    };
    struct Line
    {
        QString name;
        QString detail;
        QString amount;
    };
    struct Content
    {
        QString name; // object name; the total's label is "<name>Total"
        QString title;
        QString pill;
        QString glyph;
        AppTheme::Role color; // the panel runs from it to its lighter end
        Figure total;
        QString note = {};
        std::optional<Figure> left = std::nullopt;
        std::optional<Figure> right = std::nullopt;
        QString listTitle = {};
        QString rowGlyph = {};
        QList<Line> lines = {};
    };

    explicit ProfitLossSection(const Content &content, QWidget *parent = nullptr);
};

} // namespace torvane
