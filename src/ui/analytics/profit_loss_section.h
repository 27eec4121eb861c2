#pragma once

#include "ui/foundation/app_theme.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <optional>

class QLabel;
class QVBoxLayout;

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

    // The section's frame, headings and panel from `shape` (its name, words, glyphs and colour;
    // its figures as placeholders), to be filled once with `fill`: what a screen builds while
    // the figures are still read.
    static ProfitLossSection *shell(const Content &shape);
    // Writes the figures of `content` (a content of the same section) and adds its lines.
    void fill(const Content &content);

private:
    struct ShellOnly
    {
    };
    ProfitLossSection(const Content &shape, ShellOnly, QWidget *parent);

    QVBoxLayout *m_column;
    QLabel *m_pill;
    QLabel *m_total;
    QLabel *m_left = nullptr;
    QLabel *m_right = nullptr;
};

} // namespace torvane
