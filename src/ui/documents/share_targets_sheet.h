#pragma once

#include <QString>

class QWidget;

namespace torvane {

class BottomSheet;

// What this desktop offers for sharing one written file: open it, open the folder it is in, or
// copy it (a file URL and its path) for pasting into a mail or chat application.
class ShareTargetsSheet
{
public:
    static BottomSheet *show(QWidget *context, const QString &path);
};

} // namespace torvane
