#pragma once

#include <QWidget>

namespace torvane {

class BottomSheet;

// What a running Tally Prime must offer before the direct sync can reach it, and what the sync
// does. "Continue" finishes the sheet with true, "Cancel" and the cross with no answer.
class TallyDirectSyncSheet : public QWidget
{
    Q_OBJECT

public:
    explicit TallyDirectSyncSheet(QWidget *parent = nullptr);

    // Opens the sheet over `context`'s page, 85% of the window high.
    static BottomSheet *open(QWidget *context);
};

} // namespace torvane
