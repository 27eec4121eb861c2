#pragma once

#include <QString>

class QWidget;

namespace torvane {

class BottomSheet;

// Shows a team member's new key the one time it exists in the clear, with Copy and Share. The
// key is held by nothing once the sheet closes.
class AccessKeySheet
{
public:
    static BottomSheet *show(QWidget *context, const QString &memberName, const QString &key);
    // The text Share hands on.
    static QString shareText(const QString &key);
};

} // namespace torvane
