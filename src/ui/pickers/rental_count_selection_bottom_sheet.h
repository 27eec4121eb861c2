#pragma once

#include <QWidget>

namespace torvane {

class BottomSheet;
class TextController;

// Tiles 1..N from which a number of hours, months or years is picked; a tap writes the number
// into the caller's text and closes. The tile equal to the text is filled.
class RentalCountSelectionBottomSheet : public QWidget
{
    Q_OBJECT
public:
    struct Spec
    {
        QString title; // "Select Hours"
        int count = 0; // tiles 1..count
        int columns = 0; // tiles per row; 0 lets fixed-size tiles flow (six to a row)
    };

    static const Spec kHours;
    static const Spec kMonths;
    static const Spec kYears;

    static BottomSheet *show(QWidget *context, const Spec &spec, TextController *target);

    RentalCountSelectionBottomSheet(
        const Spec &spec, TextController *target, QWidget *parent = nullptr);
};

} // namespace torvane
