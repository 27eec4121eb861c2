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
    struct Kind
    {
        QString title; // "Select Hours"
        int count = 0; // tiles 1..count
        int columns = 0; // tiles per row; 0 lets fixed-size tiles flow (six to a row)
    };

    static const Kind kHours;
    static const Kind kMonths;
    static const Kind kYears;

    static BottomSheet *show(QWidget *context, const Kind &kind, TextController *target);

    RentalCountSelectionBottomSheet(
        const Kind &kind, TextController *target, QWidget *parent = nullptr);
};

} // namespace torvane
