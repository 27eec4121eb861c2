#pragma once

#include <QString>

class QWidget;

namespace torvane {

class BottomSheet;

// The small sheet a master screen shows when it will not do what was asked: an icon, a title,
// a sentence and a "Got it!" button that only closes it. `tone` is a tone of the application's
// sheet ("warning", "negative", "positive").
class MasterNoticeSheet
{
public:
    static BottomSheet *show(QWidget *context, const QString &icon, const char *tone,
        const QString &title, const QString &text);
};

} // namespace torvane
