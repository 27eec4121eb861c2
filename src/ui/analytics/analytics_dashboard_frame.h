#pragma once

#include "core/row.h"

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace torvane {

class WorkingScreenFrame;

// The frame the sales, purchase and stock analytics screens are built in: the screen in the
// working frame, a scrolling body, the hero card with its row of figures, and the control
// panel's heading and drop-downs. Each screen fills it with its own figures and views.
class AnalyticsDashboardFrame
{
public:
    // Names the screen, gives it its look and fills it with the working frame around `body`,
    // its sidebar collapsible.
    static WorkingScreenFrame *install(QWidget *screen, const char *objectName, const char *look,
        const Row &organization, const QString &shortTitle, QWidget *body);

    struct Body
    {
        QScrollArea *scroll;
        QWidget *content;
        QVBoxLayout *column; // `margin` all round, 24 between its parts
    };
    // A frameless scroll area over a content page.
    static Body body(const QString &scrollName, const QString &contentName, int margin);

    struct Figure
    {
        QString glyph;
        QString label;
        QString value;
        QString name; // the value's object name
    };
    enum class FigureForm {
        Stacked, // glyph over value over label, centred, the figures sharing the row
        Captioned, // "glyph label" over the value, packed to the left
    };
    // The coloured card at the top: a title, a note under it and a row of figures.
    static QFrame *heroCard(const QString &name, const char *look, const QString &title,
        const QString &titleName, const QString &note, const QString &noteName,
        const QList<Figure> &figures, FigureForm form);

    struct Panel
    {
        QFrame *frame;
        QVBoxLayout *column;
        QHBoxLayout *top; // the heading, then room for the screen's chips
    };
    // The "🎛 Smart Control Panel" card.
    static Panel controlPanel(const QString &name, const char *look);

    struct Choice
    {
        const char *label;
        const char *name;
        QStringList options;
        QString current;
    };
    // A row of labelled drop-downs sharing the width, added to `column`; in their order.
    static QList<QComboBox *> dropdowns(QVBoxLayout *column, const QList<Choice> &choices);

    // Takes every part out of the layout and deletes it at once, so a redraw never finds the
    // parts it replaced.
    static void clear(QVBoxLayout *layout);
    // Adds a part built apart, polished apart first so that the window's sheet matches it once.
    static void place(QVBoxLayout *layout, QWidget *part);
};

} // namespace torvane
