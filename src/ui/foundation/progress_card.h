#pragma once

#include <QString>

class QWidget;

namespace torvane {

class BottomSheet;

// A modal card with a spinner and a line of text over whatever the window shows, for work the
// user waits on; a click beside it does not close it. The caller finishes it when the work ends.
//
//   BottomSheet *progress = ProgressCard::open(this, "Exporting to PDF...");
//   ... progress->finish({});
class ProgressCard
{
public:
    static BottomSheet *open(QWidget *context, const QString &text);
};

} // namespace torvane
