#pragma once

#include "services/imports/busy/busy_duplicate_checker.h"

#include <QWidget>

namespace torvane {

class BottomSheet;

// The sheet listing what the books already hold of a batch: a tile for each of the first three
// kinds, a card per kind two to a row, and the choices. It finishes with "continue", "replace"
// or "cancel"; closed without a button it finishes without an answer, which stops the import.
class BusyDuplicateSheet : public QWidget
{
    Q_OBJECT

public:
    explicit BusyDuplicateSheet(
        const QList<BusyDuplicateChecker::Found> &found, QWidget *parent = nullptr);

    static BottomSheet *open(QWidget *context, const QList<BusyDuplicateChecker::Found> &found);
    // The tone of the application's style sheet a kind's card is drawn in.
    static const char *toneOf(const QString &label);
};

} // namespace torvane
