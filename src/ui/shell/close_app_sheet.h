#pragma once

#include <QWidget>

namespace torvane {

class BottomSheet;

// The content of the "Close Torvane Application?" sheet: "Cancel" finishes the sheet with false,
// "Close App" with true. open() shows it, not dismissible by a click outside.
class CloseAppSheet : public QWidget
{
    Q_OBJECT

public:
    explicit CloseAppSheet(bool dark, QWidget *parent = nullptr);

    static BottomSheet *open(QWidget *context, bool dark);
};

} // namespace torvane
