#pragma once

#include <QString>

class QWidget;

namespace torvane {

class BottomSheet;

// "Product Already Exists!": a centred card, at most 400 px wide, closed by "Got It!" or a tap
// outside it.
class ProductDuplicateDialog
{
public:
    static BottomSheet *show(QWidget *context, const QString &name);
};

} // namespace torvane
