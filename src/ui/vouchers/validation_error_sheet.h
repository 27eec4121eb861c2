#pragma once

#include <QString>

class QWidget;

namespace torvane {

class BottomSheet;

// The voucher screens' error sheet: "Validation Error" over the message and an "OK" button that
// closes it. Returns at once.
class ValidationErrorSheet
{
public:
    static BottomSheet *show(QWidget *context, const QString &message);
};

} // namespace torvane
