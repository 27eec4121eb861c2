#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace torvane {

class BottomSheet;

// A sheet of option cards under a title; a click on a card finishes the sheet with its index.
// The current option is raised, bold and checked.
class ImportChoiceSheet : public QWidget
{
    Q_OBJECT

public:
    struct Option
    {
        QString name;
        QString detail; // a second line in the accent colour, or empty
        QString icon;
        const char *tone; // the style sheet's tone that edges the chosen card
    };

    ImportChoiceSheet(
        const QString &title, const QList<Option> &options, int current, QWidget *parent = nullptr);

    // Opens the sheet `heightPercent` of the window high over `context`'s page.
    static BottomSheet *open(QWidget *context, const QString &title, const QList<Option> &options,
        int current, int heightPercent);
};

} // namespace torvane
